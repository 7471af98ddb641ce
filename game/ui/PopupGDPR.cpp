#include "game/ui/PopupGDPR.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"

namespace Tessel::UI {

namespace {

Engine::PreferenceStore* Prefs() {
  return Engine::World::HasCurrent() ? Engine::World::Current().preferences : nullptr;
}

}  // namespace

void PopupGDPR::Awake() {
  UICanvas::Awake();
  const Engine::Ref<PopupGDPR> popup(this);
  if (btnAgree)
    btnAgree->onClick.AddListener([popup] {
      if (PopupGDPR* self = popup.Get()) self->OnClickAgree();
    });
  if (btnNoAgree)
    btnNoAgree->onClick.AddListener([popup] {
      if (PopupGDPR* self = popup.Get()) self->OnClikNoAgree();
    });
}

bool PopupGDPR::IsChecked() {
  Engine::PreferenceStore* prefs = Prefs();
  if (prefs && prefs->GetInt(kShowKey, 0) == 1) return true;
  // Stored before the popup shows: an installation is asked once, even when it quits unanswered.
  if (prefs)
    prefs->SetInt(kShowKey, 1);
  else
    Engine::Log::Error("consent popup: no preference store, the question will be asked again");
  Show(true, false);
  return false;
}

void PopupGDPR::OnClickAgree() { Answer(1); }

void PopupGDPR::OnClikNoAgree() { Answer(2); }

void PopupGDPR::Answer(int answer) {
  if (Engine::PreferenceStore* prefs = Prefs())
    prefs->SetInt(kAgreeKey, answer);
  else
    Engine::Log::Error("consent popup: no preference store, answer " + std::to_string(answer) + " not saved");
  Show(false, false);
}

}  // namespace Tessel::UI
