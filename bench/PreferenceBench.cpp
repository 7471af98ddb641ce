#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

constexpr int keyCount = 100;

// A store on disk (TMPDIR, so the file system the bench runs on) holding keyCount keys.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern = (fs::temp_directory_path() / "makeover-prefs-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder = pattern;
    store = Engine::PreferenceStore::Open(folder / "prefs.sqlite");
    for (int i = 0; i < keyCount; ++i) {
      keys.push_back("key" + std::to_string(i));
      store->SetInt(keys.back(), i);
    }
  }
  ~BenchStore() {
    store.reset();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  fs::path folder;
  std::unique_ptr<Engine::PreferenceStore> store;
  std::vector<std::string> keys;
};

double Percentile(std::vector<double>& samples, double fraction) {
  if (samples.empty()) return 0.0;
  const auto at =
      samples.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), at, samples.end());
  return *at;
}

// Each call is one committed, durable write; the median and tail of single calls are reported
// beside the mean, since a WAL checkpoint now and then makes the mean lie about the typical call.
void PreferenceSetInt(benchmark::State& state) {
  BenchStore bench;
  if (!bench.store->IsPersistent()) state.SkipWithError("the store fell back to memory");
  std::vector<double> micros;
  int value = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    bench.store->SetInt(bench.keys[static_cast<size_t>(value % keyCount)], value);
    const auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    ++value;
  }
  state.counters["median_us"] = Percentile(micros, 0.5);
  state.counters["p99_us"] = Percentile(micros, 0.99);
  state.counters["max_us"] = Percentile(micros, 1.0);
}
BENCHMARK(PreferenceSetInt)->Unit(benchmark::kMicrosecond);

void PreferenceGetInt(benchmark::State& state) {
  BenchStore bench;
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(bench.store->GetInt(bench.keys[next], -1));
    next = next + 1 == bench.keys.size() ? 0 : next + 1;
  }
}
BENCHMARK(PreferenceGetInt)->Unit(benchmark::kNanosecond);

}  // namespace
