/*
 * Walks the lists of names the game uses, loads each asset through the engine and records one text
 * per problem in problems_. A failed check does not stop the audit; it skips what depends on the
 * missing asset and moves on. Projects have to be registered first, since the later checks create
 * armatures by name. The animation checks step armatures by hand at a fixed rate, so no real time
 * passes. When several checks meet the same defect, one of them reports it and the others pass
 * over it quietly, which keeps a single defect to a single line.
 */
#include "assets/AssetAudit.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "assets/AssetNames.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureData.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/Dictionary.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/BMFontConfiguration.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Utf8.h"

namespace assetcheck {

namespace {

// Time per simulated step in seconds, used wherever a movement is played.
constexpr float kStep = 1.0f / 30.0f;

bool endsWith(const std::string& s, const std::string& tail) {
    // The size test has to come first: with a tail longer than s the unsigned subtraction would
    // wrap and compare would throw.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Characters 32 to 126 are shown as they are, others by code, so 10 becomes U+000A and an odd
// character cannot garble the report.
std::string printable(uint32_t code) {
    if (code >= 32 && code < 127) return std::string(1, static_cast<char>(code));
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(code));
    return buffer;
}

// One decimal place. The damage test compares whole messages such as "264.0", so another format
// would break its expected texts.
std::string number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(v));
    return buffer;
}

std::string describe(const engine::Rect& r) {
    return "(" + number(r.getMinX()) + ", " + number(r.getMinY()) + ") " + number(r.size.width) + " x " +
           number(r.size.height);
}

// Plays `movement` at speed 1 and steps it a little past its length; true when it completed.
bool playsToCompletion(engine::Armature* armature, const std::string& movement) {
    bool completed = false;
    // The callback holds a reference to the local completed, so it must be removed again before
    // this function returns. The id is compared because an event for another movement must not
    // count.
    armature->getAnimation()->setMovementEventCallFunc(
        [&completed, movement](engine::Armature*, engine::MovementEventType type, const std::string& id) {
            if (type == engine::COMPLETE && id == movement) completed = true;
        });
    armature->getAnimation()->play(movement);
    const engine::MovementData* data = armature->getArmatureData()->findMovement(movement);
    // A movement of 1.25 s needs 1.25 * 30 = 37.5 steps, rounded up to 38, plus 3 spare for the
    // event to arrive. An unknown movement gets 0 steps and so returns false.
    const int steps = data != nullptr ? static_cast<int>(std::ceil(data->duration() / kStep)) + 3 : 0;
    // Stepping ends with the completion event, which leaves the armature in its final pose. The
    // HUD and still-bone checks measure from that pose.
    for (int i = 0; i < steps && !completed; ++i) armature->updateAnimation(kStep);
    armature->getAnimation()->setMovementEventCallFunc(nullptr);
    return completed;
}

}  // namespace

void AssetAudit::registerProjects() {
    for (const ProjectFile& file : projectFiles()) {
        // A project that fails is reported and the rest are still registered.
        if (!engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file.image, file.frameList, file.project))
            fail(std::string(file.project) + ": project file (with " + file.frameList + ") cannot be registered");
    }
}

void AssetAudit::checkProjects() {
    auto* frames = engine::SpriteFrameCache::getInstance();
    for (const std::string& frame : fruitFrames()) {
        if (frames->getSpriteFrameByName(frame) == nullptr) fail("fruit frame " + frame + " missing");
    }
    for (const ProjectNames& p : projects()) {
        engine::Armature* armature = engine::Armature::create(p.name);
        if (armature == nullptr) {
            fail("project " + p.name + " missing");
            continue;
        }
        const engine::ArmatureData* data = armature->getArmatureData();
        for (const engine::BoneData& bone : data->bones) {
            for (const engine::DisplayData& display : bone.displays) {
                // An image may come from a loaded sprite frame or from a file of its own, so it is
                // a problem only when both are absent. Displays that are armatures are not looked
                // up here.
                if (display.type == engine::DisplayType::Image &&
                    frames->getSpriteFrameByName(display.name) == nullptr &&
                    !engine::FileUtils::getInstance()->isFileExist(display.name))
                    fail(p.name + ": bone " + bone.name + " shows " + display.name + ", which is no frame or file");
            }
        }
        for (const std::string& m : p.movements) {
            const engine::MovementData* movement = data->findMovement(m);
            if (movement == nullptr) {
                fail(p.name + ": movement " + m + " missing");
                continue;
            }
            // Accepts 0.1 to 25 seconds, which catches a wrong fps or frame count that still
            // loads.
            if (movement->duration() < 0.1f || movement->duration() > 25.0f)
                fail(p.name + ": movement " + m + " lasts " + number(movement->duration()) + " s");
        }
        for (const std::string& m : p.mustComplete) {
            const engine::MovementData* movement = data->findMovement(m);
            // A null movement is passed over here and in the next loop, so a name that is in
            // several lists is not reported again for being missing.
            if (movement != nullptr && movement->loop)
                fail(p.name + ": movement " + m + " loops but the code waits for it to complete");
        }
        for (const std::string& m : p.looping) {
            const engine::MovementData* movement = data->findMovement(m);
            if (movement != nullptr && !movement->loop) fail(p.name + ": movement " + m + " should loop");
        }
        for (const std::string& b : p.bones) {
            engine::Bone* bone = armature->getBone(b);
            engine::Rect box;
            if (bone == nullptr) {
                fail(p.name + ": bone " + b + " missing");
            } else if (!bone->projectBox(box) || box.size.width < 1.0f || box.size.height < 1.0f) {
                fail(p.name + ": bone " + b + " has no display box at creation");
            }
        }
    }
}

void AssetAudit::checkCompletion() {
    for (const ProjectNames& p : projects()) {
        for (const std::string& m : p.mustComplete) {
            // Each movement gets its own armature, so the state left by one playback cannot affect
            // the next.
            engine::Armature* armature = engine::Armature::create(p.name);
            if (armature == nullptr) continue;
            const engine::MovementData* movement = armature->getArmatureData()->findMovement(m);
            if (movement == nullptr || movement->loop) continue;  // reported by checkProjects
            if (!playsToCompletion(armature, m)) fail(p.name + ": movement " + m + " never reports completion");
        }
    }
}

void AssetAudit::checkHudLayout() {
    // The origin is the centre, so x runs from -320 to 320 and y from -568 to 568.
    const engine::Rect canvas(-320.0f, -568.0f, 640.0f, 1136.0f);
    for (const HudRule& rule : hudRules()) {
        engine::Armature* hud = engine::Armature::create(rule.project);
        if (hud == nullptr) continue;
        engine::Rect box;
        // The call fills box before the size and centre are compared. Half a unit of slack absorbs
        // rounding.
        if (!hud->getProjectBox(box) || std::fabs(box.size.width - 640.0f) > 0.5f ||
            std::fabs(box.size.height - 1136.0f) > 0.5f || std::fabs(box.getMidX()) > 0.5f ||
            std::fabs(box.getMidY()) > 0.5f)
            fail(rule.project + ": bounding box " + describe(box) + " is not 640 x 1136 centred on the origin");
        // The bones are measured after the opening movement, where the layout comes to rest.
        // Without that movement they are measured as created.
        if (hud->getArmatureData()->findMovement(rule.openingMovement) != nullptr)
            playsToCompletion(hud, rule.openingMovement);
        for (const std::string& b : rule.bones) {
            engine::Bone* bone = hud->getBone(b);
            engine::Rect r;
            if (bone == nullptr || !bone->projectBox(r)) continue;  // reported by checkProjects
            // The lower edge is held to the limit of the rule, while the sides and top are held to
            // the canvas with half a unit of slack.
            if (r.getMinY() < rule.lowestEdge)
                fail(rule.project + ": " + b + " reaches down to " + number(r.getMinY()) + ", over the board (limit " +
                     number(rule.lowestEdge) + ")");
            if (r.getMinX() < canvas.getMinX() - 0.5f || r.getMaxX() > canvas.getMaxX() + 0.5f ||
                r.getMaxY() > canvas.getMaxY() + 0.5f)
                fail(rule.project + ": " + b + " " + describe(r) + " leaves the 640 x 1136 canvas");
        }
    }
}

void AssetAudit::checkStillBones() {
    for (const StillBones& rule : stillBones()) {
        engine::Armature* armature = engine::Armature::create(rule.project);
        if (armature == nullptr) continue;
        // The resting rectangles are taken at the moment the rule names: after the reference
        // movement, or straight after creation when there is none.
        if (!rule.reference.empty()) playsToCompletion(armature, rule.reference);
        std::vector<engine::Rect> rest(rule.bones.size());
        std::vector<bool> known(rule.bones.size(), false);
        for (size_t i = 0; i < rule.bones.size(); ++i) {
            engine::Bone* bone = armature->getBone(rule.bones[i]);
            // False for a bone that is absent or has no box. Later steps use the bone without a
            // null check, so they must test known first.
            known[i] = bone != nullptr && bone->projectBox(rest[i]);
        }
        for (const std::string& m : rule.movements) {
            const engine::MovementData* movement = armature->getArmatureData()->findMovement(m);
            if (movement == nullptr) continue;
            // The movements of a rule play one after another on the same armature, so each starts
            // from where the previous one ended.
            armature->getAnimation()->play(m);
            // Reset for each movement, so a moving bone gives one line per movement rather than
            // one per step.
            std::vector<bool> reported(rule.bones.size(), false);
            // One step beyond the rounded-up length, so the final pose is compared too: 1.25 s
            // gives 39 steps.
            const int steps = static_cast<int>(std::ceil(movement->duration() / kStep)) + 1;
            for (int step = 0; step < steps; ++step) {
                armature->updateAnimation(kStep);
                for (size_t i = 0; i < rule.bones.size(); ++i) {
                    engine::Rect now;
                    // A bone that has no box at this step is skipped, so hiding it does not count
                    // as moving it.
                    if (!known[i] || reported[i] || !armature->getBone(rule.bones[i])->projectBox(now)) continue;
                    if (std::fabs(now.getMinX() - rest[i].getMinX()) > 0.01f ||
                        std::fabs(now.getMinY() - rest[i].getMinY()) > 0.01f ||
                        std::fabs(now.size.width - rest[i].size.width) > 0.01f ||
                        std::fabs(now.size.height - rest[i].size.height) > 0.01f) {
                        reported[i] = true;
                        fail(rule.project + ": bone " + rule.bones[i] + " moves during " + m +
                             " (the code reads its rectangle " +
                             (rule.reference.empty() ? "at creation)" : "at the end of " + rule.reference + ")"));
                    }
                }
            }
        }
    }
}

void AssetAudit::checkParticles() {
    for (const std::string& base : particleFiles()) {
        engine::ParticleSystemQuad* system = engine::ParticleSystemQuad::create(base + ".plist");
        if (system == nullptr) {
            fail("particle " + base + ".plist missing or unreadable");
            continue;
        }
        // Written as a negated comparison so that NaN is reported along with zero and negative
        // durations.
        if (!(system->getDuration() > 0.0f))
            fail("particle " + base + ".plist never finishes (duration " + number(system->getDuration()) + ")");
        // Only the end of the path is compared, so the folder in front of it does not matter.
        if (system->getTexture() == nullptr || !endsWith(system->getTexture()->getPath(), base + ".png"))
            fail("particle " + base + ".plist does not use the texture " + base + ".png");
    }
}

void AssetAudit::checkSounds() {
    std::string error;
    std::unique_ptr<engine::MixerAudioBackend> mixer = engine::MixerAudioBackend::open(error);
    if (!mixer) {
        // Without a device no sound can be judged, so this gives one problem instead of one for
        // each sound.
        fail("no audio device to decode the sounds: " + error);
        return;
    }
    for (const std::string& sound : soundFiles()) {
        mixer->preloadEffect(sound);
        if (!mixer->isEffectLoaded(sound)) fail("sound " + sound + " missing or undecodable");
    }
}

// The tips are read first because their texts add to the characters that 018.fnt must cover. If
// the dictionary fails to load, the fonts are still checked against their own lists.
void AssetAudit::checkTexts() {
    engine::Dictionary* tips = engine::Dictionary::createWithContentsOfFile("All_infoTips.plist");
    std::string tipText;
    if (tips == nullptr) {
        fail("All_infoTips.plist missing or unreadable");
    } else {
        for (const std::string& key : tipKeys()) {
            if (!tips->hasKey(key)) fail("All_infoTips.plist: key " + key + " missing");
            tipText += tips->valueForKey(key);
        }
    }
    for (const FontNeed& need : fontNeeds()) {
        auto font = engine::BMFontConfiguration::load(need.font);
        if (!font) {
            fail("font " + need.font + " missing or unreadable");
            continue;
        }
        const std::string text = need.font == "018.fnt" ? need.characters + tipText : need.characters;
        std::set<uint32_t> seen;
        for (uint32_t code : engine::decodeUtf8(text)) {
            // insert reports whether the code is new, so a missing glyph is named once per font
            // however often the character occurs.
            if (seen.insert(code).second && font->findGlyph(code) == nullptr)
                fail("font " + need.font + ": no glyph for '" + printable(code) + "'");
        }
        if (need.font == "018.fnt" && tips != nullptr) {
            // The longest removal line must fit the screen at the largest scale it is shown at.
            const std::string line =
                "100" + tips->valueForKey("game_scene_lian") + "7000" + tips->valueForKey("game_scene_fen");
            float width = 0.0f;
            for (uint32_t code : engine::decodeUtf8(line))
                if (const engine::BMFontGlyph* g = font->findGlyph(code)) width += static_cast<float>(g->xAdvance);
            // At scale 1.5 the advances may add up to at most 640 / 1.5, about 426 units.
            if (width * 1.5f > 640.0f)
                fail("018.fnt: \"" + line + "\" is " + number(width * 1.5f) + " wide at scale 1.5");
        }
    }
}

// Registration must stay first. Problems are appended and not cleared, so a second run on the same
// object would list them again.
void AssetAudit::runAll() {
    registerProjects();
    checkProjects();
    checkCompletion();
    checkHudLayout();
    checkStillBones();
    checkParticles();
    checkSounds();
    checkTexts();
}

// One indented line per problem, in the order found; empty when there are none.
std::string AssetAudit::report() const {
    std::string out;
    for (const std::string& p : problems_) out += "  " + p + "\n";
    return out;
}

}  // namespace assetcheck
