#include "game/services/PromotionServer.h"

#include "engine/platform/Settings.h"

namespace Tessel {

std::string PromotionServer::DocumentUrl() {
  std::string base = Engine::Settings::GetString(urlSetting, "");
  if (base.empty()) return {};
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/api/cross_promotion?PackageName=" + packageName + "&Platform=" + std::to_string(platform);
}

double PromotionServer::TimeoutSeconds() { return Engine::Settings::GetNumber(timeoutSetting, 10, 0.1, 600); }

}  // namespace Tessel
