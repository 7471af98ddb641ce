#include "content/ui/UpgradeBuilder.h"

#include "content/ui/ScreenRoot.h"
#include "content/ui/UiBuild.h"
#include "engine/core/World.h"
#include "game/ui/UIUpgrade.h"

namespace Content {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

namespace {
const Color kInk = Color::FromHex(0x5a2a4a);
}  // namespace

Tessel::UI::UIUpgrade& UpgradeBuilder::Build(GameObject* parent) {
  Engine::World::BuildScope scope(Engine::World::Current());
  GameObject& screen = ScreenRoot::Make("UIUpgrade", parent);
  auto& upgrade = screen.AddComponent<Tessel::UI::UIUpgrade>();
  ScreenRoot::MakeDim(screen, 0.55f);

  Engine::UiImage& card = UiBuild::MakeImage("card", screen, "ui/panel", kCentre, {0, 60}, {880, 1100});
  GameObject& c = card.gameObject();
  UiBuild::MakeLabel("title", c, "UPGRADE THE STYLE?", 60, kInk, {0.5f, 1}, {0, -110}, {760, 100});
  upgrade.parentBGActor = &UiBuild::MakeBox("parentBGActor", c, kCentre, {0, 40}, {700, 640}).transform();

  Engine::Button& take = UiBuild::MakeButton("btnUpgrade", c, "ui/btn_take", {0.5f, 0}, {0, 250}, {500, 194});
  UiBuild::MakeCaption("caption", take.gameObject(), "UPGRADE", 58, Color::White());
  upgrade.btnUpgrade = &take;
  Engine::UiImage& badge =
      UiBuild::MakeImage("iconVideo", take.gameObject(), "ui/badge_video", {1, 1}, {-20, 0}, {126, 90});
  badge.raycastTarget = false;
  upgrade.iconVideo = &badge.gameObject();

  Engine::Button& close = UiBuild::MakeButton("btnClose", c, "ui/btn_skip", {0.5f, 0}, {0, 90}, {360, 140});
  UiBuild::MakeCaption("caption", close.gameObject(), "NO, THANKS", 40, Color::White());
  upgrade.btnClose = &close;

  screen.SetActive(false);
  return upgrade;
}

}  // namespace Content
