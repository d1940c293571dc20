/*
 * Walks the element tree top down, armature by armature, and checks values on their way into the
 * model. Bones are built before movements, since tracks refer to bones by index and take missing
 * key values from the setup pose. Each step returns false once fail has stored the message, and
 * the callers pass that straight up, so the first problem is the one reported. context_ tracks the
 * armature and movement being read and prefixes messages and track warnings; results gather in a
 * local list that reaches the caller only on success.
 */
#include "engine/armature/ProjectBuilder.h"

#include <charconv>
#include <cmath>
#include <set>

namespace engine {
namespace {

bool parseDouble(const std::string& text, double& out) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    size_t end = text.find_last_not_of(" \t\r\n");
    if (begin == std::string::npos) return false;
    if (text[begin] == '+') ++begin;
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    if (first >= last) return false;
    const auto result = std::from_chars(first, last, out);
    // The whole text must be consumed, so "12px" fails; isfinite turns away "inf" and "nan", which
    // from_chars accepts.
    return result.ec == std::errc() && result.ptr == last && std::isfinite(out);
}

// Bounds of what a project may hold. Every number is finite and within
// kMaxMagnitude (far beyond any screen, so floats keep whole units); the
// timing numbers stay where a movement has a real length and a step lands
// on a key frame.
constexpr double kMaxMagnitude = 1e6;
constexpr float kMaxFps = 1000.0f;
constexpr int kMaxFrames = 100000;
constexpr float kMaxAlpha = 255.0f;

}  // namespace

// Returns false in every case, so a check can store its message and leave in one statement.
bool ProjectBuilder::fail(std::string message) {
    error_ = context_.empty() ? std::move(message) : context_ + ": " + message;
    return false;
}

bool ProjectBuilder::readNumber(const ProjectElement& element, const char* name, float fallback, float& out) {
    // A malformed attribute has no entry in the attribute map; without this check it would pass as
    // omitted and silently get the fallback.
    for (const std::string& bad : element.malformedAttributes) {
        if (bad == name) return fail(std::string("\"") + name + "\" is not a number");
    }
    const std::string* text = element.attribute(name);
    if (!text) {
        out = fallback;
        return true;
    }
    double value = 0;
    if (!parseDouble(*text, value)) return fail(std::string("\"") + name + "\" is not a number: \"" + *text + "\"");
    if (std::fabs(value) > kMaxMagnitude) {
        return fail(std::string("\"") + name + "\" is out of range: \"" + *text + "\"");
    }
    out = static_cast<float>(value);
    return true;
}

// Goes through float, which holds whole numbers exactly up to the 1e6 limit; "3.0" is accepted as
// 3 and "2.5" refused.
bool ProjectBuilder::readInteger(const ProjectElement& element, const char* name, int fallback, int& out) {
    float value = 0;
    if (!readNumber(element, name, static_cast<float>(fallback), value)) return false;
    if (value != std::floor(value)) {
        return fail(std::string("\"") + name + "\" is not an integer");
    }
    out = static_cast<int>(value);
    return true;
}

// Takes the words true and false in lower case, or a number equal to 0 or 1; a JSON boolean
// arrives here as "1" or "0".
bool ProjectBuilder::readFlag(const ProjectElement& element, const char* name, bool fallback, bool& out) {
    const std::string* text = element.attribute(name);
    if (text && (*text == "true" || *text == "false")) {
        out = *text == "true";
        return true;
    }
    int value = 0;
    if (!readInteger(element, name, fallback ? 1 : 0, value)) return false;
    if (value != 0 && value != 1) return fail(std::string("\"") + name + "\" must be 0 or 1");
    out = value == 1;
    return true;
}

bool ProjectBuilder::requireName(const ProjectElement& element, const char* what, std::string& out) {
    const std::string* name = element.attribute("name");
    if (!name || name->empty()) return fail(std::string(what) + " without a name");
    out = *name;
    return true;
}

// The && chain stops at the first bad attribute, which keeps its message from being overwritten;
// `out` may then be half filled.
bool ProjectBuilder::readPose(const ProjectElement& element, const BonePose& defaults, BonePose& out) {
    const bool ok =
        readNumber(element, "x", defaults.x, out.x) && readNumber(element, "y", defaults.y, out.y) &&
        readNumber(element, "sx", defaults.sx, out.sx) && readNumber(element, "sy", defaults.sy, out.sy) &&
        readNumber(element, "rot", defaults.rot, out.rot) && readNumber(element, "alpha", defaults.alpha, out.alpha) &&
        readInteger(element, "display", defaults.display, out.display) && readInteger(element, "z", defaults.z, out.z);
    if (ok && !(out.alpha >= 0.0f && out.alpha <= kMaxAlpha)) return fail("\"alpha\" must be within 0..255");
    return ok;
}

bool ProjectBuilder::build(const ProjectElement& project, std::vector<ArmatureData>& armatures, std::string& error,
                           std::vector<std::string>& warnings) {
    context_.clear();
    error_.clear();
    // Warnings go directly to the caller's list, so they remain even when the build fails later.
    warnings_ = &warnings;
    std::vector<ArmatureData> built;
    int version = 1;
    bool ok = readInteger(project, "version", 1, version);
    if (ok && version != 1) warnings.push_back("unknown project version " + std::to_string(version) + ", read as 1");
    if (ok && project.list("armature").empty()) ok = fail("the project holds no armature");
    std::set<std::string> names;
    for (const ProjectElement& element : project.list("armature")) {
        if (!ok) break;
        context_.clear();
        built.emplace_back();
        ok = buildArmature(element, built.back());
        context_.clear();
        if (ok && !names.insert(built.back().name).second)
            ok = fail("armature \"" + built.back().name + "\" is defined twice");
    }
    warnings_ = nullptr;
    if (!ok) {
        error = error_;
        return false;
    }
    armatures = std::move(built);
    return true;
}

bool ProjectBuilder::buildArmature(const ProjectElement& element, ArmatureData& out) {
    if (!requireName(element, "armature", out.name)) return false;
    context_ = "armature \"" + out.name + "\"";
    for (const ProjectElement& boneElement : element.list("bone")) {
        BoneData bone;
        if (!buildBone(boneElement, out, bone)) return false;
        out.bones.push_back(std::move(bone));
    }
    for (const ProjectElement& movementElement : element.list("movement")) {
        MovementData movement;
        if (!buildMovement(movementElement, out, movement)) return false;
        if (out.findMovement(movement.name)) return fail("movement \"" + movement.name + "\" is defined twice");
        out.movements.push_back(std::move(movement));
    }
    return true;
}

bool ProjectBuilder::buildBone(const ProjectElement& element, const ArmatureData& armature, BoneData& out) {
    if (!requireName(element, "bone", out.name)) return false;
    if (armature.findBone(out.name) >= 0) return fail("bone \"" + out.name + "\" is defined twice");
    if (const std::string* parent = element.attribute("parent")) out.parent = *parent;
    if (!out.parent.empty()) {
        // Only bones listed earlier can be found, so a parent index is always below the child's
        // and neither a self-parent nor a cycle can form.
        out.parentIndex = armature.findBone(out.parent);
        if (out.parentIndex < 0) {
            return fail("bone \"" + out.name + "\" names parent \"" + out.parent + "\", which is not listed before it");
        }
    }
    if (!readPose(element, BonePose{}, out.setup)) return false;
    for (const ProjectElement& displayElement : element.list("display")) {
        DisplayData display;
        const std::string* type = displayElement.attribute("type");
        const std::string typeText = type ? *type : "image";
        if (typeText == "image") {
            display.type = DisplayType::Image;
        } else if (typeText == "armature") {
            display.type = DisplayType::Armature;
        } else {
            return fail("bone \"" + out.name + "\" has a display of unknown type \"" + typeText + "\"");
        }
        if (!requireName(displayElement, "display", display.name)) return false;
        out.displays.push_back(std::move(display));
    }
    return true;
}

bool ProjectBuilder::buildMovement(const ProjectElement& element, ArmatureData& armature, MovementData& out) {
    if (!requireName(element, "movement", out.name)) return false;
    // Put back at the end so that the next movement's context does not pile up on this one; after
    // a failure build clears it instead.
    const std::string armatureContext = context_;
    context_ += ", movement \"" + out.name + "\"";
    // Checked separately, since the fallback passed below would turn a missing length into 1
    // frame.
    if (!element.attribute("frames")) return fail("\"frames\" is missing");
    if (!readInteger(element, "frames", 1, out.frames) || !readNumber(element, "fps", 30.0f, out.fps) ||
        !readFlag(element, "loop", false, out.loop)) {
        return false;
    }
    if (out.frames < 1 || out.frames > kMaxFrames) {
        return fail("\"frames\" must be within 1.." + std::to_string(kMaxFrames));
    }
    // A zero rate would make duration() divide by zero; 60 frames at 30 fps last 2 seconds.
    if (!(out.fps > 0.0f && out.fps <= kMaxFps)) return fail("\"fps\" must be above 0 and at most 1000");
    for (const ProjectElement& trackElement : element.list("track")) {
        TrackData track;
        bool skipped = false;
        if (!buildTrack(trackElement, armature, out, track, skipped)) return false;
        if (!skipped) out.tracks.push_back(std::move(track));
    }
    context_ = armatureContext;
    return true;
}

bool ProjectBuilder::buildTrack(const ProjectElement& element, const ArmatureData& armature,
                                const MovementData& movement, TrackData& out, bool& skipped) {
    const std::string* bone = element.attribute("bone");
    if (!bone || bone->empty()) return fail("a track names no bone");
    out.bone = *bone;
    out.boneIndex = armature.findBone(out.bone);
    // An unknown bone costs only its track: returning true lets the movement go on loading, and
    // `skipped` keeps the track out of it.
    if (out.boneIndex < 0) {
        warnings_->push_back(context_ + ": track for unknown bone \"" + out.bone + "\" ignored");
        skipped = true;
        return true;
    }
    // trackForBone stops at the first match, so a second track would never be found.
    if (movement.trackForBone(out.boneIndex)) return fail("bone \"" + out.bone + "\" has two tracks");
    const BonePose& setup = armature.bones[static_cast<size_t>(out.boneIndex)].setup;
    const auto& keys = element.list("key");
    // sample() answers an empty track with the default BonePose, not with the bone's setup pose.
    if (keys.empty()) return fail("the track of bone \"" + out.bone + "\" has no keys");
    for (const ProjectElement& keyElement : keys) {
        KeyFrame key;
        if (!keyElement.attribute("f")) return fail("a key of bone \"" + out.bone + "\" has no \"f\"");
        int ease = 0;
        // Omitted pose attributes come from the setup pose, not from the previous key: with setup
        // x = 10, a key without x is at 10 even after a key at 50.
        if (!readInteger(keyElement, "f", 0, key.frame) || !readPose(keyElement, setup, key.pose) ||
            !readFlag(keyElement, "tween", true, key.tween) || !readInteger(keyElement, "ease", 0, ease)) {
            return false;
        }
        // Frames count from 0, so a movement of 20 frames has 19 as its last key position.
        if (key.frame < 0 || key.frame >= movement.frames) {
            return fail("key f=" + std::to_string(key.frame) + " of bone \"" + out.bone + "\" is outside 0.." +
                        std::to_string(movement.frames - 1));
        }
        // sample() finds the current key by binary search, which needs sorted frames; after a key
        // at 5, another at 5 or 4 is refused.
        if (!out.keys.empty() && key.frame <= out.keys.back().frame) {
            return fail("keys of bone \"" + out.bone + "\" are not in increasing frame order");
        }
        // Presence is recorded separately because the pose's display may have been filled from the
        // setup pose, and the two look alike there.
        key.displayKeyed = keyElement.attribute("display") != nullptr;
        // Codes outside 0..3 fall back to linear without a warning, so 7 loads as Linear; the cast
        // relies on the numbering of Ease.
        key.ease = (ease >= 0 && ease <= 3) ? static_cast<Ease>(ease) : Ease::Linear;
        out.keys.push_back(key);
    }
    return true;
}

}  // namespace engine
