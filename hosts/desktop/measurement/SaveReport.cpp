/*
 * Prints the progress held by the game data manager, once at the start and again whenever a save
 * begins. The later lines come from a listener on the key-value store, which must be installed
 * after the manager can answer, as the first line already reads from it.
 */
#include "hosts/desktop/measurement/SaveReport.h"

#include <cstdio>

#include "engine/storage/UserDefault.h"
#include "game/data/OrchardPopManager.h"
#include "game/data/SecurePrefs.h"

namespace desktop {

std::string progressLine() {
    OrchardPopManager* manager = OrchardPopManager::sharedDataSave();
    std::string board;
    for (int row = 0; row < OrchardPopManager::kBoardRows; ++row) {
        for (int col = 0; col < OrchardPopManager::kBoardColumns; ++col) {
            board += std::to_string(manager->getBlockIndex(row, col));
        }
    }
    return "level=" + std::to_string(manager->getLevel()) + " score=" + std::to_string(manager->getScore()) +
           " board=" + board;
}

void startSaveReport() {
    std::printf("loaded %s\n", progressLine().c_str());
    std::fflush(stdout);
    // Events are compared by stored key, so the plain cell key is converted once here. The
    // listener captures it by copy because it outlives this function.
    const std::string firstWriteOfASave = SecurePrefs::storedKey(OrchardPopManager::blockKey(0, 0).c_str());
    engine::UserDefault::getInstance()->setListener([firstWriteOfASave](const engine::UserDefault::Event& event) {
        if (event.kind != engine::UserDefault::Event::Kind::Set || event.key != firstWriteOfASave) return;
        std::printf("saving %s\n", progressLine().c_str());
        // Flushed at once, since a killed process would lose buffered lines.
        std::fflush(stdout);
    });
}

}  // namespace desktop
