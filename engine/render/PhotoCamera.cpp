#include "engine/render/PhotoCamera.h"

#include <utility>

#include "engine/core/World.h"

namespace Engine {

namespace {
struct InstalledCamera {
  std::shared_ptr<PhotoCamera> camera;
};
}  // namespace

void PhotoCamera::Install(World& world, std::shared_ptr<PhotoCamera> camera) {
  world.Subsystem<InstalledCamera>().camera = std::move(camera);
}

PhotoCamera* PhotoCamera::Installed() {
  if (!World::HasCurrent()) return nullptr;
  return World::Current().Subsystem<InstalledCamera>().camera.get();
}

}  // namespace Engine
