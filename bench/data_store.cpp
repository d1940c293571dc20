// Costs of the saved-game paths: the save operation (100 board cells plus
// level, score and level-start score, encrypted, in one transaction of the
// store), the same writes made directly with SQLite for comparison, and
// building the game data manager from a populated store.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "BenchDataDir.h"
#include "engine/storage/UserDefault.h"
#include "game/data/OrchardPopManager.h"
#include "game/data/SecurePrefs.h"

namespace {

// A store as a player's would look: progress, a full board, every key.
void populate() {
    OrchardPopManager* manager = OrchardPopManager::sharedDataSave();
    manager->setLevel(23);
    manager->setScore(98765);
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 10; ++col) manager->setBlockIndex(row, col, (row + col) % 5 + 1);
    }
    manager->SaveDataToLocal();
    manager->setLastTime();
    manager->setLastTimeDay();
    manager->setLastReturnTime();
    manager->setHistoryScore(120000);
    BenchDataDir::closeAll();
}

void BM_SaveDataToLocal(benchmark::State& state) {
    benchDataDir();
    populate();
    OrchardPopManager* manager = OrchardPopManager::sharedDataSave();
    int kind = 0;
    for (auto _ : state) {
        // Change every cell so each write really updates a row.
        kind = kind % 5 + 1;
        for (int row = 0; row < 10; ++row) {
            for (int col = 0; col < 10; ++col) manager->setBlockIndex(row, col, kind);
        }
        manager->SaveDataToLocal();
    }
    state.counters["writes"] = 103;
    BenchDataDir::closeAll();
}
BENCHMARK(BM_SaveDataToLocal)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The floor the save is held against: the same 103 stored keys and texts
// upserted with SQLite in one transaction on the store's own file and
// settings, the keys and texts made beforehand.
void BM_SameWritesDirectlyWithSqlite(benchmark::State& state) {
    benchDataDir();
    populate();
    const std::string file = engine::UserDefault::getInstance()->getXMLFilePath();
    BenchDataDir::closeAll();
    std::vector<std::pair<std::string, std::string>> writes[5];
    for (int kind = 1; kind <= 5; ++kind) {
        for (int row = 0; row < 10; ++row) {
            for (int col = 0; col < 10; ++col) {
                writes[kind - 1].emplace_back(SecurePrefs::storedKey(OrchardPopManager::blockKey(row, col).c_str()),
                                              SecurePrefs::storedText(std::to_string(kind)));
            }
        }
        for (const char* key : {"curlevel", "curScore", "LevelStartScore"}) {
            writes[kind - 1].emplace_back(SecurePrefs::storedKey(key), SecurePrefs::storedText("23"));
        }
    }
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO entries(key, value) VALUES(?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       -1, &put, nullptr);
    int kind = 0;
    for (auto _ : state) {
        kind = (kind + 1) % 5;
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const auto& write : writes[kind]) {
            sqlite3_bind_text(put, 1, write.first.data(), static_cast<int>(write.first.size()), SQLITE_STATIC);
            sqlite3_bind_blob(put, 2, write.second.data(), static_cast<int>(write.second.size()), SQLITE_STATIC);
            sqlite3_step(put);
            sqlite3_reset(put);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(put);
    sqlite3_close(db);
    state.counters["writes"] = 103;
}
BENCHMARK(BM_SameWritesDirectlyWithSqlite)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The manager alone, the store already open (a later sharedDataSave in a
// process that has used the store before).
void BM_ManagerConstruction(benchmark::State& state) {
    benchDataDir();
    populate();
    SecurePrefs::sharedUserDefault();
    for (auto _ : state) {
        OrchardPopManager* manager = OrchardPopManager::sharedDataSave();
        benchmark::DoNotOptimize(manager);
        state.PauseTiming();
        OrchardPopManager::destroySharedDataSave();  // saves; not part of construction
        state.ResumeTiming();
    }
    BenchDataDir::closeAll();
}
BENCHMARK(BM_ManagerConstruction)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Start-up as the game does it: open the store file, load every entry and
// build the manager.
void BM_ManagerConstructionWithStoreOpen(benchmark::State& state) {
    benchDataDir();
    populate();
    for (auto _ : state) {
        OrchardPopManager* manager = OrchardPopManager::sharedDataSave();
        benchmark::DoNotOptimize(manager);
        state.PauseTiming();
        BenchDataDir::closeAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ManagerConstructionWithStoreOpen)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Opening a store that someone else filled: a million stray entries, or one
// value of 256 MiB next to the game's. Neither may stall the start or take
// hundreds of MiB: "peak_rss_growth_MiB" is how far the process's peak
// resident memory rose over the runs.
void openHostileStore(benchmark::State& state, const char* sql) {
    benchDataDir();
    populate();
    const std::string file = engine::UserDefault::getInstance()->getXMLFilePath();
    BenchDataDir::closeAll();
    // Written by a child, so that what writing takes does not count here.
    const pid_t child = fork();
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        sqlite3_close(db);
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    struct rusage before = {};
    getrusage(RUSAGE_SELF, &before);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::UserDefault::getInstance()->getStringForKey("k"));
        state.PauseTiming();
        engine::UserDefault::destroyInstance();
        state.ResumeTiming();
    }
    struct rusage after = {};
    getrusage(RUSAGE_SELF, &after);
    state.counters["peak_rss_growth_MiB"] = static_cast<double>(after.ru_maxrss - before.ru_maxrss) / 1024.0;
    // The next benchmark starts from a store of its own.
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file + suffix, ignored);
}

void BM_OpenStoreWithAMillionStrayEntries(benchmark::State& state) {
    openHostileStore(state,
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
                     "INSERT INTO entries SELECT 'stray' || i, x'00' FROM n");
}
BENCHMARK(BM_OpenStoreWithAMillionStrayEntries)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenStoreWithA256MiBValue(benchmark::State& state) {
    openHostileStore(state, "INSERT INTO entries VALUES('huge', zeroblob(256 * 1024 * 1024))");
}
BENCHMARK(BM_OpenStoreWithA256MiBValue)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
