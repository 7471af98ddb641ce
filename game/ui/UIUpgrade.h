#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/ui/UICanvas.h"

namespace Tessel::UI {

// The style-upgrade offer at the start of a level's finale, over a photo of the character on its
// own background. The first upgrade of an installation is free and cannot be declined; from
// then on it costs a rewarded video and the close button keeps the look.
class UIUpgrade : public UICanvas {
 public:
  static constexpr const char* upgradeFirstKey = "isUpgradeFirst";
  static constexpr const char* placement = "video_upgrade_style";

  // Set by designers.
  Engine::Ref<Engine::Button> btnUpgrade;
  Engine::Ref<Engine::Button> btnClose;
  Engine::Ref<Engine::GameObject> iconVideo;  // the video badge on the upgrade button
  Engine::Ref<Engine::Transform> parentBGActor;

  Engine::Ref<Engine::GameObject> itemBgActor;  // the photo on show
  bool isWatchVideo = false;
  bool isClickClose = false;

  // Called by the finale right after it shows the screen.
  void Init();
  void OnClickBtnUpgrade();
  void OnClickBtnClose();
  void OnReward();  // the upgrade, once earned

  bool Invoke(std::string_view operation) override;

 protected:
  void Awake() override;

 private:
  void MakePhoto();
};

}  // namespace Tessel::UI
