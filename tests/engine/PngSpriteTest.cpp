#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "engine/render/PngSprite.h"
#include "tests/game/data/DataTestWorld.h"

namespace {

// The start of a PNG file that declares a picture of the given size, padded to `bytes`.
std::string PngHeader(uint32_t width, uint32_t height, size_t bytes = 64) {
  std::string data("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (uint32_t value : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) data += static_cast<char>(value >> shift & 0xff);
  data.resize(std::max(bytes, data.size()), '\0');
  return data;
}

// A 1 MB file that declares 16384 x 16384 once cost seconds and gigabytes to decode for a
// thumbnail; pictures larger than a screen are refused before anything is decoded.
TEST(PngSpriteTest, PicturesLargerThanAScreenAreRefusedFromTheirHeader) {
  Tessel::Testing::TemporaryFolder folder;
  struct Case {
    uint32_t width, height;
    size_t bytes;
    std::string refusal;  // empty: loads
  } cases[] = {
      {16384, 16384, 1 << 20, "is 16384 x 16384 pixels, larger than a screen"},
      {1081, 1920, 64, "is 1081 x 1920 pixels, larger than a screen"},
      {1080, 1921, 64, "is 1080 x 1921 pixels, larger than a screen"},
      {4000000000u, 1, 64, "is 4000000000 x 1 pixels, larger than a screen"},
      {0, 10, 64, "has an unusable size"},
      {1080, 1920, 64, ""},
      {1920, 1080, 64, ""},
      {540, 960, 64, ""},
  };
  for (const Case& c : cases) {
    const std::string label = std::to_string(c.width) + " x " + std::to_string(c.height);
    const auto file = folder.Path() / (label + ".png");
    std::ofstream(file, std::ios::binary) << PngHeader(c.width, c.height, c.bytes);
    std::string error;
    const Engine::SpritePtr sprite = Engine::PngSprite::Load(file, 100, &error);
    if (c.refusal.empty()) {
      ASSERT_TRUE(sprite) << label << ": " << error;
      EXPECT_EQ(sprite->size.x, static_cast<float>(c.width)) << label;
    } else {
      EXPECT_FALSE(sprite) << label;
      EXPECT_EQ(error, file.string() + ": " + c.refusal) << label;
    }
  }
}

}  // namespace
