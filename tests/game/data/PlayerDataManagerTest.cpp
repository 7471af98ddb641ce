#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "game/data/Helper.h"
#include "game/data/Profile.h"
#include "tests/game/data/DataTestWorld.h"
#include "tests/support/KillMoments.h"

namespace Tessel::Testing {
namespace {

using Engine::LogLevel;
using Engine::PreferenceStore;

class PlayerDataManagerTest : public DataTestWorld {
 protected:
  PlayerDataManagerTest() {
    auto wheel = std::make_shared<DataLuckyWheel>();
    wheel->NumberSpinDaily = 3;
    data->DataLuckyWheel = wheel;
  }
};

TEST_F(PlayerDataManagerTest, FreshInstallReadsTheDefaults) {
  struct Row {
    const char* what;
    std::function<int(const PlayerDataManager&)> read;
    int expected;
  };
  const std::vector<Row> rows = {
      {"GetGold", [](auto& d) { return d.GetGold(); }, 0},
      {"GetNumLevel", [](auto& d) { return d.GetNumLevel(); }, 2},
      {"GetNumNow", [](auto& d) { return d.GetNumNow(); }, 0},
      {"GetNumChooseNow(0)", [](auto& d) { return d.GetNumChooseNow(0); }, 0},
      {"GetUnlockLevelMakeUp(3)", [](auto& d) { return int(d.GetUnlockLevelMakeUp(3)); }, 0},
      {"GetUnlockSkin(Hat, 0)", [](auto& d) { return int(d.GetUnlockSkin(TypeEquipment::Hat, 0)); }, 0},
      {"GetIdEquipSkin(Mask)", [](auto& d) { return d.GetIdEquipSkin(TypeEquipment::Mask); }, -1},
      {"GetIdEquipSkin(Hat)", [](auto& d) { return d.GetIdEquipSkin(TypeEquipment::Hat); }, -1},
      {"GetIdEquipSkin(Skin)", [](auto& d) { return d.GetIdEquipSkin(TypeEquipment::Skin); }, -1},
      {"GetIdEquipSkin(Pet)", [](auto& d) { return d.GetIdEquipSkin(TypeEquipment::Pet); }, -1},
      {"GetFreeSpin", [](auto& d) { return int(d.GetFreeSpin()); }, 1},
      {"GetNumberWatchDailyVideo", [](auto& d) { return d.GetNumberWatchDailyVideo(); }, 3},
      {"GetNumberWatchVideoSpin", [](auto& d) { return d.GetNumberWatchVideoSpin(); }, 0},
      {"GetSoundSetting", [](auto& d) { return int(d.GetSoundSetting()); }, 1},
      {"GetMusicSetting", [](auto& d) { return int(d.GetMusicSetting()); }, 1},
      {"GetVibrationSetting", [](auto& d) { return int(d.GetVibrationSetting()); }, 1},
      {"GetNumTexture", [](auto& d) { return d.GetNumTexture(); }, 0},
      {"GetNumEnd(0, 0)", [](auto& d) { return d.GetNumEnd(0, 0); }, 0},
      {"GetNumActorEnd(0)", [](auto& d) { return int(d.GetNumActorEnd(0)); }, int(TypeLevel::SANTA)},
      {"GetNumLike(0)", [](auto& d) { return d.GetNumLike(0); }, 0},
      {"GetNumStyle(0)", [](auto& d) { return d.GetNumStyle(0); }, 0},
  };
  for (const Row& row : rows) EXPECT_EQ(row.read(*data), row.expected) << row.what;
  EXPECT_EQ(data->GetTimeLoginSpinFreeWheel(), "");
  EXPECT_EQ(data->GetTimeLoginSpinVideo(), "");

  // Reading writes nothing: only the step cleared at creation is stored.
  const auto stored = prefs->All();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].key, "NumNow");
  EXPECT_EQ(std::get<int>(stored[0].value), 0);
}

// The keys are the save format: a setter must write exactly this key and value, and the
// getter must read it back from the store.
TEST_F(PlayerDataManagerTest, SettersWriteTheDocumentedKeys) {
  struct Row {
    std::function<void(PlayerDataManager&)> write;
    std::string key;
    PreferenceStore::Value value;
    std::function<PreferenceStore::Value(const PlayerDataManager&)> read;
  };
  const std::vector<Row> rows = {
      {[](auto& d) { d.SetGold(55); }, "GOLD", 55, [](auto& d) { return d.GetGold(); }},
      {[](auto& d) { d.SetNumLevel(7); }, "NumLevel", 7, [](auto& d) { return d.GetNumLevel(); }},
      {[](auto& d) { d.SetNumNow(4); }, "NumNow", 4, [](auto& d) { return d.GetNumNow(); }},
      {[](auto& d) { d.SetNumChooseNow(3, 2); }, "NumChoose3", 2,
       [](auto& d) { return d.GetNumChooseNow(3); }},
      {[](auto& d) { d.SetUnlockLevelMakeUp(12); }, "LevelBonus 12", 1,
       [](auto& d) { return int(d.GetUnlockLevelMakeUp(12)); }},
      {[](auto& d) { d.SetIdEquipSkin(TypeEquipment::Skin, 6); }, "DataEquipSkinSkin", 6,
       [](auto& d) { return d.GetIdEquipSkin(TypeEquipment::Skin); }},
      {[](auto& d) { d.SetFreeSpin(false); }, "FreeSpin", 0, [](auto& d) { return int(d.GetFreeSpin()); }},
      {[](auto& d) { d.SetTimeLoginSpinFreeWheel("2024-03-10T09:30:00"); }, "TimeSpinFreeWheel",
       std::string("2024-03-10T09:30:00"), [](auto& d) { return d.GetTimeLoginSpinFreeWheel(); }},
      {[](auto& d) { d.SetNumberWatchDailyVideo(2); }, "NumberWatchDailyVideo", 2,
       [](auto& d) { return d.GetNumberWatchDailyVideo(); }},
      {[](auto& d) { d.SetTimeLoginSpinVideo("2024-03-10T00:00:01"); }, "TimeLoginSpinVideo",
       std::string("2024-03-10T00:00:01"), [](auto& d) { return d.GetTimeLoginSpinVideo(); }},
      {[](auto& d) { d.SetNumberWatchVideoSpin(9); }, "NumberWatchVideoSpin", 9,
       [](auto& d) { return d.GetNumberWatchVideoSpin(); }},
      {[](auto& d) { d.SetSoundSetting(false); }, "SoundSetting", 0,
       [](auto& d) { return int(d.GetSoundSetting()); }},
      {[](auto& d) { d.SetMusicSetting(false); }, "MusicSetting", 0,
       [](auto& d) { return int(d.GetMusicSetting()); }},
      {[](auto& d) { d.SetVibrationSetting(false); }, "VibrationSetting", 0,
       [](auto& d) { return int(d.GetVibrationSetting()); }},
      {[](auto& d) { d.SetNumTexture(5); }, "NumTexture", 5, [](auto& d) { return d.GetNumTexture(); }},
      {[](auto& d) { d.SetNumEnd(2, 10, 3); }, "NumEnd210", 3, [](auto& d) { return d.GetNumEnd(2, 10); }},
      {[](auto& d) { d.SetNumActorEnd(4, TypeLevel::OFFICE); }, "NumActor4", 12,
       [](auto& d) { return int(d.GetNumActorEnd(4)); }},
      {[](auto& d) { d.SetNumLike(4, 1234); }, "NumLike4", 1234, [](auto& d) { return d.GetNumLike(4); }},
      {[](auto& d) { d.SetNumStyle(4, 1); }, "NumStyle4", 1, [](auto& d) { return d.GetNumStyle(4); }},
  };
  for (const Row& row : rows) {
    row.write(*data);
    const bool isText = std::holds_alternative<std::string>(row.value);
    const PreferenceStore::Value stored = isText
                                              ? PreferenceStore::Value(prefs->GetString(row.key, "<missing>"))
                                              : prefs->GetInt(row.key, -999);
    EXPECT_EQ(stored, row.value) << row.key;
    EXPECT_EQ(row.read(*data), row.value) << row.key;
  }
  // Written through at once: a second connection to the file sees every value.
  auto reopened = PreferenceStore::Open(PrefsFile());
  for (const Row& row : rows) EXPECT_TRUE(reopened->HasKey(row.key)) << row.key;
}

TEST_F(PlayerDataManagerTest, UnlockingAnItemEquipsItInPlaceOfThePreviousOne) {
  data->SetUnlockSkin(TypeEquipment::Hat, 3);
  EXPECT_EQ(prefs->GetInt("DataTypeSkinHat3"), 1);
  EXPECT_TRUE(data->GetUnlockSkin(TypeEquipment::Hat, 3));
  EXPECT_EQ(data->GetIdEquipSkin(TypeEquipment::Hat), 3);

  data->SetUnlockSkin(TypeEquipment::Hat, 7);
  EXPECT_EQ(data->GetIdEquipSkin(TypeEquipment::Hat), 7);
  EXPECT_TRUE(data->GetUnlockSkin(TypeEquipment::Hat, 3)) << "the old item stays owned";
  EXPECT_FALSE(data->GetUnlockSkin(TypeEquipment::Mask, 3)) << "ownership is per type";
  EXPECT_EQ(data->GetIdEquipSkin(TypeEquipment::Mask), -1) << "other types keep their equipment";
  EXPECT_EQ(data->GetIdEquipSkin(TypeEquipment::Pet), -1);
}

// Updates of several keys whose halves alone would mislead the next launch.
TEST_F(PlayerDataManagerTest, UpdatesThatStandTogetherSurviveAKillWholeOrNotAtAll) {
  struct Update {
    const char* what;
    std::function<void(PlayerDataManager&)> run;
  };
  // Two levels, so an advance does not wrap.
  world.SetSceneTable(std::vector<Engine::SceneEntry>(4, Engine::SceneEntry{"scene", [](Engine::Scene&) {}}));
  auto constraint = std::make_shared<LevelConstraint>();
  constraint->startIndexes = {2};
  const std::shared_ptr<TesselDataLevel> record = data->GetDataLevel(constraint);
  const Update updates[] = {
      {"an unlocked item is equipped", [](auto& d) { d.SetUnlockSkin(TypeEquipment::Hat, 3); }},
      {"a day's video spins carry their day", [](auto& d) { Utilities::Helper::RefillDailyVideoSpins(d); }},
      {"the level record advances", [&](auto&) { record->IncreaseLevel(); }},
  };
  data->SetIdEquipSkin(TypeEquipment::Hat, 1);
  data->SetNumberWatchDailyVideo(0);
  int run = 0;
  for (const Update& update : updates) {
    SCOPED_TRACE(update.what);
    world.preferences = nullptr;
    prefs.reset();
    TestSupport::KillMoments moments(PrefsFile(), folder.Path() / ("kills" + std::to_string(++run)));
    prefs = PreferenceStore::Open(PrefsFile());
    world.preferences = prefs.get();
    const std::string before = TestSupport::StoreContents(*prefs);
    moments.Record(true);
    update.run(*data);
    moments.Record(false);
    const std::string after = TestSupport::StoreContents(*prefs);
    ASSERT_NE(before, after);
    for (const std::string& found : moments.FoundAfterEach())
      EXPECT_TRUE(found == before || found == after) << found;
  }
}

TEST_F(PlayerDataManagerTest, BooleanGettersApplyTheirOwnRule) {
  struct Row {
    const char* key;
    int stored;
    std::function<bool(const PlayerDataManager&)> read;
    bool expected;
  };
  auto sound = [](const PlayerDataManager& d) { return d.GetSoundSetting(); };
  auto music = [](const PlayerDataManager& d) { return d.GetMusicSetting(); };
  auto vibration = [](const PlayerDataManager& d) { return d.GetVibrationSetting(); };
  auto freeSpin = [](const PlayerDataManager& d) { return d.GetFreeSpin(); };
  auto bonus = [](const PlayerDataManager& d) { return d.GetUnlockLevelMakeUp(5); };
  auto owned = [](const PlayerDataManager& d) { return d.GetUnlockSkin(TypeEquipment::Pet, 2); };
  const std::vector<Row> rows = {
      // settings are on only at exactly 1
      {"SoundSetting", 1, sound, true},
      {"SoundSetting", 2, sound, false},
      {"SoundSetting", 0, sound, false},
      {"SoundSetting", -1, sound, false},
      {"MusicSetting", 2, music, false},
      {"MusicSetting", 1, music, true},
      {"VibrationSetting", 2, vibration, false},
      {"VibrationSetting", 1, vibration, true},
      // the free spin is there at anything above 0
      {"FreeSpin", 2, freeSpin, true},
      {"FreeSpin", 1, freeSpin, true},
      {"FreeSpin", 0, freeSpin, false},
      {"FreeSpin", -3, freeSpin, false},
      // unlocked and owned mean exactly 1
      {"LevelBonus 5", 1, bonus, true},
      {"LevelBonus 5", 2, bonus, false},
      {"DataTypeSkinPet2", 1, owned, true},
      {"DataTypeSkinPet2", 2, owned, false},
  };
  for (const Row& row : rows) {
    prefs->SetInt(row.key, row.stored);
    EXPECT_EQ(row.read(*data), row.expected) << row.key << " = " << row.stored;
  }
}

TEST_F(PlayerDataManagerTest, DailyVideoSpinsNeverGoBelowZero) {
  data->SetNumberWatchDailyVideo(-2);
  EXPECT_EQ(prefs->GetInt("NumberWatchDailyVideo", -999), 0);
  data->DataLuckyWheel = nullptr;
  prefs->DeleteKey("NumberWatchDailyVideo");
  EXPECT_EQ(data->GetNumberWatchDailyVideo(), 0) << "no wheel catalogue: no spins";
}

TEST_F(PlayerDataManagerTest, WritingAChoiceLogsIt) {
  Engine::Log::SetEnabled(true);
  data->SetNumChooseNow(3, 7);
  EXPECT_TRUE(logs.Contains(LogLevel::Info, "numChoose3: 7"));
}

TEST_F(PlayerDataManagerTest, ProfileAddsSignedAmountsAndTellsTheTopBar) {
  Profile profile;
  std::vector<TypeItem> events;
  const int handle = data->actionUITop.AddListener([&](TypeItem item) { events.push_back(item); });

  profile.AddGold(100, "lucky_wheel");
  profile.AddGold(-30, "shop");
  EXPECT_EQ(profile.GetGold(), 70);
  EXPECT_EQ(prefs->GetInt("GOLD"), 70);
  EXPECT_EQ(events, (std::vector<TypeItem>{TypeItem::Coin, TypeItem::Coin}));

  data->actionUITop.RemoveListener(handle);
  profile.AddGold(-100, "");
  EXPECT_EQ(profile.GetGold(), -30) << "a negative total is not prevented";
  EXPECT_EQ(events.size(), 2u) << "an unsubscribed listener is not called";
}

TEST_F(PlayerDataManagerTest, InstanceIsPublishedAtCreationAndClearedAtDestruction) {
  EXPECT_EQ(PlayerDataManager::Instance(), data);
  world.Destroy(&data->gameObject());
  world.Step(1 / 60.f);
  EXPECT_EQ(PlayerDataManager::Instance(), nullptr);
  Profile profile;
  profile.AddGold(5, "test");  // no store to write to: reported, not a crash
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "Coins not saved"));
}

TEST_F(PlayerDataManagerTest, WithoutAPreferenceStoreValuesReadAsDefaultsAndWritesAreReported) {
  world.preferences = nullptr;
  EXPECT_EQ(data->GetNumLevel(), 2);
  data->SetGold(10);
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "GOLD = 10 not saved"));
  EXPECT_FALSE(prefs->HasKey("GOLD"));
}

// Two launches on the same data folder: everything persists but the step reached.
TEST(PlayerDataManagerRelaunch, RestartingInMidLevelStartsItFromTheFirstStep) {
  LogCapture logs;
  TemporaryFolder folder;
  const auto file = folder.Path() / "prefs.db";
  {
    auto prefs = PreferenceStore::Open(file);
    Engine::World world;
    world.preferences = prefs.get();
    auto& data = Engine::GameObject::Create("PlayerDataManager").AddComponent<PlayerDataManager>();
    data.SetNumNow(5);
    data.SetNumChooseNow(0, 2);
    data.SetGold(40);
  }
  EXPECT_EQ(PlayerDataManager::Instance(), nullptr) << "the world's teardown clears the instance";
  auto prefs = PreferenceStore::Open(file);
  EXPECT_EQ(prefs->GetInt("NumNow"), 5) << "the step was saved in the first run";
  Engine::World world;
  world.preferences = prefs.get();
  auto& data = Engine::GameObject::Create("PlayerDataManager").AddComponent<PlayerDataManager>();
  EXPECT_EQ(data.GetNumNow(), 0);
  EXPECT_EQ(prefs->GetInt("NumNow", -1), 0);
  EXPECT_EQ(data.GetGold(), 40);
  EXPECT_EQ(data.GetNumChooseNow(0), 2);
}

}  // namespace
}  // namespace Tessel::Testing
