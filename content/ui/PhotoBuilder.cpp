#include "content/ui/PhotoBuilder.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <map>
#include <string_view>
#include <system_error>

#include "content/Assets.h"
#include "content/levels/rig/CharacterRig.h"
#include "content/ui/UiBuild.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/ArtLibrary.h"
#include "engine/ui/UiImage.h"
#include "game/data/PrefabStorage.h"
#include "game/level/StepScript.h"
#include "game/ui/ItemBGActor.h"
#include "game/ui/ItemBGChoose.h"

namespace Content {

using Engine::ArtLibrary;
using Engine::GameObject;
using Tessel::TypeLevel;

namespace {

// One picture of a photo: a character layer with its colours.
struct Layer {
  std::string art;
  ArtLibrary::Parameters look;
};
using Item = std::vector<Layer>;
using Slot = std::vector<Item>;

// Steps that put a layer on (make-up, restores, face masks) rather than take a problem away.
bool PaintsIn(const std::string& field) {
  return field.find("Restore") != std::string::npos || field.find("MakeUp") != std::string::npos ||
         field.ends_with("Mask");
}

std::vector<Layer> LayersOf(const std::vector<std::string>& arts, const ArtLibrary::Parameters& look,
                            const ArtLibrary::Parameters& extra = {}) {
  ArtLibrary::Parameters colours = look;
  for (const auto& [key, value] : extra) colours[key] = value;
  std::vector<Layer> layers;
  for (const std::string& art : arts) layers.push_back({art, colours});
  return layers;
}

// The items of one offer, in the order the offer numbers them.
Slot SlotOf(const LevelData& level, const ToolEntry& tool, const ArtLibrary::Parameters& look) {
  if (!tool.colours.empty()) {
    Slot slot;
    for (const ToolColour& colour : tool.colours) slot.push_back(LayersOf(tool.layers, look, colour.look));
    return slot;
  }
  // Taken (0) or passed by (1); what a cleaning offer takes away the finished look lacks anyway.
  return {PaintsIn(tool.field) ? LayersOf(tool.layers, look) : Item{}, Item{}};
}

// Every offer of the type's script, in the order the level asks them.
std::vector<Slot> SlotsOf(const LevelData& level, const ArtLibrary::Parameters& look) {
  std::vector<Slot> slots;
  for (const auto& step : Tessel::StepScript::For(level.typeLevel).steps) {
    if (step.entry == Tessel::StepScript::Entry::Enter) continue;
    const std::string field = step.field->name;
    const auto tools = level.ToolsOf(field);
    const size_t index = static_cast<size_t>(step.index);
    if (index < tools.size()) {
      slots.push_back(SlotOf(level, *tools[index], look));
      continue;
    }
    Engine::Log::Always(Engine::LogLevel::Warning,
                        "photo of " + level.name + ": no " + step.FieldName() + " for its offer");
    slots.push_back({Item{}, Item{}});
  }
  return slots;
}

Engine::UiImage& AddPicture(const std::string& name, GameObject& parent, const Engine::SpritePtr& sprite) {
  auto& image = UiBuild::MakeStretched(name, parent).AddComponent<Engine::UiImage>();
  image.sprite = sprite;
  image.preserveAspect = true;
  image.raycastTarget = false;  // the photo never takes a tap from the button it sits on
  return image;
}

void AddLayer(GameObject& parent, const Layer& layer) {
  AddPicture(layer.art, parent,
             Assets::Sprite("character/" + layer.art, CharacterRig::kPixelsPerUnit, layer.look));
}

// The layers of an item, or an empty object for an item that shows nothing.
GameObject& AddItem(GameObject& slot, int index, const Item& item) {
  GameObject& object = UiBuild::MakeStretched("item" + std::to_string(index), slot);
  for (const Layer& layer : item) AddLayer(object, layer);
  object.SetActive(false);
  return object;
}

// Where a slot goes among the look's layers: at the place of its first layer in the draw order.
int OrderOf(const Slot& slot) {
  for (const Item& item : slot)
    if (!item.empty()) return CharacterRig::OrderOf(item.front().art);
  return 0;
}

void BuildCharacter(GameObject& photo, const LevelLook& look, const std::vector<Slot>& slots,
                    std::vector<Engine::Ref<Tessel::UI::ItemBGChoose>>& chooses) {
  GameObject& character = UiBuild::MakeStretched("character", photo);
  // The look's layers and the slots, bottom first; equal places keep the look's layer below.
  struct Piece {
    int order;
    int kind;  // 0 look layer, 1 slot
    size_t index;
  };
  std::vector<std::string> arts = look.Layers();
  std::vector<Piece> pieces;
  for (size_t i = 0; i < arts.size(); ++i) pieces.push_back({CharacterRig::OrderOf(arts[i]), 0, i});
  for (size_t k = 0; k < slots.size(); ++k) pieces.push_back({OrderOf(slots[k]), 1, k});
  std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
    return a.order != b.order ? a.order < b.order : a.kind < b.kind;
  });
  chooses.resize(slots.size());
  for (const Piece& piece : pieces) {
    if (piece.kind == 0) {
      AddLayer(character, {arts[piece.index], look.look});
      continue;
    }
    GameObject& slotObject = UiBuild::MakeStretched("slot" + std::to_string(piece.index), character);
    auto& choose = slotObject.AddComponent<Tessel::UI::ItemBGChoose>();
    const Slot& slot = slots[piece.index];
    for (size_t i = 0; i < slot.size(); ++i)
      choose.itemTurnOffOn.push_back(&AddItem(slotObject, static_cast<int>(i), slot[i]));
    chooses[piece.index] = &choose;
  }
}

// Layer documents nested in one, each layer's ids made its own so no gradient or clip of one
// layer is taken for another's: the XML prolog goes, and the prefix goes in front of every
// id="…", url(#…) and href="#…" reference. One pass by hand: every level's before picture is
// made at start-up, and regular expressions over the layers took most of it.
std::string Nest(const std::string& svg, const std::string& prefix) {
  auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  std::string out;
  out.reserve(svg.size() + 64 * prefix.size());
  size_t i = 0;
  // At `at`, `opening` then at least one character up to `close`: prefixed, true; else false.
  auto prefixed = [&](size_t at, std::string_view opening, char close) {
    if (svg.compare(at, opening.size(), opening) != 0) return false;
    const size_t begin = at + opening.size();
    const size_t end = svg.find(close, begin);
    if (end == std::string::npos || end == begin) return false;
    out.append(opening).append(prefix).append(svg, begin, end + 1 - begin);
    i = end + 1;
    return true;
  };
  while (i < svg.size()) {
    if (svg.compare(i, 5, "<?xml") == 0) {
      const size_t end = svg.find('>', i);
      if (end != std::string::npos && svg[end - 1] == '?' && end - 1 >= i + 5) {
        i = end + 1;
        continue;
      }
    }
    if ((i == 0 || !isWord(svg[i - 1])) && prefixed(i, R"(id=")", '"')) continue;
    if (prefixed(i, "url(#", ')') || prefixed(i, R"(href="#)", '"')) continue;
    out += svg[i++];
  }
  return out;
}

std::vector<std::string> BeforeLayers(const LevelData& level) {
  std::vector<std::string> arts = level.character.Layers();
  // What a later view shows (the lower teeth up close) is not what the player first sees.
  for (const ToolEntry& tool : level.tools)
    if (!PaintsIn(tool.field))
      for (const std::string& art : tool.layers)
        if (std::find(arts.begin(), arts.end(), art) == arts.end() && !level.StartsHidden(art))
          arts.push_back(art);
  std::stable_sort(arts.begin(), arts.end(), [](const std::string& a, const std::string& b) {
    return CharacterRig::OrderOf(a) < CharacterRig::OrderOf(b);
  });
  return arts;
}

}  // namespace

std::string PhotoBuilder::TemplateName(TypeLevel type, bool characterBackground) {
  return "Photo/" + Tessel::ToString(type) + (characterBackground ? "/Actor" : "/Normal");
}

const std::vector<LevelData>& PhotoBuilder::Levels() {
  static const std::vector<LevelData> levels = [] {
    std::vector<std::filesystem::path> files;
    std::error_code code;
    for (const auto& entry : std::filesystem::directory_iterator(LevelData::Folder(), code))
      if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<LevelData> found;
    for (const auto& file : files) {
      try {
        LevelData level = LevelData::Load(file.stem().string());
        const bool known = std::any_of(found.begin(), found.end(), [&](const LevelData& other) {
          return other.typeLevel == level.typeLevel;
        });
        if (!known) found.push_back(std::move(level));
      } catch (const std::exception& error) {
        Engine::Log::Always(Engine::LogLevel::Error,
                            std::string("no photo from a level file: ") + error.what());
      }
    }
    return found;
  }();
  return levels;
}

GameObject& PhotoBuilder::Build(const LevelData& level, bool characterBackground, GameObject* parent) {
  const std::string name = TemplateName(level.typeLevel, characterBackground);
  GameObject& photo = parent ? UiBuild::MakeBox(name, *parent, {0.5f, 0.5f}, {0, 0}, size)
                             : GameObject::Create(name, nullptr, true);
  if (!parent) photo.rectTransform()->sizeDelta = size;
  auto& actor = photo.AddComponent<Tessel::UI::ItemBGActor>();

  const bool upgraded = characterBackground && level.upgraded.has_value();
  const LevelLook& look = upgraded ? *level.upgraded : level.finished;
  const std::string background = !characterBackground ? plainBackground
                                 : upgraded           ? level.bgSecond
                                                      : level.bgFirst;
  AddPicture("bg", photo, Assets::Sprite(background)).preserveAspect = false;
  BuildCharacter(photo, look, SlotsOf(level, look.look), actor.itemBGChoose);
  AddPicture("frame", photo, Assets::Sprite("ui/photo_border")).preserveAspect = false;
  return photo;
}

Engine::SpritePtr PhotoBuilder::BeforePicture(const LevelData& level) {
  std::string svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="1000" height="1000" viewBox="0 0 1000 1000">)";
  std::vector<std::string> arts = BeforeLayers(level);
  for (size_t i = 0; i < arts.size(); ++i) {
    const Engine::SpritePtr layer = Assets::Art().Get("character/" + arts[i], level.character.look);
    // Pieces placed at points (wounds, wrinkles) are not whole layers; the photo shows the layers.
    if (layer->svg.find(R"(viewBox="0 0 1000 1000")") == std::string::npos) continue;
    svg += Nest(layer->svg, "l" + std::to_string(i) + "_");
  }
  svg += "</svg>";
  return ArtLibrary::FromSvg("before/" + level.name, svg);
}

void PhotoBuilder::RegisterTemplates(Engine::World& world) {
  for (const LevelData& level : Levels())
    for (const bool characterBackground : {false, true})
      world.templates.Register(TemplateName(level.typeLevel, characterBackground),
                               [&level, characterBackground](GameObject* parent) -> GameObject& {
                                 return Build(level, characterBackground, parent);
                               });
}

Tessel::PrefabStorage& PhotoBuilder::BuildStorage() {
  auto& storage = GameObject::Create("PrefabStorage").AddComponent<Tessel::PrefabStorage>();
  for (const LevelData& level : Levels()) {
    storage.itemBgActor.Set(level.typeLevel, TemplateName(level.typeLevel, true));
    storage.itemBgNormal.Set(level.typeLevel, TemplateName(level.typeLevel, false));
  }
  return storage;
}

void PhotoBuilder::FillBeforePictures(Tessel::CatalogueMap<TypeLevel, Engine::SpritePtr>& pictures) {
  for (const LevelData& level : Levels()) pictures.Set(level.typeLevel, BeforePicture(level));
}

}  // namespace Content
