#pragma once

namespace Engine {
class GameObject;
}
namespace Tessel::UI {
class UIInsta;
}

namespace Content {

// The photo feed: a profile header with the number of posts, a scrolling grid of photos three to
// a row (page), and the single-post view over it. Objects are named after the fields that hold
// them (btnBack, txtNumPage, objPageOn, PostIns, btnItemIns …); thumbnail i is "itemInsta<i>".
class InstaBuilder {
 public:
  static constexpr int pageCount = 4;  // so twelve thumbnails

  // Under the canvas that holds the screens, or on a canvas of its own without one. The screen
  // is made hidden.
  static Tessel::UI::UIInsta& Build(Engine::GameObject* parent = nullptr);
};

}  // namespace Content
