#include "game/ui/UITut.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Tessel::UI {

namespace {
const Engine::OperationTable<UITut> operations{
    {"InitScar", &UITut::InitScar},
    {"Close", &UITut::Close},
};
}  // namespace

bool UITut::Invoke(std::string_view operation) { return operations.Call(*this, operation); }

void UITut::Init(int numTut) {
  if (numTut < 0 || numTut >= static_cast<int>(writerTut.size())) {
    Engine::Log::Error("UITut: no caption " + std::to_string(numTut) + " among " +
                       std::to_string(writerTut.size()));
    return;
  }
  Type(writerTut[numTut]);
}

void UITut::InitScar() { Type(scarCaption); }

void UITut::Close() { gameObject().SetActive(false); }

void UITut::Type(const std::string& caption) {
  gameObject().SetActive(true);
  if (typeWriterUI* label = textTut.Get())
    label->ChangeText(caption);
  else
    Engine::Log::Warning("UITut: no label for the caption \"" + caption + "\"");
}

}  // namespace Tessel::UI
