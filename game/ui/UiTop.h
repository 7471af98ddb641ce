#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/Types.h"

namespace Tessel {
class PlayerDataManager;
}

namespace Tessel::UI {

// The strip above every screen: the coin counter, which counts to each new total and bumps the
// coin icon, a settings button, and the full-screen picture behind a level.
class UiTop : public Engine::Component {
 public:
  static constexpr float coinCountSeconds = 0.3f;
  static constexpr float bumpScale = 1.4f;
  static constexpr float bumpUpSeconds = 0.1f;
  static constexpr float bumpDownSeconds = 0.05f;

  // Set by designers.
  Engine::Ref<Engine::Text> txtGold;
  Engine::Ref<Engine::Transform> transCoin;
  Engine::Ref<Engine::Button> btnSetting;
  // Drawn in the scene, behind the level's art, rather than on the bar's canvas (which is in
  // front of everything); the in-game state and the finale set its picture and show it.
  Engine::Ref<Engine::SpriteRenderer> imgBG;

  Engine::Tween tweenCoin;  // made on first use and kept, so a change restarts it
  int tmpCoin = 0;          // the number on show

  // Only clicks: the settings panel opens through its own control.
  void OnClickBtnSetting() {}
  void UpdateUIHaveAnim(TypeItem type);
  // Counts the text from the number on show to `coin`.
  void SetTextCoin(int coin);
  void PlayAnimationScale(Engine::Transform& transformScale);

  bool Invoke(std::string_view operation) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowCoin(int coin);
  static int CurrentGold();

  Engine::Ref<PlayerDataManager> subscribedTo;
  int subscription = 0;
};

}  // namespace Tessel::UI
