#include "content/ui/EndBuilder.h"

#include "content/ui/ScreenRoot.h"
#include "content/ui/UiBuild.h"
#include "engine/core/World.h"
#include "engine/tween/DesignerTween.h"
#include "game/ui/UIEnd.h"

namespace Content {

using Engine::GameObject;

namespace {

Engine::DesignerTween& MakeFlash() {
  GameObject& canvas = UiBuild::MakeCanvas("FlashCanvas", nullptr, EndBuilder::flashCanvasOrder).gameObject();
  GameObject& flash = UiBuild::MakeStretched("fxNhay", canvas);
  auto& white = flash.AddComponent<Engine::UiImage>();
  white.raycastTarget = false;  // the win screen under it takes taps at once
  auto& fade = flash.AddComponent<Engine::DesignerTween>();
  fade.kind = Engine::DesignerTween::Kind::Fade;
  fade.endFloat = 0;
  fade.duration = EndBuilder::flashSeconds;
  fade.ease = Engine::Ease::InQuad;
  fade.autoPlay = false;
  fade.autoKill = false;  // replayed from full white on every photo
  flash.SetActive(false);
  return fade;
}

}  // namespace

Tessel::UI::UIEnd& EndBuilder::Build(GameObject* parent) {
  Engine::World::BuildScope scope(Engine::World::Current());
  GameObject& screen = ScreenRoot::Make("UIEnd", parent);
  auto& end = screen.AddComponent<Tessel::UI::UIEnd>();
  end.btnCamera = &UiBuild::MakeButton("btnCamera", screen, "ui/btn_camera", {0.5f, 0}, {0, 330}, {300, 300});
  end.fxNhay = &MakeFlash();
  screen.SetActive(false);
  return end;
}

}  // namespace Content
