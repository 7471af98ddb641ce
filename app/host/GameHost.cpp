#include "app/host/GameHost.h"

#include "engine/backends/ffmpeg/loader/LoadedVideoDecoder.h"
#include "engine/backends/raster/RasterPhotoCamera.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Haptics.h"
#include "engine/render/FrameComposer.h"
#include "engine/time/DeviceClock.h"
#include "game/data/PhotoAlbum.h"

namespace Host {

namespace {
// One camera for every boot, so its rasters outlive a relaunch.
std::shared_ptr<Engine::PhotoCamera> SharedPhotoCamera() {
  static const auto camera = std::make_shared<Engine::RasterPhotoCamera>();
  return camera;
}
std::shared_ptr<Engine::VideoDecoder> SharedVideoDecoder() {
  static const auto decoder = std::make_shared<Engine::LoadedVideoDecoder>();
  return decoder;
}
}  // namespace

GameHost::GameHost(Config c) : config(std::move(c)) {}

GameHost::~GameHost() { Shutdown(); }

void GameHost::UseDataFolder(const std::filesystem::path& dir) {
  Engine::DataFolder::SetOverride(dir);
  Engine::Log::SetFile(Engine::DataFolder::LogFile());
}

void GameHost::Boot() {
  // A set clock keeps running across a relaunch: the new world's time starts at 0 again.
  const bool clockSet = Engine::DeviceClock::IsFixed();
  const int64_t now = Engine::DeviceClock::Now();
  Shutdown();
  UseDataFolder(config.dataDir);
  logFile = Engine::Log::File();
  // Each boot draws a new but reproducible sequence, so a relaunch is not a replay.
  const uint64_t bootSeed = config.seed + boots * 7919;
  Engine::Random::Seed(bootSeed);
  ++boots;
  // The photos are numbered by the records in the store: a damaged store takes them aside with it.
  store =
      Engine::PreferenceStore::Open(Engine::DataFolder::PreferencesFile(), {Tessel::PhotoAlbum::Folder()});
  store->SetWriteWatcher([this](auto stage, const auto& record) {
    if (onPrefsWrite) onPrefsWrite(stage, record);
  });
  worldPtr = std::make_unique<Engine::World>();
  auto& answers = worldPtr->Subsystem<Engine::AnswerQueue>();
  answers.SetDelivery(config.delivery, bootSeed);
  answers.onDelivered = [this](const Engine::AnswerQueue::Delivered& delivered) {
    if (onAnswer) onAnswer(delivered);
  };
  if (clockSet) Engine::DeviceClock::SetFixed(now);
  worldPtr->preferences = store.get();
  Engine::PhotoCamera::Install(*worldPtr, SharedPhotoCamera());
  Engine::VideoDecoder::Install(*worldPtr, SharedVideoDecoder());
  if (config.install) config.install(*worldPtr);
  if (worldPtr->SceneCountInBuildSettings() > 0) {
    worldPtr->LoadSceneAsync(0, Engine::LoadSceneMode::Single);
    // A phone shows the first scene, started, before the player can touch it: one empty frame
    // builds scene 0 and the next starts its objects, with no time passing.
    worldPtr->Step(0);
    worldPtr->Step(0);
  } else
    Engine::Log::Always(Engine::LogLevel::Error, "the build has no scenes to boot");
}

void GameHost::Relaunch() { Boot(); }

void GameHost::Shutdown() {
  SharedPhotoCamera()->Finish();  // a photo taken just before quitting still reaches its file
  worldPtr.reset();               // destroys every object with its callbacks before the store closes
  store.reset();
  if (!logFile.empty() && Engine::Log::File() == logFile) Engine::Log::SetFile({});
  logFile.clear();
}

void GameHost::Step(float seconds) {
  if (!worldPtr) return;
  {
    Engine::FrameProfile::Scope scope("update");
    worldPtr->Step(seconds);
  }
  if (afterStep) afterStep();
}

void GameHost::RunFor(double seconds) {
  const int64_t frames = static_cast<int64_t>(seconds / kFrame + 0.5);
  for (int64_t i = 0; i < frames && worldPtr; ++i) Step(kFrame);
}

void GameHost::CollectHidden(Engine::DrawList& out) const {
  Engine::FrameProfile::Scope scope("prepare");
  out.Clear();
  if (worldPtr) Engine::FrameComposer::Current().ComposeHidden(out);
}

void GameHost::CollectFrame(Engine::DrawList& out) const {
  out.Clear();
  if (!worldPtr) return;
  Engine::FrameProfile::Scope scope("compose");
  Engine::FrameComposer::Current().Compose(out);
  out.shake = Engine::Haptics::ShakeOffset(worldPtr->time.unscaledTime);
}

}  // namespace Host
