#pragma once

#include <string_view>

namespace Engine {

// Whether another app is installed: the "installed_apps" setting lists package names.
class InstalledApps {
 public:
  static bool IsInstalled(std::string_view packageName);
};

}  // namespace Engine
