#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UiEvent.h"
#include "game/data/DataLuckyWheel.h"
#include "game/data/DataTexture.h"
#include "game/data/DataTextureSkin.h"
#include "game/data/LevelConstraint.h"
#include "game/data/TesselDataLevel.h"
#include "game/data/Types.h"

namespace Tessel {

// Everything that persists about the player, read and written straight through the world's
// preference store on each call. One lives in the main scene and must be created before
// GameManager. A missing key reads as its default.
class PlayerDataManager : public Engine::Component {
 public:
  static PlayerDataManager* Instance() { return instance; }

  ~PlayerDataManager() override;

  // Raised by Profile::AddGold with TypeItem::Coin; the top bar listens.
  Engine::UiEvent<TypeItem> actionUITop;

  // Values written while the returned batch lives reach the store together: a killed game keeps
  // all of them or none.
  static Engine::PreferenceStore::Batch SaveTogether();

  // The designers' catalogues, set on the object in the scene.
  std::shared_ptr<const Tessel::DataTexture> DataTexture;
  std::shared_ptr<const Tessel::DataTextureSkin> DataTextureSkin;
  std::shared_ptr<const Tessel::DataLuckyWheel> DataLuckyWheel;

  // The level data last read or written; the only value kept here.
  std::shared_ptr<TesselDataLevel> tesselDataLevel;

  int GetGold() const;
  void SetGold(int gold);  // Profile::AddGold is the one writer

  // Build index of the level scene the lobby's play button loads.
  int GetNumLevel() const;
  void SetNumLevel(int numLevel);

  // Step reached in the level in progress; 0 = not started. Cleared at every launch.
  int GetNumNow() const;
  void SetNumNow(int numNow);

  // Item chosen at the numSTT-th choice of the level in progress.
  int GetNumChooseNow(int numSTT) const;
  void SetNumChooseNow(int numSTT, int numChoose);

  // Bonus level `id` unlocked by video.
  bool GetUnlockLevelMakeUp(int id) const;
  void SetUnlockLevelMakeUp(int id);

  // Avatar item ownership; unlocking an item also equips it.
  bool GetUnlockSkin(TypeEquipment type, int id) const;
  void SetUnlockSkin(TypeEquipment type, int id);
  // Equipped item of the type; −1 = none.
  int GetIdEquipSkin(TypeEquipment type) const;
  void SetIdEquipSkin(TypeEquipment type, int id);

  // Lucky wheel. Times are date-time texts (Utilities::Helper::FormatDateTime).
  bool GetFreeSpin() const;
  void SetFreeSpin(bool isFree);
  std::string GetTimeLoginSpinFreeWheel() const;
  void SetTimeLoginSpinFreeWheel(std::string_view time);
  // Video spins left today; defaults to the wheel catalogue's NumberSpinDaily, never below 0.
  int GetNumberWatchDailyVideo() const;
  void SetNumberWatchDailyVideo(int number);
  std::string GetTimeLoginSpinVideo() const;
  void SetTimeLoginSpinVideo(std::string_view time);
  int GetNumberWatchVideoSpin() const;
  void SetNumberWatchVideoSpin(int count);
  // The prize of a spin still turning (−1 = none), so a spin cut short by a kill is paid later.
  int GetWheelPrizePending() const;
  void SetWheelPrizePending(int slot);

  // Settings: on only when the stored value is exactly 1.
  bool GetSoundSetting() const;
  void SetSoundSetting(bool isOn);
  bool GetMusicSetting() const;
  void SetMusicSetting(bool isOn);
  bool GetVibrationSetting() const;
  void SetVibrationSetting(bool isOn);

  // The photo feed: numTexture records, each with its choices, character, likes and style.
  int GetNumTexture() const;
  void SetNumTexture(int numTex);
  int GetNumEnd(int numTexture, int numStt) const;
  void SetNumEnd(int numTexture, int numStt, int numSetUp);
  TypeLevel GetNumActorEnd(int numTexture) const;
  void SetNumActorEnd(int numTexture, TypeLevel numActor);
  int GetNumLike(int numTexture) const;
  void SetNumLike(int numTexture, int numLike);
  int GetNumStyle(int numTexture) const;
  void SetNumStyle(int numTexture, int numStyle);

  // The stored level record, or a fresh one when none is stored or the stored text is
  // unreadable (reported, and kept in the store until the record is next saved). The result
  // carries `levelConstraint`.
  std::shared_ptr<TesselDataLevel> GetDataLevel(std::shared_ptr<LevelConstraint> levelConstraint);
  void SetDataLevel(TesselDataLevel& data);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static PlayerDataManager* instance;

  static Engine::PreferenceStore* Store();
  static int ReadInt(std::string_view key, int defaultValue);
  static void WriteInt(std::string_view key, int value);
  static std::string ReadString(std::string_view key);
  static void WriteString(std::string_view key, std::string_view value);
  static std::string SkinKey(TypeEquipment type, int id);
  static std::string EquipKey(TypeEquipment type);
};

}  // namespace Tessel
