#include "content/ui/TopBarBuilder.h"

#include "content/Assets.h"
#include "content/ui/ScreenBackdrop.h"
#include "content/ui/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ui/UiTop.h"

namespace Content {

using Engine::GameObject;
using Engine::Vector2;

namespace {

constexpr Vector2 kTopRight{1, 1};
constexpr int kBackdropOrder = -1000;  // below every layer a level uses
constexpr Vector2 kPillAt{230, -110}, kPillSize{330, 99};
constexpr Vector2 kSettingAt{-110, -110}, kSettingSize{150, 150};
static_assert(-kPillAt.y + kPillSize.y / 2 <= TopBarBuilder::height &&
                  -kSettingAt.y + kSettingSize.y / 2 <= TopBarBuilder::height,
              "the bar's pieces lie inside its strip");

Engine::SpriteRenderer& MakeBackdrop(GameObject& bar) {
  Engine::SortingLayers& layers = Engine::SortingLayers::Current();
  if (!layers.Contains(TopBarBuilder::backdropLayer))
    layers.Add(TopBarBuilder::backdropLayer, kBackdropOrder);
  GameObject& backdrop = GameObject::Create("imgBG", &bar);
  auto& renderer = backdrop.AddComponent<Engine::SpriteRenderer>();
  renderer.sprite = Assets::Sprite("ui/bg_salon");
  renderer.sortingLayerName = TopBarBuilder::backdropLayer;
  backdrop.AddComponent<ScreenBackdrop>();
  backdrop.SetActive(false);  // a level shows it
  return renderer;
}

}  // namespace

Tessel::UI::UiTop& TopBarBuilder::Build(GameObject* parent) {
  // The bar wakes once it is wired, so it finds its button and subscribes.
  Engine::World::BuildScope scope(Engine::World::Current());
  GameObject& bar = UiBuild::MakeCanvas("UiTop", parent, canvasOrder).gameObject();
  auto& top = bar.AddComponent<Tessel::UI::UiTop>();
  top.imgBG = &MakeBackdrop(bar);

  GameObject& pill =
      UiBuild::MakeImage("counterPill", bar, "ui/counter_pill", kTopLeft, kPillAt, kPillSize).gameObject();
  top.transCoin =
      &UiBuild::MakeImage("transCoin", pill, "ui/icon_coin", {0, 0.5f}, {20, 0}, {120, 120}).transform();
  // The number sits right of the icon; until the first change of a run it shows this text.
  top.txtGold =
      &UiBuild::MakeLabel("txtGold", pill, "0", 52, Engine::Color::White(), {0.5f, 0.5f}, {40, 0}, {220, 80});

  top.btnSetting =
      &UiBuild::MakeButton("btnSetting", bar, "ui/btn_settings", kTopRight, kSettingAt, kSettingSize);
  return top;
}

}  // namespace Content
