#include "game/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Tessel {

std::string TypeName::FullName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string TypeName::ShortName(const std::type_info& type) {
  const std::string full = FullName(type);
  // The last "::" outside template arguments ends the qualification.
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i + 1 < full.size(); ++i) {
    if (full[i] == '<') ++depth;
    if (full[i] == '>') --depth;
    if (depth == 0 && full[i] == ':' && full[i + 1] == ':') start = i + 2;
  }
  return full.substr(start);
}

}  // namespace Tessel
