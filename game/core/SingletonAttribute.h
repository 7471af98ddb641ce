#pragma once

#include <optional>
#include <string>
#include <utility>

namespace Tessel {

// Marks a singleton type with the object template its instance is made from when the scenes
// hold none, and whether that instance survives scene changes.
struct SingletonAttribute {
  SingletonAttribute(std::string name, bool isDontDestroy)
      : Name(std::move(name)), IsDontDestroy(isDontDestroy) {}
  explicit SingletonAttribute(std::string name) : SingletonAttribute(std::move(name), false) {}

  std::string Name;  // empty: never create one
  bool IsDontDestroy = false;
};

// The attribute of T, if it has one. A type gets one by specialising this variable.
template <class T>
inline const std::optional<SingletonAttribute> singletonAttributeOf = std::nullopt;

class SoundManager;
class GameService;
namespace UI {
class PopupDialogCanvas;
class PopupRateGame;
class WaitingCanvas;
}  // namespace UI

// The game's singletons made from templates; all of them live for the whole run.
template <>
inline const std::optional<SingletonAttribute> singletonAttributeOf<SoundManager>{{"SoundManager", true}};
template <>
inline const std::optional<SingletonAttribute> singletonAttributeOf<GameService>{{"GameService", true}};
template <>
inline const std::optional<SingletonAttribute> singletonAttributeOf<UI::PopupDialogCanvas>{
    {"Popup/PopupDialogCanvas", true}};
template <>
inline const std::optional<SingletonAttribute> singletonAttributeOf<UI::PopupRateGame>{
    {"Popup/PopupRateGame", true}};
template <>
inline const std::optional<SingletonAttribute> singletonAttributeOf<UI::WaitingCanvas>{
    {"Popup/WaitingCanvas", true}};

}  // namespace Tessel
