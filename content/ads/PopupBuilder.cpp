#include "content/ads/PopupBuilder.h"

#include "content/ui/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/ui/PopupDialogCanvas.h"
#include "game/ui/WaitingCanvas.h"
#include "game/util/Spinner.h"

namespace Content {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

namespace {

constexpr Vector2 kCentre{0.5f, 0.5f};

}  // namespace

void PopupBuilder::RegisterTemplates(Engine::World& world) {
  world.templates.Register(dialogTemplate, BuildDialog);
  world.templates.Register(waitingTemplate, BuildWaiting);
}

GameObject& PopupBuilder::BuildDialog(GameObject* parent) {
  GameObject& root = UiBuild::MakeCanvas("PopupDialogCanvas", parent, dialogOrder).gameObject();
  auto& dialog = root.AddComponent<Tessel::UI::PopupDialogCanvas>();
  UiBuild::MakeShade("imgShade", root, Color{0, 0, 0, 0.5f});
  GameObject& panel =
      UiBuild::MakeImage("imgPanel", root, "ui/panel", kCentre, {0, 0}, {800, 420}).gameObject();
  dialog.text = &UiBuild::MakeLabel("text", panel, "", 72, Color::White(), kCentre, {0, 30}, {720, 200});
  dialog.btnClose = &UiBuild::MakeButton("btnClose", panel, "ui/btn_close", {1, 1}, {-40, -40}, {120, 120});
  return root;
}

GameObject& PopupBuilder::BuildWaiting(GameObject* parent) {
  GameObject& root = UiBuild::MakeCanvas("WaitingCanvas", parent, waitingOrder).gameObject();
  auto& waiting = root.AddComponent<Tessel::UI::WaitingCanvas>();
  UiBuild::MakeShade("imgShade", root, Color{0, 0, 0, 0.6f});
  UiBuild::MakeImage("imgSpinner", root, "ui/loading_ring", kCentre, {0, 80}, {260, 260})
      .gameObject()
      .AddComponent<Tessel::Utilities::Spinner>()
      .rotationSpeed = {0, 0, -180};
  waiting.text = &UiBuild::MakeLabel("text", root, "", 56, Color::White(), kCentre, {0, -160}, {900, 100});
  return root;
}

}  // namespace Content
