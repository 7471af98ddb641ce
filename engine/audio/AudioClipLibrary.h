#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Engine {

// Every clip of the game, synthesised once from the descriptions in a folder and found by name.
// A file describes one clip named after the file, or a list ({"clips": [...]}) whose entries are
// named "<file>_<index>" unless they carry a "name"; the list is found under the file's name.
// Safe to use from several threads.
class AudioClipLibrary {
 public:
  AudioClipLibrary();
  // A load still running is stopped: clips no helper has begun are never made.
  ~AudioClipLibrary();
  AudioClipLibrary(const AudioClipLibrary&) = delete;
  AudioClipLibrary& operator=(const AudioClipLibrary&) = delete;

  // Reads every *.json in folder (not below it); returns how many clips it added. Clips are
  // synthesised on several threads, longest first, then added and reported in file-name order.
  // A bad file is logged and becomes a silent clip, so every name a designer gave still resolves.
  size_t LoadFolder(const std::filesystem::path& folder);
  // As LoadFolder, but returns once the descriptions are read and synthesises on helper threads.
  // A lookup waits only for the clips it asks for (making them itself if no helper has begun),
  // so what is needed first is ready soonest. Whatever needs the whole folder (Names, Size,
  // adding more) waits for all of it; the first call after the last clip is made logs the
  // folder's problems.
  void LoadFolderInBackground(const std::filesystem::path& folder);
  // Reads one description file.
  size_t LoadFile(const std::filesystem::path& file);
  // Adds a clip made elsewhere; a clip whose name is taken is refused with a warning.
  const AudioClip* Add(AudioClip clip);

  // nullptr and a warning when there is no clip of that name.
  const AudioClip* Find(std::string_view name) const;
  // The clips of a list file, in order; empty and a warning when there is no such list.
  std::vector<const AudioClip*> FindList(std::string_view name) const;
  bool Contains(std::string_view name) const;
  bool ContainsList(std::string_view name) const;

  std::vector<std::string> Names() const;
  size_t Size() const;

  // One library per folder for the whole process: clips never change, so tests and scene reloads
  // share them instead of synthesising everything again. The first call starts loading the
  // folder in the background and returns at once.
  static const AudioClipLibrary& Shared(const std::filesystem::path& folder);

 private:
  struct FilePlan;
  struct Loading;

  size_t Load(const std::vector<std::filesystem::path>& files);
  void Start(const std::vector<std::filesystem::path>& files, int helpers);
  size_t Settle() const;
  void SettleIfMade() const;
  size_t Commit(FilePlan& plan) const;
  const AudioClip* AddOwned(std::unique_ptr<AudioClip> clip) const;
  void AddList(const std::string& name, std::vector<const AudioClip*> members) const;
  const AudioClip* Lookup(std::string_view name) const;

  // Lookups finish a background load, so the maps change under const calls; `mutex` guards all.
  mutable std::mutex mutex;
  mutable std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
  mutable std::map<std::string, std::vector<const AudioClip*>, std::less<>> lists;
  mutable std::unique_ptr<Loading> loading;
};

}  // namespace Engine
