#pragma once

#include <string>
#include <typeinfo>

namespace Tessel {

// Readable C++ names of types, for log lines and for naming objects after their type.
class TypeName {
 public:
  // "Tessel::UI::UiWin"
  static std::string FullName(const std::type_info& type);
  // "UiWin": the full name without its namespaces and enclosing classes.
  static std::string ShortName(const std::type_info& type);
};

}  // namespace Tessel
