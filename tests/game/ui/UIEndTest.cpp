#include <gtest/gtest.h>

#include "content/ui/EndBuilder.h"
#include "engine/ui/UiImage.h"
#include "game/ui/UIEnd.h"
#include "tests/game/ui/LevelScreensTestWorld.h"

namespace Tessel::Testing {
namespace {

class UIEndTest : public LevelScreensTestWorld {
 protected:
  UIEndTest() : screen(Content::EndBuilder::Build()) {
    registry->uiEnd = &screen;
    Run(frame);
  }
  Engine::GameObject& Flash() const { return screen.fxNhay->gameObject(); }
  float FlashAlpha() const { return Flash().GetComponent<Engine::UiImage>()->color.a; }

  UI::UIEnd& screen;
};

TEST_F(UIEndTest, TheCameraTakesThePhotoWithAFlashAndAShutterAndWinsTheLevel) {
  EXPECT_FALSE(Flash().activeSelf()) << "hidden until the first photo";
  EXPECT_EQ(screen.btnCamera->gameObject().name, "btnCamera");
  screen.Show(true, true);
  EXPECT_FALSE(screen.isTouchBtnCam);
  Run(frame);

  ASSERT_TRUE(Tap("btnCamera"));
  EXPECT_EQ(levelManager->Result(), LevelResult::Win);
  EXPECT_TRUE(screen.isTouchBtnCam);
  EXPECT_FALSE(screen.IsShow()) << "the finale closes the camera screen";
  EXPECT_TRUE(Flash().activeInHierarchy()) << "the flash outlives the camera screen";
  EXPECT_EQ(Starts("AudioIphoneCam"), 1);
  Run(frame);
  EXPECT_GT(FlashAlpha(), 0.8f);
  Run(Content::EndBuilder::flashSeconds + 0.1);
  EXPECT_NEAR(FlashAlpha(), 0, 0.01) << "it fades out";
}

TEST_F(UIEndTest, EveryShowingReadiesTheButtonAndEveryPhotoFlashesFromWhite) {
  screen.Show(true, true);
  Run(frame);
  ASSERT_TRUE(Tap("btnCamera"));
  Run(1);

  screen.Show(true, true);
  EXPECT_FALSE(screen.isTouchBtnCam);
  Run(frame);
  ASSERT_TRUE(Tap("btnCamera"));
  Run(frame);
  EXPECT_GT(FlashAlpha(), 0.8f);
  EXPECT_EQ(Starts("AudioIphoneCam"), 2);
}

TEST_F(UIEndTest, ASecondPhotoOfAnEndedLevelIsRefusedByTheLevel) {
  screen.Show(true, true);
  Run(frame);
  screen.OnClickBtnCam();
  screen.OnClickBtnCam();
  EXPECT_EQ(levelManager->Result(), LevelResult::Win);
  EXPECT_EQ(Starts("AudioIphoneCam"), 2);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "Level has already ended"))
      << "the level manager warns";
}

}  // namespace
}  // namespace Tessel::Testing
