#pragma once

namespace Engine {
class GameObject;
}
namespace Tessel {
class AdManager;
class StandInAdCard;
class StandInBanner;
namespace UI {
class UILoadingAds;
}
}  // namespace Tessel

namespace Content {

// The advertising objects of the main scene: the ad facade with its mediation controller on its
// first child, the countdown screen before an in-level interstitial, and the card that shows a
// full-screen ad of the local stand-in SDK, and the strip of its banner at the bottom of the
// screen (the strip the screens leave free, UiBuild's bannerStrip). Objects are named after the
// fields that hold them.
class AdsBuilder {
 public:
  static constexpr int countdownOrder = 400;
  static constexpr int adCardOrder = 1000;  // over everything, as a real ad would be
  static constexpr int bannerOrder = 950;   // over the game; a full-screen ad covers it
  static constexpr float loadingStartScale = 0.6f;

  static Tessel::AdManager& BuildAdManager(Engine::GameObject* parent = nullptr);
  // Starts hidden; the facade shows it.
  static Tessel::UI::UILoadingAds& BuildLoadingAds(Engine::GameObject* parent = nullptr);
  static Tessel::StandInAdCard& BuildAdCard(Engine::GameObject* parent = nullptr);
  static Tessel::StandInBanner& BuildBanner(Engine::GameObject* parent = nullptr);
};

}  // namespace Content
