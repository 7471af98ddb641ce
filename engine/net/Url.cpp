#include "engine/net/Url.h"

#include <algorithm>
#include <cctype>

namespace Engine {

namespace {

bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

bool ValidScheme(std::string_view scheme) {
  if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme.front()))) return false;
  return std::all_of(scheme.begin(), scheme.end(),
                     [](char c) { return IsAlnum(c) || c == '+' || c == '-' || c == '.'; });
}

// A name ("store.example.com"), an IPv4 address, or an IPv6 address in brackets.
bool ValidHost(std::string_view host) {
  if (host.size() > 2 && host.front() == '[' && host.back() == ']')
    return std::all_of(host.begin() + 1, host.end() - 1, [](char c) {
      return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
    });
  if (host.empty() || !IsAlnum(host.front())) return false;
  return std::all_of(host.begin(), host.end(), [](char c) { return IsAlnum(c) || c == '-' || c == '.'; });
}

bool ValidPort(std::string_view port) {
  if (port.empty() || port.size() > 5) return false;
  if (!std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  return std::stoi(std::string(port)) <= 65535;
}

}  // namespace

std::optional<Url> Url::Parse(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return std::nullopt;  // controls and spaces
  const std::size_t schemeEnd = text.find("://");
  if (schemeEnd == std::string_view::npos || !ValidScheme(text.substr(0, schemeEnd))) return std::nullopt;
  Url url;
  url.scheme = std::string(text.substr(0, schemeEnd));
  std::transform(url.scheme.begin(), url.scheme.end(), url.scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::size_t hostStart = schemeEnd + 3;
  const std::size_t hostEnd = std::min(text.find_first_of("/?#", hostStart), text.size());
  std::string_view authority = text.substr(hostStart, hostEnd - hostStart);
  // The port follows the last ':' that is not inside an IPv6 address's brackets.
  const std::size_t colon = authority.rfind(':');
  if (colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
    if (!ValidPort(authority.substr(colon + 1))) return std::nullopt;
    url.port = std::string(authority.substr(colon + 1));
    authority = authority.substr(0, colon);
  }
  if (!ValidHost(authority)) return std::nullopt;
  url.host = std::string(authority);
  url.rest = std::string(text.substr(hostEnd));
  return url;
}

std::string Url::Origin() const { return scheme + "://" + host + (port.empty() ? "" : ":" + port); }

}  // namespace Engine
