#pragma once

#include "game/tools/hair/ActionBrushHair.h"

namespace Tessel {

// Sprays the insects off like a comb works its strands: each bug the mist reaches flies off, the
// comb's sound plays while the finger is down, and the step ends with the exit slide when every
// bug is gone. Its result is not put back when a level resumes.
class ActionBugspray : public ActionBrushHair {
 public:
  void EndAction() override {}
};

}  // namespace Tessel
