#pragma once

#include <optional>
#include <string>

namespace Sdk {

// The platform's answer about the services' native dependencies; only the first means usable.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdateRequired,
  UnavailableOther
};

// "available", "disabled", "invalid", "missing", "permission", "updating", "update_required", "other".
const char* DependencyStatusName(DependencyStatus status);
std::optional<DependencyStatus> DependencyStatusFromName(const std::string& name);

}  // namespace Sdk
