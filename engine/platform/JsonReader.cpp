#include "engine/platform/JsonReader.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace Engine {

namespace {

std::string SizeText(std::size_t bytes) {
  constexpr std::size_t MiB = JsonReader::KiB * JsonReader::KiB;
  if (bytes >= MiB && bytes % MiB == 0) return std::to_string(bytes / MiB) + " MiB";
  if (bytes >= JsonReader::KiB && bytes % JsonReader::KiB == 0)
    return std::to_string(bytes / JsonReader::KiB) + " KiB";
  return std::to_string(bytes) + " bytes";
}

std::string TooLarge(std::size_t maxBytes) { return "is larger than " + SizeText(maxBytes); }

}  // namespace

std::size_t JsonReader::Depth(std::string_view text) {
  std::size_t depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

std::optional<nlohmann::json> JsonReader::Parse(std::string_view text, std::size_t maxBytes,
                                                std::string& error) {
  if (text.size() > maxBytes) {
    error = TooLarge(maxBytes);
    return std::nullopt;
  }
  if (Depth(text) > maxDepth) {
    error = "is nested deeper than " + std::to_string(maxDepth) + " levels";
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {  // parse_error, or out_of_range for 1e400
    error = std::string("is not valid JSON (") + e.what() + ")";
    return std::nullopt;
  }
}

std::optional<double> JsonReader::Number(const nlohmann::json& value, double min, double max) {
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  if (!(number >= min && number <= max)) return std::nullopt;  // also refuses NaN
  return number;
}

std::optional<std::string> JsonReader::ReadText(const std::filesystem::path& file, std::size_t maxBytes,
                                                std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return std::nullopt;
  }
  // Read at most one byte past the limit, so a file that grows (or a device) cannot run on.
  std::string text;
  std::size_t got = 0;
  text.resize(std::min<std::size_t>(maxBytes + 1, 64 * KiB));
  while (in) {
    if (got == text.size()) {
      if (text.size() > maxBytes) break;
      text.resize(std::min(maxBytes + 1, text.size() * 2));
    }
    in.read(text.data() + got, static_cast<std::streamsize>(text.size() - got));
    got += static_cast<std::size_t>(in.gcount());
  }
  if (in.bad()) {
    error = "cannot be read";
    return std::nullopt;
  }
  if (got > maxBytes) {
    error = TooLarge(maxBytes);
    return std::nullopt;
  }
  text.resize(got);
  return text;
}

std::optional<nlohmann::json> JsonReader::ReadFile(const std::filesystem::path& file, std::size_t maxBytes,
                                                   std::string& error) {
  const std::optional<std::string> text = ReadText(file, maxBytes, error);
  if (!text) return std::nullopt;
  return Parse(*text, maxBytes, error);
}

}  // namespace Engine
