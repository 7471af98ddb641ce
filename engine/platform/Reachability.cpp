#include "engine/platform/Reachability.h"

#include "engine/platform/Settings.h"

namespace Engine {

bool Reachability::IsReachable() { return Settings::GetBool("network", true); }
void Reachability::SetReachable(bool reachable) { Settings::Set("network", reachable); }

}  // namespace Engine
