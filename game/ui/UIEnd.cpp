#include "game/ui/UIEnd.h"

#include "engine/core/GameObject.h"
#include "game/audio/SoundManager.h"
#include "game/data/PhotoAlbum.h"
#include "game/level/EndAction.h"
#include "game/ui/LevelLink.h"

namespace Tessel::UI {

namespace {
const Engine::OperationTable<UIEnd> operations{
    {"OnClickBtnCam", &UIEnd::OnClickBtnCam},
};
}  // namespace

bool UIEnd::Invoke(std::string_view operation) { return operations.Call(*this, operation); }

void UIEnd::Awake() {
  UICanvas::Awake();
  if (btnCamera)
    btnCamera->onClick.AddListener([screen = Engine::Ref<UIEnd>(this)] {
      if (UIEnd* self = screen.Get()) self->OnClickBtnCam();
    });
}

void UIEnd::Show(bool isShown, bool) {
  UICanvas::Show(isShown, false);
  if (isShown) isTouchBtnCam = false;
}

void UIEnd::OnClickBtnCam() {
  if (!isTouchBtnCam) {
    if (fxNhay) fxNhay->gameObject().SetActive(true);
    // The picture behind the photo record the win screen writes next.
    PhotoAlbum::TakePhoto();
  }
  isTouchBtnCam = true;
  if (EndAction* finale = LevelLink::Finale("the photo")) finale->GoWin();
  if (fxNhay) fxNhay->DORestart();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundIphoneCam();
}

}  // namespace Tessel::UI
