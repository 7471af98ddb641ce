#pragma once

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

namespace Tessel::UI {

class PostIns;

// One small photo of the photo feed: a won level's finished look, made from the character's
// photo template and showing the items of that photo record. Tapping it opens the large view.
class ItemInsta : public Engine::Component {
 public:
  static constexpr float photoScale = 0.5f;

  // Set by designers.
  Engine::Ref<Engine::Button> btnItemIns;
  Engine::Ref<Engine::Transform> parentBGActor;
  Engine::Ref<PostIns> postIns;  // the feed's large view

  Engine::Ref<Engine::GameObject> itemBgActor;  // the photo on show
  int numLike = 0;
  int numTexture = -1;        // the photo record shown
  std::string photoTemplate;  // the template the photo was made from

  // Shows photo record numTexture.
  void Init(int numTexture);
  void OnClinkBtn();

  bool Invoke(std::string_view operation) override;

 private:
  void MakePhoto(int numTexture);

  int clickHandle = 0;
};

}  // namespace Tessel::UI
