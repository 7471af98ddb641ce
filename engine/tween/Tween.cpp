#include "engine/tween/Tween.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenRecord.h"

namespace Engine {

std::shared_ptr<TweenRecord> Tween::Live() const {
  std::shared_ptr<TweenRecord> r = record.lock();
  return r && r->Alive() ? r : nullptr;
}

// ----- settings -----

namespace {

// Applies fn to the live record and hands the handle back for chaining.
template <class Fn>
Tween& Set(Tween& self, const std::shared_ptr<TweenRecord>& r, Fn fn) {
  if (r) fn(*r);
  return self;
}

}  // namespace

Tween& Tween::SetDelay(float seconds) {
  return Set(*this, Live(), [&](TweenRecord& r) { r.delay = std::max(0.0f, seconds); });
}
Tween& Tween::SetEase(Ease ease) {
  return Set(*this, Live(), [&](TweenRecord& r) { r.ease = ease; });
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
  return Set(*this, Live(), [&](TweenRecord& r) { r.ignoreTimeScale = ignoreTimeScale; });
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  return Set(*this, Live(), [&](TweenRecord& r) {
    r.loops = loops < 0 ? -1 : std::max(1, loops);
    r.loopType = type;
  });
}
Tween& Tween::SetAutoKill(bool autoKill) {
  return Set(*this, Live(), [&](TweenRecord& r) { r.autoKill = autoKill; });
}
Tween& Tween::SetRelative(bool relative) {
  return Set(*this, Live(), [&](TweenRecord& r) { r.relative = relative; });
}
Tween& Tween::SetLink(const Object& alsoDiesWith) {
  return Set(*this, Live(), [&](TweenRecord& r) { r.linkToken = alsoDiesWith.Token(); });
}
Tween& Tween::From() {
  return Set(*this, Live(), [](TweenRecord& r) { r.From(); });
}
Tween& Tween::OnStart(std::function<void()> fn) {
  return Set(*this, Live(), [&](TweenRecord& r) { r.onStart = std::move(fn); });
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  return Set(*this, Live(), [&](TweenRecord& r) { r.onUpdate = std::move(fn); });
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  return Set(*this, Live(), [&](TweenRecord& r) { r.onComplete = std::move(fn); });
}

Tween& Tween::ChangeRawValues(TweenValueType type, TweenValue from, TweenValue to) {
  return Set(*this, Live(), [&](TweenRecord& r) {
    if (type != r.type) {
      Log::Warning(std::string("Tween::ChangeValues: the tween drives values of type ") +
                   TweenValueTypeName(r.type) + ", not " + TweenValueTypeName(type) +
                   "; they are left as they were");
      return;
    }
    r.SetValues(from, to);
  });
}

bool Tween::HasValues() const {
  auto r = Live();
  return r && r->captured;
}
TweenValue Tween::RawStartValue() const {
  auto r = Live();
  return r && r->captured ? r->start : TweenValue{};
}
TweenValue Tween::RawEndValue() const {
  auto r = Live();
  return r && r->captured ? r->End() : TweenValue{};
}

// ----- control -----

void Tween::Play() {
  if (auto r = Live()) r->playing = true;
}
void Tween::Pause() {
  if (auto r = Live()) r->playing = false;
}
void Tween::PlayForward() {
  if (auto r = Live()) {
    r->backwards = false;
    r->playing = true;
  }
}
void Tween::PlayBackwards() {
  auto r = Live();
  if (!r || !r->delayDone) return;  // nothing to go back over yet
  r->backwards = true;
  r->complete = false;
  r->playing = true;
}
void Tween::Restart(bool includeDelay) {
  if (auto r = Live()) r->Restart(includeDelay);
}
void Tween::Rewind() {
  if (auto r = Live()) r->Rewind();
}
void Tween::Complete() {
  if (auto r = Live()) r->Complete();
}
void Tween::Kill(bool complete) {
  auto r = Live();
  if (!r) return;
  if (complete) r->Complete();
  r->killed = true;
}

// ----- state -----

bool Tween::IsActive() const { return Live() != nullptr; }
bool Tween::IsPlaying() const {
  auto r = Live();
  return r && r->Moving();
}
bool Tween::IsComplete() const {
  auto r = Live();
  return r && r->complete;
}

}  // namespace Engine
