#include "engine/core/FrameProfile.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace Engine {

namespace {
std::atomic<bool> enabled{false};
std::atomic<std::thread::id> recorder;
thread_local FrameProfile::Scope* innermost = nullptr;

std::vector<FrameProfile::Part>& Parts() {
  static std::vector<FrameProfile::Part> parts;
  return parts;
}
}  // namespace

void FrameProfile::SetEnabled(bool on) {
  recorder = std::this_thread::get_id();
  enabled = on;
  Parts().clear();
}

bool FrameProfile::IsEnabled() { return enabled; }

std::vector<FrameProfile::Part> FrameProfile::TakeParts() {
  std::vector<Part> parts = std::move(Parts());
  Parts().clear();
  std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.ms > b.ms; });
  return parts;
}

FrameProfile::Scope::Scope(std::string_view kind, std::string_view name) {
  if (!enabled.load(std::memory_order_relaxed) || std::this_thread::get_id() != recorder.load()) return;
  active = true;
  label = kind;
  if (!name.empty()) label.append(" ").append(name);
  outer = innermost;
  innermost = this;
  start = std::chrono::steady_clock::now();
}

FrameProfile::Scope::~Scope() {
  if (!active) return;
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  innermost = outer;
  if (outer) outer->innerMs += ms;
  auto& parts = Parts();
  auto found = std::find_if(parts.begin(), parts.end(), [&](const Part& p) { return p.label == label; });
  if (found == parts.end()) found = parts.insert(parts.end(), {label, 0});
  found->ms += ms - innerMs;
}

}  // namespace Engine
