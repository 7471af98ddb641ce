/*
 * Melts the ice by lowering its sprite's alpha in each frame the button is held. UpdateInGame
 * either thaws or quiets the flame and then moves the tool; when the alpha reaches zero, Thaw
 * stops touch and calls End, which hides the ice and slides the tool out. The alpha itself holds
 * the progress, so PendingTargets and IsGoalReached read it back from the sprite.
 */
#include "game/tools/heat/ActionFireWarm.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "game/audio/SoundManager.h"
#include "game/tools/common/ExitSlide.h"
#include "game/tools/common/ToolAnimator.h"

namespace Tessel {

namespace {
const Engine::OperationTable<ActionFireWarm> kOperations{{"End", &ActionFireWarm::End}};
}  // namespace

void ActionFireWarm::UpdateInGame() {
  if (!isStartUpdate) return;
  if (Engine::Input::GetMouseButton(0)) {
    Thaw();
    if (!isStartUpdate) return;  // the ice is gone and the flame is on its way out
  } else {
    StopBurning();
  }
  MoveMouse();
}

void ActionFireWarm::Thaw() {
  Engine::SpriteRenderer* ice = spriteIce.Get();
  // At the default speed of 0.25, opaque ice lasts 4 seconds of holding, and a frame of 0.02
  // seconds takes off 0.005. MoveTowards stops exactly at 0. Missing ice counts as melted, so the
  // first press ends the step.
  const float alpha =
      ice ? Engine::Mathf::MoveTowards(ice->color.a, 0, Engine::Time::deltaTime() * speedFire) : 0;
  ToolAnimator::SetBool(*this, kBurning, true);
  // The thawing ice loses any tint it was given: only its own colours and the alpha remain.
  if (ice) ice->color = {1, 1, 1, alpha};
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFire();
  if (alpha > 0) return;
  // Touch stops before End, so that later frames do not thaw and end the step again.
  StopTouchMove();
  End();
}

void ActionFireWarm::StopBurning() {
  ToolAnimator::SetBool(*this, kBurning, false);
  if (SoundManager* sound = SoundManager::Instance()) sound->StopFootStep();
}

void ActionFireWarm::End() {
  StopBurning();
  EndAction();
  ExitSlide::Start(*this);
}

void ActionFireWarm::EndAction() {
  if (spriteIce) spriteIce->gameObject().SetActive(false);
}

std::vector<Engine::Vector3> ActionFireWarm::PendingTargets() const {
  const Engine::SpriteRenderer* ice = spriteIce.Get();
  if (!ice || !ice->gameObject().activeInHierarchy() || ice->color.a <= 0) return {};
  const Engine::Vector3 middle = ice->transform().position();
  // With the ice's middle at x = 2, the spots are x = 0.8 and x = 3.2 at its own height, then the
  // same two 0.6 higher.
  return {middle + Engine::Vector3{-kRubReach, 0, 0}, middle + Engine::Vector3{kRubReach, 0, 0},
          middle + Engine::Vector3{-kRubReach, kRubReach / 2, 0},
          middle + Engine::Vector3{kRubReach, kRubReach / 2, 0}};
}

bool ActionFireWarm::IsGoalReached() const {
  const Engine::SpriteRenderer* ice = spriteIce.Get();
  return !ice || !ice->gameObject().activeSelf() || ice->color.a <= 0;
}

bool ActionFireWarm::Invoke(std::string_view operation) {
  return kOperations.Call(*this, operation) || ActionBase::Invoke(operation);
}

}  // namespace Tessel
