#include "game/ui/typeWriterUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Tessel::UI {

namespace {

// Bytes of the UTF-8 character that starts with `lead`, so accents and symbols type whole.
size_t CharLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

void typeWriterUI::Awake() {
  if (!_text) _text = GetComponent<Engine::Text>();
}

void typeWriterUI::ChangeText(const std::string& writerNew) {
  writer = writerNew;
  Engine::Text* label = Label();
  if (!label) {
    Engine::Log::Warning("typeWriterUI on '" + gameObject().name + "': no label to type into");
    return;
  }
  StopRoutine(typing);
  label->text.clear();
  if (!gameObject().activeInHierarchy()) return;  // a hidden label could not run the routine
  typing = StartRoutine(TypeWriterText());
}

void typeWriterUI::DropCursor(std::string& label) const {
  if (label.empty()) return;
  label.erase(label.size() - std::min(label.size(), leadingChar.size()));
}

Engine::Routine typeWriterUI::TypeWriterText() {
  Label()->text = leadingCharBeforeDelay ? leadingChar : std::string();
  co_await Engine::WaitSeconds{delayBeforeStart};
  // A copy: ChangeText may give a new text while this one is still typing.
  const std::string typing = writer;
  for (size_t at = 0; at < typing.size();) {
    const size_t length = std::min(CharLength(static_cast<unsigned char>(typing[at])), typing.size() - at);
    Engine::Text* label = Label();
    if (!label) co_return;
    DropCursor(label->text);
    label->text += typing.substr(at, length);
    label->text += leadingChar;
    at += length;
    co_await Engine::WaitSeconds{timeBtwChars};
  }
  if (Engine::Text* label = Label(); label && !leadingChar.empty()) DropCursor(label->text);
}

}  // namespace Tessel::UI
