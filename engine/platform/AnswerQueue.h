#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace Engine {

class AnswerPump;

// The one way a worker thread hands an answer back to the game (HTTP responses, platform
// checks, anything else done off the main thread). Each world has one queue; its pump runs the
// answers on the main thread in the update phase, never inside the call that asked.
//
//   auto slot = AnswerQueue::Current().Open({"GET " + url, timeout, owner, cancel});  // main thread
//   std::thread([slot] { Result r = Work(); slot->Answer([r] { Use(r); }, r.timedOut); });
//
// Every slot is answered once, from any thread; the closure given to Answer runs on the main
// thread (and is destroyed there), unless the owner has died first: then the answer is dropped
// and `cancel` is called so the work can stop early.
//
// When the answer runs is the host's choice of Delivery:
// - Scheduled (the simulator and tests): at the game time of the request plus a latency drawn
//   from the run's seed, from the settings kLatencyMinKey to kLatencyMaxKey (0.05 to 0.4 s),
//   never later than the timeout. A late worker makes that frame wait for it. An answer marked
//   timed out runs at the request's time plus its timeout instead. So equal seeds give equal runs
//   however fast the machine or the server is. The draws use a stream of their own: asking does
//   not shift any other random number of the run.
// - OnArrival (the window): in the first frame after the worker answered.
class AnswerQueue {
 public:
  enum class Delivery { Scheduled, OnArrival };

  static constexpr const char* kLatencyMinKey = "answer_latency_min";
  static constexpr const char* kLatencyMaxKey = "answer_latency_max";
  static constexpr double kDefaultLatencyMin = 0.05;
  static constexpr double kDefaultLatencyMax = 0.4;

  struct Ask {
    std::string what;  // names the request in the trace ("GET http://…")
    double timeoutSeconds = std::numeric_limits<double>::infinity();  // when the worker gives up
    std::shared_ptr<LifeToken> owner;                                 // null: the answer is always wanted
    std::function<void()> cancel;                                     // main thread; optional
    double leastSeconds = 0;  // a scheduled answer never comes sooner than this
  };

  class Slot {
   public:
    // Any thread, once. `timedOut`: the worker gave up at the timeout without an answer.
    void Answer(std::function<void()> deliver, bool timedOut = false);
    // Main thread: the answer has run or was dropped.
    bool Settled() const { return settled; }

   private:
    friend class AnswerQueue;
    bool WaitForAnswer();  // true once answered; warns while a worker is very late

    mutable std::mutex mutex;
    std::condition_variable answeredCv;
    bool answered = false;
    bool timedOut = false;
    uint64_t arrival = 0;  // order of arrival across all slots
    std::function<void()> deliver;

    // Main thread only.
    Ask ask;
    uint64_t order = 0;
    double askedAt = 0;
    double scheduledAt = 0;
    bool settled = false;
  };

  // What the trace records of each answer that ran.
  struct Delivered {
    std::string what;
    double askedAt = 0;
    double at = 0;  // the game time of the frame it ran in
    bool timedOut = false;
  };

  AnswerQueue();
  AnswerQueue(const AnswerQueue&) = delete;
  AnswerQueue& operator=(const AnswerQueue&) = delete;

  // The current world's queue; adds its pump on first use.
  static AnswerQueue& Current();

  // Set by the host when it boots a world, before anything is asked.
  void SetDelivery(Delivery delivery, uint64_t seed);
  Delivery GetDelivery() const { return delivery; }

  // Main thread.
  std::shared_ptr<Slot> Open(Ask ask);
  // Runs what is due at game time `now`; called every frame by the pump.
  void Pump(double now);
  size_t Pending() const { return slots.size(); }

  // Called after each answer has run (the simulator's trace).
  std::function<void(const Delivered&)> onDelivered;

 private:
  struct Ready {
    std::shared_ptr<Slot> slot;
    double due = 0;
  };

  double DrawLatency();
  bool IsDue(Slot& slot, double now, double& due);
  void Drop(Slot& slot);
  void Run(Ready& ready, double now);
  void EnsurePump();

  Delivery delivery = Delivery::Scheduled;
  std::mt19937_64 latencies;
  std::vector<std::shared_ptr<Slot>> slots;  // in the order asked
  uint64_t nextOrder = 0;
  Ref<AnswerPump> pump;
};

}  // namespace Engine
