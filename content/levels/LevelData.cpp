#include "content/levels/LevelData.h"

#include <algorithm>
#include <map>

#include "content/Assets.h"
#include "content/levels/prefabs/ToolPrefabs.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/platform/JsonReader.h"
#include "game/level/LevelController.h"
#include "game/level/StepScript.h"
#include "game/level/ToolTable.h"

namespace Content {

using nlohmann::json;

namespace {

const std::vector<std::string> kFaces{"round", "oval", "heart"};
const std::vector<std::string> kHairs{"long", "bob", "curly", "bun", "short"};
const std::vector<std::string> kEyes{"open", "living"};

// A fault in the file's content, with the place it was found ("character.look.skin").
struct Fault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string Join(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

std::vector<std::string> PartNames() {
  std::vector<std::string> names;
  for (const BodyPart& part : BodyPart::All()) names.push_back(part.name);
  return names;
}

// A layer drawn on a part that has no such layer (a nail on the lips, an eye on a palm) would
// float on the wrong skin or not show at all.
void CheckLayer(const BodyPart& part, const std::string& layer, const std::string& where) {
  if (part.Draws(layer)) return;
  const BodyPart* owner = BodyPart::Owner(layer);
  if (owner && owner != &part)
    throw Fault(where + " '" + layer + "' is a layer of the " + owner->name + ", which the " + part.name +
                " rig lacks");
  throw Fault(where + " '" + layer + "' is no layer of the " + part.name +
              " rig (its layers: " + Join(part.DrawOrder()) + ", and the pieces any part takes)");
}

const json& Member(const json& object, const std::string& key, const std::string& where) {
  if (!object.contains(key)) throw Fault(where + " lacks '" + key + "'");
  return object.at(key);
}

const json& Object(const json& object, const std::string& key, const std::string& where) {
  const json& value = Member(object, key, where);
  if (!value.is_object()) throw Fault(where + "." + key + " must be an object");
  return value;
}

std::string Text(const json& value, const std::string& where) {
  if (!value.is_string()) throw Fault(where + " must be a text");
  const std::string& text = value.get_ref<const std::string&>();
  if (text.size() <= LevelData::maxTextBytes) return text;
  // No screen shows more; wrapping a huge text would stall the game.
  Engine::Log::Always(Engine::LogLevel::Warning, where + " is " + std::to_string(text.size()) +
                                                     " bytes long; only its first " +
                                                     std::to_string(LevelData::maxTextBytes) + " are used");
  return Engine::Utf8::Cut(text, LevelData::maxTextBytes);
}

std::string RequiredText(const json& object, const std::string& key, const std::string& where) {
  std::string text = Text(Member(object, key, where), where + "." + key);
  if (text.empty()) throw Fault(where + "." + key + " is empty");
  return text;
}

std::string OptionalText(const json& object, const std::string& key, const std::string& where,
                         const std::string& fallback) {
  return object.contains(key) ? Text(object.at(key), where + "." + key) : fallback;
}

bool OptionalFlag(const json& object, const std::string& key, const std::string& where) {
  if (!object.contains(key)) return false;
  if (!object.at(key).is_boolean()) throw Fault(where + "." + key + " must be true or false");
  return object.at(key).get<bool>();
}

std::string Choice(const json& object, const std::string& key, const std::string& where,
                   const std::vector<std::string>& allowed, const std::string& fallback) {
  std::string value = OptionalText(object, key, where, fallback);
  if (std::find(allowed.begin(), allowed.end(), value) == allowed.end())
    throw Fault(where + "." + key + " '" + value + "' is none of " + Join(allowed));
  return value;
}

template <typename E>
E Enum(const json& object, const std::string& key, const std::string& where) {
  const std::string name = RequiredText(object, key, where);
  const auto value = Tessel::ParseEnum<E>(name);
  if (!value) throw Fault(where + "." + key + " '" + name + "' is not a known value");
  return *value;
}

Engine::Vector2 Point(const json& value, const std::string& where) {
  const auto coordinate = [&](std::size_t i) {
    return value.is_array() && value.size() == 2
               ? Engine::JsonReader::Number(value[i], -ToolEntry::maxNumber, ToolEntry::maxNumber)
               : std::nullopt;
  };
  const auto x = coordinate(0), y = coordinate(1);
  if (!x || !y) throw Fault(where + " must be a point [x, y] of numbers from -1e6 to 1e6");
  return {static_cast<float>(*x), static_cast<float>(*y)};
}

std::vector<std::string> Texts(const json& object, const std::string& key, const std::string& where) {
  std::vector<std::string> texts;
  if (!object.contains(key)) return texts;
  const json& list = object.at(key);
  if (!list.is_array()) throw Fault(where + "." + key + " must be a list of texts");
  for (std::size_t i = 0; i < list.size(); ++i)
    texts.push_back(Text(list[i], where + "." + key + "[" + std::to_string(i) + "]"));
  return texts;
}

Engine::ArtLibrary::Parameters Colours(const json& object, const std::string& where) {
  Engine::ArtLibrary::Parameters colours;
  if (!object.contains("look")) return colours;
  const json& look = object.at("look");
  if (!look.is_object()) throw Fault(where + ".look must be an object of colours");
  for (const auto& [key, value] : look.items()) colours[key] = Text(value, where + ".look." + key);
  return colours;
}

// A look; what it does not say it takes from `base` (the finished looks start from the character).
LevelLook Look(const json& object, const std::string& where, const LevelLook* base) {
  LevelLook look;
  if (base) look = *base;
  look.layers.clear();
  look.part = Choice(object, "part", where, PartNames(), look.part);
  look.face = Choice(object, "face", where, kFaces, look.face);
  look.hair = Choice(object, "hair", where, kHairs, look.hair);
  look.eyes = Choice(object, "eyes", where, kEyes, look.eyes);
  for (auto& [key, value] : Colours(object, where)) look.look[key] = value;
  look.layers = Texts(object, "layers", where);
  const BodyPart& part = *BodyPart::Find(look.part);
  for (std::size_t i = 0; i < look.layers.size(); ++i)
    CheckLayer(part, look.layers[i], where + ".layers[" + std::to_string(i) + "]");
  // The colours the base layers are drawn with; a look without one would show magenta.
  for (const std::string& colour : part.colours)
    if (!look.look.contains(colour)) throw Fault(where + ".look lacks the colour '" + colour + "'");
  return look;
}

LevelConversationData Conversation(const json& root) {
  const std::string where = "conversation";
  const json& object = Object(root, where, "the level");
  LevelConversationData conversation;
  conversation.nameActor = RequiredText(object, "nameActor", where);
  const std::vector<std::string> lines = Texts(object, "writerLevel", where);
  if (lines.size() != conversation.writerLevel.size())
    throw Fault(where + ".writerLevel has " + std::to_string(lines.size()) +
                " lines; the conversation shows 3");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) throw Fault(where + ".writerLevel[" + std::to_string(i) + "] is empty");
    conversation.writerLevel[i] = lines[i];
  }
  conversation.typeSex = Enum<Tessel::TypeSex>(object, "typeSex", where);
  conversation.isHaveWorm = OptionalFlag(object, "isHaveWorm", where);
  return conversation;
}

using Controller = Tessel::LevelController;

// The scene switches are a list field, the picture switch a single one, like the tool fields.
std::optional<bool> SwitchIsList(const std::string& key) {
  if (key == Controller::kSceneSwitchField) return true;
  if (key == Controller::kSpriteSwitchField) return false;
  return std::nullopt;
}

void ReadEntries(const std::string& key, const json& value, bool isList, std::vector<ToolEntry>& into) {
  if (isList != value.is_array())
    throw Fault("tools." + key +
                (isList ? " holds a list of tools: write an array"
                        : " holds one tool: write an object, not an array"));
  try {
    if (isList)
      for (const json& entry : value) into.push_back(ToolEntry::FromJson(key, entry));
    else
      into.push_back(ToolEntry::FromJson(key, value));
  } catch (const std::exception& e) {
    throw Fault(e.what());
  }
}

// The tool fields' entries into data.tools, the switches' into data.switches.
void Tools(const json& root, LevelData& data) {
  const json& object = Object(root, "tools", "the level");
  for (const auto& [key, value] : object.items()) {
    if (const std::optional<bool> isList = SwitchIsList(key)) {
      ReadEntries(key, value, *isList, data.switches);
      continue;
    }
    const Tessel::ToolTable::Field* field = Tessel::ToolTable::Find(key);
    if (!field) throw Fault("tools." + key + " is not a tool field of the level controller");
    ReadEntries(key, value, field->IsList(), data.tools);
  }
}

std::size_t CountOf(const std::vector<ToolEntry>& entries, const std::string& field) {
  return static_cast<std::size_t>(
      std::count_if(entries.begin(), entries.end(), [&](const ToolEntry& e) { return e.field == field; }));
}

// The switches the script enters must be in the file, or the view would never change (the
// second view's dirt never shows, the finished look keeps the open mouth); switches no script
// enters are a designer's slip.
void CheckSwitches(const LevelData& data) {
  const Tessel::StepScript& script = Tessel::StepScript::For(data.typeLevel);
  const std::string type = Tessel::ToString(data.typeLevel);
  const std::string scene = Controller::kSceneSwitchField, sprite = Controller::kSpriteSwitchField;
  const std::size_t scenes = CountOf(data.switches, scene);
  std::size_t neededScenes = 0;
  auto need = [&](int index, const std::string& where) {
    if (static_cast<std::size_t>(index) >= scenes)
      throw Fault(where + " of " + type + " enters " + scene + "[" + std::to_string(index) +
                  "], which tools does not hold");
    neededScenes = std::max(neededScenes, static_cast<std::size_t>(index) + 1);
  };
  for (int number = 1; number <= script.StepCount(); ++number)
    if (script.At(number).sceneSwitch >= 0)
      need(script.At(number).sceneSwitch, "step " + std::to_string(number));
  for (int index : script.finale.sceneSwitches) need(index, "the finale");
  if (scenes > neededScenes)
    throw Fault("tools." + scene + " holds " + std::to_string(scenes) + " switches; the " + type +
                " script enters " + std::to_string(neededScenes));
  const std::size_t sprites = CountOf(data.switches, sprite);
  if (script.finale.changeSprite && sprites == 0)
    throw Fault("the finale of " + type + " enters " + sprite + ", which tools does not hold");
  if (!script.finale.changeSprite && sprites > 0)
    throw Fault("tools." + sprite + " is entered by no step of " + type);
}

// The step script and the tools must match: a step without its tool would stop the level, a
// tool no step uses is a designer's slip.
void CheckScript(const LevelData& data) {
  const Tessel::StepScript& script = Tessel::StepScript::For(data.typeLevel);
  const std::string type = Tessel::ToString(data.typeLevel);
  if (!script.hasScript) throw Fault("the level type " + type + " has no step script");
  std::map<std::string, std::size_t> needed;  // tools per field the steps use
  for (int number = 1; number <= script.StepCount(); ++number) {
    const Tessel::StepScript::Step& step = script.At(number);
    const std::string name = step.FieldName();
    const std::string field = step.field->name;
    const std::size_t need = step.field->IsList() ? static_cast<std::size_t>(step.index) + 1 : 1;
    if (!ToolPrefabs::Find(field))
      throw Fault("step " + std::to_string(number) + " of " + type + " uses " + name +
                  ", a tool field with no tool prefab yet");
    if (data.ToolsOf(field).size() < need)
      throw Fault("step " + std::to_string(number) + " of " + type + " uses " + name +
                  ", which tools does not hold");
    needed[field] = std::max(needed[field], need);
  }
  for (const ToolEntry& tool : data.tools) {
    const auto it = needed.find(tool.field);
    if (it == needed.end()) throw Fault("tools." + tool.field + " is used by no step of " + type);
    const std::size_t have = data.ToolsOf(tool.field).size();
    if (have > it->second)
      throw Fault("tools." + tool.field + " holds " + std::to_string(have) + " tools; the " + type +
                  " steps use " + std::to_string(it->second));
  }
}

// The layers the tools stroke, place or pull lie on the level's character.
void CheckToolLayers(const LevelData& data) {
  const BodyPart& part = *BodyPart::Find(data.character.part);
  for (const auto* entries : {&data.tools, &data.switches})
    for (const ToolEntry& tool : *entries)
      for (const std::string& layer : data.ArtLayersOf(tool))
        CheckLayer(part, layer, "tools." + tool.field + " layer");
}

void ReadFinale(const json& root, LevelData& data) {
  const bool withUpgrade = Tessel::StepScript::For(data.typeLevel).finale.withUpgrade;
  data.finished = Look(Object(root, "finished", "the level"), "finished", &data.character);
  data.bgFirst = RequiredText(root, "bgFirst", "the level");
  if (withUpgrade || root.contains("upgraded"))
    data.upgraded = Look(Object(root, "upgraded", "the level"), "upgraded", &data.character);
  if (withUpgrade || root.contains("bgSecond")) data.bgSecond = RequiredText(root, "bgSecond", "the level");
  data.isNotZoomCam = OptionalFlag(root, "isNotZoomCam", "the level");
}

}  // namespace

std::vector<std::string> LevelLook::Layers() const {
  if (const BodyPart* closeUp = BodyPart::Find(part); closeUp && !closeUp->IsHead()) {
    std::vector<std::string> all = closeUp->base;
    all.insert(all.end(), layers.begin(), layers.end());
    return all;
  }
  std::vector<std::string> all{"hair_back_" + hair, "body", "face_" + face};
  if (eyes == "living")
    all.insert(all.end(), {"eye_whites", "eye_irises", "eye_lids"});
  else
    all.push_back("eyes");
  all.insert(all.end(), {"eyebrows", "hair_front_" + hair});
  all.insert(all.end(), layers.begin(), layers.end());
  return all;
}

std::vector<const ToolEntry*> LevelData::ToolsOf(const std::string& field) const {
  std::vector<const ToolEntry*> found;
  for (const auto* entries : {&tools, &switches})
    for (const ToolEntry& tool : *entries)
      if (tool.field == field) found.push_back(&tool);
  return found;
}

std::vector<std::string> LevelData::ArtLayersOf(const ToolEntry& tool) const {
  if (tool.field != Controller::kSceneSwitchField) return tool.layers;
  // What a scene switch hides (its extra.before) a switch back names in its layers; those may be
  // a tool's groups ("Tongue", "Bits") rather than art.
  std::vector<std::string> hidden;
  for (const ToolEntry* scene : ToolsOf(Controller::kSceneSwitchField)) {
    const json* before = scene->Extra("before");
    if (!before || !before->is_array()) continue;
    for (const json& name : *before)
      if (name.is_string()) hidden.push_back(name.get<std::string>());
  }
  std::vector<std::string> art;
  for (const std::string& layer : tool.layers)
    if (std::find(hidden.begin(), hidden.end(), layer) == hidden.end()) art.push_back(layer);
  return art;
}

bool LevelData::StartsHidden(const std::string& name) const {
  std::vector<std::pair<std::vector<std::string>, bool>> views;  // each list with its first state
  auto make = [&](const std::vector<std::string>& names, bool shown) {
    const bool made =
        std::any_of(views.begin(), views.end(), [&](const auto& view) { return view.first == names; });
    if (!made) views.emplace_back(names, shown);
  };
  for (const ToolEntry* scene : ToolsOf(Controller::kSceneSwitchField)) {
    std::vector<std::string> before;
    if (const json* list = scene->Extra("before"); list && list->is_array())
      for (const json& entry : *list)
        if (entry.is_string()) before.push_back(entry.get<std::string>());
    make(before, true);
    make(scene->layers, false);
  }
  bool hidden = false;
  for (const auto& [names, shown] : views)
    if (std::find(names.begin(), names.end(), name) != names.end()) hidden = !shown;
  return hidden;
}

LevelData LevelData::Parse(const std::string& name, const std::string& text, const std::string& file) {
  LevelData data;
  data.name = name;
  std::string problem;
  const std::optional<json> parsed = Engine::JsonReader::Parse(text, maxFileBytes, problem);
  if (!parsed) throw LevelDataError("level file " + file + " " + problem);
  try {
    const json& root = *parsed;
    if (!root.is_object()) throw Fault("the level must be a JSON object");
    data.typeLevel = Enum<Tessel::TypeLevel>(root, "type", "the level");
    data.backdrop = RequiredText(root, "backdrop", "the level");
    const json& character = Object(root, "character", "the level");
    if (character.contains("position")) data.position = Point(character.at("position"), "character.position");
    data.character = Look(character, "character", nullptr);
    data.conversation = Conversation(root);
    Tools(root, data);
    CheckScript(data);
    CheckSwitches(data);
    CheckToolLayers(data);
    ReadFinale(root, data);
    data.tutorial = Texts(root, "tutorial", "the level");
  } catch (const std::exception& e) {
    throw LevelDataError("level file " + file + ": " + e.what());
  }
  return data;
}

std::filesystem::path LevelData::Folder() { return Assets::Art().Folder().parent_path() / "levels" / "data"; }

std::filesystem::path LevelData::FileOf(const std::string& name) { return Folder() / (name + ".json"); }

LevelData LevelData::Load(const std::string& name) {
  const std::filesystem::path file = FileOf(name);
  std::string problem;
  const std::optional<std::string> text = Engine::JsonReader::ReadText(file, maxFileBytes, problem);
  if (!text) throw LevelDataError("level file " + file.string() + " " + problem);
  return Parse(name, *text, file.string());
}

}  // namespace Content
