/*
 * Checks how touch targets are collected from a node tree. A small Button class answers with one
 * fixed target and its own label, so the order of labels in the result shows the order in which
 * the nodes were asked. The test collects from the running scene, from a given node and from null.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchTargets.h"
#include "engine/testing/Stage.h"

using engine::TouchTarget;

namespace {

// A node offering one labelled button of its own.
class Button : public engine::Node, public engine::TouchTargetSource {
public:
    // The label is set inside the init step, so it is in place before init runs and before the
    // caller gets the button.
    static Button* create(std::string label) {
        return engine::initAndAutorelease(new Button(), [&](Button* b) {
            b->label_ = std::move(label);
            return b->init();
        });
    }
    void appendTouchTargets(std::vector<TouchTarget>& targets) const override {
        targets.push_back({engine::Rect(10, 20, 30, 40), label_, "button"});
    }

private:
    std::string label_;
};

std::vector<std::string> labels(const std::vector<TouchTarget>& targets) {
    std::vector<std::string> names;
    for (const TouchTarget& t : targets) names.push_back(t.label);
    return names;
}

}  // namespace

TEST(TouchTargets, TheWalkAsksVisibleAnswerersParentFirstInChildOrder) {
    engine::testing::Stage stage;
    engine::Scene* scene = engine::Scene::create();
    Button* menu = Button::create("menu");
    scene->addChild(menu, 1);
    menu->addChild(Button::create("menu child"));
    engine::Node* plain = engine::Node::create();  // answers nothing, but its children do
    scene->addChild(plain, 0);
    plain->addChild(Button::create("under plain"));
    Button* popup = Button::create("popup");
    scene->addChild(popup, 5);
    Button* hidden = Button::create("hidden");
    hidden->setVisible(false);
    hidden->addChild(Button::create("under hidden"));
    scene->addChild(hidden, 2);

    EXPECT_TRUE(engine::collectTouchTargetsOfRunningScene().empty()) << "no scene runs yet";
    stage.runScene(scene);
    const std::vector<TouchTarget> targets = engine::collectTouchTargetsOfRunningScene();
    // Siblings come by z order, not by order of adding: plain has 0, menu 1, hidden 2 and popup 5.
    // The hidden button drops out together with its visible child.
    EXPECT_EQ(labels(targets), (std::vector<std::string>{"under plain", "menu", "menu child", "popup"}));
    ASSERT_FALSE(targets.empty());
    EXPECT_EQ(targets[0].kind, "button");
    // The centre of the rect is 10 + 30 / 2 = 25 and 20 + 40 / 2 = 40.
    EXPECT_EQ(targets[0].centre(), engine::Vec2(25, 40));

    popup->setVisible(false);
    EXPECT_EQ(labels(engine::collectTouchTargets(scene)),
              (std::vector<std::string>{"under plain", "menu", "menu child"}))
        << "each call asks again";
    // The start node is asked too, ahead of its children, and nothing outside its subtree is.
    EXPECT_EQ(labels(engine::collectTouchTargets(menu)), (std::vector<std::string>{"menu", "menu child"}));
    EXPECT_TRUE(engine::collectTouchTargets(nullptr).empty());
}
