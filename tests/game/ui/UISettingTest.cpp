#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "content/ui/LobbyBuilder.h"
#include "content/ui/SettingBuilder.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UrlOpener.h"
#include "engine/time/Time.h"
#include "game/ui/UISetting.h"
#include "game/ui/UiMainLobby.h"
#include "tests/game/ui/PopupTestWorld.h"

namespace Tessel::Testing {
namespace {

using UI::UISetting;

class UISettingTest : public PopupTestWorld {
 protected:
  UISettingTest() { Build(); }
  // The core world's lobby has no controls, so the panel opens from a lobby screen as the main
  // scene builds it.
  void Build() {
    lobbyScreen = &Content::LobbyBuilder::Build();
    panel = &Content::SettingBuilder::Build(nullptr, lobbyScreen->btnSetting.Get());
    panel->Open();
    world->Step(kFrame);
  }

  UI::UiMainLobby* lobbyScreen = nullptr;
  UISetting* panel = nullptr;
};

struct SettingSwitchCase {
  const char* name;
  friend void PrintTo(const SettingSwitchCase& c, std::ostream* out) { *out << c.name; }
  const char* button;
  // Plain functions rather than member pointers: the cases stay simple values for the table.
  const UISetting::ImagePair& (*pair)(const UISetting&);
  bool (*stored)(const PlayerDataManager&);
  void (*store)(PlayerDataManager&, bool);
};

class UISettingSwitchTest : public UISettingTest, public ::testing::WithParamInterface<SettingSwitchCase> {
 protected:
  bool Stored() const { return GetParam().stored(*data); }
  // Which picture of the pair shows: true for the "on" one alone, false for the "off" one alone.
  bool ShowsOn() const {
    const UISetting::ImagePair& pair = GetParam().pair(*panel);
    EXPECT_NE(pair[0]->activeSelf(), pair[1]->activeSelf()) << "exactly one picture of the pair shows";
    return pair[0]->activeSelf();
  }
};

TEST_P(UISettingSwitchTest, EachTapFlipsTheStoredSettingAndItsPictureAndTwoTapsChangeNothing) {
  for (const bool start : {true, false}) {
    SCOPED_TRACE(start ? "starting on" : "starting off");
    GetParam().store(*data, start);
    panel->RestoreSettings();
    ASSERT_EQ(ShowsOn(), start);

    ASSERT_TRUE(Tap(GetParam().button));
    EXPECT_EQ(Stored(), !start);
    EXPECT_EQ(ShowsOn(), !start);

    ASSERT_TRUE(Tap(GetParam().button));
    EXPECT_EQ(Stored(), start) << "toggling twice leaves the setting as it was";
    EXPECT_EQ(ShowsOn(), start) << "and shows the same picture";
  }
}

TEST_P(UISettingSwitchTest, APanelMadeAfterARelaunchShowsTheStoredSetting) {
  const bool before = Stored();
  ASSERT_TRUE(Tap(GetParam().button));
  Relaunch();
  Content::PopupBuilder::RegisterTemplates(*world);
  Build();
  EXPECT_EQ(Stored(), !before);
  EXPECT_EQ(ShowsOn(), !before);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, UISettingSwitchTest,
    ::testing::Values(
        SettingSwitchCase{"music", "btnMusic",
                          [](const UISetting& p) -> const UISetting::ImagePair& { return p.imgMusic; },
                          [](const PlayerDataManager& d) { return d.GetMusicSetting(); },
                          [](PlayerDataManager& d, bool on) { d.SetMusicSetting(on); }},
        SettingSwitchCase{"sound", "btnSound",
                          [](const UISetting& p) -> const UISetting::ImagePair& { return p.imgSound; },
                          [](const PlayerDataManager& d) { return d.GetSoundSetting(); },
                          [](PlayerDataManager& d, bool on) { d.SetSoundSetting(on); }},
        SettingSwitchCase{"vibration", "btnVibration",
                          [](const UISetting& p) -> const UISetting::ImagePair& { return p.imgVibro; },
                          [](const PlayerDataManager& d) { return d.GetVibrationSetting(); },
                          [](PlayerDataManager& d, bool on) { d.SetVibrationSetting(on); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UISettingTest, TheVibrationSwitchAlsoTellsTheGameManager) {
  const bool before = data->GetVibrationSetting();
  ASSERT_TRUE(Tap("btnVibration"));
  EXPECT_EQ(gameManager->isVibration, !before);
  ASSERT_TRUE(Tap("btnVibration"));
  EXPECT_EQ(gameManager->isVibration, before);
}

TEST_F(UISettingTest, TheLobbyControlOpensThePanelThePanelPausesAndCloseResumes) {
  panel->Close();
  world->Step(kFrame);
  EXPECT_FALSE(panel->IsShow());
  EXPECT_EQ(Engine::Time::timeScale(), 1);
  EXPECT_FALSE(Tappable("btnMusic"));

  lobbyScreen->Show(true, true);
  ASSERT_TRUE(Tap("btnSetting"));
  EXPECT_TRUE(panel->IsShow());
  EXPECT_EQ(Engine::Time::timeScale(), 0) << "game time stands still while the panel is open";
  EXPECT_TRUE(gameManager->isStopUpdate);
  EXPECT_TRUE(Tappable("btnMusic"));

  ASSERT_TRUE(Tap("btnClose"));
  EXPECT_FALSE(panel->IsShow());
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_EQ(Engine::Time::timeScale(), 1);
  EXPECT_FALSE(gameManager->isStopUpdate);
}

TEST_F(UISettingTest, RateOpensTheStorePageOfTheBuildSetting) {
  const size_t before = Engine::UrlOpener::Opened().size();
  ASSERT_TRUE(Tap("btnRateUs"));
  ASSERT_EQ(Engine::UrlOpener::Opened().size(), before + 1);
  EXPECT_EQ(Engine::UrlOpener::Opened().back(), "market://details?id=com.lumora.beauty.fix");

  Engine::Settings::Set(UISetting::kStorePageSetting, "market://details?id=org.example.other");
  ASSERT_TRUE(Tap("btnRateUs"));
  Engine::Settings::Set(UISetting::kStorePageSetting, nullptr);
  EXPECT_EQ(Engine::UrlOpener::Opened().back(), "market://details?id=org.example.other");
}

}  // namespace
}  // namespace Tessel::Testing
