/*
 * Turns a picture name and a parameter map into a shared sprite holding finished SVG text and its
 * size. Get builds a key and looks in the cache; on a miss, Load checks the name, reads the file,
 * fills its placeholders and hands the text to FromSvg, which tests it and measures it. Any step
 * that fails logs an error and yields the fallback sprite instead, so callers get a sprite either
 * way. The SVG is never fully parsed: small text helpers pick out the root tag and its size
 * attributes.
 */
#include "engine/render/ArtLibrary.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/AssetName.h"

namespace Engine {

namespace {

// This prefix on the sprite's name is the only mark of a fallback; IsFallback looks at nothing
// else.
constexpr std::string_view fallbackPrefix = "fallback:";
constexpr std::string_view missingColour = "#ff00ff";

const char* const fallbackSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
    R"(<rect x="3" y="3" width="58" height="58" fill="#ff00ff" fill-opacity="0.3")"
    R"( stroke="#ff00ff" stroke-width="6"/>)"
    R"(<path d="M6 6L58 58M58 6L6 58" stroke="#ff00ff" stroke-width="4"/></svg>)";

// The cast matters: std::isspace is undefined for negative values, which bytes of non-ASCII text
// can be where char is signed.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// The attributes of the root <svg ...> tag, or nothing if the text has no svg element.
std::optional<std::string_view> RootTag(std::string_view svg) {
  size_t at = 0;
  while ((at = svg.find("<svg", at)) != std::string_view::npos) {
    size_t after = at + 4;
    // The character after "<svg" must end the element name, so a longer name such as "<svgfoo" is
    // passed over and the search goes on.
    if (after < svg.size() && (IsSpace(svg[after]) || svg[after] == '>' || svg[after] == '/')) {
      size_t end = svg.find('>', after);
      if (end == std::string_view::npos) return std::nullopt;
      return svg.substr(after, end - after);
    }
    at = after;
  }
  return std::nullopt;
}

// Gives the quoted value of an attribute as a view into the tag. A match counts only at the start
// or after whitespace, and with "=" behind it: looking for "width" in ` stroke-width="2"
// width="64"` skips the first, which follows a "-", and returns 64.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
  size_t at = 0;
  while ((at = tag.find(name, at)) != std::string_view::npos) {
    bool startsWord = at == 0 || IsSpace(tag[at - 1]);
    size_t p = at + name.size();
    while (p < tag.size() && IsSpace(tag[p])) ++p;
    if (startsWord && p < tag.size() && tag[p] == '=') {
      ++p;
      while (p < tag.size() && IsSpace(tag[p])) ++p;
      if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return std::nullopt;
      size_t close = tag.find(tag[p], p + 1);
      if (close == std::string_view::npos) return std::nullopt;
      return tag.substr(p + 1, close - p - 1);
    }
    at = p;
  }
  return std::nullopt;
}

// Takes the number off the front of s and leaves the rest there for the caller: "12px" returns 12
// and leaves "px". On failure s is only trimmed.
std::optional<float> ParseNumber(std::string_view& s) {
  s = Trim(s);
  float value = 0;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc()) return std::nullopt;
  s.remove_prefix(static_cast<size_t>(end - s.data()));
  return value;
}

// A length in CSS pixels; relative units (%, em) have no size of their own.
std::optional<float> ParseLength(std::string_view text) {
  auto value = ParseNumber(text);
  if (!value || *value <= 0) return std::nullopt;
  std::string_view unit = Trim(text);
  // Factors to CSS pixels at 96 to the inch, so "72pt" becomes 72 * 96 / 72 = 96. The empty unit
  // is a bare number, already in pixels.
  static const std::pair<std::string_view, float> units[] = {
      {"", 1},    {"px", 1},          {"pt", 96.0f / 72},  {"pc", 16},
      {"in", 96}, {"cm", 96 / 2.54f}, {"mm", 9.6f / 2.54f}};
  for (const auto& [name, scale] : units) {
    if (unit == name) return *value * scale;
  }
  // An unlisted unit such as "%" counts as no length, which lets NativeSize turn to the viewBox.
  return std::nullopt;
}

// Reads four numbers parted by spaces or commas and keeps the last two, the width and height: "0 0
// 64 32" gives 64 by 32. Zero or negative sizes are refused, so NativeSize can divide by either
// one.
std::optional<Vector2> ParseViewBoxSize(std::string_view text) {
  float numbers[4];
  for (float& n : numbers) {
    while (!text.empty() && (IsSpace(text.front()) || text.front() == ',')) text.remove_prefix(1);
    auto value = ParseNumber(text);
    if (!value) return std::nullopt;
    n = *value;
  }
  if (numbers[2] <= 0 || numbers[3] <= 0) return std::nullopt;
  return Vector2{numbers[2], numbers[3]};
}

// Why the text cannot be used as a picture, or empty if it can.
std::string Problem(std::string_view svg) {
  if (!RootTag(svg)) return "is not an SVG document (no <svg> element)";
  // A root that closes itself ("<svg ... />") has no closing tag, so text ending in "/>" passes as
  // well.
  if (svg.find("</svg>") == std::string_view::npos && !Trim(svg).ends_with("/>"))
    return "is truncated (no closing </svg>)";
  if (!ArtLibrary::NativeSize(svg)) return "has no size (neither width/height nor viewBox on <svg>)";
  return {};
}

std::string ReadFile(const std::filesystem::path& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  if (!ok) return {};
  std::ostringstream text;
  text << in.rdbuf();
  ok = !in.bad();
  return text.str();
}

}  // namespace

ArtLibrary::ArtLibrary(std::filesystem::path folder_) : folder(std::move(folder_)) {}

std::filesystem::path ArtLibrary::DefaultFolder() {
  // A variable that is set but empty counts as unset.
  if (const char* overridden = std::getenv("MAKEOVER_ART_DIR"); overridden && *overridden) return overridden;
  // This file lives at <source>/engine/render/ArtLibrary.cpp.
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content" / "art";
}

// The map iterates in sorted order, so equal parameters give the same key however they were
// inserted: hair comes before skin.
std::string ArtLibrary::Key(const std::string& name, const Parameters& parameters) {
  std::string key = name;
  char separator = '#';
  for (const auto& [param, value] : parameters) {
    std::string_view v = value;
    if (!v.empty() && v.front() == '#') v.remove_prefix(1);
    key += separator;
    key += param;
    key += '=';
    key += v;
    separator = ',';
  }
  return key;
}

// Fallbacks are cached like any other sprite, so a broken picture is read and logged once per key,
// and a repaired file shows only after Clear or SetFolder.
SpritePtr ArtLibrary::Get(const std::string& name, const Parameters& parameters) {
  std::string key = Key(name, parameters);
  auto found = cache.find(key);
  if (found != cache.end()) return found->second;
  SpritePtr sprite = Load(name, parameters, key);
  cache.emplace(std::move(key), sprite);
  return sprite;
}

SpritePtr ArtLibrary::Load(const std::string& name, const Parameters& parameters,
                           const std::string& key) const {
  // The name is checked before it is joined to the folder, so a refused name never reaches the
  // file system.
  if (const std::string problem = AssetName::Problem(name); !problem.empty()) {
    Log::Error("art: the picture name '" + name.substr(0, 200) + "' " + problem + "; drawing a fallback");
    return Fallback(key);
  }
  std::filesystem::path path = folder / (name + ".svg");
  bool ok = false;
  std::string text = ReadFile(path, ok);
  if (!ok) {
    Log::Error("art: cannot read " + path.string() + " (picture '" + name + "'); drawing a fallback");
    return Fallback(key);
  }
  // A missing value does not reject the picture: it is still drawn, with one warning naming all
  // the gaps.
  std::vector<std::string> missing;
  std::string svg = Substitute(text, parameters, &missing);
  if (!missing.empty()) {
    std::string list;
    for (const auto& m : missing) list += (list.empty() ? "" : ", ") + m;
    Log::Warning("art: " + path.string() + " has no value for {{" + list + "}}; drawn magenta");
  }
  return FromSvg(key, svg);
}

SpritePtr ArtLibrary::FromSvg(const std::string& name, const std::string& svg) {
  if (std::string problem = Problem(svg); !problem.empty()) {
    Log::Error("art: picture '" + name + "' " + problem + "; drawing a fallback");
    return Fallback(name);
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->svg = svg;
  // Problem has already refused text without a size, so the optional holds a value here. Dropping
  // that check would make this dereference undefined.
  sprite->size = *NativeSize(svg);
  return sprite;
}

SpritePtr ArtLibrary::Fallback(const std::string& name) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::string(fallbackPrefix) + name;
  sprite->svg = fallbackSvg;
  // Matches the width, height and viewBox written in fallbackSvg; change them together.
  sprite->size = {64, 64};
  return sprite;
}

bool ArtLibrary::IsFallback(const Sprite& sprite) { return sprite.name.starts_with(fallbackPrefix); }

std::optional<Vector2> ArtLibrary::NativeSize(std::string_view svg) {
  auto tag = RootTag(svg);
  if (!tag) return std::nullopt;
  // The return type follows the parser passed in, so one helper serves both lengths and the
  // viewBox. An absent attribute and an unreadable one both come out as nothing.
  auto parsed = [&](std::string_view name, auto parse) -> decltype(parse(std::string_view{})) {
    auto value = Attribute(*tag, name);
    if (!value) return std::nullopt;
    return parse(*value);
  };
  auto width = parsed("width", ParseLength);
  auto height = parsed("height", ParseLength);
  auto box = parsed("viewBox", ParseViewBoxSize);
  // Width and height together win over the viewBox. With only one of them, the viewBox supplies
  // the aspect ratio: width 100 over a 64 by 32 box gives a height of 100 * 32 / 64 = 50. One
  // length without a viewBox gives no size.
  std::optional<Vector2> size = box;
  if (width && height) {
    size = Vector2{*width, *height};
  } else if (box && width) {
    size = Vector2{*width, *width * box->y / box->x};
  } else if (box && height) {
    size = Vector2{*height * box->x / box->y, *height};
  }
  // Units and aspect ratios can overflow a float or round it to nothing: neither is a size.
  auto usable = [](float v) { return std::isfinite(v) && v > 0; };
  if (size && !(usable(size->x) && usable(size->y))) return std::nullopt;
  return size;
}

std::string ArtLibrary::Substitute(std::string_view svg, const Parameters& parameters,
                                   std::vector<std::string>* missing) {
  std::string out;
  out.reserve(svg.size());
  size_t at = 0;
  while (true) {
    size_t open = svg.find("{{", at);
    // With no "{{" left, close becomes npos too, so one test ends the loop. An opening without its
    // "}}" also ends it, and the text from there on is copied unchanged.
    size_t close = open == std::string_view::npos ? open : svg.find("}}", open + 2);
    if (close == std::string_view::npos) break;
    out.append(svg.substr(at, open - at));
    std::string param(Trim(svg.substr(open + 2, close - open - 2)));
    auto value = parameters.find(param);
    if (value != parameters.end()) {
      out += value->second;
    } else {
      out += missingColour;
      // A name used several times is listed once, in order of first appearance.
      if (missing && std::find(missing->begin(), missing->end(), param) == missing->end())
        missing->push_back(param);
    }
    // Scanning resumes after the placeholder in the source text, so braces inside an inserted
    // value are not expanded again.
    at = close + 2;
  }
  out.append(svg.substr(at));
  return out;
}

}  // namespace Engine
