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
unsigned long s_arrivalCounter = 0;
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

uint8_t scaleChannel(uint8_t own, uint8_t parent) {
    return static_cast<uint8_t>(static_cast<unsigned>(own) * parent / 255u);
}

// Keys of keyless schedules; '#' keeps them apart from the names code gives.
std::string nextAnonymousKey() {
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
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getActionManager()->removeAllActionsFromTarget(this);
    NotificationCenter::getInstance()->removeAllObservers(this);
    for (Node* child : _children) child->setParent(nullptr);
    _children.clear();
}

void Node::setLocalZOrder(int z) {
    if (_parent) {
        _parent->reorderChild(this, z);
    } else {
        _localZOrder = z;
    }
}

void Node::setPosition(const Vec2& position) {
    _position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    _anchorPoint = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height);
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    _contentSize = size;
    markTransformDirty();
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
    _scaleX = scaleX;
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) { setScale(scaleX, _scaleY); }

void Node::setScaleY(float scaleY) { setScale(_scaleX, scaleY); }

void Node::setRotation(float degrees) {
    _rotation = degrees;
    markTransformDirty();
}

// --- opacity and colour

void Node::setOpacity(uint8_t opacity) {
    _realOpacity = opacity;
    updateDisplayedOpacity(_parent && _parent->isCascadeOpacityEnabled() ? _parent->getDisplayedOpacity() : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    _displayedOpacity = scaleChannel(_realOpacity, parentOpacity);
    const uint8_t forChildren = _cascadeOpacity ? _displayedOpacity : 255;
    for (Node* child : _children) child->updateDisplayedOpacity(forChildren);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    _cascadeOpacity = enabled;
    const uint8_t forChildren = _cascadeOpacity ? _displayedOpacity : 255;
    for (Node* child : _children) child->updateDisplayedOpacity(forChildren);
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    updateDisplayedColor(_parent && _parent->isCascadeColorEnabled() ? _parent->getDisplayedColor() : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    _displayedColor = Color3B{scaleChannel(_realColor.r, parentColor.r), scaleChannel(_realColor.g, parentColor.g),
                              scaleChannel(_realColor.b, parentColor.b)};
    const Color3B forChildren = _cascadeColor ? _displayedColor : Color3B::WHITE;
    for (Node* child : _children) child->updateDisplayedColor(forChildren);
}

void Node::setCascadeColorEnabled(bool enabled) {
    _cascadeColor = enabled;
    const Color3B forChildren = _cascadeColor ? _displayedColor : Color3B::WHITE;
    for (Node* child : _children) child->updateDisplayedColor(forChildren);
}

// --- children

void Node::addChild(Node* child) {
    if (child) addChild(child, child->_localZOrder, child->_tag);
}

void Node::addChild(Node* child, int z) {
    if (child) addChild(child, z, child->_tag);
}

void Node::addChild(Node* child, int z, int tag) {
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    if (child->_parent || child == this) {
        log("Node::addChild: the node already has a parent (ignored)");
        return;
    }
    child->_tag = tag;
    child->_localZOrder = z;
    child->_orderOfArrival = ++s_arrivalCounter;
    _children.pushBack(child);
    childrenChanged();
    child->setParent(this);
    child->updateDisplayedOpacity(_cascadeOpacity ? _displayedOpacity : 255);
    child->updateDisplayedColor(_cascadeColor ? _displayedColor : Color3B::WHITE);
    if (_running) child->onEnter();
}

const RefVector<Node>& Node::getChildren() const {
    sortAllChildren();
    return _children;
}

void Node::sortAllChildren() const {
    if (_childrenSorted) return;
    _children.stableSort([](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    _childrenSorted = true;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren())
        if (child->_tag == tag) return child;
    return nullptr;
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->_parent != this) return;
    child->_localZOrder = z;
    child->_orderOfArrival = ++s_arrivalCounter;
    childrenChanged();
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keep the child alive until it is fully detached, even if the parent's
    // reference was the last one.
    child->retain();
    if (_running) child->onExit();
    if (cleanup) child->cleanup();
    child->setParent(nullptr);
    _children.eraseObject(child);
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->_parent != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
    else
        log("Node::removeChildByTag: no child with tag %d", tag);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // One by one, so that what a leaving child's onExit does to its siblings
    // (removing one, adding a new one) leaves parent links and the child list
    // in agreement.
    RefVector<Node> leaving(_children);
    for (Node* child : leaving)
        if (child->_parent == this) detachChild(child, cleanup);
}

// --- transforms

const AffineTransform& Node::getNodeToParentTransform() const {
    if (!_transformDirty) return _transform;
    float x = _position.x;
    float y = _position.y;
    const Vec2 anchor = getAnchorPointInPoints();
    if (_ignoreAnchorPointForPosition) {
        x += anchor.x;
        y += anchor.y;
    }
    float cosine = 1.0f, sine = 0.0f;
    if (_rotation != 0.0f) {
        const float radians = -_rotation * kDegreesToRadians;  // clockwise positive
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }
    const float a = cosine * _scaleX, b = sine * _scaleX;
    const float c = -sine * _scaleY, d = cosine * _scaleY;
    if (anchor != Vec2::ZERO) {
        x -= a * anchor.x + c * anchor.y;
        y -= b * anchor.x + d * anchor.y;
    }
    _transform = AffineTransform(a, b, c, d, x, y);
    _transformDirty = false;
    return _transform;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().invert(); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = _parent; p; p = p->_parent) t = t.concat(p->getNodeToParentTransform());
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().invert(); }

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0, 0, _contentSize.width, _contentSize.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
}

// --- stage life

void Node::onEnter() {
    _running = true;
    resumeSchedulerAndActions();
    RefVector<Node> children(getChildren());
    for (Node* child : children)
        if (child->_parent == this && !child->_running) child->onEnter();
}

void Node::onExit() {
    pauseSchedulerAndActions();
    _running = false;
    RefVector<Node> children(getChildren());
    for (Node* child : children)
        if (child->_parent == this && child->_running) child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    RefVector<Node> children(_children);
    for (Node* child : children) child->cleanup();
}

// --- actions

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: null action ignored");
        return nullptr;
    }
    getActionManager()->addAction(action, this, !_running);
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
    getScheduler()->scheduleUpdate(this, priority, !_running, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    getScheduler()->schedule(std::move(callback), this, interval, !_running, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    getScheduler()->scheduleOnce(std::move(callback), this, delay, !_running, key);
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
    if (!_visible) return;
    const AffineTransform toWorld = getNodeToParentTransform().concat(parentToWorld);
    sortAllChildren();
    const auto& children = _children.data();
    size_t i = 0;
    for (; i < children.size() && children[i]->_localZOrder < 0; ++i) children[i]->visit(renderer, toWorld);
    draw(renderer, toWorld);
    for (; i < children.size(); ++i) children[i]->visit(renderer, toWorld);
}

void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace engine
