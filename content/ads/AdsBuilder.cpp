#include "content/ads/AdsBuilder.h"

#include "content/ui/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/ads/AdManager.h"
#include "game/ads/MaxMediationController.h"
#include "game/ads/StandInAdCard.h"
#include "game/ads/StandInBanner.h"
#include "game/ads/UILoadingAds.h"

namespace Content {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

namespace {

constexpr Vector2 kAdPanelSize{880, 1100};  // panel.svg (800 x 1000) at 1.1
const Color kAdInk = Color::FromHex(0x3a2a33);
const Color kAdAccent = Color::FromHex(0xc8306e);

}  // namespace

Tessel::AdManager& AdsBuilder::BuildAdManager(GameObject* parent) {
  Engine::World::BuildScope scope(Engine::World::Current());
  GameObject& root = GameObject::Create("AdManager", parent);
  auto& ads = root.AddComponent<Tessel::AdManager>();
  GameObject::Create("MaxMediationController", &root).AddComponent<Tessel::MaxMediationController>();
  return ads;
}

Tessel::UI::UILoadingAds& AdsBuilder::BuildLoadingAds(GameObject* parent) {
  Engine::World::BuildScope scope(Engine::World::Current());
  GameObject& screen = UiBuild::MakeCanvas("UILoadingAds", parent, countdownOrder).gameObject();
  auto& loading = screen.AddComponent<Tessel::UI::UILoadingAds>();
  UiBuild::MakeShade("imgShade", screen, Color{0, 0, 0, 0.75f});
  Engine::UiImage& ring =
      UiBuild::MakeImage("imgLoading", screen, "ui/loading_ring", kCentre, {0, 80}, {420, 420});
  ring.transform().localScale = Engine::Vector3{loadingStartScale, loadingStartScale, 1};
  loading.imgLoading.push_back(&ring);
  UiBuild::MakeLabel("txtAds", screen, "Ad break", 64, Color::White(), kCentre, {0, -260}, {800, 100});
  loading.txtNum =
      &UiBuild::MakeLabel("txtNum", screen, "3", 140, Color::White(), kCentre, {0, 80}, {300, 200});
  screen.SetActive(false);
  return loading;
}

Tessel::StandInAdCard& AdsBuilder::BuildAdCard(GameObject* parent) {
  Engine::World::BuildScope scope(Engine::World::Current());
  GameObject& root = UiBuild::MakeCanvas("StandInAdCard", parent, adCardOrder).gameObject();
  auto& view = root.AddComponent<Tessel::StandInAdCard>();
  GameObject& card = UiBuild::MakeStretched("card", root);
  UiBuild::MakeShade("imgShade", card, Color{0.08f, 0.08f, 0.12f, 1});
  // The box has the art's proportions, so the close button in its corner sits on the card.
  GameObject& panel =
      UiBuild::MakeImage("imgPanel", card, "ui/panel", kCentre, {0, 0}, kAdPanelSize).gameObject();
  // Dark ink on the cream card.
  UiBuild::MakeLabel("txtAd", panel, "ADVERTISEMENT", 44, kAdAccent, kCentre, {0, 400}, {700, 80});
  view.txtTitle = &UiBuild::MakeLabel("txtTitle", panel, "", 64, kAdInk, kCentre, {0, 200}, {740, 200});
  view.txtTitle->minFontSize = 40;
  UiBuild::MakeImage("imgAd", panel, "ui/badge_video", kCentre, {0, -40}, {280, 200}).raycastTarget = false;
  view.txtCount = &UiBuild::MakeLabel("txtCount", panel, "", 60, kAdInk, kCentre, {0, -280}, {740, 100});
  view.btnClose = &UiBuild::MakeButton("btnClose", panel, "ui/btn_close", {1, 1}, {-90, -90}, {150, 150});
  view.card = &card;
  return view;
}

Tessel::StandInBanner& AdsBuilder::BuildBanner(GameObject* parent) {
  Engine::World::BuildScope scope(Engine::World::Current());
  GameObject& root = UiBuild::MakeCanvas("StandInBanner", parent, bannerOrder).gameObject();
  auto& banner = root.AddComponent<Tessel::StandInBanner>();
  GameObject& strip = UiBuild::MakeBox("strip", root, kBottom, {0, UiBuild::bannerStrip / 2},
                                       {Engine::Screen::width, UiBuild::bannerStrip});
  strip.AddComponent<Engine::UiImage>().color = kAdInk;
  UiBuild::MakeBox("imgFace", strip, kCentre, {0, 0}, {Engine::Screen::width - 12, UiBuild::bannerStrip - 12})
      .AddComponent<Engine::UiImage>()
      .color = Color::FromHex(0xfff8f0);
  UiBuild::MakeLabel("txtAd", strip, "AD", 36, kAdAccent, {0, 0.5f}, {70, 0}, {100, 60});
  UiBuild::MakeLabel("txtTitle", strip, "Test ad \u2014 banner", 52, kAdInk, kCentre, {0, 0}, {760, 100});
  banner.strip = &strip;
  return banner;
}

}  // namespace Content
