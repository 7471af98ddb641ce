#include "content/levels/rig/ToolSpec.h"

#include <stdexcept>

namespace Content {

namespace {

Engine::Vector2 PointOf(const nlohmann::json& value) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
    throw std::runtime_error("a point is [x, y] in art units");
  return {value[0].get<float>(), value[1].get<float>()};
}

template <typename T>
void Read(const nlohmann::json& entry, const char* key, T& into) {
  if (entry.contains(key)) into = entry.at(key).get<T>();
}

ToolColour ColourOf(const nlohmann::json& value) {
  ToolColour colour;
  Read(value, "look", colour.look);
  Read(value, "icon", colour.icon);
  Read(value, "isVideo", colour.isVideo);
  return colour;
}

}  // namespace

ToolSpec ToolSpec::FromJson(const std::string& field, const nlohmann::json& entry) {
  ToolSpec spec;
  spec.field = field;
  try {
    if (!entry.is_object()) throw std::runtime_error("a tool is an object");
    Read(entry, "tool", spec.tool);
    Read(entry, "layers", spec.layers);
    if (entry.contains("points"))
      for (const auto& point : entry.at("points")) spec.points.push_back(PointOf(point));
    if (entry.contains("rest")) spec.rest = PointOf(entry.at("rest"));
    Read(entry, "brushSize", spec.brushSize);
    Read(entry, "distanceCheck", spec.distanceCheck);
    Read(entry, "type", spec.type);
    Read(entry, "isVideo", spec.isVideo);
    Read(entry, "icon", spec.icon);
    Read(entry, "numScale", spec.numScale);
    Read(entry, "isZoomOut", spec.isZoomOut);
    if (entry.contains("colours"))
      for (const auto& colour : entry.at("colours")) spec.colours.push_back(ColourOf(colour));
    if (entry.contains("extra")) spec.extra = entry.at("extra");
  } catch (const std::exception& e) {
    throw std::runtime_error("tool '" + field + "': " + e.what());
  }
  return spec;
}

}  // namespace Content
