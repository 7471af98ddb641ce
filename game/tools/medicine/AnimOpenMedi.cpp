/*
 * Starts the cream tube's touch movement when the event "EndAnim" arrives, so the tube does not
 * follow the finger from here before then; without a tube it only logs a warning.
 */
#include "game/tools/medicine/AnimOpenMedi.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/tools/medicine/ActionMedicine.h"

namespace Tessel {

namespace {
const Engine::OperationTable<AnimOpenMedi> kOperations{{"EndAnim", &AnimOpenMedi::EndAnim}};
}  // namespace

void AnimOpenMedi::EndAnim() {
  if (Tessel::ActionMedicine* tube = ActionMedicine.Get())
    tube->StartTouchMove();
  else
    Engine::Log::Warning("AnimOpenMedi on " + gameObject().name + ": no cream tube");
}

bool AnimOpenMedi::Invoke(std::string_view operation) { return kOperations.Call(*this, operation); }

}  // namespace Tessel
