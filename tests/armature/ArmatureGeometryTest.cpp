/*
 * Checks where armatures and their bones end up: bounding boxes, display switching, nesting,
 * submitted quads and project registration. Most expectations are worked out by hand in project
 * space, in which the bones are authored. A bone's display box is given in the armature's node
 * space, whose origin is the lower left corner of the display union, so boneRect applies the
 * node-to-parent transform to get comparable numbers. With the node at (0, 0) and no scale or
 * rotation the result equals project space. Tests that expect a refusal also count log lines, so a
 * silent failure does not pass.
 */
#include <cmath>

#include "ArmatureFixture.h"
#include "LogCapture.h"
#include "engine/render/NullRenderer.h"

using engine::Armature;
using engine::Bone;
using engine::Rect;
using engine::RefPtr;
using engine::Vec2;

namespace {

// Compares with a tolerance of 0.001, because rotated and scaled boxes do not come out exact in
// float. The label tells apart failures that all report from these four lines.
void expectRect(const Rect& actual, float x, float y, float w, float h, const char* what) {
    EXPECT_NEAR(actual.origin.x, x, 1e-3f) << what;
    EXPECT_NEAR(actual.origin.y, y, 1e-3f) << what;
    EXPECT_NEAR(actual.size.width, w, 1e-3f) << what;
    EXPECT_NEAR(actual.size.height, h, 1e-3f) << what;
}

// Takes the display box from the bone's armature's node space to that armature's parent space. The
// armature passed in must be the one that owns the bone; for a bone of a child armature the result
// is in the carrying armature's node space.
Rect boneRect(const Armature* armature, const Bone* bone) {
    return armature->getNodeToParentTransform().apply(bone->getDisplayBoundingBox());
}

}  // namespace

// "panel" in project space: frame square 32x32 at (100, 50); button = tall 16x24 at
// (0, 40) under frame with sx 2; badge = child armature "tile" (square) at (-50, 0);
// ghost hidden. Union: x -66..116, y -16..102.
using ArmatureGeometry = ArmatureFixture;

TEST_F(ArmatureGeometry, ContentSizeIsTheDisplayUnionWithTheOriginAtThePosition) {
    RefPtr<Armature> panel = Armature::create("panel");
    ASSERT_TRUE(panel);
    // The badge reaches furthest left and down, to (-66, -16), and the button furthest up, to 102.
    // That gives 116 + 66 = 182 by 102 + 16 = 118.
    EXPECT_FLOAT_EQ(panel->getContentSize().width, 182);
    EXPECT_FLOAT_EQ(panel->getContentSize().height, 118);
    panel->setPosition(200, 300);
    // The position marks the project origin, not the lower left corner, so the box starts 66 to
    // the left of it and 16 below.
    expectRect(panel->getBoundingBox(), 200 - 66, 300 - 16, 182, 118, "panel box");

    // The anchor follows from where the project origin lies within the display union. Setting it
    // by hand must not shift the box, or art would move away from the point it was authored
    // around.
    panel->setAnchorPoint(Vec2(0.5f, 0.5f));
    expectRect(panel->getBoundingBox(), 200 - 66, 300 - 16, 182, 118, "anchor stays derived");

    RefPtr<Armature> tile = Armature::create("tile");
    EXPECT_FLOAT_EQ(tile->getAnchorPoint().x, 0.5f) << "a centred project has anchor (0.5, 0.5)";
    EXPECT_FLOAT_EQ(tile->getAnchorPoint().y, 0.5f);
}

TEST_F(ArmatureGeometry, BoneRectangleFollowsMoveScaleAndRotation) {
    RefPtr<Armature> panel = Armature::create("panel");
    Bone* button = panel->getBone("button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getParentBone(), panel->getBone("frame"));

    // The button hangs 40 above the frame's centre at (100, 50), so its centre is (100, 90). Its
    // 16x24 image is doubled in x to 32x24, which gives x 84..116 and y 78..102.
    expectRect(boneRect(panel, button), 84, 78, 32, 24, "unmoved: project space");
    panel->setPosition(200, 300);
    panel->setScale(2.0f);
    // Scaling works about the project origin: (84, 78) becomes (168, 156) and 32x24 becomes 64x48,
    // and only then is the position added.
    expectRect(boneRect(panel, button), 200 + 168, 300 + 156, 64, 48, "moved and scaled");
    expectRect(panel->getBoundingBox(), 200 - 132, 300 - 32, 364, 236, "node box scales about the origin");
    panel->setRotation(90);  // clockwise: (x, y) -> (y, -x)
    // The scaled box spans x 168..232 and y 156..204. Under (y, -x) that becomes x 156..204 and y
    // -232..-168, so the lower left corner is (156, -232) and the sides swap.
    expectRect(boneRect(panel, button), 200 + 156, 300 - 232, 48, 64, "rotated");
}

TEST_F(ArmatureGeometry, DisplaySwitchingByIndexChangesTheBoneRectangle) {
    RefPtr<Armature> panel = Armature::create("panel");
    Bone* button = panel->getBone("button");
    EXPECT_EQ(button->getCurrentDisplayIndex(), 0);

    button->changeDisplayByIndex(1, true);  // trimmed.png: source 40x20, sx 2
    EXPECT_EQ(button->getCurrentDisplayIndex(), 1);
    // 40x20 doubled in x is 80x20, centred on (100, 90), so it starts at (60, 80). Using the
    // untrimmed source size keeps the box independent of how much empty border was cut from the
    // image.
    expectRect(boneRect(panel, button), 60, 80, 80, 20, "source size, not the trimmed rect");
    // The wider button now reaches x 140, so the union grows from 182 to 206 while its left edge
    // stays at the badge.
    EXPECT_FLOAT_EQ(panel->getContentSize().width, 140 + 66);

    {
        LogCapture logs;
        // The bone has displays 0 and 1 only. An index past the end leaves the current display
        // alone, unlike -1 below, which is a valid request to hide.
        button->changeDisplayByIndex(2, true);
        EXPECT_EQ(logs.lines.size(), 1u) << "an index the bone lacks is refused";
        EXPECT_EQ(button->getCurrentDisplayIndex(), 1);
    }

    button->changeDisplayByIndex(-1, true);
    expectRect(button->getDisplayBoundingBox(), 0, 0, 0, 0, "hidden");
    // Without the button the frame's top edge at 66 is the highest point, and the badge still sets
    // the bottom at -16.
    EXPECT_FLOAT_EQ(panel->getContentSize().height, 66 + 16) << "a hidden bone leaves the box";

    Bone* ghost = panel->getBone("ghost");
    expectRect(ghost->getDisplayBoundingBox(), 0, 0, 0, 0, "setup display -1");
    ghost->changeDisplayByIndex(0, false);
    // The ghost sits at the project origin, so its 40x20 source box is centred on (0, 0).
    expectRect(boneRect(panel, ghost), -20, -10, 40, 20, "ghost shown");
}

TEST_F(ArmatureGeometry, CodeAddedSkinsReplaceAndAppendDisplays) {
    RefPtr<Armature> tile = Armature::create("fruitlike");  // the JSON project
    ASSERT_TRUE(tile);
    Bone* jelly = tile->getBone("jelly");
    // An index that already has a display replaces it, and an index at the end appends. Going up
    // from 0 to 3 without a gap therefore ends with exactly four displays.
    jelly->addDisplay(engine::Skin::createWithSpriteFrameName("tall.png"), 0);
    jelly->addDisplay(engine::Skin::createWithSpriteFrameName("trimmed.png"), 1);
    jelly->addDisplay(engine::Skin::createWithSpriteFrameName("square.png"), 2);
    jelly->addDisplay(engine::Skin::createWithSpriteFrameName("tall.png"), 3);
    EXPECT_EQ(jelly->getDisplayManager()->getDisplayCount(), 4u);
    // Index 0 is on show at this point, so the replacement has to take effect at once, without
    // another changeDisplayByIndex.
    expectRect(jelly->getDisplayBoundingBox(), 0, 0, 16, 24, "index 0 replaced while shown");
    jelly->changeDisplayByIndex(1, true);
    // The content size is read straight after each switch, with no step or frame between, so it
    // must follow the display immediately.
    EXPECT_FLOAT_EQ(tile->getContentSize().width, 40);
    jelly->changeDisplayByIndex(2, true);
    EXPECT_FLOAT_EQ(tile->getContentSize().width, 32);

    LogCapture logs;
    EXPECT_EQ(engine::Skin::createWithSpriteFrameName("nope.png"), nullptr);
    EXPECT_EQ(logs.lines.size(), 1u);
}

TEST_F(ArmatureGeometry, MovementPosesBonesAndCascadesAlpha) {
    RefPtr<Armature> panel = Armature::create("panel");
    panel->getAnimation()->play("slide");  // frame x 100 -> 200, alpha 255 -> 0 over 10 frames
    // The box is in node space, so the project corner (84, 78) is shifted by the union's origin:
    // 84 + 66 = 150 and 78 + 16 = 94. No track value is applied until the first step.
    expectRect(panel->getBone("button")->getDisplayBoundingBox(), 84 + 66, 78 + 16, 32, 24,
               "play itself leaves the setup pose");
    // Half a second is frame 5 of 10, the midpoint of both tracks: x is 150 and alpha one half.
    stepFrames(panel, 1, 0.5f);
    const Bone* frame = panel->getBone("frame");
    const Bone* button = panel->getBone("button");
    EXPECT_FLOAT_EQ(frame->getPose().x, 150);
    EXPECT_NEAR(frame->getDisplayedAlpha(), 0.5f, 1e-3f);
    // The button has no track of its own, so its one half comes entirely from the parent bone.
    EXPECT_NEAR(button->getDisplayedAlpha(), 0.5f, 1e-3f) << "alpha multiplies down the bones";
    EXPECT_FLOAT_EQ(button->getPose().y, 40) << "a bone without a track keeps its setup pose";
    // Project x 134..166; the union now reaches x 166, origin still -66.
    expectRect(boneRect(panel, button), 134, 78, 32, 24, "child bone follows its parent");
}

TEST_F(ArmatureGeometry, DisplayKeysSwitchAtTheirKeyUnlessCodeForcedTheDisplay) {
    RefPtr<Armature> tile = Armature::create("tile");
    Bone* jelly = tile->getBone("jelly");
    tile->getAnimation()->play("show_tall");  // key f5 shows display 1
    // 0.4 s is frame 4, just before the key, and the next 0.2 s goes past it to frame 6.
    stepFrames(tile, 1, 0.4f);
    EXPECT_EQ(jelly->getCurrentDisplayIndex(), 0);
    stepFrames(tile, 1, 0.2f);
    EXPECT_EQ(jelly->getCurrentDisplayIndex(), 1);
    // An unforced switch after the key has passed stays, because later steps do not apply the key
    // again.
    jelly->changeDisplayByIndex(0, false);
    stepFrames(tile, 1, 0.1f);
    EXPECT_EQ(jelly->getCurrentDisplayIndex(), 0) << "a key switches once, when reached";

    // Forcing matters even though display 0 is already shown: it marks the display as owned by
    // code. The full second below passes the key at frame 5 without effect.
    jelly->changeDisplayByIndex(0, true);
    tile->getAnimation()->play("show_tall");
    stepFrames(tile, 10, 0.1f);
    EXPECT_EQ(jelly->getCurrentDisplayIndex(), 0) << "forced: the keys are ignored, also by a later play";
    jelly->changeDisplayByIndex(0, false);
    tile->getAnimation()->play("show_tall");
    stepFrames(tile, 10, 0.1f);
    EXPECT_EQ(jelly->getCurrentDisplayIndex(), 1) << "a call without force hands the display back";

    // Keys that do not name a display never touch it, forced or not.
    jelly->changeDisplayByIndex(1, false);
    tile->getAnimation()->play("bounce");
    // 70 steps of 1/60 s are about 1.17 s, longer than the one second movement, so its last frame
    // is covered too.
    stepFrames(tile, 70);
    EXPECT_EQ(jelly->getCurrentDisplayIndex(), 1) << "bounce keys sy only; the setup display is 0";
}

TEST_F(ArmatureGeometry, ChildArmatureBonesAreReachableAndAnimateWithTheParent) {
    RefPtr<Armature> panel = Armature::create("panel");
    Bone* badge = panel->getBone("badge");
    Armature* child = badge->getChildArmature();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->getName(), "tile");
    EXPECT_EQ(child->getParentBone(), badge);
    Bone* jelly = child->getBone("jelly");
    ASSERT_NE(jelly, nullptr);
    // The child's node-to-parent transform maps into the panel's node space, where the
    // badge display covers (0, 0, 32, 32).
    expectRect(badge->getDisplayBoundingBox(), 0, 0, 32, 32, "badge in panel node space");
    // The badge lies at project x -66..-34 and y -16..16. Taking off the panel's origin (-66, -16)
    // gives (0, 0, 32, 32), and the path through the child armature has to agree with the badge's
    // own box.
    expectRect(boneRect(child, jelly), 0, 0, 32, 32, "jelly through the child's transform");

    record(child);
    // The movement is played on the child alone; the panel has none running and still has to pass
    // its steps down.
    child->getAnimation()->play("bounce");
    stepFrames(panel, 70);  // the parent's step drives the child
    EXPECT_EQ(events, (std::vector<Event>{{engine::START, "bounce"}, {engine::COMPLETE, "bounce"}}));
}

TEST_F(ArmatureGeometry, UnknownOrSelfContainingArmaturesAreRefusedWithALogLine) {
    {
        LogCapture logs;
        EXPECT_EQ(Armature::create("no_such_armature"), nullptr);
        EXPECT_EQ(logs.lines.size(), 1u);
    }
    LogCapture logs;
    // loop_a holds loop_b, which names loop_a again. The outer two levels are built and the
    // repeated one is refused, which ends the recursion with a single log line and a bone that has
    // no child.
    RefPtr<Armature> outer = Armature::create("loop_a");
    ASSERT_TRUE(outer);
    Armature* inner = outer->getBone("inner")->getChildArmature();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getName(), "loop_b");
    EXPECT_EQ(inner->getBone("inner")->getChildArmature(), nullptr);
    EXPECT_EQ(logs.lines.size(), 1u);
}

TEST_F(ArmatureGeometry, CodeCannotPutAnArmatureInsideItself) {
    RefPtr<Armature> outer = Armature::create("loop_a");
    Armature* inner = outer->getBone("inner")->getChildArmature();
    ASSERT_NE(inner, nullptr);
    engine::Bone* innerBone = inner->getBone("inner");
    // The count is taken before the refused calls because the bone may already hold a slot for the
    // display that could not be built.
    const size_t displaysBefore = innerBone->getDisplayManager()->getDisplayCount();
    LogCapture logs;
    // Both calls would close a cycle: outer carries inner, which owns innerBone. The refusal must
    // happen before the display list is touched, so the count stays the same.
    innerBone->addDisplay(outer.get(), 0);  // its own carrier
    innerBone->addDisplay(inner, 0);        // itself
    EXPECT_EQ(logs.lines.size(), 2u);
    EXPECT_EQ(innerBone->getDisplayManager()->getDisplayCount(), displaysBefore);
    EXPECT_EQ(innerBone->getChildArmature(), nullptr);
    // A step runs from each armature into its children, so a cycle would show up here as endless
    // recursion.
    stepFrames(outer, 3);  // nothing recurses
    RefPtr<Armature> other = Armature::create("tile");
    innerBone->addDisplay(other.get(), 0);  // an unrelated armature is fine
    EXPECT_EQ(logs.lines.size(), 2u);
    EXPECT_EQ(other->getParentBone(), innerBone);
}

TEST_F(ArmatureGeometry, AChildArmatureThatOutlivesItsBoneHasNoCarrier) {
    // These two references outlive the block and keep the child armatures alive after their
    // carriers are destroyed.
    RefPtr<Armature> replaced;
    RefPtr<Armature> orphan;
    {
        RefPtr<Armature> outer = Armature::create("loop_a");
        engine::Bone* bone = outer->getBone("inner");
        replaced = bone->getChildArmature();
        ASSERT_TRUE(replaced);
        ASSERT_EQ(replaced->getParentBone(), bone);
        orphan = Armature::create("tile");
        // Putting a display in the shown slot pushes out the first child, which must lose its
        // parent bone at that moment.
        bone->addDisplay(orphan.get(), bone->getCurrentDisplayIndex());  // takes the slot of the first child
        EXPECT_EQ(replaced->getParentBone(), nullptr);
        EXPECT_EQ(orphan->getParentBone(), bone);
    }
    // Leaving the block drops only the local reference; the pool still holds the outer armature
    // until it is cleared. Its bone must then reset the orphan's parent pointer, or the pointer
    // would refer to a destroyed bone.
    engine::AutoreleasePool::getInstance()->clear();  // the outer armature and its bones go
    EXPECT_EQ(orphan->getParentBone(), nullptr);
    RefPtr<Armature> next = Armature::create("tile");
    // The check for cycles follows parent bones upwards, so a stale pointer would be read here.
    next->getBone("jelly")->addDisplay(orphan.get(), -1);  // walks the orphan's carriers: none
    EXPECT_EQ(orphan->getParentBone(), next->getBone("jelly"));
}

TEST_F(ArmatureGeometry, DrawSubmitsOneQuadPerVisibleImageInBoneOrder) {
    RefPtr<Armature> panel = Armature::create("panel");
    panel->setPosition(200, 300);
    panel->setOpacity(128);
    // Hides the fixture's renderer, so the frames examined hold just what the visit calls below
    // submit.
    engine::NullRenderer renderer;
    renderer.beginFrame();
    panel->visit(renderer, engine::AffineTransform::IDENTITY);
    renderer.endFrame();

    const auto& draws = renderer.lastFrame();
    ASSERT_EQ(draws.size(), 2u);
    // z 0: the badge's child armature first, then frame (z 1) and button (z 2) in one run.
    EXPECT_EQ(draws[0].node, panel->getBone("badge")->getChildArmature());
    EXPECT_EQ(draws[0].quadCount, 1u);
    EXPECT_EQ(draws[1].node, panel.get());
    // Frame and button share texture and blend mode and follow each other, so they form one run.
    // The badge is a separate draw despite the same texture, because it belongs to another node.
    EXPECT_EQ(draws[1].quadCount, 2u);
    EXPECT_EQ(draws[1].blend, engine::BlendFunc::ALPHA_PREMULTIPLIED);
    EXPECT_EQ(draws[0].texture, draws[1].texture);

    const auto& quads = renderer.lastFrameQuads();
    ASSERT_EQ(quads.size(), 3u);
    const auto& frameQuad = quads[draws[1].firstQuad];
    // The frame's project square, x 84..116 and y 34..66, moved by the position (200, 300).
    EXPECT_NEAR(frameQuad.bl.x, 284, 1e-3f);
    EXPECT_NEAR(frameQuad.bl.y, 334, 1e-3f);
    EXPECT_NEAR(frameQuad.tr.x, 316, 1e-3f);
    EXPECT_NEAR(frameQuad.tr.y, 366, 1e-3f);
    EXPECT_EQ(frameQuad.bl.color.a, 128) << "node opacity reaches the vertices";
    // White at opacity 128 is multiplied by its alpha: 255 * 128 / 255 = 128.
    EXPECT_EQ(frameQuad.bl.color.r, 128) << "premultiplied";
    const auto& badgeQuad = quads[draws[0].firstQuad];
    EXPECT_NEAR(badgeQuad.bl.x, 200 - 66, 1e-3f);
    EXPECT_NEAR(badgeQuad.bl.y, 300 - 16, 1e-3f);
    EXPECT_EQ(badgeQuad.bl.color.a, 128) << "child armatures cascade the opacity";

    panel->setOpacity(255);
    panel->setColor(engine::Color3B{255, 0, 64});
    renderer.beginFrame();
    panel->visit(renderer, engine::AffineTransform::IDENTITY);
    renderer.endFrame();
    // At full opacity premultiplying changes nothing, so the tint arrives exactly as it was set.
    EXPECT_EQ(renderer.lastFrameQuads()[0].tr.color, (engine::Color4B{255, 0, 64, 255})) << "node colour tints";
    panel->setColor(engine::Color3B::WHITE);

    // A trimmed frame is drawn at its offset inside the untrimmed box.
    panel->getBone("ghost")->changeDisplayByIndex(0, false);
    panel->setOpacity(0);
    renderer.beginFrame();
    panel->visit(renderer, engine::AffineTransform::IDENTITY);
    renderer.endFrame();
    EXPECT_TRUE(renderer.lastFrame().empty()) << "fully transparent quads are skipped";
    panel->setOpacity(255);
    renderer.beginFrame();
    panel->visit(renderer, engine::AffineTransform::IDENTITY);
    renderer.endFrame();
    const auto& ghostQuad = renderer.lastFrameQuads().back();
    // The untrimmed box spans x 180..220, but the quad covers just the kept pixels: 16 wide, with
    // its centre 2 to the right of the bone, so x 194..210. The ghost is drawn last, hence back().
    EXPECT_NEAR(ghostQuad.bl.x, 200 + 2 - 8, 1e-3f);
    EXPECT_NEAR(ghostQuad.tr.x, 200 + 2 + 8, 1e-3f);
    EXPECT_NEAR(ghostQuad.bl.y, 300 - 4, 1e-3f);
}

TEST_F(ArmatureGeometry, BrokenProjectRegistersNothing) {
    LogCapture logs;
    EXPECT_FALSE(
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("parts.png", "parts.plist", "broken.xml"));
    EXPECT_FALSE(
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("parts.png", "parts.plist", "missing.xml"));
    // One line for each failed file. The lookup that follows comes after this count, so it says
    // nothing about logging.
    EXPECT_EQ(logs.lines.size(), 2u);
    EXPECT_EQ(engine::ArmatureDataManager::getInstance()->getArmatureData("never_registered"), nullptr);
    // A failed load leaves the projects registered by SetUp in place.
    EXPECT_TRUE(engine::ArmatureDataManager::getInstance()->getArmatureData("tile"));
}

TEST_F(ArmatureGeometry, RegisteringAProjectAgainKeepsItQuietly) {
    auto* manager = engine::ArmatureDataManager::getInstance();
    const auto tileBefore = manager->getArmatureData("tile");
    const size_t countBefore = manager->getArmatureCount();
    LogCapture logs;
    EXPECT_TRUE(manager->addArmatureFileInfo("parts.png", "parts.plist", "widgets.xml"));  // as SetUp did
    // The message is evaluated only when the check fails, and then there is a line for front() to
    // return.
    EXPECT_TRUE(logs.lines.empty()) << logs.lines.front();
    EXPECT_EQ(manager->getArmatureData("tile"), tileBefore) << "not read again";
    EXPECT_EQ(manager->getArmatureCount(), countBefore);
    // Forgetting the projects is what makes the same call read the files again.
    manager->removeAll();
    EXPECT_TRUE(manager->addArmatureFileInfo("parts.png", "parts.plist", "widgets.xml"));
    EXPECT_NE(manager->getArmatureData("tile"), tileBefore) << "read afresh after removeAll";
    EXPECT_TRUE(logs.lines.empty());
}

TEST_F(ArmatureGeometry, BoneRotationIsCounterClockwiseInProjectSpace) {
    RefPtr<Armature> tile = Armature::create("tile");
    tile->getAnimation()->play("wiggle");  // rot 0 -> 10 over frames 0..4 at 10 fps
    // 0.4 s at 10 fps lands on frame 4, where the rotation reaches its full 10 degrees.
    stepFrames(tile, 1, 0.4f);
    EXPECT_NEAR(tile->getBone("jelly")->getPose().rot, 10, 1e-3f);
    engine::NullRenderer renderer;
    renderer.beginFrame();
    tile->visit(renderer, engine::AffineTransform::IDENTITY);
    renderer.endFrame();
    ASSERT_EQ(renderer.lastFrameQuads().size(), 1u);
    // The bottom-right corner (16, -16) turned 10° counter-clockwise, seen from the
    // project origin (the node sits at (0, 0)).
    const float c = std::cos(10 * 0.01745329252f), s = std::sin(10 * 0.01745329252f);
    const auto& quad = renderer.lastFrameQuads()[0];
    // Turning (x, y) counter-clockwise gives (x*c - y*s, x*s + y*c). For (16, -16) that is about
    // (18.54, -12.98); a clockwise turn would give (12.98, -18.54), so the sign is really tested.
    EXPECT_NEAR(quad.br.x, 16 * c + 16 * s, 1e-3f);
    EXPECT_NEAR(quad.br.y, 16 * s - 16 * c, 1e-3f);
}

TEST_F(ArmatureGeometry, ImageDisplaysCannotNameFilesOutsideTheResources) {
    engine::ArmatureData data;
    data.name = "sneaky";
    data.bones.emplace_back();
    data.bones[0].name = "b";
    data.bones[0].displays = {{engine::DisplayType::Image, "/etc/hostname"},
                              {engine::DisplayType::Image, "../../../etc/hostname"},
                              {engine::DisplayType::Image, "square.png"}};
    // Registers the data directly, without a project file, so the paths reach the display loading
    // as written here.
    engine::ArmatureDataManager::getInstance()->addArmatureData(data);
    LogCapture logs;
    RefPtr<Armature> armature = Armature::create("sneaky");
    ASSERT_TRUE(armature);
    // The absolute path and the one climbing out with ".." are each refused with a line. The
    // armature itself is still created.
    EXPECT_EQ(logs.lines.size(), 2u);
    Bone* bone = armature->getBone("b");
    EXPECT_EQ(bone->getDisplayManager()->getDisplayCount(), 3u) << "refused displays keep their index";
    expectRect(bone->getDisplayBoundingBox(), 0, 0, 0, 0, "display 0 shows nothing");
    // Index 2 still means square.png because the refused entries keep empty slots. Dropping them
    // would shift the indices that movements and code use.
    bone->changeDisplayByIndex(2, false);
    EXPECT_FLOAT_EQ(armature->getContentSize().width, 32);
}
