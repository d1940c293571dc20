#pragma once

#include <string>

#include "engine/armature/BoneData.h"
#include "engine/armature/DisplayManager.h"
#include "engine/armature/Skin.h"
#include "engine/base/AffineTransform.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"

namespace engine {

class Armature;

// One bone of an armature: a transform inside the armature (not a scene node) with
// its displays. The armature owns its bones and poses them every animation step; a
// bone is only usable while its armature lives.
class Bone : public Ref {
public:
    static Bone* create(const BoneData& data, int index, Armature& armature, Bone* parent);
    ~Bone() override;

    const std::string& getName() const { return data_.name; }
    // Position in the armature's project order.
    int getIndex() const { return index_; }
    const BoneData& getBoneData() const { return data_; }
    Armature* getArmature() const { return &armature_; }
    Bone* getParentBone() const { return parent_; }

    // Adds a display at `index` (an existing index is replaced; below 0 or beyond
    // the list appends). Which index is shown does not change: replacing the shown
    // index shows the new display at once.
    void addDisplay(Skin* skin, int index);
    void addDisplay(Armature* childArmature, int index);
    // Shows display `index` (-1 hides). With `force` the code owns the bone's display:
    // display keys of movements are ignored, also in later movements, until a call
    // without `force`; after such a call the next display key reached switches again.
    void changeDisplayByIndex(int index, bool force);

    DisplayManager* getDisplayManager() { return &displays_; }
    const DisplayManager* getDisplayManager() const { return &displays_; }
    int getCurrentDisplayIndex() const { return displays_.getCurrentDisplayIndex(); }
    // The child armature shown by the bone, or null.
    Armature* getChildArmature() const { return displays_.getCurrentArmature(); }
    // The current display's box in the armature's node space.
    Rect getDisplayBoundingBox() const { return displays_.getBoundingBox(); }

    // Current pose, set by the armature.
    const BonePose& getPose() const { return pose_; }
    // Bone space to the armature's project space (y up, origin = the armature's origin).
    const AffineTransform& getBoneToArmatureTransform() const { return boneToArmature_; }
    float getDisplayedAlpha() const { return displayedAlpha_; }  // 0..1, cascaded down the bones
    int getZOrder() const { return pose_.z; }

    // Used by the armature and its animation.
    void applyPose(const BonePose& pose);
    void applyMovementDisplay(int keyIndex, const BonePose& keyPose, bool keyed);
    void resetMovementState();
    // The current display's box in project space, or false when there is none.
    bool projectBox(Rect& out) const;

private:
    Bone(const BoneData& data, int index, Armature& armature, Bone* parent);

    const BoneData& data_;
    int index_;
    Armature& armature_;
    Bone* parent_;
    DisplayManager displays_;
    BonePose pose_;
    AffineTransform boneToArmature_;
    float displayedAlpha_ = 1.0f;
    int lastDisplayKey_ = -1;     // key of the current movement whose display was last applied
    bool displayForced_ = false;  // the code chose the display with force
};

}  // namespace engine
