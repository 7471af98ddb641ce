#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/video/VideoPlayer.h"
#include "game/services/PromotionConfig.h"
#include "game/services/TypeMoreGamePanel.h"

namespace Tessel {

// One tile of a cross-promotion panel: a game's name, description and creative (a picture or a
// video), opening the game's store link when tapped.
class AppInfoItem : public Engine::Component {
 public:
  enum class State { None = 0, Loading = 1, Playing = 2 };
  // Where the picture on show came from: downloaded in this run, the creative cache, or the
  // game's icon because its creative could not be decoded.
  enum class Source { Server, Cache, Default };

  // Set by designers.
  Engine::Ref<Engine::GameObject> gAds;
  Engine::Ref<Engine::UiImage> Icon;  // its own object's image when not set
  Engine::Ref<Engine::Text> Name;
  Engine::Ref<Engine::Text> Des;  // optional

  std::optional<PromotionConfig> config;
  Engine::Ref<Engine::VideoPlayer> videoPlayer;  // added when the object has none
  TypeMoreGamePanel typeMoreGamePanel = TypeMoreGamePanel::EndGame_SceneLevel;
  State nowState = State::None;
  Source source = Source::Server;

  void LoadInfo(const PromotionConfig& info, TypeMoreGamePanel type);
  void OnOpenButtonClick();
  // The store link a tap opens, or empty when the game's Url is not a web address.
  std::string Link() const;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  struct Download;

  void LoadCreative();
  Engine::Routine ImageRoutine();
  Engine::Routine VideoRoutine();
  Engine::Routine IconRoutine();
  // Fetches `url` into `into`, awaited by the routines.
  Engine::Routine Fetch(std::string url, size_t maxBytes, std::shared_ptr<Download> into);
  // The bytes as a picture on show, or false when they are no picture.
  bool ShowPicture(const std::string& bytes, Source from, const std::string& what);
  void ShowTexture(Engine::SpritePtr texture);
  void FallBackToIcon(const std::string& why);
  void OnPrepared(Engine::VideoPlayer& player);
  void OnVideoError();
  void Hide(Engine::Component* part);

  bool videoFailed = false;
};

}  // namespace Tessel
