/*
 * Keeps a tree of nodes and carries stage state, opacity, colour and transforms through it.
 * Setters mark the local transform dirty and it is rebuilt on the next read; child order is
 * likewise sorted only when needed. Opacity and colour are pushed down to children at once.
 * Entering and leaving the stage run down the tree and resume or pause each node's schedules and
 * actions, which live in the director's scheduler and action manager under the node's pointer.
 * That pointer is raw, so the destructor has to withdraw it.
 */
#include "engine/scene/Node.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/actions/Action.h"

namespace engine {

namespace {
// Shared by all parents and raised on each add or reorder, so among siblings with equal z the
// larger number came later.
unsigned long s_arrivalCounter = 0;
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

// 255 leaves the own value unchanged and the division rounds down: 128 under 128 gives 16384 / 255
// = 64.
uint8_t scaleChannel(uint8_t own, uint8_t parent) {
    return static_cast<uint8_t>(static_cast<unsigned>(own) * parent / 255u);
}

// Keys of keyless schedules; '#' keeps them apart from the names code gives.
std::string nextAnonymousKey() {
    // One counter serves all nodes, so a generated key is unique across the process and not just
    // within its node.
    static unsigned long counter = 0;
    return "#schedule-" + std::to_string(++counter);
}
}  // namespace

Node* Node::create() { return initAndAutorelease(new Node()); }

Node::Node() = default;

bool Node::init() { return true; }

Node::~Node() {
    // Whatever still refers to this node by raw pointer forgets it here.
    Director* director = Director::getInstance();
    // The update callback captures this node's raw pointer; left scheduled, it would call into a
    // destroyed object.
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getActionManager()->removeAllActionsFromTarget(this);
    NotificationCenter::getInstance()->removeAllObservers(this);
    // A child may outlive its parent when someone else holds a reference, and its parent link must
    // not dangle.
    for (Node* child : children_) child->setParent(nullptr);
    children_.clear();
}

void Node::setLocalZOrder(int z) {
    // The parent has to mark its order as stale, so the change goes through it. Without a parent
    // the value is just stored, and addChild(child) uses it later.
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

void Node::setPosition(const Vec2& position) {
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    // An anchor of (0.5, 0.5) on a 200 x 100 node gives (100, 50).
    return Vec2(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    markTransformDirty();
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) { setScale(scaleX, scaleY_); }

void Node::setScaleY(float scaleY) { setScale(scaleX_, scaleY); }

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

// --- opacity and colour

void Node::setOpacity(uint8_t opacity) {
    // The own value is kept apart from the displayed one, so a later change in the parent can be
    // applied to it afresh without accumulating rounding.
    realOpacity_ = opacity;
    updateDisplayedOpacity(parent_ && parent_->isCascadeOpacityEnabled() ? parent_->getDisplayedOpacity() : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = scaleChannel(realOpacity_, parentOpacity);
    // With the cascade off, children receive 255 and show their own opacity, whatever this node
    // displays.
    const uint8_t forChildren = cascadeOpacity_ ? displayedOpacity_ : 255;
    for (Node* child : children_) child->updateDisplayedOpacity(forChildren);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    cascadeOpacity_ = enabled;
    // Only the children need an update: this node's own displayed value depends on its parent's
    // flag, not on this one.
    const uint8_t forChildren = cascadeOpacity_ ? displayedOpacity_ : 255;
    for (Node* child : children_) child->updateDisplayedOpacity(forChildren);
}

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    // White plays the part that 255 plays for opacity: a parent colour that changes nothing.
    updateDisplayedColor(parent_ && parent_->isCascadeColorEnabled() ? parent_->getDisplayedColor() : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = Color3B{scaleChannel(realColor_.r, parentColor.r), scaleChannel(realColor_.g, parentColor.g),
                              scaleChannel(realColor_.b, parentColor.b)};
    const Color3B forChildren = cascadeColor_ ? displayedColor_ : Color3B::WHITE;
    for (Node* child : children_) child->updateDisplayedColor(forChildren);
}

void Node::setCascadeColorEnabled(bool enabled) {
    cascadeColor_ = enabled;
    const Color3B forChildren = cascadeColor_ ? displayedColor_ : Color3B::WHITE;
    for (Node* child : children_) child->updateDisplayedColor(forChildren);
}

// --- children

void Node::addChild(Node* child) {
    if (child) addChild(child, child->localZOrder_, child->tag_);
}

void Node::addChild(Node* child, int z) {
    if (child) addChild(child, z, child->tag_);
}

void Node::addChild(Node* child, int z, int tag) {
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    // A child must be removed from its old parent first. A node that became its own parent would
    // make the walk up to the root endless.
    if (child->parent_ || child == this) {
        log("Node::addChild: the node already has a parent (ignored)");
        return;
    }
    child->tag_ = tag;
    child->localZOrder_ = z;
    child->orderOfArrival_ = ++s_arrivalCounter;
    children_.pushBack(child);
    childrenChanged();
    child->setParent(this);
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::WHITE);
    // Entering comes last, so that the child's onEnter already finds its parent, order and
    // displayed colours in place.
    if (running_) child->onEnter();
}

const RefVector<Node>& Node::getChildren() const {
    sortAllChildren();
    return children_;
}

void Node::sortAllChildren() const {
    // Adds and reorders only clear the flag, so a batch of them costs one sort. Children with (z,
    // arrival) of (0, 5), (0, 7) and (-1, 9) end up as 9, 5, 7.
    if (childrenSorted_) return;
    children_.stableSort([](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenSorted_ = true;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren())
        if (child->tag_ == tag) return child;
    return nullptr;
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = z;
    // A new arrival number is given even when z stays the same, which moves the child behind its
    // siblings of equal z.
    child->orderOfArrival_ = ++s_arrivalCounter;
    childrenChanged();
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keep the child alive until it is fully detached, even if the parent's
    // reference was the last one.
    child->retain();
    // The child leaves the stage while its parent link still stands, so its onExit can reach the
    // parent. Without cleanup its schedules and actions stay paused, and a later onEnter resumes
    // them.
    if (running_) child->onExit();
    if (cleanup) child->cleanup();
    child->setParent(nullptr);
    children_.eraseObject(child);
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
    else
        log("Node::removeChildByTag: no child with tag %d", tag);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // One by one, so that what a leaving child's onExit does to its siblings
    // (removing one, adding a new one) leaves parent links and the child list
    // in agreement.
    RefVector<Node> leaving(children_);
    // The parent check skips a child that an earlier sibling's onExit has already removed.
    // Children added meanwhile are not in the copy and stay.
    for (Node* child : leaving)
        if (child->parent_ == this) detachChild(child, cleanup);
}

// --- transforms

const AffineTransform& Node::getNodeToParentTransform() const {
    // The result is a reference to the cached matrix, so its contents change when the node is next
    // moved and read again; copy it to keep a value.
    if (!transformDirty_) return transform_;
    float x = position_.x;
    float y = position_.y;
    const Vec2 anchor = getAnchorPointInPoints();
    // Here x and y become the parent-space point where the anchor lands. Position (10, 20) with an
    // anchor at (50, 50) points gives (60, 70).
    if (ignoreAnchorPointForPosition_) {
        x += anchor.x;
        y += anchor.y;
    }
    float cosine = 1.0f, sine = 0.0f;
    if (rotation_ != 0.0f) {
        // With y up a positive angle turns counterclockwise, hence the minus. At 90 degrees the x
        // axis maps to (0, -1), pointing down.
        const float radians = -rotation_ * kDegreesToRadians;  // clockwise positive
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }
    // (a, b) is where the node's x unit goes and (c, d) its y unit; scaling is applied before
    // rotation.
    const float a = cosine * scaleX_, b = sine * scaleX_;
    const float c = -sine * scaleY_, d = cosine * scaleY_;
    // Moves the origin so that the anchor lands on (x, y). Continuing with (60, 70) at scale 2
    // unrotated, the origin becomes (60 - 100, 70 - 100) = (-40, -30).
    if (anchor != Vec2::ZERO) {
        x -= a * anchor.x + c * anchor.y;
        y -= b * anchor.x + d * anchor.y;
    }
    transform_ = AffineTransform(a, b, c, d, x, y);
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().invert(); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Order matters: the node's own transform applies first, then each ancestor's up to the root.
    // The product is not cached, so each call walks the whole chain.
    for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->getNodeToParentTransform());
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().invert(); }

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    // The anchor offset is in node space, so it is added before the conversion, where scale and
    // rotation act on it too.
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
}

// --- stage life

void Node::onEnter() {
    // Set before the children enter, so a child added from one of their onEnter calls enters at
    // once through addChild; the check below then keeps a node from entering twice.
    running_ = true;
    resumeSchedulerAndActions();
    RefVector<Node> children(getChildren());
    for (Node* child : children)
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the children leave, so a node added to this one from a child's onExit does
    // not enter the stage.
    running_ = false;
    RefVector<Node> children(getChildren());
    for (Node* child : children)
        if (child->parent_ == this && child->running_) child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    RefVector<Node> children(children_);
    for (Node* child : children) child->cleanup();
}

// --- actions

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: null action ignored");
        return nullptr;
    }
    // Off stage the action is added paused, and onEnter starts it through
    // resumeSchedulerAndActions. Schedules below follow the same rule.
    getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { getActionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return getActionManager()->getActionByTag(tag, this); }

size_t Node::getNumberOfRunningActions() const { return getActionManager()->getNumberOfRunningActionsInTarget(this); }

// --- scheduling

Scheduler* Node::getScheduler() const { return Director::getInstance()->getScheduler(); }

ActionManager* Node::getActionManager() const { return Director::getInstance()->getActionManager(); }

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda calls the virtual update, so a subclass only has to override it.
    getScheduler()->scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    getScheduler()->schedule(std::move(callback), this, interval, !running_, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    getScheduler()->scheduleOnce(std::move(callback), this, delay, !running_, key);
}

std::string Node::schedule(std::function<void(float)> callback, float interval) {
    std::string key = nextAnonymousKey();
    schedule(std::move(callback), interval, key);
    return key;
}

std::string Node::scheduleOnce(std::function<void(float)> callback, float delay) {
    std::string key = nextAnonymousKey();
    scheduleOnce(std::move(callback), delay, key);
    return key;
}

void Node::unschedule(const std::string& key) { getScheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return getScheduler()->isScheduled(key, this); }

void Node::unscheduleAllSelectors() { getScheduler()->unscheduleAllForTarget(this); }

void Node::pauseSchedulerAndActions() {
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
}

// --- drawing

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!visible_) return;
    const AffineTransform toWorld = getNodeToParentTransform().concat(parentToWorld);
    sortAllChildren();
    const auto& children = children_.data();
    size_t i = 0;
    // The index carries over to the second loop, which continues at the first child with z of 0 or
    // more. With z values -1, 0 and 2 the order is -1, this node, 0, 2. This relies on the sort
    // above.
    for (; i < children.size() && children[i]->localZOrder_ < 0; ++i) children[i]->visit(renderer, toWorld);
    draw(renderer, toWorld);
    for (; i < children.size(); ++i) children[i]->visit(renderer, toWorld);
}

void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace engine
