/*
 * Checks the node tree on a 640 x 960 stage: sorting and drawing, transforms and bounding boxes,
 * cascading opacity and colour, stage membership and ownership. Structure, transforms and
 * displayed colours are read straight after a change, while draw order and the release of pooled
 * nodes need stage.step(). The helper nodes turn drawing into records in the stage's draw list,
 * and enter or exit into strings in a log. Nodes from create() belong to the pool until a parent
 * or a retain() holds them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"
#include "scene/StageHookNode.h"

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

// A node that draws one (empty) quad, so draw order is visible.
class DrawingNode : public Node {
public:
    static DrawingNode* create() {
        auto* n = new DrawingNode();
        n->init();
        n->autorelease();
        return n;
    }
    void draw(engine::Renderer& renderer, const engine::AffineTransform&) override {
        // Null data is enough here: the record made for this call carries the node, and that is
        // all the tests read.
        renderer.drawQuads(this, nullptr, nullptr, 1, engine::BlendFunc::ALPHA_PREMULTIPLIED);
    }
};

// Records enter/exit events with a name into a shared log.
class LoggingNode : public Node {
public:
    static LoggingNode* create(std::string name, std::vector<std::string>* log) {
        auto* n = new LoggingNode();
        n->init();
        n->_name = std::move(name);
        n->_log = log;
        n->autorelease();
        return n;
    }
    // The base call comes first and passes the event down to the children, so a child's entry
    // lands before its parent's.
    void onEnter() override {
        Node::onEnter();
        _log->push_back("enter " + _name);
    }
    void onExit() override {
        Node::onExit();
        _log->push_back("exit " + _name);
    }

private:
    std::string _name;
    std::vector<std::string>* _log = nullptr;
};

void expectNear(const Vec2& actual, const Vec2& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

class NodeTest : public ::testing::Test {
protected:
    engine::testing::Stage stage{Size(640, 960)};
};

TEST_F(NodeTest, ChildrenAreOrderedByZThenArrivalForDrawingAndLookup) {
    auto* scene = engine::Scene::create();
    auto* a = DrawingNode::create();
    auto* b = DrawingNode::create();
    auto* c = DrawingNode::create();
    auto* d = DrawingNode::create();
    auto* parent = DrawingNode::create();
    scene->addChild(parent);
    parent->addChild(a, 1, 7);
    parent->addChild(b, -1);
    parent->addChild(c, 1, 7);  // same z and tag as a, arrives later
    parent->addChild(d, 0);
    stage.runScene(scene);
    stage.step();

    std::vector<const Node*> drawn;
    for (const auto& record : stage.drawList()) drawn.push_back(record.node);
    // negative z before the parent itself, the rest after it
    EXPECT_EQ(drawn, (std::vector<const Node*>{b, parent, d, a, c}));
    // Lookup by tag follows the same sorted order and returns the first match: a and c share tag
    // 7, and a stands ahead because it arrived first.
    EXPECT_EQ(parent->getChildByTag(7), a);

    // changing z counts as a new arrival among equals
    a->setLocalZOrder(1);
    stage.step();
    drawn.clear();
    // The draw list holds the last frame only, so the second pass sees five entries again, not
    // ten.
    for (const auto& record : stage.drawList()) drawn.push_back(record.node);
    EXPECT_EQ(drawn, (std::vector<const Node*>{b, parent, d, c, a}));
    EXPECT_EQ(parent->getChildByTag(7), c);
}

TEST_F(NodeTest, InvisibleNodesHideTheirSubtree) {
    auto* scene = engine::Scene::create();
    auto* parent = DrawingNode::create();
    auto* child = DrawingNode::create();
    parent->addChild(child);
    scene->addChild(parent);
    stage.runScene(scene);
    parent->setVisible(false);
    stage.step();
    // The child's own flag is still on; it is missing from the draw list because drawing stops at
    // the hidden parent.
    EXPECT_FALSE(stage.isDrawn(parent));
    EXPECT_FALSE(stage.isDrawn(child));
    parent->setVisible(true);
    stage.step();
    EXPECT_TRUE(stage.isDrawn(child));
}

TEST_F(NodeTest, BoundingBoxFollowsAnchorAndScale) {
    struct Case {
        Vec2 anchor;
        float scaleX, scaleY;
        bool ignoreAnchor;
        Rect expected;
    };
    // The anchor point sits at the position, and scaling works around it. Anchor (0.5, 0.5) with
    // scale 2 x 0.5 gives 80 x 10 around (100, 50), so the corner is (100 - 40, 50 - 5) = (60,
    // 45). With the anchor ignored, the unscaled corner is at (100, 50) and the pivot at (120,
    // 60), so scale 2 x 2 puts the corner at (120 - 40, 60 - 20) = (80, 40).
    const Case cases[] = {
        {{0, 0}, 1, 1, false, Rect(100, 50, 40, 20)},
        {{0.5f, 0.5f}, 1, 1, false, Rect(80, 40, 40, 20)},
        {{0.5f, 0.5f}, 2, 0.5f, false, Rect(60, 45, 80, 10)},
        {{1, 0}, 0.5f, 1, false, Rect(80, 50, 20, 20)},
        // anchor ignored for placement: position is the bottom-left corner,
        // scaling still pivots on the anchor
        {{0.5f, 0.5f}, 1, 1, true, Rect(100, 50, 40, 20)},
        {{0.5f, 0.5f}, 2, 2, true, Rect(80, 40, 80, 40)},
        // negative scale mirrors around the anchor; the box stays positive
        {{0.5f, 0.5f}, -1, 1, false, Rect(80, 40, 40, 20)},
    };
    for (const Case& c : cases) {
        Node* node = Node::create();
        node->setContentSize(Size(40, 20));
        node->setPosition(100, 50);
        node->setAnchorPoint(c.anchor);
        node->setScale(c.scaleX, c.scaleY);
        node->ignoreAnchorPointForPosition(c.ignoreAnchor);
        const Rect box = node->getBoundingBox();
        SCOPED_TRACE(::testing::Message() << "anchor " << c.anchor.x << "," << c.anchor.y << " scale " << c.scaleX
                                          << "x" << c.scaleY << " ignore " << c.ignoreAnchor);
        EXPECT_NEAR(box.getMinX(), c.expected.getMinX(), 1e-4);
        EXPECT_NEAR(box.getMinY(), c.expected.getMinY(), 1e-4);
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-4);
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-4);
    }
}

TEST_F(NodeTest, RotationIsClockwiseAboutTheAnchor) {
    Node* node = Node::create();
    node->setContentSize(Size(10, 10));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(50, 50);
    // Seen from the anchor at (5, 5), the point (10, 5) is offset by (5, 0). A clockwise quarter
    // turn makes that (0, -5), and adding the position (50, 50) gives (50, 45). The anchor itself
    // has offset 0 and stays on the position.
    node->setRotation(90);
    // the node's right-middle point (10,5) swings down to below the centre
    expectNear(node->getNodeToParentTransform().apply(Vec2(10, 5)), Vec2(50, 45));
    expectNear(node->getNodeToParentTransform().apply(Vec2(5, 5)), Vec2(50, 50));
}

TEST_F(NodeTest, WorldConversionsRoundTripThroughNestedTransforms) {
    auto* scene = engine::Scene::create();
    Node* outer = Node::create();
    outer->setPosition(120, 300);
    // Unequal scale on a parent with a rotated child gives a combined map that is skewed, so the
    // round trips below hold only if the whole chain is inverted in the right order.
    outer->setScale(1.5f, 0.75f);
    outer->setRotation(30);
    Node* inner = Node::create();
    inner->setContentSize(Size(64, 32));
    inner->setAnchorPoint(Vec2(0.5f, 0.5f));
    inner->setPosition(-20, 45);
    inner->setScale(0.5f);
    inner->setRotation(-75);
    outer->addChild(inner);
    scene->addChild(outer);

    for (const Vec2& world : {Vec2(0, 0), Vec2(320, 480), Vec2(-55.5f, 1000)}) {
        expectNear(inner->convertToWorldSpace(inner->convertToNodeSpace(world)), world);
        // The AR pair measures from the anchor, which is (32, 16) in inner's space, instead of
        // from the bottom-left corner.
        expectNear(inner->convertToWorldSpaceAR(inner->convertToNodeSpaceAR(world)), world);
    }
    // the world position of inner's anchor is outer's map applied to inner's position
    expectNear(inner->convertToWorldSpaceAR(Vec2::ZERO), outer->convertToWorldSpace(inner->getPosition()));
    // node space of a point placed by hand: outer unrotated, scaled
    outer->setRotation(0);
    // Undoing the map by hand: subtract (120, 300), then 15 / 1.5 = 10 and 7.5 / 0.75 = 10.
    expectNear(outer->convertToNodeSpace(Vec2(120 + 15, 300 + 7.5f)), Vec2(10, 10));
}

TEST_F(NodeTest, OpacityAndColorCascadeToDescendants) {
    Node* root = Node::create();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    root->setOpacity(128);
    mid->setOpacity(128);
    // Displayed opacity is the product along the path, scaled back to 0..255: 128 * 128 / 255 =
    // 64.25, stored as 64. The leaf's own 255 is a factor of 1, and getOpacity() still reports it.
    EXPECT_EQ(mid->getDisplayedOpacity(), 64);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 64);
    EXPECT_EQ(leaf->getOpacity(), 255);

    Node* late = Node::create();
    mid->addChild(late);  // a child added later picks up the cascade
    EXPECT_EQ(late->getDisplayedOpacity(), 64);

    mid->setCascadeOpacityEnabled(false);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 255);

    // Colour has a cascade of its own, so switching off mid's opacity cascade does not stop it.
    root->setColor(engine::Color3B{255, 128, 0});
    EXPECT_EQ(leaf->getDisplayedColor(), (engine::Color3B{255, 128, 0}));
}

TEST_F(NodeTest, EnterAndExitReachTheWholeSubtreeAndFollowStageMembership) {
    std::vector<std::string> log;
    auto* scene = engine::Scene::create();
    auto* parent = LoggingNode::create("parent", &log);
    parent->addChild(LoggingNode::create("child", &log));
    scene->addChild(parent);
    EXPECT_TRUE(log.empty());  // not on stage yet
    stage.runScene(scene);
    EXPECT_EQ(log, (std::vector<std::string>{"enter child", "enter parent"}));
    EXPECT_TRUE(parent->isRunning());

    log.clear();
    auto* late = LoggingNode::create("late", &log);
    parent->addChild(late);  // added to a running node: enters at once
    EXPECT_EQ(log, (std::vector<std::string>{"enter late"}));

    log.clear();
    // Keeps parent readable after the tree lets go of it; paired with the release() at the end.
    parent->retain();
    parent->removeFromParentAndCleanup(true);
    EXPECT_FALSE(parent->isRunning());
    EXPECT_FALSE(late->isRunning());
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(log.back(), "exit parent");
    EXPECT_EQ(parent->getParent(), nullptr);
    parent->release();
}

TEST_F(NodeTest, AddChildRefusesNodesThatAlreadyHaveAParent) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->addChild(child);
    b->addChild(child);
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    // Null and the node itself are ignored as well, so child stays the one entry.
    a->addChild(nullptr);
    a->addChild(a);
    EXPECT_EQ(a->getChildrenCount(), 1u);
}

TEST_F(NodeTest, ChildrenLeavingTogetherMayChangeTheirSiblings) {
    auto* scene = engine::Scene::create();
    stage.runScene(scene);
    Node* parent = Node::create();
    scene->addChild(parent);
    Node* sibling = Node::create();
    // Held by the pool alone until the hook adds it, so the test must not step a frame before
    // that.
    Node* newcomer = Node::create();
    parent->addChild(StageHookNode<Node>::create(nullptr, [&](Node*) {
        sibling->removeFromParentAndCleanup(true);  // a sibling not yet removed
        parent->addChild(newcomer);                 // and one arriving meanwhile
    }));
    parent->addChild(sibling);
    parent->removeAllChildren();
    // every child the parent lists names it as parent, and every node naming it is listed
    for (Node* child : parent->getChildren()) EXPECT_EQ(child->getParent(), parent);
    // The test accepts either outcome, newcomer kept or removed, but the parent pointer, the child
    // list and the running state must agree on it.
    EXPECT_EQ(newcomer->getParent() == parent, parent->getChildren().contains(newcomer));
    EXPECT_TRUE(newcomer->isRunning() == (newcomer->getParent() != nullptr));
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(newcomer->getParent(), nullptr);
    EXPECT_FALSE(newcomer->isRunning());
}

TEST_F(NodeTest, RemovingChildrenReleasesThem) {
    const long before = engine::Ref::liveCount();
    Node* parent = Node::create();
    parent->retain();
    for (int i = 0; i < 5; ++i) parent->addChild(Node::create(), 0, i);
    stage.step();  // drain the pool: only the parent holds the children
    // One parent and five children. Dropping tag 2 frees that child at once, which leaves 5;
    // removing the rest leaves 1, and the final release 0.
    EXPECT_EQ(engine::Ref::liveCount(), before + 6);
    parent->removeChildByTag(2);
    EXPECT_EQ(engine::Ref::liveCount(), before + 5);
    EXPECT_EQ(parent->getChildByTag(2), nullptr);
    parent->removeAllChildren();
    EXPECT_EQ(engine::Ref::liveCount(), before + 1);
    parent->release();
    EXPECT_EQ(engine::Ref::liveCount(), before);
}

}  // namespace
