/*
 * Turns named animation events into calls on a mask step: either end-of-animation name starts the
 * brush's touch movement, and a third plays a sound. Invoke looks the name up in the table and
 * returns the lookup's result.
 */
#include "game/tools/masks/EventAnimMask.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/audio/SoundManager.h"
#include "game/tools/masks/ActionMask.h"

namespace Tessel {

namespace {

const Engine::OperationTable<EventAnimMask> kOperations{
    {"AnimEnd", &EventAnimMask::AnimEnd},
    {"EndAnim", &EventAnimMask::EndAnim},
    {"TiengNguay", &EventAnimMask::TiengNguay},
};

}  // namespace

void EventAnimMask::TouchOn() {
  // ActionMask derives from ActionMaskOnly, so both choices fit one pointer. Only the reference
  // picked by isMaskOnly counts: if it is empty, the other is not tried.
  ActionMaskOnly* brush = isMaskOnly ? actionMaskOnly.Get() : actionMask.Get();
  if (brush)
    brush->StartTouchMove();
  else
    Engine::Log::Warning("EventAnimMask on " + gameObject().name + ": no mask step to start");
}

void EventAnimMask::AnimEnd() { TouchOn(); }

void EventAnimMask::EndAnim() { TouchOn(); }

void EventAnimMask::TiengNguay() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundNguay();
}

bool EventAnimMask::Invoke(std::string_view operation) { return kOperations.Call(*this, operation); }

}  // namespace Tessel
