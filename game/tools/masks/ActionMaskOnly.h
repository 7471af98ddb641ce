#pragma once

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/tools/masks/ActionMaskBase.h"

namespace Tessel {

// Paints a face mask on with a brush (the mask in restore mode), then lets the character relax
// under it for a fixed time with the relaxation mark on screen; the step ends when the time is
// over. What the mask treats (objOff) is gone from the start of the relaxation.
class ActionMaskOnly : public ActionMaskBase {
 public:
  static constexpr float kRelaxSeconds = 3.1f;

  // Set by designers.
  std::vector<Engine::Ref<Engine::GameObject>> objOff;  // hidden once the mask rests

  // State.
  float timeMask = 0;      // seconds of relaxation left
  bool isStartUI = false;  // the relaxation timer runs

  void UpdateInGame() override;
  void End() override;
  // The relaxation begins: its music, the mark, and what the mask covers goes.
  virtual void ShowUIMask();
  // A resumed level past this step: the mask lies on the face and what it treats is gone.
  void EndAction() override;

  bool Invoke(std::string_view operation) override;

 protected:
  void PlayStrokeSound() override;
  // Painting is done: the mask shows whole and the brush slides off, without ending the step.
  void FinishPainting();
  // The relaxation time is over.
  virtual void RelaxationOver();

 private:
  void CountRelaxation();
  void HideCovered();
};

}  // namespace Tessel
