#pragma once

#include "game/data/Types.h"
#include "game/tools/common/ActionScratch.h"

namespace Tessel {

// What the cleaning tools share: the kind of cleaning picks the tool sound, and the dirt is
// removed for good when the step ends.
class ActionCleanBase : public ActionScratch {
 public:
  // Set by designers.
  TypeActionClean typeActionClean = TypeActionClean::LOP_BAN;

 protected:
  void FinishMasks() override;
  void PlayStrokeSound() override;
  void PraiseAtEnd() override;
};

}  // namespace Tessel
