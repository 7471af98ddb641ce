#pragma once

#include <string_view>

namespace Tessel {

// Asks the phone whether another app is installed.
class PackageUtils {
 public:
  // False when it is not, and when the query fails.
  static bool CheckInstalled(std::string_view packageName);
};

}  // namespace Tessel
