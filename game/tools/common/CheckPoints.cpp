/*
 * Ticks off scene points as a tool tip passes near them. Flags are matched to points by index, so
 * reordering pointsCheck after a hit would credit the wrong point. CheckFullPoints records hits,
 * PendingPoints reads what is left, and ResetCheckPoint starts over.
 */
#include "game/tools/common/CheckPoints.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Tessel {

void CheckPoints::Awake() { MatchFlagsToPoints(); }

void CheckPoints::MatchFlagsToPoints() {
  if (isCheckDone.size() != pointsCheck.size()) isCheckDone.resize(pointsCheck.size(), false);
}

void CheckPoints::CheckFullPoints(Engine::Vector2 posTouch) {
  MatchFlagsToPoints();
  for (size_t i = 0; i < pointsCheck.size(); ++i) {
    if (isCheckDone[i]) continue;
    const Engine::Transform* point = pointsCheck[i].Get();
    if (!point) {
      if (!warnedMissing)
        Engine::Log::Warning("CheckPoints on " + gameObject().name + ": a check point is missing");
      warnedMissing = true;
      continue;
    }
    if (Engine::Vector2::Distance(point->position(), posTouch) > distanceCheck) continue;
    isCheckDone[i] = true;
    // A missing point is never counted, so intCheck can stay below the list size when isFullDone
    // turns true.
    ++intCheck;
  }
  // Once true this holds until ResetCheckPoint, even if points are added later; an empty list
  // passes on the first call.
  isFullDone = isFullDone || AllPassed();
}

std::vector<Engine::Vector3> CheckPoints::PendingPoints() const {
  std::vector<Engine::Vector3> pending;
  for (size_t i = 0; i < pointsCheck.size(); ++i) {
    // This const method cannot resize the flags, so with three points and two flags the third
    // counts as pending.
    const bool done = i < isCheckDone.size() && isCheckDone[i];
    if (pointsCheck[i] && !done) pending.push_back(pointsCheck[i]->position());
  }
  return pending;
}

// A point that was deleted from the scene cannot be reached; it must not hold the step forever.
bool CheckPoints::AllPassed() const {
  // Indexes the flags unchecked, so MatchFlagsToPoints must have run first.
  for (size_t i = 0; i < pointsCheck.size(); ++i)
    if (!isCheckDone[i] && pointsCheck[i]) return false;
  return true;
}

void CheckPoints::ResetCheckPoint() {
  MatchFlagsToPoints();
  std::fill(isCheckDone.begin(), isCheckDone.end(), false);
  intCheck = 0;
  isFullDone = false;
}

}  // namespace Tessel
