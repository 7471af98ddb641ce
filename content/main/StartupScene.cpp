#include "content/main/StartupScene.h"

#include "content/Assets.h"
#include "content/ads/AdsBuilder.h"
#include "content/ads/PopupBuilder.h"
#include "content/ui/UiBuild.h"
#include "engine/core/World.h"
#include "engine/tween/DesignerTween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ads/LoadingStartManager.h"
#include "game/ui/PopupGDPR.h"

namespace Content {

using namespace Engine;

namespace {

// The figure's look: the salon's regular client, before her makeover.
const ArtLibrary::Parameters kLook{
    {"skin", "#f6d2b8"},  {"skinShade", "#e0a98a"}, {"hair", "#8a4b2a"},        {"hairShade", "#5e2f18"},
    {"eyes", "#3f7fd0"},  {"outfit", "#ef5d9a"},    {"outfitShade", "#c93f7a"}, {"lip", "#d2345c"},
    {"blush", "#f58aa0"}, {"shadow", "#a878e0"},    {"lash", "#2a1a22"},
};

// A motion that repeats back and forth for as long as its object is active.
DesignerTween& AddSway(GameObject& object, DesignerTween::Kind kind, float duration) {
  auto& tween = object.AddComponent<DesignerTween>();
  tween.kind = kind;
  tween.isRelative = true;
  tween.duration = duration;
  tween.ease = Ease::InOutSine;
  tween.loops = -1;
  tween.loopType = LoopType::Yoyo;
  return tween;
}

}  // namespace

void StartupScene::Build(Scene&) {
  AdsBuilder::BuildAdManager();
  BuildLoadingScreen();
}

Tessel::LoadingStartManager& StartupScene::BuildLoadingScreen() {
  World::BuildScope scope(World::Current());
  GameObject& root = GameObject::Create("LoadingStartManager");
  auto& manager = root.AddComponent<Tessel::LoadingStartManager>();

  GameObject& screen = UiBuild::MakeCanvas("CanvasLoading", &root, loadingOrder).gameObject();
  manager.group = &screen.AddComponent<CanvasGroup>();
  auto& background = UiBuild::MakeStretched("imgBackground", screen).AddComponent<UiImage>();
  background.sprite = Assets::Sprite("ui/bg_lobby");
  UiBuild::MakeLabel("txtTitle", screen, "Makeover", 132, Color::White(), {0.5f, 1}, {0, -250}, {1000, 180});
  UiBuild::MakeLabel("txtSubtitle", screen, "Beauty Salon", 64, Color::FromHex(0xffd6e8), {0.5f, 1},
                     {0, -380}, {1000, 100});
  manager.objSpine = &BuildFigure(screen);
  BuildBar(manager, screen);
  manager.popupGDPR = &PopupBuilder::BuildConsent(&screen);
  return manager;
}

// A head that bobs on the stage while a comb beside it sways, as if styling it.
GameObject& StartupScene::BuildFigure(GameObject& parent) {
  GameObject& figure = UiBuild::MakeBox("objSpine", parent, kCentre, {0, 40}, {720, 720});
  GameObject& head = UiBuild::MakeStretched("Head", figure);
  for (const char* art :
       {"character/hair_back_long", "character/body", "character/face_oval", "character/blush",
        "character/eyes", "character/eyebrows", "character/lipstick", "character/hair_front_long"}) {
    const std::string name(art);
    auto& layer = UiBuild::MakeStretched(name.substr(name.find('/') + 1), head).AddComponent<UiImage>();
    layer.sprite = Assets::Sprite(art, 100, kLook);
    layer.preserveAspect = true;
  }
  AddSway(head, DesignerTween::Kind::AnchorPos, 0.45f).endValue = {0, 36, 0};
  UiImage& comb = UiBuild::MakeImage("Comb", figure, "tools/comb", kCentre, {300, 200}, {260, 260});
  comb.transform().localEulerAngles = {0, 0, 12};
  AddSway(comb.gameObject(), DesignerTween::Kind::LocalRotate, 0.3f).endFloat = -30;
  return figure;
}

void StartupScene::BuildBar(Tessel::LoadingStartManager& manager, GameObject& parent) {
  GameObject& frame =
      UiBuild::MakeImage("imgFrame", parent, "ui/progress_frame", {0.5f, 0}, {0, 330}, {800, 90})
          .gameObject();
  UiImage& fill = UiBuild::MakeImage("imgLoading", frame, "ui/progress_fill", kCentre, {0, 0}, {772, 62});
  fill.type = UiImage::Type::Filled;
  fill.fillMethod = UiImage::FillMethod::Horizontal;
  fill.fillAmount = 0;
  manager.imgLoading = &fill;
  UiBuild::MakeLabel("txtLoading", parent, "Loading...", 52, Color::White(), {0.5f, 0}, {0, 230}, {600, 80});
}

}  // namespace Content
