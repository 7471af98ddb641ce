#include "content/levels/rig/EyeBlink.h"

#include <iterator>

#include "engine/time/Time.h"
#include "game/core/LevelManager.h"
#include "game/level/LevelController.h"

namespace Content {

void EyeBlink::Awake() {
  if (lids) lids->SetEnabled(false);
}

bool EyeBlink::LevelIsPlaying() {
  const Tessel::LevelManager* manager = Tessel::LevelManager::Instance();
  const Tessel::LevelController* controller = manager ? manager->levelController.Get() : nullptr;
  return controller && (controller->numNow == 0 || controller->CurrentTool());
}

void EyeBlink::Update() {
  Engine::SpriteRenderer* closed = lids.Get();
  if (!closed) return;
  const float dt = Engine::Time::deltaTime();
  if (closed->IsEnabled()) {
    closedFor += dt;
    if (closedFor >= closedSeconds) closed->SetEnabled(false);
    return;
  }
  untilNext -= dt;
  if (untilNext > 0) return;
  gap = (gap + 1) % static_cast<int>(std::size(gaps));
  untilNext = gaps[gap];
  if (!LevelIsPlaying()) return;
  closedFor = 0;
  closed->SetEnabled(true);
}

}  // namespace Content
