#pragma once

// Pictures kept in tests/data/reference/ that a rendered frame is compared with.
#include <filesystem>
#include <string>

#include "engine/render/Image.h"

namespace TestSupport {

class ReferencePicture {
 public:
  // A channel may differ by this much before its pixel counts as changed: enough for rounding in
  // the rasteriser, far below any change of colour a player would see.
  static constexpr int kTolerance = 24;

  // Pixels of `actual` that differ from `reference` by more than the tolerance in any channel;
  // every pixel when the sizes differ.
  static int DifferingPixels(const Engine::Image& actual, const Engine::Image& reference);
  // The reference greyed and lightened, every differing pixel in pure red.
  static Engine::Image Difference(const Engine::Image& actual, const Engine::Image& reference);

  static std::filesystem::path Folder();  // tests/data/reference in the source tree
  // Whether this run writes the references instead of checking them (scripts/refresh-references.sh).
  static bool Refreshing();

  // Empty when `actual` matches tests/data/reference/NAME.png. Otherwise says why, and writes the
  // picture drawn as NAME-actual.png and the difference as NAME-difference.png into
  // reference-differences/ of the working folder. When refreshing, writes the reference instead.
  static std::string Check(const Engine::Image& actual, const std::string& name);
  // Where Check writes what it found for NAME.
  static std::filesystem::path DifferencePath(const std::string& name);
};

}  // namespace TestSupport
