#pragma once

#include <functional>

#include "sdk/appopen/AdValue.h"
#include "sdk/appopen/AppOpenError.h"

namespace Sdk {

// The events of one loaded app-open ad, on the main thread; empty ones are skipped. A shown
// ad reports opened, impression recorded and paid, then closed; or failed to show.
struct AppOpenAdEvents {
  std::function<void()> onOpened;
  std::function<void()> onImpressionRecorded;
  std::function<void(const AdValue& value)> onPaid;
  std::function<void()> onClosed;
  std::function<void(const AppOpenError& error)> onFailedToShow;
};

}  // namespace Sdk
