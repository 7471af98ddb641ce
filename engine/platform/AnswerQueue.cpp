#include "engine/platform/AnswerQueue.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AnswerPump.h"
#include "engine/platform/Settings.h"

namespace Engine {

namespace {

// Arrival order across every world's slots; only its order is ever compared.
std::atomic<uint64_t> arrivals{0};

// Keeps the latency stream apart from one seeded with the same number elsewhere.
constexpr uint64_t kStreamSalt = 0x9e3779b97f4a7c15ull;

constexpr double kLongestLatency = 3600;
constexpr auto kLateWarning = std::chrono::seconds(10);

}  // namespace

void AnswerQueue::Slot::Answer(std::function<void()> fn, bool gaveUp) {
  {
    std::lock_guard lock(mutex);
    if (answered) return;  // a second answer would run against state the first one changed
    answered = true;
    timedOut = gaveUp;
    arrival = ++arrivals;
    deliver = std::move(fn);
  }
  answeredCv.notify_all();
}

bool AnswerQueue::Slot::WaitForAnswer() {
  std::unique_lock lock(mutex);
  while (!answeredCv.wait_for(lock, kLateWarning, [this] { return answered; }))
    Log::Warning("the game waits for the answer to '" + ask.what + "', which is late");
  return answered;
}

AnswerQueue::AnswerQueue() { SetDelivery(Delivery::Scheduled, 0); }

AnswerQueue& AnswerQueue::Current() {
  AnswerQueue& queue = World::Current().Subsystem<AnswerQueue>();
  queue.EnsurePump();
  return queue;
}

void AnswerQueue::SetDelivery(Delivery policy, uint64_t seed) {
  delivery = policy;
  latencies.seed(seed ^ kStreamSalt);
}

double AnswerQueue::DrawLatency() {
  const double low = Settings::GetNumber(kLatencyMinKey, kDefaultLatencyMin, 0, kLongestLatency);
  const double high =
      std::max(low, Settings::GetNumber(kLatencyMaxKey, kDefaultLatencyMax, 0, kLongestLatency));
  // 53 random bits as a fraction: the same number from every standard library.
  const double unit = static_cast<double>(latencies() >> 11) * 0x1p-53;
  return low + (high - low) * unit;
}

std::shared_ptr<AnswerQueue::Slot> AnswerQueue::Open(Ask ask) {
  auto slot = std::make_shared<Slot>();
  const double latency = std::max(ask.leastSeconds, DrawLatency());  // drawn in both deliveries alike
  slot->askedAt = World::Current().time.unscaledTime;
  slot->scheduledAt = slot->askedAt + std::min(latency, ask.timeoutSeconds);
  slot->order = nextOrder++;
  slot->ask = std::move(ask);
  slots.push_back(slot);
  return slot;
}

// Whether the slot's answer runs this frame, and at which game time it was due.
bool AnswerQueue::IsDue(Slot& slot, double now, double& due) {
  if (delivery == Delivery::OnArrival) {
    std::lock_guard lock(slot.mutex);
    due = now;
    return slot.answered;
  }
  if (now < slot.scheduledAt) return false;
  slot.WaitForAnswer();
  bool gaveUp = false;
  {
    std::lock_guard lock(slot.mutex);
    gaveUp = slot.timedOut;
  }
  const bool limited = std::isfinite(slot.ask.timeoutSeconds);
  due = gaveUp && limited ? slot.askedAt + slot.ask.timeoutSeconds : slot.scheduledAt;
  return now >= due;
}

void AnswerQueue::Drop(Slot& slot) {
  slot.settled = true;
  if (slot.ask.cancel) Guard::Run(slot.ask.cancel, [&] { return "cancelling '" + slot.ask.what + "'"; });
  std::function<void()> unused;
  std::lock_guard lock(slot.mutex);
  unused.swap(slot.deliver);  // its captures end here, on the main thread
}

void AnswerQueue::Pump(double now) {
  std::vector<Ready> ready;
  std::vector<std::shared_ptr<Slot>> dropped;
  std::erase_if(slots, [&](const std::shared_ptr<Slot>& slot) {
    double due = 0;
    if (slot->ask.owner && !slot->ask.owner->alive)
      dropped.push_back(slot);
    else if (IsDue(*slot, now, due))
      ready.push_back({slot, due});
    else
      return false;
    return true;
  });
  for (auto& slot : dropped) Drop(*slot);
  // Scheduled answers run by their time, then by the order asked; the window's as they came.
  std::sort(ready.begin(), ready.end(), [this](const Ready& a, const Ready& b) {
    if (delivery == Delivery::OnArrival) return a.slot->arrival < b.slot->arrival;
    if (a.due != b.due) return a.due < b.due;
    return a.slot->order < b.slot->order;
  });
  for (Ready& r : ready) Run(r, now);
}

void AnswerQueue::Run(Ready& ready, double now) {
  Slot& slot = *ready.slot;
  if (slot.ask.owner && !slot.ask.owner->alive) return Drop(slot);
  std::function<void()> fn;
  bool gaveUp = false;
  {
    std::lock_guard lock(slot.mutex);
    fn.swap(slot.deliver);
    gaveUp = slot.timedOut;
  }
  slot.settled = true;
  if (fn) Guard::Run(fn, [&] { return "the answer to '" + slot.ask.what + "'"; });
  if (onDelivered) onDelivered(Delivered{slot.ask.what, slot.askedAt, now, gaveUp});
}

void AnswerQueue::EnsurePump() {
  if (pump) return;
  GameObject& object = GameObject::Create("WorkerAnswers");
  World::Current().DontDestroyOnLoad(&object);
  pump = &object.AddComponent<AnswerPump>();
}

}  // namespace Engine
