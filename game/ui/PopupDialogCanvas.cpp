#include "game/ui/PopupDialogCanvas.h"

#include "engine/core/GameObject.h"
#include "game/audio/SoundManager.h"

namespace Tessel::UI {

void PopupDialogCanvas::OnAwake() {
  if (!isShow) Hide();
  if (btnClose) btnClose->onClick.AddListener([this] { Hide(); });
}

void PopupDialogCanvas::Show(const std::string& txt) {
  isShow = true;
  if (text) text->text = txt;
  gameObject().SetActive(true);
}

void PopupDialogCanvas::Hide() {
  if (!IsAlive()) return;
  gameObject().SetActive(false);
  isShow = false;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

}  // namespace Tessel::UI
