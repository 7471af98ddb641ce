#include "game/ui/UiTop.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/data/PlayerDataManager.h"

namespace Tessel::UI {

namespace {
const Engine::OperationTable<UiTop> operations{{"OnClickBtnSetting", &UiTop::OnClickBtnSetting}};
}

bool UiTop::Invoke(std::string_view operation) { return operations.Call(*this, operation); }

void UiTop::Awake() {
  if (btnSetting)
    btnSetting->onClick.AddListener([self = Engine::Ref<UiTop>(this)] {
      if (self) self->OnClickBtnSetting();
    });
  PlayerDataManager* data = PlayerDataManager::Instance();
  if (!data) return;
  subscribedTo = data;
  subscription = data->actionUITop.AddListener([self = Engine::Ref<UiTop>(this)](TypeItem type) {
    if (self) self->UpdateUIHaveAnim(type);
  });
}

void UiTop::OnDestroy() {
  if (PlayerDataManager* data = subscribedTo.Get()) data->actionUITop.RemoveListener(subscription);
  subscribedTo.Reset();
}

void UiTop::UpdateUIHaveAnim(TypeItem type) {
  if (type != TypeItem::Coin) return;
  SetTextCoin(CurrentGold());
  if (transCoin) PlayAnimationScale(*transCoin);
}

void UiTop::SetTextCoin(int coin) {
  if (!tweenCoin.IsActive()) {
    tweenCoin =
        Engine::Tweens::To<int>(
            *this, [this] { return tmpCoin; }, [this](int value) { ShowCoin(value); }, coin, coinCountSeconds)
            .SetAutoKill(false)
            .OnComplete([this] { ShowCoin(CurrentGold()); });
  }
  // From the number on show, so a change while counting carries on from where the count is.
  tweenCoin.ChangeValues(tmpCoin, coin).Restart();
}

void UiTop::PlayAnimationScale(Engine::Transform& transformScale) {
  // A bump during a bump starts again from the size it has reached.
  Engine::Tweens::Kill(transformScale);
  Engine::Tweens::Scale(transformScale, bumpScale, bumpUpSeconds)
      .OnComplete([target = Engine::Ref<Engine::Transform>(transformScale)] {
        if (target) Engine::Tweens::Scale(*target, 1, bumpDownSeconds);
      });
}

void UiTop::ShowCoin(int coin) {
  tmpCoin = coin;
  if (txtGold) txtGold->text = std::to_string(coin);
}

int UiTop::CurrentGold() {
  if (GameManager* manager = GameManager::Instance()) return manager->Profile().GetGold();
  PlayerDataManager* data = PlayerDataManager::Instance();
  return data ? data->GetGold() : 0;
}

}  // namespace Tessel::UI
