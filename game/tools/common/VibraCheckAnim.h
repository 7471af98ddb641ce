#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace Tessel {

// Turns the "Vibra" event of designers' animations into a short vibration.
class VibraCheckAnim : public Engine::Component {
 public:
  static constexpr long kMilliseconds = 30;

  void Vibra();

  bool Invoke(std::string_view operation) override;
  // Whether an animation event of that name reaches an operation here.
  static bool Offers(std::string_view operation);
};

}  // namespace Tessel
