#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The named sorting layers of one world, each with an order: renderers in a layer of lower
// order draw first. "Default" (order 0) always exists; content adds the rest at start-up.
class SortingLayers {
 public:
  SortingLayers();

  static SortingLayers& Current();  // the current world's table

  // Adds a layer, or moves an existing one to `order`.
  void Add(const std::string& name, int order);
  // Adds a layer above every layer so far (no change if it exists).
  void Add(const std::string& name);

  bool Contains(std::string_view name) const;
  // Unknown names draw as "Default", with one warning per name.
  int OrderOf(std::string_view name) const;
  std::vector<std::string> Names() const;  // lowest order first

  static constexpr const char* defaultLayer = "Default";

 private:
  std::map<std::string, int, std::less<>> orders;
  mutable std::set<std::string, std::less<>> warned;
};

}  // namespace Engine
