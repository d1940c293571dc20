#pragma once
// Each data test runs on its own empty store, with every data singleton torn
// down before and after, so that "restart()" behaves like a new process.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/storage/UserDefault.h"
#include "game/data/OrchardPopManager.h"
#include "game/data/SecurePrefs.h"
#include "storage/TempDataDir.h"

class DataTest : public ::testing::Test {
protected:
    void SetUp() override { tearDownSingletons(); }
    void TearDown() override { tearDownSingletons(); }

    static void tearDownSingletons() {
        OrchardPopManager::destroySharedDataSave();
        SecurePrefs::purgeSharedUserDefault();
        engine::UserDefault::destroyInstance();
    }
    void restart() { tearDownSingletons(); }

    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
    static SecurePrefs* prefs() { return SecurePrefs::sharedUserDefault(); }

    // Records every engine-store write as (stored key, stored text) and every
    // flush as ("<flush>", "").
    class WriteLog {
    public:
        WriteLog() {
            store()->setListener([this](const engine::UserDefault::Event& e) {
                if (e.kind == engine::UserDefault::Event::Kind::Flush) {
                    entries.emplace_back("<flush>", "");
                } else {
                    entries.emplace_back(e.key, e.value);
                }
            });
        }
        ~WriteLog() { store()->setListener({}); }
        std::vector<std::pair<std::string, std::string>> entries;
    };

    // The logical keys and decoded texts of a write log, given the logical
    // keys that may appear.
    static std::vector<std::pair<std::string, std::string>> decode(
        const std::vector<std::pair<std::string, std::string>>& entries, const std::vector<std::string>& candidates) {
        std::vector<std::pair<std::string, std::string>> logical;
        for (const auto& entry : entries) {
            std::string name = "<unknown " + entry.first + ">";
            for (const std::string& candidate : candidates) {
                if (SecurePrefs::storedKey(candidate.c_str()) == entry.first) name = candidate;
            }
            if (entry.first == "<flush>") name = "<flush>";
            logical.emplace_back(name, SecurePrefs::decodedText(entry.second));
        }
        return logical;
    }

    TempDataDir dir_;
};
