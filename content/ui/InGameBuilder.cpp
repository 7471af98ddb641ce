#include "content/ui/InGameBuilder.h"

#include <string>

#include "content/Assets.h"
#include "content/ui/ScreenRoot.h"
#include "content/ui/UiBuild.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/DesignerTween.h"
#include "game/ui/UIInGame.h"

namespace Content {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

namespace {

constexpr Vector2 kTopCentre{0.5f, 1};
const Color kLabel = Color::White();
constexpr int kConfettiOrder = 5000;  // over the level's art

Engine::Text& MakeLevelNumber(GameObject& screen) {
  GameObject& pill =
      UiBuild::MakeImage("levelPill", screen, "ui/counter_pill", kTopCentre, {0, -270}, {330, 99})
          .gameObject();
  UiBuild::MakeLabel("levelCaption", pill, "LEVEL", 44, kLabel, kCentre, {-45, 0}, {180, 80});
  return UiBuild::MakeLabel("txtCurentLevel", pill, "1", 52, kLabel, kCentre, {85, 0}, {110, 80});
}

// Confetti blown up from a lower corner, leaning towards the middle.
Engine::ParticleSystem& MakeConfetti(const std::string& name, GameObject& screen, float x, float lean,
                                     const std::string& art) {
  GameObject& g = GameObject::Create(name, &screen);
  g.transform().localPosition = {x, -9, 0};
  g.transform().localEulerAngles = {0, 0, lean};
  auto& fx = g.AddComponent<Engine::ParticleSystem>();
  fx.playOnAwake = false;
  fx.looping = false;
  fx.duration = 0.3f;
  fx.rateOverTime = 0;
  fx.bursts = {{0, 45}};
  fx.startLifetime = {2.0f, 2.8f};
  fx.startSpeed = {9, 15};
  fx.startSize = {0.3f, 0.5f};
  fx.startRotation = {0, 360};
  fx.angularVelocity = {-360, 360};
  fx.startColor = {Color::FromHex(0xff5fa2), Color::FromHex(0x4fc3ff)};
  fx.gravityModifier = 0.5f;
  fx.shapeRadius = 0.4f;
  fx.shapeAngle = 20;
  fx.colorOverLifetime.enabled = true;
  fx.sprite = Assets::Sprite(art);
  fx.sortingOrder = kConfettiOrder;
  return fx;
}

void MakePraise(GameObject& screen, Tessel::UI::UIInGame& inGame) {
  // A layer of its own, so the praise of the finale shows over the upgrade and camera cards.
  GameObject& layer = UiBuild::MakeCanvas("praiseLayer", &screen, InGameBuilder::praiseOrder).gameObject();
  Engine::UiImage& picture = UiBuild::MakeImage("imgCamThan", layer, InGameBuilder::praisePictures[0],
                                                kCentre, {0, 380}, {800, 400});
  picture.raycastTarget = false;
  // The other words are made ahead with it, so no praise rasterises when it pops in.
  for (const char* praise : InGameBuilder::praisePictures)
    picture.laterSprites.push_back(Assets::Sprite(praise));
  inGame.imgCamThan = &picture;
  GameObject& g = picture.gameObject();

  auto& popIn = g.AddComponent<Engine::DesignerTween>();
  popIn.kind = Engine::DesignerTween::Kind::Scale;
  popIn.endValue = {0.2f, 0.2f, 1};
  popIn.isFrom = true;
  popIn.duration = InGameBuilder::popInSeconds;
  popIn.ease = Engine::Ease::OutBack;
  popIn.autoKill = false;
  inGame.tweenScale = &popIn;

  auto& fade = g.AddComponent<Engine::DesignerTween>();
  fade.kind = Engine::DesignerTween::Kind::Fade;
  fade.endFloat = 0;
  fade.duration = InGameBuilder::fadeSeconds;
  fade.delay = InGameBuilder::holdSeconds;
  fade.autoPlay = false;
  fade.autoKill = false;  // kept, so the next praise can rewind it
  inGame.tweenFade = &fade;

  // The designers' bindings: the end of the pop-in starts the fade, the end of the fade hides it.
  const Engine::Ref<Tessel::UI::UIInGame> screenRef(inGame);
  popIn.onComplete.AddListener([screenRef] {
    if (auto* s = screenRef.Get()) s->Invoke("FadeImg");
  });
  fade.onComplete.AddListener([screenRef] {
    if (auto* s = screenRef.Get()) s->Invoke("TweenDone");
  });
  g.SetActive(false);
}

}  // namespace

Tessel::UI::UIInGame& InGameBuilder::Build(GameObject* parent) {
  Engine::World::BuildScope scope(Engine::World::Current());
  GameObject& screen = ScreenRoot::Make("UIInGame", parent);
  auto& inGame = screen.AddComponent<Tessel::UI::UIInGame>();

  inGame.txtCurentLevel = &MakeLevelNumber(screen);
  inGame.BtnHome = &UiBuild::MakeButton("BtnHome", screen, "ui/btn_home", {0, 0}, homePosition, homeSize);
  MakePraise(screen, inGame);
  inGame.psConfetti1 = &MakeConfetti("psConfetti1", screen, -4.5f, -25, "ui/confetti_1");
  inGame.psConfetti2 = &MakeConfetti("psConfetti2", screen, 4.5f, 25, "ui/confetti_3");

  screen.SetActive(false);
  return inGame;
}

}  // namespace Content
