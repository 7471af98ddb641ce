#pragma once

namespace Engine {
class GameObject;
}
namespace Tessel::UI {
class LuckyWheel;
}

namespace Content {

// The lucky wheel screen: the wheel with its eight prize labels under a pointer, the free and
// video spin buttons with the free spin's clock and the video spins left, and the spin bar with
// its milestones. Objects are named after the fields that hold them (btnFreeSpin, btnVideoSpin,
// txtClockFreeSpin, …); btnClose closes it.
class LuckyWheelBuilder {
 public:
  static Tessel::UI::LuckyWheel& Build(Engine::GameObject& parent);
};

}  // namespace Content
