/*
 * Locates the resources folder, maps file names to full paths and reads files into memory.
 * Relative names are normalised and joined to the root, and refused if they climb above it;
 * absolute paths are taken as given. Reading goes through fullPathForFilename(), so the same rules
 * hold for the byte and string getters. Failures are logged and shown as false or an empty result.
 */
#include "engine/platform/FileUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {
namespace {

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string executableDirectory() {
    char buffer[4096];
    // readlink() adds no terminating zero, so the returned length sets the end of the path.
    ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) {
        return ".";
    }
    std::string path(buffer, static_cast<size_t>(length));
    std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string withoutTrailingSlash(std::string path) {
    // The size check keeps the file system root "/" from becoming an empty string.
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// Walks the '/'-separated parts, dropping "." and empty parts. Returns false
// when a ".." would step above the start.
bool normaliseRelative(const std::string& name, std::string& out) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    // The comparison includes the end of the name, so an empty last part is visited too; the step
    // past it then ends the loop. "a/./b//../c" becomes "a/c".
    while (start <= name.size()) {
        std::string::size_type end = name.find('/', start);
        if (end == std::string::npos) {
            end = name.size();
        }
        std::string part = name.substr(start, end - start);
        if (part == "..") {
            if (parts.empty()) {
                return false;
            }
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    out.clear();
    for (const std::string& part : parts) {
        if (!out.empty()) {
            out += '/';
        }
        out += part;
    }
    // A name such as "a/.." reduces to nothing, which means the root folder itself, and counts as
    // a failure.
    return !out.empty();
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() : root_(defaultRoot()) {}

// Tries the sources in order: a non-empty environment variable, then the installed folder and the
// build's default folder where those macros are defined and the folders exist, and last
// "resources" beside the program. That last path is not checked for existence.
std::string FileUtils::defaultRoot() {
    const char* fromEnvironment = std::getenv("ORCHARDPOP_RESOURCES_DIR");
    if (fromEnvironment != nullptr && fromEnvironment[0] != '\0') {
        return withoutTrailingSlash(fromEnvironment);
    }
#ifdef ORCHARDPOP_INSTALLED_RESOURCES_DIR
    // An installed program: its resources sit at a fixed place relative to
    // its own folder, wherever the tree was installed.
    const std::string installed = executableDirectory() + "/" ORCHARDPOP_INSTALLED_RESOURCES_DIR;
    if (isDirectory(installed)) {
        char resolved[PATH_MAX];
        // realpath() removes ".." parts and symbolic links; if it fails, the unresolved path still
        // works as a root.
        return ::realpath(installed.c_str(), resolved) != nullptr ? std::string(resolved) : installed;
    }
#endif
#ifdef ORCHARDPOP_DEFAULT_RESOURCES_DIR
    if (isDirectory(ORCHARDPOP_DEFAULT_RESOURCES_DIR)) {
        return withoutTrailingSlash(ORCHARDPOP_DEFAULT_RESOURCES_DIR);
    }
#endif
    return executableDirectory() + "/resources";
}

void FileUtils::setResourcesRoot(const std::string& root) {
    root_ = root.empty() ? defaultRoot() : withoutTrailingSlash(root);
}

void FileUtils::resetResourcesRoot() { root_ = defaultRoot(); }

bool FileUtils::isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

// The slash stays on the end so that a file name can be appended directly. A bare name gives an
// empty string.
std::string FileUtils::directoryOf(const std::string& path) {
    std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Allows ".." as long as the path stays below its start, so "a/../b" passes here but fails in
// isContainedResourceName().
bool FileUtils::isContainedRelativePath(const std::string& name) {
    std::string ignored;
    return !isAbsolutePath(name) && normaliseRelative(name, ignored);
}

// Stricter check that refuses ".." as a whole part wherever it stands and treats a backslash as a
// separator too. "a..b" passes, because only complete parts are compared.
bool FileUtils::isContainedResourceName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) {
        log("FileUtils: empty file name");
        return std::string();
    }
    if (isAbsolutePath(filename)) {
        return filename;
    }
    std::string relative;
    if (!normaliseRelative(filename, relative)) {
        log("FileUtils: refused \"%s\": it leaves the resources folder", filename.c_str());
        return std::string();
    }
    // With the root "/r", the name "fx/../a.png" becomes "/r/a.png".
    return root_ + "/" + relative;
}

bool FileUtils::isFileExist(const std::string& filename) const {
    // Returning early avoids the log line that fullPathForFilename() writes for an empty name.
    if (filename.empty()) {
        return false;
    }
    std::string path = isAbsolutePath(filename) ? filename : fullPathForFilename(filename);
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Clears the buffer first, so old contents do not survive a failure. A file longer than the limit
// is cut to its first limit bytes and still counts as success.
bool FileUtils::readFile(const std::string& filename, std::vector<uint8_t>& out, size_t limit) const {
    out.clear();
    std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        return false;
    }
    // On Linux fopen() can open a folder for reading and only the read then fails, so folders are
    // caught here with a clearer message.
    if (isDirectory(path)) {
        log("FileUtils: \"%s\" is a folder, not a file", path.c_str());
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        log("FileUtils: cannot open \"%s\": %s", path.c_str(), std::strerror(errno));
        return false;
    }
    // One read into a buffer of the file's size: growing the buffer chunk by
    // chunk copied large pictures over and over. A file that grew meanwhile
    // (or whose size the system cannot tell) is read on in chunks.
    struct stat info {};
    if (fstat(fileno(file), &info) == 0 && info.st_size > 0) {
        out.resize(std::min(static_cast<size_t>(info.st_size), limit));
        // The second resize drops the unread tail when the file turned out shorter than its
        // reported size.
        out.resize(std::fread(out.data(), 1, out.size(), file));
    }
    uint8_t chunk[65536];
    size_t got = 0;
    // Asking for no more than the space left keeps the total within the limit. After a complete
    // first read, one short read here usually just finds the end of the file.
    while (out.size() < limit && (got = std::fread(chunk, 1, std::min(sizeof chunk, limit - out.size()), file)) > 0) {
        out.insert(out.end(), chunk, chunk + got);
    }
    // The error flag belongs to the stream, so it must be read before fclose().
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        log("FileUtils: error while reading \"%s\"", path.c_str());
        out.clear();
        return false;
    }
    return true;
}

// An empty result can mean an empty file or a failed read; call readFile() where the difference
// matters.
std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::vector<uint8_t> data;
    readFile(filename, data);
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::vector<uint8_t> data;
    if (!readFile(filename, data)) {
        return std::string();
    }
    return std::string(data.begin(), data.end());
}

}  // namespace engine
