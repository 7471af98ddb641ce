#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/net/HttpClient.h"
#include "game/services/AppInfoItem.h"
#include "game/services/AppPromotion.h"
#include "game/services/TypeMoreGamePanel.h"
#include "game/ui/UICanvas.h"

namespace Tessel {

// The cross-promotion panel: a few tiles of the studio's other games, from the promotion server's
// document (kept in the preference store for offline starts), leaving out games already installed,
// reshuffled every timeToLoadPromo seconds of real time while it is on screen. The document is
// fetched once per run, by the first panel that starts; later panels share it.
class MoreGamePanel : public UI::UICanvas {
 public:
  static constexpr const char* cacheKey = "VeltoPromoJsonCache";

  // Set by designers.
  std::vector<Engine::Ref<AppInfoItem>> listGames;
  std::string PromoteDefault;  // the document to use when none is cached
  TypeMoreGamePanel type = TypeMoreGamePanel::SceneMainHome;
  float timeToLoadPromo = 20;

  // The document of this run, shared by every panel; null until one has been loaded.
  static const AppPromotion* data();

  // Fills the tiles with games picked at random from those not installed.
  void Fill();

 protected:
  void Start() override;
  void Update() override;

 private:
  void Request();
  void OnAnswer(const std::string& url, const Engine::HttpClient::Response& response);
  void LoadText(const std::string& text);
  std::string Cached() const;

  double sinceFill = 0;
};

}  // namespace Tessel
