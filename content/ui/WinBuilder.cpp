#include "content/ui/WinBuilder.h"

#include <string>

#include "content/Assets.h"
#include "content/ui/MoreGamePanelBuilder.h"
#include "content/ui/PhotoBuilder.h"
#include "content/ui/ScreenRoot.h"
#include "content/ui/UiBuild.h"
#include "engine/core/World.h"
#include "game/ui/UiWin.h"

namespace Content {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

namespace {

const Color kInk = Color::FromHex(0x7d2a58);
constexpr Vector2 kPhotoAt{70, 210};  // the after photo, from the centre
constexpr Vector2 kRoundButton{210, 210};
constexpr float kRoundRowY = UiBuild::bannerStrip + 160;  // over the banner's strip
constexpr float kRoundSpacing = 300;

// A tag with its label under a photo.
void Tag(GameObject& parent, const std::string& name, const std::string& label, Vector2 anchor, Vector2 at) {
  Engine::UiImage& tag = UiBuild::MakeImage(name, parent, "ui/tag_label", anchor, at, {240, 80});
  tag.raycastTarget = false;
  UiBuild::MakeCaption("label", tag.gameObject(), label, 38, kInk).raycastTarget = false;
}

Engine::Button& RoundButton(GameObject& screen, const std::string& name, const std::string& art, float x,
                            const std::string& label) {
  Engine::Button& button = UiBuild::MakeButton(name, screen, art, kBottom, {x, kRoundRowY}, kRoundButton);
  UiBuild::MakeLabel(name + "Label", screen, label, 38, kInk, kBottom, {x, kRoundRowY - 130}, {300, 56})
      .raycastTarget = false;
  return button;
}

void BuildPhotos(Tessel::UI::UiWin& win, GameObject& screen) {
  // The after photo: the character photo goes in here, on a slightly tilted-looking print.
  GameObject& after = UiBuild::MakeBox("after", screen, kCentre, kPhotoAt, PhotoBuilder::size);
  win.parentBGActor =
      &UiBuild::MakeBox("parentBGActor", after, kCentre, {0, 0}, PhotoBuilder::size).transform();
  Tag(after, "tagAfter", "AFTER", {0.5f, 0}, {0, -10});

  // The before picture, a smaller print over the photo's upper left corner.
  GameObject& before = UiBuild::MakeBox("before", screen, kCentre, {-300, 440}, {330, 330});
  Engine::UiImage& paper =
      UiBuild::MakeImage("paper", before, "ui/photo_bg_plain", kCentre, {0, 0}, {330, 330});
  paper.preserveAspect = false;
  paper.raycastTarget = false;
  Engine::UiImage& picture =
      UiBuild::MakeImage("imgBefore", before, "ui/photo_bg_plain", kCentre, {0, 0}, {330, 330});
  picture.raycastTarget = false;
  win.imgBefore = &picture;
  UiBuild::MakeImage("rim", before, "ui/photo_border", kCentre, {0, 0}, {330, 330}).raycastTarget = false;
  Tag(before, "tagBefore", "BEFORE", {0.5f, 0}, {0, -6});
}

void BuildLikes(Tessel::UI::UiWin& win, GameObject& screen) {
  Engine::UiImage& pill =
      UiBuild::MakeImage("likes", screen, "ui/counter_pill", kCentre, {0, -230}, {480, 144});
  pill.raycastTarget = false;
  UiBuild::MakeImage("iconHeart", pill.gameObject(), "ui/icon_heart", {0, 0.5f}, {40, 4}, {150, 150})
      .raycastTarget = false;
  Engine::Text& count = UiBuild::MakeLabel("textNumLikes", pill.gameObject(), "0", 70, Color::White(),
                                           kCentre, {45, 0}, {330, 110});
  count.raycastTarget = false;
  win.textNumLikes = &count;
}

void BuildButtons(Tessel::UI::UiWin& win, GameObject& screen) {
  Engine::Button& next =
      UiBuild::MakeButton("btnNext", screen, "ui/btn_pill", kBottom, {0, kRoundRowY + 260}, {560, 218});
  UiBuild::MakeCaption("caption", next.gameObject(), "NEXT", 84, Color::White());
  win.btnNext = &next;

  win.btnReplay = &RoundButton(screen, "btnReplay", "ui/btn_replay", -kRoundSpacing, "Replay");
  Engine::UiImage& badge = UiBuild::MakeImage("iconVideo", win.btnReplay->gameObject(), "ui/badge_video",
                                              {1, 1}, {-10, -10}, {112, 80});
  badge.raycastTarget = false;
  win.BtnHome = &RoundButton(screen, "BtnHome", "ui/btn_home", 0, "Home");
  win.btnInsta = &RoundButton(screen, "btnInsta", "ui/icon_gallery", kRoundSpacing, "Photos");
}

}  // namespace

Tessel::UI::UiWin& WinBuilder::Build(GameObject* parent) {
  Engine::World::BuildScope scope(Engine::World::Current());
  GameObject& screen = ScreenRoot::Make("UiWin", parent);
  auto& win = screen.AddComponent<Tessel::UI::UiWin>();
  UiBuild::MakeStretched("bgWin", screen).AddComponent<Engine::UiImage>().sprite =
      Assets::Sprite("ui/bg_win");

  Engine::UiImage& ribbon =
      UiBuild::MakeImage("ribbon", screen, "ui/win_ribbon", kTop, {0, -250}, {800, 196});
  ribbon.raycastTarget = false;
  UiBuild::MakeLabel("title", ribbon.gameObject(), "WELL DONE!", 68, Color::White(), kCentre, {0, 15},
                     {620, 120})
      .raycastTarget = false;

  BuildPhotos(win, screen);
  BuildLikes(win, screen);
  BuildButtons(win, screen);
  // One card under the before picture, left of the photo.
  MoreGamePanelBuilder::Build(screen, Tessel::TypeMoreGamePanel::EndGame_SceneLevel, 1, {240, 360}, kTopLeft,
                              {145, -925});
  screen.SetActive(false);
  return win;
}

}  // namespace Content
