/*
 * Answers a named animation event with a fixed 30 ms vibration; Invoke and Offers read the same
 * table, so they agree on which names exist.
 */
#include "game/tools/common/VibraCheckAnim.h"

#include "game/audio/Vibration.h"

namespace Tessel {

namespace {
const Engine::OperationTable<VibraCheckAnim> kOperations{{"Vibra", &VibraCheckAnim::Vibra}};
}

void VibraCheckAnim::Vibra() { Vibration::Vibrate(kMilliseconds); }

bool VibraCheckAnim::Invoke(std::string_view operation) { return kOperations.Call(*this, operation); }

bool VibraCheckAnim::Offers(std::string_view operation) { return kOperations.Has(operation); }

}  // namespace Tessel
