#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/ItemBGChoose.h"

namespace Tessel::UI {

// A character photo: the finished look on a background, with one ItemBGChoose per choice slot
// of the level type (slot 0 first). The win screen, the style-upgrade offer and the photo feed
// make one from a template and show either the choices of the level in progress or those
// stored with a photo record.
class ItemBGActor : public Engine::Component {
 public:
  // Set by designers.
  std::vector<Engine::Ref<ItemBGChoose>> itemBGChoose;

  // The choices of the level in progress.
  void Init();
  // Stores the choices of the level in progress with photo record numTexture.
  void SetUpUIWin(int numTexture);
  // The choices stored with photo record numTexture.
  void InitInsta(int numTexture);

 private:
  template <class Pick>
  void ShowSlots(Pick pick);
};

}  // namespace Tessel::UI
