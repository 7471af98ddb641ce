#pragma once

#include <string>
#include <utility>

#include "content/levels/prefabs/ToolPrefabs.h"

namespace Content::Testing {

// Takes a field's prefab away while it lives, so a test can see how a level that needs it is
// refused; puts it back afterwards for the other tests.
class WithoutPrefab {
 public:
  explicit WithoutPrefab(std::string name) : field(std::move(name)), prefab(ToolPrefabs::Remove(field)) {}
  ~WithoutPrefab() {
    if (prefab) ToolPrefabs::Register(field, std::move(prefab));
  }
  WithoutPrefab(const WithoutPrefab&) = delete;
  WithoutPrefab& operator=(const WithoutPrefab&) = delete;

 private:
  std::string field;
  ToolPrefabs::Prefab prefab;
};

}  // namespace Content::Testing
