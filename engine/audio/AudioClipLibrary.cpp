#include "engine/audio/AudioClipLibrary.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/audio/ClipSynth.h"
#include "engine/core/Log.h"
#include "engine/platform/AssetName.h"
#include "engine/platform/JsonReader.h"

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
  AudioClip clip;
  ClipSynth::Report report;

  void Run() {
    clip = silent ? AudioClip::Silent(name, ClipSynth::silentLength)
                  : ClipSynth::BuildLazy(description, name, source, &report);
  }
  // Roughly how long making the samples takes: the clip's length times its layers; effects
  // without a length are short.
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
    std::string problem;
    if (auto parsed = JsonReader::ReadFile(file, ClipSynth::maxDescriptionBytes, problem)) {
      document = std::move(*parsed);
      return true;
    }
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

size_t AudioClipLibrary::LoadFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (auto it = std::filesystem::directory_iterator(folder, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (it->path().extension() == ".json" && it->is_regular_file(ec)) files.push_back(it->path());
  }
  if (ec) {
    Log::Always(LogLevel::Error, "sounds: cannot read folder " + folder.string() + ": " + ec.message());
    return 0;
  }
  std::sort(files.begin(), files.end());
  return Load(files);
}

size_t AudioClipLibrary::LoadFile(const std::filesystem::path& file) { return Load({file}); }

size_t AudioClipLibrary::Load(const std::vector<std::filesystem::path>& files) {
  std::vector<FilePlan> plans;
  std::vector<ClipJob*> jobs;
  plans.reserve(files.size());
  for (const auto& file : files) plans.emplace_back(file);
  for (auto& plan : plans)
    for (auto& job : plan.jobs) jobs.push_back(&job);
  // The long music loops first: started last, one of them would finish well after the rest.
  std::stable_sort(jobs.begin(), jobs.end(),
                   [](const ClipJob* a, const ClipJob* b) { return a->Cost() > b->Cost(); });
  // Checking the descriptions is quick; the samples are made later (see Warm).
  for (ClipJob* job : jobs) job->Run();
  std::vector<std::string> order;
  for (ClipJob* job : jobs) order.push_back(job->name);

  size_t added = 0;
  for (auto& plan : plans) added += Commit(plan);
  std::vector<const AudioClip*> clipsToWarm;
  for (const std::string& name : order)
    if (auto it = clips.find(name); it != clips.end() && !it->second->IsReady())
      clipsToWarm.push_back(it->second.get());
  Warm(std::move(clipsToWarm));
  return added;
}

// Helpers make the samples of the new clips ahead of their first use, longest first, so the game
// seldom waits for one; a clip the game asks for before its turn is made at once on the game's
// thread. The helpers stop with the library.
void AudioClipLibrary::Warm(std::vector<const AudioClip*> order) {
  if (order.empty()) return;
  auto shared = std::make_shared<const std::vector<const AudioClip*>>(std::move(order));
  auto next = std::make_shared<std::atomic<size_t>>(0);
  const size_t helpers =
      std::min<size_t>(shared->size(), std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u));
  for (size_t i = 0; i < helpers; ++i)
    warmers.emplace_back([shared, next](std::stop_token stop) {
      for (size_t k = (*next)++; k < shared->size() && !stop.stop_requested(); k = (*next)++)
        (*shared)[k]->Samples();
    });
}

size_t AudioClipLibrary::Commit(FilePlan& plan) {
  auto publish = [](const ClipSynth::Report& report) {
    for (const auto& warning : report.warnings) Log::Warning(warning);
    for (const auto& error : report.errors) Log::Always(LogLevel::Error, error);
  };
  publish(plan.report);
  const size_t before = clips.size();
  std::vector<const AudioClip*> members;
  for (auto& job : plan.jobs) {
    publish(job.report);
    members.push_back(Add(std::move(job.clip)));
  }
  if (plan.isList) AddList(plan.stem, std::move(members));
  return clips.size() - before;
}

const AudioClip* AudioClipLibrary::Add(AudioClip clip) {
  auto [it, inserted] = clips.try_emplace(clip.Name());
  if (!inserted) {
    Log::Warning("sounds: a second clip named '" + clip.Name() + "' was ignored");
    return it->second.get();
  }
  it->second = std::make_unique<AudioClip>(std::move(clip));
  return it->second.get();
}

void AudioClipLibrary::AddList(const std::string& name, std::vector<const AudioClip*> members) {
  std::erase(members, nullptr);
  if (!lists.try_emplace(name, std::move(members)).second)
    Log::Warning("sounds: a second list named '" + name + "' was ignored");
}

namespace {
// Clips are named after their files; a name that could not be a file's is content's mistake.
bool Refused(std::string_view name) {
  const std::string problem = AssetName::Problem(name);
  if (!problem.empty())
    Log::Always(LogLevel::Warning, "sounds: the name '" + std::string(name.substr(0, 200)) + "' " + problem +
                                       "; it plays silence");
  return !problem.empty();
}
}  // namespace

const AudioClip* AudioClipLibrary::Find(std::string_view name) const {
  if (Refused(name)) return nullptr;
  auto it = clips.find(name);
  if (it != clips.end()) return it->second.get();
  Log::Warning("sounds: no clip named '" + std::string(name) + "'");
  return nullptr;
}

std::vector<const AudioClip*> AudioClipLibrary::FindList(std::string_view name) const {
  if (Refused(name)) return {};
  auto it = lists.find(name);
  if (it != lists.end()) return it->second;
  Log::Warning("sounds: no clip list named '" + std::string(name) + "'");
  return {};
}

std::vector<std::string> AudioClipLibrary::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, clip] : clips) names.push_back(name);
  return names;
}

const AudioClipLibrary& AudioClipLibrary::Shared(const std::filesystem::path& folder) {
  static std::mutex guard;
  // Never destroyed: their helpers may still be warming clips while the process exits.
  static auto* libraries = new std::map<std::string, std::unique_ptr<AudioClipLibrary>>;
  std::lock_guard lock(guard);
  auto& library = (*libraries)[std::filesystem::weakly_canonical(folder).string()];
  if (!library) {
    library = std::make_unique<AudioClipLibrary>();
    library->LoadFolder(folder);
  }
  return *library;
}

}  // namespace Engine
