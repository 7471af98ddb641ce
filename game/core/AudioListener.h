#pragma once

#include "engine/core/Component.h"

namespace Tessel {

// Marks the object whose position sound is heard from. The engine's mixer is not positional,
// so the listener carries no state; the camera holder keeps it for the screens that ask.
class AudioListener : public Engine::Component {};

}  // namespace Tessel
