#include "content/ui/LobbyStageBuilder.h"

#include "content/avatar/FigureBuilder.h"
#include "content/ui/UiBuild.h"
#include "engine/core/World.h"
#include "game/core/UiController.h"
#include "game/ui/LuckyWheel.h"
#include "game/ui/UiMainLobby.h"
#include "game/ui/shop/Character.h"
#include "game/ui/shop/ShopCharacter.h"
#include "game/ui/shop/Stage.h"

namespace Content {

using Engine::GameObject;

namespace {

const Engine::Color kLabel = Engine::Color::FromHex(0xffffff);

void Control(const char* name, GameObject& lobby, const char* art, float x, const char* label,
             void (Tessel::UI::UiController::*open)(), Tessel::UI::UiController& registry) {
  Engine::Button& button = UiBuild::MakeButton(name, lobby, art, kTopLeft, {x, -420}, {180, 180});
  UiBuild::MakeLabel(std::string(name) + "Label", button.gameObject(), label, 40, kLabel, kBottom, {0, -30},
                     {260, 56})
      .bold = true;
  button.onClick.AddListener([target = Engine::Ref<Tessel::UI::UiController>(&registry), open] {
    if (Tessel::UI::UiController* screens = target.Get()) (screens->*open)();
  });
}

}  // namespace

void LobbyStageBuilder::Build(Tessel::UI::UiMainLobby& lobby, Tessel::UI::UiController& registry) {
  Engine::World::BuildScope scope(Engine::World::Current());
  GameObject& screen = lobby.gameObject();
  Tessel::UI::Shop::Stage& stage = FigureBuilder::BuildStage(screen);
  stage.transform().SetSiblingIndex(1);  // over the backdrop, under the buttons
  Control("btnLuckyWheel", screen, "ui/icon_wheel", 150, "Wheel", &Tessel::UI::UiController::OpenLuckyWheel,
          registry);
  Control("btnAvatar", screen, "ui/icon_avatar", 930, "Avatar", &Tessel::UI::UiController::OpenShopCharacter,
          registry);
  // What was won or worn shows on the stage once the screen closes.
  auto dress = [] { Tessel::UI::Shop::Character::DressPlayers(); };
  if (Tessel::UI::LuckyWheel* wheel = registry.luckyWheel.Get()) wheel->ActionClose = dress;
  if (Tessel::UI::Shop::ShopCharacter* shop = registry.shopCharacter.Get()) shop->ActionClose = dress;
}

}  // namespace Content
