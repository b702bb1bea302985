// Settings store throughput: durable writes per second on a real file, against the same
// writes in memory and against reads, so the cost of committing every write stays visible.

#include <stdlib.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/core/log.h"
#include "platform/services/settings.h"

namespace {

namespace fs = std::filesystem;

// A store file in a fresh temporary folder, removed afterwards.
class ScratchStore {
  public:
    ScratchStore() {
        // mkdtemp overwrites the six X characters in place, so the pattern must be a mutable
        // string; afterwards it holds the real folder name.
        std::string pattern = fs::temp_directory_path() / "zv-bench-XXXXXX";
        // On failure _dir stays empty and the store is never opened, which the write benchmarks
        // detect through IsPersistent.
        if (!mkdtemp(pattern.data())) return;
        _dir = pattern;
        store.Open(_dir / "settings.db");
    }
    ~ScratchStore() {
        // Closed first, so the store no longer uses the file when its folder is deleted.
        store.Close();
        std::error_code ignored;
        // The error_code overload reports failure without throwing, which matters inside a
        // destructor.
        if (!_dir.empty()) fs::remove_all(_dir, ignored);
    }
    zv::SettingsStore store;

  private:
    fs::path _dir;
};

void BM_SetIntDurable(benchmark::State& state) {
    ScratchStore scratch;
    // SkipWithError does not return; it makes the timing loop below run zero times.
    if (!scratch.store.IsPersistent()) state.SkipWithError("no store file");
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(scratch.store.SetInt("TimesOpenMenu", ++i));
    state.SetItemsProcessed(state.iterations());
}
// Wall time, because waiting for the disk uses no CPU time.
BENCHMARK(BM_SetIntDurable)->UseRealTime();

void BM_SetStringDurableManyKeys(benchmark::State& state) {
    ScratchStore scratch;
    if (!scratch.store.IsPersistent()) state.SkipWithError("no store file");
    int i = 0;
    for (auto _ : state) {
        // The suffix runs 1 to 255, then 0 (i = 256), then 1 again, so after 256 writes existing
        // keys are overwritten.
        std::string key = "LastIndexPictureSaved" + std::to_string(++i % 256);
        benchmark::DoNotOptimize(scratch.store.SetString(key, "Custom12.png"));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetStringDurableManyKeys)->UseRealTime();

void BM_SetIntInMemory(benchmark::State& state) {
    zv::SettingsStore store;
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.SetInt("TimesOpenMenu", ++i));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetIntInMemory);

void BM_GetIntFromFile(benchmark::State& state) {
    ScratchStore scratch;
    // Stored before timing starts, so the loop measures reads of an existing key.
    scratch.store.SetInt("SelectionMenuLastPage", 3);
    for (auto _ : state) benchmark::DoNotOptimize(scratch.store.GetInt("SelectionMenuLastPage"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetIntFromFile);

}  // namespace
