#include "game/services/PackageUtils.h"

#include <exception>

#include "engine/platform/InstalledApps.h"

namespace Tessel {

bool PackageUtils::CheckInstalled(std::string_view packageName) {
  try {
    return Engine::InstalledApps::IsInstalled(packageName);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace Tessel
