/*
 * Keeps the window size in a small text file in the user's configuration folder. The path is empty
 * when the environment names no folder, and loading and saving then return false without a log
 * line. Saving writes a sibling file in the same folder, because rename works only within one file
 * system.
 */
#include "hosts/desktop/window/WindowSizeStore.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/base/Log.h"
#include "hosts/desktop/window/DesktopOptions.h"

namespace desktop {
namespace {

// Makes every missing folder of `path` (not its last part).
bool makeParents(const std::string& path) {
    // Starting at 1 skips the root slash: "/a/b/f" makes "/a", then "/a/b". A folder that already
    // exists is no failure.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

}  // namespace

std::string windowSizeFile() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // An unset, empty or relative value falls through to HOME.
    if (config != nullptr && config[0] == '/') return std::string(config) + "/orchardpop/window-size";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') return std::string();
    return std::string(home) + "/.config/orchardpop/window-size";
}

bool loadWindowSize(const std::string& path, int& width, int& height) {
    if (path.empty()) return false;
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    std::getline(in, line);
    if (!parseSize(line, width, height)) {
        engine::log("WindowSizeStore: %s holds no window size; the default is used", path.c_str());
        return false;
    }
    return true;
}

bool saveWindowSize(const std::string& path, int width, int height) {
    if (path.empty()) return false;
    const std::string temporary = path + ".new";
    bool written = makeParents(path);
    if (written) {
        std::FILE* file = std::fopen(temporary.c_str(), "w");
        written = file != nullptr && std::fprintf(file, "%dx%d\n", width, height) > 0;
        // Buffered text may reach the disk only at fclose, so a full disk can first show here. The
        // file is closed even when the print failed, and before the rename.
        if (file != nullptr && std::fclose(file) != 0) written = false;
        written = written && std::rename(temporary.c_str(), path.c_str()) == 0;
    }
    if (!written) {
        engine::log("WindowSizeStore: cannot write %s: %s", path.c_str(), std::strerror(errno));
        std::remove(temporary.c_str());
    }
    return written;
}

}  // namespace desktop
