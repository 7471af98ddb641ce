/*
 * Turns a policy word into yes-or-no answers, and uses the same answer to choose between video
 * cards and free ones.
 */
#include "app/host/bot/OfferPolicy.h"

namespace Host {

std::optional<OfferPolicy> OfferPolicy::Parse(const std::string& word) {
  if (word == "take") return OfferPolicy(Kind::Take);
  if (word == "skip") return OfferPolicy(Kind::Skip);
  if (word == "mixed") return OfferPolicy(Kind::Mixed);
  return std::nullopt;
}

bool OfferPolicy::Takes(int decision) const {
  switch (policyKind) {
    case Kind::Take:
      return true;
    case Kind::Skip:
      return false;
    case Kind::Mixed:
      return decision % 2 == 0;
  }
  return true;
}

int OfferPolicy::PickCard(const std::vector<bool>& isVideo, int decision) const {
  const bool wantVideo = Takes(decision);
  // Mixed with decision 3 wants no video, so {true, false, false} gives 1. An empty list also
  // gives 0, so callers check for that first.
  for (size_t k = 0; k < isVideo.size(); ++k)
    if (isVideo[k] == wantVideo) return static_cast<int>(k);
  return 0;
}

}  // namespace Host
