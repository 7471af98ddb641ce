#include "content/ui/LuckyWheelBuilder.h"

#include <cmath>
#include <string>

#include "content/Assets.h"
#include "content/ui/UiBuild.h"
#include "engine/core/World.h"
#include "game/ui/LuckyWheel.h"

namespace Content {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Tessel::UI::LuckyWheel;

namespace {

const Color kInk = Color::FromHex(0x4a2a6a);
constexpr float kWheelY = 220;
constexpr float kWheelSize = 760;
constexpr float kLabelRadius = 250;
constexpr float kBarY = -600;
constexpr int kMilestoneMarkers = 3;

// Prize s sits 45 × s degrees clockwise from the top, where a wheel turned to 45 × s brings it
// under the pointer.
Tessel::UI::RewardLuckyWheel& PrizeLabel(GameObject& wheel, int s) {
  const float angle = s * 45.0f * Engine::Deg2Rad;
  GameObject& slot =
      UiBuild::MakeBox("reward" + std::to_string(s), wheel, kCentre,
                       {kLabelRadius * std::sin(angle), kLabelRadius * std::cos(angle)}, {150, 150});
  auto& label = slot.AddComponent<Tessel::UI::RewardLuckyWheel>();
  label.iconReward = &UiBuild::MakeImage("iconReward", slot, "ui/icon_coin", kCentre, {0, 12}, {110, 110});
  label.txtNumberCoin =
      &UiBuild::MakeLabel("txtNumberCoin", slot, "", 44, Color::White(), kCentre, {0, -58}, {150, 56});
  label.txtNumberCoin->bold = true;
  return label;
}

Engine::Button& SpinButton(const char* name, GameObject& card, const char* art, float x,
                           const char* caption) {
  Engine::Button& button = UiBuild::MakeButton(name, card, art, kCentre, {x, -330}, {380, 148});
  UiBuild::MakeCaption("Label", button.gameObject(), caption, 54, Color::White());
  return button;
}

void BuildBar(LuckyWheel& screen, GameObject& card) {
  UiBuild::MakeLabel("txtSpins", card, "Spin to win a prize", 44, kInk, kCentre, {0, kBarY + 120}, {800, 60});
  GameObject& frame =
      UiBuild::MakeImage("barFrame", card, "ui/progress_frame", kCentre, {0, kBarY}, {785, 88}).gameObject();
  Engine::UiImage& fill = UiBuild::MakeImage("imgBarProcessWatchVideo", frame, "ui/progress_fill", kCentre,
                                             {0, 0}, {screen.WidthBar, 60});
  fill.type = Engine::UiImage::Type::Filled;
  screen.imgBarProcessWatchVideo = &fill;
  // Markers are placed from the fill's left end.
  GameObject& track = UiBuild::MakeBox("track", frame, {0, 0.5f}, {15, 0}, {0, 0});
  for (int i = 0; i < kMilestoneMarkers; ++i) {
    GameObject& g =
        UiBuild::MakeBox("itemFreeReward" + std::to_string(i), track, kCentre, {0, 10}, {100, 100});
    auto& marker = g.AddComponent<Tessel::UI::ItemFreeReward>();
    marker.WidthBar = screen.WidthBar;
    marker.imgBg = &g.AddComponent<Engine::UiImage>();
    marker.listSprBg = {Assets::Sprite("ui/milestone_reached"), Assets::Sprite("ui/milestone_locked")};
    marker.icon = &UiBuild::MakeImage("icon", g, "ui/icon_star", kCentre, {0, 2}, {80, 80});
    marker.icon->preserveAspect = true;
    marker.txtNumberSpin =
        &UiBuild::MakeLabel("txtNumberSpin", g, "", 36, kInk, kCentre, {0, -74}, {100, 44});
    screen.listItemFreeSpin.push_back(&marker);
  }
  GameObject& point =
      UiBuild::MakeImage("rectPointNumberWatchVideoSpin", track, "ui/tag_label", kCentre, {0, 55}, {96, 60})
          .gameObject();
  screen.rectPointNumberWatchVideoSpin = point.rectTransform();
  screen.txtNumberWatchVideo = &UiBuild::MakeCaption("txtNumberWatchVideo", point, "0", 38, kInk);
}

}  // namespace

LuckyWheel& LuckyWheelBuilder::Build(GameObject& parent) {
  Engine::World::BuildScope scope(Engine::World::Current());
  GameObject& root = UiBuild::MakeStretched("LuckyWheel", parent);
  auto& screen = root.AddComponent<LuckyWheel>();
  UiBuild::MakeShade("imgShade", root, Color{0, 0, 0, 0.6f});
  GameObject& card =
      UiBuild::MakeImage("imgPanel", root, "ui/panel_tall", kCentre, {0, -90}, {1000, 1560}).gameObject();
  UiBuild::MakeLabel("txtTitle", card, "LUCKY WHEEL", 80, kInk, kCentre, {0, 690}, {800, 110}).bold = true;

  GameObject& wheel =
      UiBuild::MakeImage("wheel", card, "ui/wheel_base", kCentre, {0, kWheelY}, {kWheelSize, kWheelSize})
          .gameObject();
  screen.wheel = &wheel.transform();
  for (int s = 0; s < LuckyWheel::NUMBER_PIECE_OF_WHEEL; ++s)
    screen.listItemRewards.push_back(&PrizeLabel(wheel, s));
  UiBuild::MakeImage("hub", card, "ui/wheel_hub", kCentre, {0, kWheelY}, {170, 170});
  UiBuild::MakeImage("pointer", card, "ui/wheel_pointer", kCentre, {0, kWheelY + kWheelSize / 2 - 10},
                     {96, 128});

  screen.btnFreeSpin = &SpinButton("btnFreeSpin", card, "ui/btn_take", -210, "FREE");
  Engine::Button& video = SpinButton("btnVideoSpin", card, "ui/btn_pill", 210, "SPIN");
  screen.btnVideoSpin = &video;
  UiBuild::MakeImage("badgeVideo", video.gameObject(), "ui/badge_video", {0, 1}, {20, -10}, {98, 70});
  GameObject& daily =
      UiBuild::MakeImage("counterDaily", video.gameObject(), "ui/tag_label", {1, 1}, {-20, -10}, {100, 62})
          .gameObject();
  screen.txtNumberDaily = &UiBuild::MakeCaption("txtNumberDaily", daily, "0", 40, kInk);

  GameObject& clock =
      UiBuild::MakeImage("objClockFreeSpin", card, "ui/counter_pill", kCentre, {-210, -210}, {300, 80})
          .gameObject();
  screen.objClockFreeSpin = &clock;
  screen.txtClockFreeSpin = &UiBuild::MakeCaption("txtClockFreeSpin", clock, "30M 00S", 42, Color::White());
  clock.SetActive(false);

  BuildBar(screen, card);

  const Engine::Ref<LuckyWheel> shown(&screen);
  UiBuild::MakeButton("btnClose", card, "ui/btn_close", {1, 1}, {-60, -60}, {130, 130})
      .onClick.AddListener([shown] {
        if (LuckyWheel* self = shown.Get()) self->OnBackPressed();
      });
  root.SetActive(false);
  return screen;
}

}  // namespace Content
