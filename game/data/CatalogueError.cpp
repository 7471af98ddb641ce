#include "game/data/CatalogueError.h"

namespace Tessel {

CatalogueError CatalogueError::NotAssigned(std::string_view valueName, std::string_view fieldName) {
  return CatalogueError("Value of type " + std::string(valueName) + " has not been assigned to " +
                        std::string(fieldName));
}

CatalogueError CatalogueError::LacksValue(std::string_view fieldName, std::string_view valueName) {
  return CatalogueError(std::string(fieldName) + " lacks a value for " + std::string(valueName));
}

}  // namespace Tessel
