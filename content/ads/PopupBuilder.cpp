#include "content/ads/PopupBuilder.h"

#include <string>

#include "content/Assets.h"
#include "content/ui/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/SingletonAttribute.h"
#include "game/ui/PopupDialogCanvas.h"
#include "game/ui/PopupGDPR.h"
#include "game/ui/PopupNoInternet.h"
#include "game/ui/PopupRateGame.h"
#include "game/ui/WaitingCanvas.h"
#include "game/util/Spinner.h"

namespace Content {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

namespace {

const Color kInk = Color::FromHex(0x5a2a4a);
const Color kCaption = Color::White();
constexpr Vector2 kCardSize{880, 1100};
constexpr Vector2 kPillSize{480, 186};
constexpr Vector2 kDialogSize{880, 528};  // panel_dialog.svg (800 x 480) at 1.1
// Inside the card's content area, clear of the close button in the top-right corner.
constexpr Vector2 kDialogTextOffset{0, -30};
constexpr Vector2 kDialogTextSize{740, 300};
constexpr float kStarSize = 150;
constexpr float kStarSpacing = 156;

// A dimmed screen with the popup card in the middle; the card is returned.
GameObject& Card(GameObject& root, float shade) {
  UiBuild::MakeShade("imgShade", root, Color{0, 0, 0, shade});
  return UiBuild::MakeImage("imgPanel", root, "ui/panel", kCentre, {0, 0}, kCardSize).gameObject();
}

Engine::Text& Line(const char* name, GameObject& card, const std::string& text, float size, float y,
                   float height) {
  return UiBuild::MakeLabel(name, card, text, size, kInk, kCentre, {0, y}, {720, height});
}

Engine::Button& Pill(const char* name, GameObject& card, const char* art, const std::string& caption,
                     Vector2 position) {
  Engine::Button& button = UiBuild::MakeButton(name, card, art, kCentre, position, kPillSize);
  UiBuild::MakeCaption("Label", button.gameObject(), caption, 60, kCaption);
  return button;
}

}  // namespace

void PopupBuilder::RegisterTemplates(Engine::World& world) {
  world.templates.Register(dialogTemplate, BuildDialog);
  world.templates.Register(waitingTemplate, BuildWaiting);
  world.templates.Register(Tessel::singletonAttributeOf<Tessel::UI::PopupRateGame>->Name,
                           [](GameObject* parent) -> GameObject& { return BuildRate(parent).gameObject(); });
}

GameObject& PopupBuilder::BuildDialog(GameObject* parent) {
  GameObject& root = UiBuild::MakeCanvas("PopupDialogCanvas", parent, dialogOrder).gameObject();
  auto& dialog = root.AddComponent<Tessel::UI::PopupDialogCanvas>();
  UiBuild::MakeShade("imgShade", root, Color{0, 0, 0, 0.5f});
  // The box has the art's proportions, so its corners are the card's and the close button
  // anchored there sits on the card's rim.
  GameObject& panel =
      UiBuild::MakeImage("imgPanel", root, "ui/panel_dialog", kCentre, {0, 0}, kDialogSize).gameObject();
  Engine::Text& text =
      UiBuild::MakeLabel("text", panel, "", 72, kInk, kCentre, kDialogTextOffset, kDialogTextSize);
  text.minFontSize = 36;  // a longer message shrinks to stay on the card
  dialog.text = &text;
  dialog.btnClose = &UiBuild::MakeButton("btnClose", panel, "ui/btn_close", {1, 1}, {-62, -62}, {124, 124});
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

Tessel::UI::PopupRateGame& PopupBuilder::BuildRate(GameObject* parent) {
  Engine::World::BuildScope scope(Engine::World::Current());
  GameObject& root = UiBuild::MakeCanvas("PopupRateGame", parent, rateOrder).gameObject();
  auto& popup = root.AddComponent<Tessel::UI::PopupRateGame>();
  GameObject& card = Card(root, 0.55f);
  Line("txtTitle", card, "Enjoying the game?", 66, 380, 110);
  Line("txtMessage", card, "Tap the stars to tell us how much you like it.", 44, 250, 130);
  popup.listSprStar = {Assets::Sprite("ui/icon_star_empty"), Assets::Sprite("ui/icon_star")};
  for (int k = 0; k < 5; ++k) {
    const float x = (k - 2) * kStarSpacing;
    Engine::Button& star = UiBuild::MakeButton("btnStar" + std::to_string(k + 1), card, "ui/icon_star_empty",
                                               kCentre, {x, 40}, {kStarSize, kStarSize});
    popup.listBtnStar[k] = &star;
    popup.listImgStar[k] = star.gameObject().GetComponent<Engine::UiImage>();
  }
  popup.btnConfirm = &Pill("btnConfirm", card, "ui/btn_take", "RATE", {0, -260});
  popup.btnNoThanks = &Pill("btnNoThanks", card, "ui/btn_skip", "No thanks", {0, -260});
  return popup;
}

Tessel::UI::PopupNoInternet& PopupBuilder::BuildNoInternet(GameObject* parent) {
  Engine::World::BuildScope scope(Engine::World::Current());
  GameObject& root = UiBuild::MakeCanvas("PopupNoInternet", parent, noInternetOrder).gameObject();
  auto& blocker = root.AddComponent<Tessel::UI::PopupNoInternet>();
  // The blocker panel must be the first child; the shade under it swallows every tap.
  GameObject& panel = UiBuild::MakeStretched("imgBlock", root);
  GameObject& card = Card(panel, 0.75f);
  UiBuild::MakeImage("imgIcon", card, "ui/icon_no_internet", kCentre, {0, 240}, {300, 300});
  Line("txtTitle", card, "No Internet!", 72, 0, 110);
  Line("txtMessage", card, "Check your connection. The game goes on as soon as you are back online.", 44,
       -200, 220);
  panel.SetActive(false);
  return blocker;
}

Tessel::UI::PopupGDPR& PopupBuilder::BuildConsent(GameObject* parent) {
  Engine::World::BuildScope scope(Engine::World::Current());
  GameObject& root = UiBuild::MakeCanvas("PopupGDPR", parent, consentOrder).gameObject();
  auto& popup = root.AddComponent<Tessel::UI::PopupGDPR>();
  GameObject& card = Card(root, 0.6f);
  UiBuild::MakeImage("imgIcon", card, "ui/icon_privacy", kCentre, {0, 330}, {230, 230});
  Line("txtTitle", card, "Your privacy", 66, 160, 100);
  Line("txtMessage", card,
       "We and our ad partners use your device's identifiers to show you ads that suit you. "
       "You can play either way.",
       40, 10, 220);
  popup.btnAgree = &Pill("btnAgree", card, "ui/btn_take", "AGREE", {0, -200});
  popup.btnNoAgree = &Pill("btnNoAgree", card, "ui/btn_skip", "No, thanks", {0, -400});
  root.SetActive(false);
  return popup;
}

}  // namespace Content
