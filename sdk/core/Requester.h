#pragma once

#include <memory>

#include "engine/core/Ref.h"

namespace Sdk {

// Who asked a service for an answer. A service drops every answer whose requester has gone, so
// a callback that arrives after its object was destroyed does nothing.
class Requester {
 public:
  // Implicit on purpose: a component or game object passes itself.
  Requester(const Engine::Object& object) : token(object.Token()) {}
  explicit Requester(std::shared_ptr<Engine::LifeToken> lifeToken) : token(std::move(lifeToken)) {}

  // For static facades, which live as long as the world the service belongs to.
  static Requester Unowned() { return Requester(std::shared_ptr<Engine::LifeToken>()); }

  bool IsAlive() const { return !token || token->alive; }

 private:
  std::shared_ptr<Engine::LifeToken> token;
};

}  // namespace Sdk
