#include "content/ui/SettingBuilder.h"

#include <string>

#include "content/ui/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/ui/UISetting.h"

namespace Content {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Tessel::UI::UISetting;

namespace {

const Color kInk = Color::FromHex(0x5a2a4a);
constexpr Vector2 kSwitchSize{190, 190};
constexpr float kLabelX = -130;
constexpr float kSwitchX = 220;

// One row: the name on the left, the switch on the right showing its on or off picture.
Engine::Button& SwitchRow(GameObject& card, const std::string& name, const std::string& label,
                          const std::string& art, float y, UISetting::ImagePair& pair) {
  UiBuild::MakeLabel("txt" + name, card, label, 60, kInk, kCentre, {kLabelX, y}, {420, 120}).alignment =
      Engine::Text::Alignment::MiddleLeft;
  GameObject& box = UiBuild::MakeBox("btn" + name, card, kCentre, {kSwitchX, y}, kSwitchSize);
  // An invisible face to tap: the pictures inside change, the button stays.
  box.AddComponent<Engine::UiImage>().color = Color{1, 1, 1, 0};
  auto& button = box.AddComponent<Engine::Button>();
  button.transition = Engine::Button::Transition::Scale;
  for (int k = 0; k < 2; ++k) {
    Engine::UiImage& picture =
        UiBuild::MakeImage("img" + name + (k == 0 ? "On" : "Off"), box, art + (k == 0 ? "_on" : "_off"),
                           {0.5f, 0.5f}, {0, 0}, kSwitchSize);
    picture.raycastTarget = false;
    pair[k] = &picture.gameObject();
  }
  return button;
}

}  // namespace

UISetting& SettingBuilder::Build(GameObject* parent, Engine::Button* opener, Engine::Button* soundSwitch) {
  Engine::World::BuildScope scope(Engine::World::Current());
  GameObject& root = UiBuild::MakeCanvas("UISetting", parent, sortingOrder).gameObject();
  auto& panel = root.AddComponent<UISetting>();
  UiBuild::MakeShade("imgShade", root, Color{0, 0, 0, 0.55f});
  GameObject& card =
      UiBuild::MakeImage("imgPanel", root, "ui/panel", kCentre, {0, 0}, {880, 1100}).gameObject();
  UiBuild::MakeLabel("txtTitle", card, "SETTINGS", 76, kInk, kCentre, {0, 400}, {700, 120});

  panel.btnMusic = &SwitchRow(card, "Music", "Music", "ui/btn_music", 210, panel.imgMusic);
  panel.btnSound = &SwitchRow(card, "Sound", "Sound", "ui/btn_sound", 0, panel.imgSound);
  panel.btnVibration = &SwitchRow(card, "Vibration", "Vibration", "ui/btn_vibration", -210, panel.imgVibro);

  Engine::Button& rate =
      UiBuild::MakeButton("btnRateUs", card, "ui/btn_pill", kCentre, {0, -400}, {480, 186});
  UiBuild::MakeCaption("Label", rate.gameObject(), "RATE US", 60, Color::White());
  panel.btnRateUs = &rate;

  const Engine::Ref<UISetting> shown(&panel);
  UiBuild::MakeButton("btnClose", card, "ui/btn_close", {1, 1}, {-50, -50}, {130, 130})
      .onClick.AddListener([shown] {
        if (UISetting* self = shown.Get()) self->Close();
      });
  if (opener)
    opener->onClick.AddListener([shown] {
      if (UISetting* self = shown.Get()) self->Invoke("Open");
    });
  if (soundSwitch)
    soundSwitch->onClick.AddListener([shown] {
      if (UISetting* self = shown.Get()) self->Invoke("ToggleSound");
    });
  root.SetActive(false);
  return panel;
}

}  // namespace Content
