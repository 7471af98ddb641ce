#include "content/audio/SoundDataBuilder.h"

#include "content/Assets.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Log.h"
#include "game/audio/SoundData.h"

namespace Content {

std::vector<std::string> SoundDataBuilder::Fill(Tessel::SoundData& data,
                                                const Engine::AudioClipLibrary& library) {
  std::vector<std::string> missing;
  // Contains first, so a missing name is reported once here rather than once per lookup.
  for (const auto& [name, field] : Tessel::SoundData::ClipFields()) {
    if (library.Contains(name))
      data.*field = library.Find(name);
    else
      missing.emplace_back(name);
  }
  for (const auto& [name, field] : Tessel::SoundData::ClipListFields()) {
    if (library.ContainsList(name))
      data.*field = library.FindList(name);
    else
      missing.emplace_back(name);
  }
  if (!missing.empty()) {
    std::string names;
    for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
    Engine::Log::Warning("SoundData: the sound library has nothing named " + names + "; those stay silent");
  }
  return missing;
}

std::vector<std::string> SoundDataBuilder::Fill(Tessel::SoundData& data) {
  return Fill(data, Assets::Sounds());
}

}  // namespace Content
