#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ads/PopupBuilder.h"
#include "content/ui/WinBuilder.h"
#include "game/data/PrefabStorage.h"
#include "game/ui/ItemBGActor.h"
#include "game/ui/ItemBGChoose.h"
#include "game/ui/PopupRateGame.h"
#include "game/ui/UiWin.h"
#include "tests/game/ui/LevelScreensTestWorld.h"
#include "tests/support/KillMoments.h"

namespace Tessel::Testing {
namespace {

using UI::ItemBGActor;
using UI::ItemBGChoose;
using UI::UiWin;

constexpr int kWinSlots = 2;
constexpr int kWinItemsPerSlot = 3;

// A character photo template: kWinSlots choice slots of kWinItemsPerSlot items each.
Engine::GameObject& MakePhoto(const std::string& name, Engine::GameObject* parent) {
  Engine::GameObject& root = Engine::GameObject::Create(name, parent, true);
  auto& actor = root.AddComponent<ItemBGActor>();
  for (int k = 0; k < kWinSlots; ++k) {
    Engine::GameObject& slot = Engine::GameObject::Create("slot" + std::to_string(k), &root, true);
    auto& choose = slot.AddComponent<ItemBGChoose>();
    for (int i = 0; i < kWinItemsPerSlot; ++i)
      choose.itemTurnOffOn.push_back(&Engine::GameObject::Create("item" + std::to_string(i), &slot, true));
    actor.itemBGChoose.push_back(&choose);
  }
  return root;
}

// The win screen over a level being played, with photo templates and "before" pictures for
// OFFICE and CAT, and the rate popup.
class UiWinTest : public LevelScreensTestWorld {
 protected:
  UiWinTest() : screen(Content::WinBuilder::Build()), rate(Content::PopupBuilder::BuildRate(nullptr)) {
    registry->uiWin = &screen;
    auto& storage = Engine::GameObject::Create("PrefabStorage").AddComponent<PrefabStorage>();
    auto pictures = std::make_shared<DataTexture>(*data->DataTexture);
    for (TypeLevel type : {TypeLevel::OFFICE, TypeLevel::CAT}) {
      for (const char* style : {"Actor", "Normal"}) {
        const std::string name = "Photo" + ToString(type) + style;
        world->templates.Register(name, [name](Engine::GameObject* parent) -> Engine::GameObject& {
          return MakePhoto(name, parent);
        });
      }
      storage.itemBgActor.Set(type, "Photo" + ToString(type) + "Actor");
      storage.itemBgNormal.Set(type, "Photo" + ToString(type) + "Normal");
      pictures->IconLevelMakeUp.Set(type, Picture("before" + ToString(type), 300));
    }
    data->DataTexture = pictures;
    Run(frame);
  }

  // What the end of a won level does: the registry shows the screen and readies it.
  void Win() {
    registry->OpenUiWin(100);
    Run(frame);
  }
  // The item shown in a slot of the photo on show, or -1 when none is.
  int ShownItem(int slot) const {
    const ItemBGChoose* choose = screen.itemBgActor->itemBGChoose[slot].Get();
    int shown = -1;
    for (int i = 0; i < kWinItemsPerSlot; ++i)
      if (choose->itemTurnOffOn[i]->activeSelf()) shown = shown == -1 ? i : -2;
    return shown;
  }
  std::string Likes() const { return screen.textNumLikes->text; }
  int Photos() const { return static_cast<int>(screen.parentBGActor->gameObject().children().size()); }

  UiWin& screen;
  UI::PopupRateGame& rate;
};

struct LikesCase {
  int videos;
  int lowest;
  int highest;
};

TEST_F(UiWinTest, LikesGrowWithTheVideosWatchedInTheLevel) {
  const LikesCase cases[] = {
      {0, 500, 1499}, {1, 3000, 7998}, {2, 7000, 9999}, {3, 10000, 99999}, {8, 10000, 99999}};
  for (const LikesCase& c : cases) {
    SCOPED_TRACE("videos " + std::to_string(c.videos));
    const UiWin::LikesRange range = UiWin::LikesRangeFor(c.videos);
    EXPECT_EQ(range.from, c.lowest);
    EXPECT_EQ(range.to - 1, c.highest) << "the upper bound is left out";
    conversation->numWatchVideo = c.videos;
    for (int draw = 0; draw < 20; ++draw) {
      Win();
      EXPECT_GE(screen.numLike, c.lowest);
      EXPECT_LE(screen.numLike, c.highest);
    }
  }
}

TEST_F(UiWinTest, TheLikesCountUpFromZeroInASecond) {
  Win();
  const int count = screen.numLike;
  EXPECT_LE(std::stoi(Likes()), count / 10) << "it starts near 0";
  Run(0.5);
  const int halfway = std::stoi(Likes());
  EXPECT_GT(halfway, 0);
  EXPECT_LT(halfway, count);
  Run(0.55);
  EXPECT_EQ(Likes(), std::to_string(count));
  Run(1);
  EXPECT_EQ(Likes(), std::to_string(count)) << "and stays there";
}

TEST_F(UiWinTest, TheRatePopupComesHalfASecondAfterTheFirstWinOfAnInstallationOnly) {
  Win();
  EXPECT_EQ(prefs->GetInt("showRate", 0), 1);
  Run(0.4);
  EXPECT_FALSE(rate.IsShow());
  Run(0.15);
  EXPECT_TRUE(rate.IsShow());

  rate.Hide();
  Run(frame);
  for (int win = 0; win < 2; ++win) {
    Win();
    Run(1);
    EXPECT_FALSE(rate.IsShow()) << "win " << win + 2;
  }
  EXPECT_EQ(prefs->GetInt("showRate", 0), 1);
}

TEST_F(UiWinTest, ARateAlreadyScheduledInAnEarlierRunIsNotScheduledAgain) {
  prefs->SetInt("showRate", 1);
  Win();
  Run(1);
  EXPECT_FALSE(rate.IsShow());
}

TEST_F(UiWinTest, ThreeWinsMakeThreePhotoRecords) {
  struct Won {
    TypeLevel type;
    int style;
    int choices[kWinSlots];
  };
  const Won wins[] = {
      {TypeLevel::OFFICE, 0, {2, 1}}, {TypeLevel::CAT, 1, {0, 2}}, {TypeLevel::OFFICE, 1, {1, 0}}};
  std::vector<int> likes;
  for (const Won& won : wins) {
    controller->typeLevel = won.type;
    finale->numChoose = won.style;
    for (int k = 0; k < kWinSlots; ++k) data->SetNumChooseNow(k, won.choices[k]);
    Win();
    likes.push_back(screen.numLike);
    Run(frame);
    EXPECT_EQ(Photos(), 1) << "the earlier photo is replaced";
  }
  ASSERT_EQ(data->GetNumTexture(), 3);
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE("record " + std::to_string(n));
    EXPECT_EQ(data->GetNumActorEnd(n), wins[n].type);
    EXPECT_EQ(data->GetNumStyle(n), wins[n].style);
    EXPECT_EQ(data->GetNumLike(n), likes[n]);
    for (int k = 0; k < kWinSlots; ++k) EXPECT_EQ(data->GetNumEnd(n, k), wins[n].choices[k]);
  }
}

TEST_F(UiWinTest, AWinIsSavedWholeOrNotAtAllWheneverTheGameIsKilled) {
  const std::filesystem::path file = folder.Path() / "prefs.db";
  world->preferences = nullptr;
  prefs.reset();
  TestSupport::KillMoments moments(file, folder.Path() / "kills");
  prefs = Engine::PreferenceStore::Open(file);
  world->preferences = prefs.get();
  // The main scene and two level scenes, so the win advances to the second level.
  world->SetSceneTable(
      std::vector<Engine::SceneEntry>(4, Engine::SceneEntry{"scene", [](Engine::Scene&) {}}));
  data->SetNumChooseNow(0, 2);
  data->SetNumChooseNow(1, 1);
  const std::string before = TestSupport::StoreContents(*prefs);

  moments.Record(true);
  levelManager->EndGame(LevelResult::Win);
  Run(0.5);
  moments.Record(false);
  ASSERT_TRUE(screen.IsShow());
  ASSERT_EQ(data->GetNumTexture(), 1);
  ASSERT_EQ(gameManager->CurrentLevel(), 2) << "the current level was won";
  const std::string after = TestSupport::StoreContents(*prefs);

  const std::vector<std::string> found = moments.FoundAfterEach();
  ASSERT_FALSE(found.empty());
  for (size_t moment = 0; moment < found.size(); ++moment)
    EXPECT_TRUE(found[moment] == before || found[moment] == after) << "killed at write " << moment << ":\n"
                                                                   << found[moment];
  EXPECT_EQ(found.back(), after);
}

TEST_F(UiWinTest, TheLooksStyleChoosesThePhotoTemplateAndThePhotoShowsTheChoices) {
  struct StyleCase {
    int numChoose;
    const char* photo;
  };
  const StyleCase cases[] = {{0, "PhotoOFFICENormal"}, {1, "PhotoOFFICEActor"}};
  data->SetNumChooseNow(0, 2);
  data->SetNumChooseNow(1, 1);
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(c.photo);
    finale->numChoose = c.numChoose;
    const int record = data->GetNumTexture();
    Win();
    ASSERT_TRUE(screen.itemBgActor);
    EXPECT_EQ(screen.itemBgActor->gameObject().name, c.photo);
    EXPECT_EQ(screen.itemBgActor->gameObject().parent(), &screen.parentBGActor->gameObject());
    EXPECT_EQ(data->GetNumStyle(record), c.numChoose);
    EXPECT_EQ(ShownItem(0), 2);
    EXPECT_EQ(ShownItem(1), 1);
  }
  EXPECT_EQ(screen.imgBefore->sprite->name, "beforeOFFICE");
}

// The closed screen has the level's before picture from the moment the level is in, so the
// picture is made ahead with the hidden screens, not on the frame the screen opens.
TEST_F(UiWinTest, TheBeforePictureIsSetWhenTheLevelIsIn) {
  controller->typeLevel = TypeLevel::CAT;
  gameManager->RegisterLevelManager(*levelManager);
  EXPECT_FALSE(screen.IsShow());
  ASSERT_TRUE(screen.imgBefore->sprite);
  EXPECT_EQ(screen.imgBefore->sprite->name, "beforeCAT");
  Win();
  EXPECT_EQ(screen.imgBefore->sprite->name, "beforeCAT");
}

TEST_F(UiWinTest, APhotoOfARecordShowsTheChoicesStoredWithIt) {
  data->SetNumChooseNow(0, 1);
  data->SetNumChooseNow(1, 2);
  Win();
  data->SetNumChooseNow(0, 0);  // the next level's choices
  data->SetNumChooseNow(1, 0);
  Engine::GameObject* copy = world->Instantiate("PhotoOFFICENormal");
  ItemBGActor* photo = copy->GetComponent<ItemBGActor>();
  photo->InitInsta(0);
  EXPECT_TRUE(photo->itemBGChoose[0]->itemTurnOffOn[1]->activeSelf());
  EXPECT_TRUE(photo->itemBGChoose[1]->itemTurnOffOn[2]->activeSelf());
  EXPECT_FALSE(photo->itemBGChoose[1]->itemTurnOffOn[0]->activeSelf());
}

TEST_F(UiWinTest, AnItemOutsideASlotLeavesItEmptyAndSaysSo) {
  data->SetNumChooseNow(0, kWinItemsPerSlot);
  Win();
  EXPECT_EQ(ShownItem(0), -1);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "no item 3"));
}

TEST_F(UiWinTest, NextWaitsHalfASecondThenAsksForAnInterstitialAndLoadsTheNextLevel) {
  // The main scene and two level scenes, from build index 2 on.
  world->SetSceneTable(
      std::vector<Engine::SceneEntry>(4, Engine::SceneEntry{"scene", [](Engine::Scene&) {}}));
  Win();
  ASSERT_TRUE(Tap("btnNext"));
  Run(0.4);
  EXPECT_TRUE(screen.IsShow());
  EXPECT_FALSE(gameManager->IsLevelLoading());
  Run(0.15);
  EXPECT_FALSE(screen.IsShow());
  EXPECT_TRUE(gameManager->IsLevelLoading());
  EXPECT_FALSE(logs.Contains(Engine::LogLevel::Error, "No valid scene is found!"));
}

TEST_F(UiWinTest, HomeGoesBackToTheLobbyAndClosesTheScreen) {
  Win();
  ASSERT_TRUE(Tap("BtnHome"));
  EXPECT_FALSE(screen.IsShow());
  EXPECT_FALSE(gameManager->isInGame);
}

TEST_F(UiWinTest, AReplayVideoWatchedLoadsTheSameLevelAgain) {
  // The main scene and two level scenes, from build index 2 on: only a level scene loads.
  world->SetSceneTable(
      std::vector<Engine::SceneEntry>(4, Engine::SceneEntry{"scene", [](Engine::Scene&) {}}));
  Win();
  ASSERT_TRUE(Tap("btnReplay"));
  EXPECT_EQ(mediation->shownVideos, (std::vector<std::string>{"video_x3_gold_end_game"}));
  EXPECT_TRUE(screen.IsShow()) << "until the video is watched";
  AdManager::Instance()->onGetReward();
  EXPECT_FALSE(screen.IsShow());
  EXPECT_TRUE(gameManager->IsLevelLoading());
  EXPECT_EQ(gameManager->numLevelNow, 2) << "the same level";
  EXPECT_EQ(Starts("AudioReward"), 1);
}

TEST_F(UiWinTest, AReplayVideoCompletingAfterThePlayerLeftDoesNothing) {
  Win();
  ASSERT_TRUE(Tap("btnReplay"));
  ASSERT_TRUE(Tap("BtnHome"));
  Run(frame);
  const int rewardSounds = Starts("AudioReward");
  AdManager::Instance()->onGetReward();
  EXPECT_FALSE(screen.IsShow());
  EXPECT_FALSE(gameManager->IsLevelLoading()) << "no level is loaded";
  EXPECT_EQ(Starts("AudioReward"), rewardSounds);
}

}  // namespace
}  // namespace Tessel::Testing
