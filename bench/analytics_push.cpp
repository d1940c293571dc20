// Cost of one analytics record push with 10, 100 and 1000 records already
// queued in its category (stored by an earlier process and loaded at
// start): the push appends the record's text to the stored text and
// writes it through to the key/value store, without a sync.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/storage/UserDefault.h"
#include "game/analytics/AnalyticsJson.h"
#include "game/analytics/kvAnalysis.h"
#include "game/analytics/kvDataVector.h"

namespace {

class BenchDataDir {
public:
    BenchDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orchardpop-bench-analytics-XXXXXX").string();
        if (mkdtemp(&pattern[0]) != nullptr) m_path = pattern;
        setenv("ORCHARDPOP_DATA_DIR", m_path.c_str(), 1);
        setenv("ORCHARDPOP_ANALYTICS_URL", "", 1);
        setenv("ORCHARDPOP_ANALYTICS_KEY", "bench123", 1);
        setenv("ORCHARDPOP_ANALYTICS_SEPARATOR", "!sep!!", 1);
    }
    ~BenchDataDir() {
        engine::UserDefault::destroyInstance();
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }

private:
    std::string m_path;
};

// The stored text of `count` item records, as the queue writes it.
std::string itemsText(int count) {
    Json::Value records(Json::arrayValue);
    for (int i = 0; i < count; ++i) {
        Json::Value record(Json::objectValue);
        record["id"] = std::to_string(1 + i % 3);
        record["num"] = "1";
        record["usetype"] = "-1";
        record["level"] = "3";
        record["scene"] = "GameScene";
        record["time"] = std::to_string(1700000000 + i);
        records.append(record);
    }
    return AnalyticsJson::compact(records);
}

void BM_ItemsPush(benchmark::State& state) {
    static BenchDataDir dir;
    kvAnalysis* client = kvAnalysis::sharedkvAnalysis();
    client->kvConfig();
    const std::string queued = itemsText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // A new process over a store holding `queued`.
        kvDataVector::purgesharedkvDataVector();
        engine::UserDefault::getInstance()->setStringForKey("items_info", queued);
        kvDataVector::sharedkvDataVector();
        state.ResumeTiming();
        client->items_info_push(1, 1, -1, 3, "GameScene", 1700009999);
    }
    state.counters["stored_bytes"] = static_cast<double>(queued.size());
}
BENCHMARK(BM_ItemsPush)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
