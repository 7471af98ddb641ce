#include "game/data/PlayerDataManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"

namespace Tessel {

namespace {
// Key texts; the per-item and per-photo keys append their numbers (and the equipment type's
// name) without separators, except "LevelBonus ", whose blank is part of the key.
constexpr std::string_view keyGold = "GOLD";
constexpr std::string_view keyNumLevel = "NumLevel";
constexpr std::string_view keyNumNow = "NumNow";
constexpr std::string_view keyDataLevel = "DataLevel";
constexpr std::string_view keyNumChoose = "NumChoose";
constexpr std::string_view keyLevelBonus = "LevelBonus ";
constexpr std::string_view keyDataTypeSkin = "DataTypeSkin";
constexpr std::string_view keyDataEquipSkin = "DataEquipSkin";
constexpr std::string_view keyFreeSpin = "FreeSpin";
constexpr std::string_view keyTimeSpinFreeWheel = "TimeSpinFreeWheel";
constexpr std::string_view keyNumberWatchDailyVideo = "NumberWatchDailyVideo";
constexpr std::string_view keyTimeLoginSpinVideo = "TimeLoginSpinVideo";
constexpr std::string_view keyNumberWatchVideoSpin = "NumberWatchVideoSpin";
constexpr std::string_view keyWheelPrizePending = "WheelPrizePending";
constexpr std::string_view keySoundSetting = "SoundSetting";
constexpr std::string_view keyMusicSetting = "MusicSetting";
constexpr std::string_view keyVibrationSetting = "VibrationSetting";
constexpr std::string_view keyNumTexture = "NumTexture";
constexpr std::string_view keyNumEnd = "NumEnd";
constexpr std::string_view keyNumActor = "NumActor";
constexpr std::string_view keyNumLike = "NumLike";
constexpr std::string_view keyNumStyle = "NumStyle";

std::string Key(std::string_view prefix, int n) { return std::string(prefix) + std::to_string(n); }
std::string Key(std::string_view prefix, int n, int k) { return Key(prefix, n) + std::to_string(k); }
}  // namespace

PlayerDataManager* PlayerDataManager::instance = nullptr;

PlayerDataManager::~PlayerDataManager() {
  if (instance == this) instance = nullptr;
}

void PlayerDataManager::Awake() {
  instance = this;
  tesselDataLevel.reset();
  // A launch always starts a level from its first step; resuming works only within a run.
  SetNumNow(0);
}

void PlayerDataManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// ----- store access -----

Engine::PreferenceStore* PlayerDataManager::Store() {
  return Engine::World::HasCurrent() ? Engine::World::Current().preferences : nullptr;
}

Engine::PreferenceStore::Batch PlayerDataManager::SaveTogether() {
  return Engine::PreferenceStore::Batch(Store());
}

int PlayerDataManager::ReadInt(std::string_view key, int defaultValue) {
  const auto* store = Store();
  return store ? store->GetInt(key, defaultValue) : defaultValue;
}

void PlayerDataManager::WriteInt(std::string_view key, int value) {
  if (auto* store = Store()) return store->SetInt(key, value);
  Engine::Log::Always(Engine::LogLevel::Error, "No preference store: " + std::string(key) + " = " +
                                                   std::to_string(value) + " not saved");
}

std::string PlayerDataManager::ReadString(std::string_view key) {
  const auto* store = Store();
  return store ? store->GetString(key) : std::string();
}

void PlayerDataManager::WriteString(std::string_view key, std::string_view value) {
  if (auto* store = Store()) return store->SetString(key, value);
  Engine::Log::Always(Engine::LogLevel::Error, "No preference store: " + std::string(key) + " = \"" +
                                                   std::string(value) + "\" not saved");
}

std::string PlayerDataManager::SkinKey(TypeEquipment type, int id) {
  return std::string(keyDataTypeSkin) + ToString(type) + std::to_string(id);
}

std::string PlayerDataManager::EquipKey(TypeEquipment type) {
  return std::string(keyDataEquipSkin) + ToString(type);
}

// ----- values -----

int PlayerDataManager::GetGold() const { return ReadInt(keyGold, 0); }
void PlayerDataManager::SetGold(int gold) { WriteInt(keyGold, gold); }

int PlayerDataManager::GetNumLevel() const { return ReadInt(keyNumLevel, 2); }
void PlayerDataManager::SetNumLevel(int numLevel) { WriteInt(keyNumLevel, numLevel); }

int PlayerDataManager::GetNumNow() const { return ReadInt(keyNumNow, 0); }
void PlayerDataManager::SetNumNow(int numNow) { WriteInt(keyNumNow, numNow); }

int PlayerDataManager::GetNumChooseNow(int numSTT) const { return ReadInt(Key(keyNumChoose, numSTT), 0); }
void PlayerDataManager::SetNumChooseNow(int numSTT, int numChoose) {
  Engine::Log::Info("numChoose" + std::to_string(numSTT) + ": " + std::to_string(numChoose));
  WriteInt(Key(keyNumChoose, numSTT), numChoose);
}

bool PlayerDataManager::GetUnlockLevelMakeUp(int id) const { return ReadInt(Key(keyLevelBonus, id), 0) == 1; }
void PlayerDataManager::SetUnlockLevelMakeUp(int id) { WriteInt(Key(keyLevelBonus, id), 1); }

bool PlayerDataManager::GetUnlockSkin(TypeEquipment type, int id) const {
  return ReadInt(SkinKey(type, id), 0) == 1;
}
void PlayerDataManager::SetUnlockSkin(TypeEquipment type, int id) {
  const auto batch = SaveTogether();
  WriteInt(SkinKey(type, id), 1);
  SetIdEquipSkin(type, id);
}

int PlayerDataManager::GetIdEquipSkin(TypeEquipment type) const { return ReadInt(EquipKey(type), -1); }
void PlayerDataManager::SetIdEquipSkin(TypeEquipment type, int id) { WriteInt(EquipKey(type), id); }

bool PlayerDataManager::GetFreeSpin() const { return ReadInt(keyFreeSpin, 1) > 0; }
void PlayerDataManager::SetFreeSpin(bool isFree) { WriteInt(keyFreeSpin, isFree ? 1 : 0); }

std::string PlayerDataManager::GetTimeLoginSpinFreeWheel() const { return ReadString(keyTimeSpinFreeWheel); }
void PlayerDataManager::SetTimeLoginSpinFreeWheel(std::string_view time) {
  WriteString(keyTimeSpinFreeWheel, time);
}

int PlayerDataManager::GetNumberWatchDailyVideo() const {
  const int daily = DataLuckyWheel ? DataLuckyWheel->NumberSpinDaily : 0;
  return ReadInt(keyNumberWatchDailyVideo, daily);
}
void PlayerDataManager::SetNumberWatchDailyVideo(int number) {
  WriteInt(keyNumberWatchDailyVideo, std::max(number, 0));
}

std::string PlayerDataManager::GetTimeLoginSpinVideo() const { return ReadString(keyTimeLoginSpinVideo); }
void PlayerDataManager::SetTimeLoginSpinVideo(std::string_view time) {
  WriteString(keyTimeLoginSpinVideo, time);
}

int PlayerDataManager::GetNumberWatchVideoSpin() const { return ReadInt(keyNumberWatchVideoSpin, 0); }
void PlayerDataManager::SetNumberWatchVideoSpin(int count) { WriteInt(keyNumberWatchVideoSpin, count); }

int PlayerDataManager::GetWheelPrizePending() const { return ReadInt(keyWheelPrizePending, -1); }
void PlayerDataManager::SetWheelPrizePending(int slot) { WriteInt(keyWheelPrizePending, slot); }

bool PlayerDataManager::GetSoundSetting() const { return ReadInt(keySoundSetting, 1) == 1; }
void PlayerDataManager::SetSoundSetting(bool isOn) { WriteInt(keySoundSetting, isOn ? 1 : 0); }

bool PlayerDataManager::GetMusicSetting() const { return ReadInt(keyMusicSetting, 1) == 1; }
void PlayerDataManager::SetMusicSetting(bool isOn) { WriteInt(keyMusicSetting, isOn ? 1 : 0); }

bool PlayerDataManager::GetVibrationSetting() const { return ReadInt(keyVibrationSetting, 1) == 1; }
void PlayerDataManager::SetVibrationSetting(bool isOn) { WriteInt(keyVibrationSetting, isOn ? 1 : 0); }

int PlayerDataManager::GetNumTexture() const { return ReadInt(keyNumTexture, 0); }
void PlayerDataManager::SetNumTexture(int numTex) { WriteInt(keyNumTexture, numTex); }

int PlayerDataManager::GetNumEnd(int numTexture, int numStt) const {
  return ReadInt(Key(keyNumEnd, numTexture, numStt), 0);
}
void PlayerDataManager::SetNumEnd(int numTexture, int numStt, int numSetUp) {
  WriteInt(Key(keyNumEnd, numTexture, numStt), numSetUp);
}

TypeLevel PlayerDataManager::GetNumActorEnd(int numTexture) const {
  return static_cast<TypeLevel>(ReadInt(Key(keyNumActor, numTexture), 0));
}
void PlayerDataManager::SetNumActorEnd(int numTexture, TypeLevel numActor) {
  WriteInt(Key(keyNumActor, numTexture), static_cast<int>(numActor));
}

int PlayerDataManager::GetNumLike(int numTexture) const { return ReadInt(Key(keyNumLike, numTexture), 0); }
void PlayerDataManager::SetNumLike(int numTexture, int numLike) {
  WriteInt(Key(keyNumLike, numTexture), numLike);
}

int PlayerDataManager::GetNumStyle(int numTexture) const { return ReadInt(Key(keyNumStyle, numTexture), 0); }
void PlayerDataManager::SetNumStyle(int numTexture, int numStyle) {
  WriteInt(Key(keyNumStyle, numTexture), numStyle);
}

// ----- level data -----

std::shared_ptr<TesselDataLevel> PlayerDataManager::GetDataLevel(
    std::shared_ptr<LevelConstraint> levelConstraint) {
  const std::string stored = ReadString(keyDataLevel);
  std::shared_ptr<TesselDataLevel> data;
  if (!stored.empty()) {
    std::string why;
    data = TesselDataLevel::FromJson(stored, why);
    if (!data)
      Engine::Log::Always(Engine::LogLevel::Warning,
                          "DataLevel could not be read (" + why +
                              "); starting from a fresh level record. Stored text: " + stored);
  }
  if (!data) data = std::make_shared<TesselDataLevel>();
  data->SetLevelConstraint(std::move(levelConstraint));
  tesselDataLevel = data;
  return data;
}

void PlayerDataManager::SetDataLevel(TesselDataLevel& data) {
  // A record not held by a shared pointer is saved but cannot be kept.
  if (auto shared = data.weak_from_this().lock()) tesselDataLevel = std::move(shared);
  WriteString(keyDataLevel, data.ToJson());
}

}  // namespace Tessel
