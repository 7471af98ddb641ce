#pragma once

#include "game/data/Types.h"
#include "game/tools/common/ActionScratch.h"

namespace Tessel {

// What the restore brushes share: they paint a washed-off make-up layer back on (masks in
// restore mode), the layer picks the brush sound, and at the end the whole layer shows.
class ActionRestoreBase : public ActionScratch {
 public:
  static constexpr float kPraiseChance = 0.6f;

  // Set by designers.
  TypeReStore typeRestore = TypeReStore::HIGHLIGHT;

 protected:
  void FinishMasks() override;
  void PlayStrokeSound() override;
  void PraiseAtEnd() override;
};

}  // namespace Tessel
