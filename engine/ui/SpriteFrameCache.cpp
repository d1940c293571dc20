/*
 * Loads frame lists into a map from name to sprite frame and remembers which list brought which
 * name. A load runs in stages: find and read the list, parse the entries into temporary records,
 * get the picture, check the rectangles against it, and only then change the two maps. Both maps
 * must change together, since removing a list erases from frames_ exactly the names kept for it in
 * namesByFile_. Lists are keyed by their resolved path, so adding and removing must resolve the
 * name in the same way.
 */
#include "engine/ui/SpriteFrameCache.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlistReader.h"
#include "engine/ui/PlistGeometry.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// One list entry held back until the whole list has passed; a SpriteFrame needs the texture, which
// is fetched after parsing.
struct ParsedFrame {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

// The first of the given keys that the entry has (formats 1/2 and 3 name
// the same fields differently).
const PlistValue* field(const PlistValue& entry, const char* key, const char* alternative) {
    const PlistValue* value = entry.find(key);
    // The alternative is tried only when the first key is absent; a first key with an unreadable
    // value does not fall back.
    return value != nullptr ? value : entry.find(alternative);
}

bool parseFrame(const std::string& name, const PlistValue& entry, ParsedFrame& out, std::string& error) {
    out.name = name;
    if (!entry.isDict()) {
        error = "frame \"" + name + "\" is not a dictionary";
        return false;
    }
    const PlistValue* rect = field(entry, "frame", "textureRect");
    if (rect == nullptr || !rect->isString() || !parsePlistRect(rect->asString(), out.rect)) {
        error = "frame \"" + name + "\" has no readable rectangle";
        return false;
    }
    // An entry without a source size counts as untrimmed. This must follow the rectangle's
    // parsing, which supplies the size, and come before the optional size that may replace it.
    out.originalSize = out.rect.size;
    const PlistValue* size = field(entry, "sourceSize", "spriteSourceSize");
    if (size != nullptr && (!size->isString() || !parsePlistSize(size->asString(), out.originalSize))) {
        error = "frame \"" + name + "\" has an unreadable sourceSize";
        return false;
    }
    const PlistValue* offset = field(entry, "offset", "spriteOffset");
    if (offset != nullptr && (!offset->isString() || !parsePlistPoint(offset->asString(), out.offset))) {
        error = "frame \"" + name + "\" has an unreadable offset";
        return false;
    }
    const PlistValue* rotated = field(entry, "rotated", "textureRotated");
    // The rotation flag is optional and, unlike size and offset, cannot cause a refusal here.
    out.rotated = rotated != nullptr && rotated->asBool(false);
    return true;
}

// The rectangle's size is upright, so a turned frame swaps its sides on the sheet. Origin (10, 20)
// with size 30 x 50 turned covers 50 x 30 pixels and needs a picture at least 60 wide and 50 high.
// Touching the right or bottom edge is allowed.
bool insidePicture(const ParsedFrame& frame, const Texture2D& texture) {
    const Rect& r = frame.rect;
    float sheetWidth = frame.rotated ? r.size.height : r.size.width;
    float sheetHeight = frame.rotated ? r.size.width : r.size.height;
    return r.origin.x >= 0 && r.origin.y >= 0 && r.origin.x + sheetWidth <= texture.getPixelsWide() &&
           r.origin.y + sheetHeight <= texture.getPixelsHigh();
}

std::string pictureNameFromList(const PlistValue& root, const std::string& plistPath) {
    const PlistValue* metadata = root.find("metadata");
    const PlistValue* name = metadata != nullptr ? metadata->find("textureFileName") : nullptr;
    if (name != nullptr && name->isString() && !name->asString().empty()) {
        if (!FileUtils::isContainedRelativePath(name->asString())) {
            log("SpriteFrameCache: textureFileName \"%s\" leaves the list's folder", name->asString().c_str());
            // The empty result makes addSpriteFramesWithFile give up; it does not fall through to
            // the name derived from the list.
            return std::string();
        }
        return FileUtils::directoryOf(plistPath) + name->asString();
    }
    // With no textureFileName the picture is expected beside the list under the same name:
    // "ui/menu.plist" gives "ui/menu.png".
    std::string::size_type dot = plistPath.rfind('.');
    return (dot == std::string::npos ? plistPath : plistPath.substr(0, dot)) + ".png";
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return &instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& imagePath) {
    const std::string listPath = FileUtils::getInstance()->fullPathForFilename(plist);
    if (listPath.empty()) {
        return false;
    }
    std::unique_ptr<PlistValue> root = PlistReader::readFile(listPath);
    if (!root) {
        return false;
    }
    const PlistValue* frames = root->find("frames");
    if (frames == nullptr || !frames->isDict()) {
        log("SpriteFrameCache: %s: no \"frames\" dictionary", plist.c_str());
        return false;
    }
    const PlistValue* metadata = root->find("metadata");
    const PlistValue* format = metadata != nullptr ? metadata->find("format") : nullptr;
    // A list that states no format is accepted; a stated one must read as 1, 2 or 3.
    if (format != nullptr && (format->asInteger(-1) < 1 || format->asInteger(-1) > 3)) {
        log("SpriteFrameCache: %s: unsupported frame-list format %s", plist.c_str(), format->asString().c_str());
        return false;
    }

    std::vector<ParsedFrame> parsed;
    for (const auto& entry : frames->dict()) {
        ParsedFrame frame;
        std::string error;
        if (!parseFrame(entry.first, entry.second, frame, error)) {
            log("SpriteFrameCache: %s: %s", plist.c_str(), error.c_str());
            return false;
        }
        parsed.push_back(frame);
    }

    // The resolved list path is passed, so a picture named by the list is looked for beside the
    // file that was really read. A given imagePath is used as it is.
    const std::string picture = imagePath.empty() ? pictureNameFromList(*root, listPath) : imagePath;
    if (picture.empty()) {
        return false;
    }
    // A sheet decodes once something shows one of its frames.
    Texture2D* texture = TextureCache::getInstance()->addImage(picture, Texture2D::DecodeStart::WhenUsed);
    if (texture == nullptr) {
        log("SpriteFrameCache: %s: its picture \"%s\" cannot be loaded", plist.c_str(), picture.c_str());
        return false;
    }
    for (const ParsedFrame& frame : parsed) {
        if (!insidePicture(frame, *texture)) {
            log("SpriteFrameCache: %s: frame \"%s\" lies outside \"%s\"", plist.c_str(), frame.name.c_str(),
                picture.c_str());
            return false;
        }
    }

    // From here on nothing is refused. Creating the entry earlier would leave an empty record for
    // a list that failed. The reference stays valid in the loop below, which erases from the sets
    // but adds or removes no map entry.
    std::set<std::string>& names = namesByFile_[listPath];
    size_t taken = 0;
    for (const ParsedFrame& frame : parsed) {
        // A name another list defined moves to this list (the later wins).
        for (auto& other : namesByFile_) {
            // Without this, removing the other list later would also erase the frame that this
            // list now supplies.
            if (other.first != listPath && other.second.erase(frame.name) > 0) ++taken;
        }
        // The map entry is replaced, not the old frame object, so a sprite holding the old frame
        // does not change to the new one.
        frames_[frame.name] = SpriteFrame::create(texture, frame.rect, frame.rotated, frame.offset, frame.originalSize);
        names.insert(frame.name);
    }
    if (taken > 0) {
        log("SpriteFrameCache: %s redefines %zu frame names of other lists", plist.c_str(), taken);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame != nullptr) {
        // No list is recorded for the name, so a frame whose name no list has brought stays until
        // removeSpriteFrames or a later definition replaces it.
        frames_[name] = frame;
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto found = namesByFile_.find(FileUtils::getInstance()->fullPathForFilename(plist));
    if (found == namesByFile_.end()) {
        return;
    }
    // Names that a later list took over have already left this set, so their frames stay. The set
    // belongs to the entry erased below, so it must be walked first.
    for (const std::string& name : found->second) {
        frames_.erase(name);
    }
    namesByFile_.erase(found);
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    namesByFile_.clear();
}

}  // namespace engine
