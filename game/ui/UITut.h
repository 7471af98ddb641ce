#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/typeWriterUI.h"

namespace Tessel::UI {

// The tutorial caption of the step at hand, typed out on a panel that shows and hides by its own
// object. It keeps no state beyond its label.
class UITut : public Engine::Component {
 public:
  static constexpr const char* scarCaption = "MOVE HAND TO SUTURE!";

  // Set by designers.
  Engine::Ref<typeWriterUI> textTut;
  std::vector<std::string> writerTut;  // index = tutorial number

  // Shows the panel and types caption `numTut` from an empty label.
  void Init(int numTut);
  void InitScar();  // the suturing step's caption
  void Close();     // hides the panel, which also stops the typing

  bool Invoke(std::string_view operation) override;

 private:
  void Type(const std::string& caption);
};

}  // namespace Tessel::UI
