#include "engine/scene/TemplateRegistry.h"

namespace Engine {

void TemplateRegistry::Register(const std::string& name, Builder builder) { builders[name] = std::move(builder); }

bool TemplateRegistry::Has(const std::string& name) const { return builders.count(name) > 0; }

const TemplateRegistry::Builder* TemplateRegistry::Find(const std::string& name) const {
  auto it = builders.find(name);
  return it == builders.end() ? nullptr : &it->second;
}

std::vector<std::string> TemplateRegistry::Names() const {
  std::vector<std::string> out;
  for (auto& [name, b] : builders) out.push_back(name);
  return out;
}

}  // namespace Engine
