#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace Engine {

class GameObject;

// What a tween writes. Transform kinds and plain fields are written directly; Accessor goes
// through a getter and a setter.
enum class TweenProperty : uint8_t {
  Position,
  LocalPosition,
  AnchoredPosition,
  LocalScale,
  Rotation,
  LocalRotation,
  Field,       // a plain field of `type` at `target`
  FieldAlpha,  // the alpha of a Color field at `target`
  Accessor,
};

// The state of one tween, owned by the world's TweenManager and seen through Tween handles.
struct TweenRecord {
  // ----- what it drives -----
  TweenProperty property = TweenProperty::Accessor;
  TweenValueType type = TweenValueType::Float;
  RotateMode rotateMode = RotateMode::Fast;
  void* target = nullptr;  // the Transform, RectTransform or field
  std::function<TweenValue()> get;
  std::function<void(const TweenValue&)> set;
  TweenValue to;  // as requested: absolute, or an offset when relative
  TweenValue start;
  TweenValue change;  // end = start + change
  bool relative = false;
  bool captured = false;  // start and change are known

  // ----- life: dies with its owner and with its link -----
  std::shared_ptr<LifeToken> ownerToken;
  std::shared_ptr<LifeToken> linkToken;
  const Object* owner = nullptr;
  const GameObject* ownerObject = nullptr;  // the owner, or the object of the owning component

  // ----- timing -----
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  bool ignoreTimeScale = false;
  bool autoKill = true;
  float waited = 0;  // delay time spent
  bool delayDone = false;
  float position = 0;  // seconds into the current loop
  int loop = 0;        // current loop (only its parity when looping forever)
  bool playing = true;
  bool backwards = false;
  bool complete = false;
  bool killed = false;
  bool startFired = false;

  std::function<void()> onStart;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;

  bool Alive() const { return !killed && ownerToken->alive && (!linkToken || linkToken->alive); }
  bool Moving() const { return playing && !complete; }
  bool Matches(const Object& o) const;  // o is the owner, or the owner's game object

  void Step(float delta);
  void Complete();
  void Restart(bool includeDelay);
  void Rewind();
  void From();
  void SetValues(const TweenValue& from, const TweenValue& end);
  TweenValue End() const { return start + change; }

 private:
  void Begin();
  void Capture();
  TweenValue Read() const;
  void Write(const TweenValue& value) const;
  TweenValue ReadField() const;
  void WriteField(const TweenValue& value) const;
  TweenValue ChangeTo(const TweenValue& end) const;
  void Advance(float delta);
  void Retreat(float delta);
  void Apply() const;
  bool AtEnd() const;
  void Finish();
  void ToStart();
};

}  // namespace Engine
