#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// An absolute URL with a host, taken apart: scheme://host[:port][/path][?query][#fragment].
// Anything else (no scheme, no host, user information, spaces or control characters, a host
// that starts with '-') is not a URL here, so a link can never be read as a command-line option
// or a local file.
struct Url {
  std::string scheme;  // lower case
  std::string host;    // a name or address, or an IPv6 address in brackets
  std::string port;    // digits, or empty
  std::string rest;    // from the first '/', '?' or '#' after the host on; may be empty

  static std::optional<Url> Parse(std::string_view text);
  // scheme://host[:port]
  std::string Origin() const;
};

}  // namespace Engine
