#pragma once

#include <cstdint>

namespace Sdk {

enum class LastFetchStatus { NoFetchYet, Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };

// The state of the latest fetch. Times are device-clock seconds since the epoch, 0 for never.
struct ConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::NoFetchYet;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
  int64_t fetchTime = 0;         // of the fetched values now held (cached or new)
  int64_t throttledEndTime = 0;  // no fetch reaches the server before this
};

}  // namespace Sdk
