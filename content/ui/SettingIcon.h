#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"

namespace Tessel {
class PlayerDataManager;
}

namespace Content {

// Keeps a button's picture on the stored state of one setting, whichever control changed it
// (the lobby's speaker shows the sound setting the settings panel also switches).
class SettingIcon : public Engine::Component {
 public:
  using Getter = bool (Tessel::PlayerDataManager::*)() const;

  Engine::Ref<Engine::UiImage> image;
  Getter setting = nullptr;
  Engine::SpritePtr spriteOn;
  Engine::SpritePtr spriteOff;

  void Refresh();

 protected:
  void OnEnable() override { Refresh(); }
  void LateUpdate() override { Refresh(); }
};

}  // namespace Content
