#include "engine/routine/RoutineRunner.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

RoutineHandle RoutineRunner::Start(Routine routine, const Component* owner) {
  return RoutineHandle(Launch(std::move(routine), owner));
}

std::shared_ptr<RoutineRecord> RoutineRunner::Launch(Routine routine, const Component* owner) {
  if (!routine.Valid()) return nullptr;
  auto record = std::make_shared<RoutineRecord>();
  record->handle = routine.Release();
  record->owner = owner;
  if (owner) record->ownerToken = static_cast<const Object*>(owner)->Token();
  records.push_back(record);
  Resume(record);  // runs at once up to its first wait
  return record;
}

bool RoutineRunner::Ready(RoutineRecord& record, const TimeState& time) {
  auto& p = record.handle.promise();
  switch (p.wait) {
    case Routine::WaitKind::None:
    case Routine::WaitKind::Frame: return true;
    case Routine::WaitKind::Scaled: return time.time >= p.until;
    case Routine::WaitKind::Real: return time.unscaledTime >= p.until;
    case Routine::WaitKind::Until:
      try {
        return !p.predicate || p.predicate();
      } catch (const std::exception& e) {
        Log::Error(std::string("routine wait condition threw: ") + e.what());
        return true;
      }
    case Routine::WaitKind::Child: {
      auto child = p.child.lock();
      return !child || child->done;
    }
  }
  return true;
}

void RoutineRunner::Update(const TimeState& time) {
  const size_t count = records.size();  // routines started during this pass wait for the next
  for (size_t i = 0; i < count; ++i) {
    auto record = records[i];
    if (record->done) continue;
    if (record->ownerToken && !record->ownerToken->alive) {
      Finish(*record);
      continue;
    }
    if (Ready(*record, time)) Resume(record);
  }
  Compact();
}

void RoutineRunner::Resume(const std::shared_ptr<RoutineRecord>& record) {
  auto& p = record->handle.promise();
  p.wait = Routine::WaitKind::None;
  p.predicate = nullptr;
  record->running = true;
  resuming.push_back(record.get());
  record->handle.resume();
  resuming.pop_back();
  record->running = false;
  if (p.error) {
    try {
      std::rethrow_exception(p.error);
    } catch (const std::exception& e) {
      Log::Error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
      Log::Error("routine ended by an unknown exception");
    }
    Finish(*record);
  } else if (record->handle.done() || record->cancelled) {
    Finish(*record);
  } else {
    record->child = p.child;
  }
}

void RoutineRunner::Finish(RoutineRecord& record) {
  record.done = true;
  if (record.handle && !record.running) {
    record.handle.destroy();
    record.handle = {};
  }
}

void RoutineRunner::Cancel(const std::shared_ptr<RoutineRecord>& record) {
  if (!record || record->done) return;
  record->cancelled = true;
  if (auto child = record->child.lock()) Cancel(child);
  if (!record->running) Finish(*record);  // a running one is finished when it next suspends
}

void RoutineRunner::StopOwnedBy(const Component* owner) {
  for (size_t i = 0; i < records.size(); ++i)
    if (records[i]->owner == owner) Cancel(records[i]);
}

void RoutineRunner::Compact() {
  std::erase_if(records, [](const auto& r) { return r->done && !r->running; });
}

void RoutineRunner::Clear() {
  for (auto& r : records) Cancel(r);
  records.clear();
}

size_t RoutineRunner::Count() const {
  return std::count_if(records.begin(), records.end(), [](const auto& r) { return !r->done; });
}

bool RoutineChildAwaiter::await_suspend(Routine::Handle parent) {
  auto& runner = World::Current().routines;
  const Component* owner = runner.resuming.empty() ? nullptr : runner.resuming.back()->owner;
  auto started = runner.Launch(std::move(child), owner);
  if (!started || started->done) return false;  // finished at once: carry on without a frame's delay
  parent.promise().wait = Routine::WaitKind::Child;
  parent.promise().child = started;
  return true;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
  h.promise().wait = Routine::WaitKind::Scaled;
  h.promise().until = World::Current().time.time + seconds;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
  h.promise().wait = Routine::WaitKind::Real;
  h.promise().until = World::Current().time.unscaledTime + seconds;
}

void RoutineHandle::Stop() {
  if (auto r = record.lock()) World::Current().routines.Cancel(r);
}

Routine Routine::Delay(float seconds, std::function<void()> fn, bool realtime) {
  if (realtime)
    co_await WaitRealSeconds{seconds};
  else
    co_await WaitSeconds{seconds};
  if (fn) fn();
}

Routine Routine::Repeat(float interval, std::function<void()> fn, bool realtime) {
  for (;;) {
    if (realtime)
      co_await WaitRealSeconds{interval};
    else
      co_await WaitSeconds{interval};
    if (fn) fn();
  }
}

}  // namespace Engine
