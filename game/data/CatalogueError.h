#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Tessel {

// Raised by a catalogue lookup that finds no entry: designers left a slot empty, which the
// game cannot paper over.
class CatalogueError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;

  // "Value of type CAT has not been assigned to IconLevelMakeUp"
  static CatalogueError NotAssigned(std::string_view valueName, std::string_view fieldName);
  // "startIndexes lacks a value for Normal"
  static CatalogueError LacksValue(std::string_view fieldName, std::string_view valueName);
};

}  // namespace Tessel
