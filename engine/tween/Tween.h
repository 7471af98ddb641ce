#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenValue.h"

namespace Engine {

class Object;
struct TweenRecord;

// Restart plays every loop from the start; Yoyo plays every other loop backwards.
enum class LoopType { Restart, Yoyo };
// Fast turns the short way (never more than 180 degrees); FastBeyond360 turns the whole
// difference, so 0 to 1800 spins five times.
enum class RotateMode { Fast, FastBeyond360 };

// A weak, cheap-to-copy handle to a running tween (see Tweens for starting one):
//   Tweens::Move(t, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([this] { Open(); });
// Every call is ignored once the tween is dead: killed, finished with auto-kill, or its target
// (or linked object) destroyed. A tween starts playing at once; its start value is read when
// its delay is over.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::weak_ptr<TweenRecord> record) : record(std::move(record)) {}

  // ----- settings, chainable -----
  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);               // out-quad unless set
  Tween& SetUpdate(bool ignoreTimeScale);  // true: runs on unscaled time, also while paused
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: forever
  Tween& SetAutoKill(bool autoKill);           // false: kept when finished, so it can be restarted
  Tween& SetRelative(bool relative = true);    // the end value is an offset from the start value
  Tween& SetLink(const Object& alsoDiesWith);  // e.g. the component that its callbacks call
  // Turns it around before it starts: the target jumps to the end value (the offset from its
  // current value, when relative) and tweens back to where it is now.
  Tween& From();
  Tween& OnStart(std::function<void()> fn);     // once, when the first delay is over
  Tween& OnUpdate(std::function<void()> fn);    // every frame it moves, after the value is set
  Tween& OnComplete(std::function<void()> fn);  // once each time it reaches its end

  // New start and end values (absolute), used from now on; T must be the tweened type.
  template <class T>
  Tween& ChangeValues(T from, T to) {
    return ChangeRawValues(TweenTraits<T>::type, TweenTraits<T>::Pack(from), TweenTraits<T>::Pack(to));
  }
  Tween& ChangeRawValues(TweenValueType type, TweenValue from, TweenValue to);
  // The packed start and end values, known once it has started (or after From/ChangeValues).
  bool HasValues() const;
  TweenValue RawStartValue() const;
  TweenValue RawEndValue() const;

  // ----- control -----
  void Play();  // resumes in the direction it last played
  void Pause();
  void PlayForward();
  void PlayBackwards();                    // back to the start, where it stops; no completion
  void Restart(bool includeDelay = true);  // from the start values it read the first time
  void Rewind();                           // to the start values at once, paused
  void Complete();                         // to the end at once, with its completion (infinite loops too)
  void Kill(bool complete = false);

  // ----- state -----
  bool IsActive() const;    // not dead
  bool IsPlaying() const;   // active, not paused and not finished
  bool IsComplete() const;  // active and at its end (kept with SetAutoKill(false))

 private:
  std::shared_ptr<TweenRecord> Live() const;  // held while a call may run callbacks
  std::weak_ptr<TweenRecord> record;
};

}  // namespace Engine
