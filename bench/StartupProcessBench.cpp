#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// One start of an app in a process of its own: from the spawn until its first frame is drawn
// (the child says so on its standard output) and the child's own peak memory.
struct Start {
  bool ok = false;
  double firstFrameMs = 0;  // seen from here: spawn, loading and linking included
  double childMs = 0;       // what the child measured from its own start
  double peakRssMb = 0;
};

std::vector<std::string> Environment(const fs::path& cache) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const bool replaced = entry.starts_with("XDG_CACHE_HOME=") || entry.starts_with("SDL_VIDEODRIVER=") ||
                          entry.starts_with("SDL_AUDIODRIVER=");
    if (!replaced) env.push_back(entry);
  }
  env.push_back("XDG_CACHE_HOME=" + cache.string());
  // No display or sound card needed: SDL's dummy drivers still make the window, its surface and
  // the mixer, and draw every pixel in software.
  env.push_back("SDL_VIDEODRIVER=dummy");
  env.push_back("SDL_AUDIODRIVER=dummy");
  return env;
}

Start Spawn(const std::string& binary, const fs::path& data, const fs::path& cache) {
  Start result;
  std::vector<std::string> args{binary, "--first-frame", "--data-dir", data.string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  auto env = Environment(cache);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  int out[2];
  if (pipe(out) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const auto start = std::chrono::steady_clock::now();
  const int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (rc != 0) {
    close(out[0]);
    return result;
  }
  // The first line is the child's report; the clock stops when it arrives.
  std::string line;
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  const auto seen = std::chrono::steady_clock::now();
  char sink[4096];
  while (read(out[0], sink, sizeof sink) > 0) {
  }
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const auto report = nlohmann::json::parse(line, nullptr, false);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !report.contains("first_frame_ms")) return result;
  result.ok = true;
  result.firstFrameMs = std::chrono::duration<double, std::milli>(seen - start).count();
  result.childMs = report["first_frame_ms"].get<double>();
  // Not the child's ru_maxrss: a spawned child inherits its parent's high-water mark across exec,
  // so it would report this benchmark's own memory. The child reads its own.
  result.peakRssMb = report.value("peak_rss_mb", usage.ru_maxrss / 1024.0);
  return result;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Several starts, each in a fresh data folder; cold ones with an empty cache folder, warm ones
// with the cache a first start filled. Medians, since other work shares the machine.
void StartupProcess(benchmark::State& state, const std::string& binary, bool warm) {
  constexpr int runs = 7;
  const fs::path root = fs::temp_directory_path() / ("mk-bench-start-" + std::to_string(::getpid()));
  std::vector<double> firstFrame, child, rss;
  int failures = 0;
  for (auto _ : state) {
    fs::remove_all(root);
    const fs::path cache = root / "cache";
    if (warm) Spawn(binary, root / "fill", cache);
    for (int i = 0; i < runs; ++i) {
      if (!warm) fs::remove_all(cache);
      const Start s = Spawn(binary, root / ("data" + std::to_string(i)), cache);
      if (!s.ok) {
        ++failures;
        continue;
      }
      firstFrame.push_back(s.firstFrameMs);
      child.push_back(s.childMs);
      rss.push_back(s.peakRssMb);
    }
  }
  fs::remove_all(root);
  if (failures)
    state.SkipWithError((binary + " failed to start " + std::to_string(failures) + " times").c_str());
  state.counters["first_frame_ms"] = Median(firstFrame);
  state.counters["first_frame_ms_max"] =
      firstFrame.empty() ? 0 : *std::max_element(firstFrame.begin(), firstFrame.end());
  state.counters["child_first_frame_ms"] = Median(child);
  state.counters["peak_rss_mb"] = Median(rss);
  state.counters["starts"] = static_cast<double>(firstFrame.size());
}

BENCHMARK_CAPTURE(StartupProcess, window / cold, MAKEOVER_WINDOW_BIN, false)
    ->Name("BM_StartupProcess/window/cold")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(StartupProcess, window / warm, MAKEOVER_WINDOW_BIN, true)
    ->Name("BM_StartupProcess/window/warm")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(StartupProcess, sim / cold, MAKEOVER_SIM_BIN, false)
    ->Name("BM_StartupProcess/sim/cold")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(StartupProcess, sim / warm, MAKEOVER_SIM_BIN, true)
    ->Name("BM_StartupProcess/sim/warm")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
