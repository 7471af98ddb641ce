#include "content/ui/MoreGamePanelBuilder.h"

#include "content/ui/UiBuild.h"
#include "engine/core/World.h"

namespace Content {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

namespace {

const Color kTitle = Color::FromHex(0x5a2a4a);
const Color kLine = Color::FromHex(0x8a5a7a);
constexpr Vector2 kCreativeSize{270, 190};

Tessel::AppInfoItem& MakeTile(GameObject& panel, int index, float x) {
  const std::string n = std::to_string(index);
  GameObject& tile =
      UiBuild::MakeBox("AppInfoItem" + n, panel, kCentre, {x, 0}, MoreGamePanelBuilder::tileSize);
  auto& item = tile.AddComponent<Tessel::AppInfoItem>();
  GameObject& ads = UiBuild::MakeStretched("gAds", tile);
  item.gAds = &ads;
  // The whole card is the button, named so a scenario can tap a tile by its place.
  Engine::Button& card = UiBuild::MakeButton("btnPromo" + n, ads, "ui/item_cell", kCentre, {0, 0},
                                             MoreGamePanelBuilder::tileSize);
  card.GetComponent<Engine::UiImage>()->preserveAspect = false;
  card.onClick.AddListener([target = Engine::Ref<Tessel::AppInfoItem>(&item)] {
    if (target) target->OnOpenButtonClick();
  });
  Engine::UiImage& icon =
      UiBuild::MakeImage("Icon", card.gameObject(), "ui/item_cell", kTop, {0, -110}, kCreativeSize);
  icon.sprite = nullptr;
  icon.raycastTarget = false;
  item.Icon = &icon;
  Engine::Text& name =
      UiBuild::MakeLabel("Name", card.gameObject(), "", 36, kTitle, kBottom, {0, 70}, {280, 46});
  name.raycastTarget = false;
  item.Name = &name;
  Engine::Text& des =
      UiBuild::MakeLabel("Des", card.gameObject(), "", 22, kLine, kBottom, {0, 32}, {280, 34});
  des.raycastTarget = false;
  item.Des = &des;
  return item;
}

}  // namespace

Tessel::MoreGamePanel& MoreGamePanelBuilder::Build(GameObject& parent, Tessel::TypeMoreGamePanel type,
                                                   int tiles, Vector2 anchor, Vector2 position) {
  const float width = tiles * tileSize.x + (tiles - 1) * tileGap;
  GameObject& root = UiBuild::MakeBox("MoreGamePanel", parent, anchor, position, {width, tileSize.y});
  auto& panel = root.AddComponent<Tessel::MoreGamePanel>();
  panel.type = type;
  panel.timeToLoadPromo = reshuffleSeconds;
  for (int i = 0; i < tiles; ++i)
    panel.listGames.emplace_back(
        &MakeTile(root, i, -width / 2 + tileSize.x / 2 + i * (tileSize.x + tileGap)));
  return panel;
}

}  // namespace Content
