#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scratch/ScratchMask.h"
#include "game/level/ActionBase.h"
#include "game/tools/common/CheckPoints.h"

namespace Tessel {

class LevelController;

// A tool that strokes scratch masks until its tip has passed every check point, then slides
// off. It may be offered on a card first (taken, or skipped with Next), and a resumed level
// asks it to put its finished state in place at once. The cleaning tools wipe their masks away;
// the restore tools paint theirs back.
class ActionScratch : public ActionBase {
 public:
  // Set by designers.
  Engine::Ref<CheckPoints> checkPoints;
  float numScale = 1;           // icon scale on the offer card
  bool isVideo = false;         // the card needs a rewarded video
  Engine::SpritePtr spriteUIs;  // icon on the offer card

  // State: the offer of this step has been settled (item taken or skipped).
  bool isDoneAction = false;

  std::vector<Engine::Vector3> PendingTargets() const override;
  bool IsGoalReached() const override;
  void Enter() override;
  void EnterUIChoose() override;
  void EnterFinal() override;
  void EndAction() override;
  void EndActionUIChoose() override;
  void UpdateInGame() override;
  void Check() override;
  virtual void OnClickBtnNext();
  virtual void End();

  bool Invoke(std::string_view operation) override;

 protected:
  // The masks this tool strokes, in list order, leaving out missing ones.
  virtual std::vector<Engine::ScratchMask*> Masks() const = 0;
  // The finished look: the cleaning tools remove their masks, the restore tools show them whole.
  virtual void FinishMasks() = 0;
  virtual void PlayStrokeSound() = 0;
  virtual void PraiseAtEnd() = 0;
  // The current stroke touches any of the masks.
  virtual bool IsScratching() const;
  virtual void StartStroke();
  virtual void StopStroke();
  virtual void OnOfferOpened() {}
  virtual void OnItemTaken(LevelController& controller) {}

  // The masks that still exist, in order.
  static std::vector<Engine::ScratchMask*> LiveMasks(
      const std::vector<Engine::Ref<Engine::ScratchMask>>& masks);
  static void HideMask(Engine::ScratchMask& mask);
  static void ShowMaskWhole(Engine::ScratchMask& mask);
  static void PraiseSometimes(float chance);

 private:
  void TakePickedItem(LevelController& controller);
};

}  // namespace Tessel
