#include "game/analytics/kvDataVector.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "game/analytics/AnalyticsJson.h"
#include "game/analytics/AnalyticsProtection.h"
#include "game/analytics/kvAnalysis.h"

namespace {

kvDataVector* s_sharedDataVector = nullptr;

bool protectionOn() { return kvAnalysis::sharedkvAnalysis()->getKvFlag(); }

}  // namespace

kvDataVector* kvDataVector::sharedkvDataVector() {
    if (!s_sharedDataVector) {
        s_sharedDataVector = new kvDataVector();
        s_sharedDataVector->init();
    }
    return s_sharedDataVector;
}

void kvDataVector::purgesharedkvDataVector() {
    if (s_sharedDataVector) s_sharedDataVector->release();
    s_sharedDataVector = nullptr;
}

kvDataVector::kvDataVector() {
    for (AnalyticsCategory category : kAnalyticsCategories) initCategory(category);
}

kvDataVector::~kvDataVector() = default;

bool kvDataVector::init() { return true; }

Json::Value& kvDataVector::field(AnalyticsCategory category) {
    switch (category) {
        case AnalyticsCategory::GameStart:
            return m_game_start;
        case AnalyticsCategory::Levels:
            return m_levels_info;
        case AnalyticsCategory::Items:
            return m_items_info;
        case AnalyticsCategory::Iap:
            return m_iap_info;
        case AnalyticsCategory::Share:
            return m_share_info;
        case AnalyticsCategory::Coins:
            return m_coins_info;
        case AnalyticsCategory::Hero:
            break;
    }
    return m_hero_info;
}

const Json::Value& kvDataVector::records(AnalyticsCategory category) const {
    return const_cast<kvDataVector*>(this)->field(category);
}

void kvDataVector::initCategory(AnalyticsCategory category) {
    const char* name = analyticsCategoryName(category);
    Json::Value& records = field(category);
    if (!AnalyticsJson::parseRecordList(loadDataFromLocal(name), records)) {
        engine::log("analytics: stored %s is not a list of records; starting a new one", name);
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
    // The stored array is the starting point of every addition.
    initCategory(category);
    Json::Value record(Json::objectValue);
    for (const auto& member : members) record[kvMD5Encode(member.first)] = kvToEncode(member.second);
    field(category).append(record);
    const std::string text = AnalyticsJson::compact(field(category));
    savedataToLocal(analyticsCategoryName(category), text);
    return text;
}

void kvDataVector::push_vector_game_start(std::string start_time) {
    pushRecord(AnalyticsCategory::GameStart, {{"start_time", start_time}});
}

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

void kvDataVector::savedataToLocal(std::string key, std::string value) {
    AnalyticsProtection::save(*this, key, value, protectionOn());
}

std::string kvDataVector::loadDataFromLocal(std::string key) {
    return AnalyticsProtection::load(*this, key, protectionOn());
}

bool kvDataVector::isHaveDataSaveFile() { return isHaveSaveFile(); }

AnalyticsCarriedRecords kvDataVector::carriedNow() const {
    AnalyticsCarriedRecords carried;
    for (AnalyticsCategory category : kAnalyticsCategories) {
        const Json::Value& list = records(category);
        carried[category] = m_removed[category] + (list.isArray() ? list.size() : 0);
    }
    return carried;
}

void kvDataVector::clearCategory(AnalyticsCategory category) {
    const Json::Value& list = records(category);
    m_removed[category] += list.isArray() ? list.size() : 0;
    field(category) = Json::Value();
    savedataToLocal(analyticsCategoryName(category), "");
}

void kvDataVector::dropCarried(const AnalyticsCarriedRecords& carried) {
    // Every push writes the field and its stored text together, so the
    // field is what is stored.
    for (AnalyticsCategory category : kAnalyticsCategories) {
        Json::Value& list = field(category);
        const size_t held = list.isArray() ? list.size() : 0;
        const size_t alreadyGone = m_removed[category];
        const size_t drop = std::min(held, carried[category] > alreadyGone ? carried[category] - alreadyGone : 0);
        if (drop == 0 && held != 0) continue;
        if (drop == held) {
            clearCategory(category);
            continue;
        }
        Json::Value kept(Json::arrayValue);
        for (Json::ArrayIndex i = static_cast<Json::ArrayIndex>(drop); i < list.size(); ++i) kept.append(list[i]);
        list = std::move(kept);
        m_removed[category] += drop;
        savedataToLocal(analyticsCategoryName(category), AnalyticsJson::compact(list));
    }
}
