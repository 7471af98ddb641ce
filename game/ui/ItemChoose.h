#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"

namespace Tessel::UI {

// One card of an item offer: an item icon, free or behind a rewarded video. Its first tap after
// each set-up picks the item for the level's controller and closes the offer.
class ItemChoose : public Engine::Component {
 public:
  static constexpr float videoCardScale = 1.03f;
  static constexpr float freeCardScale = 0.97f;
  static constexpr const char* placement = "video_choose_item";

  // Set by designers.
  Engine::Ref<Engine::Button> btnChoose;
  Engine::Ref<Engine::UiImage> imgIcon;
  Engine::Ref<Engine::GameObject> objVideo;  // the video badge

  int numBtn = 0;             // the card's index, from its set-up
  bool isWatchVideo = false;  // the card needs a rewarded video
  bool isTouchBtn = false;    // tapped since its set-up

  // Sets up the card as item `numChoose` with `icon` at its native size times numScale.
  void Init(Engine::SpritePtr icon, bool isVideo, float numScale, int numChoose);
  void OnClickBtnChoose();
  void ChooseLvl();  // gives the pick to the level and closes the offer

  bool Invoke(std::string_view operation) override;
};

}  // namespace Tessel::UI
