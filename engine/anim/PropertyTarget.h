#pragma once

#include <string_view>

namespace Engine {

// A component that lets animation tracks drive some of its float fields by name. The name is
// looked up once when a clip starts; each frame then sets the value by the returned id.
class PropertyTarget {
 public:
  virtual ~PropertyTarget() = default;
  // An id (0 or more) for the named float, or -1 if this component has none of that name.
  virtual int FindFloatProperty(std::string_view name) const = 0;
  virtual void SetFloatProperty(int id, float value) = 0;
};

}  // namespace Engine
