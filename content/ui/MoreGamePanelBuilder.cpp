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
constexpr float kMargin = 10;

// The creative fills the card's width at 4:3 over the name and a two-line description.
Tessel::AppInfoItem& MakeTile(GameObject& panel, int index, float x, Vector2 size) {
  const std::string n = std::to_string(index);
  GameObject& tile = UiBuild::MakeBox("AppInfoItem" + n, panel, kCentre, {x, 0}, size);
  auto& item = tile.AddComponent<Tessel::AppInfoItem>();
  GameObject& ads = UiBuild::MakeStretched("gAds", tile);
  item.gAds = &ads;
  // The whole card is the button, named so a scenario can tap a tile by its place.
  Engine::Button& card = UiBuild::MakeButton("btnPromo" + n, ads, "ui/item_cell", kCentre, {0, 0}, size);
  card.GetComponent<Engine::UiImage>()->preserveAspect = false;
  card.onClick.AddListener([target = Engine::Ref<Tessel::AppInfoItem>(&item)] {
    if (target) target->OnOpenButtonClick();
  });
  const float width = size.x - 2 * kMargin, creativeHeight = width * 0.75f;
  Engine::UiImage& icon = UiBuild::MakeImage("Icon", card.gameObject(), "ui/item_cell", kTop,
                                             {0, -kMargin - creativeHeight / 2}, {width, creativeHeight});
  icon.sprite = nullptr;
  icon.raycastTarget = false;
  item.Icon = &icon;
  const float nameSize = width * 0.17f, lineSize = width * 0.11f;
  const float nameY = -kMargin - creativeHeight - 6 - nameSize * 0.6f;
  Engine::Text& name = UiBuild::MakeLabel("Name", card.gameObject(), "", nameSize, kTitle, kTop, {0, nameY},
                                          {width, nameSize * 1.3f});
  name.raycastTarget = false;
  name.minFontSize = nameSize * 0.6f;
  item.Name = &name;
  const float desY = nameY - nameSize * 0.65f - lineSize * 1.25f;
  Engine::Text& des = UiBuild::MakeLabel("Des", card.gameObject(), "", lineSize, kLine, kTop, {0, desY},
                                         {width, lineSize * 2.6f});
  des.raycastTarget = false;
  des.bold = false;
  des.minFontSize = lineSize * 0.7f;
  item.Des = &des;
  // The card stays hidden until its creative is in: a panel drawn before it starts (a screen
  // fading in) would otherwise flash blank cards.
  ads.SetActive(false);
  return item;
}

}  // namespace

Tessel::MoreGamePanel& MoreGamePanelBuilder::Build(GameObject& parent, Tessel::TypeMoreGamePanel type,
                                                   int tiles, Vector2 tileSize, Vector2 anchor,
                                                   Vector2 position) {
  const float width = tiles * tileSize.x + (tiles - 1) * tileGap;
  GameObject& root = UiBuild::MakeBox("MoreGamePanel", parent, anchor, position, {width, tileSize.y});
  auto& panel = root.AddComponent<Tessel::MoreGamePanel>();
  panel.type = type;
  panel.timeToLoadPromo = reshuffleSeconds;
  for (int i = 0; i < tiles; ++i)
    panel.listGames.emplace_back(
        &MakeTile(root, i, -width / 2 + tileSize.x / 2 + i * (tileSize.x + tileGap), tileSize));
  return panel;
}

}  // namespace Content
