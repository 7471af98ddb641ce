#pragma once

namespace Tessel {

// The player's answer to the consent popup as the ad services are told it: consent is given only
// when the stored answer is "agreed"; declined or never answered counts as no consent.
class AdConsent {
 public:
  static bool IsGiven();
};

}  // namespace Tessel
