#include "content/levels/prefabs/ToolPrefabs.h"

#include <map>

#include "content/levels/prefabs/cleaning/CleaningPrefabs.h"
#include "content/levels/prefabs/eyes/EyePrefabs.h"
#include "content/levels/prefabs/hair/HairPrefabs.h"
#include "content/levels/prefabs/heat/HeatPrefabs.h"
#include "content/levels/prefabs/masks/MaskPrefabs.h"
#include "content/levels/prefabs/medicine/MedicinePrefabs.h"
#include "content/levels/prefabs/mouth/MouthPrefabs.h"
#include "content/levels/prefabs/suction/SuctionPrefabs.h"
#include "content/levels/prefabs/suture/SuturePrefabs.h"
#include "content/levels/prefabs/tweezers/TweezersPrefabs.h"

namespace Content {

namespace {

std::map<std::string, ToolPrefabs::Prefab>& Table() {
  static std::map<std::string, ToolPrefabs::Prefab> table;
  return table;
}

// Every tool family, once, before the first lookup or test registration (so a test's prefab
// replaces a family's, never the other way round); a new family adds its line here. Levels are
// built on the main thread only.
void RegisterFamilies() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  HairPrefabs::Register();
  CleaningPrefabs::Register();
  EyePrefabs::Register();
  MedicinePrefabs::Register();
  MaskPrefabs::Register();
  TweezersPrefabs::Register();
  MouthPrefabs::Register();
  SuctionPrefabs::Register();
  HeatPrefabs::Register();
  SuturePrefabs::Register();
}

}  // namespace

void ToolPrefabs::Register(const std::string& field, Prefab prefab) {
  RegisterFamilies();
  Table()[field] = std::move(prefab);
}

ToolPrefabs::Prefab ToolPrefabs::Remove(const std::string& field) {
  RegisterFamilies();
  auto it = Table().find(field);
  if (it == Table().end()) return {};
  Prefab prefab = std::move(it->second);
  Table().erase(it);
  return prefab;
}

const ToolPrefabs::Prefab* ToolPrefabs::Find(const std::string& field) {
  RegisterFamilies();
  auto it = Table().find(field);
  return it == Table().end() ? nullptr : &it->second;
}

}  // namespace Content
