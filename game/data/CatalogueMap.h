#pragma once

#include <map>
#include <string>
#include <utility>

#include "game/data/CatalogueError.h"
#include "game/data/Types.h"

namespace Tessel {

// A designer table from an enumeration value (a TypeLevel, a TypeSex) to an asset. Every value
// should have an entry; a lookup of a value left empty (no entry, or an empty picture, sound,
// template or list) raises CatalogueError naming the value and the table.
template <class Key, class Value>
class CatalogueMap {
 public:
  explicit CatalogueMap(std::string fieldName) : fieldName(std::move(fieldName)) {}

  void Set(Key key, Value value) { entries[key] = std::move(value); }
  bool Has(Key key) const {
    auto found = entries.find(key);
    return found != entries.end() && !(found->second == Value{});
  }
  const Value& Get(Key key) const {
    if (!Has(key)) throw CatalogueError::NotAssigned(ToString(key), fieldName);
    return entries.find(key)->second;
  }
  const Value& operator[](Key key) const { return Get(key); }

  const std::string& FieldName() const { return fieldName; }
  int Count() const { return static_cast<int>(entries.size()); }

 private:
  std::string fieldName;
  std::map<Key, Value> entries;
};

}  // namespace Tessel
