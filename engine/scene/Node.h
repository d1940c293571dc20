#pragma once
// A node of the scene tree: a local transform, children ordered by local z
// (equal z in order of arrival), cascading opacity and colour, and access to
// the director's scheduler and action manager.
//
// Transform: the node-to-parent map places the anchor point (a fraction of
// the content size) at `position`, scales about it and rotates about it
// (degrees, clockwise positive). With ignoreAnchorPointForPosition(true)
// `position` places the content's bottom-left corner instead; scale and
// rotation still pivot on the anchor. Node has anchor (0,0).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

class Action;
class ActionManager;
class Renderer;
class Scheduler;
class Touch;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    // The creation step run by create(); subclasses chain to it.
    virtual bool init();
    ~Node() override;

    // --- identity and order
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int getLocalZOrder() const { return localZOrder_; }
    // Changes z in the parent's order (and counts as a new arrival there).
    void setLocalZOrder(int z);
    void setZOrder(int z) { setLocalZOrder(z); }
    int getZOrder() const { return localZOrder_; }
    unsigned long getOrderOfArrival() const { return orderOfArrival_; }

    // --- geometry
    const Vec2& getPosition() const { return position_; }
    void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    virtual void setAnchorPoint(const Vec2& anchor);
    Vec2 getAnchorPointInPoints() const;
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    const Size& getContentSize() const { return contentSize_; }
    virtual void setContentSize(const Size& size);

    float getScale() const { return scaleX_; }  // the X scale
    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);

    float getRotation() const { return rotation_; }
    void setRotation(float degrees);

    bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible) { visible_ = visible; }

    // --- opacity and colour (cascading: displayed = own * parent's displayed / 255)
    uint8_t getOpacity() const { return realOpacity_; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeOpacityEnabled(bool enabled);

    const Color3B& getColor() const { return realColor_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void setCascadeColorEnabled(bool enabled);

    // --- children
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int z);
    virtual void addChild(Node* child, int z, int tag);
    // Children sorted by (z, arrival).
    const RefVector<Node>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    // First direct child with the tag, in (z, arrival) order.
    Node* getChildByTag(int tag) const;
    Node* getParent() const { return parent_; }
    Ref* getHoldingParent() const override { return parent_; }
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void reorderChild(Node* child, int z);
    void sortAllChildren() const;

    // --- transforms and conversions (world = the running scene's space)
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    // The content rectangle mapped to the parent's space.
    virtual Rect getBoundingBox() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    // --- stage life
    // Called when the node (or an ancestor) joins the running scene; resumes
    // its schedules and actions. Overrides must call the base.
    virtual void onEnter();
    // Called when it leaves ("leaving the stage"); pauses schedules and
    // actions. Overrides must call the base.
    virtual void onExit();
    // Stops actions and schedules of the node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- scheduling (paused while the node is off stage)
    // Calls update(dt) every frame; lower priority runs first.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    // Without a key: each call adds a callback of its own (none replaces
    // another); the returned key unschedules it, as does
    // unscheduleAllSelectors().
    std::string schedule(std::function<void(float)> callback, float interval);
    std::string scheduleOnce(std::function<void(float)> callback, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Removes every schedule of the node, including the update callback.
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;

    // --- drawing
    // Draws the node and its subtree: children with z < 0, then itself, then
    // the rest. Invisible nodes skip their whole subtree.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Submits the node's own quads; Node draws nothing.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

protected:
    Node();
    void markTransformDirty() { transformDirty_ = true; }
    void setParent(Node* parent) { parent_ = parent; }

private:
    void detachChild(Node* child, bool cleanup);
    void childrenChanged() { childrenSorted_ = false; }

    int tag_ = INVALID_TAG;
    int localZOrder_ = 0;
    unsigned long orderOfArrival_ = 0;
    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool ignoreAnchorPointForPosition_ = false;
    bool visible_ = true;
    bool running_ = false;

    uint8_t realOpacity_ = 255, displayedOpacity_ = 255;
    Color3B realColor_ = Color3B::WHITE, displayedColor_ = Color3B::WHITE;
    bool cascadeOpacity_ = true, cascadeColor_ = true;

    Node* parent_ = nullptr;
    mutable RefVector<Node> children_;
    mutable bool childrenSorted_ = true;

    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;
};

}  // namespace engine
