#include "fuzz/SoundBudget.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/audio/ClipDescription.h"
#include "engine/audio/ClipSynth.h"
#include "engine/platform/JsonReader.h"

namespace Fuzz {

namespace {

using nlohmann::json;
using Desc = Engine::ClipDescription;

double Work(const json& clip) {
  std::string error;
  const auto description = Desc::Parse(clip, "budget", error);
  if (!description) return 0;  // refused before any rendering
  double work = 0;
  for (const auto& layer : description->layers) {
    const bool grains = layer.kind == Desc::Kind::Crackle || layer.kind == Desc::Kind::Bubbles;
    work += layer.repeat * layer.duration * (grains ? std::max(1.0, layer.density * layer.grain) : 1.0);
  }
  return work;
}

// The clips a list file describes, each with the list's defaults under it, as the library reads them.
double ListWork(const json& document) {
  const json defaults = document.value("defaults", json::object());
  const json& clips = document["clips"];
  if (!clips.is_array()) return 0;
  double work = 0;
  for (const auto& entry : clips) {
    json clip = defaults.is_object() ? defaults : json::object();
    if (entry.is_object()) clip.merge_patch(entry);
    work += Work(clip);
  }
  return work;
}

}  // namespace

bool SoundBudget::Allows(std::string_view text) {
  // What the readers refuse (not JSON, too deep, too large) costs nothing to render.
  std::string error;
  const std::optional<json> parsed =
      Engine::JsonReader::Parse(text, Engine::ClipSynth::maxDescriptionBytes, error);
  if (!parsed) return true;
  const json& document = *parsed;
  const bool list = document.is_object() && document.contains("clips");
  return (list ? ListWork(document) : Work(document)) <= seconds;
}

}  // namespace Fuzz
