/*
 * Runs the eye drops one eye at a time. CheckObject picks an eye and stores its index in
 * numCheckNow, MoveZip takes the dropper off the finger and flies it over, and Drop flips the
 * animator flag on arrival. CheckDone, called when the drop lands, fades the redness of that same
 * index. The index must therefore stay unchanged from choice to landing, which the touch stop in
 * MoveZip helps to ensure.
 */
#include "game/tools/eyes/EyeChecks.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/tools/common/ToolAnimator.h"
#include "game/tools/eyes/ActionEyeDrop.h"

namespace Tessel {

namespace {

const Engine::OperationTable<EyeChecks> kOperations{
    {"MoveZip", &EyeChecks::MoveZip},
    {"CheckDone", &EyeChecks::CheckDone},
    {"EndAction", &EyeChecks::EndAction},
};

template <class T>
T* At(const std::vector<Engine::Ref<T>>& list, int index) {
  // An index outside the list gives null, so lists shorter than pointsCheck are tolerated by the
  // callers.
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index].Get() : nullptr;
}

}  // namespace

void EyeChecks::Awake() { MatchFlagsToPoints(); }

void EyeChecks::MatchFlagsToPoints() {
  // Resizing keeps the flags already set and adds new ones as false.
  if (isCheckDone.size() != pointsCheck.size()) isCheckDone.resize(pointsCheck.size(), false);
}

void EyeChecks::CheckObject(Engine::Vector2 posTouch) {
  MatchFlagsToPoints();
  for (size_t i = 0; i < pointsCheck.size(); ++i) {
    const Engine::Transform* point = pointsCheck[i].Get();
    if (isCheckDone[i] || !point) continue;
    if (Engine::Vector2::Distance(point->position(), posTouch) > distanceCheck) continue;
    // Flagged at the choice, not at the landing, so the same eye cannot be chosen again while the
    // dropper is on its way.
    isCheckDone[i] = true;
    ++intCheck;
    numCheckNow = static_cast<int>(i);
    MoveZip();
    return;
  }
}

void EyeChecks::MoveZip() {
  ActionEyeDrop* dropper = actionEyeDrop.Get();
  if (!dropper) {
    Engine::Log::Warning("EyeChecks on " + gameObject().name + ": no dropper");
    return;
  }
  // Touch stops before the tween starts, otherwise finger and tween would both move the dropper.
  dropper->StopTouchMove();
  Engine::Transform* moved = dropper->ObjectUpdate.Get();
  const Engine::Transform* target = At(posMove, numCheckNow);
  if (!moved || !target) {
    // Without a place to fly to, drop where the dropper is.
    Engine::Log::Warning("EyeChecks on " + gameObject().name + ": no drop position for eye " +
                         std::to_string(numCheckNow));
    Drop();
    return;
  }
  Engine::Tweens::Move(*moved, target->position(), kFlySeconds).SetLink(*this).OnComplete([this] { Drop(); });
}

void EyeChecks::Drop() {
  isDropFirst = !isDropFirst;
  if (const ActionEyeDrop* dropper = actionEyeDrop.Get())
    ToolAnimator::SetBool(*dropper, "isDrop", isDropFirst);
}

void EyeChecks::CheckDone() {
  if (Engine::GameObject* red = At(eyesRed, numCheckNow)) {
    // The overlay is switched off only after the fade, and the callback tests its reference again
    // because the object may be gone by then.
    Engine::Tweens::Fade(*red, 0, kFadeSeconds)
        .SetLink(*red)
        .OnComplete([red = Engine::Ref<Engine::GameObject>(red)] {
          if (red) red->SetActive(false);
        });
  }
  // intCheck rises at the choice, but the comparison waits for the landing: with two eyes, the
  // first landing finds 1 of 2 and the second finds 2 of 2.
  if (intCheck == static_cast<int>(pointsCheck.size())) isFullDone = true;
}

void EyeChecks::EndAction() {
  for (const auto& red : eyesRed)
    if (red) red->SetActive(false);
}

bool EyeChecks::Invoke(std::string_view operation) { return kOperations.Call(*this, operation); }

}  // namespace Tessel
