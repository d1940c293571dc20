/*
 * Checks that a posted notification reaches the observers registered under its name, also when the
 * observers change while it is being delivered. An observer is identified by its target and the
 * name together, and the callbacks write to a log or counter so that each delivery can be seen.
 * The center is a shared instance; the fixture's stage clears it between tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/testing/Stage.h"

using engine::Node;
using engine::NotificationCenter;

namespace {

class NotificationCenterTest : public ::testing::Test {
protected:
    engine::testing::Stage stage;  // resets observers before and after
    NotificationCenter* center = NotificationCenter::getInstance();
};

TEST_F(NotificationCenterTest, PostReachesObserversOfThatNameOnly) {
    std::vector<std::string> log;
    Node* a = Node::create();
    Node* b = Node::create();
    center->addObserver(
        a, [&](engine::Ref*) { log.push_back("a"); }, "event_come_to_foreground");
    center->addObserver(
        b, [&](engine::Ref*) { log.push_back("b"); }, "other");
    center->addObserver(
        a, [&](engine::Ref*) { log.push_back("a2"); }, "event_come_to_foreground");  // replaces
    center->postNotification("event_come_to_foreground");
    EXPECT_EQ(log, (std::vector<std::string>{"a2"}));
    center->removeObserver(a, "event_come_to_foreground");
    center->postNotification("event_come_to_foreground");
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(NotificationCenterTest, ObserverRemovingAnotherDuringAPostIsSafe) {
    std::vector<std::string> log;
    Node* a = Node::create();
    Node* b = Node::create();
    center->addObserver(
        a,
        [&](engine::Ref*) {
            log.push_back("a");
            // a registered first and is called first, so b is still waiting its turn in this post
            // and has to be skipped. Adding under another name changes the registry during the
            // same pass.
            center->removeAllObservers(b);
            center->addObserver(
                a, [&](engine::Ref*) { log.push_back("new"); }, "later");
        },
        "go");
    center->addObserver(
        b, [&](engine::Ref*) { log.push_back("b"); }, "go");
    center->postNotification("go");
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    center->postNotification("later");
    EXPECT_EQ(log, (std::vector<std::string>{"a", "new"}));
}

TEST_F(NotificationCenterTest, DestroyedNodeIsNoLongerAnObserver) {
    int calls = 0;
    Node* node = Node::create();
    center->addObserver(
        node, [&](engine::Ref*) { ++calls; }, "go");
    // Registering does not retain the target: the pool holds the only reference, so the next drain
    // frees the node.
    EXPECT_EQ(center->observerCount("go"), 1u);
    stage.step();  // drains the pool: the node is freed
    EXPECT_EQ(center->observerCount("go"), 0u);
    center->postNotification("go");
    EXPECT_EQ(calls, 0);
}

}  // namespace
