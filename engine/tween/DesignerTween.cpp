#include "engine/tween/DesignerTween.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace Engine {

namespace {

TweenValueType ValueTypeOf(DesignerTween::Kind kind) {
  switch (kind) {
    case DesignerTween::Kind::Move:
    case DesignerTween::Kind::LocalMove:
    case DesignerTween::Kind::Scale:
      return TweenValueType::Vector3;
    case DesignerTween::Kind::AnchorPos:
      return TweenValueType::Vector2;
    default:
      return TweenValueType::Float;
  }
}

}  // namespace

bool DesignerTween::Invoke(std::string_view operation) {
  static const OperationTable<DesignerTween> ops{
      {"DOPlay", &DesignerTween::DOPlay},
      {"DORestart", &DesignerTween::DORestart},
      {"DOPause", &DesignerTween::DOPause},
      {"DOKill", &DesignerTween::DOKill},
      {"DOComplete", &DesignerTween::DOComplete},
      {"DOPlayForward", &DesignerTween::DOPlayForward},
      {"DOPlayBackwards", &DesignerTween::DOPlayBackwards},
      {"DORewind", &DesignerTween::DORewind},
  };
  return ops.Call(*this, operation);
}

void DesignerTween::OnEnable() {
  if (autoPlay) DORestart();
}

void DesignerTween::DOPlay() {
  if (!current.IsActive())
    Create();
  else
    current.Play();
}

void DesignerTween::DORestart() {
  if (!current.IsActive())
    Create();
  else
    current.Restart();
}

void DesignerTween::DOPause() { current.Pause(); }

void DesignerTween::DOKill() {
  current.Kill();
  current = {};
}

void DesignerTween::DOComplete() { current.Complete(); }

void DesignerTween::DOPlayForward() {
  if (!current.IsActive())
    Create();
  else
    current.PlayForward();
}

void DesignerTween::DOPlayBackwards() { current.PlayBackwards(); }

void DesignerTween::DORewind() { current.Rewind(); }

// A destroyed target reads as null like an unset one; only the unset one means this object.
Transform* DesignerTween::TargetTransform() {
  if (Transform* t = target.Get()) {
    usedTarget = true;
    return t;
  }
  return usedTarget ? nullptr : &transform();
}

Tween DesignerTween::Build() {
  Transform* found = TargetTransform();
  if (!found) return {};
  Transform& t = *found;
  switch (kind) {
    case Kind::Move:
      return Tweens::Move(t, endValue, duration);
    case Kind::LocalMove:
      return Tweens::LocalMove(t, endValue, duration);
    case Kind::Scale:
      return Tweens::Scale(t, endValue, duration);
    case Kind::Rotate:
      return Tweens::Rotate(t, endFloat, duration, rotateMode);
    case Kind::LocalRotate:
      return Tweens::LocalRotate(t, endFloat, duration, rotateMode);
    case Kind::Fade:
      return Tweens::Fade(t.gameObject(), endFloat, duration);
    case Kind::AnchorPos:
      if (auto* rect = dynamic_cast<RectTransform*>(&t)) return Tweens::AnchorPos(*rect, endValue, duration);
      Log::Warning("DesignerTween on '" + gameObject().name + "': '" + t.gameObject().name +
                   "' is not a UI element, so it has no anchored position to tween");
      return {};
    case Kind::Value:
      if (getValue && setValue) return Tweens::To<float>(*this, getValue, setValue, endFloat, duration);
      Log::Warning("DesignerTween on '" + gameObject().name + "': a value tween needs getValue and setValue");
      return {};
  }
  return {};
}

void DesignerTween::Create() {
  current = Build();
  if (!current.IsActive()) return;
  current.SetDelay(delay)
      .SetEase(ease)
      .SetLoops(loops, loopType)
      .SetUpdate(ignoreTimeScale)
      .SetAutoKill(autoKill)
      .SetLink(*this)
      .OnComplete([this] { onComplete.Invoke(); });
  if (hasValues && valuesKind == kind) {
    current.ChangeRawValues(ValueTypeOf(kind), firstStart, firstEnd);
    return;
  }
  current.SetRelative(isRelative);
  if (isFrom) {
    current.From();
    Remember();
  } else {
    current.OnStart([this] { Remember(); });
  }
}

void DesignerTween::Remember() {
  firstStart = current.RawStartValue();
  firstEnd = current.RawEndValue();
  valuesKind = kind;
  hasValues = true;
}

}  // namespace Engine
