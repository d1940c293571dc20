#pragma once
// The analytics event queue: one JSON array of records per category, each
// mirrored in local storage after every addition so that records survive a
// restart until a report carrying them is accepted. The stored text is
// written through without a sync of its own (AnalyticsRecordQueue.h tells
// how a push stays as cheap with many records queued as with few).
//
// Game thread only. The singleton lives for the whole process.
#include <json/json.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "game/analytics/AnalyticsCategory.h"
#include "game/analytics/AnalyticsRecordQueue.h"
#include "game/data/VeskIO.h"

class kvDataVector : public engine::Ref, public VeskIO {
public:
    // Created on first use; construction loads every category.
    static kvDataVector* sharedkvDataVector();
    // Drops the singleton (the next call loads a fresh one from storage);
    // tests use it to simulate a restart of the process.
    static void purgesharedkvDataVector();

    virtual bool init();

    void init_game_start();
    void init_levels_info();
    void init_items_info();
    void init_iap_info();
    void init_share_info();
    void init_coins_info();
    void init_hero_info();

    void push_vector_game_start(std::string start_time);
    void push_vector_levels_info(std::string start, std::string end, std::string flag, std::string level,
                                 std::string runtime);
    void push_vector_items_info(std::string id, std::string num, std::string usetype, std::string level,
                                std::string scene, std::string time);
    void push_vector_coins_info(std::string id, std::string num, std::string time);
    void push_vector_iap_info(std::string items, std::string rec, std::string order_id, std::string trade_id,
                              std::string results, std::string state, std::string money, std::string currency,
                              std::string level, std::string scene, std::string time, std::string type);
    void push_vector_share_info(std::string id, std::string level, std::string scene, std::string time);
    void push_vector_hero_info(std::string id, std::string level, std::string state, std::string time);

    std::string kvToEncode(std::string text);
    std::string kvMD5Encode(std::string text);
    void savedataToLocal(std::string key, std::string value);
    std::string loadDataFromLocal(std::string key);
    bool isHaveDataSaveFile();

    // The category's array of records, or null when it holds none.
    const Json::Value& records(AnalyticsCategory category) const;

    // Empties one category (no records, stored text "").
    void clearCategory(AnalyticsCategory category);

    // The records of a category that no report in flight carries (null for
    // none): what the next report carries.
    Json::Value unsentRecords(AnalyticsCategory category) const;
    // A report numbered `report` (never 0) now carries every unsent record.
    void markSent(unsigned report);
    // Its records go again with the next report.
    void reportFailed(unsigned report);
    // Its records are removed, and the categories it changed stored in one
    // transaction.
    void reportAccepted(unsigned report);

protected:
    kvDataVector();
    ~kvDataVector() override;

private:
    using Members = std::vector<std::pair<const char*, std::string>>;

    AnalyticsRecordQueue& queue(AnalyticsCategory category);
    const AnalyticsRecordQueue& queue(AnalyticsCategory category) const;
    void initCategory(AnalyticsCategory category);
    // Appends one record and stores the category; returns the stored text.
    std::string pushRecord(AnalyticsCategory category, const Members& members);

    // The seven categories in the order of kAnalyticsCategories.
    std::array<AnalyticsRecordQueue, kAnalyticsCategories.size()> m_queues;
    // Whether the "full" line was written for a category in this process.
    std::array<bool, kAnalyticsCategories.size()> m_fullLogged{};
};
