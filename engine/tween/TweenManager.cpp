#include "engine/tween/TweenManager.h"

namespace Engine {

void TweenManager::Update(float, float) {}
void TweenManager::Clear() {}
size_t TweenManager::Count() const { return 0; }

}  // namespace Engine
