#pragma once

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"
#include "engine/scratch/ScratchMask.h"
#include "game/level/ActionBase.h"
#include "game/tools/common/CheckPoints.h"

namespace Tessel {

// The suture: the player sews each cut by tracing it in one stroke. A line follows the finger
// while it is down; at release every cut whose points were all passed turns stitched, and a cut
// traced only in part starts again. No tool picture follows the finger: ObjectUpdate and
// tranformCheck are an unseen pen kept under it, so the finger is the working point.
class ActionScar : public ActionBase {
 public:
  static constexpr float kZoomInSize = 6.75f;
  static constexpr float kSamePointSqr = 1e-10f;

  // Set by designers.
  Engine::Ref<Engine::LineRenderer> brush;  // the template of a stroke's line (width, colour, order)
  std::vector<Engine::Ref<CheckPoints>> checkPoints;        // one set per cut
  std::vector<Engine::Ref<Engine::GameObject>> objTurnOff;  // per cut, the look before stitching
  std::vector<Engine::Ref<Engine::GameObject>> objTurnOn;   // per cut, the stitched look
  std::vector<Engine::Ref<Engine::GameObject>> tutObjs;     // hints shown at entry
  std::vector<bool> isCheckBools;                           // per cut, stitched
  bool isTurnOn = false;                                    // the resume replay shows every stitched look
  Engine::Ref<Engine::ScratchMask> actionNext;  // shown and reset when the step ends (may be unset)
  bool isOffObj = false;                        // this object stays shown after the step

  // State.
  Engine::Ref<Engine::GameObject> brushInstance;
  Engine::Ref<Engine::LineRenderer> currentLineRenderer;
  Engine::Vector2 lastPos;

  void Enter() override;
  void SetUpScar();
  void UpdateInGame() override;
  void NextAction();
  void EndAction() override;

  // The points of the first cut not stitched yet, to trace in one stroke.
  std::vector<Engine::Vector3> PendingTargets() const override;
  bool IsGoalReached() const override;

  bool Invoke(std::string_view operation) override;

 private:
  void Drawing();
  void StartLine(Engine::Vector3 p);
  void Release();
  bool IsStitched(std::size_t cut) const { return cut < isCheckBools.size() && isCheckBools[cut]; }
};

}  // namespace Tessel
