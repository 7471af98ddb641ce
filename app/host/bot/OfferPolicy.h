#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Host {

// How the bot answers what the game offers: items on a card, colours, the style upgrade.
// "take" takes every offer (watching the video when it asks for one), "skip" declines every
// offer it may decline, "mixed" takes the offers of even decisions and declines the odd ones.
class OfferPolicy {
 public:
  enum class Kind { Take, Skip, Mixed };

  // Nullopt for a word that is none of take, skip and mixed.
  static std::optional<OfferPolicy> Parse(const std::string& word);

  Kind kind() const { return policyKind; }
  // Whether decision number `decision` (a choice slot, a level) takes the offer.
  bool Takes(int decision) const;
  // The colour card to pick among cards that ask for a video (true) or not: the policy's
  // answer picks the first card of its kind, or else the first card.
  int PickCard(const std::vector<bool>& isVideo, int decision) const;

 private:
  explicit OfferPolicy(Kind kind) : policyKind(kind) {}
  Kind policyKind;
};

}  // namespace Host
