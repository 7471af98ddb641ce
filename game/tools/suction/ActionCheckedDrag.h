#pragma once

#include <string_view>

#include "game/level/ActionBase.h"

namespace Tessel {

// A step the player drags until its check set is full, then the tool slides off: the suction
// pipe, the poker and the wax strips. Subclasses say when the set is full and may add work of
// their own to each dragged frame.
class ActionCheckedDrag : public ActionBase {
 public:
  void UpdateInGame() override;
  // Stops the looping tool sound and slides the tool off; the slide hands over.
  virtual void End();

  bool Invoke(std::string_view operation) override;

 protected:
  virtual bool IsFullDone() const = 0;
  // Runs on each frame the step takes input, before the drag.
  virtual void WhileDragged() {}
  static void StopToolSound();
};

}  // namespace Tessel
