#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace Engine {

// Shared by an object and every Ref to it; cleared when the object is destroyed.
struct LifeToken {
  bool alive = true;
};

// Base of everything a Ref can point at: game objects and components.
class Object {
 public:
  Object() : token(std::make_shared<LifeToken>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { token->alive = false; }

  bool IsAlive() const { return token->alive; }
  const std::shared_ptr<LifeToken>& Token() const { return token; }

 protected:
  void MarkDead() { token->alive = false; }

 private:
  std::shared_ptr<LifeToken> token;
};

// A weak handle that reads as null once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr(target), token(target ? static_cast<const Object*>(target)->Token() : nullptr) {}
  Ref(T& target) : Ref(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr(other.Get()), token(ptr ? static_cast<const Object*>(ptr)->Token() : nullptr) {}

  T* Get() const { return token && token->alive ? ptr : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  void Reset() {
    ptr = nullptr;
    token.reset();
  }

 private:
  T* ptr = nullptr;
  std::shared_ptr<LifeToken> token;
};

}  // namespace Engine
