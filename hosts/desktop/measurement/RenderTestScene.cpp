/*
 * Builds one scene out of independent pieces: background, fruit row, labels, armature and burst.
 * Each helper loads what it needs and adds its nodes straight to the scene. A drawable that cannot
 * be created is left out and the others are still added. The z orders put the fruits above the
 * background, the labels above the fruits and the armature on top.
 */
#include "hosts/desktop/measurement/RenderTestScene.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Skin.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrameCache.h"
#include "game/board/FruitTile.h"

namespace desktop {

namespace {

// Kind 0 is the plain fruit to compare with; each later kind differs from it in one property. The
// sheet is loaded first because the sprites are created by frame name.
void addFruitRow(engine::Scene* scene) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Scenes/fruit0.plist", "Scenes/fruit0.png");
    for (int kind = 0; kind < 5; ++kind) {
        engine::Sprite* fruit = engine::Sprite::createWithSpriteFrameName(FruitTile::frameName(kind + 1, 0));
        if (fruit == nullptr) continue;
        // The place depends on the kind alone (x = 40, 100, 160, 220, 280), so a missing fruit
        // leaves a gap and does not shift the others.
        fruit->setPosition(40.0f + 60.0f * kind, 430.0f);
        fruit->setScale(0.42f);
        if (kind == 1) fruit->setOpacity(128);
        if (kind == 2) fruit->setColor(engine::Color3B{255, 120, 120});
        if (kind == 3) fruit->setRotation(30.0f);
        // Replaces the uniform 0.42 with unequal factors, which stretches the fruit sideways.
        if (kind == 4) fruit->setScale(0.55f, 0.3f);
        scene->addChild(fruit, 1);
    }
}

void addLabels(engine::Scene* scene) {
    if (engine::LabelBMFont* gold = engine::LabelBMFont::create("12345", "gold_big.fnt")) {
        gold->setPosition(160, 520);
        scene->addChild(gold, 2);
    }
    if (engine::LabelBMFont* text = engine::LabelBMFont::create("Orchard 018: 9 tiles", "018.fnt")) {
        text->setPosition(160, 370);
        text->setScale(0.8f);
        scene->addChild(text, 2);
    }
    if (engine::LabelAtlas* digits = engine::LabelAtlas::create("+2000", "020.png", 107, 160, '+')) {
        digits->setScale(0.3f);
        digits->setPosition(90, 250);
        scene->addChild(digits, 2);
    }
}

// The armature data must be registered before the armature is created by its name.
void addArmature(engine::Scene* scene) {
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("Scenes/fruit0.png", "Scenes/fruit0.plist",
                                                                    "Scenes/fruit.ExportJson");
    engine::Armature* fruit = engine::Armature::create("fruit");
    if (fruit == nullptr) return;
    if (engine::Bone* jelly = fruit->getBone("jelly")) {
        // Adds up to four frames of the first fruit as displays 0 to 3 of the bone; a frame that
        // gives no skin leaves its index without one from here.
        for (int index = 0; index < 4; ++index) {
            if (engine::Skin* skin = engine::Skin::createWithSpriteFrameName(FruitTile::frameName(1, index))) {
                jelly->addDisplay(skin, index);
            }
        }
        // Comes after the loop because display 1 is one of those just added.
        jelly->changeDisplayByIndex(1, true);
    }
    fruit->setPosition(220, 160);
    fruit->setScale(0.8f);
    fruit->getAnimation()->play("fruit1_luoxia1");
    scene->addChild(fruit, 3);
}

}  // namespace

engine::Scene* createRenderTestScene() {
    engine::Scene* scene = engine::Scene::create();
    if (engine::Sprite* background = engine::Sprite::create("bg_back.jpg")) {
        background->setAnchorPoint(engine::Vec2(0, 0));
        const engine::Size size = background->getContentSize();
        // Fits each axis on its own, so the picture may be distorted: one of 640 x 1136 gets 0.5
        // on both. The size check avoids a division by zero.
        if (size.width > 0 && size.height > 0) background->setScale(320.0f / size.width, 568.0f / size.height);
        scene->addChild(background, 0);
    }
    addFruitRow(scene);
    addLabels(scene);
    addArmature(scene);
    // The blueberry's star burst.
    if (engine::ParticleSystemQuad* burst = engine::ParticleSystemQuad::create("particle/popstars03.plist")) {
        burst->setPosition(engine::Vec2(90, 120));
        burst->setAutoRemoveOnFinish(true);
        scene->addChild(burst, 0);
        // A fixed seed makes the particles repeat from run to run.
        burst->setRandomSeed(7);
    }
    return scene;
}

}  // namespace desktop
