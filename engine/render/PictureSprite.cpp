#include "engine/render/PictureSprite.h"

#include <functional>
#include <memory>

#include "engine/render/PngSprite.h"

namespace Engine {

namespace {

uint32_t BigEndian(const std::string& bytes, size_t at, size_t count) {
  uint32_t value = 0;
  for (size_t i = 0; i < count; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

bool StartsWith(const std::string& bytes, std::string_view prefix) { return bytes.starts_with(prefix); }

std::optional<PictureSprite::Header> ReadPng(const std::string& bytes) {
  if (bytes.size() < 24 || !StartsWith(bytes, "\x89PNG\r\n\x1a\n") || bytes.compare(12, 4, "IHDR") != 0)
    return std::nullopt;
  return PictureSprite::Header{"image/png", static_cast<int>(BigEndian(bytes, 16, 4) & 0x7fffffff),
                               static_cast<int>(BigEndian(bytes, 20, 4) & 0x7fffffff)};
}

// Walks the marker segments up to the first start-of-frame, which holds the size.
std::optional<PictureSprite::Header> ReadJpeg(const std::string& bytes) {
  if (!StartsWith(bytes, "\xff\xd8")) return std::nullopt;
  size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (static_cast<unsigned char>(bytes[at]) != 0xff) return std::nullopt;
    const unsigned marker = static_cast<unsigned char>(bytes[at + 1]);
    if (marker == 0xff) {  // fill byte
      ++at;
      continue;
    }
    const uint32_t length = BigEndian(bytes, at + 2, 2);
    if (length < 2) return std::nullopt;
    const bool startOfFrame =
        marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (startOfFrame) {
      if (at + 9 > bytes.size()) return std::nullopt;
      return PictureSprite::Header{"image/jpeg", static_cast<int>(BigEndian(bytes, at + 7, 2)),
                                   static_cast<int>(BigEndian(bytes, at + 5, 2))};
    }
    at += 2 + length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<PictureSprite::Header> PictureSprite::Read(const std::string& bytes) {
  if (auto png = ReadPng(bytes)) return png;
  return ReadJpeg(bytes);
}

SpritePtr PictureSprite::FromBytes(const std::string& bytes, const std::string& name, std::string* error) {
  auto fail = [&](const std::string& why) -> SpritePtr {
    if (error) *error = why;
    return nullptr;
  };
  const std::optional<Header> header = Read(bytes);
  if (!header) return fail("not a PNG or JPEG picture");
  if (header->width <= 0 || header->height <= 0) return fail("a picture without a usable size");
  if (!PngSprite::FitsScreen(header->width, header->height))
    return fail("a picture of " + std::to_string(header->width) + " x " + std::to_string(header->height) +
                " pixels, larger than a screen");
  auto sprite = std::make_shared<Sprite>();
  // The same name may be given new bytes (a new version): the hash keeps the rasters apart.
  sprite->name = name + "#" + std::to_string(std::hash<std::string>{}(bytes));
  sprite->svg = PngSprite::Wrap(bytes, header->width, header->height, header->mimeType);
  sprite->size = {static_cast<float>(header->width), static_cast<float>(header->height)};
  return sprite;
}

}  // namespace Engine
