#include "engine/tween/TweenRecord.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace Engine {

namespace {

Transform& AsTransform(void* target) { return *static_cast<Transform*>(target); }
RectTransform& AsRect(void* target) { return *static_cast<RectTransform*>(target); }

template <class T>
TweenValue PackAt(void* field) {
  return TweenTraits<T>::Pack(*static_cast<T*>(field));
}
template <class T>
void UnpackAt(void* field, const TweenValue& value) {
  *static_cast<T*>(field) = TweenTraits<T>::Unpack(value);
}

bool IsRotation(TweenProperty p) { return p == TweenProperty::Rotation || p == TweenProperty::LocalRotation; }

}  // namespace

bool TweenRecord::Matches(const Object& o) const {
  return owner == &o || static_cast<const Object*>(ownerObject) == &o;
}

// ----- values -----

TweenValue TweenRecord::ReadField() const {
  switch (type) {
    case TweenValueType::Float:
      return PackAt<float>(target);
    case TweenValueType::Int:
      return PackAt<int>(target);
    case TweenValueType::Vector2:
      return PackAt<Vector2>(target);
    case TweenValueType::Vector3:
      return PackAt<Vector3>(target);
    case TweenValueType::Color:
      return PackAt<Color>(target);
  }
  return {};
}

void TweenRecord::WriteField(const TweenValue& value) const {
  switch (type) {
    case TweenValueType::Float:
      return UnpackAt<float>(target, value);
    case TweenValueType::Int:
      return UnpackAt<int>(target, value);
    case TweenValueType::Vector2:
      return UnpackAt<Vector2>(target, value);
    case TweenValueType::Vector3:
      return UnpackAt<Vector3>(target, value);
    case TweenValueType::Color:
      return UnpackAt<Color>(target, value);
  }
}

TweenValue TweenRecord::Read() const {
  switch (property) {
    case TweenProperty::Position:
      return TweenTraits<Vector3>::Pack(AsTransform(target).position());
    case TweenProperty::LocalPosition:
      return TweenTraits<Vector3>::Pack(AsTransform(target).localPosition);
    case TweenProperty::AnchoredPosition:
      return TweenTraits<Vector2>::Pack(AsRect(target).anchoredPosition);
    case TweenProperty::LocalScale:
      return TweenTraits<Vector3>::Pack(AsTransform(target).localScale);
    case TweenProperty::Rotation:
      return TweenTraits<float>::Pack(AsTransform(target).rotationZ());
    case TweenProperty::LocalRotation:
      return TweenTraits<float>::Pack(AsTransform(target).localEulerAngles.z);
    case TweenProperty::Field:
      return ReadField();
    case TweenProperty::FieldAlpha:
      return TweenTraits<float>::Pack(static_cast<Color*>(target)->a);
    case TweenProperty::Accessor:
      return get();
  }
  return {};
}

void TweenRecord::Write(const TweenValue& value) const {
  switch (property) {
    case TweenProperty::Position:
      return AsTransform(target).SetPosition(TweenTraits<Vector3>::Unpack(value));
    case TweenProperty::LocalPosition:
      AsTransform(target).localPosition = TweenTraits<Vector3>::Unpack(value);
      return;
    case TweenProperty::AnchoredPosition:
      AsRect(target).anchoredPosition = TweenTraits<Vector2>::Unpack(value);
      return;
    case TweenProperty::LocalScale:
      AsTransform(target).localScale = TweenTraits<Vector3>::Unpack(value);
      return;
    case TweenProperty::Rotation:
      return AsTransform(target).SetRotationZ(value.v[0]);
    case TweenProperty::LocalRotation:
      AsTransform(target).localEulerAngles.z = value.v[0];
      return;
    case TweenProperty::Field:
      return WriteField(value);
    case TweenProperty::FieldAlpha:
      static_cast<Color*>(target)->a = value.v[0];
      return;
    case TweenProperty::Accessor:
      return set(value);
  }
}

// The standard rotation takes the short way round; everything else goes straight.
TweenValue TweenRecord::ChangeTo(const TweenValue& end) const {
  if (IsRotation(property) && rotateMode == RotateMode::Fast)
    return TweenTraits<float>::Pack(Mathf::DeltaAngle(start.v[0], end.v[0]));
  return end - start;
}

void TweenRecord::Capture() {
  start = Read();
  change = relative ? to : ChangeTo(to);  // a relative turn is the full amount in either mode
  captured = true;
}

void TweenRecord::SetValues(const TweenValue& from, const TweenValue& end) {
  start = from;
  change = ChangeTo(end);
  captured = true;
}

void TweenRecord::From() {
  if (captured || delayDone) return;
  const TweenValue current = Read();
  start = relative ? current + to : to;
  change = relative ? to * -1.0f : ChangeTo(current);
  captured = true;
  Write(start);
}

void TweenRecord::Apply() const {
  float t = duration > 0 ? position / duration : 1;
  if (loopType == LoopType::Yoyo && (loop & 1)) t = 1 - t;
  Write(start + change * Evaluate(ease, t));
}

// ----- time -----

void TweenRecord::Advance(float delta) {
  if (duration <= 0) {
    position = 0;
    loop = loops < 0 ? 0 : loops - 1;
    return;
  }
  position += delta;
  if (position < duration) return;
  const int passed = static_cast<int>(std::min(std::floor(position / duration), 1e6f));
  if (loops >= 0 && loop + passed >= loops) {
    loop = loops - 1;
    position = duration;
    return;
  }
  position = std::max(0.0f, position - passed * duration);
  loop = loops < 0 ? (loop + passed) % 2 : loop + passed;
}

void TweenRecord::Retreat(float delta) {
  position -= delta;
  if (position >= 0) return;
  const int crossed = duration > 0 ? static_cast<int>(std::ceil(-position / duration)) : loop + 1;
  if (loop - crossed < 0) {  // back at the very start: stop there
    loop = 0;
    position = 0;
    playing = false;
    return;
  }
  loop -= crossed;
  position = std::min(duration, position + crossed * duration);
}

bool TweenRecord::AtEnd() const {
  return loops >= 0 && !backwards && loop >= loops - 1 && position >= duration;
}

void TweenRecord::Begin() {
  delayDone = true;
  if (!captured) Capture();
  if (!startFired) {
    startFired = true;
    if (onStart) onStart();
  }
}

void TweenRecord::Step(float delta) {
  if (!delayDone) {
    waited += delta;
    if (waited < delay) return;
    delta = waited - delay;  // the rest of this frame already counts
    Begin();
    if (!Alive() || !Moving()) return;
  }
  if (backwards)
    Retreat(delta);
  else
    Advance(delta);
  Apply();
  if (onUpdate) onUpdate();
  if (Alive() && !complete && AtEnd()) Finish();
}

// Callbacks may restart or kill this tween; auto-kill applies only if it is still finished.
void TweenRecord::Finish() {
  complete = true;
  if (onComplete) onComplete();
  if (complete && autoKill) killed = true;
}

void TweenRecord::Complete() {
  if (!Alive() || complete) return;
  if (!delayDone) {
    Begin();
    if (!Alive() || complete) return;
  }
  backwards = false;
  loop = loops < 0 ? 0 : loops - 1;
  position = std::max(duration, 0.0f);
  Apply();
  if (onUpdate) onUpdate();
  if (Alive() && !complete) Finish();
}

void TweenRecord::ToStart() {
  position = 0;
  loop = 0;
  backwards = false;
  complete = false;
  delayDone = false;
  if (captured) Write(start);
}

void TweenRecord::Restart(bool includeDelay) {
  if (!Alive()) return;
  ToStart();
  waited = includeDelay ? 0 : delay;
  playing = true;
}

void TweenRecord::Rewind() {
  if (!Alive()) return;
  ToStart();
  waited = 0;
  playing = false;
}

}  // namespace Engine
