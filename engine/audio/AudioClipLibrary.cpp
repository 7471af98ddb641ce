#include "engine/audio/AudioClipLibrary.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <numeric>
#include <sstream>
#include <thread>

#include "engine/audio/ClipSynth.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
using json = nlohmann::json;

// One clip to synthesise: its description, or nothing when the file already decided on silence.
struct ClipJob {
  ClipJob(json description, std::string name, std::string source, bool silent = false)
      : description(std::move(description)),
        name(std::move(name)),
        source(std::move(source)),
        silent(silent) {}

  json description;
  std::string name;
  std::string source;
  bool silent = false;
  std::unique_ptr<AudioClip> clip;  // made once; keeps its address when the library takes it
  ClipSynth::Report report;

  void Run() {
    clip = std::make_unique<AudioClip>(silent ? AudioClip::Silent(name, ClipSynth::silentLength)
                                              : ClipSynth::Build(description, name, source, &report));
  }
  // Roughly how long Run takes: the clip's length times its layers; effects without a length are
  // short. Starting the long music loops first keeps the whole load short.
  double Cost() const {
    if (silent || !description.is_object()) return 0;
    auto length = description.find("length");
    auto layers = description.find("layers");
    double seconds = length != description.end() && length->is_number() ? length->get<double>() : 0;
    size_t count = layers != description.end() && layers->is_array() ? layers->size() : 1;
    return std::max(seconds, 0.5) * static_cast<double>(std::max<size_t>(count, 1));
  }
};

std::string SilenceMessage(const std::string& source, const std::string& problem, const std::string& name) {
  return "sound " + source + ": " + problem + "; '" + name + "' plays silence";
}
}  // namespace

// What one file asks for, worked out without touching the library, the log or the synthesiser,
// so the clips of many files can be made side by side.
struct AudioClipLibrary::FilePlan {
  std::string stem;
  std::string source;
  bool isList = false;
  std::vector<ClipJob> jobs;
  ClipSynth::Report report;

  explicit FilePlan(const std::filesystem::path& file) : stem(file.stem().string()), source(file.string()) {
    json document;
    if (!Parse(file, document)) return;
    if (!document.is_object() || !document.contains("clips")) {
      PlanSingle(std::move(document));
    } else {
      PlanList(document);
    }
  }

 private:
  bool Parse(const std::filesystem::path& file, json& document) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string problem;
    if (!in) {
      problem = "cannot be read";
    } else {
      try {
        document = json::parse(text.str());
      } catch (const json::exception& e) {  // parse_error, or out_of_range for 1e400
        problem = std::string("is not valid JSON (") + e.what() + ")";
      }
    }
    if (problem.empty()) return true;
    isList = true;  // a list is never left empty, so a broken list file still gives one clip
    report.errors.push_back("sound " + source + " " + problem + "; '" + stem + "' plays silence");
    jobs.push_back({json(), stem, source, true});
    return false;
  }

  void PlanSingle(json document) {
    if (document.is_object() && document.contains("name") && document["name"] != stem) {
      report.warnings.push_back("sound " + source +
                                ": a file's clip is named after the file; 'name' ignored");
      document.erase("name");
    }
    jobs.push_back({std::move(document), stem, source});
  }

  void PlanList(const json& document) {
    isList = true;
    json defaults = document.value("defaults", json::object());
    if (!defaults.is_object()) {
      report.errors.push_back("sound " + source + ": 'defaults' must be a JSON object; ignored");
      defaults = json::object();
    }
    const json& entries = document["clips"];
    if (!entries.is_array() || entries.empty()) {
      report.errors.push_back(SilenceMessage(source, "'clips' must be a list of at least one clip", stem));
      jobs.push_back({json(), stem, source, true});
      return;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
      json entry = defaults;
      if (entries[i].is_object()) {
        entry.merge_patch(entries[i]);
      } else {
        entry = entries[i];  // not an object: the synthesiser refuses it with its message
      }
      std::string name = stem + "_" + std::to_string(i);
      if (entry.is_object() && entry.contains("name") && entry["name"].is_string()) name = entry["name"];
      jobs.push_back({std::move(entry), name, source + " clip " + std::to_string(i)});
    }
  }
};

// A load in progress: its files' plans, and their clips made by whoever claims each first, a
// helper thread or a lookup that needs it now.
struct AudioClipLibrary::Loading {
  enum State { waiting, claimed, made };

  std::vector<FilePlan> plans;  // in file-name order, the order they are added in
  std::vector<ClipJob*> jobs;   // in the same order
  std::vector<size_t> order;    // indices into jobs, longest first: the order helpers take them in
  std::unique_ptr<std::atomic<int>[]> states;
  // What each name resolves to once added: the first job of that name, the list file of that name.
  std::map<std::string, size_t, std::less<>> clipJobs;
  std::map<std::string, const FilePlan*, std::less<>> listPlans;
  std::atomic<size_t> next{0}, unmade{0};
  std::atomic<bool> stopping{false};
  std::vector<std::jthread> helpers;  // last, so they are joined before anything they use goes

  Loading(const std::vector<std::filesystem::path>& files, size_t helperCount) {
    plans.reserve(files.size());
    for (const auto& file : files) plans.emplace_back(file);
    for (auto& plan : plans) {
      if (plan.isList) listPlans.try_emplace(plan.stem, &plan);
      for (auto& job : plan.jobs) {
        clipJobs.try_emplace(job.name, jobs.size());
        jobs.push_back(&job);
      }
    }
    order.resize(jobs.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return jobs[a]->Cost() > jobs[b]->Cost(); });
    states = std::make_unique<std::atomic<int>[]>(jobs.size());
    unmade = jobs.size();
    for (size_t i = 0; i < std::min(helperCount, jobs.size()); ++i) helpers.emplace_back([this] { Help(); });
  }
  ~Loading() { stopping = true; }

  void Help() {
    for (size_t k = next++; k < order.size() && !stopping; k = next++) Make(order[k]);
  }
  void Make(size_t i) {
    int expected = waiting;
    if (!states[i].compare_exchange_strong(expected, claimed)) return;
    jobs[i]->Run();
    states[i] = made;
    states[i].notify_all();
    --unmade;
  }
  // The clip of jobs[i], made here if nobody has begun it.
  const AudioClip* Await(size_t i) {
    Make(i);
    for (int state = states[i]; state != made; state = states[i]) states[i].wait(state);
    return jobs[i]->clip.get();
  }
  void AwaitAll() {
    for (size_t i : order) Await(i);
  }
  bool Done() const { return unmade == 0; }
};

namespace {

int Threads() { return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u)); }

// The folder's description files in name order; empty, with an error, if it cannot be read.
std::vector<std::filesystem::path> DescriptionFiles(const std::filesystem::path& folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (auto it = std::filesystem::directory_iterator(folder, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (it->path().extension() == ".json" && it->is_regular_file(ec)) files.push_back(it->path());
  }
  if (ec) {
    Log::Always(LogLevel::Error, "sounds: cannot read folder " + folder.string() + ": " + ec.message());
    return {};
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

AudioClipLibrary::AudioClipLibrary() = default;
AudioClipLibrary::~AudioClipLibrary() = default;

size_t AudioClipLibrary::LoadFolder(const std::filesystem::path& folder) {
  return Load(DescriptionFiles(folder));
}

size_t AudioClipLibrary::LoadFile(const std::filesystem::path& file) { return Load({file}); }

size_t AudioClipLibrary::Load(const std::vector<std::filesystem::path>& files) {
  std::lock_guard lock(mutex);
  Settle();
  // The caller works too, on the jobs no helper has taken yet.
  Start(files, Threads() - 1);
  return Settle();
}

void AudioClipLibrary::LoadFolderInBackground(const std::filesystem::path& folder) {
  std::lock_guard lock(mutex);
  Settle();
  Start(DescriptionFiles(folder), Threads());
}

// Synthesis only reads its own job, so the jobs can run on any thread; the long music loops
// dominate, and spreading them keeps start-up short.
void AudioClipLibrary::Start(const std::vector<std::filesystem::path>& files, int helpers) {
  if (!files.empty()) loading = std::make_unique<Loading>(files, static_cast<size_t>(std::max(helpers, 0)));
}

// Finishes a load in progress, helping with what no helper has begun, and adds its clips.
size_t AudioClipLibrary::Settle() const {
  if (!loading) return 0;
  loading->AwaitAll();
  std::unique_ptr<Loading> finished = std::move(loading);
  size_t added = 0;
  for (auto& plan : finished->plans) added += Commit(plan);
  return added;
}

void AudioClipLibrary::SettleIfMade() const {
  if (loading && loading->Done()) Settle();
}

size_t AudioClipLibrary::Commit(FilePlan& plan) const {
  auto publish = [](const ClipSynth::Report& report) {
    for (const auto& warning : report.warnings) Log::Warning(warning);
    for (const auto& error : report.errors) Log::Always(LogLevel::Error, error);
  };
  publish(plan.report);
  const size_t before = clips.size();
  std::vector<const AudioClip*> members;
  for (auto& job : plan.jobs) {
    publish(job.report);
    members.push_back(AddOwned(std::move(job.clip)));
  }
  if (plan.isList) AddList(plan.stem, std::move(members));
  return clips.size() - before;
}

const AudioClip* AudioClipLibrary::Add(AudioClip clip) {
  std::lock_guard lock(mutex);
  Settle();
  return AddOwned(std::make_unique<AudioClip>(std::move(clip)));
}

const AudioClip* AudioClipLibrary::AddOwned(std::unique_ptr<AudioClip> clip) const {
  auto [it, inserted] = clips.try_emplace(clip->Name());
  if (!inserted) {
    Log::Warning("sounds: a second clip named '" + clip->Name() + "' was ignored");
    return it->second.get();
  }
  it->second = std::move(clip);
  return it->second.get();
}

void AudioClipLibrary::AddList(const std::string& name, std::vector<const AudioClip*> members) const {
  std::erase(members, nullptr);
  if (!lists.try_emplace(name, std::move(members)).second)
    Log::Warning("sounds: a second list named '" + name + "' was ignored");
}

// The clip of that name as it is, or as it will be once the load in progress is added.
const AudioClip* AudioClipLibrary::Lookup(std::string_view name) const {
  auto it = clips.find(name);
  if (it != clips.end()) return it->second.get();
  if (!loading) return nullptr;
  auto job = loading->clipJobs.find(name);
  return job != loading->clipJobs.end() ? loading->Await(job->second) : nullptr;
}

const AudioClip* AudioClipLibrary::Find(std::string_view name) const {
  std::lock_guard lock(mutex);
  SettleIfMade();
  if (const AudioClip* clip = Lookup(name)) return clip;
  Log::Warning("sounds: no clip named '" + std::string(name) + "'");
  return nullptr;
}

std::vector<const AudioClip*> AudioClipLibrary::FindList(std::string_view name) const {
  std::lock_guard lock(mutex);
  SettleIfMade();
  if (auto it = lists.find(name); it != lists.end()) return it->second;
  if (loading) {
    if (auto plan = loading->listPlans.find(name); plan != loading->listPlans.end()) {
      std::vector<const AudioClip*> members;
      for (const auto& job : plan->second->jobs) members.push_back(Lookup(job.name));
      return members;
    }
  }
  Log::Warning("sounds: no clip list named '" + std::string(name) + "'");
  return {};
}

bool AudioClipLibrary::Contains(std::string_view name) const {
  std::lock_guard lock(mutex);
  return clips.contains(name) || (loading && loading->clipJobs.contains(name));
}

bool AudioClipLibrary::ContainsList(std::string_view name) const {
  std::lock_guard lock(mutex);
  return lists.contains(name) || (loading && loading->listPlans.contains(name));
}

std::vector<std::string> AudioClipLibrary::Names() const {
  std::lock_guard lock(mutex);
  Settle();
  std::vector<std::string> names;
  for (const auto& [name, clip] : clips) names.push_back(name);
  return names;
}

size_t AudioClipLibrary::Size() const {
  std::lock_guard lock(mutex);
  Settle();
  return clips.size();
}

const AudioClipLibrary& AudioClipLibrary::Shared(const std::filesystem::path& folder) {
  static std::mutex guard;
  static std::map<std::string, std::unique_ptr<AudioClipLibrary>> libraries;
  std::lock_guard lock(guard);
  auto& library = libraries[std::filesystem::weakly_canonical(folder).string()];
  if (!library) {
    library = std::make_unique<AudioClipLibrary>();
    library->LoadFolderInBackground(folder);
  }
  return *library;
}

}  // namespace Engine
