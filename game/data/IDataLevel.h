#pragma once

#include <memory>

#include "game/data/Types.h"

namespace Tessel {

class LevelConstraint;

// The persistent level progression as GameManager drives it.
class IDataLevel {
 public:
  virtual ~IDataLevel() = default;
  virtual Tessel::LevelConstraint& LevelConstraint() = 0;
  virtual void SetLevelConstraint(std::shared_ptr<Tessel::LevelConstraint> levelConstraint) = 0;
  virtual void SetLevel(LevelType levelType, bool increment) = 0;
  virtual void SetLevel(LevelType levelType, int level) = 0;
  virtual int GetBuildIndex() = 0;
  virtual void IncreaseLevel() = 0;
  virtual void Save() = 0;
};

}  // namespace Tessel
