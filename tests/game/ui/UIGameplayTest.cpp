#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "content/ui/GameplayBuilder.h"
#include "engine/ui/UiLayout.h"
#include "game/ui/ItemChoose.h"
#include "game/ui/UIGameplay.h"
#include "tests/game/ui/LevelScreensTestWorld.h"

namespace Tessel::Testing {
namespace {

using UI::ItemChoose;

std::string ArtOf(const Engine::GameObject& object) {
  const auto* image = object.GetComponent<Engine::UiImage>();
  return image && image->sprite ? image->sprite->name : "";
}

class UIGameplayTest : public LevelScreensTestWorld {
 protected:
  UIGameplayTest() : gameplay(Content::GameplayBuilder::Build()) {
    registry->uiGameplay = &gameplay;
    Run(frame);
  }
  ItemChoose& Card(int i) const { return *gameplay.itemChooses[i]; }
  // What a tool does to offer its items: set up the cards and open the panel.
  void Offer(std::vector<bool> isVideo) {
    for (int i = 0; i < static_cast<int>(isVideo.size()); ++i)
      Card(i).Init(Picture("icon" + std::to_string(i), 100), isVideo[i], 1.5f, i);
    gameplay.UIChoose->SetActive(true);
  }
  bool PanelOpen() const { return gameplay.UIChoose->activeSelf(); }
  static bool TapCard(ItemChoose& card) { return card.btnChoose->Click(); }

  UI::UIGameplay& gameplay;
};

TEST_F(UIGameplayTest, ThePanelIsMadeWithThreeCardsAndItsPartsHidden) {
  ASSERT_EQ(gameplay.itemChooses.size(), 3u);
  EXPECT_FALSE(PanelOpen());
  EXPECT_FALSE(gameplay.btnNext->gameObject().activeSelf()) << "the tools show it";
  EXPECT_FALSE(gameplay.objMask->activeSelf());
  EXPECT_EQ(gameplay.btnNext->gameObject().name, "btnNext");
  EXPECT_EQ(ArtOf(gameplay.btnNext->gameObject()), "ui/btn_next");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Card(i).btnChoose->gameObject().name, "btnChoose");
    EXPECT_EQ(Card(i).imgIcon->gameObject().name, "imgIcon");
    EXPECT_EQ(Card(i).objVideo->name, "objVideo");
    EXPECT_EQ(ArtOf(*Card(i).objVideo), "ui/badge_video");
  }
  gameplay.UIChoose->SetActive(true);
  gameplay.btnNext->gameObject().SetActive(true);
  const Engine::Button* card = Engine::EventSystem::Current().FindClickable("btnChoose");
  EXPECT_TRUE(card == Card(0).btnChoose.Get() || card == Card(1).btnChoose.Get() ||
              card == Card(2).btnChoose.Get());
  EXPECT_EQ(Engine::EventSystem::Current().FindClickable("btnNext"), gameplay.btnNext.Get());
}

TEST_F(UIGameplayTest, AVideoCardIsDrawnLargerWithItsBadge) {
  Offer({false, true, false});
  for (int i = 0; i < 3; ++i) {
    const bool video = i == 1;
    EXPECT_EQ(Card(i).numBtn, i);
    EXPECT_EQ(Card(i).isWatchVideo, video);
    EXPECT_EQ(Card(i).objVideo->activeSelf(), video);
    EXPECT_FLOAT_EQ(Card(i).transform().localScale.x, video ? 1.03f : 0.97f);
    EXPECT_FLOAT_EQ(Card(i).transform().localScale.y, video ? 1.03f : 0.97f);
    EXPECT_EQ(Card(i).imgIcon->sprite->name, "icon" + std::to_string(i));
    EXPECT_EQ(Card(i).imgIcon->rectTransform()->sizeDelta.x, 100) << "native size";
    EXPECT_FLOAT_EQ(Card(i).imgIcon->transform().localScale.x, 1.5f);
  }
}

TEST_F(UIGameplayTest, AFreeCardPicksAtOnceAndOnlyItsFirstTapActs) {
  Offer({false, true, false});
  ASSERT_FALSE(controller->isStopUI);
  ASSERT_TRUE(TapCard(Card(2)));
  EXPECT_EQ(controller->numChoose, 2);
  EXPECT_TRUE(controller->isStopUI) << "the tool takes the pick on its next frame";
  EXPECT_FALSE(PanelOpen());
  EXPECT_EQ(Starts("AudioClickBtn"), 1);
  EXPECT_EQ(conversation->numWatchVideo, 0);

  controller->isStopUI = false;  // taken by the tool
  Card(2).OnClickBtnChoose();
  EXPECT_FALSE(controller->isStopUI);
  EXPECT_TRUE(mediation->shownVideos.empty());
}

TEST_F(UIGameplayTest, AVideoCardPicksWhenTheRewardArrives) {
  Offer({false, true, false});
  ASSERT_TRUE(TapCard(Card(1)));
  EXPECT_EQ(mediation->shownVideos, (std::vector<std::string>{"video_choose_item"}));
  EXPECT_EQ(conversation->numWatchVideo, 1) << "counted with the request";
  EXPECT_FALSE(controller->isStopUI);
  EXPECT_TRUE(PanelOpen());

  AdManager::Instance()->onGetReward();
  EXPECT_TRUE(controller->isStopUI);
  EXPECT_EQ(controller->numChoose, 1);
  EXPECT_FALSE(PanelOpen());
}

TEST_F(UIGameplayTest, WithoutAVideoTheCardIsSpentUntilTheNextOfferAndNextStillSkips) {
  mediation->hasVideo = false;
  Offer({true, false, true});
  gameplay.btnNext->gameObject().SetActive(true);
  int skips = 0;
  gameplay.btnNext->onClick.AddListener([&] { ++skips; });

  ASSERT_TRUE(TapCard(Card(0)));
  ASSERT_TRUE(TapCard(Card(0)));
  EXPECT_EQ(conversation->numWatchVideo, 1) << "the watched-video count grows with the request";
  EXPECT_FALSE(controller->isStopUI);
  EXPECT_TRUE(PanelOpen());
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "No Video!")) << "the player is told";
  ASSERT_TRUE(Tap("btnNext"));
  EXPECT_EQ(skips, 1);

  // The next offer sets the card up afresh; now a video is there.
  mediation->hasVideo = true;
  Offer({true, false, true});
  ASSERT_TRUE(TapCard(Card(0)));
  EXPECT_EQ(mediation->shownVideos.size(), 1u);
  EXPECT_EQ(conversation->numWatchVideo, 2);
}

TEST_F(UIGameplayTest, ResetHidesTheMaskMarkAndThePanel) {
  Offer({false, false, false});
  gameplay.objMask->SetActive(true);
  gameplay.btnNext->gameObject().SetActive(true);
  gameplay.ResetUI();
  EXPECT_FALSE(PanelOpen());
  EXPECT_FALSE(gameplay.objMask->activeSelf());
  EXPECT_FALSE(gameplay.btnNext->gameObject().activeSelf()) << "no Next left over for the next level";
}

TEST_F(UIGameplayTest, APickedCardClosesThePanelWithItsNextButton) {
  Offer({false, false, false});
  gameplay.btnNext->gameObject().SetActive(true);
  ASSERT_TRUE(TapCard(Card(1)));
  EXPECT_FALSE(PanelOpen());
  EXPECT_FALSE(gameplay.btnNext->gameObject().activeSelf());
}

// White on white once: the button stood on the third card of a colour panel.
TEST_F(UIGameplayTest, NextStandsClearOfEveryCard) {
  Offer({true, true, true});  // video cards are drawn largest
  gameplay.btnNext->gameObject().SetActive(true);
  auto overlap = [](Engine::Rect a, Engine::Rect b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  std::vector<const Engine::GameObject*> next{&gameplay.btnNext->gameObject()};
  for (const auto& child : gameplay.btnNext->gameObject().children()) next.push_back(child.get());
  for (const Engine::GameObject* part : next)
    for (int i = 0; i < 3; ++i)
      EXPECT_FALSE(overlap(Engine::UiLayout::ScreenRect(*part->rectTransform()),
                           Engine::UiLayout::ScreenRect(*Card(i).gameObject().rectTransform())))
          << part->name << " covers card " << i;
}

}  // namespace
}  // namespace Tessel::Testing
