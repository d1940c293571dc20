/*
 * Puts the armature tests on a known footing: two projects are loaded into the process-wide
 * managers before each test, and those managers are emptied again afterwards. A test either steps
 * an armature by hand or calls startStage and lets the director's frames drive it. Recorded events
 * gather in one vector in the order they fire, which tests compare as a whole or count by type.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Director.h"
#include "engine/ui/SpriteFrameCache.h"

// Registers the fixture projects under tests/armature/fixtures and records the
// movement events of armatures.
class ArmatureFixture : public ::testing::Test {
protected:
    struct Event {
        engine::MovementEventType type;
        std::string movement;
        bool operator==(const Event& o) const { return type == o.type && movement == o.movement; }
    };

    // The resource root is set first because the file names below are resolved against it.
    // removeAll drops projects an earlier test may have left, since a project already registered
    // is kept and not read again.
    void SetUp() override {
        engine::FileUtils::getInstance()->setResourcesRoot(std::string(ORCHARDPOP_SOURCE_DIR) +
                                                           "/tests/armature/fixtures");
        auto* manager = engine::ArmatureDataManager::getInstance();
        manager->removeAll();
        ASSERT_TRUE(manager->addArmatureFileInfo("parts.png", "parts.plist", "widgets.xml"));
        ASSERT_TRUE(manager->addArmatureFileInfo("parts.png", "parts.plist", "fruitlike.ExportJson"));
    }

    void TearDown() override {
        // The director holds the address of a fixture member, so it has to let go before the
        // fixture is destroyed.
        engine::Director::getInstance()->setRenderer(nullptr);
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::getInstance()->clear();
        engine::ArmatureDataManager::getInstance()->removeAll();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::FileUtils::getInstance()->resetResourcesRoot();
    }

    // Runs an empty scene with the recording renderer; frames come from mainLoop.
    engine::Scene* startStage() {
        auto* director = engine::Director::getInstance();
        director->setRenderer(&renderer);
        engine::Scene* scene = engine::Scene::create();
        director->runWithScene(scene);
        // A frame of zero seconds runs the stage once without advancing any animation time.
        director->mainLoop(0.0f);
        return scene;
    }

    // Records every event of `armature` into `events`.
    void record(engine::Armature* armature) {
        armature->getAnimation()->setMovementEventCallFunc(
            [this](engine::Armature*, engine::MovementEventType type, const std::string& id) {
                // The handler captures this, so the armature must not be stepped after the fixture
                // is gone.
                events.push_back({type, id});
            });
    }

    // Steps the armature's animation like the scheduler would, `frames` times.
    static void stepFrames(engine::Armature* armature, int frames, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) armature->updateAnimation(dt);
    }

    size_t count(engine::MovementEventType type) const {
        size_t n = 0;
        for (const Event& e : events) n += e.type == type ? 1 : 0;
        return n;
    }

    std::vector<Event> events;
    engine::NullRenderer renderer;
};
