#pragma once

#include <string>

#include "sdk/appopen/AppOpenAdEvents.h"
#include "sdk/core/Requester.h"

namespace Sdk {

// One loaded app-open ad. It can be shown once, within its lifetime.
class AppOpenAd {
 public:
  virtual ~AppOpenAd() = default;
  virtual void SetEvents(const Requester& requester, AppOpenAdEvents events) = 0;
  virtual bool CanShow() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;  // no event of it arrives afterwards
  virtual const std::string& Unit() const = 0;
};

}  // namespace Sdk
