#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

// Object templates (prefabs) by name. A builder makes the object under the given parent (or as
// a root when null) and returns it; Instantiate wraps it so that Awake runs once the whole
// object is assembled.
class TemplateRegistry {
 public:
  using Builder = std::function<GameObject&(GameObject* parent)>;
  void Register(const std::string& name, Builder builder);
  bool Has(const std::string& name) const;
  const Builder* Find(const std::string& name) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, Builder, std::less<>> builders;
};

}  // namespace Engine
