#include "content/levels/rig/ToolEntry.h"

#include <stdexcept>

#include "engine/platform/JsonReader.h"

namespace Content {

namespace {

float NumberOf(const nlohmann::json& value, const std::string& what) {
  const auto number = Engine::JsonReader::Number(value, -ToolEntry::maxNumber, ToolEntry::maxNumber);
  if (!number) throw std::runtime_error(what + " is a number from -1e6 to 1e6");
  return static_cast<float>(*number);
}

Engine::Vector2 PointOf(const nlohmann::json& value) {
  if (!value.is_array() || value.size() != 2) throw std::runtime_error("a point is [x, y] in art units");
  return {NumberOf(value[0], "a point's x"), NumberOf(value[1], "a point's y")};
}

template <typename T>
void Read(const nlohmann::json& entry, const char* key, T& into) {
  if (entry.contains(key)) into = entry.at(key).get<T>();
}

void Read(const nlohmann::json& entry, const char* key, float& into) {
  if (entry.contains(key)) into = NumberOf(entry.at(key), std::string("'") + key + "'");
}

ToolColour ColourOf(const nlohmann::json& value) {
  ToolColour colour;
  Read(value, "look", colour.look);
  Read(value, "icon", colour.icon);
  Read(value, "isVideo", colour.isVideo);
  return colour;
}

}  // namespace

ToolEntry ToolEntry::FromJson(const std::string& field, const nlohmann::json& entry) {
  ToolEntry toolEntry;
  toolEntry.field = field;
  try {
    if (!entry.is_object()) throw std::runtime_error("a tool is an object");
    Read(entry, "tool", toolEntry.tool);
    Read(entry, "layers", toolEntry.layers);
    if (entry.contains("points"))
      for (const auto& point : entry.at("points")) toolEntry.points.push_back(PointOf(point));
    if (entry.contains("rest")) toolEntry.rest = PointOf(entry.at("rest"));
    Read(entry, "brushSize", toolEntry.brushSize);
    Read(entry, "distanceCheck", toolEntry.distanceCheck);
    // A hit needs the tip within this distance: zero or less makes the step impossible.
    if (!(toolEntry.distanceCheck > 0))
      throw std::runtime_error("distanceCheck " + entry.at("distanceCheck").dump() +
                               " must be more than 0 (the hit radius, world units)");
    Read(entry, "type", toolEntry.type);
    Read(entry, "isVideo", toolEntry.isVideo);
    Read(entry, "icon", toolEntry.icon);
    Read(entry, "numScale", toolEntry.numScale);
    Read(entry, "isZoomOut", toolEntry.isZoomOut);
    if (entry.contains("colours"))
      for (const auto& colour : entry.at("colours")) toolEntry.colours.push_back(ColourOf(colour));
    if (entry.contains("extra")) toolEntry.extra = entry.at("extra");
  } catch (const std::exception& e) {
    throw std::runtime_error("tool '" + field + "': " + e.what());
  }
  return toolEntry;
}

void ToolEntry::Fault(const std::string& what) const {
  throw std::runtime_error("tool '" + field + "': " + what);
}

void ToolEntry::NeedLayers(std::size_t least, std::size_t most) const {
  if (layers.size() >= least && layers.size() <= most) return;
  const std::string bound = least == most           ? std::to_string(least)
                            : layers.size() < least ? "at least " + std::to_string(least)
                                                    : "at most " + std::to_string(most);
  Fault("needs " + bound + " character layer(s) in 'layers', has " + std::to_string(layers.size()));
}

void ToolEntry::NeedPoints() const {
  if (points.empty()) Fault("needs at least one point in 'points'");
}

const nlohmann::json* ToolEntry::Extra(const char* key) const {
  return extra.is_object() && extra.contains(key) ? &extra.at(key) : nullptr;
}

bool ToolEntry::ExtraBool(const char* key, bool fallback) const {
  const nlohmann::json* value = Extra(key);
  if (!value) return fallback;
  if (!value->is_boolean()) Fault(std::string("extra '") + key + "' is true or false");
  return value->get<bool>();
}

std::string ToolEntry::ExtraText(const char* key, const std::string& fallback) const {
  const nlohmann::json* value = Extra(key);
  if (!value) return fallback;
  if (!value->is_string()) Fault(std::string("extra '") + key + "' is a text");
  return value->get<std::string>();
}

std::vector<Engine::Vector2> ToolEntry::ExtraPoints(const char* key) const {
  const nlohmann::json* value = Extra(key);
  std::vector<Engine::Vector2> found;
  if (!value) return found;
  if (!value->is_array()) Fault(std::string("extra '") + key + "' is a list of [x, y]");
  for (const auto& point : *value) {
    if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number())
      Fault(std::string("extra '") + key + "' is a list of [x, y] in art units");
    found.push_back({point[0].get<float>(), point[1].get<float>()});
  }
  return found;
}

}  // namespace Content
