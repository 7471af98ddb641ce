#include "content/ui/ScreenRoot.h"

#include "content/ui/UiBuild.h"
#include "engine/ui/UiImage.h"

namespace Content {

Engine::GameObject& ScreenRoot::Make(const std::string& name, Engine::GameObject* parent) {
  return parent ? UiBuild::MakeStretched(name, *parent) : UiBuild::MakeCanvas(name, nullptr, 0).gameObject();
}

Engine::GameObject& ScreenRoot::MakeDim(Engine::GameObject& screen, float alpha) {
  return UiBuild::MakeShade("dim", screen, {0, 0, 0, alpha}).gameObject();
}

}  // namespace Content
