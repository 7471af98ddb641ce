/*
 * Tells which points a tool still has to pass over and whether its goal is met, whatever kind of
 * tool it is. A table holds one row for each playable kind, with a type test and two functions
 * that read that kind's check object. The public queries find the first row whose test holds and
 * call through it. Points are read from the scene on every call, so they show where the targets
 * are now and which ones are still undone.
 */
#include "app/host/bot/ToolTargets.h"

#include <functional>

#include "game/level/ActionBase.h"
#include "game/tools/cleaning/ActionMakeUp.h"
#include "game/tools/common/ActionScratch.h"
#include "game/tools/common/CheckPoints.h"
#include "game/tools/eyes/ActionEyeDrop.h"
#include "game/tools/eyes/EyeChecks.h"
#include "game/tools/hair/ActionBrushHair.h"
#include "game/tools/hair/ActionCutHair.h"
#include "game/tools/hair/ActionShampoo.h"
#include "game/tools/hair/ActionWashHair.h"
#include "game/tools/hair/CheckBrushHair.h"
#include "game/tools/hair/CheckItemShampoo.h"
#include "game/tools/hair/CheckWashHair.h"

namespace Host {

namespace {

using Points = std::vector<Engine::Vector3>;

Points PendingChecks(const Tessel::CheckPoints* checks) {
  Points out;
  if (!checks) return out;
  for (size_t i = 0; i < checks->pointsCheck.size(); ++i) {
    const Engine::Transform* point = checks->pointsCheck[i].Get();
    // The flags may be fewer than the points, and a point without a flag counts as not done. Three
    // points with flags {true} leave points 1 and 2 pending.
    const bool done = i < checks->isCheckDone.size() && checks->isCheckDone[i];
    if (point && !done) out.push_back(point->position());
  }
  return out;
}

// A template because the hair tools keep blobs of different types. The index into blobs is the one
// IsHit is asked about, so the list must be in the set's own order; empty entries are skipped.
template <class Blob>
Points PendingBlobs(const Tessel::CheckBlobs* set, const std::vector<Engine::Ref<Blob>>& blobs) {
  Points out;
  if (!set) return out;
  for (size_t i = 0; i < blobs.size(); ++i)
    if (blobs[i] && !set->IsHit(i)) out.push_back(blobs[i]->transform().position());
  return out;
}

// The dropper takes one eye per touch, the first in list order within reach.
Points NextEye(const Tessel::EyeChecks* eyes) {
  if (!eyes) return {};
  for (size_t i = 0; i < eyes->pointsCheck.size(); ++i) {
    const Engine::Transform* point = eyes->pointsCheck[i].Get();
    const bool done = i < eyes->isCheckDone.size() && eyes->isCheckDone[i];
    // Only one point is returned, since a drag visits its targets nearest first and could
    // otherwise begin with a later eye. Flags {true, false, false} give point 1 alone.
    if (point && !done) return {point->position()};
  }
  return {};
}

// One row of the table. pending and reached use the cast result without testing it, so they may be
// called only on a tool for which is has held.
struct Kind {
  const char* name;
  std::function<bool(const Tessel::ActionBase&)> is;
  std::function<Points(const Tessel::ActionBase&)> pending;
  std::function<bool(const Tessel::ActionBase&)> reached;
};

template <class T>
const T* As(const Tessel::ActionBase& tool) {
  // The cast also succeeds for classes derived from T, which is why the order of the rows matters.
  return dynamic_cast<const T*>(&tool);
}

template <class T>
bool Is(const Tessel::ActionBase& tool) {
  return As<T>(tool) != nullptr;
}

// A tool without a check object counts as full, in keeping with its empty list of pending points.
bool Full(const Tessel::CheckPoints* checks) { return !checks || checks->isFullDone; }
bool Full(const Tessel::CheckBlobs* set) { return !set || set->isFullDone; }

// Most specific first: the dropper is a scratch tool too.
const std::vector<Kind>& Kinds() {
  using namespace Tessel;
  // Built once, on the first call. Find hands out pointers into this vector, so it must stay
  // unchanged afterwards.
  static const std::vector<Kind> kinds{
      {"ActionEyeDrop", Is<ActionEyeDrop>,
       [](auto& t) { return NextEye(As<ActionEyeDrop>(t)->eyeChecks.Get()); },
       [](auto& t) {
         const EyeChecks* eyes = As<ActionEyeDrop>(t)->eyeChecks.Get();
         return !eyes || eyes->isFullDone;
       }},
      {"ActionScratch", Is<ActionScratch>,
       [](auto& t) { return PendingChecks(As<ActionScratch>(t)->checkPoints.Get()); },
       [](auto& t) { return Full(As<ActionScratch>(t)->checkPoints.Get()); }},
      {"ActionMakeUp", Is<ActionMakeUp>,
       [](auto& t) { return PendingChecks(As<ActionMakeUp>(t)->checkPoints.Get()); },
       [](auto& t) { return Full(As<ActionMakeUp>(t)->checkPoints.Get()); }},
      {"ActionCutHair", Is<ActionCutHair>,
       [](auto& t) { return PendingChecks(As<ActionCutHair>(t)->checkPoints.Get()); },
       [](auto& t) { return Full(As<ActionCutHair>(t)->checkPoints.Get()); }},
      {"ActionShampoo", Is<ActionShampoo>,
       [](auto& t) {
         const CheckItemShampoo* set = As<ActionShampoo>(t)->checkItemShampoo.Get();
         // The set is tested here because its CreateBots is read before PendingBlobs can make its
         // own null test.
         return set ? PendingBlobs(set, set->CreateBots) : Points{};
       },
       [](auto& t) { return Full(As<ActionShampoo>(t)->checkItemShampoo.Get()); }},
      {"ActionBrushHair", Is<ActionBrushHair>,
       [](auto& t) {
         const CheckBrushHair* set = As<ActionBrushHair>(t)->checkBrushHair.Get();
         return set ? PendingBlobs(set, set->CreateBots) : Points{};
       },
       [](auto& t) { return Full(As<ActionBrushHair>(t)->checkBrushHair.Get()); }},
      {"ActionWashHair", Is<ActionWashHair>,
       [](auto& t) {
         const CheckWashHair* set = As<ActionWashHair>(t)->checkWashHair.Get();
         return set ? PendingBlobs(set, set->CreateBots) : Points{};
       },
       [](auto& t) { return Full(As<ActionWashHair>(t)->checkWashHair.Get()); }},
  };
  return kinds;
}

const Kind* Find(const Tessel::ActionBase& tool) {
  for (const Kind& kind : Kinds())
    if (kind.is(tool)) return &kind;
  return nullptr;
}

}  // namespace

std::optional<std::string> ToolTargets::KindOf(const Tessel::ActionBase& tool) {
  const Kind* kind = Find(tool);
  if (!kind) return std::nullopt;
  return kind->name;
}

std::vector<Engine::Vector3> ToolTargets::Pending(const Tessel::ActionBase& tool) {
  const Kind* kind = Find(tool);
  // No points can mean a finished tool or one without a row; KindOf tells the two apart.
  return kind ? kind->pending(tool) : Points{};
}

bool ToolTargets::GoalReached(const Tessel::ActionBase& tool) {
  const Kind* kind = Find(tool);
  // A tool without a row counts as reached, so a caller waiting on the goal is not held up by it.
  return !kind || kind->reached(tool);
}

}  // namespace Host
