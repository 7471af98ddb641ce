#include "game/util/AutoDestructor.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/SimplePool.h"

namespace Tessel::Utilities {

namespace {
const Engine::OperationTable<AutoDestructor> operations{{"AutoDestroy", &AutoDestructor::AutoDestroy}};
}

bool AutoDestructor::Invoke(std::string_view operation) { return operations.Call(*this, operation); }

void AutoDestructor::OnEnable() {
  pending = StartRoutine(Engine::Routine::Delay(timeDestroy, [this] { AutoDestroy(); }));
}

void AutoDestructor::OnDisable() { StopRoutine(pending); }

void AutoDestructor::AutoDestroy() {
  switch (typeDestroy) {
    case TypeDestroy::Disable:
      gameObject().SetActive(false);
      break;
    case TypeDestroy::PutToPool:
      Engine::SimplePool::Despawn(&gameObject());
      break;
    case TypeDestroy::Destroy:
      Engine::World::Current().Destroy(&gameObject());
      break;
  }
}

}  // namespace Tessel::Utilities
