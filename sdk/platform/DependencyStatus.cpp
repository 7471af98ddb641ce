#include "sdk/platform/DependencyStatus.h"

#include <array>
#include <utility>

namespace Sdk {

namespace {
constexpr std::array<std::pair<DependencyStatus, const char*>, 8> kNames{{
    {DependencyStatus::Available, "available"},
    {DependencyStatus::UnavailableDisabled, "disabled"},
    {DependencyStatus::UnavailableInvalid, "invalid"},
    {DependencyStatus::UnavailableMissing, "missing"},
    {DependencyStatus::UnavailablePermission, "permission"},
    {DependencyStatus::UnavailableUpdating, "updating"},
    {DependencyStatus::UnavailableUpdateRequired, "update_required"},
    {DependencyStatus::UnavailableOther, "other"},
}};
}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
  for (const auto& [value, name] : kNames)
    if (value == status) return name;
  return "other";
}

std::optional<DependencyStatus> DependencyStatusFromName(const std::string& text) {
  for (const auto& [value, name] : kNames)
    if (text == name) return value;
  return std::nullopt;
}

}  // namespace Sdk
