#pragma once

#include <string>

namespace Sdk {

// An error of the app-open ad service: a load error or a failure to show, each with the
// service's own codes.
struct AppOpenError {
  // load errors
  static constexpr int kInternalError = 0;
  static constexpr int kInvalidRequest = 1;
  static constexpr int kNetworkError = 2;
  static constexpr int kNoFill = 3;
  // failures to show
  static constexpr int kShowInternalError = 0;
  static constexpr int kAdReused = 1;
  static constexpr int kNotReady = 2;

  int code = kInternalError;
  std::string message;
};

}  // namespace Sdk
