#pragma once

#include <functional>

#include "engine/core/Ref.h"

namespace Engine {

class Component;

// whose component is gone is skipped and dropped).
class AppState {
 public:
  using PauseListener = std::function<void(bool paused)>;
  static void SubscribePause(const Component& owner, PauseListener listener);
  static void SubscribeBack(const Component& owner, std::function<void()> listener);
  static void SetPaused(bool paused);  // true = the app went to the background
  static bool IsPaused();
  static void PressBack();
  static void Clear();
};

}  // namespace Engine
