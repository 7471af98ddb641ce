#pragma once

namespace Engine {

// How a tween's progress (0..1 of its duration) maps to progress of its value. "In" starts
// slow, "Out" ends slow, "InOut" does both; Back overshoots, Elastic springs, Bounce bounces.
// clang-format off
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
// clang-format on

// The eased progress for t in 0..1 (clamped): 0 at 0 and 1 at 1; Back and Elastic leave
// 0..1 in between.
float Evaluate(Ease ease, float t);

}  // namespace Engine
