#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace Tessel::UI {

class ItemInsta;

// The photo feed's large view of one photo with its likes. It shows a full-size copy of the
// thumbnail's photo, or the picture the camera saved of the look when there is one.
class PostIns : public Engine::Component {
 public:
  static constexpr float photoScale = 1;

  // Set by designers.
  Engine::Ref<Engine::Button> btnBack;
  Engine::Ref<Engine::Transform> parentBGActor;
  Engine::Ref<Engine::Text> textLike;
  Engine::Ref<Engine::UiImage> imgPhoto;  // the camera's saved picture; hidden without one

  Engine::Ref<Engine::GameObject> itemBgActor;  // the large photo
  bool isTurnOff = false;                       // the back button has acted

  // Shows a copy of the photo of thumbnail itemNew with numLike likes.
  void Init(const ItemInsta& itemNew, int numLike);
  void OnClinkBack();

  bool Invoke(std::string_view operation) override;

 private:
  void CopyPhoto(const ItemInsta& itemNew);
  void ShowSavedPicture(int numTexture);

  int backHandle = 0;
};

}  // namespace Tessel::UI
