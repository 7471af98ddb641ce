#pragma once

namespace Engine {

// simulator's --network) turns it off.
class Reachability {
 public:
  static bool IsReachable();
  static void SetReachable(bool reachable);
};

}  // namespace Engine
