#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"

namespace Tessel::UI {

// Types a text into a label one character at a time, with an optional cursor after the last
// character. The typing is a timed routine of this component on scaled game time, so it stops
// when the label's object is hidden.
class typeWriterUI : public Engine::Component {
 public:
  // Set by designers.
  Engine::Ref<Engine::Text> _text;  // null: the label on this object
  float delayBeforeStart = 0;
  float timeBtwChars = 0.1f;
  std::string leadingChar;  // the cursor; empty for none
  bool leadingCharBeforeDelay = false;

  std::string writer;  // the text being typed

  // Clears the label and types `writerNew` into it. A typing still under way stops first, so two
  // captions given in quick succession never type into the label at once.
  void ChangeText(const std::string& writerNew);

  Engine::Text* Label() const { return _text.Get(); }

 protected:
  void Awake() override;

 private:
  Engine::Routine TypeWriterText();
  void DropCursor(std::string& label) const;

  Engine::RoutineHandle typing;
};

}  // namespace Tessel::UI
