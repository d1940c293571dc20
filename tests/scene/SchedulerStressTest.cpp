/*
 * Runs a few hundred frames in which node timers and delayed actions change the very tree and
 * schedules being iterated, and compares the result with a model kept beside it. Changes go to the
 * model and the scene together, through addNode, scheduleKey, removeNode and churn. A timer call
 * is checked against the model first and then makes its own random change.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/actions/CallFunc.h"
#include "engine/scene/actions/DelayTime.h"
#include "engine/scene/actions/Sequence.h"
#include "engine/testing/Stage.h"

using engine::Node;

namespace {

// Callbacks that schedule, unschedule, add and remove nodes at random while
// the scheduler and the action manager are iterating. The model tracks what
// must be live; a callback that runs for an unscheduled key or a removed node
// is a fault (and a freed node would show up under ASan).
class ChurnTest : public ::testing::Test {
protected:
    struct Model {
        std::set<std::pair<int, int>> liveKeys;  // (node id, key)
        std::set<int> onStage;
        int faults = 0;
        int calls = 0;
    };

    void SetUp() override {
        scene = engine::Scene::create();
        stage.runScene(scene);
        for (int i = 0; i < 40; ++i) addNode();
    }

    void addNode() {
        // Ids are handed out once and not reused, so a late call for a removed node cannot match a
        // newer one in the model.
        const int id = nextId++;
        Node* node = Node::create();
        node->setTag(id);
        scene->addChild(node);
        model.onStage.insert(id);
        for (int k = 0; k < 3; ++k) scheduleKey(node, id, k);
        if (id % 4 == 0) {
            node->runAction(engine::Sequence::create(engine::DelayTime::create(0.05f * (id % 5)),
                                                     engine::CallFunc::create([this, id] { churn(id); })));
        }
    }

    void scheduleKey(Node* node, int id, int key) {
        model.liveKeys.insert({id, key});
        // Key 0 fires each frame; keys 1 and 2 take 0.02 to 0.08 s, for example id 5 with key 1:
        // 0.02 * (1 + 2) = 0.06 s.
        const float interval = (key == 0) ? 0.0f : 0.02f * static_cast<float>(key + id % 3);
        node->schedule([this, id, key](float) { onCallback(id, key); }, interval, std::to_string(key));
    }

    void onCallback(int id, int key) {
        ++model.calls;
        // Must come before churn(), which may remove this very node or key from the model.
        if (!model.liveKeys.count({id, key}) || !model.onStage.count(id)) ++model.faults;
        churn(id);
    }

    Node* randomNode() {
        // An empty set would make the modulo below divide by zero.
        if (model.onStage.empty()) return nullptr;
        auto it = model.onStage.begin();
        std::advance(it, static_cast<long>(rng() % model.onStage.size()));
        return scene->getChildByTag(*it);
    }

    void removeNode(Node* node) {
        // The tag is read first, since removal may free the node. The model is cleared before the
        // node goes, so a timer call made during the removal counts as a fault.
        const int id = node->getTag();
        model.onStage.erase(id);
        for (int k = 0; k < 3; ++k) model.liveKeys.erase({id, k});
        node->removeFromParentAndCleanup(true);
    }

    void churn(int self) {
        switch (rng() % 8) {
            case 0:
                if (Node* n = randomNode()) removeNode(n);
                break;
            case 1:
                addNode();
                break;
            case 2:
                if (Node* n = randomNode()) {
                    const int key = static_cast<int>(rng() % 3);
                    model.liveKeys.erase({n->getTag(), key});
                    n->unschedule(std::to_string(key));
                }
                break;
            case 3:
                if (Node* n = randomNode()) scheduleKey(n, n->getTag(), static_cast<int>(rng() % 3));
                break;
            case 4:
                if (Node* n = scene->getChildByTag(self)) removeNode(n);  // remove itself
                break;
            default:
                break;
        }
    }

    engine::testing::Stage stage;
    engine::Scene* scene = nullptr;
    Model model;
    // The fixed seed makes std::mt19937 give the same sequence on each run.
    std::mt19937 rng{12345};
    int nextId = 1;
};

TEST_F(ChurnTest, RandomScheduleAndTreeChangesInsideCallbacksNeverCallDeadEntries) {
    for (int frame = 0; frame < 400; ++frame) {
        stage.step();
        // Removals can outrun additions; one new node a frame while below ten keeps callbacks
        // coming.
        if (model.onStage.size() < 10) addNode();
    }
    EXPECT_GT(model.calls, 1000);  // the churn really ran
    EXPECT_EQ(model.faults, 0);
    EXPECT_EQ(scene->getChildrenCount(), model.onStage.size());
}

}  // namespace
