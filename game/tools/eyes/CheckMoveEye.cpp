/*
 * Turns newly passed sockets into visible swaps. Each check copies the done flags, lets the base
 * class update them, then fills the sockets whose flag went from false to true, so a flag that
 * stays set does not repeat the sound and buzz. EndAction only hides the old eyes, silently.
 */
#include "game/tools/eyes/CheckMoveEye.h"

#include "game/audio/SoundManager.h"
#include "game/audio/Vibration.h"
#include "game/tools/eyes/ActionMoveEye.h"

namespace Tessel {

namespace {

const Engine::OperationTable<CheckMoveEye> kOperations{
    {"EndAction", &CheckMoveEye::EndAction},
};

}  // namespace

void CheckMoveEye::CheckFullPoints(Engine::Vector2 posTouch) {
  doneBefore = isCheckDone;
  CheckPoints::CheckFullPoints(posTouch);
  // A socket past the end of the copy counts as not done before, which covers a flag list that
  // grew during the base call.
  for (size_t i = 0; i < isCheckDone.size(); ++i)
    if (isCheckDone[i] && (i >= doneBefore.size() || !doneBefore[i])) Fill(i);
}

void CheckMoveEye::Fill(size_t socket) {
  if (socket < eyeOlds.size() && eyeOlds[socket]) eyeOlds[socket]->SetActive(false);
  const ActionMoveEye* tool = actionMoveEye.Get();
  if (Engine::Transform* spare = tool ? tool->ObjectUpdate.Get() : nullptr)
    spare->gameObject().SetActive(false);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundMoney();
  Vibration::Vibrate(kFilledVibrationMs);
}

void CheckMoveEye::EndAction() {
  for (const auto& old : eyeOlds)
    if (old) old->SetActive(false);
}

bool CheckMoveEye::Invoke(std::string_view operation) {
  return kOperations.Call(*this, operation) || CheckPoints::Invoke(operation);
}

}  // namespace Tessel
