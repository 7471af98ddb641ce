#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/data/Types.h"

namespace Tessel::UI {

class UiTop;
class UiMainLobby;
class UiWin;
class UILevelMakeUp;
class UIInsta;
class UIGameplay;
class UIConversation;
class UIEnd;
class UIInGame;
class LuckyWheel;
class UITut;
class UIUpgrade;
class UILoadingAds;
class UISetting;
namespace Shop {
class ShopCharacter;
}

// The main scene's registry of screens, all set by designers, with the few openings and
// closings that the game flow uses.
class UiController : public Engine::Component {
 public:
  Engine::Ref<UiTop> uiTop;
  Engine::Ref<UiMainLobby> uiMainLobby;
  Engine::Ref<UiWin> uiWin;
  Engine::Ref<Shop::ShopCharacter> shopCharacter;
  Engine::Ref<UILevelMakeUp> uiLevelMakeUp;
  Engine::Ref<UIInsta> uiInsta;
  Engine::Ref<UIGameplay> uiGameplay;
  Engine::Ref<UIConversation> uiConversation;
  Engine::Ref<UIEnd> uiEnd;
  Engine::Ref<UIInGame> uiInGame;
  Engine::Ref<LuckyWheel> luckyWheel;
  Engine::Ref<Engine::GameObject> loading;  // the loading overlay, a plain object
  Engine::Ref<UITut> uiTut;
  Engine::Ref<UIUpgrade> uiUpgrade;
  Engine::Ref<UILoadingAds> uiLoadingAds;
  Engine::Ref<UISetting> uiSetting;

  // The back button (Escape in the window): closes the popup or screen in front; in a level with
  // nothing open it opens the settings, which pause the game; in the lobby it does nothing.
  void OnBackPressed();

  // Shows the lobby: at start-up and whenever a level is left.
  void Init();
  // Closes everything a level had open.
  void ResetUIInGame();
  // The amount is not shown: the win screen works out what it shows itself.
  void OpenUiWin(int gold);
  void OpenShopCharacter();
  void OpenLuckyWheel();
  // Rewards reach the player before this is called, so there is nothing left to show.
  void OpenPopupReward(int reward, TypeGift type) {}
  void OpenLoading(bool isLoading);
  // A level of this type is in: what its later screens show is set now, to be made ahead.
  void PrepareForLevel(TypeLevel type);

 protected:
  void Awake() override;

 private:
  bool CloseFrontPopup();
};

}  // namespace Tessel::UI
