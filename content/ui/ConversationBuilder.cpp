#include "content/ui/ConversationBuilder.h"

#include <string>

#include "content/ui/ScreenRoot.h"
#include "content/ui/UiBuild.h"
#include "engine/core/World.h"
#include "game/ui/UIConversation.h"

namespace Content {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

namespace {

const Color kInk = Color::FromHex(0x5a2a4a);
constexpr Vector2 kBubbleSize{780, 494};  // the art's 600 x 380 at 1.3
// The art's text area (x 40..560, y 120..340) sits 40 px below the middle of the bubble.
constexpr Vector2 kTextOffset{0, -52};
constexpr Vector2 kTextSize{676, 286};

// Below the character, clear of the face and the level number, tails pointing up at the
// speaker: the host speaks from the left, the customer from the right.
constexpr Vector2 kBubblePositions[] = {{-90, -430}, {90, -400}, {-90, -430}};
// The customer's name on a tab over the top of the bubbles, under the face.
constexpr Vector2 kNameTagPosition{200, -120};
constexpr float kTapHintY = UiBuild::bannerStrip + 70;  // under the bubbles, over the banner

Tessel::UI::typeWriterUI& MakeBubble(int index, GameObject& screen) {
  const std::string name = "TypeWriterUI" + std::to_string(index);
  Engine::UiImage& bubble =
      UiBuild::MakeImage(name, screen, "ui/speech_bubble_up", kCentre, kBubblePositions[index], kBubbleSize);
  bubble.raycastTarget = false;
  Engine::Text& label =
      UiBuild::MakeLabel("text", bubble.gameObject(), "", 46, kInk, kCentre, kTextOffset, kTextSize);
  label.bold = false;
  auto& writer = bubble.gameObject().AddComponent<Tessel::UI::typeWriterUI>();
  writer._text = &label;
  writer.timeBtwChars = ConversationBuilder::secondsPerChar;
  bubble.gameObject().SetActive(false);
  return writer;
}

}  // namespace

Tessel::UI::UIConversation& ConversationBuilder::Build(GameObject* parent) {
  Engine::World::BuildScope scope(Engine::World::Current());
  GameObject& screen = ScreenRoot::Make("UIConversation", parent);
  auto& conversation = screen.AddComponent<Tessel::UI::UIConversation>();

  // Behind everything else of the screen, so the whole screen is the tap area.
  GameObject& tapArea = ScreenRoot::MakeDim(screen, 0.15f);
  tapArea.name = "btnFakeNext";
  conversation.btnFakeNext = &tapArea.AddComponent<Engine::Button>();
  conversation.btnFakeNext->transition = Engine::Button::Transition::None;

  for (int i = 0; i < 3; ++i) conversation.TypeWriterUI.push_back(&MakeBubble(i, screen));

  Engine::UiImage& tag =
      UiBuild::MakeImage("nameTag", screen, "ui/btn_pill", kCentre, kNameTagPosition, {420, 150});
  tag.raycastTarget = false;
  conversation.textName = &UiBuild::MakeCaption("textName", tag.gameObject(), "", 56, Color::White());
  UiBuild::MakeLabel("tapHint", screen, "TAP TO CONTINUE", 40, Color::White(), {0.5f, 0}, {0, kTapHintY},
                     {800, 80});

  screen.SetActive(false);
  return conversation;
}

}  // namespace Content
