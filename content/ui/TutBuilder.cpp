#include "content/ui/TutBuilder.h"

#include "content/ui/ScreenRoot.h"
#include "content/ui/UiBuild.h"
#include "engine/core/World.h"
#include "game/ui/UITut.h"

namespace Content {

using Engine::GameObject;

Tessel::UI::UITut& TutBuilder::Build(GameObject* parent) {
  Engine::World::BuildScope scope(Engine::World::Current());
  GameObject& panel = ScreenRoot::Make("UITut", parent);
  auto& tut = panel.AddComponent<Tessel::UI::UITut>();
  // The finger works over the level; the caption card lets every touch through.
  Engine::UiImage& card = UiBuild::MakeImage("tutCard", panel, "ui/panel", {0.5f, 0}, {0, 470}, {960, 300});
  card.preserveAspect = false;
  card.raycastTarget = false;
  Engine::Text& label =
      UiBuild::MakeLabel("textTut", card.gameObject(), "", 54, Engine::Color::FromHex(0x5a2a4a), {0.5f, 0.5f},
                         {0, 0}, {860, 220});
  auto& writer = label.gameObject().AddComponent<Tessel::UI::typeWriterUI>();
  writer._text = &label;
  writer.timeBtwChars = secondsPerChar;
  tut.textTut = &writer;
  tut.writerTut = DefaultCaptions();
  panel.SetActive(false);
  return tut;
}

// One per step that shows the hand: steps 1 to 11 of the foot level.
const std::vector<std::string>& TutBuilder::DefaultCaptions() {
  static const std::vector<std::string> captions{
      "DRAG THE TOOL OVER THE SPOT!", "RINSE IT ALL OFF!", "PULL THEM OUT ONE BY ONE!", "TRIM IT NEATLY!",
      "SCRUB THE DIRT AWAY!",         "SPREAD THE CREAM!", "KEEP SCRUBBING!",           "LATHER IT UP!",
      "PICK ONE AND SCRUB!",          "PUT THE MASK ON!",  "PEEL THE MASK OFF!"};
  return captions;
}

}  // namespace Content
