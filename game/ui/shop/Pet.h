#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/ui/shop/CharacterController.h"

namespace Tessel::UI::Shop {

class Character;
class StagePosition;

// A figure's small animal. Left to itself it rests, now and then plays its action, and runs to a
// new spot near its owner, faster the farther it is; it comes back at once when its spot lies
// beyond its leash. Without an owner it wanders. It moves on the stage floor with a character
// controller, so it falls to the floor and stops at what it bumps into.
class Pet : public Engine::Component {
 public:
  static constexpr float speedWithoutOwner = 10;
  static constexpr float maxSpeed = 20;
  static constexpr float minTargetDistance = 2;
  static constexpr float actionBlockSeconds = 4;
  static constexpr float actionRetrySeconds = 0.3f;
  static constexpr float gravity = -9.81f;

  float minRestTime = 1;
  float maxRestTime = 3;
  float actionRatio = 0.3f;
  float speed = 10;
  float rotationSpeed = 360;
  float squaredStoppingDistance = 0.3f;
  float randomRadius = 25;
  bool CanMove = true;

  Engine::Ref<Engine::Animator> animator;
  Engine::Ref<CharacterController> controller;
  Engine::Vector3 target;
  float targetRotation = 0;  // facing to turn to, degrees about the vertical
  double nextMoveTime = 0;
  double actionFinishTime = 0;
  Engine::Ref<Character> owner;
  Engine::Vector3 ownerOffset;
  float maxDistanceFromOwner = 5;

  // Makes pet template petId (−1: one at random) beside the character, at its position plus
  // ownerOffset. Null when there is no such template.
  static Pet* Spawn(Character& character, Engine::Vector3 ownerOffset, float maxDistanceFromOwner, int petId);

  void RegisterOwner(Character& character, Engine::Vector3 ownerOffset, float maxDistanceFromOwner);
  void RemoveOwner();

  Engine::Vector3 Position() const;
  // Speed for the current distance to the owner.
  float SpeedNow() const;
  void OnControllerColliderHit(const ControllerColliderHit& hit);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Rest(double now);
  void Run(double now);
  void PickNewPosition(double now);
  void SetRun(bool isRunning);
  StagePosition* Spot() const;
  Engine::Vector3 OwnerPosition() const;
  static Engine::Vector3 OwnerPositionOf(const Character& character);
};

}  // namespace Tessel::UI::Shop
