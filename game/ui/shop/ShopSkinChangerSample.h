#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "game/ui/shop/SkinChangerBlocky.h"

namespace Tessel::UI::Shop {

// The avatar screen's dresser: its pet stands still in a display spot and shows off its action
// 10 s after the preview appears and every 5 s after.
class ShopSkinChangerSample : public SkinChangerBlocky {
 public:
  static constexpr float firstActionSeconds = 10;
  static constexpr float actionEverySeconds = 5;

  Engine::Ref<Engine::Transform> transPets;  // set by designers

  void ChangePet(int id) override;

 protected:
  void OnEnable() override;

 private:
  Engine::Routine PlayActions();
};

}  // namespace Tessel::UI::Shop
