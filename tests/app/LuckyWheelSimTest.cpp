/*
 * Plays the lucky wheel and the lobby avatar through the simulator, using the scenario lines a
 * user could write. A test may first store preferences, then boots to the lobby, sends taps, waits
 * and clock changes, and compares the widgets, the stored preferences and the last printed state.
 * Preferences have to be stored before the boot to be there when the session starts. Spins run on
 * game time and the free spin's wait on the device clock, so waits move both while clock lines
 * skip ahead. The prizes drawn depend on the seed given at boot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/host/SimSession.h"
#include "engine/platform/DataFolder.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/data/Helper.h"
#include "game/data/PlayerDataManager.h"
#include "game/ui/LuckyWheel.h"
#include "game/ui/UiTop.h"
#include "game/ui/shop/Character.h"
#include "game/ui/shop/Pet.h"
#include "game/ui/shop/SkinChangerBlocky.h"
#include "tests/support/AnsweredConsent.h"

using namespace Host;
using Tessel::TypeEquipment;
using Tessel::UI::LuckyWheel;

namespace {

// Midday leaves twelve hours before the date changes, so tests that move the clock by minutes do
// not set off the daily refill.
constexpr const char* kNoon = "2026-03-10T12:00:00";

// The simulator booted to the lobby on a data folder the test may fill first, with the device
// clock set, driven by scenario lines.
class WheelSimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep runs side by side out of each other's saved data.
    dir = std::filesystem::temp_directory_path() /
          ("mk-wheel-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    TestSupport::SeedAnsweredConsent(dir);
  }
  void TearDown() override {
    // The session ends before its data folder is reset and deleted.
    session.reset();
    Engine::DataFolder::SetOverride({});
    std::filesystem::remove_all(dir);
  }
  // Values saved by an earlier run.
  void Saved(const std::function<void(Engine::PreferenceStore&)>& fill) {
    // To be called before Boot, so that the session finds these values when it starts.
    fill(*Engine::PreferenceStore::Open(Engine::DataFolder::PreferencesFile()));
  }
  // The six seconds at the end bring the game to the lobby, where the first tap can land. Tests
  // wait the same time after a relaunch.
  void Boot(const char* clock = kNoon, uint64_t seed = 1) {
    SimOptions o;
    o.dataDir = dir.string();
    o.clock = Tessel::Utilities::Helper::ParseDateTime(clock);
    o.seed = seed;
    session = std::make_unique<SimSession>(o);
    std::string error;
    ASSERT_TRUE(session->Start(error)) << error;
    Do("wait 6");
  }
  // Parses the lines as a scenario and runs them on the live session, so successive calls continue
  // where the last one stopped. A line that does not parse or a run that ends with a nonzero code
  // fails the test with the error text.
  void Do(const std::string& lines) {
    std::string error;
    auto script = ParseScenario(lines + "\n", error);
    ASSERT_TRUE(script) << error;
    std::ostringstream err;
    ASSERT_EQ(session->Run(*script, out, err), 0) << err.str();
  }
  // Output piles up in one stream over the whole test, and the last line of it is parsed. The
  // state command must therefore be the latest one that printed anything.
  nlohmann::json LastState() const {
    std::istringstream in(out.str());
    std::string line, last;
    while (std::getline(in, line)) last = line;
    return nlohmann::json::parse(last);
  }
  // Inactive objects are searched too, so the wheel can still be read after its screen was closed.
  // Finding none throws, which ends the test instead of handing out a null reference.
  template <class T>
  T& Find() {
    auto found = session->host().world().FindObjectsOfType<T>(true);
    if (found.empty()) throw std::runtime_error("nothing of the type asked for");
    return *found.front();
  }
  LuckyWheel& Wheel() { return Find<LuckyWheel>(); }
  Engine::PreferenceStore& Prefs() { return *session->host().world().preferences; }
  // Seconds on the free spin's clock ("29M 57S").
  int ClockSeconds() {
    // Reads fixed positions, so both numbers must have two digits: "29M 57S" gives 29 * 60 + 57 =
    // 1797.
    const std::string& text = Wheel().txtClockFreeSpin->text;
    return std::stoi(text.substr(0, 2)) * 60 + std::stoi(text.substr(4, 2));
  }
  bool ClockShown() { return Wheel().objClockFreeSpin->activeSelf(); }
  bool FreeUsable() { return Wheel().btnFreeSpin->interactable; }
  bool VideoUsable() { return Wheel().btnVideoSpin->interactable; }
  // The prize label nearest the pointer at the top, from where the wheel has turned to.
  int SlotUnderPointer() {
    LuckyWheel& wheel = Wheel();
    const float turned = wheel.wheel->localEulerAngles.z * Engine::Deg2Rad;
    int best = -1;
    float highest = -1e9f;
    for (size_t i = 0; i < wheel.listItemRewards.size(); ++i) {
      const Engine::Vector2 p = wheel.listItemRewards[i]->gameObject().rectTransform()->anchoredPosition;
      // This is the height of the label after rotating its resting position by the wheel's angle.
      // A label at (100, 0) on a wheel turned by 90 degrees ends up at height 100, at the top.
      const float y = std::sin(turned) * p.x + std::cos(turned) * p.y;  // turned anticlockwise
      if (y > highest) highest = y, best = static_cast<int>(i);
    }
    return best;
  }
  // These keys have to cover each item on the wheel. An item missing here would be handed over
  // instead of paying coins, and the tests that expect coins would fail for the seeds that draw
  // it.
  void OwnEveryPrize(Engine::PreferenceStore& prefs) {
    for (const char* key : {"DataTypeSkinHat1", "DataTypeSkinHat4", "DataTypeSkinSkin1", "DataTypeSkinSkin2",
                            "DataTypeSkinPet0"})
      prefs.SetInt(key, 1);
  }

  std::filesystem::path dir;
  std::unique_ptr<SimSession> session;
  std::ostringstream out;
};

TEST_F(WheelSimTest, AFreshInstallHasTheFreeSpinAndTheDailyVideoSpins) {
  Boot();
  Do("tap btnLuckyWheel\nwait 0.2\nstate");
  EXPECT_TRUE(FreeUsable());
  EXPECT_FALSE(ClockShown());
  EXPECT_TRUE(VideoUsable());
  EXPECT_EQ(Wheel().txtNumberDaily->text, "5");
  EXPECT_EQ(LastState()["screens"], nlohmann::json::array({"UiMainLobby", "LuckyWheel"}));
}

TEST_F(WheelSimTest, TheFreeSpinCountsDownAndComesBackAfterThirtyMinutes) {
  Boot();
  Do("tap btnLuckyWheel\ntap btnFreeSpin\nwait 1");
  EXPECT_FALSE(FreeUsable());
  EXPECT_FALSE(VideoUsable()) << "both buttons rest while the wheel turns";
  Do("wait 2.5");
  EXPECT_TRUE(ClockShown());
  EXPECT_FALSE(FreeUsable());
  // The wait is counted from the tap, not from the wheel's stop: 1800 less the 3.5 seconds waited
  // so far is about 1797.
  EXPECT_NEAR(ClockSeconds(), 1797, 1) << Wheel().txtClockFreeSpin->text << ": just under 30 minutes";
  Do("wait 5");
  EXPECT_NEAR(ClockSeconds(), 1792, 1) << "it ticks once a second";

  Do("tap btnClose\nclock +600\ntap btnLuckyWheel\nwait 0.1");
  // The clock line takes off 600 seconds, and the waits since the tap, 3.5 + 5 + 0.1, take off
  // about 9 more.
  EXPECT_NEAR(ClockSeconds(), 1800 - 600 - 9, 1) << Wheel().txtClockFreeSpin->text;
  EXPECT_TRUE(VideoUsable());

  // Together with the earlier 600 seconds this makes 1800, and the waits push it just past the
  // end.
  Do("tap btnClose\nclock +1200\ntap btnLuckyWheel\nwait 0.1");
  EXPECT_TRUE(FreeUsable()) << "30 minutes on, also with the wheel closed meanwhile";
  EXPECT_FALSE(ClockShown());
}

TEST_F(WheelSimTest, ReopeningTheWheelWhileItTurnsKeepsBothButtonsOff) {
  Boot();
  Do("tap btnLuckyWheel\ntap btnFreeSpin\nwait 1\ntap btnClose\ntap btnLuckyWheel\nwait 0.1");
  EXPECT_FALSE(VideoUsable()) << "a second spin would start while the first still turns";
  EXPECT_FALSE(FreeUsable());
  Do("wait 3");
  EXPECT_TRUE(VideoUsable());
  // Free spins are counted under this key as well. A value of 1 shows that reopening the wheel
  // neither lost the spin nor counted it twice.
  EXPECT_EQ(Prefs().GetInt("NumberWatchVideoSpin", 0), 1);
}

TEST_F(WheelSimTest, AClockSetBackNeverMakesTheWaitLongerThanThirtyMinutes) {
  Boot();
  // Measured plainly against the stored time, a clock set back one day would leave about 1800 +
  // 86400 = 88200 seconds to wait.
  Do("tap btnLuckyWheel\ntap btnFreeSpin\nwait 3.5\ntap btnClose\nclock -86400\ntap btnLuckyWheel\nwait 0.1");
  EXPECT_TRUE(ClockShown());
  EXPECT_LE(ClockSeconds(), 1800) << Wheel().txtClockFreeSpin->text;
}

TEST_F(WheelSimTest, VideoSpinsAreRefilledOnTheNextDayOnly) {
  // One video spin is left and the last refill was that same morning, so opening the wheel in the
  // evening must not refill it.
  Saved([](Engine::PreferenceStore& prefs) {
    prefs.SetInt("NumberWatchDailyVideo", 1);
    prefs.SetString("TimeLoginSpinVideo", "2026-03-10T08:00:00");
  });
  Boot("2026-03-10T23:40:00");
  Do("tap btnLuckyWheel\nwait 0.1");
  EXPECT_EQ(Wheel().txtNumberDaily->text, "1");
  // Forty seconds cover the video and the spin that follows it.
  Do("tap btnVideoSpin\nwait 40");
  EXPECT_EQ(Prefs().GetInt("NumberWatchVideoSpin", 0), 1) << "the video's reward spun the wheel";
  EXPECT_EQ(Wheel().txtNumberDaily->text, "0");
  EXPECT_FALSE(VideoUsable());

  Do("tap btnClose\nclock +300\ntap btnLuckyWheel\nwait 0.1");
  EXPECT_EQ(Wheel().txtNumberDaily->text, "0") << "still the same day";
  // From 23:40 the two clock lines add 20 minutes, which is midnight exactly, and the 40 seconds
  // waited carry it into the next day. After the first line it was only about 23:45.
  Do("tap btnClose\nclock +900\ntap btnLuckyWheel\nwait 0.1");
  EXPECT_EQ(Wheel().txtNumberDaily->text, "5") << "the first opening after midnight";
  EXPECT_TRUE(VideoUsable());
}

TEST_F(WheelSimTest, OfflineTheVideoSpinIsNotMadeAndNotUsed) {
  Boot();
  // The tap must lead to a popup, with neither the spin counter nor the day's remaining videos
  // changed.
  Do("network off\ntap btnLuckyWheel\ntap btnVideoSpin\nwait 3\nstate");
  EXPECT_EQ(Prefs().GetInt("NumberWatchVideoSpin", 0), 0);
  EXPECT_EQ(Wheel().txtNumberDaily->text, "5");
  EXPECT_TRUE(LastState()["screens"].dump().find("PopupDialogCanvas") != std::string::npos)
      << LastState()["screens"].dump();
}

// Each seed draws its own slot; every prize is already owned, so each pays coins.
class WheelPrizeTest : public WheelSimTest, public ::testing::WithParamInterface<int> {};

TEST_P(WheelPrizeTest, TheWheelStopsAtTheDrawnPrizeAndAnOwnedItemPaysItsCoins) {
  Saved([this](Engine::PreferenceStore& prefs) { OwnEveryPrize(prefs); });
  Boot(kNoon, GetParam());
  Do("tap btnLuckyWheel");
  // The angle is compared with one read in mid-turn, so it has to keep growing past 360 degrees.
  // Were it wrapped into a single turn, the difference could never exceed 720.
  const float start = Wheel().wheel->localEulerAngles.z;
  Do("tap btnFreeSpin\nwait 1.5");
  EXPECT_GT(std::fabs(Wheel().wheel->localEulerAngles.z - start), 720) << "whole turns, not the short way";
  Do("wait 2");
  LuckyWheel& wheel = Wheel();
  // Compares what the player sees, worked out from the label positions, with the slot the game
  // drew.
  EXPECT_EQ(SlotUnderPointer(), wheel.slotWheel);
  const auto& prize =
      Tessel::PlayerDataManager::Instance()->DataLuckyWheel->ListDataRewrds.at(wheel.slotWheel);
  // Coins pay their amount, and an item already owned pays its replacement value. The balance
  // starts at zero, so it must equal this one payment.
  const int expected = prize.Type == Tessel::TypeGift::GOLD ? prize.Amount : prize.NumberCoinReplace;
  EXPECT_EQ(Prefs().GetInt("GOLD", 0), expected);
  // The stored balance is complete at once, while the figure on the top bar needs a moment to
  // count up to it.
  Do("wait 0.5");
  EXPECT_EQ(Find<Tessel::UI::UiTop>().txtGold->text, std::to_string(expected)) << "counted up on the top bar";
  Do("relaunch\nwait 6\nstate");
  EXPECT_EQ(LastState()["coins"], expected) << "kept across a relaunch";
}

// The upper bound is excluded, so the seeds are 1 to 6.
INSTANTIATE_TEST_SUITE_P(Seeds, WheelPrizeTest, ::testing::Range(1, 7));

TEST_F(WheelSimTest, ASpinCutShortIsPaidOnceWhenTheWheelOpensAgain) {
  Saved([this](Engine::PreferenceStore& prefs) { OwnEveryPrize(prefs); });
  Boot();
  Do("tap btnLuckyWheel\ntap btnFreeSpin\nwait 1");
  // The prize is already drawn while the wheel turns. The slot and the sum are copied into plain
  // integers, so they remain usable after the relaunch ends this session.
  const int slot = Wheel().slotWheel;
  const auto& prize = Tessel::PlayerDataManager::Instance()->DataLuckyWheel->ListDataRewrds.at(slot);
  const int expected = prize.Type == Tessel::TypeGift::GOLD ? prize.Amount : prize.NumberCoinReplace;
  ASSERT_EQ(Prefs().GetInt("GOLD", 0), 0) << "not paid while turning";
  Do("relaunch\nwait 6\ntap btnLuckyWheel\nwait 1");
  EXPECT_EQ(Prefs().GetInt("GOLD", 0), expected);
  EXPECT_EQ(SlotUnderPointer(), slot) << "the wheel shows the prize paid";
  EXPECT_FALSE(FreeUsable()) << "the free spin stays used";
  // A second relaunch shows that the payment also cleared the record of the unfinished spin;
  // otherwise the balance would double here.
  Do("relaunch\nwait 6\ntap btnLuckyWheel\nwait 1");
  EXPECT_EQ(Prefs().GetInt("GOLD", 0), expected) << "paid once";
}

TEST_F(WheelSimTest, AnItemWonIsOwnedEquippedAndShownInTheState) {
  // Nothing is owned beforehand, so an item that is won is granted and not turned into coins.
  Boot(kNoon, 3);
  for (int spin = 0; spin < 6; ++spin) {
    Do("tap btnLuckyWheel\nwait 0.1");
    // After the first spin the free one is on its wait. Moving the clock by 1800 seconds and
    // reopening the wheel makes it usable again.
    if (!FreeUsable()) Do("tap btnClose\nclock +1800\ntap btnLuckyWheel\nwait 0.1");
    Do("tap btnFreeSpin\nwait 3.5\ntap btnClose\nwait 0.5");
    const auto& prize =
        Tessel::PlayerDataManager::Instance()->DataLuckyWheel->ListDataRewrds.at(Wheel().slotWheel);
    // Coin prizes have no equipment to check, so the loop goes on to the next spin.
    if (!prize.Equipment()) continue;
    Do("state");
    const std::string type = Tessel::ToString(*prize.Equipment());
    const auto prefs = LastState()["prefs"];
    EXPECT_EQ(prefs["DataTypeSkin" + type + std::to_string(prize.IdType)], 1);
    EXPECT_EQ(prefs["DataEquipSkin" + type], prize.IdType);
    return;
  }
  FAIL() << "no item in six spins with this seed: the test needs a seed whose spins win one";
}

// The friend function makes GoogleTest print the case's name instead of its raw bytes. It is not a
// data member, so the braces in the list of cases still fill the fields in order.
struct MilestoneCase {
  const char* name;
  friend void PrintTo(const MilestoneCase& c, std::ostream* o) { *o << c.name; }
  int spinsBefore;
  // The bar is full at ten spins, counting the one made in the test: 4 before gives 5 / 10 = 0.5,
  // and 14 before gives 15 / 10, held at 1.
  float fill;
  const char* grantedKey;  // owned after the spin
};

class WheelMilestoneTest : public WheelSimTest, public ::testing::WithParamInterface<MilestoneCase> {};

TEST_P(WheelMilestoneTest, TheSpinBarGrantsItsMilestones) {
  const MilestoneCase& c = GetParam();
  Saved([&](Engine::PreferenceStore& prefs) {
    // The milestone items, hat 7 and pet 1, are not among the prizes marked as owned, so finding
    // them owned afterwards proves the grant.
    OwnEveryPrize(prefs);  // so the prize never changes what is worn
    prefs.SetInt("NumberWatchVideoSpin", c.spinsBefore);
  });
  Boot();
  Do("tap btnLuckyWheel\ntap btnFreeSpin\nwait 3.5");
  LuckyWheel& wheel = Wheel();
  EXPECT_FLOAT_EQ(wheel.imgBarProcessWatchVideo->fillAmount, c.fill);
  EXPECT_FLOAT_EQ(wheel.rectPointNumberWatchVideoSpin->anchoredPosition.x, c.fill * wheel.WidthBar);
  EXPECT_EQ(wheel.txtNumberWatchVideo->text, std::to_string(c.spinsBefore + 1));
  EXPECT_EQ(Prefs().GetInt(c.grantedKey, 0), 1) << c.grantedKey;
}

INSTANTIATE_TEST_SUITE_P(Bar, WheelMilestoneTest,
                         ::testing::Values(MilestoneCase{"FifthSpin", 4, 0.5f, "DataTypeSkinHat7"},
                                           MilestoneCase{"TenthSpin", 9, 1.0f, "DataTypeSkinPet1"},
                                           MilestoneCase{"PastTheEnd", 14, 1.0f, "DataTypeSkinPet1"}));

TEST_F(WheelSimTest, TheFifthSpinEquipsTheMilestoneHat) {
  Saved([this](Engine::PreferenceStore& prefs) {
    OwnEveryPrize(prefs);
    prefs.SetInt("NumberWatchVideoSpin", 4);
  });
  Boot();
  Do("tap btnLuckyWheel\ntap btnFreeSpin\nwait 3.5");
  // The default of -1 tells a missing entry apart from an equipped hat numbered 0.
  EXPECT_EQ(Prefs().GetInt("DataEquipSkinHat", -1), 7);
  EXPECT_EQ(Prefs().GetInt("DataTypeSkinPet1", 0), 0) << "the tenth-spin milestone waits";
}

// ----- the lobby's avatar -----

Tessel::UI::Shop::SkinChangerBlocky& LobbyAvatar(Engine::World& world) {
  // Other figures may use the same component, so both the player flag and the object's name have
  // to match.
  for (auto* figure : world.FindObjectsOfType<Tessel::UI::Shop::Character>(true))
    if (figure->IsPlayer && figure->gameObject().name == "avatar") return *figure->skinCharacter;
  throw std::runtime_error("no avatar on the lobby stage");
}

TEST_F(WheelSimTest, TheAvatarWithNothingEquippedWearsHatElevenAndNoMask) {
  Boot();
  auto& avatar = LobbyAvatar(session->host().world());
  // With no hat stored the avatar falls back to number 11, while the mask and the pet stay empty
  // and the skin is 0.
  EXPECT_EQ(avatar.TypeHat, 11);
  ASSERT_TRUE(avatar.hat);
  EXPECT_EQ(avatar.hat->name, "hat_cap");
  EXPECT_TRUE(avatar.hat->activeInHierarchy());
  EXPECT_FALSE(avatar.mask);
  EXPECT_FALSE(avatar.pet);
  EXPECT_EQ(avatar.TypeSkin, 0);
}

TEST_F(WheelSimTest, TheAvatarWearsTheStoredEquipmentWithItsPetOnTheStage) {
  // Only the equipped entries are stored, not the ownership ones, so the avatar has to dress from
  // these alone.
  Saved([](Engine::PreferenceStore& prefs) {
    prefs.SetInt("DataEquipSkinHat", 3);
    prefs.SetInt("DataEquipSkinMask", 1);
    prefs.SetInt("DataEquipSkinSkin", 4);
    prefs.SetInt("DataEquipSkinPet", 2);
  });
  Boot();
  auto& avatar = LobbyAvatar(session->host().world());
  EXPECT_EQ(avatar.TypeHat, 3);
  EXPECT_EQ(avatar.hat->name, "hat_witch");
  ASSERT_TRUE(avatar.mask);
  EXPECT_EQ(avatar.mask->name, "mask_hero");
  EXPECT_EQ(avatar.TypeSkin, 4);
  ASSERT_TRUE(avatar.pet);
  // The pet is a sibling of the avatar and not its child, so the link to its owner is kept
  // separately and checked below.
  EXPECT_EQ(avatar.pet->gameObject().parent(), avatar.gameObject().parent())
      << "on the stage beside its owner";
  EXPECT_EQ(avatar.pet->owner.Get(), avatar.character.Get());
}

}  // namespace
