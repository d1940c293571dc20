// The headless tour: screens named by their layer's tag, one screenshot per
// visit once the screen has settled, and the round through the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "hosts/desktop/measurement/ScreenTour.h"

namespace {

// The tag sits on the child layer, not on the scene. The returned RefPtr holds a reference of its
// own, so the scene lives as long as the test keeps the pointer.
engine::RefPtr<engine::Scene> sceneWithLayerTagged(int tag) {
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    layer->setTag(tag);
    scene->addChild(layer);
    return engine::RefPtr<engine::Scene>(scene);
}

// Stays on the scene for `seconds` in 1/60 s frames; returns the shots due.
std::vector<std::string> stay(desktop::ScreenTour& tour, const engine::Scene* scene, double seconds, int level = 1) {
    // An empty string from update means that no shot is due in that frame, so the result holds
    // just the file names, in the order they came up. The level is passed on with every frame and
    // stays 1 unless a test plays levels.
    std::vector<std::string> shots;
    for (double t = 0; t < seconds; t += 1.0 / 60) {
        const std::string shot = tour.update(1.0 / 60, scene, level);
        if (!shot.empty()) shots.push_back(shot);
    }
    return shots;
}

TEST(ScreenTour, NamesScreensByTheTagOfTheirLayer) {
    const struct {
        int tag;
        const char* screen;
    } cases[] = {{555, "main-menu"}, {666, "classic"}, {896, "timed"}, {777, "result"}, {12, ""}, {-1, ""}};
    // Tags 12 and -1 belong to no known screen and give an empty name, as does a null scene.
    for (const auto& c : cases) {
        EXPECT_EQ(desktop::ScreenTour::screenOf(sceneWithLayerTagged(c.tag).get()), c.screen) << c.tag;
    }
    EXPECT_EQ(desktop::ScreenTour::screenOf(nullptr), "");
}

TEST(ScreenTour, OneShotPerVisitOnceTheScreenSettled) {
    desktop::ScreenTour tour("shots");
    const engine::RefPtr<engine::Scene> menu = sceneWithLayerTagged(555);
    const engine::RefPtr<engine::Scene> classic = sceneWithLayerTagged(666);
    // This stops 0.1 s short of the settle time. The 5 s that follow on the same scene cross it
    // once, and the long rest of the stay adds no second shot.
    EXPECT_TRUE(stay(tour, menu.get(), desktop::ScreenTour::kSettleSeconds - 0.1).empty()) << "not settled yet";
    EXPECT_EQ(stay(tour, menu.get(), 5.0), std::vector<std::string>{"shots/01-main-menu.png"});
    EXPECT_EQ(stay(tour, classic.get(), 1.0), std::vector<std::string>{}) << "left before it settled";
    // The number counts visits, not shots: the classic visit was too short for a picture but still
    // used up 02, so the second main menu becomes 03.
    EXPECT_EQ(stay(tour, menu.get(), 4.0), std::vector<std::string>{"shots/03-main-menu.png"});
    EXPECT_EQ(tour.visitsOfCurrent(), 2);
    EXPECT_EQ(tour.visited(), (std::vector<std::string>{"main-menu", "classic", "main-menu"}));
}

TEST(ScreenTour, TheRoundIsCompleteOnceEveryScreenCameInOrder) {
    desktop::ScreenTour tour("shots");
    std::vector<engine::RefPtr<engine::Scene>> scenes;
    // Tag 12 is an unnamed screen in the middle of the round and must not break the order. Each 4
    // s stay is long enough for a shot, yet the round stays incomplete until the main menu has
    // come back after the result.
    const int order[] = {555, 666, 12, 555, 896, 777};
    for (int tag : order) {
        // Holding on to every scene makes each visit a distinct object, including the two main
        // menus.
        scenes.push_back(sceneWithLayerTagged(tag));
        stay(tour, scenes.back().get(), 4.0);
        EXPECT_FALSE(tour.complete()) << tag;
    }
    const engine::RefPtr<engine::Scene> lastMenu = sceneWithLayerTagged(555);
    stay(tour, lastMenu.get(), 1.0);
    EXPECT_FALSE(tour.complete()) << "the last main menu is not shot yet";
    stay(tour, lastMenu.get(), 3.0);
    EXPECT_TRUE(tour.complete());
}

}  // namespace

TEST(ScreenTour, PlaysAClassicLevelToItsEndThenGoesHome) {
    desktop::ScreenTour tour("shots");
    const engine::RefPtr<engine::Scene> classic = sceneWithLayerTagged(666);
    std::vector<std::string> prefer, avoid;
    auto has = [](const std::vector<std::string>& words, const char* word) {
        return std::find(words.begin(), words.end(), word) != words.end();
    };
    // One second is less than the settle time, so the tour is still waiting to take its shot of
    // level 4.
    stay(tour, classic.get(), 1.0, 4);
    tour.preferences(prefer, avoid);
    EXPECT_EQ(avoid, std::vector<std::string>{""}) << "nothing is touched before the screenshot";
    EXPECT_TRUE(prefer.empty());
    // Together with the first second this passes the settle time; the shot is done and play may
    // begin.
    stay(tour, classic.get(), desktop::ScreenTour::kSettleSeconds, 4);
    tour.preferences(prefer, avoid);
    EXPECT_TRUE(has(avoid, "pause")) << "the level is played, not paused";
    EXPECT_TRUE(has(avoid, "bomb"));
    EXPECT_TRUE(has(prefer, "main menu")) << "a lost level's layer leads home";
    // The scene stays the same and only the level number rises from 4 to 5. That alone moves
    // "pause" from the avoided words to the preferred ones, as the way out of a level that was
    // passed.
    stay(tour, classic.get(), 1.0, 5);  // passed: the next level's screen
    tour.preferences(prefer, avoid);
    EXPECT_TRUE(has(prefer, "pause"));
    // The same two vectors go into each call, so this holds only because preferences replaces
    // their old contents instead of adding to them.
    EXPECT_FALSE(has(avoid, "pause"));
    EXPECT_TRUE(has(avoid, "leave")) << "never the game's own exit";
}

TEST(ScreenTour, ATimedGameUsesItemsButNeverOpensTheAdvertOffer) {
    desktop::ScreenTour tour("shots");
    const engine::RefPtr<engine::Scene> timed = sceneWithLayerTagged(896);
    std::vector<std::string> prefer, avoid;
    auto has = [](const std::vector<std::string>& words, const char* word) {
        return std::find(words.begin(), words.end(), word) != words.end();
    };
    stay(tour, timed.get(), desktop::ScreenTour::kSettleSeconds + 1.0);
    tour.preferences(prefer, avoid);
    EXPECT_TRUE(has(avoid, "diamonds")) << "its advert would hide the result screen's screenshot";
    // A classic level avoids the bomb, a timed game does not; the screen's tag decides which rule
    // applies.
    EXPECT_FALSE(has(avoid, "bomb"));
    EXPECT_TRUE(has(avoid, "pause"));
}
