#pragma once

#include <optional>
#include <string>
#include <utility>

namespace Tessel {

// Marks a singleton type with the object template its instance is made from when the scenes
// hold none, and whether that instance survives scene changes.
struct SingletonAttribute {
  SingletonAttribute(std::string name, bool isDontDestroy) : Name(std::move(name)), IsDontDestroy(isDontDestroy) {}
  explicit SingletonAttribute(std::string name) : SingletonAttribute(std::move(name), false) {}

  std::string Name;  // empty: never create one
  bool IsDontDestroy = false;
};

// The attribute of T, if it has one. A type gets one by specialising this template.
template <class T>
struct SingletonAttributeOf {
  static std::optional<SingletonAttribute> Get() { return std::nullopt; }
};

class SoundManager;
class GameService;
namespace UI {
class PopupDialogCanvas;
class PopupRateGame;
class WaitingCanvas;
}  // namespace UI

template <>
struct SingletonAttributeOf<SoundManager> {
  static std::optional<SingletonAttribute> Get() { return SingletonAttribute("SoundManager", true); }
};
template <>
struct SingletonAttributeOf<GameService> {
  static std::optional<SingletonAttribute> Get() { return SingletonAttribute("GameService", true); }
};
template <>
struct SingletonAttributeOf<UI::PopupDialogCanvas> {
  static std::optional<SingletonAttribute> Get() { return SingletonAttribute("Popup/PopupDialogCanvas", true); }
};
template <>
struct SingletonAttributeOf<UI::PopupRateGame> {
  static std::optional<SingletonAttribute> Get() { return SingletonAttribute("Popup/PopupRateGame", true); }
};
template <>
struct SingletonAttributeOf<UI::WaitingCanvas> {
  static std::optional<SingletonAttribute> Get() { return SingletonAttribute("Popup/WaitingCanvas", true); }
};

}  // namespace Tessel
