#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "content/ui/EndBuilder.h"
#include "content/ui/UpgradeBuilder.h"
#include "game/data/PrefabStorage.h"
#include "game/ui/UIEnd.h"
#include "game/ui/UIUpgrade.h"
#include "tests/game/ui/LevelScreensTestWorld.h"

namespace Tessel::Testing {
namespace {

using UI::UIUpgrade;

class UIUpgradeTest : public LevelScreensTestWorld {
 protected:
  UIUpgradeTest() : screen(Content::UpgradeBuilder::Build()), camera(Content::EndBuilder::Build()) {
    registry->uiUpgrade = &screen;
    registry->uiEnd = &camera;
    world->templates.Register("PhotoOffice", [](Engine::GameObject* parent) -> Engine::GameObject& {
      return Engine::GameObject::Create("PhotoOffice", parent, true);
    });
    Engine::GameObject::Create("PrefabStorage")
        .AddComponent<PrefabStorage>()
        .itemBgActor.Set(TypeLevel::OFFICE, "PhotoOffice");
    Run(frame);
  }
  // What the finale does.
  void Open() {
    screen.Show(true, true);
    screen.Init();
    Run(frame);
  }
  int UpgradeFirst() const { return prefs->GetInt("isUpgradeFirst", 0); }
  int Photos() const { return static_cast<int>(screen.parentBGActor->gameObject().children().size()); }

  // The finale's camera screen opens a second after the offer is answered.
  void ExpectCameraScreenAfterASecond(int shows) {
    Run(0.8);
    EXPECT_FALSE(camera.IsShow());
    Run(0.3);
    EXPECT_TRUE(camera.IsShow());
    EXPECT_EQ(finale->cameraShows, shows);
  }

  UIUpgrade& screen;
  UI::UIEnd& camera;
};

TEST_F(UIUpgradeTest, TheFirstUpgradeIsFreeCannotBeDeclinedAndCountsAsAVideo) {
  Open();
  EXPECT_FALSE(screen.isWatchVideo);
  EXPECT_FALSE(screen.btnClose->gameObject().activeSelf());
  EXPECT_FALSE(screen.iconVideo->activeSelf());
  EXPECT_EQ(Starts("AudioReward"), 1);
  EXPECT_EQ(Engine::EventSystem::Current().FindClickable("btnClose"), nullptr);

  ASSERT_TRUE(Tap("btnUpgrade"));
  EXPECT_TRUE(mediation->shownVideos.empty());
  EXPECT_EQ(finale->numChoose, 1) << "the upgraded look";
  EXPECT_EQ(conversation->numWatchVideo, 1);
  EXPECT_FALSE(screen.IsShow());
  EXPECT_EQ(UpgradeFirst(), 1) << "the next finale asks for a video";
  ExpectCameraScreenAfterASecond(1);
}

TEST_F(UIUpgradeTest, LaterUpgradesWaitForTheVideo) {
  prefs->SetInt("isUpgradeFirst", 1);
  Open();
  EXPECT_TRUE(screen.isWatchVideo);
  EXPECT_TRUE(screen.btnClose->gameObject().activeSelf());
  EXPECT_TRUE(screen.iconVideo->activeSelf());

  ASSERT_TRUE(Tap("btnUpgrade"));
  EXPECT_EQ(mediation->shownVideos, (std::vector<std::string>{"video_upgrade_style"}));
  EXPECT_EQ(finale->numChoose, 0);
  EXPECT_TRUE(screen.IsShow());
  EXPECT_EQ(conversation->numWatchVideo, 0);

  AdManager::Instance()->onGetReward();
  EXPECT_EQ(finale->numChoose, 1);
  EXPECT_EQ(conversation->numWatchVideo, 1);
  EXPECT_FALSE(screen.IsShow());
}

TEST_F(UIUpgradeTest, WithoutAVideoTheOfferStaysOpen) {
  prefs->SetInt("isUpgradeFirst", 1);
  mediation->hasVideo = false;
  Open();
  ASSERT_TRUE(Tap("btnUpgrade"));
  EXPECT_TRUE(screen.IsShow());
  EXPECT_EQ(finale->numChoose, 0);
  EXPECT_EQ(conversation->numWatchVideo, 0);
  Run(1.5);
  EXPECT_FALSE(camera.IsShow());
}

TEST_F(UIUpgradeTest, TwoTapsOnCloseShowTheCameraOnce) {
  prefs->SetInt("isUpgradeFirst", 1);
  Open();
  ASSERT_TRUE(Tap("btnClose"));
  screen.OnClickBtnClose();
  EXPECT_FALSE(screen.IsShow());
  EXPECT_EQ(finale->numChoose, 0) << "the look was kept";
  EXPECT_EQ(conversation->numWatchVideo, 0);
  EXPECT_EQ(UpgradeFirst(), 1);
  ExpectCameraScreenAfterASecond(1);
  Run(1);
  EXPECT_EQ(finale->cameraShows, 1) << "ShowCam ran once";

  // The next finale's offer can be closed again.
  camera.Show(false, true);
  Open();
  EXPECT_FALSE(screen.isClickClose);
  ASSERT_TRUE(Tap("btnClose"));
  ExpectCameraScreenAfterASecond(2);
}

TEST_F(UIUpgradeTest, EachShowingPutsOneCharacterPhotoUnderItsParent) {
  Open();
  ASSERT_TRUE(screen.itemBgActor);
  EXPECT_EQ(screen.itemBgActor->name, "PhotoOffice");
  EXPECT_EQ(screen.itemBgActor->parent(), &screen.parentBGActor->gameObject());
  Open();
  Run(frame);
  EXPECT_EQ(Photos(), 1) << "the earlier photo is gone";

  controller->typeLevel = TypeLevel::CAT;  // no photo template here
  Open();
  Run(frame);
  EXPECT_EQ(Photos(), 0);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "no character photo for CAT"));
}

}  // namespace
}  // namespace Tessel::Testing
