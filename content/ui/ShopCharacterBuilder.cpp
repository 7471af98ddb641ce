#include "content/ui/ShopCharacterBuilder.h"

#include <string>

#include "content/Assets.h"
#include "content/avatar/AvatarArt.h"
#include "content/avatar/FigureBuilder.h"
#include "content/ui/UiBuild.h"
#include "engine/core/World.h"
#include "engine/ui/ScrollView.h"
#include "game/data/DataTextureSkin.h"
#include "game/ui/shop/Character.h"
#include "game/ui/shop/ShopCharacter.h"
#include "game/ui/shop/ShopItem.h"
#include "game/ui/shop/SkinChangerBlocky.h"

namespace Content {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Tessel::TypeEquipment;
using namespace Tessel::UI::Shop;

namespace {

const Color kInk = Color::FromHex(0x4a2a6a);
constexpr int kColumns = 4;
constexpr int kRows = 2;
constexpr Vector2 kCell{180, 180};
constexpr float kPageWidth = 840;
constexpr float kPagesY = -330;
constexpr int kMaxPages = 4;

struct TabInfo {
  const char* name;
  const char* caption;
  TypeEquipment type;
  int count;
};

ShopItem& Cell(GameObject& page, const Tessel::DataTextureSkin& catalogue, TypeEquipment type, int id,
               Vector2 at) {
  Engine::Button& button = UiBuild::MakeButton(std::string(Tessel::ToString(type)) + std::to_string(id), page,
                                               "ui/item_cell", kCentre, at, kCell);
  GameObject& g = button.gameObject();
  auto& item = g.AddComponent<ShopItem>();
  item.type = type;
  item.id = id;
  item.button = &button;
  Engine::UiImage& icon = UiBuild::MakeImage("icon", g, "ui/icon_star", kCentre, {0, 4}, {130, 130});
  icon.sprite = catalogue.GetIcon(type, id);
  icon.preserveAspect = true;
  item.icon = &icon;
  item.objLock = &UiBuild::MakeImage("objLock", g, "ui/icon_lock", {1, 0}, {-34, 34}, {60, 60}).gameObject();
  item.objEquipped =
      &UiBuild::MakeImage("objEquipped", g, "ui/item_frame", kCentre, {0, 0}, kCell).gameObject();
  return item;
}

// A page per tab: its items in rows of four, two rows a page, pages side by side.
GameObject& Page(GameObject& card, const Tessel::DataTextureSkin& catalogue, const TabInfo& tab) {
  GameObject& viewport = UiBuild::MakeBox(std::string("content") + tab.name, card, kCentre, {0, kPagesY},
                                          {kPageWidth, kRows * (kCell.y + 20)});
  viewport.AddComponent<Engine::UiImage>().color = {1, 1, 1, 0};  // swipes between the cells turn pages too
  const int perPage = kColumns * kRows;
  const int pages = (tab.count + perPage - 1) / perPage;
  GameObject& strip = UiBuild::MakeBox("pages", viewport, {0, 0.5f}, {0, 0}, {kPageWidth * pages, 0});
  strip.rectTransform()->pivot = {0, 0.5f};
  for (int id = 0; id < tab.count; ++id) {
    const int page = id / perPage, slot = id % perPage;
    const float x =
        page * kPageWidth + (slot % kColumns - (kColumns - 1) / 2.0f) * (kCell.x + 25) + kPageWidth / 2;
    const float y = (slot / kColumns == 0 ? 1 : -1) * (kCell.y + 20) / 2;
    Cell(strip, catalogue, tab.type, id, {x - kPageWidth * pages / 2, y});
  }
  auto& scroll = viewport.AddComponent<Engine::ScrollView>();
  scroll.content = strip.rectTransform();
  scroll.pageCount = pages;
  scroll.pageSize = kPageWidth;
  return viewport;
}

}  // namespace

ShopCharacter& ShopCharacterBuilder::Build(GameObject& parent, const Tessel::DataTextureSkin& skins) {
  Engine::World::BuildScope scope(Engine::World::Current());
  GameObject& root = UiBuild::MakeStretched("ShopCharacter", parent);
  auto& screen = root.AddComponent<ShopCharacter>();
  UiBuild::MakeShade("imgShade", root, Color{0, 0, 0, 0.6f});
  GameObject& card =
      UiBuild::MakeImage("imgPanel", root, "ui/panel_tall", kCentre, {0, -90}, {1000, 1560}).gameObject();
  UiBuild::MakeLabel("txtTitle", card, "MY AVATAR", 80, kInk, kCentre, {0, 690}, {800, 110}).bold = true;

  GameObject& petSpot = UiBuild::MakeBox("transPets", card, kCentre, {230, 40}, {0, 0});
  Character& preview = FigureBuilder::Build("preview", card, true, &petSpot);
  preview.gameObject().rectTransform()->anchoredPosition = {-60, 40};
  preview.gameObject().rectTransform()->localScale = {0.88f, 0.88f, 1};
  screen.skinChanger = preview.GetComponent<SkinChangerBlocky>();

  const TabInfo tabs[] = {
      {"Hats", "Hats", TypeEquipment::Hat, static_cast<int>(skins.Hats.size())},
      {"Skins", "Skins", TypeEquipment::Skin, static_cast<int>(skins.skinTextures.size())},
      {"Masks", "Masks", TypeEquipment::Mask, static_cast<int>(skins.masks.size())},
      {"Pets", "Pets", TypeEquipment::Pet, static_cast<int>(skins.pets.size())},
  };
  float x = -360;
  for (const TabInfo& info : tabs) {
    Engine::Button& button = UiBuild::MakeButton(std::string("tab") + info.name, card, "ui/tab_off", kCentre,
                                                 {x, -60}, {220, 100});
    UiBuild::MakeCaption("Label", button.gameObject(), info.caption, 44, kInk);
    auto& tab = button.gameObject().AddComponent<ShopTab>();
    tab.imgButton = button.GetComponent<Engine::UiImage>();
    tab.listSprStateTabs = {Assets::Sprite("ui/tab_on"), Assets::Sprite("ui/tab_off")};
    screen.tabs.push_back(&tab);
    screen.contents.push_back(&Page(card, skins, info));
    x += 240;
  }
  for (int i = 0; i < kMaxPages; ++i) {
    GameObject& dot = UiBuild::MakeImage("dot" + std::to_string(i), card, "ui/dot_off", kCentre,
                                         {(i - (kMaxPages - 1) / 2.0f) * 56, -600}, {40, 40})
                          .gameObject();
    auto& indicator = dot.AddComponent<PageIndicator>();
    indicator.listSprTab = {Assets::Sprite("ui/dot_on"), Assets::Sprite("ui/dot_off")};
    screen.listObjTabBottom.push_back(&indicator);
  }

  const Engine::Ref<ShopCharacter> shown(&screen);
  UiBuild::MakeButton("btnClose", card, "ui/btn_close", {1, 1}, {-60, -60}, {130, 130})
      .onClick.AddListener([shown] {
        if (ShopCharacter* self = shown.Get()) self->OnBackPressed();
      });
  root.SetActive(false);
  return screen;
}

}  // namespace Content
