#include "content/levels/rig/ToolPrefabs.h"

#include <map>

namespace Content {

namespace {

std::map<std::string, ToolPrefabs::Prefab>& Table() {
  static std::map<std::string, ToolPrefabs::Prefab> table;
  return table;
}

}  // namespace

void ToolPrefabs::Register(const std::string& field, Prefab prefab) { Table()[field] = std::move(prefab); }

const ToolPrefabs::Prefab* ToolPrefabs::Find(const std::string& field) {
  auto it = Table().find(field);
  return it == Table().end() ? nullptr : &it->second;
}

}  // namespace Content
