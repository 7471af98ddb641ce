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
  // The finger works over the level; the caption card lets every touch through. It stands at
  // the lower left, above the home button, clear of the tools that wait at the lower right.
  Engine::UiImage& card = UiBuild::MakeImage("tutCard", panel, "ui/panel", {0, 0}, {300, 520}, {560, 340});
  card.preserveAspect = false;
  card.raycastTarget = false;
  Engine::Text& label =
      UiBuild::MakeLabel("textTut", card.gameObject(), "", 50, Engine::Color::FromHex(0x5a2a4a), {0.5f, 0.5f},
                         {0, 0}, {480, 280});
  auto& writer = label.gameObject().AddComponent<Tessel::UI::typeWriterUI>();
  writer._text = &label;
  writer.timeBtwChars = secondsPerChar;
  tut.textTut = &writer;
  tut.writerTut = DefaultCaptions();
  panel.SetActive(false);
  return tut;
}

// Caption i is the one for step i + 1 of the foot level (its steps 1 to 11).
const std::vector<std::string>& TutBuilder::DefaultCaptions() {
  static const std::vector<std::string> captions{
      "HOLD THE FLAME TO MELT THE ICE!", "RINSE THE MUD AWAY!",    "PULL OUT THE SPLINTERS!",
      "SHAVE THE HAIRY TOES!",           "SCRUB THE DIRTY NAILS!", "CREAM THE SCRATCHES!",
      "BUFF AWAY THE DRY SKIN!",         "SMOOTH ON THE LOTION!",  "FILE THE YELLOW NAILS!",
      "PAINT ON THE FOOT MASK!",         "WIPE THE FOOT MASK OFF!"};
  return captions;
}

}  // namespace Content
