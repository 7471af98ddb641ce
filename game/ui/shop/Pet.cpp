/*
 * Makes a pet beside a character and lets it roam. Spawn takes a pooled object, places it on the
 * stage and records the owner. Update then chooses between Rest and Run by comparing nextMoveTime
 * with the clock. Run moves towards target, and on arrival PickNewPosition stops the run, sets the
 * next rest and draws a new target. A bump moves target to where the pet stands, which ends the
 * run the same way as an arrival.
 */
#include "game/ui/shop/Pet.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SimplePool.h"
#include "engine/time/Time.h"
#include "engine/ui/UiImage.h"
#include "game/data/PlayerDataManager.h"
#include "game/ui/shop/Character.h"
#include "game/ui/shop/Stage.h"
#include "game/ui/shop/StagePosition.h"

namespace Tessel::UI::Shop {

namespace {

float SquaredLength(Engine::Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

// Turns the shorter way by at most maxDelta degrees and lands exactly on target once within reach:
// from 350 towards 10 with maxDelta 5 the difference is 20, so the result is 355.
float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = Engine::Mathf::DeltaAngle(current, target);
  if (std::fabs(delta) <= maxDelta) return target;
  return current + (delta > 0 ? maxDelta : -maxDelta);
}

// Facing, about the vertical, of a look along (x, z): 0 = away from the viewer, 90 = right.
float YawOf(Engine::Vector3 direction) { return std::atan2(direction.x, direction.z) * Engine::Rad2Deg; }

StagePosition* SpotOf(const Engine::Component& c) { return c.GetComponent<StagePosition>(); }

}  // namespace

Pet* Pet::Spawn(Character& character, Engine::Vector3 ownerOffset, float maxDistanceFromOwner, int petId) {
  PlayerDataManager* data = PlayerDataManager::Instance();
  if (!data || !data->DataTextureSkin || data->DataTextureSkin->pets.empty()) {
    Engine::Log::Warning("Pet.Spawn: no pet templates in the skin catalogue");
    return nullptr;
  }
  const auto& pets = data->DataTextureSkin->pets;
  // The upper bound is excluded, so with 4 pets the draw gives 0 to 3. Other negative ids fail the
  // range check below.
  if (petId == -1) petId = Engine::Random::Range(0, static_cast<int>(pets.size()));
  if (petId < 0 || petId >= static_cast<int>(pets.size())) return nullptr;
  // Beside its owner, so it lives and goes with the owner's scene (the lobby has no level).
  Engine::GameObject* made = Engine::SimplePool::Spawn(pets[petId], {}, character.gameObject().parent());
  Pet* pet = made ? made->GetComponent<Pet>() : nullptr;
  if (!pet) {
    Engine::Log::Error("Pet.Spawn: template \"" + pets[petId] + "\" made no pet");
    if (made) Engine::SimplePool::Despawn(made);
    return nullptr;
  }
  made->transform().localPosition = {};
  made->transform().localEulerAngles = {};
  if (StagePosition* spot = pet->Spot()) {
    spot->position = pet->OwnerPositionOf(character) + ownerOffset;
    if (const StagePosition* ownerSpot = SpotOf(character)) spot->size = ownerSpot->size;
  }
  // Needs the stage position set above. Starting with target at the pet's own spot makes the first
  // Run see distance 0 and pick a real spot.
  pet->target = pet->Position();
  pet->RegisterOwner(character, ownerOffset, maxDistanceFromOwner);
  made->transform().localScale = character.transform().localScale;
  if (Stage* stage = Stage::Of(*pet)) stage->Arrange();
  return pet;
}

void Pet::RegisterOwner(Character& character, Engine::Vector3 offset, float maxDistance) {
  owner = &character;
  ownerOffset = offset;
  maxDistanceFromOwner = maxDistance;
}

void Pet::RemoveOwner() { owner.Reset(); }

void Pet::Awake() {
  if (!animator) animator = gameObject().GetComponentInChildren<Engine::Animator>(true);
  controller = GetComponent<CharacterController>();
  if (CharacterController* c = controller.Get())
    c->onHit = [self = Engine::Ref<Pet>(this)](const ControllerColliderHit& hit) {
      if (Pet* pet = self.Get()) pet->OnControllerColliderHit(hit);
    };
  target = Position();
}

void Pet::Start() {
  CharacterController* c = controller.Get();
  const auto* picture = gameObject().GetComponentInChildren<Engine::UiImage>(true);
  const Engine::RectTransform* rect = picture ? picture->gameObject().rectTransform() : nullptr;
  if (!c || !rect) return;
  const Stage* stage = Stage::Of(*this);
  // Converts the picture's height to stage units: 150 at 100 pixels per unit gives 1.5, with the
  // centre at 0.75 so that the controller stands on the pet's position.
  const float height = rect->sizeDelta.y / (stage ? stage->pixelsPerUnit : 100);
  c->center = {0, height / 2, 0};
  c->height = height;
  if (c->stepOffset > c->height) c->stepOffset = c->height * transform().localScale.Length();
}

StagePosition* Pet::Spot() const { return SpotOf(*this); }

Engine::Vector3 Pet::Position() const {
  const StagePosition* spot = Spot();
  return spot ? spot->position : Engine::Vector3{};
}

Engine::Vector3 Pet::OwnerPositionOf(const Character& character) {
  const StagePosition* spot = SpotOf(character);
  return spot ? spot->position : Engine::Vector3{};
}

Engine::Vector3 Pet::OwnerPosition() const {
  const Character* who = owner.Get();
  return who ? OwnerPositionOf(*who) : Engine::Vector3{};
}

float Pet::SpeedNow() const {
  if (!owner) return speedWithoutOwner;
  // Grows with the squared distance: 5 units away gives 25 / 5 + 2 = 7, and the cap of 20 is
  // reached at a squared distance of 90.
  return std::min(SquaredLength(Position() - OwnerPosition()) / 5 + 2, maxSpeed);
}

void Pet::Update() {
  if (!CanMove) return;
  const double now = Engine::Time::time();
  if (owner && SquaredLength(target - OwnerPosition()) >= maxDistanceFromOwner * maxDistanceFromOwner) {
    PickNewPosition(now);
    // Cancels the rest that PickNewPosition has just set, so the pet runs in this same frame.
    nextMoveTime = now;
  }
  speed = SpeedNow();
  if (nextMoveTime > now)
    Rest(now);
  else
    Run(now);
}

void Pet::Rest(double now) {
  SetRun(false);
  if (actionFinishTime > now) return;
  // With a ratio of 0.3 about three tries in ten play the action. A failed try waits 0.3 seconds,
  // which keeps the odds from depending on the frame rate.
  if (Engine::Random::Value() > actionRatio) {
    actionFinishTime = now + actionRetrySeconds;
    return;
  }
  if (Engine::Animator* a = animator.Get()) a->SetTrigger("Action");
  actionFinishTime = now + actionBlockSeconds;
  // Holds the pet still for at least a second after the action starts, unless the leash calls it
  // back, without shortening a longer rest.
  nextMoveTime = std::max(now + 1, nextMoveTime);
}

void Pet::Run(double now) {
  const Engine::Vector3 position = Position();
  // Using the target's own height cancels y, so a height difference neither delays arrival nor
  // tilts the step.
  const Engine::Vector3 toTarget = target - Engine::Vector3{position.x, target.y, position.z};
  // The limit is squared, so 0.3 means about 0.55 units. Returning here also keeps the division by
  // distance below from meeting zero.
  if (SquaredLength(toTarget) < squaredStoppingDistance) return PickNewPosition(now);
  SetRun(true);
  const float dt = Engine::Time::deltaTime();
  const float distance = toTarget.Length();
  const Engine::Vector3 step = toTarget / distance * std::min(speed * dt, distance);
  if (CharacterController* c = controller.Get()) c->Move(step + Engine::Vector3{0, gravity * dt, 0});
  if (StagePosition* spot = Spot())
    spot->yaw = MoveTowardsAngle(spot->yaw, targetRotation, rotationSpeed * dt);
}

void Pet::PickNewPosition(double now) {
  SetRun(false);
  nextMoveTime = now + Engine::Random::Range(minRestTime, maxRestTime);
  Engine::Vector2 inCircle;
  // Redraws points outside the unit circle, so that directions are even instead of favouring the
  // corners of the square.
  do {
    inCircle = {Engine::Random::Range(-1.0f, 1.0f), Engine::Random::Range(-1.0f, 1.0f)};
  } while (inCircle.Length() > 1);
  Engine::Vector3 direction{inCircle.x, 0, inCircle.y};
  direction = direction.Length() > 1e-6f ? direction / direction.Length() : Engine::Vector3{1, 0, 0};
  const float sign = Engine::Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
  const Engine::Vector3 position = Position();
  if (owner) {
    const float distance = Engine::Random::Range(minTargetDistance, maxDistanceFromOwner);
    target = OwnerPosition() + direction * sign * distance + ownerOffset;
  } else {
    const float distance = Engine::Random::Range(minTargetDistance, randomRadius);
    target = position + direction * sign * distance;
  }
  targetRotation = YawOf(target - position);
}

void Pet::OnControllerColliderHit(const ControllerColliderHit& hit) {
  // Other pets and the floor under its feet do not stop it.
  if (hit.tag == "Pet" || hit.point.y <= Position().y) return;
  target = Position();
}

void Pet::SetRun(bool isRunning) {
  if (Engine::Animator* a = animator.Get(); a && a->GetBool("Run") != isRunning) a->SetBool("Run", isRunning);
}

}  // namespace Tessel::UI::Shop
