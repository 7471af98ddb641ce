#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace Tessel::UI {

class UILevelMakeUp;

// One entry of the bonus-level list: the character's picture and the level number. Levels up to
// the player's current one play at once; later ones are locked until a rewarded video unlocks
// them for good.
class ItemLevelMakeUp : public Engine::Component {
 public:
  static constexpr const char* placement = "video_choose_make_up";

  // Set by designers.
  Engine::Ref<Engine::Button> btnAll;
  Engine::Ref<Engine::UiImage> imgLvl;
  Engine::Ref<Engine::GameObject> objLock;
  Engine::Ref<Engine::Text> txtLvl;

  // The list the entry belongs to; the list sets it when it fills, so choosing a level closes it.
  Engine::Ref<UILevelMakeUp> uiLevelMakeUp;

  int numLevelMakeUp = 0;     // level number, from 1
  bool isWatchVideo = false;  // locked: needs a video
  bool isTouchDone = false;   // tapped since the last set-up

  // Sets the entry up for the level at index numLvl (from 0) of the game manager's level order.
  void Init(int numLvl);
  void OnClickBtnAll();
  void OnClickBtnPlay();
  void OnClickBtnVideo();
  // Starts the level from its first step and keeps it unlocked.
  void LoadLvl();

  bool Invoke(std::string_view operation) override;

 protected:
  void Awake() override;

 private:
  void ShowPicture(int numLvl);
};

}  // namespace Tessel::UI
