/*
 * Collects analytics records by category, stores them locally and tracks which report carries
 * which records. The typed push methods turn their arguments into name and value pairs; pushRecord
 * encodes these, appends the record and saves the category's whole text. A report reads the unsent
 * records first, then marks them with its number, and later ends in either reportFailed or
 * reportAccepted. Marking and failing change memory only, while pushing, clearing and acceptance
 * also write to storage.
 */
#include "game/analytics/kvDataVector.h"

#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"
#include "game/analytics/AnalyticsJson.h"
#include "game/analytics/AnalyticsProtection.h"
#include "game/analytics/kvAnalysis.h"

namespace {

kvDataVector* s_sharedDataVector = nullptr;

// Reads the flag afresh on each call, so a change applies from the next value encoded, saved or
// loaded.
bool protectionOn() { return kvAnalysis::sharedkvAnalysis()->getKvFlag(); }

}  // namespace

kvDataVector* kvDataVector::sharedkvDataVector() {
    if (!s_sharedDataVector) {
        // The constructor loads every category and so reaches kvAnalysis through protectionOn
        // while the pointer is still null. Code on that path must not call sharedkvDataVector, or
        // it would start a second construction.
        s_sharedDataVector = new kvDataVector();
        s_sharedDataVector->init();
    }
    return s_sharedDataVector;
}

// Stored text is left alone, so the next access reloads what was last saved. Pointers obtained
// earlier must not be used afterwards.
void kvDataVector::purgesharedkvDataVector() {
    if (s_sharedDataVector) s_sharedDataVector->release();
    s_sharedDataVector = nullptr;
}

kvDataVector::kvDataVector() {
    for (AnalyticsCategory category : kAnalyticsCategories) initCategory(category);
}

kvDataVector::~kvDataVector() = default;

bool kvDataVector::init() { return true; }

// The enumerator's value is the array index, here and in m_fullLogged, so the values must run from
// 0 without gaps and stay below the array size.
AnalyticsRecordQueue& kvDataVector::queue(AnalyticsCategory category) {
    return m_queues[static_cast<size_t>(category)];
}

const AnalyticsRecordQueue& kvDataVector::queue(AnalyticsCategory category) const {
    return m_queues[static_cast<size_t>(category)];
}

const Json::Value& kvDataVector::records(AnalyticsCategory category) const { return queue(category).list(); }

void kvDataVector::initCategory(AnalyticsCategory category) {
    const char* name = analyticsCategoryName(category);
    size_t dropped = 0;
    // Two separate outcomes come back: false for text that is not a list, and in dropped the
    // number of oldest records cut. Five records above kMaxRecords would give dropped = 5.
    if (!queue(category).load(loadDataFromLocal(name), dropped)) {
        engine::log("analytics: stored %s is not a list of records; starting a new one", name);
    }
    if (dropped != 0) {
        engine::log("analytics: stored %s holds more than %zu records; the %zu oldest are dropped", name,
                    AnalyticsRecordQueue::kMaxRecords, dropped);
    }
}

void kvDataVector::init_game_start() { initCategory(AnalyticsCategory::GameStart); }
void kvDataVector::init_levels_info() { initCategory(AnalyticsCategory::Levels); }
void kvDataVector::init_items_info() { initCategory(AnalyticsCategory::Items); }
void kvDataVector::init_iap_info() { initCategory(AnalyticsCategory::Iap); }
void kvDataVector::init_share_info() { initCategory(AnalyticsCategory::Share); }
void kvDataVector::init_coins_info() { initCategory(AnalyticsCategory::Coins); }
void kvDataVector::init_hero_info() { initCategory(AnalyticsCategory::Hero); }

std::string kvDataVector::pushRecord(AnalyticsCategory category, const Members& members) {
    Json::Value record(Json::objectValue);
    // Names and values are encoded differently, the name as a key and the value as text. A name
    // given twice would keep only its last value, since assignment overwrites the member.
    for (const auto& member : members) record[kvMD5Encode(member.first)] = kvToEncode(member.second);
    AnalyticsRecordQueue& records = queue(category);
    const char* name = analyticsCategoryName(category);
    // The push must stay on the left of the condition. With the operands swapped, short-circuit
    // evaluation would skip it once the flag is set, and new records would be lost after the first
    // log line.
    if (records.push(record) && !m_fullLogged[static_cast<size_t>(category)]) {
        // A server gone for months must not grow the queue without end.
        m_fullLogged[static_cast<size_t>(category)] = true;
        engine::log("analytics: %s holds %zu records; the oldest are dropped from now on", name,
                    AnalyticsRecordQueue::kMaxRecords);
    }
    // Saving follows the push, so the stored text already contains the new record and lacks any
    // that were dropped for it.
    savedataToLocal(name, records.storedText());
    return records.storedText();
}

void kvDataVector::push_vector_game_start(std::string start_time) {
    pushRecord(AnalyticsCategory::GameStart, {{"start_time", start_time}});
}

// The extra member "stp" holds the launch time that gameLanched stored, which ties a level record
// to its start. The order of the list does not matter, as Json::Value keeps object members sorted
// by key.
void kvDataVector::push_vector_levels_info(std::string start, std::string end, std::string flag, std::string level,
                                           std::string runtime) {
    const std::string launchTime = std::to_string(kvAnalysis::sharedkvAnalysis()->getLaunchTime());
    const std::string text = pushRecord(
        AnalyticsCategory::Levels,
        {{"level", level}, {"start", start}, {"end", end}, {"flag", flag}, {"runtime", runtime}, {"stp", launchTime}});
    engine::log("the level info is : %s", text.c_str());
}

void kvDataVector::push_vector_items_info(std::string id, std::string num, std::string usetype, std::string level,
                                          std::string scene, std::string time) {
    pushRecord(AnalyticsCategory::Items,
               {{"id", id}, {"num", num}, {"usetype", usetype}, {"level", level}, {"scene", scene}, {"time", time}});
}

void kvDataVector::push_vector_coins_info(std::string id, std::string num, std::string time) {
    pushRecord(AnalyticsCategory::Coins, {{"id", id}, {"num", num}, {"time", time}});
}

// All twelve arguments are strings matched by position, so the compiler cannot notice two that are
// swapped; callers must keep exactly this order.
void kvDataVector::push_vector_iap_info(std::string items, std::string rec, std::string order_id, std::string trade_id,
                                        std::string results, std::string state, std::string money, std::string currency,
                                        std::string level, std::string scene, std::string time, std::string type) {
    pushRecord(AnalyticsCategory::Iap, {{"items", items},
                                        {"rec", rec},
                                        {"order_id", order_id},
                                        {"trade_id", trade_id},
                                        {"results", results},
                                        {"state", state},
                                        {"money", money},
                                        {"currency", currency},
                                        {"level", level},
                                        {"scene", scene},
                                        {"time", time},
                                        {"type", type}});
}

void kvDataVector::push_vector_share_info(std::string id, std::string level, std::string scene, std::string time) {
    pushRecord(AnalyticsCategory::Share, {{"id", id}, {"level", level}, {"scene", scene}, {"time", time}});
}

void kvDataVector::push_vector_hero_info(std::string id, std::string level, std::string state, std::string time) {
    pushRecord(AnalyticsCategory::Hero, {{"id", id}, {"level", level}, {"state", state}, {"time", time}});
}

std::string kvDataVector::kvToEncode(std::string text) {
    return AnalyticsProtection::encodeValue(text, protectionOn());
}

std::string kvDataVector::kvMD5Encode(std::string text) { return AnalyticsProtection::encodeKey(text, protectionOn()); }

// Passes this object, itself a VeskIO, along with the key and the current flag. The key is the
// plain category name, and loadDataFromLocal must be given the same one.
void kvDataVector::savedataToLocal(std::string key, std::string value) {
    AnalyticsProtection::save(*this, key, value, protectionOn());
}

std::string kvDataVector::loadDataFromLocal(std::string key) {
    return AnalyticsProtection::load(*this, key, protectionOn());
}

bool kvDataVector::isHaveDataSaveFile() { return isHaveSaveFile(); }

// Removes records whether or not a report in flight carries them, unlike reportAccepted. Storage
// is overwritten too, otherwise a restart would bring the records back.
void kvDataVector::clearCategory(AnalyticsCategory category) {
    queue(category).clear();
    savedataToLocal(analyticsCategoryName(category), "");
}

Json::Value kvDataVector::unsentRecords(AnalyticsCategory category) const { return queue(category).unsent(); }

// Marks all categories at once, so every category must have been read for the report beforehand.
// If report 1 carries A and B and C is pushed later, report 2 carries just C; should report 1 then
// fail, A and B go with report 3.
void kvDataVector::markSent(unsigned report) {
    for (AnalyticsRecordQueue& records : m_queues) records.markSent(report);
}

void kvDataVector::reportFailed(unsigned report) {
    for (AnalyticsRecordQueue& records : m_queues) records.reportFailed(report);
}

void kvDataVector::reportAccepted(unsigned report) {
    // Every category the report emptied or shortened, in one transaction.
    engine::UserDefault::Batch batch(engine::UserDefault::getInstance());
    for (AnalyticsCategory category : kAnalyticsCategories) {
        // The queue says whether it changed, so categories the report did not touch cost no write.
        // The text is taken after the removal and holds only the records that remain.
        if (queue(category).reportAccepted(report)) {
            savedataToLocal(analyticsCategoryName(category), queue(category).storedText());
        }
    }
}
