#include "game/data/TesselDataLevel.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/JsonReader.h"
#include "game/data/PlayerDataManager.h"

namespace Tessel {

namespace {

using Json = nlohmann::json;

// A member that is present but unusable makes the whole record unreadable; one that is absent
// keeps its fresh value.
class RecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

void ReadInt(const Json& object, const char* member, int& target) {
  auto found = object.find(member);
  if (found == object.end()) return;
  const bool fits = (found->is_number_unsigned() &&
                     found->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())) ||
                    (found->is_number_integer() && !found->is_number_unsigned() &&
                     found->get<int64_t>() >= std::numeric_limits<int>::min() &&
                     found->get<int64_t>() <= std::numeric_limits<int>::max());
  if (!fits) throw RecordError(std::string("\"") + member + "\" is not a 32-bit integer");
  target = found->get<int>();
}

// Level numbers count from 1; the cap keeps the sums made with them (build index, next level)
// inside an int, and no build has, nor player wins, that many levels.
constexpr int maxLevelNumber = 1'000'000;

void ReadLevelNumber(const Json& object, const char* member, int& target) {
  int value = target;
  ReadInt(object, member, value);
  if (value < 1 || value > maxLevelNumber)
    throw RecordError(std::string("\"") + member + "\" is not a level number: " + std::to_string(value));
  target = value;
}

void ReadBool(const Json& object, const char* member, bool& target) {
  auto found = object.find(member);
  if (found == object.end()) return;
  if (!found->is_boolean()) throw RecordError(std::string("\"") + member + "\" is not a boolean");
  target = found->get<bool>();
}

void ReadLevelType(const Json& object, const char* member, LevelType& target) {
  int value = static_cast<int>(target);
  ReadInt(object, member, value);
  if (value < 0 || value >= EnumCount<LevelType>())
    throw RecordError(std::string("\"") + member + "\" is not a level category: " + std::to_string(value));
  target = static_cast<LevelType>(value);
}

const Json& ReadObject(const Json& value, const std::string& what) {
  if (!value.is_object()) throw RecordError(what + " is not a JSON object");
  return value;
}

}  // namespace

TesselDataLevel::TesselDataLevel() { LevelTypesIndex(); }

LevelConstraint& TesselDataLevel::LevelConstraint() {
  if (!levelConstraint) {
    Engine::Log::Error("levelConstraint is not set, using default values!");
    levelConstraint = std::make_shared<Tessel::LevelConstraint>();
  }
  return *levelConstraint;
}

void TesselDataLevel::SetLevelConstraint(std::shared_ptr<Tessel::LevelConstraint> constraint) {
  levelConstraint = std::move(constraint);
}

std::map<LevelType, LevelTypeInfo>& TesselDataLevel::LevelTypesIndex() {
  for (int i = 0; i < EnumCount<Tessel::LevelType>(); ++i) {
    const auto type = static_cast<Tessel::LevelType>(i);
    levelTypesIndex.try_emplace(type, type);
  }
  return levelTypesIndex;
}

LevelTypeInfo& TesselDataLevel::CurrentInfo() { return LevelTypesIndex().at(levelType); }

LevelType TesselDataLevel::NextLevelType(Tessel::LevelType type) {
  return static_cast<Tessel::LevelType>((static_cast<int>(type) + 1) % EnumCount<Tessel::LevelType>());
}

int TesselDataLevel::GetCurrentLevel() { return CurrentInfo().currentLevel; }

void TesselDataLevel::SetLevel(Tessel::LevelType type, bool increment) {
  if (increment) LevelTypesIndex().at(type).IncreaseLevel(LevelConstraint());
  levelType = type;
  Save();
}

void TesselDataLevel::SetLevel(Tessel::LevelType type, int level) {
  LevelTypesIndex().at(type).SetLevel(level, LevelConstraint());
  levelType = type;
  Save();
}

int TesselDataLevel::GetBuildIndex() {
  int start = LevelConstraint().GetStartIndex(levelType);
  if (start <= 0) {
    levelType = NextLevelType(levelType);
    start = LevelConstraint().GetStartIndex(levelType);
    if (start <= 0) return -1;
  }
  return start + GetCurrentLevel() - 1;
}

void TesselDataLevel::IncreaseLevel() {
  const auto batch = PlayerDataManager::SaveTogether();
  displayLevel += 1;
  isKeyCollected = false;
  Save();
  CurrentInfo().IncreaseLevel(LevelConstraint());
  levelType = NextLevelType(levelType);
  Save();
}

void TesselDataLevel::Save() {
  PlayerDataManager* store = PlayerDataManager::Instance();
  if (!store) {
    Engine::Log::Always(Engine::LogLevel::Error,
                        "Level progress not saved: there is no PlayerDataManager. Record: " + ToJson());
    return;
  }
  store->SetDataLevel(*this);
}

void TesselDataLevel::SetIsKeyCollected(bool collected) {
  isKeyCollected = collected;
  Save();
}

std::string TesselDataLevel::ToJson() const {
  nlohmann::ordered_json categories = nlohmann::ordered_json::object();
  for (const auto& [type, info] : levelTypesIndex) {
    categories[ToString(type)] = {{"levelType", static_cast<int>(info.levelType)},
                                  {"currentLevel", info.currentLevel},
                                  {"maxLevel", info.maxLevel}};
  }
  const nlohmann::ordered_json record = {{"levelType", static_cast<int>(levelType)},
                                         {"displayLevel", displayLevel},
                                         {"isKeyCollected", isKeyCollected},
                                         {"levelTypesIndex", categories}};
  return record.dump();
}

std::shared_ptr<TesselDataLevel> TesselDataLevel::FromJson(std::string_view json, std::string& error) {
  const std::optional<Json> parsed = Engine::JsonReader::Parse(json, maxRecordBytes, error);
  if (!parsed) return nullptr;
  try {
    const Json& object = ReadObject(*parsed, "the record");
    auto data = std::make_shared<TesselDataLevel>();
    data->levelTypesIndex.clear();  // filled from the record, completed on first read
    ReadLevelType(object, "levelType", data->levelType);
    ReadLevelNumber(object, "displayLevel", data->displayLevel);
    ReadBool(object, "isKeyCollected", data->isKeyCollected);
    if (auto categories = object.find("levelTypesIndex"); categories != object.end()) {
      for (const auto& [name, value] : ReadObject(*categories, "\"levelTypesIndex\"").items()) {
        auto type = ParseEnum<Tessel::LevelType>(name);
        if (!type) continue;  // a category this build does not have
        LevelTypeInfo info(*type);
        const Json& entry = ReadObject(value, "\"levelTypesIndex\"." + name);
        Tessel::LevelType storedType = *type;
        ReadLevelType(entry, "levelType", storedType);  // checked; the key names the category
        ReadLevelNumber(entry, "currentLevel", info.currentLevel);
        ReadInt(entry, "maxLevel", info.maxLevel);
        data->levelTypesIndex.insert_or_assign(*type, info);
      }
    }
    return data;
  } catch (const RecordError& e) {
    error = e.what();
    return nullptr;
  }
}

}  // namespace Tessel
