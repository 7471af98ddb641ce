/*
 * Passes animation events, which arrive by name through Invoke, on to the dropper, its eye checks
 * and the sound manager. The end of the opening and the end of a drop both hand the dropper back
 * to the finger, undoing the touch stop made when an eye was chosen.
 */
#include "game/tools/eyes/EventAnimEyes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/audio/SoundManager.h"
#include "game/tools/eyes/ActionEyeDrop.h"
#include "game/tools/eyes/EyeChecks.h"

namespace Tessel {

namespace {

const Engine::OperationTable<EventAnimEyes> kOperations{
    {"AnimOpenEnd", &EventAnimEyes::AnimOpenEnd},
    {"AnimDropEnd", &EventAnimEyes::AnimDropEnd},
    {"BatNap", &EventAnimEyes::BatNap},
    {"EventCheckEye", &EventAnimEyes::EventCheckEye},
};

}  // namespace

void EventAnimEyes::TouchOn() {
  if (ActionEyeDrop* dropper = actionEyeDrop.Get())
    dropper->StartTouchMove();
  else
    Engine::Log::Warning("EventAnimEyes on " + gameObject().name + ": no dropper");
}

void EventAnimEyes::AnimOpenEnd() { TouchOn(); }

void EventAnimEyes::AnimDropEnd() { TouchOn(); }

void EventAnimEyes::BatNap() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundBatNap();
}

// CheckDone works on whichever eye is current, so this event has to come before AnimDropEnd gives
// touch back and another eye can be chosen.
void EventAnimEyes::EventCheckEye() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundNhoMat();
  if (EyeChecks* checks = eyeChecks.Get())
    checks->CheckDone();
  else
    Engine::Log::Warning("EventAnimEyes on " + gameObject().name + ": no eye checks");
}

bool EventAnimEyes::Invoke(std::string_view operation) { return kOperations.Call(*this, operation); }

}  // namespace Tessel
