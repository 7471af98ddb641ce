/*
 * Passes the tools' display requests on to the main scene's UI. Each call starts again from
 * GameManager::Instance() and follows the links to the panel, button or tutorial it needs, giving
 * up without a message at the first null one. No screen pointer is kept here, so callers need no
 * set-up call. Offer cards are addressed by slot index, the same in OpenOffer and HidePickButton.
 */
#include "game/tools/common/ToolScreens.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/core/GameManager.h"
#include "game/core/UiController.h"
#include "game/level/LevelController.h"
#include "game/ui/ItemChoose.h"
#include "game/ui/UIGameplay.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UITut.h"

namespace Tessel {

namespace {

UI::UiController* Screens() {
  const GameManager* gameManager = GameManager::Instance();
  return gameManager ? gameManager->UiController() : nullptr;
}

UI::UIGameplay* Gameplay() {
  UI::UiController* screens = Screens();
  return screens ? screens->uiGameplay.Get() : nullptr;
}

// Null means either an index outside the list or a slot whose reference is empty, so callers need
// a single test.
UI::ItemChoose* CardAt(const UI::UIGameplay& gameplay, int card) {
  if (card < 0 || card >= static_cast<int>(gameplay.itemChooses.size())) return nullptr;
  return gameplay.itemChooses[card].Get();
}

Engine::Button* NextButton() {
  UI::UIGameplay* gameplay = Gameplay();
  return gameplay ? gameplay->btnNext.Get() : nullptr;
}

UI::UITut* Tutorial() {
  UI::UiController* screens = Screens();
  return screens ? screens->uiTut.Get() : nullptr;
}

}  // namespace

void ToolScreens::OpenOffer(const std::vector<Card>& cards) {
  UI::UIGameplay* gameplay = Gameplay();
  if (!gameplay) return;
  if (Engine::GameObject* panel = gameplay->UIChoose.Get()) panel->SetActive(true);
  // Visits every slot, not just the cards given, so that cards left from an earlier offer are
  // hidden. With one card, slot 0 is set up and slots 1 and 2 are switched off; a fourth card
  // would be ignored.
  for (int k = 0; k < kCardCount; ++k) {
    UI::ItemChoose* item = CardAt(*gameplay, k);
    if (!item) continue;
    const bool shown = k < static_cast<int>(cards.size());
    item->gameObject().SetActive(shown);
    if (!shown) continue;
    // A pick button hidden at an earlier showing comes back with the new set-up.
    if (Engine::Button* pick = item->btnChoose.Get()) pick->gameObject().SetActive(true);
    item->Init(cards[k].icon, cards[k].isVideo, cards[k].numScale, k);
  }
}

void ToolScreens::CloseOffer() {
  if (UI::UIGameplay* gameplay = Gameplay()) gameplay->ClosePanel();
}

void ToolScreens::ShowNext(std::function<void()> onClick) {
  Engine::Button* next = NextButton();
  if (!next) return;
  next->gameObject().SetActive(true);
  // Each call adds a handler and HideNext removes none, so after two steps have shown the button
  // one click runs both handlers. A handler must therefore check that its own step is still the
  // one waiting.
  next->onClick.AddListener(std::move(onClick));
}

void ToolScreens::HideNext() {
  if (Engine::Button* next = NextButton()) next->gameObject().SetActive(false);
}

void ToolScreens::HidePickButton(int card) {
  UI::UIGameplay* gameplay = Gameplay();
  UI::ItemChoose* item = gameplay ? CardAt(*gameplay, card) : nullptr;
  // Hides only the button and leaves the card showing; the next OpenOffer that uses this slot
  // brings the button back.
  if (Engine::Button* pick = item ? item->btnChoose.Get() : nullptr) pick->gameObject().SetActive(false);
}

void ToolScreens::ShowMaskRest(bool shown) {
  UI::UIGameplay* gameplay = Gameplay();
  if (Engine::GameObject* mark = gameplay ? gameplay->objMask.Get() : nullptr) mark->SetActive(shown);
}

void ToolScreens::ShowTutorial(int numTut) {
  if (UI::UITut* tutorial = Tutorial()) tutorial->Init(numTut);
}

void ToolScreens::ShowFootTutorial(const LevelController& controller) {
  // numNow 1 gives caption 0 and numNow 11 gives caption 10; outside that range a tutorial already
  // open is left as it is.
  if (controller.typeLevel == TypeLevel::FOOT_DOWN && controller.numNow >= 1 && controller.numNow <= 11)
    ShowTutorial(controller.numNow - 1);
}

void ToolScreens::ShowScarTutorial() {
  if (UI::UITut* tutorial = Tutorial()) tutorial->InitScar();
}

void ToolScreens::CloseTutorial() {
  if (UI::UITut* tutorial = Tutorial()) tutorial->Close();
}

void ToolScreens::Praise() {
  UI::UiController* screens = Screens();
  if (UI::UIInGame* inGame = screens ? screens->uiInGame.Get() : nullptr)
    inGame->ScaleImg(Engine::Random::Range(0, 3));
}

}  // namespace Tessel
