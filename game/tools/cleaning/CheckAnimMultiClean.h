#pragma once

#include "game/tools/cleaning/CheckAnimClean.h"

namespace Tessel {

// The relay of a multi-mask cleaning tool; its events are those of CheckAnimClean.
class CheckAnimMultiClean : public CheckAnimClean {};

}  // namespace Tessel
