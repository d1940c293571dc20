// The main menu: its opening, the stamina clock as it catches up, ticks and
// is shown, the daily re-arm, and what each side button opens.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/testing/StageHost.h"
#include "engine/ui/MenuItemToggle.h"
#include "game/screens/Buylayer.h"
#include "game/screens/Drawlayer.h"
#include "game/screens/Helplayer.h"
#include "game/screens/NewGiftLayer.h"
#include "game/screens/Staminapopup.h"

namespace {

using State = StaminaClock::State;

// Each test runs a real menu on the stage and reads both what the menu shows and what it has
// stored. The wall clock stays frozen while the stage steps, so a clock tick runs without time
// passing, and a test that needs time to pass moves engine::Clock itself.
class MainMenuTest : public MenuTest {
protected:
    // Steps until the next clock tick has run (the stored stamp is written by each tick).
    void stepOneTick() { stage().stepFor(1.0f); }

    // The sheets the project's bones show, found through its frames (the
    // split of projects between sheets is the assets' choice).
    static std::set<const engine::Texture2D*> sheetsOf(const std::string& project) {
        // A set, because several displays of a project can lie on the same sheet. It is gathered
        // afresh at each call, since coldSheets empties the caches these raw pointers come from.
        std::set<const engine::Texture2D*> sheets;
        const auto data = engine::ArmatureDataManager::getInstance()->getArmatureData(project);
        // EXPECT and an early return stand in for ASSERT, which cannot be used in a function that
        // returns a value.
        EXPECT_NE(data, nullptr) << project;
        if (data == nullptr) return sheets;
        // A display whose name has no registered frame is passed over and adds no sheet.
        for (const engine::BoneData& bone : data->bones)
            for (const engine::DisplayData& display : bone.displays)
                if (const engine::SpriteFrame* frame =
                        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(display.name))
                    sheets.insert(frame->getTexture());
        return sheets;
    }
    // True only if no sheet of the project is decoded yet, so one decoded sheet is enough to make
    // it false. A project for which no sheet is found counts as waiting.
    static bool allWaitForUse(const std::string& project) {
        for (const engine::Texture2D* sheet : sheetsOf(project))
            if (!sheet->isWaitingForUse()) return false;
        return true;
    }
    // The sheets registered anew, as a cold start finds them: nothing decoded.
    void coldSheets() {
        // An empty scene takes the old menu off the stage first, so that nothing on it still draws
        // from the sheets about to be dropped.
        stage().runScene(engine::Scene::create());
        stage().step();
        // The frames go before the textures they point to, and registering the projects comes
        // last, because sheetsOf can find nothing until frames and armature data are back.
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::ArmatureDataManager::getInstance()->removeAll();
        engine::TextureCache::getInstance()->removeAllTextures();
        registerProjects();
    }
};

// Each button gets a cold start of its own: the menu must leave all the listed sheets undecoded,
// and a finger going down, before any release, must begin decoding what that button can open.
TEST_F(MainMenuTest, ItsFirstScreenLeavesTheOtherSheetsUndecodedUntilAFingerGoesDownOnAButton) {
    // What each button's release opens; the start buttons open the stamina
    // popup instead when no stamina is left.
    struct Case {
        const char* button;
        std::vector<std::string> projects;
    };
    const std::vector<Case> cases = {
        {"classic start", {"scenenormal", "scene_popup", "fruit", "popup_stamina"}},
        {"timed start", {"scenetime", "scene_popup", "fruit", "popup_stamina"}},
        {"help", {"popup_help"}},
        {"stamina", {"popup_stamina"}},
        {"diamonds", {"popup_buy"}},
        {"lucky draw", {"popup_draw1"}},
        {"new-player gift", {"popup_newgift"}},
    };
    // Wider than the cases above: popup_award, arma_card and popup_result are expected to stay
    // undecoded too, though no button here is expected to decode them.
    const std::vector<std::string> notOnTheMenu = {"scenenormal",   "scenetime",  "scene_popup",   "fruit",
                                                   "popup_stamina", "popup_help", "popup_buy",     "popup_draw1",
                                                   "popup_award",   "arma_card",  "popup_newgift", "popup_result"};
    for (const Case& c : cases) {
        // Without this the sheets decoded by the previous button's press would still be decoded
        // and fail the check on the menu alone.
        coldSheets();
        openMainMenu();
        // Two seconds beyond the appearance of the buttons let the menu play and tick, so decoding
        // that its running would cause is seen too.
        stage().stepFor(2.0f);
        for (const std::string& project : notOnTheMenu)
            EXPECT_TRUE(allWaitForUse(project)) << project << " is decoded by the main menu alone";
        // Guards against a label that matches no target, in which case the loop would check
        // nothing and the test would pass.
        bool pressed = false;
        for (const engine::TouchTarget& target : engine::collectTouchTargetsOfRunningScene()) {
            if (target.label != c.button) continue;
            // Only the touch's beginning is sent. It is cancelled after the checks, so the
            // button's action does not run and no popup opens.
            stage().touchBegan(target.centre());
            pressed = true;
            for (const std::string& project : c.projects)
                EXPECT_FALSE(allWaitForUse(project)) << project << " after a finger went down on " << c.button;
            stage().touchCancelled(target.centre());
        }
        EXPECT_TRUE(pressed) << c.button;
    }
}

// Runs the scene directly instead of through openMainMenu, which returns only once the buttons are
// up, so that the state during the opening can be checked first.
TEST_F(MainMenuTest, OpensBehindItsCoverAndBuildsTheNineButtonsWhenTheOpeningEnds) {
    // Recording has to begin before the scene runs, or a music call made during the opening would
    // be missing from the list read below.
    engine::testing::recordAudioCalls();
    // Set to 1 beforehand so that the 0 read after the scene runs shows that the menu itself
    // cleared it.
    manager()->setAwardWatched(1);
    stage().runScene(MainSceneLayer::scene());
    MainSceneLayer* menu = mainMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(targetLabels().empty()) << "no buttons while \"main2\" plays";
    EXPECT_EQ(menu->getCoverNode()->getAnimation()->getCurrentMovementID(), "cover1");
    EXPECT_EQ(menu->getCoverNode()->getLocalZOrder(), 2);
    EXPECT_TRUE(manager()->getIsMainlayer());
    EXPECT_EQ(manager()->getAwardWatched(), 0);
    EXPECT_EQ(hostCallsOf("hideBannerAd"), 1);
    EXPECT_EQ(hostCallsOf("loadAwardAd"), 1);
    EXPECT_FALSE(menu->isClockTicking());

    ASSERT_TRUE(waitForButton("classic start"));
    EXPECT_EQ(targetLabels(), (std::vector<std::string>{"sound", "classic start", "timed start", "help", "stamina",
                                                        "diamonds", "leave", "lucky draw", "new-player gift"}));
    EXPECT_EQ(menu->getDiamondText(), "10") << "the numbers come with the buttons, not a second later";
    // A new player starts with all 5 points, and a full clock has nothing to count down, so its
    // text is empty.
    EXPECT_EQ(menu->getStaminaText(), "5");
    EXPECT_EQ(menu->getCountdownText(), "");
    EXPECT_TRUE(menu->isClockTicking());
    const std::vector<engine::AudioCall> audio = engine::testing::recordedAudioCalls();
    EXPECT_NE(std::find(audio.begin(), audio.end(), engine::AudioCall{"playBackgroundMusic", "music/1003.mp3", 1.0f}),
              audio.end());
    ASSERT_NE(menu->getGiftAnimation(), nullptr) << "a new player's gift is waiting";

    // A tick on a full clock must change nothing: no sixth point and no countdown.
    stepOneTick();
    EXPECT_EQ(menu->getDiamondText(), "10");
    EXPECT_EQ(menu->getStaminaText(), "5");
    EXPECT_EQ(menu->getCountdownText(), "");

    // The idle movements loop main3 -> main4 -> main5 -> main3.
    engine::Armature* node = nullptr;
    // Looks only at the menu's direct children and recognises the animation by its project name.
    for (engine::Node* child : menu->getChildren()) {
        auto* armature = dynamic_cast<engine::Armature*>(child);
        if (armature != nullptr && armature->getName() == "scene_main") node = armature;
    }
    ASSERT_NE(node, nullptr);
    // Seven seconds give time for the opening's remains and at least one whole round. Only the
    // last four plays are compared, so what was playing at first does not matter, but a different
    // length could end the list at another point of the loop.
    std::vector<std::string> played = movementsPlayed(node, 7.0f);
    // Must stop the test when it fails, because end() - 4 on a shorter list would be out of range.
    ASSERT_GE(played.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(played.end() - 4, played.end()),
              (std::vector<std::string>{"main3", "main4", "main5", "main3"}));
}

TEST_F(MainMenuTest, AStartInTheFirstSecondStillShowsTheDiamonds) {
    // The start restarts the 1-second tick, so a player quick on the button
    // never reaches a tick on this menu.
    prefs()->setIntegerForKey("numBombs", 25);
    MainSceneLayer* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(press("classic start"));
    // Half a second is shorter than a tick, so the texts read next were written by the opening or
    // by the start itself.
    stage().stepFor(0.5f);
    EXPECT_EQ(menu->getDiamondText(), "25");
    // The start takes one of the 5 points. The clock is then no longer full, so a whole wait of
    // 600 seconds begins and reads 10:00.
    EXPECT_EQ(menu->getStaminaText(), "4");
    EXPECT_EQ(menu->getCountdownText(), "10:00");
}

// The time away first finishes the running wait, then buys whole waits of 600 s. From {2, 100},
// 1000 s away give the third point after 100 s and the fourth after 600 more; the last 300 s leave
// 300 to go. Points stop at the maximum of 5 with 0 seconds left, and a negative time credits
// nothing.
TEST_F(MainMenuTest, OpeningCreditsTheTimeSinceTheClockWasLastStored) {
    struct Case {
        const char* what;
        State stored;
        // Seconds between storing and opening; a negative value sets the clock back.
        int away;
        State opened;
        // One second less than the opened clock, since a tick has run: 300 becomes 4:59. A full
        // clock gives an empty text.
        const char* countdownAfterFirstTick;
    } cases[] = {
        {"back after 1000 s", {2, 100}, 1000, {4, 300}, "4:59"},
        {"not yet a point", {1, 30}, 29, {1, 1}, "0:00"},
        {"full", {5, 0}, 5000, {5, 0}, ""},
        {"days away", {0, 600}, 3 * 86400, {5, 0}, ""},
        {"the clock set back an hour", {3, 200}, -3600, {3, 200}, "3:19"},
    };
    for (const Case& c : cases) {
        // The order matters: storeClock stamps the present time, so the clock is put back to
        // kStart before it and moved on after it. The difference is the time away.
        engine::Clock::setFixed(kStart);
        storeClock(c.stored.stamina, c.stored.secondsToNext);
        engine::Clock::advance(c.away);
        MainSceneLayer* menu = openMainMenu();
        ASSERT_NE(menu, nullptr);
        // Read before any tick, so it shows what the opening alone credited.
        EXPECT_EQ(menu->getStaminaClock(), c.opened) << c.what;
        stepOneTick();
        EXPECT_EQ(menu->getCountdownText(), c.countdownAfterFirstTick) << c.what;
        EXPECT_EQ(manager()->getEnergyLeft(), menu->getStaminaClock().stamina) << c.what << ": the tick stores it";
        EXPECT_EQ(manager()->getTimeRecover(), menu->getStaminaClock().secondsToNext) << c.what;
        EXPECT_GE(manager()->getTimeRecover(), 0) << c.what;
        // Zero means the stamp equals the present time. An old stamp would let the next opening
        // credit the same absence again.
        EXPECT_EQ(manager()->getTimeInterval(), 0) << c.what << ": the tick stored the stamp";
    }
}

// From {4, 2} the ticks show 0:01, then 0:00 with the point still missing, and only the third adds
// the fifth point and empties the countdown. The fourth shows that a full clock stays as it is.
TEST_F(MainMenuTest, TheTickAddsThePointOnTheTickAfterTheOneThatShowedZero) {
    storeClock(4, 2);
    MainSceneLayer* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    const struct {
        const char* stamina;
        const char* countdown;
        int storedStamina, storedSeconds;
    } ticks[] = {{"4", "0:01", 4, 1}, {"4", "0:00", 4, 0}, {"5", "", 5, 0}, {"5", "", 5, 0}};
    for (const auto& tick : ticks) {
        // Moves the wall clock along with the tick, as in real play, so the stamp each tick stores
        // keeps pace with the countdown.
        engine::Clock::advance(1);
        stepOneTick();
        EXPECT_EQ(menu->getStaminaText(), tick.stamina);
        EXPECT_EQ(menu->getCountdownText(), tick.countdown);
        EXPECT_EQ(manager()->getEnergyLeft(), tick.storedStamina);
        EXPECT_EQ(manager()->getTimeRecover(), tick.storedSeconds);
    }
}

// The clock tick is the menu's update step: one call is one tick.
TEST_F(MainMenuTest, EachUpdateOfTheMenuIsOneClockTick) {
    // Two seconds are left, so three calls are needed: the first reaches 1, the second 0, and the
    // third adds the point. Neither the stage nor the wall clock moves between them.
    storeClock(4, 2);
    MainSceneLayer* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    menu->update(1.0f);
    EXPECT_EQ(menu->getCountdownText(), "0:01");
    EXPECT_EQ(manager()->getTimeRecover(), 1);
    menu->update(1.0f);
    menu->update(1.0f);
    EXPECT_EQ(menu->getStaminaText(), "5");
    EXPECT_EQ(manager()->getEnergyLeft(), 5);
}

TEST_F(MainMenuTest, TimeAwayInTheBackgroundIsCreditedOnTheNextTick) {
    storeClock(2, 100);
    MainSceneLayer* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    // Marks the moment of going to the background; the interval passed to comebackTime is measured
    // from here and comes to 1000.
    manager()->setLastReturnTime();
    engine::Clock::advance(1000);
    menu->comebackTime(manager()->getReturnTimeInterval());
    // Of the 1000 s, 100 finish the third point and 600 the fourth, and 300 are taken off the next
    // wait of 600.
    EXPECT_EQ(menu->getStaminaClock(), (State{4, 300}));
    // comebackTime changes only the menu's own clock. Until a tick runs, the store keeps the old
    // 2.
    EXPECT_EQ(manager()->getEnergyLeft(), 2) << "stored by the next tick";
    stepOneTick();
    EXPECT_EQ(manager()->getEnergyLeft(), 4);
    EXPECT_EQ(menu->getStaminaText(), "4");
    EXPECT_EQ(menu->getCountdownText(), "4:59");

    // A negative time (a clock set back while away) credits nothing.
    menu->comebackTime(-5000);
    // 299 rather than 300, because of the one tick since the last comparison; the call itself took
    // nothing away.
    EXPECT_EQ(menu->getStaminaClock(), (State{4, 299}));
}

TEST_F(MainMenuTest, LeavingTheStageStoresTheClockStamp) {
    MainSceneLayer* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    // No tick runs between this and leaving, so a stamp that is up to date afterwards can only
    // come from leaving.
    engine::Clock::advance(100);
    stage().runScene(engine::Scene::create());
    EXPECT_FALSE(manager()->getIsMainlayer());
    EXPECT_EQ(manager()->getTimeInterval(), 0);
}

// What counts is the calendar date, not 24 hours passed. kStart is noon, so 11:59:59 later is
// still the same day and 12 hours later is midnight of the next. 31 days on is 10 April, the same
// day number as 10 March, so the month has to count as well.
TEST_F(MainMenuTest, ALaterCalendarDayReArmsTheFreeDrawAndTheGift) {
    const time_t day = 24 * 3600;
    const struct {
        const char* what;
        time_t reopened;
        bool rearmed;
    } cases[] = {
        {"later the same day", kStart + 11 * 3600 + 59 * 60 + 59, false},
        {"just after midnight", kStart + 12 * 3600, true},
        {"a month later", kStart + 31 * day, true},
        {"the clock set back a day", kStart - day, false},
    };
    for (const auto& c : cases) {
        // The first opening settles the day of kStart. The draw and the gift are marked as used
        // only after it, so that the second opening alone can re-arm them.
        engine::Clock::setFixed(kStart);
        openMainMenu();
        manager()->setIsFirstDraw(0);
        prefs()->setBoolForKey("isNewGiftPopup", true);
        engine::Clock::setFixed(c.reopened);
        openMainMenu();
        EXPECT_EQ(manager()->getIsFirstDraw(), c.rearmed ? 1 : 0) << c.what;
        EXPECT_EQ(prefs()->getBoolForKey("isNewGiftPopup", true), !c.rearmed) << c.what;
        // The gift animation exists only while a gift is waiting, so it follows the flag.
        EXPECT_EQ(mainMenu()->getGiftAnimation() != nullptr, c.rearmed) << c.what;
    }
}

TEST_F(MainMenuTest, TheSoundToggleStartsOnItsFirstImageWhateverTheFlag) {
    engine::testing::recordAudioCalls();
    MainSceneLayer* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(press("sound"));
    EXPECT_FALSE(manager()->getSoundEnable());
    // Index 1 is the image shown after one press from the start, here together with the sound off.
    EXPECT_EQ(menu->getSoundToggle()->getSelectedIndex(), 1u);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), 0.0f);

    // Back from a level: the music starts again and the toggle shows "on"
    // while the flag stays off, so the next press turns the sound on.
    engine::testing::recordAudioCalls();
    menu = openMainMenu();
    EXPECT_EQ(menu->getSoundToggle()->getSelectedIndex(), 0u);
    EXPECT_FALSE(manager()->getSoundEnable());
    const std::vector<engine::AudioCall> audio = engine::testing::recordedAudioCalls();
    EXPECT_NE(std::find(audio.begin(), audio.end(), engine::AudioCall{"playBackgroundMusic", "music/1003.mp3", 1.0f}),
              audio.end());
    // The press goes by the stored flag, not by the image: the flag is off, so the sound comes on.
    ASSERT_TRUE(press("sound"));
    EXPECT_TRUE(manager()->getSoundEnable());
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), 1.0f);
    // Fetched again, because the earlier list was copied before this press.
    const std::vector<engine::AudioCall> after = engine::testing::recordedAudioCalls();
    // Turning the sound on ends with two calls in this order: the music resumes, then the effects
    // volume returns to 1.
    EXPECT_EQ(after.back(), (engine::AudioCall{"setEffectsVolume", "", 1.0f}));
    EXPECT_EQ(after[after.size() - 2].name, "resumeBackgroundMusic");
}

TEST_F(MainMenuTest, EachSideButtonOpensItsScreenOnTheMenu) {
    struct Case {
        const char* button;
        // find needs its type at compile time, so each case wraps its own call and returns the
        // common base.
        std::function<engine::Node*(MainSceneLayer*)> opened;
        int z;
    } cases[] = {
        {"help", [](MainSceneLayer* m) -> engine::Node* { return find<Helplayer>(m); }, 0},
        {"stamina", [](MainSceneLayer* m) -> engine::Node* { return find<Staminapopup>(m); }, 0},
        {"diamonds", [](MainSceneLayer* m) -> engine::Node* { return find<Buylayer>(m); }, 9},
        {"lucky draw", [](MainSceneLayer* m) -> engine::Node* { return find<Drawlayer>(m); }, 0},
        {"new-player gift", [](MainSceneLayer* m) -> engine::Node* { return find<NewGiftLayer>(m); }, 0},
    };
    for (const Case& c : cases) {
        // A new menu for each button, since the popup opened by the previous one covers the old
        // menu's buttons.
        MainSceneLayer* menu = openMainMenu();
        ASSERT_TRUE(press(c.button)) << c.button;
        engine::Node* opened = c.opened(menu);
        ASSERT_NE(opened, nullptr) << c.button;
        EXPECT_EQ(opened->getParent(), menu) << c.button;
        EXPECT_EQ(opened->getLocalZOrder(), c.z) << c.button;
        EXPECT_FALSE(hasTarget(c.button)) << c.button << ": the popup covers the menu";
    }
    // Read after the loop, so it also shows that the lucky draw and the gift, opened later, leave
    // the 2 in place.
    EXPECT_EQ(prefs()->getIntegerForKey("itemLabel", 0), 2) << "the diamond button's offer";

    engine::testing::recordHostCalls(true);
    openMainMenu();
    ASSERT_TRUE(press("leave"));
    EXPECT_EQ(hostCallsOf("mobileexitgame"), 1);
}

TEST_F(MainMenuTest, TheDiamondAndGiftButtonsDoNothingOnceUsed) {
    MainSceneLayer* menu = openMainMenu();
    // Has to follow the opening, which sets this value back to 0.
    manager()->setAwardWatched(1);
    // The button is still offered and takes the tap, so press succeeds; it is the offer that must
    // not appear.
    ASSERT_TRUE(press("diamonds"));
    EXPECT_EQ(find<Buylayer>(menu), nullptr) << "an advert result came on this screen";

    prefs()->setBoolForKey("isNewGiftPopup", true);
    ASSERT_TRUE(press("new-player gift"));
    EXPECT_EQ(find<NewGiftLayer>(menu), nullptr) << "today's gift was taken";
    // The press leaves the gift box alone. The tick hides it by opacity, and the node itself
    // remains.
    stepOneTick();
    ASSERT_NE(menu->getGiftAnimation(), nullptr);
    EXPECT_EQ(menu->getGiftAnimation()->getOpacity(), 0) << "the gift box disappears on the next tick";
}

}  // namespace
