/*
 * Each call first marks the bits within reach, then flies every caught bit that has not arrived
 * one step toward the pipe's mouth. Arrival has its own flags in isMoveDone, apart from the hit
 * flags, and the count goes up on arrival, not on the catch. The mouth is the action's
 * tranformCheck; without it bits can be marked but none moves.
 */
#include "game/tools/suction/CheckSuck.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/audio/SoundManager.h"
#include "game/tools/suction/ActionSuck.h"

namespace Tessel {

namespace {
const Engine::OperationTable<CheckSuck> kOperations{
    {"CheckFullDone", &CheckSuck::CheckFullDone},
    {"EndAction", &CheckSuck::EndAction},
};

constexpr float kArrived = 1e-10f;  // squared distance at which a bit is at the mouth

Engine::Vector2 MoveTowards(Engine::Vector2 from, Engine::Vector2 to, float most) {
  const Engine::Vector2 way = to - from;
  const float length = way.Length();
  // The last step lands exactly on the target instead of passing it, which lets the tiny arrival
  // limit be met. At 60 frames a second a step is about 0.33, so a bit 0.2 away is put right at
  // the mouth.
  return length <= most || length == 0 ? to : from + way * (most / length);
}
}  // namespace

void CheckSuck::Awake() {
  CheckBlobs::Awake();
  MatchMoveFlags();
}

void CheckSuck::MatchMoveFlags() {
  // Resizing keeps the flags already set and adds false ones, so every index into CreateBots is
  // valid here too.
  if (isMoveDone.size() != CreateBots.size()) isMoveDone.resize(CreateBots.size(), false);
}

bool CheckSuck::Fly(Engine::Transform& bit, Engine::Vector3 mouth) const {
  const Engine::Vector2 at = MoveTowards(bit.position(), mouth, Engine::Time::deltaTime() * kFlySpeed);
  bit.SetPosition({at.x, at.y, 0});
  const Engine::Vector3 miss = bit.position() - mouth;
  // The bit was placed at z 0 and the miss includes z, so the mouth must lie at z 0 as well for a
  // bit to arrive.
  return miss.x * miss.x + miss.y * miss.y + miss.z * miss.z < kArrived;
}

void CheckSuck::CheckFullPoints(Engine::Vector2 posTouch) {
  MarkHits(posTouch);
  MatchMoveFlags();
  const Engine::Transform* mouth = actionSuck ? actionSuck->tranformCheck.Get() : nullptr;
  if (!mouth) return;
  for (std::size_t i = 0; i < CreateBots.size(); ++i) {
    Engine::Transform* bit = CreateBots[i].Get();
    if (!bit || !IsHit(i) || isMoveDone[i]) continue;
    if (!Fly(*bit, mouth->position())) continue;
    // Set before counting; later frames skip this bit, so it counts once.
    isMoveDone[i] = true;
    bit->gameObject().SetActive(false);
    CheckFullDone();
  }
}

void CheckSuck::CheckFullDone() {
  if (SoundManager* sound = SoundManager::Instance()) sound->StopFootStep();
  CountOne();
}

void CheckSuck::EndAction() {
  if (SoundManager* sound = SoundManager::Instance()) sound->StopFootStep();
  for (const auto& bit : CreateBots)
    if (bit) bit->gameObject().SetActive(false);
}

std::vector<Engine::Vector3> CheckSuck::PendingPoints() const {
  std::vector<Engine::Vector3> pending;
  for (std::size_t i = 0; i < CreateBots.size(); ++i) {
    const Engine::Transform* bit = CreateBots[i].Get();
    // This const query cannot size the flags, so a missing one reads as not arrived.
    const bool arrived = i < isMoveDone.size() && isMoveDone[i];
    if (bit && !arrived && bit->gameObject().activeInHierarchy()) pending.push_back(bit->position());
  }
  return pending;
}

bool CheckSuck::Invoke(std::string_view operation) { return kOperations.Call(*this, operation); }

}  // namespace Tessel
