#include "engine/render/SortingLayers.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

SortingLayers::SortingLayers() { orders[defaultLayer] = 0; }

SortingLayers& SortingLayers::Current() { return World::Current().Subsystem<SortingLayers>(); }

void SortingLayers::Add(const std::string& name, int order) { orders[name] = order; }

void SortingLayers::Add(const std::string& name) {
  if (Contains(name)) return;
  int top = orders.begin()->second;
  for (const auto& [layer, order] : orders) top = std::max(top, order);
  orders[name] = top + 1;
}

bool SortingLayers::Contains(std::string_view name) const { return orders.find(name) != orders.end(); }

int SortingLayers::OrderOf(std::string_view name) const {
  if (auto it = orders.find(name); it != orders.end()) return it->second;
  if (warned.insert(std::string(name)).second)
    Log::Warning("sorting layer '" + std::string(name) + "' is not registered; drawing it as Default");
  return orders.find(defaultLayer)->second;
}

std::vector<std::string> SortingLayers::Names() const {
  std::vector<std::pair<int, std::string>> byOrder;
  for (const auto& [name, order] : orders) byOrder.emplace_back(order, name);
  std::stable_sort(byOrder.begin(), byOrder.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<std::string> out;
  for (auto& entry : byOrder) out.push_back(std::move(entry.second));
  return out;
}

}  // namespace Engine
