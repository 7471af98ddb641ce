#include <gtest/gtest.h>

#include <string>

#include "content/ui/LobbyBuilder.h"
#include "content/ui/TopBarBuilder.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiImage.h"
#include "game/ui/UiMainLobby.h"
#include "game/ui/UiTop.h"

namespace Tessel::Testing {
namespace {

using Engine::GameObject;

constexpr float kBuilderFrame = 1 / 60.f;

// The picture a UI element shows, by the name of its art.
std::string BuiltArtOf(const GameObject& object) {
  const auto* image = object.GetComponent<Engine::UiImage>();
  return image && image->sprite && !image->sprite->svg.empty() ? image->sprite->name : "";
}

class ScreenBuildersTest : public ::testing::Test {
 protected:
  Engine::World world;
};

TEST_F(ScreenBuildersTest, TheLobbyIsMadeHiddenWithItsButtonsNamedAfterTheirFieldsOnRealArt) {
  UI::UiMainLobby& lobby = Content::LobbyBuilder::Build();
  EXPECT_FALSE(lobby.gameObject().activeSelf()) << "the screen registry shows it";
  EXPECT_EQ(BuiltArtOf(*lobby.gameObject().FindChild("bgLobby")), "ui/bg_lobby");

  struct Expected {
    const Engine::Ref<Engine::Button>& field;
    const char* name;
    const char* art;
  };
  const Expected buttons[] = {{lobby.btnHide, "btnHide", "ui/btn_pill"},
                              {lobby.btnLevel, "btnLevel", "ui/icon_levels"},
                              {lobby.btnInsta, "btnInsta", "ui/icon_gallery"},
                              {lobby.btnSetting, "btnSetting", "ui/btn_sound_on"}};
  lobby.Show(true, true);
  world.Step(kBuilderFrame);
  for (const Expected& b : buttons) {
    ASSERT_TRUE(b.field) << b.name;
    EXPECT_EQ(b.field->gameObject().name, b.name);
    EXPECT_EQ(BuiltArtOf(b.field->gameObject()), b.art) << b.name;
    EXPECT_EQ(Engine::EventSystem::Current().FindClickable(b.name), b.field.Get())
        << "tappable by name: " << b.name;
  }
}

TEST_F(ScreenBuildersTest, TheTopBarSortsAboveTheScreensAndItsBackdropBehindEverything) {
  GameObject& cameraObject = GameObject::Create("Main Camera");
  cameraObject.tag = "MainCamera";
  auto& camera = cameraObject.AddComponent<Engine::Camera>();
  camera.orthographicSize = 8;
  cameraObject.transform().localPosition = {3, -2, 0};

  GameObject& screens = GameObject::Create("Screens", nullptr, true);
  screens.AddComponent<Engine::Canvas>();
  UI::UiMainLobby& lobby = Content::LobbyBuilder::Build(&screens);
  UI::UiTop& bar = Content::TopBarBuilder::Build(&screens);
  lobby.Show(true, true);  // brought to the front of its siblings, yet still under the bar

  const auto* barCanvas = bar.GetComponent<Engine::Canvas>();
  ASSERT_NE(barCanvas, nullptr);
  EXPECT_TRUE(barCanvas->drawsOnItsOwn());
  EXPECT_GT(barCanvas->sortingOrder, screens.GetComponent<Engine::Canvas>()->sortingOrder);

  EXPECT_EQ(bar.txtGold->gameObject().name, "txtGold");
  EXPECT_EQ(bar.transCoin->gameObject().name, "transCoin");
  EXPECT_EQ(BuiltArtOf(bar.transCoin->gameObject()), "ui/icon_coin");
  EXPECT_EQ(BuiltArtOf(*bar.txtGold->gameObject().parent()), "ui/counter_pill");
  EXPECT_EQ(bar.btnSetting->gameObject().name, "btnSetting");
  EXPECT_EQ(BuiltArtOf(bar.btnSetting->gameObject()), "ui/btn_settings");

  ASSERT_TRUE(bar.imgBG);
  EXPECT_EQ(bar.imgBG->gameObject().name, "imgBG");
  EXPECT_FALSE(bar.imgBG->gameObject().activeSelf()) << "a level shows it";
  const Engine::SortingLayers& layers = Engine::SortingLayers::Current();
  for (const std::string& layer : layers.Names())
    EXPECT_LE(layers.OrderOf(bar.imgBG->sortingLayerName), layers.OrderOf(layer)) << layer;

  // Shown, it covers the camera's whole view, wherever the camera is.
  bar.imgBG->gameObject().SetActive(true);
  world.Step(kBuilderFrame);
  const Engine::Bounds drawn = bar.imgBG->bounds();
  // (A hair inside the corners: along one axis the picture fits exactly.)
  const float halfHeight = camera.orthographicSize * 0.999f, halfWidth = halfHeight * camera.aspect();
  for (float dx : {-halfWidth, halfWidth})
    for (float dy : {-halfHeight, halfHeight})
      EXPECT_TRUE(drawn.Contains(Engine::Vector2{3 + dx, -2 + dy})) << dx << "," << dy;
}

}  // namespace
}  // namespace Tessel::Testing
