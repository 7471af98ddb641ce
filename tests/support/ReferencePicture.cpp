#include "tests/support/ReferencePicture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/backends/raster/PngCodec.h"

namespace TestSupport {

namespace {

bool Differs(const uint8_t* a, const uint8_t* b) {
  for (int c = 0; c < 4; ++c)
    if (std::abs(a[c] - b[c]) > ReferencePicture::kTolerance) return true;
  return false;
}

bool SameSize(const Engine::Image& a, const Engine::Image& b) {
  return a.width == b.width && a.height == b.height;
}

std::filesystem::path FindingsFolder() { return std::filesystem::current_path() / "reference-differences"; }

}  // namespace

int ReferencePicture::DifferingPixels(const Engine::Image& actual, const Engine::Image& reference) {
  if (!SameSize(actual, reference)) return std::max(actual.width * actual.height, 1);
  int count = 0;
  for (size_t i = 0; i < actual.pixels.size(); i += 4)
    count += Differs(&actual.pixels[i], &reference.pixels[i]);
  return count;
}

Engine::Image ReferencePicture::Difference(const Engine::Image& actual, const Engine::Image& reference) {
  const bool same = SameSize(actual, reference);
  Engine::Image out(reference.width, reference.height);
  for (size_t i = 0; i < reference.pixels.size(); i += 4) {
    const uint8_t* r = &reference.pixels[i];
    uint8_t* o = &out.pixels[i];
    if (!same || Differs(&actual.pixels[i], r)) {
      o[0] = 255, o[1] = 0, o[2] = 0, o[3] = 255;
      continue;
    }
    // Grey at half strength over white, so the red stands out and the picture stays readable.
    const int grey = (r[0] * 30 + r[1] * 59 + r[2] * 11) / 100 + (255 - r[3]);
    const auto light = static_cast<uint8_t>(std::min(255, 128 + grey / 2));
    o[0] = o[1] = o[2] = light, o[3] = 255;
  }
  return out;
}

std::filesystem::path ReferencePicture::Folder() {
  return std::filesystem::path(MAKEOVER_SOURCE_DIR) / "tests/data/reference";
}

bool ReferencePicture::Refreshing() {
  const char* flag = std::getenv("MAKEOVER_REFRESH_REFERENCES");
  return flag && std::strcmp(flag, "1") == 0;
}

std::filesystem::path ReferencePicture::DifferencePath(const std::string& name) {
  return FindingsFolder() / (name + "-difference.png");
}

std::string ReferencePicture::Check(const Engine::Image& actual, const std::string& name) {
  const auto referenceFile = Folder() / (name + ".png");
  if (Refreshing()) {
    std::filesystem::create_directories(Folder());
    const std::string error = Engine::PngCodec::Write(actual, referenceFile);
    return error.empty() ? "" : "cannot write " + referenceFile.string() + ": " + error;
  }
  if (!std::filesystem::exists(referenceFile))
    return "no reference picture " + referenceFile.string() +
           " (scripts/refresh-references.sh makes it from the game as it draws now)";
  std::string error;
  const Engine::Image reference = Engine::PngCodec::Read(referenceFile, &error);
  if (!error.empty()) return "cannot read " + referenceFile.string() + ": " + error;
  const int differing = DifferingPixels(actual, reference);
  if (differing == 0) return "";
  std::filesystem::create_directories(FindingsFolder());
  Engine::PngCodec::Write(actual, FindingsFolder() / (name + "-actual.png"));
  Engine::PngCodec::Write(Difference(actual, reference), DifferencePath(name));
  return std::to_string(differing) + " pixel(s) differ from " + referenceFile.string() +
         "; drawn now: " + (FindingsFolder() / (name + "-actual.png")).string() +
         ", the differences in red: " + DifferencePath(name).string();
}

}  // namespace TestSupport
