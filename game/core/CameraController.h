#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/core/AudioListener.h"

namespace Tessel {

// Holds the main scene's camera and audio listener, both set by designers.
class CameraController : public Engine::Component {
 public:
  Engine::Ref<Engine::Camera> camera;
  Engine::Ref<Tessel::AudioListener> audioListener;

  Engine::Camera* Camera() const { return camera.Get(); }
  Tessel::AudioListener* AudioListener() const { return audioListener.Get(); }
};

}  // namespace Tessel
