#include "content/ui/LevelMakeUpBuilder.h"

#include <string>

#include "content/Assets.h"
#include "content/ui/ScaleToFit.h"
#include "content/ui/ScreenRoot.h"
#include "content/ui/StackLayout.h"
#include "content/ui/UiBuild.h"
#include "engine/core/World.h"
#include "game/ui/UILevelMakeUp.h"

namespace Content {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

namespace {

const Color kInk = Color::FromHex(0x4a2a6a);

// Below the top bar, which stays over every screen.
constexpr float kHeaderY = -330;
constexpr float kListTop = 460;  // from the top edge
constexpr float kListBottom = UiBuild::bannerStrip + 20;
constexpr int kColumns = 3;
constexpr Vector2 kCardSize{300, 380};
constexpr float kCardSpacing = 40;
constexpr float kRowSpacing = 40;
// The card's picture area (level_card.svg: x 20..280, y 20..290).
constexpr Vector2 kPictureBox{250, 260};
constexpr float kPictureY = -155;

// One card: the character's picture, the lock with its video badge, the number on the ribbon.
Tessel::UI::ItemLevelMakeUp& BuildEntry(GameObject& row, int index) {
  GameObject& cell =
      UiBuild::MakeBox("itemLevelMakeUp" + std::to_string(index), row, {0, 0.5f}, {0, 0}, kCardSize);
  Engine::Button& card = UiBuild::MakeButton("btnAll", cell, "ui/level_card", kCentre, {0, 0}, kCardSize);
  GameObject& c = card.gameObject();
  auto& item = cell.AddComponent<Tessel::UI::ItemLevelMakeUp>();
  item.btnAll = &card;

  GameObject& holder = UiBuild::MakeBox("picture", c, kTop, {0, kPictureY}, {0, 0});
  Engine::UiImage& picture =
      UiBuild::MakeImage("imgLvl", holder, "ui/icon_levels", kCentre, {0, 0}, kPictureBox);
  picture.raycastTarget = false;
  picture.gameObject().AddComponent<ScaleToFit>().box = kPictureBox;
  item.imgLvl = &picture;

  GameObject& lock = UiBuild::MakeBox("objLock", c, kTop, {0, kPictureY}, kPictureBox);
  UiBuild::MakeImage("icon", lock, "ui/icon_lock", kCentre, {0, 10}, {130, 130}).raycastTarget = false;
  UiBuild::MakeImage("video", lock, "ui/badge_video", {1, 1}, {-40, -20}, {112, 80}).raycastTarget = false;
  item.objLock = &lock;

  Engine::Text& number =
      UiBuild::MakeLabel("txtLvl", c, "1", 52, Color::White(), {0.5f, 0}, {0, 48}, {260, 70});
  item.txtLvl = &number;
  return item;
}

// Rows of cards stacked top down in a list that scrolls.
GameObject& BuildList(GameObject& screen) {
  return UiBuild::MakeScrollColumn(
      "list", "content", screen,
      {.top = kListTop, .bottom = kListBottom, .spacing = kRowSpacing, .padding = 20});
}

}  // namespace

Tessel::UI::UILevelMakeUp& LevelMakeUpBuilder::Build(int entries, GameObject* parent) {
  Engine::World::BuildScope scope(Engine::World::Current());
  GameObject& screen = ScreenRoot::Make("UILevelMakeUp", parent);
  auto& list = screen.AddComponent<Tessel::UI::UILevelMakeUp>();
  UiBuild::MakeStretched("bgLevels", screen).AddComponent<Engine::UiImage>().sprite =
      Assets::Sprite("ui/bg_levels");
  list.btnBack =
      &UiBuild::MakeButton("btnBack", screen, "ui/btn_back", kTopLeft, {110, kHeaderY}, {150, 150});
  UiBuild::MakeLabel("title", screen, "Levels", 72, kInk, kTop, {0, kHeaderY}, {600, 110});

  GameObject& content = BuildList(screen);
  const float rowWidth = kColumns * kCardSize.x + (kColumns - 1) * kCardSpacing;
  GameObject* row = nullptr;
  for (int i = 0; i < entries; ++i) {
    if (i % kColumns == 0) {
      row = &UiBuild::MakeBox("row" + std::to_string(i / kColumns), content, kTop, {0, 0},
                              {rowWidth, kCardSize.y});
      auto& cells = row->AddComponent<StackLayout>();
      cells.axis = StackLayout::Axis::Horizontal;
      cells.spacing = kCardSpacing;
    }
    list.itemLevelMakeUp.push_back(&BuildEntry(*row, i));
  }
  screen.SetActive(false);
  return list;
}

}  // namespace Content
