#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "game/data/IDataLevel.h"
#include "game/data/ILevelInfo.h"
#include "game/data/LevelConstraint.h"
#include "game/data/LevelTypeInfo.h"
#include "game/data/Types.h"

namespace Tessel {

// The player's level progression: the current category, the level within it and the ever
// growing level number shown to the player. Kept as JSON under "DataLevel" and saved after
// every change. Made shared so the player data store can keep the object it last saved.
class TesselDataLevel : public IDataLevel,
                        public ILevelInfo,
                        public std::enable_shared_from_this<TesselDataLevel> {
 public:
  static constexpr size_t maxRecordBytes = 64 * 1024;  // a record is a few hundred bytes

  // A fresh record: level 1 of every category, display level 1. The constraint is set by the
  // caller after loading, so none is kept here.
  TesselDataLevel();

  Tessel::LevelType levelType = Tessel::LevelType::Normal;
  int displayLevel = 1;
  bool isKeyCollected = false;

  // ----- IDataLevel -----
  // Logs an error and falls back to a default constraint (no start indexes) when none was set.
  Tessel::LevelConstraint& LevelConstraint() override;
  void SetLevelConstraint(std::shared_ptr<Tessel::LevelConstraint> levelConstraint) override;
  void SetLevel(Tessel::LevelType levelType, bool increment) override;
  void SetLevel(Tessel::LevelType levelType, int level) override;
  // Build index of the level scene to load, or −1 when no category has a start index.
  int GetBuildIndex() override;
  // Advance after a win: the display level always grows, the category's level wraps after
  // its last level.
  void IncreaseLevel() override;
  void Save() override;

  // ----- ILevelInfo -----
  Tessel::LevelType LevelType() const override { return levelType; }
  int DisplayLevel() const override { return displayLevel; }
  int GetCurrentLevel() override;

  bool IsKeyCollected() const { return isKeyCollected; }
  void SetIsKeyCollected(bool collected);

  // Every category has an entry once this has been read; a record stored with fewer
  // categories gains fresh ones here.
  std::map<Tessel::LevelType, LevelTypeInfo>& LevelTypesIndex();

  std::string ToJson() const;
  // The record stored as `json`, or null with the reason in `error` when the text is not one.
  static std::shared_ptr<TesselDataLevel> FromJson(std::string_view json, std::string& error);

 private:
  static Tessel::LevelType NextLevelType(Tessel::LevelType levelType);
  LevelTypeInfo& CurrentInfo();

  std::map<Tessel::LevelType, LevelTypeInfo> levelTypesIndex;
  std::shared_ptr<Tessel::LevelConstraint> levelConstraint;
};

}  // namespace Tessel
