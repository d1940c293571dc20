#pragma once
// A fixture for the platform bridge: the real encrypted store in a private
// data folder, host-call recording on, no native host methods, and the log
// captured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/HostBridge.h"
#include "engine/testing/StageHost.h"
#include "game/data/OrchardPopManager.h"
#include "game/data/SecurePrefs.h"
#include "storage/TempDataDir.h"

class BridgeGameData : public ::testing::Test {
protected:
    void SetUp() override {
        restart();
        engine::HostBridge::clearNatives();
        engine::testing::recordHostCalls(true);
        previousSink_ = engine::setLogSink([this](const std::string& line) { logLines_.push_back(line); });
    }

    void TearDown() override {
        engine::setLogSink(previousSink_);
        engine::testing::recordHostCalls(false);
        engine::HostBridge::clearNatives();
        restart();
    }

    // As if the process started again on the same data folder.
    static void restart() {
        OrchardPopManager::destroySharedDataSave();
        SecurePrefs::purgeSharedUserDefault();
        engine::UserDefault::destroyInstance();
    }

    static OrchardPopManager* manager() { return OrchardPopManager::sharedDataSave(); }
    static bool stored(const char* key) { return SecurePrefs::sharedUserDefault()->getBoolForKey(key, false); }

    TempDataDir dataDir_;
    std::vector<std::string> logLines_;
    engine::LogSink previousSink_;
};
