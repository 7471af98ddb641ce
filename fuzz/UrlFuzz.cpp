// Links from outside (settings, the remote configuration, promotion tiles): a URL either comes
// apart into pieces that put it back together, or is refused; the opener only lets through
// web and store links that cannot be read as an option or a local file.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "engine/net/Url.h"
#include "engine/platform/UrlOpener.h"
#include "fuzz/FuzzSupport.h"

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto url = Engine::Url::Parse(text);
  if (url) {
    Fuzz::Check(!url->host.empty(), "a URL has a host");
    Fuzz::Check(url->host.front() != '-', "a host never starts with '-'");
    Fuzz::Check(url->scheme == Lower(url->scheme), "the scheme is lower case");
    Fuzz::Check(
        std::none_of(text.begin(), text.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; }),
        "a URL holds no blank or control character");
    Fuzz::Check(url->rest.empty() || url->rest.find_first_of("/?#") == 0,
                "the rest starts at '/', '?' or '#'");
    const std::string joined = url->Origin() + url->rest;
    Fuzz::Check(Lower(joined.substr(0, url->scheme.size())) == Lower(text.substr(0, url->scheme.size())) &&
                    joined.substr(url->scheme.size()) == text.substr(url->scheme.size()),
                "the pieces put the URL back together");
  }
  if (Engine::UrlOpener::IsAllowed(text)) {
    Fuzz::Check(url.has_value(), "only a URL is opened");
    Fuzz::Check(Fuzz::OneOf(url->scheme, {"https", "http", "market", "itms-apps"}),
                "only web and store links");
    Fuzz::Check(text.front() != '-', "an opened link is never an option");
  }
  return 0;
}
