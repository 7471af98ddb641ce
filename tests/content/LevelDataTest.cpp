/*
 * Holds the level files to what the step scripts and the art folder need of them, and the reader
 * to refusing damaged files with a useful message. The first tests load the real levels and
 * cross-check their art, tools, characters and voices. The refusal tests mostly take a good file's
 * JSON, change it, parse it under the path data/broken.json and look for that path and a piece of
 * the expected fault in the error. They build on the office and lip_nose files, so editing those
 * levels can change the faults expected here. Other tests cover which layers a rig draws and which
 * start hidden.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "content/Assets.h"
#include "content/levels/LevelData.h"
#include "content/levels/LevelTable.h"
#include "content/levels/rig/CharacterRig.h"
#include "content/ui/PhotoBuilder.h"
#include "game/level/StepScript.h"
#include "game/level/ToolTable.h"
#include "tests/content/prefabs/WithoutPrefab.h"

namespace {

using Content::LevelData;
using Content::LevelDataError;
using nlohmann::json;

// Filled in before main runs and shared by the tests that go through the whole level table.
const std::vector<std::string> kLevels = Content::LevelTable::DataNames();

// name is a path inside the art folder without its extension: "character/eyes" is looked up as
// character/eyes.svg.
bool ArtExists(const std::string& name) {
  return std::filesystem::is_regular_file(Content::Assets::Art().Folder() / (name + ".svg"));
}

// Every picture a level names, with where it is named.
std::vector<std::pair<std::string, std::string>> ArtOf(const LevelData& data) {
  // The second half of a pair is for the failure message. These two pictures go in without a check
  // for emptiness, unlike bgSecond and the tools' pictures, which a level may leave out.
  std::vector<std::pair<std::string, std::string>> art{{data.backdrop, "backdrop"},
                                                       {data.bgFirst, "bgFirst"}};
  if (!data.bgSecond.empty()) art.push_back({data.bgSecond, "bgSecond"});
  // Looks name their layers without a folder, so it is added here; backdrops, tools and icons are
  // taken as the level spells them.
  auto look = [&](const Content::LevelLook& l, const std::string& where) {
    for (const std::string& layer : l.Layers()) art.push_back({"character/" + layer, where});
  };
  look(data.character, "character");
  look(data.finished, "finished");
  if (data.upgraded) look(*data.upgraded, "upgraded");
  // A switch may also name objects that another switch hid, which are no pictures. Its art
  // therefore comes through ArtLayersOf and not straight from its layers, as it does for the tools
  // below.
  for (const Content::ToolEntry& tool : data.switches)
    for (const std::string& layer : data.ArtLayersOf(tool)) art.push_back({"character/" + layer, tool.field});
  for (const Content::ToolEntry& tool : data.tools) {
    if (!tool.tool.empty()) art.push_back({tool.tool, tool.field});
    if (!tool.icon.empty()) art.push_back({tool.icon, tool.field + " icon"});
    for (const std::string& layer : tool.layers) art.push_back({"character/" + layer, tool.field});
    for (const Content::ToolColour& colour : tool.colours)
      if (!colour.icon.empty()) art.push_back({colour.icon, tool.field + " colour"});
  }
  return art;
}

TEST(LevelDataTest, EveryLevelReadsInTableOrderAndNamesOnlyArtThatExists) {
  const std::vector<Tessel::TypeLevel> types = Content::LevelTable::LevelTypes();
  for (const std::string& name : kLevels) {
    SCOPED_TRACE(name);
    const LevelData data = LevelData::Load(name);
    EXPECT_NE(std::find(types.begin(), types.end(), data.typeLevel), types.end())
        << "the level is in the table";
    for (const auto& [art, where] : ArtOf(data)) EXPECT_TRUE(ArtExists(art)) << art << " (" << where << ")";
  }
}

// Each step of the level type's script finds its tool, with the kind the step expects.
TEST(LevelDataTest, EveryStepOfEachLevelHasItsTool) {
  for (const std::string& name : kLevels) {
    SCOPED_TRACE(name);
    const LevelData data = LevelData::Load(name);
    const Tessel::StepScript& script = Tessel::StepScript::For(data.typeLevel);
    // A script without steps would otherwise pass, as the loop below would have nothing to check.
    ASSERT_GT(script.StepCount(), 0);
    for (int number = 1; number <= script.StepCount(); ++number) {
      const Tessel::StepScript::Step& step = script.At(number);
      const std::string where = step.FieldName();
      const std::string field = step.field->name;
      ASSERT_NE(Tessel::ToolTable::Find(field), nullptr) << where;
      // Steps are numbered from 1 but step.index counts from 0, so the field must hold more
      // entries than the index says: a step that uses entry 1 needs at least two.
      EXPECT_GT(data.ToolsOf(field).size(), static_cast<std::size_t>(step.index))
          << "step " << number << " uses " << where;
    }
  }
}

TEST(LevelDataTest, LevelsDifferInTheirCharacterAndVoices) {
  std::vector<LevelData> levels;
  for (const std::string& name : kLevels) levels.push_back(LevelData::Load(name));
  // b starts after a, so a pair is compared once and no level is compared with itself.
  for (std::size_t a = 0; a < levels.size(); ++a)
    for (std::size_t b = a + 1; b < levels.size(); ++b) {
      SCOPED_TRACE(levels[a].name + " / " + levels[b].name);
      // Styles and colours repeat across many levels, never the whole character.
      auto whole = [](const LevelData& l) {
        // These six values together have to be unique. Two levels may share five of them, say
        // part, face, hair style, skin and outfit, and still pass by their hair colour. A colour
        // the look does not set counts as an empty text, so two levels that both lack it agree on
        // it.
        const auto& look = l.character.look;
        auto colour = [&](const char* key) { return look.contains(key) ? look.at(key) : ""; };
        return std::tuple{l.character.part, l.character.face, l.character.hair,
                          colour("skin"),   colour("hair"),   colour("outfit")};
      };
      EXPECT_NE(whole(levels[a]), whole(levels[b]));
      // Unlike the looks, the actor's name and the writer's lines must each differ on their own.
      EXPECT_NE(levels[a].conversation.nameActor, levels[b].conversation.nameActor);
      EXPECT_NE(levels[a].conversation.writerLevel, levels[b].conversation.writerLevel);
    }
}

TEST(LevelDataTest, TheLooksStartFromTheCharacter) {
  const LevelData data = LevelData::Load("book_beauty");
  // Fatal, because upgraded is read through the arrow below and must hold a value by then.
  ASSERT_TRUE(data.upgraded);
  EXPECT_EQ(data.finished.face, data.character.face) << "a look that names no face keeps the character's";
  EXPECT_EQ(data.finished.look.at("skin"), data.character.look.at("skin"));
  // The other half of the rule: a hair that the look names itself is not replaced by the
  // character's.
  EXPECT_NE(data.upgraded->hair, data.character.hair);
  const std::vector<std::string> layers = data.character.Layers();
  // The list runs from back to front, so the back hair lies under the face and the front hair over
  // it.
  EXPECT_EQ(layers.front(), "hair_back_" + data.character.hair);
  EXPECT_NE(std::find(layers.begin(), layers.end(), "face_" + data.character.face), layers.end());
  EXPECT_EQ(layers.back(), "hair_front_" + data.character.hair);
}

// ----- damaged and malformed files -----

json OfficeJson() {
  // Read anew from disk at each call, so one case's edit cannot leak into the next.
  std::ifstream in(LevelData::FileOf("office"));
  std::stringstream text;
  text << in.rdbuf();
  return json::parse(text.str());
}

// A broken file and the fault it must be refused for. The text is a function so that building the
// tables, which happens before main, does not read level files yet; that waits until a test runs
// the case. Because fault is a piece of the message and not the whole, the wording around it may
// change freely.
struct BadCase {
  const char* what;
  std::function<std::string()> text;  // the file's text
  const char* fault;                  // part of the error
};

// Makes a text function from a change to the office file. The rest of the file stays good, so the
// change is what the reader has to complain about.
std::function<std::string()> Edited(std::function<void(json&)> edit) {
  return [edit] {
    json level = OfficeJson();
    edit(level);
    return level.dump();
  };
}

// Keeps the pointer and not a copy of the text, so it is meant for string literals, which last as
// long as the program.
std::function<std::string()> Raw(const char* text) {
  return [text] { return std::string(text); };
}

// The counts and indexes in these messages follow from the office file: writerLevel has three
// lines, so removing one leaves 2; actionCleans has three tools, so one more makes 4; and step 3
// needs actionCutHair[1], which the short list lacks. Changing the level means changing them. The
// first three texts are written out because they fail before there is an object to edit.
const BadCase kBadCases[] = {
    {"cut short", Raw("{\"type\": \"OFFICE\", \"character\": {"), "is not valid JSON"},
    {"empty", Raw(""), "is not valid JSON"},
    {"a list", Raw("[1, 2]"), "must be a JSON object"},
    {"no type", Edited([](json& l) { l.erase("type"); }), "lacks 'type'"},
    {"unknown type", Edited([](json& l) { l["type"] = "DRAGON"; }), "type 'DRAGON' is not a known value"},
    {"type without a script", Edited([](json& l) { l["type"] = "MERMAID_TRUE_FACE"; }), "has no step script"},
    {"type not a text", Edited([](json& l) { l["type"] = 12; }), "type must be a text"},
    {"no backdrop", Edited([](json& l) { l.erase("backdrop"); }), "lacks 'backdrop'"},
    {"character not an object", Edited([](json& l) { l["character"] = "Daniel"; }),
     "character must be an object"},
    {"unknown face", Edited([](json& l) { l["character"]["face"] = "square"; }),
     "character.face 'square' is none of"},
    {"colour not a text", Edited([](json& l) { l["character"]["look"]["skin"] = 3; }),
     "character.look.skin must be a text"},
    {"colour missing", Edited([](json& l) { l["character"]["look"].erase("skin"); }),
     "character.look lacks the colour 'skin'"},
    {"bad position", Edited([](json& l) { l["character"]["position"] = {1}; }),
     "character.position must be a point"},
    {"layer not a text", Edited([](json& l) { l["character"]["layers"] = {1}; }),
     "character.layers[0] must be a text"},
    {"two lines", Edited([](json& l) { l["conversation"]["writerLevel"].erase(2); }),
     "writerLevel has 2 lines"},
    {"empty line", Edited([](json& l) { l["conversation"]["writerLevel"][1] = ""; }),
     "writerLevel[1] is empty"},
    {"unknown voice set", Edited([](json& l) { l["conversation"]["typeSex"] = "DOG"; }),
     "typeSex 'DOG' is not a known value"},
    {"worm flag a text", Edited([](json& l) { l["conversation"]["isHaveWorm"] = "no"; }),
     "isHaveWorm must be true or false"},
    {"no tools", Edited([](json& l) { l.erase("tools"); }), "lacks 'tools'"},
    {"unknown field", Edited([](json& l) { l["tools"]["actionLaser"] = json::object(); }),
     "tools.actionLaser is not a tool field"},
    {"list field as an object",
     Edited([](json& l) { l["tools"]["actionCleans"] = l["tools"]["actionCleans"][0]; }),
     "tools.actionCleans holds a list of tools"},
    {"single field as a list",
     Edited([](json& l) { l["tools"]["actionEyeDrop"] = json::array({l["tools"]["actionEyeDrop"]}); }),
     "tools.actionEyeDrop holds one tool"},
    {"bad point", Edited([](json& l) { l["tools"]["actionCleans"][1]["points"][0] = {548}; }),
     "tool 'actionCleans': a point is [x, y]"},
    // A hit radius of zero or less can never be met: the step could not be finished.
    {"negative hit radius", Edited([](json& l) { l["tools"]["actionCleans"][1]["distanceCheck"] = -0.5; }),
     "tool 'actionCleans': distanceCheck -0.5 must be more than 0"},
    {"zero hit radius", Edited([](json& l) { l["tools"]["actionEyeDrop"]["distanceCheck"] = 0; }),
     "tool 'actionEyeDrop': distanceCheck 0 must be more than 0"},
    // Numbers past what the screen arithmetic holds once reached float-to-integer conversions.
    {"position far away", Edited([](json& l) {
       // 1e30 still fits in a float, so it takes the range check to refuse it and not a failed
       // conversion.
       l["character"]["position"] = {1e30, 0};
     }),
     "character.position must be a point [x, y] of numbers from -1e6 to 1e6"},
    {"point far away", Edited([](json& l) {
       // x stays good, so the message has to single out y.
       l["tools"]["actionCleans"][1]["points"][0] = {548, -1e300};
     }),
     "tool 'actionCleans': a point's y is a number from -1e6 to 1e6"},
    {"resting place far away", Edited([](json& l) {
       // The resting place is held to the same limits as a point and refused in the same words;
       // 1e7 is ten times too large.
       l["tools"]["actionEyeDrop"]["rest"] = {1e7, 0};
     }),
     "tool 'actionEyeDrop': a point's x is a number from -1e6 to 1e6"},
    {"brush past a float", Edited([](json& l) { l["tools"]["actionCleans"][0]["brushSize"] = 1e300; }),
     "tool 'actionCleans': 'brushSize' is a number from -1e6 to 1e6"},
    {"card scale a text", Edited([](json& l) { l["tools"]["actionCleans"][0]["numScale"] = "big"; }),
     "tool 'actionCleans': 'numScale' is a number from -1e6 to 1e6"},
    {"tool not an object", Edited([](json& l) { l["tools"]["actionRestore"][0] = 7; }),
     "tool 'actionRestore': a tool is an object"},
    {"a step without its tool", Edited([](json& l) { l["tools"].erase("actionEyeDrop"); }),
     "step 5 of OFFICE uses actionEyeDrop"},
    {"a list too short", Edited([](json& l) { l["tools"]["actionCutHair"].erase(1); }),
     "step 3 of OFFICE uses actionCutHair[1]"},
    {"a list too long",
     Edited([](json& l) { l["tools"]["actionCleans"].push_back(l["tools"]["actionCleans"][0]); }),
     "tools.actionCleans holds 4 tools; the OFFICE steps use 3"},
    {"a tool no step uses", Edited([](json& l) {
       // A well-formed entry with one point at 500, 200, so what is left to refuse is that the
       // script has no use for it.
       l["tools"]["actionBrushHairs"] = json{{"points", {{500, 200}}}};
     }),
     "tools.actionBrushHairs is used by no step of OFFICE"},
    {"no finished look", Edited([](json& l) { l.erase("finished"); }), "lacks 'finished'"},
    {"no upgraded look for the upgrade offer", Edited([](json& l) { l.erase("upgraded"); }),
     "lacks 'upgraded'"},
    {"unknown hair of a look", Edited([](json& l) { l["upgraded"]["hair"] = "mohawk"; }),
     "upgraded.hair 'mohawk' is none of"},
    {"no photo background", Edited([](json& l) { l.erase("bgFirst"); }), "lacks 'bgFirst'"},
    {"no second photo for the upgrade", Edited([](json& l) { l.erase("bgSecond"); }), "lacks 'bgSecond'"},
    {"unknown body part", Edited([](json& l) { l["character"]["part"] = "tail"; }),
     "character.part 'tail' is none of"},
};

// A close-up part draws only its own layers and the pieces every part takes; a layer of another
// part (or of the head) would float on the wrong skin.
json LipNoseJson() {
  // The office's character is a head, so cases about a close-up start from this level, whose part
  // is the lips. Like OfficeJson, it reads the file anew at each call.
  std::ifstream in(LevelData::FileOf("lip_nose"));
  std::stringstream text;
  text << in.rdbuf();
  return json::parse(text.str());
}

// Two wordings are told apart. A layer that belongs to another close-up is refused by naming that
// part, as with hand_back_nails on the lips. A head layer such as eyes, or a name like
// lips_freckles that has the right prefix but does not exist, is simply no layer of the rig.
const BadCase kWrongPartCases[] = {
    {"another part's layer on the character",
     [] {
       json l = LipNoseJson();
       l["character"]["layers"] = {"hand_back_nails"};
       return l.dump();
     },
     "character.layers[0] 'hand_back_nails' is a layer of the hand_back, which the lips rig lacks"},
    {"a head layer on a close-up",
     [] {
       json l = LipNoseJson();
       // Appended and not assigned: the finished look already has one layer, so the wrong one is
       // reported as layers[1].
       l["finished"]["layers"].push_back("eyes");
       return l.dump();
     },
     "finished.layers[1] 'eyes' is no layer of the lips rig"},
    {"an own layer the part does not have",
     [] {
       json l = LipNoseJson();
       l["upgraded"]["layers"] = {"lips_freckles"};
       return l.dump();
     },
     "upgraded.layers[0] 'lips_freckles' is no layer of the lips rig"},
    {"a tool stroking another part's layer",
     [] {
       json l = LipNoseJson();
       // A tool's layers are held to the same rig as the character's, but the message names the
       // tool field without an index.
       l["tools"]["actionCleans"][0]["layers"] = {"scalp_dandruff"};
       return l.dump();
     },
     "tools.actionCleans layer 'scalp_dandruff' is a layer of the scalp, which the lips rig lacks"},
    {"a close-up layer on the head", Edited([](json& l) { l["finished"]["layers"] = {"lips_gloss"}; }),
     "finished.layers[0] 'lips_gloss' is a layer of the lips, which the head rig lacks"},
    {"a close-up without its colour",
     [] {
       json l = LipNoseJson();
       l["character"]["look"].erase("lipTone");
       return l.dump();
     },
     "character.look lacks the colour 'lipTone'"},
};

// Parses the case's text and wants a LevelDataError that names both the file and the fault. A text
// that is accepted counts as a failure but does not stop the caller's loop, so the remaining cases
// still run. An exception of another type is not caught here and fails the test as a whole.
void ExpectRefused(const BadCase& bad) {
  SCOPED_TRACE(bad.what);
  try {
    LevelData::Parse("broken", bad.text(), "data/broken.json");
    ADD_FAILURE() << "read without an error";
  } catch (const LevelDataError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("data/broken.json"), std::string::npos) << message;
    EXPECT_NE(message.find(bad.fault), std::string::npos) << message;
  }
}

TEST(LevelDataTest, ABadFileIsAClearErrorNamingTheFileAndTheFault) {
  for (const BadCase& bad : kBadCases) ExpectRefused(bad);
}

// Every field has a prefab now, so the test takes one away.
TEST(LevelDataTest, AStepWhoseToolHasNoPrefabIsRefusedNamingTheStep) {
  // A named object, so that it lasts to the end of the test; a temporary would be gone before the
  // level is parsed.
  const Content::Testing::WithoutPrefab noScar("actionScar");
  // The type is changed while the office's tools stay, so the missing prefab has to be reported
  // ahead of any tool that does not fit IDOL_BAND.
  ExpectRefused({"a step whose tool has no prefab", Edited([](json& l) { l["type"] = "IDOL_BAND"; }),
                 "step 3 of IDOL_BAND uses actionScar, a tool field with no tool prefab"});
}

// The office's file turned into a level of `type` with a bare entry for every tool its steps
// use and the given switches: enough for the reader, which builds nothing.
std::function<std::string()> WithSwitches(const char* type, std::vector<const char*> fields, json switches) {
  // Captures by value, because the function returned here runs after the parameters are gone.
  return [=] {
    json level = OfficeJson();
    level["type"] = type;
    json tools = json::object();
    for (const char* field : fields) {
      // A list field gets one entry for each mention, so actionCutHair twice in fields gives a
      // list of two; push_back turns the null value of a new key into a list. A single field
      // becomes one object however often it is named.
      const bool isList = Tessel::ToolTable::Named(field).IsList();
      if (isList)
        tools[field].push_back(json::object());
      else
        tools[field] = json::object();
    }
    // Put in just as given, so that a switch of the wrong shape or number reaches the reader.
    for (const auto& [field, entries] : switches.items()) tools[field] = entries;
    // Replaces the office's tools as a whole; left in, those that the new script does not use
    // would be refused.
    level["tools"] = tools;
    return level.dump();
  };
}

// The tools of the MOUTH steps. The switches its script enters are left out, since the cases below
// vary them.
const std::vector<const char*> kMouthTools{"actionMoveTongue", "actionSuck", "actionMoveZip",
                                           "actionMultiClean", "actionCleans"};
// actionCutHair stands here twice because the script uses two entries of that list; one more or
// one fewer would be refused.
const std::vector<const char*> kArmpitTools{"actionShampoos", "actionMultiClean", "actionCutHair",
                                            "actionCutHair",  "actionMoveZip",    "actionMedicines",
                                            "actionRestore",  "actionWax"};
// An entry that names no layers is enough where the number and place of the switches are what
// counts.
const json kScene = json::object();
const json kSprite = json::object();

TEST(LevelDataTest, ALevelWhoseScriptSwitchesTheViewNeedsTheSwitchesInItsFile) {
  // Both scripts read when the file holds what they enter.
  LevelData::Parse("mouth",
                   WithSwitches("MOUTH", kMouthTools,
                                {{"actionChangeScene", {kScene, kScene}}, {"actionChangeSprite", kSprite}})(),
                   "mouth.json");
  const LevelData armpit = LevelData::Parse(
      "armpit", WithSwitches("ARMPIT", kArmpitTools, {{"actionChangeSprite", kSprite}})(), "armpit.json");
  // ToolsOf finds switches as well as tools, although the two are kept in separate lists: tools
  // has the eight entries of kArmpitTools and the switch is not among them.
  EXPECT_EQ(armpit.ToolsOf("actionChangeSprite").size(), 1u);
  EXPECT_EQ(armpit.tools.size(), kArmpitTools.size()) << "the switch is not taken for a tool";

  // MOUTH enters three switches: actionChangeScene[0] at step 4, then actionChangeScene[1] and
  // actionChangeSprite in the finale. With none given, the step's is reported and not the
  // finale's. A switch too many is an error as much as a missing one, and so is a switch in a
  // level whose script enters none.
  const BadCase cases[] = {
      {"MOUTH without switches", WithSwitches("MOUTH", kMouthTools, json::object()),
       "step 4 of MOUTH enters actionChangeScene[0], which tools does not hold"},
      {"MOUTH without the way back",
       WithSwitches("MOUTH", kMouthTools, {{"actionChangeScene", {kScene}}, {"actionChangeSprite", kSprite}}),
       "the finale of MOUTH enters actionChangeScene[1], which tools does not hold"},
      {"MOUTH without the picture",
       WithSwitches("MOUTH", kMouthTools, {{"actionChangeScene", {kScene, kScene}}}),
       "the finale of MOUTH enters actionChangeSprite, which tools does not hold"},
      {"MOUTH with a switch too many",
       WithSwitches("MOUTH", kMouthTools,
                    {{"actionChangeScene", {kScene, kScene, kScene}}, {"actionChangeSprite", kSprite}}),
       "tools.actionChangeScene holds 3 switches; the MOUTH script enters 2"},
      {"ARMPIT without the picture", WithSwitches("ARMPIT", kArmpitTools, json::object()),
       "the finale of ARMPIT enters actionChangeSprite, which tools does not hold"},
      {"a scene switch as one object",
       WithSwitches("MOUTH", kMouthTools, {{"actionChangeScene", kScene}, {"actionChangeSprite", kSprite}}),
       "tools.actionChangeScene holds a list of tools"},
      {"a picture switch no script enters",
       Edited([](json& l) { l["tools"]["actionChangeSprite"] = kSprite; }),
       "tools.actionChangeSprite is entered by no step of OFFICE"},
  };
  for (const BadCase& bad : cases) ExpectRefused(bad);
}

// A switch back to the first view names what the first one hid, a tool's groups among them (the
// pulled tongue); a name no switch hid is art to draw, and must be a layer of the rig.
TEST(LevelDataTest, ASwitchBackShowsTheObjectsTheFirstSwitchHid) {
  // Builds a MOUTH level that goes to a second view and back. In a switch, layers names what it
  // shows and extra.before what it hides. The way out is a parameter so that the test can try one
  // that hides the tongue and one that does not.
  auto mouth = [](const json& away) {
    const json back = {{"layers", {"mouth_inside", "Tongue"}},
                       {"extra", {{"before", {"mouth_inside_molars"}}}}};
    // The copy capture takes in the JSON that away refers to, so the function stays usable after
    // this call has ended.
    return [=] {
      json level = json::parse(WithSwitches(
          "MOUTH", kMouthTools, {{"actionChangeScene", {away, back}}, {"actionChangeSprite", kSprite}})());
      // The office's character is a head, on which the mouth_inside layers would be refused, so
      // the body part is changed and given colours of its own.
      level["character"] = {{"part", "mouth_inside"},
                            {"look", {{"skin", "#eec0a0"}, {"skinShade", "#c08868"}, {"lipTone", "#d0707a"}}},
                            {"layers", json::array()}};
      level["finished"] = {{"layers", json::array()}};
      // The office's upgraded look was made for a head; MOUTH is read without one.
      level.erase("upgraded");
      return level.dump();
    };
  };
  // The mirror image of the way back: this switch shows the molars and hides mouth_inside and
  // Tongue.
  const json away = {{"layers", {"mouth_inside_molars"}},
                     {"extra", {{"before", {"mouth_inside", "Tongue"}}}}};
  const LevelData data = LevelData::Parse("mouth", mouth(away)(), "mouth.json");
  // Entry 1 is the way back. Entry 0 hid both names that it shows, so neither is left over as art
  // to draw.
  const std::vector<std::string> art = data.ArtLayersOf(*data.ToolsOf("actionChangeScene")[1]);
  EXPECT_EQ(art, std::vector<std::string>{}) << "the way back draws nothing new";
  const json awayLeavingTheTongue = {{"layers", {"mouth_inside_molars"}},
                                     {"extra", {{"before", {"mouth_inside"}}}}};
  ExpectRefused({"a switch showing what nothing hid", mouth(awayLeavingTheTongue),
                 "tools.actionChangeScene layer 'Tongue' is no layer of the mouth_inside rig"});
}

// MOUTH's lower teeth up close, with the plaque and stains on them, wait hidden for the switch;
// the first view, the tongue and the food bits among it, shows from the start. The level list's
// before picture shows what the player first sees, not the second view's plaque over the lips.
TEST(LevelDataTest, TheLayersOfALaterViewStartHiddenAndStayOffTheBeforePicture) {
  const LevelData mouth = LevelData::Load("mouth");
  const struct {
    const char* name;
    bool hidden;
  } cases[] = {{"mouth_inside_molars", true},
               {"mouth_inside_plaque", true},
               {"mouth_inside_stain", true},
               {"mouth_inside", false},
               {"mouth_inside_lips", false},
               {"Tongue", false},
               {"Bits", false},
               {"mouth_inside_smile", false}};
  for (const auto& c : cases) EXPECT_EQ(mouth.StartsHidden(c.name), c.hidden) << c.name;
  EXPECT_FALSE(LevelData::Load("armpit").StartsHidden("armpit_hair")) << "a level without views";

  const std::string before = Content::PhotoBuilder::BeforePicture(mouth)->svg;
  const std::string plaque = Content::Assets::Art().Get("character/mouth_inside_plaque", {})->svg;
  // Fetched in the character's look because the comparison below is of text: in other colours the
  // same path could read differently.
  const std::string lips =
      Content::Assets::Art().Get("character/mouth_inside_lips", mouth.character.look)->svg;
  auto drawn = [&](const std::string& layer) {  // a path of the layer, as nested in the picture
    // Takes the layer's first path element up to, but not including, its closing bracket, and
    // looks for that text in the picture. The layer must have a path: without one, start is npos
    // and substr throws.
    const auto start = layer.find("<path");
    return before.find(layer.substr(start, layer.find('>', start) - start)) != std::string::npos;
  };
  // Shows that the search does find a layer that is there; without this, not finding the plaque
  // would prove little.
  EXPECT_TRUE(drawn(lips));
  EXPECT_FALSE(drawn(plaque));
}

TEST(LevelDataTest, ABodyPartLayerTheRigLacksIsRefusedNamingTheFile) {
  LevelData::Parse("lip_nose", LipNoseJson().dump(), "lip_nose.json");  // the unedited file passes
  for (const BadCase& bad : kWrongPartCases) ExpectRefused(bad);
}

TEST(LevelDataTest, ACloseUpIsDrawnWithItsPartsBaseLayers) {
  const LevelData data = LevelData::Load("hand_down");
  EXPECT_EQ(data.character.part, "hand_back");
  EXPECT_EQ(data.finished.part, "hand_back") << "the looks keep the character's part";
  const std::vector<std::string> layers = data.finished.Layers();
  // Fatal, since the lines below read entries by index.
  ASSERT_GE(layers.size(), 3u);
  EXPECT_EQ(layers[0], "hand_back");
  EXPECT_EQ(layers[1], "hand_back_nails");
  // Last in the list means drawn on top, so the polish lies over the nails.
  EXPECT_EQ(layers.back(), "hand_back_polish");
  EXPECT_EQ(std::find(layers.begin(), layers.end(), "eyes"), layers.end()) << "no face on a hand";
}

// Which rig may draw which art: the close-ups' own layers share first letters with the head's
// ("ear_…" and "earrings", "eye_area_…" and "eye_redness", "mouth_inside_…" and "mouth_open"), and
// the suction and poker pieces lie on whatever skin the level shows.
TEST(LevelDataTest, EachRigDrawsItsOwnLayersAndThePiecesEveryPartTakes) {
  // Matching first letters alone would give wrong answers: earrings begins with "ear" and
  // mouth_open with "mouth", yet both belong to the head. suction_bit and poke_dirt carry no
  // part's name and still have to pass on the close-ups asked about here.
  const struct {
    const char* part;
    const char* art;
    bool draws;
  } cases[] = {
      {"head", "earrings", true},
      {"head", "eye_redness", true},
      {"head", "ear_wax", false},
      {"head", "eye_area_liner", false},
      {"ear", "ear_wax", true},
      {"ear", "earrings", false},
      {"ear", "poke_dirt", true},
      {"eye_area", "eye_redness", false},
      {"eye_area", "eye_area_redness", true},
      {"eye_area", "suction_bit", true},
      {"lips", "suction_bit", true},
      {"eye_area", "ear_bug", false},
      {"head", "mouth_open", true},
      {"head", "mouth_inside_lips", false},
      {"mouth_inside", "mouth_open", false},
      {"mouth_inside", "mouth_inside_plaque", true},
      {"armpit", "armpit_hair", true},
      {"armpit", "hair_messy", false},
      {"head", "armpit_top", false},
  };
  for (const auto& c : cases) {
    const Content::BodyPart* part = Content::BodyPart::Find(c.part);
    ASSERT_TRUE(part) << c.part;
    EXPECT_EQ(part->Draws(c.art), c.draws) << c.part << " drawing " << c.art;
  }
  // Pieces a step places have their own place in the draw order, over the skin they lie on.
  for (const char* piece : {"suction_bit", "poke_dirt"}) {
    // A higher order is drawn later, so the pieces lie over ear_dirt and under foam_blob.
    EXPECT_GT(Content::CharacterRig::OrderOf(piece), Content::CharacterRig::OrderOf("ear_dirt")) << piece;
    EXPECT_LT(Content::CharacterRig::OrderOf(piece), Content::CharacterRig::OrderOf("foam_blob")) << piece;
  }
}

TEST(LevelDataTest, TheGoodFileParsesFromItsText) {
  // The table above is only meaningful if the unedited file passes.
  const LevelData data = LevelData::Parse("office", OfficeJson().dump(), "office.json");
  EXPECT_EQ(data.typeLevel, Tessel::TypeLevel::OFFICE);
  // Three is the number the too-long case in kBadCases builds on, and the second actionCutHair
  // checked next is the one its too-short case removes.
  EXPECT_EQ(data.ToolsOf("actionCleans").size(), 3u);
  EXPECT_EQ(data.ToolsOf("actionCutHair")[1]->type, "SHAVE") << "list entries keep their order";
}

TEST(LevelDataTest, AMissingFileNamesItsPath) {
  try {
    // A file that is missing is reported with the same LevelDataError as one that is malformed, so
    // a caller has one type to catch for both.
    LevelData::Load("no_such_level");
    FAIL() << "read without an error";
  } catch (const LevelDataError& e) {
    EXPECT_NE(std::string(e.what()).find("no_such_level.json"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("cannot be read"), std::string::npos) << e.what();
  }
}

// A level without the upgrade offer needs no upgraded look.
TEST(LevelDataTest, TheNoUpgradeFinaleNeedsNoSecondLook) {
  const LevelData data = LevelData::Load("lv_camera");
  // The level serves as an example only while its type's finale has no upgrade, so that is checked
  // first. In a type with the upgrade offer, a missing upgraded look or bgSecond is refused, as
  // kBadCases shows for OFFICE.
  EXPECT_FALSE(Tessel::StepScript::For(data.typeLevel).finale.withUpgrade);
  EXPECT_FALSE(data.upgraded);
  EXPECT_TRUE(data.bgSecond.empty());
  EXPECT_FALSE(data.bgFirst.empty());
}

}  // namespace
