#include <malloc.h>

#include <cstdio>
#include <memory>

#include "engine/platform/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/app/GameApp.h"
#include "hosts/desktop/window/DesktopApp.h"
#include "hosts/desktop/window/DesktopOptions.h"
#include "hosts/desktop/window/WindowSizeStore.h"

int main(int argc, char** argv) {
    // Decoded pictures are large and short-lived (dropped once the GL driver
    // has its copy). A fixed threshold keeps every such buffer in its own
    // mapping, so freeing it gives the memory back at once; glibc's moving
    // threshold would otherwise put later ones in the heap and keep them.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    const desktop::ParseResult parsed = desktop::parseDesktopOptions(argc, argv);
    if (!parsed.ok) {
        std::fprintf(stderr, "%s: %s\n%s", argv[0], parsed.error.c_str(), desktop::desktopUsage(argv[0]).c_str());
        return 2;
    }
    if (parsed.options.showHelp) {
        std::fputs(desktop::desktopUsage(argv[0]).c_str(), stdout);
        std::printf("Resources: %s\nSaved progress: %s\nWindow size: %s\n",
                    engine::FileUtils::getInstance()->getResourcesRoot().c_str(),
                    engine::UserDefault::dataDirectory().c_str(), desktop::windowSizeFile().c_str());
        return 0;
    }
    desktop::DesktopApp app(parsed.options, [] { return std::make_unique<GameApp>(); });
    return app.run();
}
