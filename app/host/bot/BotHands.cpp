#include "app/host/bot/BotHands.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiLayout.h"
#include "game/ads/StandInAdCard.h"
#include "game/level/ActionBase.h"

namespace Host {

void BotHands::Frame() {
  host.Step(GameHost::kFrame);
  CloseAdCard();
}

bool BotHands::RunUntil(double seconds, const std::function<bool()>& done) {
  for (double t = 0; t < seconds; t += GameHost::kFrame) {
    if (done()) return true;
    Frame();
  }
  return done();
}

void BotHands::Wait(double seconds) { host.RunFor(seconds); }

void BotHands::Queue(Engine::Input::PointerKind kind, Engine::Vector3 world) {
  fingerAt = world;
  const Engine::Camera* camera = Tessel::ActionBase::MainCamera();
  const Engine::Vector3 screen = camera ? camera->WorldToScreenPoint(world) : world;
  QueueScreen(kind, {screen.x, screen.y});
}

void BotHands::QueueScreen(Engine::Input::PointerKind kind, Engine::Vector2 screen) {
  if (finger)
    finger(kind, screen);
  else
    host.world().input.Queue(kind, screen);
}

void BotHands::Press(Engine::Vector3 world) { Queue(Engine::Input::PointerKind::Down, world); }

void BotHands::MoveTo(Engine::Vector3 world) { Queue(Engine::Input::PointerKind::Move, world); }

void BotHands::Release() { Queue(Engine::Input::PointerKind::Up, fingerAt); }

bool BotHands::Tap(Engine::Button* button) {
  if (!button) return false;
  if (!finger) return button->Click();
  const Engine::Vector2 centre = Engine::UiLayout::ScreenCenter(button->gameObject().transform());
  tapping = true;  // the frames of this tap close no ad card with a tap of their own
  QueueScreen(Engine::Input::PointerKind::Down, centre);
  Frame();
  QueueScreen(Engine::Input::PointerKind::Up, centre);
  Frame();
  tapping = false;
  return true;
}

bool BotHands::TapNamed(const std::string& name) {
  return Tap(Engine::EventSystem::Current().FindClickable(name));
}

// The card lives in the main scene for the whole run; looking for it is a walk over every
// object, so a missing card is looked for again only now and then.
Tessel::StandInAdCard* BotHands::AdCard() {
  if (!adCard && --framesToAdSearch <= 0) {
    adCard = host.world().FindObjectOfType<Tessel::StandInAdCard>();
    framesToAdSearch = 60;
  }
  return adCard.Get();
}

bool BotHands::CloseAdCard() {
  Tessel::StandInAdCard* ad = AdCard();
  if (!ad || !ad->IsShown() || !ad->btnClose) return false;
  if (!ad->btnClose->gameObject().activeInHierarchy() || tapping) return false;
  return Tap(ad->btnClose.Get());
}

}  // namespace Host
