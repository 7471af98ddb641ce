#include "content/ui/LobbyBuilder.h"

#include <string>

#include "content/Assets.h"
#include "content/ui/SettingIcon.h"
#include "content/ui/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/data/PlayerDataManager.h"
#include "game/ui/UiMainLobby.h"

namespace Content {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

namespace {

const Color kCaption = Color::White();
const Color kFloorLabel = Color::FromHex(0x5a2a4a);
constexpr Vector2 kBottomCentre{0.5f, 0};
constexpr float kFloorRowY = 190;  // centre of the floor buttons above the bottom edge
constexpr float kFloorSpacing = 300;
constexpr Vector2 kFloorButtonSize{170, 170};

// A floor button with its name underneath.
Engine::Button& FloorButton(const std::string& name, GameObject& screen, const std::string& art, float x,
                            const std::string& label) {
  Engine::Button& button =
      UiBuild::MakeButton(name, screen, art, kBottomCentre, {x, kFloorRowY}, kFloorButtonSize);
  UiBuild::MakeLabel(name + "Label", screen, label, 40, kFloorLabel, kBottomCentre, {x, kFloorRowY - 125},
                     {280, 60});
  return button;
}

}  // namespace

Tessel::UI::UiMainLobby& LobbyBuilder::Build(GameObject* parent) {
  // The screen wakes once it is wired, so it binds its buttons.
  Engine::World::BuildScope scope(Engine::World::Current());
  GameObject& screen = parent ? UiBuild::MakeStretched("UiMainLobby", *parent)
                              : UiBuild::MakeCanvas("UiMainLobby", nullptr, 0).gameObject();
  auto& lobby = screen.AddComponent<Tessel::UI::UiMainLobby>();

  UiBuild::MakeStretched("bgLobby", screen).AddComponent<Engine::UiImage>().sprite =
      Assets::Sprite("ui/bg_lobby");

  // The play button stands just above the podium (its top is 440 px above the bottom edge).
  Engine::Button& play =
      UiBuild::MakeButton("btnHide", screen, "ui/btn_pill", kBottomCentre, {0, 560}, {540, 210});
  UiBuild::MakeCaption("Label", play.gameObject(), "PLAY", 84, kCaption);
  lobby.btnHide = &play;

  lobby.btnLevel = &FloorButton("btnLevel", screen, "ui/icon_levels", -kFloorSpacing, "Levels");
  lobby.btnInsta = &FloorButton("btnInsta", screen, "ui/icon_gallery", 0, "Photos");
  // The top bar's gear opens the settings; this speaker switches the sound as its picture says
  // (the settings panel binds it).
  lobby.btnSetting = &FloorButton("btnSetting", screen, "ui/btn_sound_on", kFloorSpacing, "Sound");
  auto& icon = lobby.btnSetting->gameObject().AddComponent<SettingIcon>();
  icon.image = lobby.btnSetting->gameObject().GetComponent<Engine::UiImage>();
  icon.setting = &Tessel::PlayerDataManager::GetSoundSetting;
  icon.spriteOn = Assets::Sprite("ui/btn_sound_on");
  icon.spriteOff = Assets::Sprite("ui/btn_sound_off");

  screen.SetActive(false);
  return lobby;
}

}  // namespace Content
