#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureData.h"
#include "engine/armature/Bone.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/render/Quad.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// A skeletal animation node built from a registered armature. Bones are transforms
// inside the node, not scene nodes. The node's content size is the box of its
// current displays, and its anchor is derived from that box so that the project
// origin stays at the node's position (docs/animation-format.md, "Node size and
// anchor"); setAnchorPoint has no effect on an armature.
class Armature : public Node {
public:
    // Null with one log line when no registered project defines the armature.
    static Armature* create(const std::string& name);
    using Node::init;
    // The creation step by armature name; false when it cannot be built.
    virtual bool init(const std::string& name);
    ~Armature() override;

    const std::string& getName() const { return name_; }
    const ArmatureData* getArmatureData() const { return data_.get(); }
    ArmatureAnimation* getAnimation() const { return animation_.get(); }

    // Null when the armature has no bone of that name.
    Bone* getBone(const std::string& boneName) const;
    const std::map<std::string, Bone*>& getBoneDic() const { return boneDic_; }
    // In project order (parents before children).
    const RefVector<Bone>& getBones() const { return bones_; }

    // The bone carrying this armature when it is a child armature's display.
    Bone* getParentBone() const { return parentBone_; }
    void setParentBone(Bone* bone) { parentBone_ = bone; }

    // One animation step: movement time, pose, events, then child armatures. The
    // scheduler calls it every frame while the node is on stage.
    void updateAnimation(float dt);

    // The union of the current displays' boxes in project space; false when empty.
    bool getProjectBox(Rect& out) const;
    Rect projectToNodeSpace(const Rect& projectRect) const;

    void setAnchorPoint(const Vec2& anchor) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    void onEnter() override;
    void onExit() override;

    // Called by bones and the animation when what is shown may have changed.
    void displaysChanged();
    void childArmatureAdded();
    void poseChanged();

protected:
    Armature();

private:
    void buildBones();
    void addDataDisplays(Bone& bone, const BoneData& boneData);
    void updateBox();
    void updateDrawOrder();
    void placeChildArmatures();
    void drawBones(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity, Color3B color);
    void flushQuads(Renderer& renderer);

    std::string name_;
    std::shared_ptr<const ArmatureData> data_;
    RefVector<Bone> bones_;
    std::map<std::string, Bone*> boneDic_;
    std::vector<Bone*> drawOrder_;
    RefPtr<ArmatureAnimation> animation_;
    Bone* parentBone_ = nullptr;
    Rect projectBox_;
    bool hasBox_ = false;
    bool hasChildArmatures_ = false;

    // Quads of the current draw call, flushed whenever the texture changes.
    std::vector<V3F_C4B_T2F_Quad> quads_;
    Texture2D* quadsTexture_ = nullptr;
};

}  // namespace engine
