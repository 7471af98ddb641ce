#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Tessel {

// The points a tool tip must pass over to finish a step. Progress is counted in points, not
// in the share of a mask wiped, so a step cannot stall on a fleck of dirt the player can't see.
class CheckPoints : public Engine::Component {
 public:
  // Set by designers.
  std::vector<Engine::Ref<Engine::Transform>> pointsCheck;
  float distanceCheck = 0.5f;  // world units; a point exactly this far away counts

  // State: one flag per point, the number hit, and whether all are.
  std::vector<bool> isCheckDone;
  int intCheck = 0;
  bool isFullDone = false;

  // Marks every point not yet hit within distanceCheck of posTouch (x, y only) in one call.
  void CheckFullPoints(Engine::Vector2 posTouch);
  void ResetCheckPoint();
  // World places of the points not hit yet, in list order.
  std::vector<Engine::Vector3> PendingPoints() const;

 protected:
  void Awake() override;

 private:
  // Designers may fill the list after the component was made; keep one flag per point.
  void MatchFlagsToPoints();
  bool AllPassed() const;
  bool warnedMissing = false;
};

}  // namespace Tessel
