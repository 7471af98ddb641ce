#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// started without a shell. Headless runs only log it.
class UrlOpener {
 public:
  static bool IsAllowed(std::string_view url);
  static bool Open(const std::string& url);
  static void SetHeadless(bool headless);
  static const std::vector<std::string>& Opened();  // what was asked, in order
};

}  // namespace Engine
