/*
 * Routes named animation events to SoundManager calls, some of them paired with a vibration.
 * Invoke finds the name in kOperations and calls the matching method, which hands a SoundManager
 * member function to Relay; Ouch alone calls the manager itself. The component keeps no state
 * between events.
 */
#include "game/tools/common/EventSoundCheck.h"

#include "game/audio/Vibration.h"
#include "game/core/LevelManager.h"

namespace Tessel {

namespace {

// A method can be reached by name only through its row here, and Offers reads the same table. A
// new event therefore needs both a method and a row, and changing a key cuts off the animations
// that send the old name.
const Engine::OperationTable<EventSoundCheck> kOperations{
    {"Ouch", &EventSoundCheck::Ouch},
    {"ChocKim", &EventSoundCheck::ChocKim},
    {"PhutMunTo", &EventSoundCheck::PhutMunTo},
    {"BatNap", &EventSoundCheck::BatNap},
    {"MunPhut1", &EventSoundCheck::MunPhut1},
    {"MunPhut2", &EventSoundCheck::MunPhut2},
    {"BrushTeeth", &EventSoundCheck::BrushTeeth},
    {"BoiKem", &EventSoundCheck::BoiKem},
    {"OpenMascara", &EventSoundCheck::OpenMascara},
    {"StartDap", &EventSoundCheck::StartDap},
    {"StopSound", &EventSoundCheck::StopSound},
    {"RachMoi", &EventSoundCheck::RachMoi},
    {"ZipBee", &EventSoundCheck::ZipBee},
    {"Pull", &EventSoundCheck::Pull},
    {"Push", &EventSoundCheck::Push},
    {"OpenEye", &EventSoundCheck::OpenEye},
    {"TiengNguay", &EventSoundCheck::TiengNguay},
    {"OpenZippo", &EventSoundCheck::OpenZippo},
    {"SoundCut", &EventSoundCheck::SoundCut},
};

// Vibration lengths in milliseconds.
constexpr long kShort = 30;
constexpr long kStrong = 50;

}  // namespace

// The vibration does not depend on the sound: without a SoundManager the event still buzzes.
// ChocKim, for example, vibrates for 30 ms and then asks for its sound, while a call with the
// default Buzz::None ignores milliseconds.
void EventSoundCheck::Relay(void (SoundManager::*sound)(), Buzz buzz, long milliseconds) {
  if (buzz == Buzz::Before) Vibration::Vibrate(milliseconds);
  if (SoundManager* manager = SoundManager::Instance()) (manager->*sound)();
  if (buzz == Buzz::After) Vibration::Vibrate(milliseconds);
}

// BOY is also the answer when a level exists but has no levelConversation.
TypeSex EventSoundCheck::VoiceSet() {
  const LevelManager* level = LevelManager::Instance();
  return level && level->levelConversation ? level->levelConversation->typeSex : TypeSex::BOY;
}

// Bypasses Relay, which accepts only member functions without arguments, because this sound needs
// the voice set.
void EventSoundCheck::Ouch() {
  if (SoundManager* manager = SoundManager::Instance()) manager->PlaySoundOuch(VoiceSet());
}

void EventSoundCheck::ChocKim() { Relay(&SoundManager::PlaySoundChocKim, Buzz::Before, kShort); }
void EventSoundCheck::PhutMunTo() { Relay(&SoundManager::PlaySoundPhut, Buzz::Before, kStrong); }
void EventSoundCheck::BatNap() { Relay(&SoundManager::PlaySoundBatNap, Buzz::Before, kShort); }
void EventSoundCheck::MunPhut1() { Relay(&SoundManager::PlaySoundMun1, Buzz::Before, kShort); }
// The one event here that asks for its sound first and vibrates afterwards.
void EventSoundCheck::MunPhut2() { Relay(&SoundManager::PlaySoundMun2, Buzz::After, kShort); }
void EventSoundCheck::BrushTeeth() { Relay(&SoundManager::PlaySoundBrushTeeth); }
void EventSoundCheck::BoiKem() { Relay(&SoundManager::PlaySoundBoiKem); }
void EventSoundCheck::OpenMascara() { Relay(&SoundManager::PlaySoundMoNap); }
void EventSoundCheck::StartDap() { Relay(&SoundManager::PlaySoundDanhMa); }
void EventSoundCheck::StopSound() { Relay(&SoundManager::StopFootStep); }
void EventSoundCheck::RachMoi() { Relay(&SoundManager::PlaySoundRachMoi, Buzz::Before, kStrong); }
void EventSoundCheck::ZipBee() { Relay(&SoundManager::PlaySoundZipBee, Buzz::Before, kStrong); }
void EventSoundCheck::Pull() { Relay(&SoundManager::PlayTiemPull); }
void EventSoundCheck::Push() { Relay(&SoundManager::PlayTiemPush); }
void EventSoundCheck::OpenEye() { Relay(&SoundManager::PlaySoundOpenEye); }
void EventSoundCheck::TiengNguay() { Relay(&SoundManager::PlaySoundNguay); }
void EventSoundCheck::OpenZippo() { Relay(&SoundManager::PlayZippoOpen); }
void EventSoundCheck::SoundCut() { Relay(&SoundManager::PlaySoundCutMong); }

bool EventSoundCheck::Invoke(std::string_view operation) { return kOperations.Call(*this, operation); }

bool EventSoundCheck::Offers(std::string_view operation) { return kOperations.Has(operation); }

}  // namespace Tessel
