#include "game/ui/PopupNoInternet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Reachability.h"
#include "engine/time/Time.h"
#include "game/services/VeltoRemoteConfig.h"

namespace Tessel::UI {

void PopupNoInternet::Awake() {
  // The first check comes on the first frame.
  timeCheckInternet = interval;
}

void PopupNoInternet::Update() {
  timeCheckInternet += Engine::Time::unscaledDeltaTime();
  if (timeCheckInternet < timeToCheckInternet) return;
  timeCheckInternet = 0;
  if (!VeltoRemoteConfig::GetBoolConfig(kCheckKey, true)) return;
  Check();
}

void PopupNoInternet::Check() {
  if (Engine::Reachability::IsReachable()) {
    Engine::Time::SetTimeScale(1);
    timeToCheckInternet = interval;
    SetPanelShown(false);
  } else {
    timeToCheckInternet = 1;
    SetPanelShown(true);
    Engine::Time::SetTimeScale(0);
  }
}

Engine::GameObject* PopupNoInternet::Panel() const {
  Engine::Transform& self = transform();
  return self.childCount() > 0 ? &self.GetChild(0)->gameObject() : nullptr;
}

bool PopupNoInternet::IsBlocking() const {
  const Engine::GameObject* panel = Panel();
  return panel && panel->activeSelf();
}

void PopupNoInternet::SetPanelShown(bool shown) {
  if (Engine::GameObject* panel = Panel()) panel->SetActive(shown);
}

}  // namespace Tessel::UI
