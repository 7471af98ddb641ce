// kill_test: plays the game in the simulator on one data folder, SIGKILLs it at seeded random
// moments, and after every kill checks that the preference file opens clean and holds every
// value the run's trace reported as committed. Exit 0 when nothing was lost.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/DataFolder.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/data/PhotoAlbum.h"
#include "tools/endurance/PrefsJournal.h"

namespace fs = std::filesystem;

namespace {

struct Options {
  int kills = 30;
  std::string sim;
  uint64_t seed = 1;
  std::string work;
  int longestMs = 1500;
};

// Totals over the whole program run. `losses` counts differing values, so one kill can add
// several; `unclean` goes up by at most one per kill.
struct Figures {
  int kills = 0;
  int losses = 0;
  int unclean = 0;
  int levels = 0;
  int committed = 0;
  int early = 0;  // runs that ended before their kill
};

// Starts the simulator as a child process and returns its id to the parent at once. Autoplay with
// a very high level limit keeps it busy, since a run is meant to last until its kill.
pid_t Launch(const Options& options, const fs::path& data, uint64_t seed, const fs::path& run) {
  std::vector<std::string> args = {
      options.sim,          "--data-dir", data.string(),  "--seed",
      std::to_string(seed), "--autoplay", "--max-levels", "100000",
      "--offers",           "mixed",      "--trace",      (run / "trace.jsonl").string()};
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const int out = open((run / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err = open((run / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(out, 1);
  dup2(err, 2);
  std::vector<char*> argv;
  // These pointers reach into `args`, which must stay unchanged until execv has taken them; the
  // closing null marks the end of the list.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  // Reached only when execv fails. _exit skips the exit handlers and buffered output the child
  // copied from its parent, which then sees a run that ended by itself.
  _exit(127);
}

// Waits `ms` for the run, then kills it; answers false when it had already ended by itself.
bool KillAfter(pid_t pid, int ms, int& status) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) {
    if (waitpid(pid, &status, WNOHANG) == pid) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  kill(pid, SIGKILL);
  // SIGKILL can't be caught, so the program gets no chance to tidy up. Waiting here makes sure it
  // is gone before its files are read.
  waitpid(pid, &status, 0);
  return true;
}

// Complete lines only: a line the kill cut short was never a report.
std::vector<std::string> CompleteLines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> lines;
  size_t start = 0;
  // Text after the last newline is left out: with lines a and b and an unfinished c, only a and b
  // are returned.
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

int CountLevels(const fs::path& out) {
  int levels = 0;
  for (const std::string& line : CompleteLines(out))
    if (line.find("\"result\"") != std::string::npos) ++levels;
  return levels;
}

bool ReadTrace(const fs::path& trace, Tools::PrefsJournal& journal) {
  for (const std::string& line : CompleteLines(trace)) {
    // Parsed without exceptions: bad JSON comes back as a discarded value and is reported with its
    // line.
    const nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
    if (parsed.is_discarded() || !journal.Read(parsed)) {
      std::cerr << "kill-test: unreadable trace line: " << line << "\n";
      return false;
    }
  }
  return true;
}

bool AnyDamagedAside(const fs::path& data) {
  for (const auto& entry : fs::recursive_directory_iterator(data))
    if (entry.path().filename().string().find(".damaged-") != std::string::npos) return true;
  return false;
}

void ShowTail(const fs::path& file) {
  const std::vector<std::string> lines = CompleteLines(file);
  // The size is compared first because subtracting 20 from a smaller unsigned size would wrap
  // round. With 25 lines it starts at index 5, with 3 lines at 0.
  for (size_t i = lines.size() > 20 ? lines.size() - 20 : 0; i < lines.size(); ++i)
    std::cerr << "  " << lines[i] << "\n";
}

// Opens the file as the next launch would; answers what it holds, counting what went wrong.
Tools::PrefsJournal::Values CheckAfterKill(const fs::path& data, int kill, Tools::PrefsJournal& journal,
                                           Figures& figures) {
  auto store =
      Engine::PreferenceStore::Open(Engine::DataFolder::PreferencesFile(), {Tessel::PhotoAlbum::Folder()});
  if (!store->LastIssue().empty() || store->StartedFresh() || AnyDamagedAside(data)) {
    ++figures.unclean;
    std::cerr << "kill-test: kill " << kill << ": the store did not open clean: " << store->LastIssue()
              << "\n";
  }
  Tools::PrefsJournal::Values found = Tools::PrefsJournal::ValuesOf(store->All());
  for (const std::string& loss : journal.Check(found)) {
    ++figures.losses;
    std::cerr << "kill-test: kill " << kill << ": " << loss << "\n";
  }
  return found;
}

int Run(const Options& options) {
  const fs::path work = options.work.empty()
                            ? fs::temp_directory_path() / ("makeover-kill-test-" + std::to_string(getpid()))
                            : fs::path(options.work);
  const fs::path data = work / "data";
  const fs::path run = work / "run";
  // Everything already in the work folder is deleted, also when --work named it, so the first run
  // starts with no stored values.
  fs::remove_all(work);
  fs::create_directories(data);
  fs::create_directories(run);
  Engine::DataFolder::SetOverride(data);

  std::mt19937_64 random(options.seed);
  std::uniform_int_distribution<int> moment(0, options.longestMs);
  Figures figures;
  // Empty to match the emptied data folder; after each kill it takes what the store was found to
  // hold.
  Tools::PrefsJournal::Values held;
  bool broken = false;
  for (int i = 0; i < options.kills && !broken; ++i) {
    // Each run gets its own seed: with --seed 5 the first three play 5, 6 and 7.
    const pid_t pid = Launch(options, data, options.seed + static_cast<uint64_t>(i), run);
    int status = 0;
    // The moments repeat for the same seed, but they are wall-clock delays, so how far the game
    // gets in them can vary.
    const int ms = moment(random);
    if (!KillAfter(pid, ms, status)) {
      ++figures.early;
      std::cerr << "kill-test: run " << i << " ended by itself before its kill at " << ms << " ms (status "
                << status << "); its log:\n";
      ShowTail(run / "err.txt");
      // Ends the loop after this round; the trace and the store are still checked below.
      broken = true;
    } else {
      ++figures.kills;
    }
    figures.levels += CountLevels(run / "out.txt");
    // Starts from what was found last time, not from what was committed. A loss is thus reported
    // once, and a write that was under way and did reach the file is already included.
    Tools::PrefsJournal journal(held);
    if (!ReadTrace(run / "trace.jsonl", journal)) broken = true;
    figures.committed += journal.Committed();
    held = CheckAfterKill(data, i, journal, figures);
    if ((i + 1) % 100 == 0) std::cerr << "kill-test: " << i + 1 << " kills so far\n";
  }
  if (!broken && figures.losses == 0 && figures.unclean == 0)
    fs::remove_all(work);
  else
    std::cerr << "kill-test: the data folder and the last run are kept in " << work << "\n";
  std::cout << "kill-test: " << figures.kills << " kills, " << figures.losses << " losses, "
            << figures.unclean << " unclean opens, " << figures.levels << " levels played, "
            << figures.committed << " writes committed (seed " << options.seed << ")" << std::endl;
  return broken || figures.losses > 0 || figures.unclean > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  CLI::App app{
      "kill_test: kills the simulator at random moments while it plays and checks that no "
      "committed preference value is lost"};
  app.add_option("kills", options.kills, "how many kills (default 30)");
  // execv does not search PATH, so this must be a path to the program.
  app.add_option("--sim", options.sim, "the makeover-sim program")->required();
  app.add_option("--seed", options.seed, "seed of the kill moments and the runs (default 1)");
  app.add_option("--work", options.work, "folder for the data and the runs (default: a temporary one)");
  app.add_option("--longest-ms", options.longestMs, "latest kill moment after launch, in ms (default 1500)");
  // Leaves main here with CLI11's exit code on --help or wrong arguments, so Run is reached only
  // with options that parsed.
  CLI11_PARSE(app, argc, argv);
  return Run(options);
}
