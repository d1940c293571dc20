/*
 * Both helpers replace a process-wide engine setting in the constructor and put the earlier one
 * back in the destructor. Objects of the same kind can therefore be nested, provided they are
 * destroyed in reverse order, as block scope does.
 */
#pragma once
// Test helpers: a throw-away resources folder that FileUtils points at for
// the life of the object, and a capture of engine log lines.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace testsupport {

class TempResources {
public:
    TempResources() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/orchardpop-res-XXXXXX";
        // mkdtemp replaces the X characters in place, so it needs a writable buffer that ends in a
        // zero byte.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        char* made = ::mkdtemp(buffer.data());
        // Stays empty if no folder could be made, and the destructor then deletes nothing.
        root_ = made != nullptr ? made : "";
        previousRoot_ = engine::FileUtils::getInstance()->getResourcesRoot();
        engine::FileUtils::getInstance()->setResourcesRoot(root_);
    }
    ~TempResources() {
        // The engine is pointed away from the folder before it is deleted. The error code overload
        // keeps a failed deletion from throwing out of the destructor.
        engine::FileUtils::getInstance()->setResourcesRoot(previousRoot_);
        std::error_code ignored;
        if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
    }
    // A copy would delete the same folder a second time and restore the root twice.
    TempResources(const TempResources&) = delete;
    TempResources& operator=(const TempResources&) = delete;

    const std::string& root() const { return root_; }

    // Writes a file under the root, creating its folders; returns its full path.
    std::string write(const std::string& relativeName, const std::string& content) const {
        std::filesystem::path path = std::filesystem::path(root_) / relativeName;
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps line ends and zero bytes as given, and an existing file of that name
        // is overwritten.
        std::ofstream out(path, std::ios::binary);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        return path.string();
    }
    std::string write(const std::string& relativeName, const std::vector<uint8_t>& content) const {
        return write(relativeName, std::string(content.begin(), content.end()));
    }

private:
    std::string root_;
    std::string previousRoot_;
};

class LogCapture {
public:
    LogCapture() {
        // The sink stores a pointer to this object, which is why copying is disabled below.
        // Captured lines are kept here and not passed on to the previous sink.
        previous_ = engine::setLogSink([this](const std::string& line) { lines_.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& fragment) const {
        for (const std::string& line : lines_) {
            if (line.find(fragment) != std::string::npos) return true;
        }
        return false;
    }
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    engine::LogSink previous_;
};

}  // namespace testsupport
