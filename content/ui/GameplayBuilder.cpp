#include "content/ui/GameplayBuilder.h"

#include <string>

#include "content/ui/ScreenRoot.h"
#include "content/ui/UiBuild.h"
#include "engine/core/World.h"
#include "game/ui/UIGameplay.h"

namespace Content {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

namespace {

constexpr Vector2 kBottomCentre{0.5f, 0};
constexpr float kCardY = 440;
constexpr float kCardSpacing = 330;
constexpr Vector2 kCardSize{290, 362};  // the panel art's 800 x 1000, smaller
constexpr Vector2 kNextSize{190, 190};
constexpr float kNextCaptionHeight = 60;  // the caption hangs under the button
// Next stands over the right card, clear of it (a video card is drawn larger), so it never
// covers a card of the panel.
constexpr float kNextY = kCardY + kCardSize.y / 2 * Tessel::UI::ItemChoose::videoCardScale + 20 +
                         kNextCaptionHeight + kNextSize.y / 2;

Tessel::UI::ItemChoose& MakeCard(int index, GameObject& panel) {
  const float x = (index - 1) * kCardSpacing;
  GameObject& card =
      UiBuild::MakeBox("ItemChoose" + std::to_string(index), panel, kBottomCentre, {x, kCardY}, kCardSize);
  auto& item = card.AddComponent<Tessel::UI::ItemChoose>();
  Engine::Button& button = UiBuild::MakeButton("btnChoose", card, "ui/panel", kCentre, {0, 0}, kCardSize);
  item.btnChoose = &button;
  // The tool gives the icon; until then the card is empty.
  Engine::UiImage& icon = UiBuild::MakeBox("imgIcon", button.gameObject(), kCentre, {0, 0}, {200, 200})
                              .AddComponent<Engine::UiImage>();
  icon.preserveAspect = true;
  icon.raycastTarget = false;
  item.imgIcon = &icon;
  Engine::UiImage& badge =
      UiBuild::MakeImage("objVideo", button.gameObject(), "ui/badge_video", {1, 1}, {-45, -35}, {112, 80});
  badge.raycastTarget = false;
  item.objVideo = &badge.gameObject();
  badge.gameObject().SetActive(false);
  return item;
}

}  // namespace

Tessel::UI::UIGameplay& GameplayBuilder::Build(GameObject* parent) {
  Engine::World::BuildScope scope(Engine::World::Current());
  GameObject& screen = ScreenRoot::Make("UIGameplay", parent);
  auto& gameplay = screen.AddComponent<Tessel::UI::UIGameplay>();

  GameObject& panel = UiBuild::MakeStretched("UIChoose", screen);
  for (int i = 0; i < cardCount; ++i) gameplay.itemChooses.push_back(&MakeCard(i, panel));
  panel.SetActive(false);
  gameplay.UIChoose = &panel;

  Engine::Button& next =
      UiBuild::MakeButton("btnNext", screen, "ui/btn_next", {1, 0}, {-140, kNextY}, kNextSize);
  UiBuild::MakeLabel("nextCaption", next.gameObject(), "NEXT", 40, Color::White(), {0.5f, 0},
                     {0, -kNextCaptionHeight / 2}, {200, kNextCaptionHeight});
  next.gameObject().SetActive(false);
  gameplay.btnNext = &next;

  // Low on the screen, clear of the level number at the top and of the face the mask rests on.
  GameObject& mask =
      UiBuild::MakeImage("objMask", screen, "ui/counter_pill", kBottomCentre, {0, 640}, {560, 120})
          .gameObject();
  mask.GetComponent<Engine::UiImage>()->raycastTarget = false;
  UiBuild::MakeCaption("maskCaption", mask, "RELAXING...", 48, Color::White());
  mask.SetActive(false);
  gameplay.objMask = &mask;

  return gameplay;
}

}  // namespace Content
