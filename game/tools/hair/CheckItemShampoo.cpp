/*
 * Starts a foam tween for each blob the bottle hits and counts the blob only when that tween
 * completes. CheckFullPoints gets the hits from MarkHits and gives each one its sound and
 * vibration; the completion comes back by name through Invoke as CheckFullDone. EndAction bypasses
 * the hits for a resumed level, and HideBlob and HideBlobs take blobs off the hair again.
 */
#include "game/tools/hair/CheckItemShampoo.h"

#include "engine/core/GameObject.h"
#include "game/audio/SoundManager.h"
#include "game/audio/Vibration.h"
#include "game/tools/common/ToolAnimator.h"
#include "game/tools/hair/ActionShampoo.h"

namespace Tessel {

namespace {

const Engine::OperationTable<CheckItemShampoo> kOperations{
    {"CheckFullDone", &CheckItemShampoo::CheckFullDone},
    {"EndAction", &CheckItemShampoo::EndAction},
};

void StopToolSound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->StopFootStep();
}

// The squirt a new foam blob makes, as designers number it.
void PlaySquirt(SoundManager& sound, int numSoundSit) {
  switch (numSoundSit) {
    case 0:
      sound.PlaySoundSit();
      break;
    case 1:
      sound.PlaySoundSit1();
      break;
    case 5:
      sound.PlaySoundCutMong();
      break;
    // Numbers without a case of their own, such as 2, 3 or 4, all get this squirt.
    default:
      sound.PlaySoundSit2();
      break;
  }
}

}  // namespace

const Engine::Transform* CheckItemShampoo::BlobAt(std::size_t i) const {
  const Engine::DesignerTween* blob = CreateBots[i].Get();
  // An empty slot gives null instead of being skipped, so index i keeps meaning the same blob here
  // and in HideBlob.
  return blob ? &blob->transform() : nullptr;
}

void CheckItemShampoo::PlayBlob(Engine::DesignerTween& blob) {
  // Activation comes first, so that a blob whose object was switched off can be seen while its
  // tween plays.
  blob.gameObject().SetActive(true);
  blob.DOPlay();
}

void CheckItemShampoo::CheckFullPoints(Engine::Vector2 posTouch) {
  for (std::size_t i : MarkHits(posTouch)) {
    PlayBlob(*CreateBots[i]);
    PlayHitSound();
    Vibration::Vibrate(kHitVibrationMs);
  }
}

void CheckItemShampoo::PlayHitSound() const {
  SoundManager* sound = SoundManager::Instance();
  if (!sound || !actionShampoo) return;
  if (actionShampoo->typeShampoo == TypeShampoo::TOOTH)
    sound->PlaySoundDanhRang();
  else
    PlaySquirt(*sound, actionShampoo->numSoundSit);
}

void CheckItemShampoo::CheckFullDone() {
  StopToolSound();
  CountOne();
  // Read after CountOne, so that the blob that has just finished is included in the answer.
  if (isFullDone && actionShampoo) ToolAnimator::SetBool(*actionShampoo, "isPlay", false);
}

void CheckItemShampoo::EndAction() {
  StopToolSound();
  for (const auto& blob : CreateBots) {
    if (!blob) continue;
    if (isInsect)
      blob->gameObject().SetActive(false);
    else
      PlayBlob(*blob);
  }
}

void CheckItemShampoo::HideBlob(std::size_t i) {
  if (i < CreateBots.size() && CreateBots[i]) CreateBots[i]->gameObject().SetActive(false);
}

void CheckItemShampoo::HideBlobs() {
  for (std::size_t i = 0; i < CreateBots.size(); ++i) HideBlob(i);
}

bool CheckItemShampoo::Invoke(std::string_view operation) { return kOperations.Call(*this, operation); }

}  // namespace Tessel
