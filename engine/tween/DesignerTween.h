#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

// A tween set up by designers as data and played by code, animation events or bindings
// ("DOPlay", "DORestart", ... through Invoke). Its values are read the first time it plays and
// kept: every later play, restart or re-activation replays that same motion, so a relative
// move does not creep. Configure it inside a World::BuildScope, since auto-play starts it in
// OnEnable.
class DesignerTween : public Component {
 public:
  enum class Kind { Move, LocalMove, AnchorPos, Scale, Rotate, LocalRotate, Fade, Value };

  Kind kind = Kind::Move;
  Ref<Transform> target;    // null: this object's transform
  Vector3 endValue;         // Move, LocalMove, Scale; AnchorPos uses x and y
  float endFloat = 0;       // Rotate and LocalRotate (degrees about z), Fade (alpha), Value
  bool isRelative = false;  // the end value is an offset from the start
  bool isFrom = false;      // plays from the end value to where the target is
  float duration = 1;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  RotateMode rotateMode = RotateMode::Fast;
  bool autoPlay = true;  // plays from the start each time its object becomes active
  bool autoKill = true;  // false keeps it when finished, for DORestart and DOPlayBackwards
  bool ignoreTimeScale = false;
  // Kind::Value drives whatever these reach (a volume, a camera size).
  std::function<float()> getValue;
  std::function<void(float)> setValue;

  UiEvent<> onComplete;

  void DOPlay();  // starts it, or resumes it when paused; a finished kept tween stays finished
  void DORestart();
  void DOPause();
  void DOKill();  // stops it where it is, without completion
  void DOComplete();
  void DOPlayForward();
  void DOPlayBackwards();  // plays back to the start values
  void DORewind();         // to the start values at once

  Tween tween() const { return current; }  // the running tween, if any

  bool Invoke(std::string_view operation) override;

 protected:
  void OnEnable() override;

 private:
  Transform* TargetTransform();
  Tween Build();
  void Create();
  void Remember();

  Tween current;
  bool usedTarget = false;  // `target` was set when it last played
  bool hasValues = false;
  Kind valuesKind = Kind::Move;
  TweenValue firstStart;
  TweenValue firstEnd;
};

}  // namespace Engine
