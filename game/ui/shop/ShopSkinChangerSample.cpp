/*
 * Takes the pet the base dresser spawned, stops its roaming and moves it to the display spot,
 * while a routine triggers its action on a timer.
 */
#include "game/ui/shop/ShopSkinChangerSample.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/ui/shop/Pet.h"

namespace Tessel::UI::Shop {

void ShopSkinChangerSample::ChangePet(int id) {
  SkinChangerBlocky::ChangePet(id);
  Pet* shown = pet.Get();
  if (id < 0 || !shown) return;
  shown->CanMove = false;
  Engine::Transform* spot = transPets.Get();
  if (!spot) return;
  shown->gameObject().SetParent(&spot->gameObject(), false);
  shown->transform().localPosition = {};
  shown->transform().localEulerAngles = {};
  if (Engine::RectTransform* rect = shown->gameObject().rectTransform()) rect->anchoredPosition = {};
}

void ShopSkinChangerSample::OnEnable() {
  // Enabling again would otherwise leave two timers running side by side.
  StopAllRoutines();
  StartRoutine(PlayActions());
}

Engine::Routine ShopSkinChangerSample::PlayActions() {
  co_await Engine::WaitSeconds{firstActionSeconds};
  while (true) {
    // Read anew in each round, so a pet changed meanwhile is the one that acts.
    if (Pet* shown = pet.Get())
      if (Engine::Animator* animator = shown->animator.Get()) animator->SetTrigger("Action");
    co_await Engine::WaitSeconds{actionEverySeconds};
  }
}

}  // namespace Tessel::UI::Shop
