#include "game/tools/cleaning/CheckAnimMakeUp.h"

namespace Tessel {

namespace {
const Engine::OperationTable<CheckAnimMakeUp> kOperations{{"AnimEnd", &CheckAnimMakeUp::AnimEnd}};
}  // namespace

void CheckAnimMakeUp::AnimEnd() {
  if (actionMakeUp) actionMakeUp->StartTouchMove();
}

bool CheckAnimMakeUp::Invoke(std::string_view operation) { return kOperations.Call(*this, operation); }

}  // namespace Tessel
