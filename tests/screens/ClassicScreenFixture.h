#pragma once
// The real classic screen on the headless stage: a saved board to continue,
// the screen opened until its board exists, taps on cells, and the host
// methods the scene called.
#include <algorithm>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "engine/audio/AudioEngine.h"
#include "game/board/BoomApple.h"
#include "game/screens/GameSceneLayer.h"
#include "game/screens/ScreenRecipe.h"

class ClassicScreenTest : public ScreenTest {
protected:
    void TearDown() override {
        ScreenTest::TearDown();
        // The screens' music and effects are not the next test's.
        engine::AudioEngine::getInstance()->clearRecordedCalls();
    }
    // Saves a classic board (kinds, top row first, bottom-aligned) to be continued.
    static void saveBoard(const std::vector<std::string>& picture) {
        for (int row = 0; row < 10; ++row) {
            for (int col = 0; col < 10; ++col) manager()->setBlockIndex(row, col, 0);
        }
        const int rows = static_cast<int>(picture.size());
        for (int line = 0; line < rows; ++line) {
            for (size_t col = 0; col < picture[static_cast<size_t>(line)].size(); ++col) {
                const char c = picture[static_cast<size_t>(line)][col];
                if (c != '.') manager()->setBlockIndex(rows - 1 - line, static_cast<int>(col), c - '0');
            }
        }
        SecurePrefs::sharedUserDefault()->setBoolForKey("continue", true);
    }
    GameSceneLayer* openScreen() {
        stage().runScene(GameSceneLayer::scene());
        auto* screen = ScreenRecipe::findScreen<GameSceneLayer>(kTagClassicScreen);
        EXPECT_NE(screen, nullptr);
        EXPECT_TRUE(stage().stepUntil([screen] { return screen->getBoard() != nullptr; }, 10))
            << "the board comes when the opening movement ends";
        return screen;
    }
    void tapCell(GameSceneLayer* screen, int row, int col) { stage().tap(screen->getBoard()->getCellCentre(row, col)); }
    bool hostCalled(const std::string& method) const {
        const auto methods = stage_->recordedHostMethods();
        return std::find(methods.begin(), methods.end(), method) != methods.end();
    }
    int hostCalls(const std::string& method) const {
        const auto methods = stage_->recordedHostMethods();
        return static_cast<int>(std::count(methods.begin(), methods.end(), method));
    }
    // The first child of the node that is a T, or null.
    template <typename T>
    static T* childOf(engine::Node* node) {
        for (engine::Node* child : node->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) return found;
        }
        return nullptr;
    }
    template <typename T>
    static int countChildren(engine::Node* node) {
        int n = 0;
        for (engine::Node* child : node->getChildren()) n += dynamic_cast<T*>(child) != nullptr ? 1 : 0;
        return n;
    }
    // Taps the centre of a bone of a popup's panel.
    void tapBone(engine::Armature* panel, const char* bone) {
        const engine::Rect r = ScreenRecipe::boneRect(panel, bone);
        stage().tap(panel->getParent()->convertToWorldSpace(engine::Vec2(r.getMidX(), r.getMidY())));
    }
};
