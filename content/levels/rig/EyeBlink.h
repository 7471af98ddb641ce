#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace Content {

// The character blinks now and then: the closed lids show over the eyes for a moment. It blinks
// while the conversation or a step is on, never in the finale, so the photo of the finished look
// has its eyes open. The rhythm is fixed rather than drawn, so seeded runs stay the same runs.
class EyeBlink : public Engine::Component {
 public:
  static constexpr float closedSeconds = 0.14f;
  static constexpr float gaps[] = {3.2f, 4.1f, 2.6f, 3.7f};  // seconds between blinks, in turn

  Engine::Ref<Engine::SpriteRenderer> lids;

  bool IsClosed() const { return lids && lids->IsEnabled(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  static bool LevelIsPlaying();

  float untilNext = gaps[0];
  float closedFor = 0;
  int gap = 0;
};

}  // namespace Content
