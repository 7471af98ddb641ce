#pragma once

#include <string>

namespace Tessel {

// The studio's promotion server as this machine's settings name it: "promotion_url" (scheme, host
// and port) and "promotion_timeout" (seconds every promotion download may take, default 10).
class PromotionServer {
 public:
  static constexpr const char* urlSetting = "promotion_url";
  static constexpr const char* timeoutSetting = "promotion_timeout";
  static constexpr const char* packageName = "com.mirrow.arcade.dash";  // this game, as the server knows it
  static constexpr int platform = 0;

  // The document's address; empty when no server is set.
  static std::string DocumentUrl();
  static double TimeoutSeconds();
};

}  // namespace Tessel
