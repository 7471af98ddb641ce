#pragma once

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine
namespace Tessel::UI {
class UISetting;
}

namespace Content {

// The settings panel: music, sound and vibration switches (each a button named btnMusic,
// btnSound, btnVibration holding its on and off pictures), "Rate us" (btnRateUs) and a close
// button (btnClose). Made hidden; `opener`, when given, opens it; `soundSwitch`, when given,
// switches the sound setting as the panel's own switch does.
class SettingBuilder {
 public:
  static constexpr int sortingOrder = 400;  // over the lobby and the top bar, under the popups

  static Tessel::UI::UISetting& Build(Engine::GameObject* parent, Engine::Button* opener = nullptr,
                                      Engine::Button* soundSwitch = nullptr);
};

}  // namespace Content
