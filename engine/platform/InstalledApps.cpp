#include "engine/platform/InstalledApps.h"

#include "engine/platform/Settings.h"

namespace Engine {

bool InstalledApps::IsInstalled(std::string_view packageName) {
  for (const auto& name : Settings::GetList("installed_apps"))
    if (name == packageName) return true;
  return false;
}

}  // namespace Engine
