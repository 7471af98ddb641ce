#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Every JSON document from outside the program (files in the data folder and the content
// folders, the network, the preference store) is read here. A document nested past maxDepth or
// larger than its reader's size limit is refused before it is parsed: copying, comparing or
// printing a deep document recurses once per level and would exhaust the stack, and a huge one
// only costs memory. Each reader names its own size limit; the content is a few kilobytes.
class JsonReader {
 public:
  static constexpr std::size_t maxDepth = 64;  // the game's own documents nest at most 7 deep
  static constexpr std::size_t KiB = 1024;

  // The document, or nothing and `error` saying why ("is nested deeper than 64 levels").
  static std::optional<nlohmann::json> Parse(std::string_view text, std::size_t maxBytes, std::string& error);
  // A file's document, read as Parse reads text; `error` also tells a file that cannot be read.
  static std::optional<nlohmann::json> ReadFile(const std::filesystem::path& file, std::size_t maxBytes,
                                                std::string& error);
  // A file's bytes, never more than maxBytes of them: nothing and `error` for a larger file.
  static std::optional<std::string> ReadText(const std::filesystem::path& file, std::size_t maxBytes,
                                             std::string& error);

  // A number of a document that its reader can use only from min to max; nothing for any other
  // value (not a number, or outside), so no conversion ever sees a value its type cannot hold.
  static std::optional<double> Number(const nlohmann::json& value, double min, double max);

  // How deep the arrays and objects of `text` nest (brackets inside strings do not count).
  static std::size_t Depth(std::string_view text);
};

}  // namespace Engine
