#pragma once

#include <functional>
#include <vector>

#include "engine/render/Sprite.h"

namespace Tessel {

class LevelController;

// What the tools show on the main scene's screens: the item offer of the gameplay panel, the
// face mask's relaxation mark, the tutorial hand and the praise pop-up. Screens that are missing (a level
// played without the main scene) are skipped quietly.
class ToolScreens {
 public:
  struct Card {
    Engine::SpritePtr icon;
    bool isVideo = false;
    float numScale = 1;
  };
  static constexpr int kCardCount = 3;

  // Shows the offer panel with these cards first (at most three) and hides the other cards.
  static void OpenOffer(const std::vector<Card>& cards);
  static void CloseOffer();
  // The Next button is shared by every step; its handlers stay, each guarding itself.
  static void ShowNext(std::function<void()> onClick);
  static void HideNext();
  static void HidePickButton(int card);

  // The relaxation mark shown while a face mask rests on the face.
  static void ShowMaskRest(bool shown);

  static void ShowTutorial(int numTut);
  // The foot level captions its first eleven steps as their tools come in: caption numNow - 1.
  static void ShowFootTutorial(const LevelController& controller);
  static void ShowScarTutorial();  // the suturing step's caption
  static void CloseTutorial();

  // The praise pop-up with a picture drawn from the three.
  static void Praise();
};

}  // namespace Tessel
