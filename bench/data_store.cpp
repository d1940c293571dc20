// Costs of the saved-game paths: the save operation (100 board cells plus
// level, score and level-start score, each an encrypted write-through to
// SQLite) and building the game data manager from a populated store.
#include <benchmark/benchmark.h>

#include <string>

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

}  // namespace
