#include "hosts/desktop/measurement/SaveReport.h"

#include <cstdio>
#include <functional>

#include "engine/storage/UserDefault.h"
#include "game/data/OrchardPopManager.h"
#include "game/data/SecurePrefs.h"

namespace desktop {

namespace {

std::string progressLine(int level, int score, int start, const std::function<int(int, int)>& cell) {
    std::string board;
    for (int row = 0; row < OrchardPopManager::kBoardRows; ++row) {
        for (int col = 0; col < OrchardPopManager::kBoardColumns; ++col) board += std::to_string(cell(row, col));
    }
    return "level=" + std::to_string(level) + " score=" + std::to_string(score) + " start=" + std::to_string(start) +
           " board=" + board;
}

}  // namespace

std::string storedProgressLine() {
    SecurePrefs* store = SecurePrefs::sharedUserDefault();
    return progressLine(store->getIntegerForKey("curlevel", 0), store->getIntegerForKey("curScore", 0),
                        store->getIntegerForKey("LevelStartScore", 0), [store](int row, int col) {
                            return store->getIntegerForKey(OrchardPopManager::blockKey(row, col).c_str(), 0);
                        });
}

std::string loadedProgressLine() {
    OrchardPopManager* manager = OrchardPopManager::sharedDataSave();
    return progressLine(manager->getLevel(), manager->getScore(), manager->getLevelStartScore(),
                        [manager](int row, int col) { return manager->getBlockIndex(row, col); });
}

void startSaveReport() {
    std::printf("loaded %s\n", loadedProgressLine().c_str());
    std::fflush(stdout);
    const std::string lastWriteOfASave = SecurePrefs::storedKey("LevelStartScore");
    engine::UserDefault::getInstance()->setListener([lastWriteOfASave](const engine::UserDefault::Event& event) {
        if (event.kind != engine::UserDefault::Event::Kind::Set || event.key != lastWriteOfASave) return;
        std::printf("saved %s\n", storedProgressLine().c_str());
        std::fflush(stdout);
    });
}

}  // namespace desktop
