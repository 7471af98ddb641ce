#pragma once

namespace Engine {
class GameObject;
}
namespace Tessel::UI {
class UILevelMakeUp;
}

namespace Content {

// The bonus-level list: one card per level of the build, three to a row, the highest level
// first, in a list that scrolls. Objects are named after the fields that hold them (btnBack,
// btnAll, imgLvl, objLock, txtLvl); entry i is "itemLevelMakeUp<i>".
class LevelMakeUpBuilder {
 public:
  // `entries` is the number of cards: the build's level count, never more. Under the canvas
  // that holds the screens, or on a canvas of its own without one. The screen is made hidden.
  static Tessel::UI::UILevelMakeUp& Build(int entries, Engine::GameObject* parent = nullptr);
};

}  // namespace Content
