#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ScreenView.h"
#include "engine/tween/DesignerTween.h"
#include "game/data/Types.h"

namespace Engine {
class Camera;
}

namespace Tessel {

class LevelController;

// Base of every procedure step (tool) of a level. The level controller enters a step, calls
// UpdateInGame every frame while it is current and EndAction when a resumed level skips past it;
// the step calls NextLevel once when it is done. The base frames the camera on entry, plays the
// entrance tween, drags the tool with the offset it was grabbed at and glides it back to rest
// when the finger lifts.
//
// Tools extend Invoke with their own table and fall back to ActionBase::Invoke, so designer
// bindings and animation events reach "StartTouchMove", "StopTouchMove", "StartAnim" and
// "NextLevel" on every tool.
class ActionBase : public Engine::Component {
 public:
  // Set by designers.
  Engine::Ref<Engine::DesignerTween> entranceTween;  // its completion usually binds StartTouchMove
  Engine::Ref<Engine::Transform> ObjectUpdate;       // the tool under the finger
  Engine::Ref<Engine::Transform> tranformCheck;      // the tool's working point
  bool isZoomOut = false;                            // whole body in view rather than zoomed in

  // State.
  bool isStartUpdate = false;  // takes input and does its per-frame work
  float deltaX = 0;            // finger minus tool, taken when the finger goes down
  float deltaY = 0;
  bool isTouch = false;      // the finger is down this frame
  bool isNextLevel = false;  // already handed over to the next step
  Engine::Vector2 posFirst;  // where the tool rests, taken by StartTouchMove

  virtual void Enter();
  virtual void NextLevel();
  virtual void StopTouchMove();
  virtual void StartTouchMove();
  virtual void StartAnim();
  // One frame of dragging; tools call it from UpdateInGame. The tool is grabbed where the
  // finger went down and keeps that offset, except near the edge of the screen behind its
  // working point (see ReachOffset).
  virtual void MoveMouse();
  // Tests the working point against the step's goal, on every frame the tool is held.
  virtual void Check() {}
  virtual void UpdateInGame() {}
  // Puts the finished result in place at once, for a level resumed past this step.
  virtual void EndAction() {}
  // The same for a step that was offered on a card (EnterUIChoose, or a final stage that showed
  // the offer again): its answer used a choice slot in play, so the replay reads that slot and
  // advances past it, as play did.
  virtual void EndActionUIChoose() { EndAction(); }
  // Takes away what the step left on the character for a later step to remove (foam, combed
  // streaks) and that is still there: the finale shows the finished look without it.
  virtual void ClearLeftovers() {}

  // Entries used by the step scripts for offered steps: the choice card before the step, and
  // the closing stage of a tool whose choice was made earlier. Tools with an offer override
  // them; a script that asks a tool without one is a content mistake, warned about and ignored.
  virtual void EnterUIChoose();
  virtual void EnterFinal();

  // What is left of the step, read the way a player reads it off the screen (the autoplay bot
  // and tests ask this; they know no tool class): world points the working point has not passed
  // yet, in the order to take them, and whether every target has reacted (a blob can be hit and
  // still growing). A step without targets has none pending and its goal reached.
  virtual std::vector<Engine::Vector3> PendingTargets() const { return {}; }
  virtual bool IsGoalReached() const { return true; }
  // The step's offer needs a card picked before Next goes on (make-up colours); other offers
  // can be passed by with Next.
  virtual bool IsPickRequired() const { return false; }

  // Activates and plays the entrance tween and points the living eyes at the working point.
  void SetUpEnter();

  bool Invoke(std::string_view operation) override;

  // The whole-body framing of a level: its start, zoomed-out steps and the finale.
  static constexpr float kZoomOutSize = 10;
  static inline const Engine::Vector3 kWholeBodyPosition{0, -1.8f, -10};
  static constexpr float kFramingSeconds = 1;
  static constexpr float kGlideRate = 3;  // share of the way back per second, before clamping

  // The main scene's camera, or null without one.
  static Engine::Camera* MainCamera();
  // How the camera shows a step of a level type once its framing has settled: the whole body,
  // or zoomed in on the working area.
  static Engine::ScreenView FramingOf(TypeLevel typeLevel, bool isZoomOut);
  // The offset from the finger to the working point of a tool held at `offset` from it, with the
  // finger at `finger` on a screen spanning low..high (world units). A tool held far from its
  // working point could not bring that point to the screen's edge behind it; so within that
  // distance of the edge the offset shrinks, and the working point reaches the edge together
  // with the finger. Elsewhere the offset is kept.
  static Engine::Vector2 ReachOffset(Engine::Vector2 offset, Engine::Vector2 finger, Engine::Vector2 low,
                                     Engine::Vector2 high);
  // Where the finger must be for the working point of a tool held at `offset` to come to
  // `point`: the inverse of the drag above.
  static Engine::Vector2 FingerFor(Engine::Vector2 point, Engine::Vector2 offset, Engine::Vector2 low,
                                   Engine::Vector2 high);

 protected:
  // PendingTargets and IsGoalReached of a step whose targets are one check set.
  template <class Checks>
  static std::vector<Engine::Vector3> PendingOf(const Checks* checks) {
    return checks ? checks->PendingPoints() : std::vector<Engine::Vector3>{};
  }
  template <class Checks>
  static bool ReachedOf(const Checks* checks) {
    return !checks || checks->isFullDone;
  }

  // The level controller of the loaded level, or null outside a level.
  static LevelController* Controller();

 private:
  void FrameCamera(Engine::Camera& camera);
  // Where the held tool goes with the finger at `finger` (world).
  Engine::Vector3 HeldPosition(const Engine::Camera& camera, Engine::Vector3 finger) const;
};

}  // namespace Tessel
