#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Content {

// Draws a pulled tongue: its length reaches from where it leaves the mouth to this object (the
// tip the finger drags), stretched and turned to follow the tip wherever it goes.
class TongueStretch : public Engine::Component {
 public:
  static constexpr float kShortest = 0.05f;  // world units, so a tongue at rest keeps a sliver

  Engine::Ref<Engine::Transform> root;  // where the tongue leaves the mouth
  Engine::Ref<Engine::Transform> body;  // the length, drawn upright, `length` long at scale 1
  Engine::Ref<Engine::Transform> tip;   // the tip's picture, turned with the length
  float length = 1;

 protected:
  void OnEnable() override { Follow(); }
  void LateUpdate() override { Follow(); }

 private:
  void Follow();
};

}  // namespace Content
