#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/OnceFilter.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scratch/ScratchMask.h"
#include "game/data/Types.h"
#include "game/level/ActionBase.h"
#include "game/tools/common/CheckPoints.h"

namespace Tessel {

class LevelController;

// One kind of make-up in up to three colours: the player picks a colour on the panel, paints it
// on, and then picks another or goes on with Next, as often as wanted. Each colour has its own
// mask in restore mode; the colour applied last is the one saved.
class ActionMakeUp : public ActionBase {
 public:
  static constexpr float kFirstColourPraiseChance = 0.7f;
  static constexpr int kPickedSortingOrder = 3;
  static constexpr int kUnderSortingOrder = 2;

  // Set by designers; the lists run in the order of the colour cards.
  TypeActionMakeUp typeActionMakeUp = TypeActionMakeUp::LIPSTICK;
  std::vector<Engine::Ref<Engine::ScratchMask>> scratchMasks;
  Engine::Ref<CheckPoints> checkPoints;
  std::vector<float> numScale;
  std::vector<bool> isVideo;
  std::vector<Engine::SpritePtr> spriteUIs;  // its length (at most 3) is the number of colours

  // State.
  bool isTouchBtn = false;    // the panel has been shown once, so a colour has been applied since
  bool isDoneAction = false;  // Next was pressed

  // Set by designers: the tool's skin per colour, and whether earlier colours stay under a new one.
  std::vector<std::string> nameSkinSpine;
  bool isReplaceChoose = false;

  // The only way the step begins; the base Enter runs each time a colour is picked.
  std::vector<Engine::Vector3> PendingTargets() const override;
  bool IsGoalReached() const override;
  bool IsPickRequired() const override { return true; }  // a colour before Next
  void EnterUIChoose() override;
  void UpdateInGame() override;
  void Check() override;
  void End();
  void OnClickBtnNext();
  void EndAction() override;

  bool Invoke(std::string_view operation) override;

 private:
  void SetUpUIChoose();
  void TakePickedColour(LevelController& controller);
  void ShowToolColour(int colour);
  void UpdateStroke(Engine::ScratchMask* picked);
  void AfterSlide();
  void PlayStrokeSound();
  // The mask of a colour card, or null (with a warning) when designers gave none.
  Engine::ScratchMask* MaskOf(int colour) const;
  int PickedColour() const;

  mutable Engine::OnceFilter warnings;  // a designer's gap is reported once, not every frame
};

}  // namespace Tessel
