#include "content/ui/LobbyBuilder.h"

#include <iterator>
#include <string>

#include "content/Assets.h"
#include "content/ui/MoreGamePanelBuilder.h"
#include "content/ui/SettingIcon.h"
#include "content/ui/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/DesignerTween.h"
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
// Centre of the floor buttons above the bottom edge, over the banner's strip.
constexpr float kFloorRowY = UiBuild::bannerStrip + 160;
constexpr float kFloorSpacing = 300;
constexpr Vector2 kFloorButtonSize{170, 170};
constexpr Vector2 kPlaySize{540, 210};
constexpr float kBreathScale = 1.06f;
constexpr float kBreathSeconds = 0.9f;  // one way
constexpr Vector2 kPromoTile{180, 290};

struct Sparkle {
  Vector2 position;  // from the top-left corner, y up
  float size;
  float seconds;  // one way
  float delay;
};
constexpr Sparkle kSparkles[] = {
    {{330, -420}, 70, 1.1f, 0},    {{760, -380}, 50, 0.8f, 0.4f},  {{430, -1100}, 44, 1.3f, 0.2f},
    {{850, -900}, 60, 1.0f, 0.7f}, {{620, -1250}, 40, 0.9f, 0.5f},
};

// A floor button with its name underneath.
Engine::Button& FloorButton(const std::string& name, GameObject& screen, const std::string& art, float x,
                            const std::string& label) {
  Engine::Button& button =
      UiBuild::MakeButton(name, screen, art, kBottomCentre, {x, kFloorRowY}, kFloorButtonSize);
  UiBuild::MakeLabel(name + "Label", screen, label, 40, kFloorLabel, kBottomCentre, {x, kFloorRowY - 120},
                     {280, 60});
  return button;
}

// A tween that plays forth and back for as long as its object is active.
Engine::DesignerTween& Loop(Engine::DesignerTween& tween, Engine::DesignerTween::Kind kind, float seconds,
                            float delay) {
  tween.kind = kind;
  tween.duration = seconds;
  tween.delay = delay;
  tween.ease = Engine::Ease::InOutSine;
  tween.loops = -1;
  tween.loopType = Engine::LoopType::Yoyo;
  return tween;
}

// Twinkles over the stage, each on its own beat.
void MakeSparkles(GameObject& screen) {
  for (size_t i = 0; i < std::size(kSparkles); ++i) {
    const Sparkle& s = kSparkles[i];
    Engine::UiImage& sparkle = UiBuild::MakeImage("sparkle" + std::to_string(i), screen, "ui/sparkle",
                                                  kTopLeft, s.position, {s.size, s.size});
    sparkle.raycastTarget = false;
    Loop(sparkle.gameObject().AddComponent<Engine::DesignerTween>(), Engine::DesignerTween::Kind::Fade,
         s.seconds, s.delay)
        .endFloat = 0.1f;
  }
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

  MakeSparkles(screen);
  // The play button stands just above the podium (its top is 440 px above the bottom edge) and
  // breathes, on a holder of its own so its press still shrinks it.
  GameObject& breath = UiBuild::MakeBox("playBreath", screen, kBottomCentre, {0, 560}, kPlaySize);
  Loop(breath.AddComponent<Engine::DesignerTween>(), Engine::DesignerTween::Kind::Scale, kBreathSeconds, 0)
      .endValue = {kBreathScale, kBreathScale, 1};
  Engine::Button& play = UiBuild::MakeButton("btnHide", breath, "ui/btn_pill", kCentre, {0, 0}, kPlaySize);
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

  // Under the top bar, between the wheel and avatar buttons at the sides.
  MoreGamePanelBuilder::Build(screen, Tessel::TypeMoreGamePanel::SceneMainHome, 3, kPromoTile, kTop,
                              {0, -372});

  screen.SetActive(false);
  return lobby;
}

}  // namespace Content
