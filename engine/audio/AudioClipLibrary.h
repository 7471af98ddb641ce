#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Engine {

// Every clip of the game, synthesised once from the descriptions in a folder and found by name.
// A file describes one clip named after the file, or a list ({"clips": [...]}) whose entries are
// named "<file>_<index>" unless they carry a "name"; the list is found under the file's name.
class AudioClipLibrary {
 public:
  // Reads every *.json in folder (not below it); returns how many clips it added. The clips are
  // added and reported in file-name order at once; their samples are made (or read from the
  // content cache) on helper threads, longest first, or when first played, whichever is sooner.
  // A bad file is logged and becomes a silent clip, so every name a designer gave still resolves.
  size_t LoadFolder(const std::filesystem::path& folder);
  // Reads one description file.
  size_t LoadFile(const std::filesystem::path& file);
  // Adds a clip made elsewhere; a clip whose name is taken is refused with a warning.
  const AudioClip* Add(AudioClip clip);

  // nullptr and a warning when there is no clip of that name.
  const AudioClip* Find(std::string_view name) const;
  // The clips of a list file, in order; empty and a warning when there is no such list.
  std::vector<const AudioClip*> FindList(std::string_view name) const;
  bool Contains(std::string_view name) const { return clips.contains(name); }
  bool ContainsList(std::string_view name) const { return lists.contains(name); }

  std::vector<std::string> Names() const;
  size_t Size() const { return clips.size(); }

  // One library per folder for the whole process: clips never change, so tests and scene reloads
  // share them instead of synthesising everything again.
  static const AudioClipLibrary& Shared(const std::filesystem::path& folder);

 private:
  struct FilePlan;

  size_t Load(const std::vector<std::filesystem::path>& files);
  size_t Commit(FilePlan& plan);
  void Warm(std::vector<const AudioClip*> order);
  void AddList(const std::string& name, std::vector<const AudioClip*> members);

  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
  std::map<std::string, std::vector<const AudioClip*>, std::less<>> lists;
  std::vector<std::jthread> warmers;  // last: they stop before the clips they warm go
};

}  // namespace Engine
