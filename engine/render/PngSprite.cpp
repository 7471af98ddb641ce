#include "engine/render/PngSprite.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include "engine/input/Input.h"

namespace Engine {

namespace {

constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t kHeaderEnd = 24;  // signature, IHDR length and tag, width, height

uint32_t BigEndian(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

std::string Base64(const std::string& bytes) {
  static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t left = bytes.size() - i;
    uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
    if (left > 1) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (left > 2) group |= static_cast<unsigned char>(bytes[i + 2]);
    out += digits[group >> 18 & 63];
    out += digits[group >> 12 & 63];
    out += left > 1 ? digits[group >> 6 & 63] : '=';
    out += left > 2 ? digits[group & 63] : '=';
  }
  return out;
}

SpritePtr Fail(std::string* error, const std::filesystem::path& file, const std::string& why) {
  if (error) *error = file.string() + ": " + why;
  return nullptr;
}

}  // namespace

bool PngSprite::FitsScreen(uint32_t width, uint32_t height) {
  const uint32_t longSide = std::max(width, height), shortSide = std::min(width, height);
  return longSide <= static_cast<uint32_t>(Screen::height) &&
         shortSide <= static_cast<uint32_t>(Screen::width);
}

std::string PngSprite::Wrap(const std::string& pngBytes, int width, int height, std::string_view mimeType) {
  const std::string w = std::to_string(width), h = std::to_string(height);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" +
         w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\"><image width=\"" + w +
         "\" height=\"" + h + "\" preserveAspectRatio=\"none\" xlink:href=\"data:" + std::string(mimeType) +
         ";base64," + Base64(pngBytes) + "\"/></svg>";
}

SpritePtr PngSprite::Load(const std::filesystem::path& file, float pixelsPerUnit, std::string* error) {
  std::error_code code;
  const uintmax_t bytes = std::filesystem::file_size(file, code);
  if (code) return Fail(error, file, "cannot be read (" + code.message() + ")");
  if (bytes > maxFileBytes) return Fail(error, file, "is too large for a picture");
  std::ifstream in(file, std::ios::binary);
  std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in.good() && !in.eof()) return Fail(error, file, "cannot be read");
  if (data.size() < kHeaderEnd ||
      !std::equal(kSignature.begin(), kSignature.end(), data.begin(),
                  [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); }) ||
      data.compare(12, 4, "IHDR") != 0)
    return Fail(error, file, "is not a PNG picture");
  const uint32_t width = BigEndian(data, 16), height = BigEndian(data, 20);
  if (width == 0 || height == 0) return Fail(error, file, "has an unusable size");
  // Decoding takes width x height x 4 bytes whatever size it is drawn at, so a picture is refused
  // here, before any of that, when it is larger than a screen.
  if (!FitsScreen(width, height))
    return Fail(
        error, file,
        "is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, larger than a screen");

  const auto written = std::filesystem::last_write_time(file, code).time_since_epoch().count();
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "png:" + file.string() + "#" + std::to_string(bytes) + "-" + std::to_string(written);
  sprite->svg = Wrap(data, static_cast<int>(width), static_cast<int>(height));
  sprite->size = {static_cast<float>(width), static_cast<float>(height)};
  sprite->pixelsPerUnit = pixelsPerUnit;
  return sprite;
}

}  // namespace Engine
