#pragma once

#include <string>

namespace Sdk {

// What the mediation SDK reports once it is initialised.
struct SdkConfiguration {
  bool isSuccessfullyInitialized = false;
  std::string countryCode;  // two letters, upper case
  bool hasUserConsent = false;
};

}  // namespace Sdk
