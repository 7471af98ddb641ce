#pragma once

namespace Tessel::Utilities {

// How an AutoDestructor removes its object when its time is up.
enum class TypeDestroy { Disable = 0, PutToPool = 1, Destroy = 2 };

}  // namespace Tessel::Utilities
