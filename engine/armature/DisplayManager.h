#pragma once

#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Armature;
class Bone;
class Skin;

// The displays of one bone (image skins or child armatures, by index) and which one
// is shown. An index may hold nothing (a display whose picture could not be found).
class DisplayManager {
public:
    explicit DisplayManager(Bone& bone);
    ~DisplayManager();
    DisplayManager(const DisplayManager&) = delete;
    DisplayManager& operator=(const DisplayManager&) = delete;

    // An index below 0 or beyond the list appends; an existing index is replaced.
    // Returns the index used.
    int addDisplay(Skin* skin, int index);
    int addDisplay(Armature* armature, int index);
    // -1 hides; any other index outside the list is refused (false).
    bool changeDisplayByIndex(int index);

    int getCurrentDisplayIndex() const { return current_; }
    size_t getDisplayCount() const { return displays_.size(); }
    Skin* getCurrentSkin() const;
    Armature* getCurrentArmature() const;
    Armature* getArmatureAt(size_t index) const;
    // The current display's box in the owning armature's node space; empty (zero)
    // when the bone shows nothing.
    Rect getBoundingBox() const;

private:
    struct Display {
        RefPtr<Skin> skin;
        RefPtr<Armature> armature;
    };
    int slotFor(int index);
    // A child armature that leaves this bone (replaced, or the bone goes) no
    // longer names it as its carrier.
    void letGo(Display& display);

    Bone& bone_;
    std::vector<Display> displays_;
    int current_ = -1;
};

}  // namespace engine
