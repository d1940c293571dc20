#pragma once
// Sprite frames by name, filled from sprite-sheet frame lists (.plist, see
// docs/sprite-sheets.md). Sprites look names up here before trying files.
#include <map>
#include <set>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/ui/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Adds every frame of the list, cut from `imagePath`. With an empty
    // image path the list's own textureFileName is used, relative to the
    // list's folder. All or nothing: a malformed list, a frame outside the
    // picture or a missing picture adds no frame and logs one line.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& imagePath);
    bool addSpriteFramesWithFile(const std::string& plist) { return addSpriteFramesWithFile(plist, std::string()); }

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when no frame has that name (silent: callers fall back to files).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    size_t getSpriteFrameCount() const { return frames_.size(); }

    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    // Frame names by the full path of the list that brought them.
    std::map<std::string, std::set<std::string>> namesByFile_;
};

}  // namespace engine
