#include "game/tools/tweezers/WormZip.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "game/tools/common/TreatmentSpots.h"
#include "game/tools/tweezers/ActionMoveZip.h"
#include "game/tools/tweezers/EndAnimZip.h"

namespace Tessel {

namespace {

const Engine::OperationTable<WormZip> kOperations{
    {"EndAction", &WormZip::EndAction},
};

template <class T>
T* At(const std::vector<Engine::Ref<T>>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index].Get() : nullptr;
}

}  // namespace

void WormZip::Awake() { TreatmentSpots::MatchFlags(pointsCheck, isCheckDone); }

void WormZip::CheckObject(Engine::Vector2 posTouch) {
  const int taken = TreatmentSpots::TakeFirstInReach(pointsCheck, isCheckDone, posTouch, distanceCheck);
  if (taken < 0) return;
  ++intCheck;
  MoveZip(taken);
}

void WormZip::MoveZip(int numMove) {
  Tessel::ActionMoveZip* tweezers = ActionMoveZip.Get();
  if (!tweezers) {
    Engine::Log::Warning("WormZip on " + gameObject().name + ": no tweezers");
    return;
  }
  tweezers->StopTouchMove();
  Engine::Transform* moved = tweezers->ObjectUpdate.Get();
  const Engine::Transform* target = At(posMove, numMove);
  if (!moved || !target) {
    // Without a place to fly to, the worm is pulled where the tweezers are.
    Engine::Log::Warning("WormZip on " + gameObject().name + ": no grab position for worm " +
                         std::to_string(numMove));
    StartPull(numMove);
    return;
  }
  Engine::Tweens::Move(*moved, target->position(), kFlySeconds).SetLink(*this).OnComplete([this, numMove] {
    StartPull(numMove);
  });
}

void WormZip::StartPull(int numMove) {
  Tessel::ActionMoveZip* tweezers = ActionMoveZip.Get();
  Engine::Animator* worm = At(wormsSpine, numMove);
  if (!worm) {
    // Nothing to animate: the worm counts as pulled out at once, so the step cannot stall.
    Engine::Log::Warning("WormZip on " + gameObject().name + ": worm " + std::to_string(numMove) +
                         " has no animator; it is taken out at once");
    if (tweezers) EndAnimZip::AfterPull(*tweezers, nullptr);
    return;
  }
  worm->SetBool(kStartParameter, true);
  StartRoutine(Engine::Routine::Delay(kHideDelay, [tweezers = Engine::Ref<Tessel::ActionMoveZip>(tweezers)] {
    // Unless a very short pull-out has already handed the tweezers back.
    Engine::Transform* moved = tweezers ? tweezers->ObjectUpdate.Get() : nullptr;
    if (moved && !tweezers->isStartUpdate) moved->gameObject().SetActive(false);
  }));
}

bool WormZip::CheckDone() const { return intCheck == static_cast<int>(pointsCheck.size()); }

void WormZip::EndAction() {
  for (const auto& worm : wormsSpine)
    if (worm) worm->gameObject().SetActive(false);
}

std::vector<Engine::Vector3> WormZip::NextWorm() const {
  std::vector<Engine::Vector3> pending = TreatmentSpots::Pending(pointsCheck, isCheckDone);
  if (pending.size() > 1) pending.resize(1);
  return pending;
}

bool WormZip::Invoke(std::string_view operation) { return kOperations.Call(*this, operation); }

}  // namespace Tessel
