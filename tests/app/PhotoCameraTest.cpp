/*
 * Boots a host on a one-scene world, takes photos through PhotoAlbum and checks the resulting PNG
 * files by the colours of chosen pixels. The preference "NumTexture" picks the record number, so a
 * test sets it before TakePhoto, and the picture lands in photos/<number>.png under the data
 * folder. Writing may go on after TakePhoto returns, so the tests go through Has, Load or Shutdown
 * before they rely on the file. The last test uses a bare World instead of the host, to cover a
 * photo with no camera to take it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/host/GameHost.h"
#include "content/ui/UiBuild.h"
#include "engine/backends/raster/CairoSvgRasterizer.h"
#include "engine/backends/raster/PngCodec.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiImage.h"
#include "game/data/PhotoAlbum.h"
#include "game/data/PlayerDataManager.h"
#include "tests/game/data/DataTestWorld.h"

namespace {

using Tessel::PhotoAlbum;

// An RGBA pixel of an image, premultiplied.
struct Pixel {
  int r, g, b, a;
};
// A row is a run of bytes, four to a pixel, so column 270 starts at byte 1080. The caller keeps x
// and y inside the image.
Pixel At(const Engine::Image& image, int x, int y) {
  const uint8_t* p = image.Row(y) + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

Engine::SpritePtr Square(const std::string& name, const std::string& colour) {
  auto sprite = std::make_shared<Engine::Sprite>();
  sprite->name = name;
  sprite->svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\"><rect width=\"100\" "
      "height=\"100\" fill=\"" +
      colour + "\"/></svg>";
  sprite->size = {100, 100};
  sprite->pixelsPerUnit = 10;  // 10 world units: half of what the camera shows top to bottom
  return sprite;
}

// A scene with a red square in the middle of a blue camera's view and a green UI sheet over
// everything: the photo sees the scene, never the UI.
void BuildScene(Engine::Scene&) {
  Engine::GameObject& store = Engine::GameObject::Create("PlayerDataManager");
  store.AddComponent<Tessel::PlayerDataManager>();
  Engine::GameObject& eye = Engine::GameObject::Create("Main Camera");
  eye.tag = "MainCamera";
  auto& camera = eye.AddComponent<Engine::Camera>();
  // Half the height of the view: 20 world units over the photo's 960 rows make 48 pixels a unit.
  // The 10-unit square therefore covers 480 by 480 pixels, columns 30 to 509 and rows 240 to 719.
  camera.orthographicSize = 10;
  camera.backgroundColor = Engine::Color::FromHex(0x0000ff);
  Engine::GameObject::Create("Square").AddComponent<Engine::SpriteRenderer>().sprite =
      Square("red", "#ff0000");
  Engine::GameObject& canvas = Content::UiBuild::MakeCanvas("Canvas", nullptr, 0).gameObject();
  // Pure green occurs nowhere in the scene itself, so a high green value in a photo would mean the
  // UI was drawn into it.
  Content::UiBuild::MakeStretched("sheet", canvas).AddComponent<Engine::UiImage>().color =
      Engine::Color::FromHex(0x00ff00);
}

class PhotoCameraTest : public ::testing::Test {
 protected:
  PhotoCameraTest()
      : dir(std::filesystem::temp_directory_path() / ("mk-photo-" + std::to_string(::getpid()))),
        host({dir, 1, [](Engine::World& world) {
                world.SetSceneTable({{"Photo", BuildScene}});
              }}) {
    // Clears what an earlier process with the same id may have left, before Boot starts the game
    // on the folder.
    std::filesystem::remove_all(dir);
    host.Boot();
    host.RunFor(0.1);
  }
  ~PhotoCameraTest() override {
    // Comes before the folder is removed, because a picture may still be on its way to disk. One
    // test has already shut the host down by now, so Shutdown has to bear a second call.
    host.Shutdown();
    Engine::DataFolder::SetOverride({});
    std::filesystem::remove_all(dir);
  }

  // Stays above host: members are initialised in this order, and host's options take dir.
  std::filesystem::path dir;
  Host::GameHost host;
};

TEST_F(PhotoCameraTest, TheHostsCameraWritesTheSceneAsThePictureOfTheNextRecord) {
  host.prefs().SetInt("NumTexture", 4);
  ASSERT_TRUE(PhotoAlbum::TakePhoto());
  const std::filesystem::path file = dir / "photos" / "4.png";
  EXPECT_EQ(PhotoAlbum::PathOf(4), file);
  ASSERT_TRUE(PhotoAlbum::Has(4)) << "asking waits for the picture being written";
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_FALSE(PhotoAlbum::Has(3));

  std::string error;
  const Engine::Image picture = Engine::PngCodec::Read(file, &error);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_EQ(picture.width, 540);
  ASSERT_EQ(picture.height, 960);
  // The first point is the centre of the 540 by 960 picture; the second lies left of column 30 and
  // above row 240, where only the background shows.
  const Pixel middle = At(picture, 270, 480), corner = At(picture, 10, 10);
  EXPECT_GT(middle.r, 240);
  EXPECT_LT(middle.g, 20) << "the UI over the scene is not in the photo";
  EXPECT_GT(corner.b, 240) << "the camera's background";
  EXPECT_LT(corner.g, 20);
}

TEST_F(PhotoCameraTest, ARecordsPictureLoadsAsASpriteAndADamagedOneIsRefusedWithAReason) {
  host.prefs().SetInt("NumTexture", 0);
  ASSERT_TRUE(PhotoAlbum::TakePhoto());
  const Engine::SpritePtr sprite = PhotoAlbum::Load(0);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->size.x, 540);
  EXPECT_EQ(sprite->size.y, 960);
  Engine::CairoSvgRasterizer rasterizer;
  // At a tenth of the size the square starts at column 3, so (27, 48) is still its middle and (2,
  // 2) is still background.
  const Engine::Image drawn = rasterizer.Rasterize(sprite->svg, 54, 96);
  ASSERT_EQ(drawn.width, 54);
  EXPECT_GT(At(drawn, 27, 48).r, 230) << "the picture itself, not a fallback";
  EXPECT_GT(At(drawn, 2, 2).b, 230);

  EXPECT_EQ(PhotoAlbum::Load(7), nullptr) << "no picture was taken for record 7";
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // Load(1) reads it.
  std::ofstream(dir / "photos" / "1.png") << "not a picture";
  Tessel::Testing::LogCapture logs;
  EXPECT_EQ(PhotoAlbum::Load(1), nullptr);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "is not a PNG picture"));
}

TEST_F(PhotoCameraTest, ANewPictureForARecordNumberReplacesTheOldOne) {
  host.prefs().SetInt("NumTexture", 2);
  // An ofstream creates no folders, and no photo has been taken yet that could have made this one.
  std::filesystem::create_directories(dir / "photos");
  std::ofstream(dir / "photos" / "2.png") << "left over";
  ASSERT_TRUE(PhotoAlbum::TakePhoto());
  // Load returns null for a file that is not a PNG, so a sprite here proves that the old text is
  // gone.
  EXPECT_TRUE(PhotoAlbum::Load(2));
}

// The picture is written off the frame that took it; quitting at once must still leave it whole,
// under its own name, with no half-written side file.
TEST_F(PhotoCameraTest, APictureTakenJustBeforeQuittingIsWholeOnDisk) {
  // Two photos with no frame run between them, so Shutdown may find more than one picture to
  // finish.
  for (int numTexture : {5, 6}) {
    host.prefs().SetInt("NumTexture", numTexture);
    ASSERT_TRUE(PhotoAlbum::TakePhoto());
  }
  host.Shutdown();
  for (int numTexture : {5, 6}) {
    std::string error;
    // Reads the file directly, not through PhotoAlbum, so that only Shutdown can have waited for
    // the writing.
    const Engine::Image picture =
        Engine::PngCodec::Read(dir / "photos" / (std::to_string(numTexture) + ".png"), &error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(picture.width, 540);
    ASSERT_EQ(picture.height, 960);
    EXPECT_GT(At(picture, 270, 959 / 2).r, 240) << "the rows written last are there too";
    // The very last pixel of the file, which is background because the square ends at row 719.
    EXPECT_GT(At(picture, 539, 959).b, 240);
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir / "photos"))
    EXPECT_EQ(entry.path().extension(), ".png") << entry.path();
}

TEST(PhotoAlbumWithoutCameraTest, RecordsGoOnWithoutAPictureAndTheLogSaysSoOnce) {
  Tessel::Testing::TemporaryFolder folder;
  Engine::DataFolder::SetOverride(folder.Path());
  Tessel::Testing::LogCapture logs;
  {
    Engine::World world;
    // Asked twice, so that the count below can tell one log line a run from one line a call.
    EXPECT_FALSE(PhotoAlbum::TakePhoto());
    EXPECT_FALSE(PhotoAlbum::TakePhoto());
  }
  Engine::DataFolder::SetOverride({});
  int lines = 0;
  for (const auto& line : logs.Lines()) lines += line.text.find("no camera") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "photos" / "0.png"));
}

}  // namespace
