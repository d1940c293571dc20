/*
 * Sends simulated touches through the stage and checks which handlers receive them, in which order
 * and with which coordinates. Probe layers register as targeted or standard handlers and write
 * each call into a shared log, which is compared with the expected sequence. Lower priority
 * numbers run first, the newest runs first among equals, and targeted handlers come before
 * standard ones. Further tests change the handlers during a dispatch, take layers off the stage,
 * feed in unmatched events and destroy delegates or dispatchers that are still connected.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"

using engine::Director;
using engine::Layer;
using engine::Size;
using engine::Touch;
using engine::Vec2;

namespace {

using EventLog = std::vector<std::string>;

// A layer that registers as the test asks and logs what it receives as
// "<name>:<event>".
class ProbeLayer : public Layer {
public:
    // A targeted handler gets one touch per call and answers whether it claims it; a standard
    // handler gets a list of touches and has no say.
    enum class Kind { Targeted, Standard };

    // swallows and claims matter for targeted layers only. The layer is autoreleased and keeps
    // just a borrowed pointer to the log.
    static ProbeLayer* create(std::string name, Kind kind, int priority, bool swallows, bool claims, EventLog* log) {
        auto* layer = new ProbeLayer();
        layer->init();
        layer->_name = std::move(name);
        layer->_kind = kind;
        layer->_priority = priority;
        layer->_swallows = swallows;
        layer->_claims = claims;
        layer->_log = log;
        layer->autorelease();
        return layer;
    }

    // The layer system calls this when the switch is on and the layer is on stage, so a test never
    // registers a probe directly.
    void registerWithTouchDispatcher() override {
        auto* dispatcher = Director::getInstance()->getTouchDispatcher();
        if (_kind == Kind::Targeted)
            dispatcher->addTargetedDelegate(this, _priority, _swallows);
        else
            dispatcher->addStandardDelegate(this, _priority);
    }

    bool onTouchBegan(Touch* touch) override {
        lastLocation = touch->getLocation();
        // Logged before onBegan, since that hook may remove this layer or another one. _claims is
        // read after the hook, so the layer must stay alive until this call returns even if it
        // removed itself.
        record("began");
        if (onBegan) onBegan();
        return _claims;
    }
    void onTouchMoved(Touch*) override { record("moved"); }
    void onTouchEnded(Touch*) override { record("ended"); }
    void onTouchCancelled(Touch*) override { record("cancelled"); }
    void onTouchesBegan(const std::vector<Touch*>& touches) override {
        lastLocation = touches.front()->getLocation();
        // Standard events carry the number of touches: "began1" is one touch, "began2" is two in a
        // single call.
        record("began" + std::to_string(touches.size()));
        if (onBegan) onBegan();
    }
    void onTouchesEnded(const std::vector<Touch*>& touches) override {
        record("ended" + std::to_string(touches.size()));
    }

    std::function<void()> onBegan;
    Vec2 lastLocation;

private:
    void record(const std::string& event) { _log->push_back(_name + ":" + event); }

    std::string _name;
    Kind _kind = Kind::Standard;
    int _priority = 0;
    bool _swallows = false;
    bool _claims = false;
    EventLog* _log = nullptr;
};

// The order of the fields is the order of the values in the braces of each case, so a field added
// in the middle shifts them all.
struct HandlerSpec {
    const char* name;
    ProbeLayer::Kind kind;
    int priority;
    bool swallows;
    bool claims;
};

struct DispatchCase {
    const char* description;
    std::vector<HandlerSpec> handlers;  // in registration order
    EventLog expected;                  // one tap: began then ended
};

using K = ProbeLayer::Kind;

class TouchDispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = engine::Scene::create();
        stage.runScene(scene);
    }
    ProbeLayer* add(const HandlerSpec& spec) {
        auto* layer = ProbeLayer::create(spec.name, spec.kind, spec.priority, spec.swallows, spec.claims, &log);
        // Switched on while still off stage, so registration happens in addChild. Handlers are
        // therefore registered in the order of the add calls. The scene owns the layer; the
        // returned pointer is valid only while it stays there.
        layer->setTouchEnabled(true);
        scene->addChild(layer);
        return layer;
    }

    // Frame and design size are equal, so points are not scaled unless a test sets another design
    // size.
    engine::testing::Stage stage{Size(640, 1136), Size(640, 1136)};
    engine::Scene* scene = nullptr;
    EventLog log;
};

TEST_F(TouchDispatchTest, PriorityAndSwallowingDecideWhoSeesATouch) {
    // A touch is hidden from later handlers only if a handler both claims and swallows it. With
    // claim but no swallow, the watcher at -133 logs "began" and the menu at -128 still gets the
    // touch. With swallow but no claim, the touch goes on, and that handler gets no "ended"
    // either.
    const DispatchCase cases[] = {
        {"a -133 swallowing popup hides the touch from a -128 handler, a later -128 menu and standard layers",
         {{"popup", K::Targeted, -133, true, true},
          {"panel", K::Targeted, -128, true, true},
          {"menu", K::Targeted, -128, true, true},
          {"screen", K::Standard, 0, false, false}},
         {"popup:began", "popup:ended"}},
        {"a -128 swallowing popup hides it from an older -128 menu and from standard layers",
         {{"menu", K::Targeted, -128, true, true},
          {"popup", K::Targeted, -128, true, true},
          {"screen", K::Standard, 0, false, false}},
         {"popup:began", "popup:ended"}},
        {"among equal priorities the newest runs first, targeted and standard alike",
         {{"oldWatcher", K::Targeted, -1, false, true},
          {"newWatcher", K::Targeted, -1, false, true},
          {"oldScreen", K::Standard, 0, false, false},
          {"newScreen", K::Standard, 0, false, false}},
         {"newWatcher:began", "oldWatcher:began", "newScreen:began1", "oldScreen:began1", "newWatcher:ended",
          "oldWatcher:ended", "newScreen:ended1", "oldScreen:ended1"}},
        {"registration order does not beat priority",
         {{"screen", K::Standard, 0, false, false},
          {"menu", K::Targeted, -128, true, true},
          {"popup", K::Targeted, -133, true, true}},
         {"popup:began", "popup:ended"}},
        {"a non-swallowing claim lets the touch through to later handlers",
         {{"watcher", K::Targeted, -133, false, true},
          {"menu", K::Targeted, -128, true, true},
          {"screen", K::Standard, 0, false, false}},
         {"watcher:began", "menu:began", "watcher:ended", "menu:ended"}},
        {"a swallowing handler that does not claim swallows nothing",
         {{"popup", K::Targeted, -133, true, false},
          {"menu", K::Targeted, -128, true, false},
          {"screen", K::Standard, 0, false, false}},
         {"popup:began", "menu:began", "screen:began1", "screen:ended1"}},
        {"standard handlers run after every targeted one, by their own priority",
         {{"back", K::Standard, 5, false, false},
          {"front", K::Standard, -5, false, false},
          {"watcher", K::Targeted, 10, false, true}},
         {"watcher:began", "front:began1", "back:began1", "watcher:ended", "front:ended1", "back:ended1"}},
    };
    for (const DispatchCase& c : cases) {
        SCOPED_TRACE(c.description);
        // Taking the old layers off the stage also unregisters them, so each case starts with an
        // empty dispatcher.
        scene->removeAllChildren();
        log.clear();
        for (const HandlerSpec& spec : c.handlers) add(spec);
        stage.tap(Vec2(100, 100));
        // The whole log is compared, so an extra call or a wrong order fails just like a missing
        // call.
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(TouchDispatchTest, RegisteringAgainMovesAHandlerInFrontOfItsEquals) {
    auto* dispatcher = Director::getInstance()->getTouchDispatcher();
    // hud and popup share -128 and both swallow, so just the one in front shows up in the log. The
    // watcher at -5 sees a touch only when neither of them stands before it.
    ProbeLayer* hud = add({"hud", K::Targeted, -128, true, true});
    ProbeLayer* popup = add({"popup", K::Targeted, -128, true, true});
    ProbeLayer* watcher = add({"watcher", K::Targeted, -5, false, true});
    // The steps build on each other: each one starts from the registrations the step before it
    // left behind, so they cannot be reordered.
    const struct {
        const char* what;
        std::function<void()> change;
        EventLog expected;
    } steps[] = {
        {"the newest at -128 covers the older", [] {}, {"popup:began", "popup:ended"}},
        {"switching touch off and on registers the hud again, in front",
         [&] {
             hud->setTouchEnabled(false);
             hud->setTouchEnabled(true);
         },
         {"hud:began", "hud:ended"}},
        {"setPriority to an equal priority counts as a new registration",
         [&] { dispatcher->setPriority(-128, popup); },
         {"popup:began", "popup:ended"}},
        {"setPriority to another priority puts it in front of its new equals",
         [&] {
             // With the hud gone, popup and watcher meet at -5. popup arrives last, stands in
             // front and swallows, so the watcher logs nothing.
             hud->setTouchEnabled(false);
             dispatcher->setPriority(-5, popup);
         },
         {"popup:began", "popup:ended"}},  // behind the watcher it would see watcher:began first
        {"once the popup is gone the older watcher gets the touch",
         [&] { popup->setTouchEnabled(false); },
         {"watcher:began", "watcher:ended"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        log.clear();
        stage.tap(Vec2(1, 1));
        EXPECT_EQ(log, step.expected);
    }
    // Moving the popup to -5 and switching it off must not change the priority of its neighbour
    // there.
    EXPECT_EQ(dispatcher->getPriority(watcher), -5);
}

TEST_F(TouchDispatchTest, LocationsArriveInWorldCoordinates) {
    // The frame now shows the design at about 0.75 of its size: a world x of 400 lies near 300.5
    // in the frame and has to reach the handlers as 400 again. The way there and back rounds,
    // hence the tolerance of 0.01.
    stage.setDesignResolution(Size(852, 1512));  // a 4:3-like widened design on a 640x1136 frame
    ProbeLayer* targeted = add({"t", K::Targeted, -1, false, true});
    ProbeLayer* standard = add({"s", K::Standard, 0, false, false});
    const Vec2 world(400, 700);
    stage.tap(world);
    EXPECT_NEAR(targeted->lastLocation.x, world.x, 0.01);
    EXPECT_NEAR(targeted->lastLocation.y, world.y, 0.01);
    EXPECT_NEAR(standard->lastLocation.x, world.x, 0.01);
    EXPECT_EQ(standard->convertTouchToNodeSpace(nullptr), Vec2::ZERO);  // a null touch is harmless
}

TEST_F(TouchDispatchTest, HandlersAddedDuringADispatchWaitForTheNextTouch) {
    ProbeLayer* first = add({"first", K::Targeted, -10, false, true});
    ProbeLayer* late = nullptr;
    first->onBegan = [&] {
        // The null check adds the layer once, on the first tap. It did not see that touch begin,
        // so it gets no "ended" for it either; on the second tap its -20 puts it ahead of -10.
        if (!late) late = add({"late", K::Targeted, -20, false, true});  // would run before first
    };
    stage.tap(Vec2(1, 1));
    EXPECT_EQ(log, (EventLog{"first:began", "first:ended"}));
    log.clear();
    stage.tap(Vec2(1, 1));
    EXPECT_EQ(log, (EventLog{"late:began", "first:began", "late:ended", "first:ended"}));
}

TEST_F(TouchDispatchTest, HandlerRemovedDuringADispatchIsNotCalledAgain) {
    ProbeLayer* first = add({"first", K::Targeted, -10, false, true});
    ProbeLayer* second = add({"second", K::Targeted, -5, false, true});
    add({"screen", K::Standard, 0, false, false});
    // second is still due in the running dispatch when it is freed, so the dispatcher has to
    // notice the removal before calling it. The screen behind it is still reached because first
    // does not swallow.
    first->onBegan = [&] { second->removeFromParentAndCleanup(true); };  // freed here (scene held the only ref)
    stage.tap(Vec2(1, 1));
    EXPECT_EQ(log, (EventLog{"first:began", "screen:began1", "first:ended", "screen:ended1"}));
}

TEST_F(TouchDispatchTest, HandlerRemovingItselfWhileClaimingGetsNoEnd) {
    ProbeLayer* popup = add({"popup", K::Targeted, -130, true, true});
    add({"screen", K::Standard, 0, false, false});
    // The claim is returned after the removal and still counts: the screen sees nothing of this
    // touch, and the popup gets no "ended" because it has left.
    popup->onBegan = [&] { popup->removeFromParentAndCleanup(true); };  // a popup closing on touch
    stage.tap(Vec2(1, 1));
    // it still swallowed the touch it claimed
    EXPECT_EQ(log, (EventLog{"popup:began"}));
}

TEST_F(TouchDispatchTest, TouchEnablingFollowsStageMembershipAndTheSwitch) {
    ProbeLayer* layer = ProbeLayer::create("layer", K::Standard, 0, false, false, &log);
    auto* dispatcher = Director::getInstance()->getTouchDispatcher();
    // The switch is remembered off stage and takes effect when the layer enters.
    layer->setTouchEnabled(true);
    EXPECT_FALSE(dispatcher->isRegistered(layer));  // not on stage yet
    scene->addChild(layer);
    EXPECT_TRUE(dispatcher->isRegistered(layer));
    layer->setTouchEnabled(false);
    EXPECT_FALSE(dispatcher->isRegistered(layer));
    stage.tap(Vec2(1, 1));
    EXPECT_TRUE(log.empty());
    layer->setTouchEnabled(true);
    // The scene's reference goes away with the removal. This extra one keeps the pointer valid for
    // the question to the dispatcher and is given back below.
    layer->retain();
    layer->removeFromParentAndCleanup(true);
    EXPECT_FALSE(dispatcher->isRegistered(layer));
    layer->release();
}

TEST_F(TouchDispatchTest, MultiTouchStandardHandlersGetTheUnclaimedTouchesTogether) {
    ProbeLayer* screen = add({"screen", K::Standard, 0, false, false});
    (void)screen;
    const int ids[2] = {3, 4};
    const float xs[2] = {10, 20};
    const float ys[2] = {30, 40};
    // Both touches arrive in one host call and must reach the handler as one list of two, not as
    // two calls.
    stage.view().handleTouchesBegin(2, ids, xs, ys);
    EXPECT_EQ(stage.view().activeTouchCount(), 2u);
    stage.view().handleTouchesEnd(2, ids, xs, ys);
    EXPECT_EQ(log, (EventLog{"screen:began2", "screen:ended2"}));
    EXPECT_EQ(stage.view().activeTouchCount(), 0u);
}

TEST_F(TouchDispatchTest, UnmatchedHostTouchEventsAreDroppedWithALogLine) {
    add({"screen", K::Standard, 0, false, false});
    std::vector<std::string> lines;
    // Three of the five calls below leave a line: the end of touch 9, the second start of touch 1
    // and the move with null arrays. A count of 0 is no error and leaves none.
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    stage.touchEnded(Vec2(5, 5), 9);  // never began
    stage.touchBegan(Vec2(5, 5), 1);
    stage.touchBegan(Vec2(5, 5), 1);                               // began twice
    stage.view().handleTouchesMove(3, nullptr, nullptr, nullptr);  // a host passing no arrays
    stage.view().handleTouchesEnd(0, nullptr, nullptr, nullptr);   // nothing to do, no log line
    // The sink refers to the local vector, so it must be taken out before the test ends.
    engine::setLogSink(nullptr);
    EXPECT_EQ(lines.size(), 3u);
    // The second start of touch 1 was dropped, so the screen heard of it once.
    EXPECT_EQ(log, (EventLog{"screen:began1"}));
}

}  // namespace

namespace {

// A popup that registers itself by hand when it enters, without the switch.
class HandRegisteredPopup : public Layer {
public:
    static HandRegisteredPopup* create(int* touches) {
        auto* popup = new HandRegisteredPopup();
        popup->init();
        popup->_touches = touches;
        popup->autorelease();
        return popup;
    }
    void onEnter() override {
        Layer::onEnter();
        // The touch switch stays off, so switching it off cannot end this registration; leaving
        // the stage has to stop the touches.
        Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, -130, true);
    }
    bool onTouchBegan(Touch*) override {
        ++*_touches;
        return true;
    }

private:
    int* _touches = nullptr;
};

TEST_F(TouchDispatchTest, ALayerOffStageReceivesNoTouchesEvenIfItRegisteredByHand) {
    int touches = 0;
    auto* popup = HandRegisteredPopup::create(&touches);
    // Without this reference the removal could destroy the popup, and the second tap would then
    // test destruction instead of being off stage.
    popup->retain();
    scene->addChild(popup);
    stage.tap(Vec2(1, 1));
    EXPECT_EQ(touches, 1);
    popup->removeFromParentAndCleanup(true);
    stage.tap(Vec2(1, 1));
    EXPECT_EQ(touches, 1);
    popup->release();
}

}  // namespace

namespace {

// Holds the touch it claims, to look at it after later deliveries.
struct Keeper : engine::TouchDelegate {
    // The reference keeps the touch readable after the dispatch that delivered it.
    engine::RefPtr<Touch> touch;
    bool onTouchBegan(Touch* t) override {
        touch = t;
        return true;
    }
};

}  // namespace

TEST_F(TouchDispatchTest, ATouchKeepsTheWorldPointsItWasDeliveredAt) {
    Keeper keeper;
    // keeper is no layer, so neither stage nor scene unregisters it; the test does that itself at
    // the end.
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(&keeper, 0, true);
    const Vec2 start(100, 200);
    stage.touchBegan(start);
    ASSERT_NE(keeper.touch.get(), nullptr);
    // A new design size changes what later view points mean, not the points
    // already delivered.
    stage.setDesignResolution(Size(320, 568));
    // The new design is half as wide and high, yet the point delivered before stays at 100,200 and
    // is not converted again.
    EXPECT_EQ(keeper.touch->getLocation(), start);
    const Vec2 moved(50, 60);
    stage.touchMoved(moved);
    EXPECT_NEAR(keeper.touch->getLocation().x, moved.x, 0.01);
    EXPECT_NEAR(keeper.touch->getLocation().y, moved.y, 0.01);
    // The previous point is the one delivered under the old design size, unchanged, while the view
    // point below follows the new one.
    EXPECT_EQ(keeper.touch->getPreviousLocation(), start);
    EXPECT_EQ(keeper.touch->getStartLocation(), start);
    EXPECT_EQ(keeper.touch->getLocationInView(), Director::getInstance()->convertToUI(moved));
    stage.touchEnded(moved);
    Director::getInstance()->getTouchDispatcher()->removeDelegate(&keeper);
}

// A delegate leaves the dispatcher it was registered with, whichever that
// is, and outlives a dispatcher without touching it (the sanitizer run
// catches a use after free).
TEST(TouchDelegateLifetime, ADelegateUnregistersFromItsOwnDispatcher) {
    engine::TouchDispatcher local;
    auto delegate = std::make_unique<Keeper>();
    local.addTargetedDelegate(delegate.get(), 0, true);
    EXPECT_TRUE(local.isRegistered(delegate.get()));
    // The delegate is destroyed while registered. An entry left behind would make the touches
    // below call into freed memory.
    delegate.reset();
    // The test owns this reference and releases it once both dispatches are over.
    auto* touch = new Touch(0);
    touch->setTouchInfo(Vec2(1, 1), Vec2(1, 1));
    local.touchesBegan({touch});  // nobody left to call
    local.touchesEnded({touch});
    touch->release();

    Keeper survivor;
    {
        engine::TouchDispatcher shortLived;
        // Here the dispatcher dies first. survivor has to forget it, or registering again below
        // would make it sign off from a destroyed object.
        shortLived.addStandardDelegate(&survivor, 0);
    }
    local.addStandardDelegate(&survivor, 0);  // and moves on to another one
    EXPECT_TRUE(local.isRegistered(&survivor));
}
