#include "game/data/PhotoAlbum.h"

#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/PhotoCamera.h"
#include "engine/render/PngSprite.h"
#include "game/data/PlayerDataManager.h"

namespace Tessel {

namespace {
// Per world, so every run (and every test) says it once.
struct CameraWarning {
  bool given = false;
};
}  // namespace

std::filesystem::path PhotoAlbum::Folder() { return Engine::DataFolder::Get() / folderName; }

std::filesystem::path PhotoAlbum::PathOf(int numTexture) {
  return Folder() / (std::to_string(numTexture) + ".png");
}

void PhotoAlbum::Finish() {
  if (Engine::PhotoCamera* camera = Engine::PhotoCamera::Installed()) camera->Finish();
}

bool PhotoAlbum::Has(int numTexture) {
  Finish();  // a picture still being written counts once it is whole
  std::error_code code;
  return numTexture >= 0 && std::filesystem::is_regular_file(PathOf(numTexture), code);
}

Engine::SpritePtr PhotoAlbum::Load(int numTexture, float pixelsPerUnit) {
  if (!Has(numTexture)) return nullptr;
  std::string error;
  Engine::SpritePtr sprite = Engine::PngSprite::Load(PathOf(numTexture), pixelsPerUnit, &error);
  if (!sprite)
    Engine::Log::Always(Engine::LogLevel::Warning,
                        "PhotoAlbum: photo " + std::to_string(numTexture) + " is unusable: " + error);
  return sprite;
}

bool PhotoAlbum::TakePhoto() {
  const PlayerDataManager* data = PlayerDataManager::Instance();
  const int numTexture = data ? data->GetNumTexture() : 0;
  Engine::PhotoCamera* camera = Engine::PhotoCamera::Installed();
  if (!camera) {
    if (Engine::World::HasCurrent()) {
      bool& given = Engine::World::Current().Subsystem<CameraWarning>().given;
      if (!given)
        Engine::Log::Always(Engine::LogLevel::Info,
                            "PhotoAlbum: no camera in this host; photos are recorded without a picture");
      given = true;
    }
    return false;
  }
  const std::filesystem::path file = PathOf(numTexture);
  // A picture left by a tap whose win was never recorded must not stand in for this one.
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  const std::string error = camera->Capture(file);
  if (!error.empty()) {
    Engine::Log::Always(Engine::LogLevel::Warning,
                        "PhotoAlbum: photo " + std::to_string(numTexture) + " not written: " + error);
    return false;
  }
  Engine::Log::Info("PhotoAlbum: photo " + std::to_string(numTexture) + " taken for " + file.string());
  return true;
}

}  // namespace Tessel
