#pragma once

#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/time/Time.h"

namespace Engine {

// Runs every started routine of a world. Routines resume in the order they were started; one
// started during the pass first runs at its start and is resumed from the next pass on.
class RoutineRunner {
 public:
  RoutineHandle Start(Routine routine, const Component* owner);
  void Update(const TimeState& time);
  void StopOwnedBy(const Component* owner);
  void Cancel(const std::shared_ptr<RoutineRecord>& record);
  void Clear();
  size_t Count() const;

 private:
  std::shared_ptr<RoutineRecord> Launch(Routine routine, const Component* owner);
  bool Ready(RoutineRecord& record, const TimeState& time);
  void Resume(const std::shared_ptr<RoutineRecord>& record);
  void Finish(RoutineRecord& record);
  void Compact();

  std::vector<std::shared_ptr<RoutineRecord>> records;
  std::vector<RoutineRecord*> resuming;  // records being resumed, innermost last
  friend struct RoutineChildAwaiter;
};

}  // namespace Engine
