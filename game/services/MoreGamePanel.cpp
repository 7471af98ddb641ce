#include "game/services/MoreGamePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/Reachability.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/time/Time.h"
#include "game/services/PackageUtils.h"
#include "game/services/PromotionServer.h"

namespace Tessel {

namespace {

// The run's document lives with the world, so a relaunch fetches again.
struct PromotionData {
  std::optional<AppPromotion> document;
};

PromotionData& Shared() { return Engine::World::Current().Subsystem<PromotionData>(); }

Engine::PreferenceStore* Store() {
  return Engine::World::HasCurrent() ? Engine::World::Current().preferences : nullptr;
}

}  // namespace

const AppPromotion* MoreGamePanel::data() {
  if (!Engine::World::HasCurrent()) return nullptr;
  const auto& document = Shared().document;
  return document ? &*document : nullptr;
}

void MoreGamePanel::Start() {
  // Every panel reports itself as the win screen's, whatever the designer set.
  type = TypeMoreGamePanel::EndGame_SceneLevel;
  for (auto& tile : listGames)
    if (tile) tile->gameObject().SetActive(false);
  if (data())
    Fill();
  else if (Engine::Reachability::IsReachable())
    Request();
  else
    LoadText(Cached());
}

void MoreGamePanel::Update() {
  // Real time, and only while the panel is on screen (Update runs only then).
  sinceFill += Engine::Time::unscaledDeltaTime();
  if (timeToLoadPromo <= 0 || sinceFill < timeToLoadPromo) return;
  sinceFill = 0;
  Fill();
}

std::string MoreGamePanel::Cached() const {
  const Engine::PreferenceStore* store = Store();
  return store ? store->GetString(cacheKey, PromoteDefault) : PromoteDefault;
}

void MoreGamePanel::Request() {
  const std::string url = PromotionServer::DocumentUrl();
  if (url.empty()) {
    Engine::Log::Info(std::string("promotion: no '") + PromotionServer::urlSetting +
                      "' setting; no games shown");
    return;
  }
  // One byte over the limit tells an oversized document from one that just fits.
  Engine::HttpClient::Request request{url, PromotionServer::TimeoutSeconds(),
                                      AppPromotion::maxDocumentBytes + 1};
  Engine::HttpClient::Current().Get(
      request, Token(),
      [this, url](const Engine::HttpClient::Response& response) { OnAnswer(url, response); });
}

void MoreGamePanel::OnAnswer(const std::string& url, const Engine::HttpClient::Response& response) {
  if (response.failure == Engine::HttpClient::Failure::TooLarge) {
    Engine::Log::Warning("promotion: the list from " + url + " is larger than " +
                         std::to_string(AppPromotion::maxDocumentBytes) + " bytes; the cached list is used");
    LoadText(Cached());
    return;
  }
  if (!response.Ok()) {
    const std::string why = response.failure == Engine::HttpClient::Failure::None
                                ? "HTTP " + std::to_string(response.status)
                                : std::string(Engine::HttpClient::FailureName(response.failure));
    // As a failed request: nothing shown, the cache kept for an offline start.
    Engine::Log::Info("promotion: " + url + " could not be fetched (" + why + ")");
    return;
  }
  std::string problem;
  if (!AppPromotion::Parse(response.body, problem)) {
    // A bad answer must not replace a good cached list.
    Engine::Log::Warning("promotion: the list from " + url + " is refused (" + problem +
                         "); the cached list is used");
    LoadText(Cached());
    return;
  }
  if (Engine::PreferenceStore* store = Store()) store->SetString(cacheKey, response.body);
  LoadText(Cached());
}

void MoreGamePanel::LoadText(const std::string& text) {
  if (text.empty()) return;
  std::string problem;
  std::optional<AppPromotion> document = AppPromotion::Parse(text, problem);
  if (!document) {
    Engine::Log::Warning("promotion: the stored list cannot be read (" + problem + ")");
    return;
  }
  Shared().document = std::move(document);
  Fill();
}

void MoreGamePanel::Fill() {
  const AppPromotion* promotion = data();
  if (!promotion || promotion->App.empty()) return;
  std::vector<PromotionConfig> candidates = promotion->App;
  for (size_t i = candidates.size(); i-- > 0;)
    if (PackageUtils::CheckInstalled(candidates[i].PackageName)) candidates.erase(candidates.begin() + i);
  for (auto& tile : listGames) {
    if (candidates.empty()) break;
    if (!tile) continue;
    const int pick = Engine::Random::Range(0, static_cast<int>(candidates.size()));
    PromotionConfig game = std::move(candidates[pick]);
    candidates.erase(candidates.begin() + pick);
    tile->gameObject().SetActive(true);
    tile->LoadInfo(game, type);
  }
}

}  // namespace Tessel
