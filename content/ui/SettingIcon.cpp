#include "content/ui/SettingIcon.h"

#include "game/data/PlayerDataManager.h"

namespace Content {

void SettingIcon::Refresh() {
  const Tessel::PlayerDataManager* data = Tessel::PlayerDataManager::Instance();
  Engine::UiImage* picture = image.Get();
  if (!picture || !setting) return;
  const bool isOn = !data || (data->*setting)();
  picture->sprite = isOn ? spriteOn : spriteOff;
}

}  // namespace Content
