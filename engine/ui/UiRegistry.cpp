#include "engine/ui/UiRegistry.h"

#include "engine/core/World.h"

namespace Engine {

UiRegistry& UiRegistry::Of(World& world) { return world.Subsystem<UiRegistry>(); }

World& UiRegistry::CurrentWorld() { return World::Current(); }

}  // namespace Engine
