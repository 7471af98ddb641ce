#include "engine/time/Time.h"

#include "engine/core/World.h"

namespace Engine {

float Time::deltaTime() { return World::Current().time.deltaTime; }
float Time::unscaledDeltaTime() { return World::Current().time.unscaledDeltaTime; }
double Time::time() { return World::Current().time.time; }
double Time::unscaledTime() { return World::Current().time.unscaledTime; }
float Time::timeScale() { return World::Current().time.timeScale; }
void Time::SetTimeScale(float scale) { World::Current().time.timeScale = scale < 0 ? 0 : scale; }
float Time::fixedDeltaTime() { return World::Current().time.fixedDeltaTime; }
int64_t Time::frameCount() { return World::Current().time.frameCount; }

}  // namespace Engine
