#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/DesignerTween.h"

namespace Tessel {

class ActionMedicine;
class ChangeFace;

// The wounds of a cream step. The tube's nozzle treats one wound at a time: its blob of cream
// grows over it, the wound goes, and the blob's own tween plays. A blob counts when that tween
// completes, so the step ends after the last cream has finished, not when it was dabbed on.
class MedicineManager : public Engine::Component {
 public:
  static constexpr float kGrowSeconds = 1;
  static constexpr float kSmallScale = 0.5f;

  // Set by designers, one entry per wound in each list.
  Engine::Ref<Tessel::ActionMedicine> ActionMedicine;
  std::vector<Engine::Ref<Engine::GameObject>> Hurts;         // the wounds
  std::vector<Engine::Ref<Engine::DesignerTween>> CleanDone;  // the cream blobs, hidden at first
  std::vector<Engine::Ref<Engine::Transform>> pointsCheck;    // the nozzle must come this near
  float distanceCheck = 0.5f;                                 // world units, inclusive
  bool isSmall = false;                                       // blobs grow to half size
  // Faces that change once every wound is healed; a resumed level shows them changed too.
  std::vector<Engine::Ref<ChangeFace>> changeFaces;

  // State.
  std::vector<bool> isCheckDone;  // per wound, treated
  int intCheck = 0;               // blobs whose tween has completed

  // Treats the first untreated wound in list order within reach of posTouch; at most one.
  void CheckPoints(Engine::Vector2 posTouch);
  void BeginClean(int num);
  // Bound to the completion of every blob's tween.
  void CheckDone();
  // Every wound gone at once, for a resumed level.
  void EndAction();

  std::vector<Engine::Vector3> PendingPoints() const;
  bool IsAllHealed() const { return intCheck >= static_cast<int>(pointsCheck.size()); }

  bool Invoke(std::string_view operation) override;

 protected:
  void Awake() override;

 private:
  void ChangeFaces();
};

}  // namespace Tessel
