// Every level's look against its reference pictures: the opening frame and the photo the camera
// takes of the finished look, drawn by the software renderer under a fixed seed at fixed game times.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/host/Autoplay.h"
#include "app/host/FrameTools.h"
#include "app/host/SimSession.h"
#include "content/levels/LevelTable.h"
#include "engine/backends/raster/PngCodec.h"
#include "engine/backends/raster/RasterPhotoCamera.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "game/core/GameManager.h"
#include "game/data/PhotoAlbum.h"
#include "tests/support/AnsweredConsent.h"
#include "tests/support/GameRun.h"
#include "tests/support/ReferencePicture.h"

namespace {

using TestSupport::ReferencePicture;

// A quarter of the reference screen each way: small files, still a pixel per 4 x 4 of the screen.
constexpr int kWidth = 270, kHeight = 480;

// Particles (confetti, sparkles) are drawn from the run's one random sequence: any change that
// draws a random number earlier moves them all. They are left out of the pictures while this lives.
class ParticlesHidden {
 public:
  ParticlesHidden() {
    for (Engine::ParticleSystem* p : Engine::World::Current().FindObjectsOfType<Engine::ParticleSystem>())
      if (p->IsEnabled()) {
        p->SetEnabled(false);
        hidden.emplace_back(p);
      }
  }
  ~ParticlesHidden() {
    for (auto& p : hidden)
      if (p) p->SetEnabled(true);
  }

 private:
  std::vector<Engine::Ref<Engine::ParticleSystem>> hidden;
};

// The game's photo camera at the references' size, without the particles.
class ReferenceCamera : public Engine::PhotoCamera {
 public:
  std::string Capture(const std::filesystem::path& file) override {
    ParticlesHidden hidden;
    return camera.Capture(file);
  }
  void Finish() override { camera.Finish(); }

 private:
  Engine::RasterPhotoCamera camera{kWidth, kHeight};
};
constexpr double kOpeningSeconds = 1.5;  // the level's entrance has played out by then

// One level of the table (by its place in it) in a fresh simulator run.
class LevelLookTest : public ::testing::Test {
 protected:
  explicit LevelLookTest(size_t level = 0) : level(level) {}
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("mk-reference-" + std::to_string(::getpid()) + "-" + std::to_string(level));
    std::filesystem::remove_all(dir);
    TestSupport::SeedAnsweredConsent(dir);
    Host::SimOptions options;
    options.dataDir = dir.string();
    options.seed = 7;
    options.clock = Host::ParseClock("2026-06-01T12:00:00");
    session = std::make_unique<Host::SimSession>(options);
    std::string error;
    ASSERT_TRUE(session->Start(error)) << error;
    Engine::PhotoCamera::Install(host().world(), std::make_shared<ReferenceCamera>());
  }
  void TearDown() override {
    session.reset();
    Engine::DataFolder::SetOverride({});
    std::filesystem::remove_all(dir);
  }

  Host::GameHost& host() { return session->host(); }
  static bool Won() {
    const Tessel::GameManager* game = Tessel::GameManager::Instance();
    return game &&
           game->GameStateController().GetCurrentState() == static_cast<int>(Tessel::GameState::END_GAME);
  }
  std::string Name() const { return Content::LevelTable::DataNames()[level]; }

  // From the lobby straight into this level, and on until its opening frame.
  void Open() {
    ASSERT_NO_FATAL_FAILURE(TestSupport::EnterLevel(host(), static_cast<int>(level) + 1));
    host().RunFor(kOpeningSeconds);
  }
  Engine::Image Opening() {
    ParticlesHidden hidden;
    return Host::FrameTools::Frame(host(), kWidth, kHeight);
  }
  // The bot plays the level to its win; the photo its camera took, at the references' size.
  Engine::Image Finished() {
    const size_t rasters = Engine::TextureCache::BytesInAll();
    std::string why;
    EXPECT_TRUE(Host::Autoplay::player()(host(), "take", true, why)) << why;
    EXPECT_TRUE(TestSupport::RunUntil(host(), 5, Won));
    Tessel::PhotoAlbum::Finish();
    EXPECT_EQ(Engine::TextureCache::BytesInAll(), rasters)
        << "the camera kept the level's rasters after its photo";
    for (const auto& entry : std::filesystem::directory_iterator(Tessel::PhotoAlbum::Folder())) {
      if (entry.path().extension() != ".png") continue;
      std::string error;
      const Engine::Image photo = Engine::PngCodec::Read(entry.path(), &error);
      EXPECT_EQ(error, "");
      return photo;
    }
    ADD_FAILURE() << "the win stored no photo";
    return {};
  }

  size_t level;
  std::filesystem::path dir;
  std::unique_ptr<Host::SimSession> session;
};

class LevelReferenceTest : public LevelLookTest, public ::testing::WithParamInterface<size_t> {
 protected:
  LevelReferenceTest() : LevelLookTest(GetParam()) {}
};

TEST_P(LevelReferenceTest, LooksAsItsReferencePictures) {
  Open();
  if (HasFatalFailure()) return;
  EXPECT_EQ(ReferencePicture::Check(Opening(), Name() + "-opening"), "");
  const Engine::Image finished = Finished();
  ASSERT_EQ(finished.width, kWidth);
  EXPECT_EQ(ReferencePicture::Check(finished, Name() + "-finished"), "");
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelReferenceTest,
                         ::testing::Range<size_t>(0, Content::LevelTable::DataNames().size()),
                         [](const auto& info) { return Content::LevelTable::DataNames()[info.param]; });

// Harmless shading differences pass; a changed pixel fails, and only it is marked.
TEST_F(LevelLookTest, TheComparisonPassesShadesAndCatchesOnePixel) {
  Open();
  if (HasFatalFailure()) return;
  const Engine::Image frame = Opening();
  if (!ReferencePicture::Refreshing())
    EXPECT_EQ(ReferencePicture::Check(frame, Name() + "-opening"), "") << "a fresh run draws its reference";

  auto changed = [&](int x0, int y0, int w, int h, int delta) {
    Engine::Image out = frame;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x)
        for (int c = 0; c < 3; ++c) {
          uint8_t& v = out.Row(y)[x * 4 + c];
          v = static_cast<uint8_t>(v + delta <= 255 ? v + delta : v - delta);
        }
    return out;
  };
  struct Case {
    const char* what;
    Engine::Image image;
    int differing;
  } cases[] = {
      {"the same frame", frame, 0},
      {"every pixel a shade lighter", changed(0, 0, kWidth, kHeight, 10), 0},
      {"one pixel recoloured", changed(130, 200, 1, 1, 120), 1},
      {"a 2 x 2 patch a little darker", changed(40, 300, 2, 2, 40), 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReferencePicture::DifferingPixels(c.image, frame), c.differing) << c.what;

  if (ReferencePicture::Refreshing()) return;
  const std::string name = Name() + "-opening-repainted";
  std::filesystem::copy_file(ReferencePicture::Folder() / (Name() + "-opening.png"),
                             ReferencePicture::Folder() / (name + ".png"),
                             std::filesystem::copy_options::overwrite_existing);
  const std::string why = ReferencePicture::Check(changed(130, 200, 1, 1, 120), name);
  std::filesystem::remove(ReferencePicture::Folder() / (name + ".png"));
  EXPECT_NE(why.find("1 pixel(s) differ"), std::string::npos) << why;
  std::string error;
  const Engine::Image difference = Engine::PngCodec::Read(ReferencePicture::DifferencePath(name), &error);
  ASSERT_EQ(error, "");
  int red = 0;
  for (int y = 0; y < difference.height; ++y)
    for (int x = 0; x < difference.width; ++x) {
      const uint8_t* p = difference.Row(y) + x * 4;
      const bool isRed = p[0] == 255 && p[1] == 0 && p[2] == 0;
      red += isRed;
      if (!isRed)
        EXPECT_TRUE(p[0] == p[1] && p[1] == p[2] && p[0] >= 128) << "grey and light at " << x << "," << y;
    }
  EXPECT_EQ(red, 1);
  EXPECT_EQ(difference.Row(200)[130 * 4 + 1], 0) << "the repainted pixel is the red one";
}

}  // namespace
