#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/ads/PopupBuilder.h"
#include "engine/platform/Reachability.h"
#include "engine/ui/EventSystem.h"
#include "sdk/core/Services.h"
#include "sdk/review/IReview.h"
#include "tests/game/core/CoreTestWorld.h"

namespace Tessel::Testing {

// The in-app review answering only when the test says so, so a test can look at the popup
// between the request, the launch and the end of the review.
class ManualReview : public Sdk::IReview {
 public:
  void RequestReviewFlow(
      const Sdk::Requester&,
      std::function<void(Sdk::ReviewErrorCode, std::optional<Sdk::ReviewTicket>)> done) override {
    ++requests;
    pendingRequest = std::move(done);
  }
  void LaunchReviewFlow(const Sdk::Requester&, const Sdk::ReviewTicket& ticket,
                        std::function<void(Sdk::ReviewErrorCode)> done) override {
    launchedTickets.push_back(ticket.id);
    pendingLaunch = std::move(done);
  }
  void AnswerRequest(Sdk::ReviewErrorCode code) {
    auto done = std::exchange(pendingRequest, nullptr);
    std::optional<Sdk::ReviewTicket> ticket;
    if (code == Sdk::ReviewErrorCode::NoError) ticket = Sdk::ReviewTicket{41};
    done(code, ticket);
  }
  void AnswerLaunch(Sdk::ReviewErrorCode code) { std::exchange(pendingLaunch, nullptr)(code); }

  int requests = 0;
  std::vector<uint64_t> launchedTickets;
  std::function<void(Sdk::ReviewErrorCode, std::optional<Sdk::ReviewTicket>)> pendingRequest;
  std::function<void(Sdk::ReviewErrorCode)> pendingLaunch;
};

// The core world with the popups' templates; the network is back on after every test.
class PopupTestWorld : public CoreTestWorld {
 protected:
  PopupTestWorld() { Content::PopupBuilder::RegisterTemplates(*world); }
  ~PopupTestWorld() override { Engine::Reachability::SetReachable(true); }

  // Clicks the active, interactable control of that name, as the simulator's `tap` does.
  static bool Tap(const std::string& name) {
    Engine::Button* button = Engine::EventSystem::Current().FindClickable(name);
    return button && button->Click();
  }
  static bool Tappable(const std::string& name) {
    return Engine::EventSystem::Current().FindClickable(name) != nullptr;
  }
};

}  // namespace Tessel::Testing
