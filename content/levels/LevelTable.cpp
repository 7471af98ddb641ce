#include "content/levels/LevelTable.h"

#include <string>

#include "content/levels/LevelScene.h"
#include "engine/core/World.h"

namespace Content {

namespace {

struct Level {
  const char* data;  // content/levels/data/<data>.json
  Tessel::TypeLevel type;
};

// The designers' order. New levels are appended, so a saved level number keeps its level; each
// level after the first four brings in at most one new tool.
constexpr Level kLevels[]{
    {"office", Tessel::TypeLevel::OFFICE},
    {"book_beauty", Tessel::TypeLevel::BOOK_BEAUTY},
    {"mermaid", Tessel::TypeLevel::MERMAID},
    {"lv_camera", Tessel::TypeLevel::LV_CAMERA},
    {"diva", Tessel::TypeLevel::DIVA},
    {"bride", Tessel::TypeLevel::BRIDE},
    {"drag_queen_black", Tessel::TypeLevel::DRAG_QUEEN_BLACK},
    {"nova", Tessel::TypeLevel::NOVA},
    {"striker", Tessel::TypeLevel::STRIKER},
    {"playmaker", Tessel::TypeLevel::PLAYMAKER},
    {"santa", Tessel::TypeLevel::SANTA},
    {"african", Tessel::TypeLevel::AFRICAN},
    {"drag_queen_white", Tessel::TypeLevel::DRAG_QUEEN_WHITE},
    {"witch", Tessel::TypeLevel::WITCH},
    {"fairy", Tessel::TypeLevel::FAIRY},
    {"hand_down", Tessel::TypeLevel::HAND_DOWN},
    {"goth_girl", Tessel::TypeLevel::GOTH_GIRL},
    {"lip_nose", Tessel::TypeLevel::LIP_NOSE},
    {"lv_go_pro", Tessel::TypeLevel::LV_GO_PRO},
    {"head", Tessel::TypeLevel::HEAD},
    {"lv_tv", Tessel::TypeLevel::LV_TV},
    {"hand_up", Tessel::TypeLevel::HAND_UP},
    {"gz_dj", Tessel::TypeLevel::GZ_DJ},
    {"gz_spider", Tessel::TypeLevel::GZ_SPIDER},
    {"pink_hair", Tessel::TypeLevel::PINK_HAIR},
    {"clown", Tessel::TypeLevel::CLOWN},
    {"idol_band", Tessel::TypeLevel::IDOL_BAND},
    {"ice_queen", Tessel::TypeLevel::ICE_QUEEN},
    {"asian", Tessel::TypeLevel::ASIAN},
    {"cat", Tessel::TypeLevel::CAT},
    {"foot_down", Tessel::TypeLevel::FOOT_DOWN},
    {"mouth", Tessel::TypeLevel::MOUTH},
    {"ear", Tessel::TypeLevel::EAR},
    {"foot_up", Tessel::TypeLevel::FOOT_UP},
    {"armpit", Tessel::TypeLevel::ARMPIT},
    {"eye_face", Tessel::TypeLevel::EYE_FACE},
    {"gz_boss", Tessel::TypeLevel::GZ_BOSS},
    {"gz_angel", Tessel::TypeLevel::GZ_ANGEL},
};

}  // namespace

std::vector<Engine::SceneEntry> LevelTable::Scenes() {
  std::vector<Engine::SceneEntry> scenes;
  for (const Level& level : kLevels)
    scenes.push_back({LevelScene::SceneName(level.data),
                      [data = std::string(level.data)](Engine::Scene&) { LevelScene::BuildScene(data); }});
  return scenes;
}

std::vector<std::string> LevelTable::DataNames() {
  std::vector<std::string> names;
  for (const Level& level : kLevels) names.push_back(level.data);
  return names;
}

std::vector<Tessel::TypeLevel> LevelTable::LevelTypes() {
  std::vector<Tessel::TypeLevel> types;
  for (const Level& level : kLevels) types.push_back(level.type);
  return types;
}

}  // namespace Content
