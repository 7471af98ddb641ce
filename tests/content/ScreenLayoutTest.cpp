/*
 * Boots the game in a fresh data folder for each test and checks where its screens put texts,
 * buttons and pictures, and how they answer clicks and passing time. The fixture seeds the folder
 * and loads the settings before the host boots, so a test starts in the lobby; those about a level
 * go on through EnterConversation. Elements are compared by their screen rectangles, which lets
 * parts of different canvases be held against each other and against projected points of the
 * character. The game moves only when the host is stepped, so a change that is applied in a frame
 * update needs a step before it is read.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "app/host/GameHost.h"
#include "content/Assets.h"
#include "content/Build.h"
#include "content/levels/rig/CharacterRig.h"
#include "content/levels/rig/EyeBlink.h"
#include "content/ui/UiBuild.h"
#include "engine/backends/raster/FontRenderer.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "game/ads/AdManager.h"
#include "game/ads/IMediationManager.h"
#include "game/ads/StandInAdCard.h"
#include "game/ads/StandInBanner.h"
#include "game/core/UiController.h"
#include "game/data/DataTexture.h"
#include "game/data/PlayerDataManager.h"
#include "game/level/ActionBase.h"
#include "game/ui/PopupDialogCanvas.h"
#include "game/ui/UIConversation.h"
#include "game/ui/UIEnd.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UISetting.h"
#include "game/ui/UIUpgrade.h"
#include "game/ui/UiMainLobby.h"
#include "game/ui/UiTop.h"
#include "game/ui/typeWriterUI.h"
#include "tests/support/AnsweredConsent.h"
#include "tests/support/GameRun.h"

namespace {

using Engine::Rect;
using Engine::Vector2;

// The cream of the popup cards the texts sit on (panel.svg, panel_dialog.svg).
const Engine::Color kCard = Engine::Color::FromHex(0xfff8f0);

// Relative luminance as WCAG defines it: each sRGB channel is made linear, then the three are
// weighted by how bright the eye sees them. The weights add up to 1, so black gives 0 and white
// gives 1. Channels are expected in the range 0 to 1, and alpha is ignored.
double Luminance(Engine::Color c) {
  auto channel = [](float v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
// The WCAG contrast ratio, with the lighter colour on top whichever argument it is, so the order
// does not matter. It runs from 1 for equal colours to 21 for black on white: (1 + 0.05) / (0 +
// 0.05).
double Contrast(Engine::Color a, Engine::Color b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
         inner.x + inner.width <= outer.x + outer.width + 0.5f &&
         inner.y + inner.height <= outer.y + outer.height + 0.5f;
}
// Strict comparisons, so boxes that merely share an edge do not overlap: one spanning x 0 to 10
// and one spanning 10 to 20 give false, because 10 < 10 fails.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
// The component's object must have a rect transform, since its pointer is dereferenced without a
// check.
Rect ScreenRect(const Engine::Component& c) {
  return Engine::UiLayout::ScreenRect(*c.gameObject().rectTransform());
}

// The box of an image fills with its picture: a button anchored at its corner sits on the art.
void ExpectPictureFillsItsBox(const Engine::UiImage& image) {
  // Two units of difference are allowed per side. A picture whose proportions differ from its box
  // would leave a margin, and a corner button would then float beside the art.
  const Vector2 size = image.gameObject().rectTransform()->sizeDelta;
  const Rect picture = image.PictureRect(size);
  EXPECT_NEAR(picture.width, size.x, 2) << image.gameObject().name;
  EXPECT_NEAR(picture.height, size.y, 2) << image.gameObject().name;
}

// Climbs from the transform itself towards the root and returns the nearest canvas that draws on
// its own. A canvas that does not is passed over, because its sorting order would not be the one
// to compare. Returns null when no ancestor qualifies.
Engine::Canvas* OwnCanvas(const Engine::Transform& from) {
  for (const Engine::Transform* t = &from; t; t = t->parent())
    if (auto* canvas = t->gameObject().GetComponent<Engine::Canvas>(); canvas && canvas->drawsOnItsOwn())
      return canvas;
  return nullptr;
}

// Owns one booted game per test. The helpers drive it through the host, and the data folder on
// disk lives exactly as long as the test.
class ScreenLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests that run in parallel out of each other's
    // folders.
    dir = std::filesystem::temp_directory_path() /
          ("mk-screens-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids get reused, so a folder left by an aborted run could carry an old save into this
    // test.
    std::filesystem::remove_all(dir);
    // The consent answer has to be in the folder before Boot, so that the game starts with the
    // question already answered.
    TestSupport::SeedAnsweredConsent(dir);
    // The build's publisher settings, so the stand-in SDK serves ads as in the game.
    Engine::Settings::Reset();
    // Reset comes first so no setting of an earlier test survives, and both calls precede the host
    // so that it boots with the build's values.
    Content::LoadBuildSettings();
    host = std::make_unique<Host::GameHost>(Host::GameHost::Config{dir, 1, Content::InstallBuild});
    host->Boot();
    host->RunFor(1);
  }
  void TearDown() override {
    // The host goes first, so the folder is deleted and the settings are cleared only once the
    // game using them is gone. The empty override then lets go of this test's folder for whatever
    // test follows in the same process.
    host.reset();
    Engine::Settings::Reset();
    Engine::DataFolder::SetOverride({});
    std::filesystem::remove_all(dir);
  }
  // Looks the registry up in the world on each call, so it needs a booted host and holds no
  // pointer between calls.
  Tessel::UI::UiController& Screens() {
    auto* registry = host->world().FindObjectOfType<Tessel::UI::UiController>();
    EXPECT_NE(registry, nullptr);
    return *registry;
  }
  // Clicks by object name and then steps one frame, so the caller sees the screens after the click
  // was handled. The ASSERTs leave only this helper: the failure is recorded, but the calling test
  // goes on.
  void Click(const std::string& name) {
    Engine::Button* button = Engine::EventSystem::Current().FindClickable(name);
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->Click()) << name;
    host->Step(Host::GameHost::kFrame);
  }
  Engine::GameObject& Named(const std::string& name) {
    Engine::GameObject* g = host->world().Find(name);
    EXPECT_NE(g, nullptr) << name;
    return *g;
  }
  // Takes the condition first, unlike the shared helper it forwards to, and returns true once the
  // condition held within the given game seconds.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    return TestSupport::RunUntil(*host, seconds, done);
  }
  // Leads from the lobby into the level's opening conversation. It must be called while the lobby
  // is up, as it clicks a lobby button, and the three seconds give the change of screens time to
  // finish.
  void EnterConversation() {
    Click("btnHide");
    host->RunFor(3);
    ASSERT_TRUE(Screens().uiConversation->IsShow());
  }

  std::filesystem::path dir;
  std::unique_ptr<Host::GameHost> host;
};

TEST_F(ScreenLayoutTest, MessageDialogKeepsEveryTextOnItsCardWithTheCloseButton) {
  auto* dialog = Tessel::UI::PopupDialogCanvas::Instance();
  ASSERT_NE(dialog, nullptr);
  // One renderer serves all the messages; it measures the text without drawing it.
  Engine::FontRenderer fonts;
  for (const std::string message :
       {"No Video!", "No Internet!",
        "Your saved game could not be read, so a fresh one was started. The damaged "
        "file was kept aside."}) {
    dialog->Show(message);
    // A frame has to pass after Show before the rectangles and the text are read.
    host->Step(Host::GameHost::kFrame);
    const Engine::Text& text = *dialog->text;
    // The card is the image on the text's direct parent, so moving the text to another parent in
    // the dialog breaks this lookup.
    auto& card = *text.gameObject().transform().parent()->gameObject().GetComponent<Engine::UiImage>();
    ExpectPictureFillsItsBox(card);
    const Rect cardRect = ScreenRect(card), textRect = ScreenRect(text);
    EXPECT_TRUE(Inside(textRect, cardRect)) << message;
    // Only the button's centre must lie on the card: a close button at the corner may stick out
    // over the edge.
    EXPECT_TRUE(cardRect.Contains(ScreenRect(*dialog->btnClose).Center()))
        << "the close button sits on the card";
    EXPECT_FALSE(Overlap(ScreenRect(*dialog->btnClose), textRect));
    // 4.5 is the WCAG AA minimum for normal text. The background is the kCard constant rather than
    // a colour sampled from the picture, so a recoloured card needs that constant changed too.
    EXPECT_GE(Contrast(text.color, kCard), 4.5);
    // Repeats the dialog's own font size, minimum size and weight, so the block is measured under
    // the settings the dialog uses. The box being on the card is not enough, because a long
    // message could still run out of its box.
    Engine::DrawText laid;
    laid.text = message;
    laid.rect = textRect;
    laid.fontSize = text.fontSize;
    laid.minFontSize = text.minFontSize;
    laid.bold = text.bold;
    const Engine::FontRenderer::Block* block = fonts.LayoutFor(laid, 1);
    ASSERT_NE(block, nullptr);
    EXPECT_LE(block->height, textRect.height) << message;
    EXPECT_LE(block->width, textRect.width) << message;
    // Closes the dialog so the next message opens it afresh.
    dialog->Hide();
  }
}

TEST_F(ScreenLayoutTest, StandInAdCardTextsReadOnTheCardAndItsCloseButtonSitsOnIt) {
  auto* ad = host->world().FindObjectOfType<Tessel::StandInAdCard>();
  ASSERT_NE(ad, nullptr);
  // Both texts sit on the same cream card, so one background colour serves for the two checks.
  for (const Engine::Text* text : {ad->txtTitle.Get(), ad->txtCount.Get()}) {
    ASSERT_NE(text, nullptr);
    EXPECT_GE(Contrast(text->color, kCard), 4.5) << text->gameObject().name;
  }
  // As in the message dialog, the card is the image on the title's direct parent.
  auto& card = *ad->txtTitle->gameObject().transform().parent()->gameObject().GetComponent<Engine::UiImage>();
  ExpectPictureFillsItsBox(card);
  EXPECT_TRUE(ScreenRect(card).Contains(ScreenRect(*ad->btnClose).Center()));
}

TEST_F(ScreenLayoutTest, ConversationLeavesTheFaceAndTheNameInView) {
  EnterConversation();
  const Engine::Camera* camera = Tessel::ActionBase::MainCamera();
  ASSERT_NE(camera, nullptr);
  const Engine::Transform& character = Named("Character").transform();
  auto* conversation = Screens().uiConversation.Get();
  const Rect nameTag = ScreenRect(*conversation->textName);
  // The level number's parent is measured, not the text, because the pill behind the digits is
  // wider than the digits and is what would cover the name.
  const Rect levelPill = ScreenRect(
      *Screens().uiInGame->txtCurentLevel->gameObject().transform().parent()->gameObject().rectTransform());
  EXPECT_FALSE(Overlap(nameTag, levelPill)) << "the level number leaves the name plate alone";
  // Eyes, nose and mouth of the character art.
  for (Vector2 art : {Vector2{400, 474}, Vector2{600, 474}, Vector2{500, 560}, Vector2{500, 630}}) {
    // Three steps bring an art point to the screen: art pixels to the rig's local units, local to
    // world through the character's transform, and world to screen through the level's camera.
    // Only then can it be held against the rectangles of the interface. Moving the character or
    // the camera framing therefore changes the result as much as moving a bubble does.
    const Engine::Vector3 world = character.TransformPoint(Content::CharacterRig::LocalPoint(art));
    const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
    const Vector2 point{screen.x, screen.y};
    EXPECT_FALSE(nameTag.Contains(point));
    // Each bubble of the conversation is checked, including those whose turn to speak has not
    // come.
    for (const auto& bubble : conversation->TypeWriterUI)
      EXPECT_FALSE(ScreenRect(*bubble).Contains(point))
          << bubble->gameObject().name << " covers (" << art.x << ", " << art.y << ")";
  }
}

TEST_F(ScreenLayoutTest, TopBarGearOpensTheSettingsInTheLobbyAndInALevel) {
  Tessel::UI::UISetting* settings = Screens().uiSetting.Get();
  ASSERT_NE(settings, nullptr);
  Engine::Button* gear = Screens().uiTop->btnSetting.Get();
  ASSERT_TRUE(gear && gear->Click());
  EXPECT_TRUE(settings->IsShow());
  // Closed before the level starts, so the second IsShow proves that the second click opened the
  // panel and not that it was still open from the lobby.
  settings->Close();
  EnterConversation();
  ASSERT_TRUE(gear->Click());
  EXPECT_TRUE(settings->IsShow());
  // A time scale of 0 stops game time, so the level does not run on behind the panel.
  EXPECT_EQ(Engine::Time::timeScale(), 0) << "the settings pause the level";
}

TEST_F(ScreenLayoutTest, LobbySpeakerSwitchesTheSoundAndShowsIt) {
  Tessel::UI::UiMainLobby* lobby = Screens().uiMainLobby.Get();
  auto* store = Tessel::PlayerDataManager::Instance();
  // The sound must be on at the start, as it is in a fresh save; otherwise the first click would
  // turn it on and the checks below would be reversed.
  ASSERT_TRUE(lobby && store && store->GetSoundSetting());
  // In the lobby the btnSetting field holds the speaker, which toggles the sound; the gear that
  // opens the settings is the top bar's button.
  Engine::Button* speaker = lobby->btnSetting.Get();
  auto* picture = speaker->gameObject().GetComponent<Engine::UiImage>();
  ASSERT_TRUE(speaker->Click());
  // The picture is checked only after a frame, which gives the lobby the chance to follow the
  // stored setting.
  host->Step(Host::GameHost::kFrame);
  EXPECT_FALSE(store->GetSoundSetting());
  EXPECT_EQ(picture->sprite, Content::Assets::Sprite("ui/btn_sound_off"));
  EXPECT_FALSE(Screens().uiSetting->IsShow()) << "the speaker does not open the panel";
  // The panel's own switch turns it back on; the speaker follows.
  Screens().uiSetting->ToggleSound();
  host->Step(Host::GameHost::kFrame);
  EXPECT_TRUE(store->GetSoundSetting());
  EXPECT_EQ(picture->sprite, Content::Assets::Sprite("ui/btn_sound_on"));
}

TEST_F(ScreenLayoutTest, EachPraiseHasItsOwnPictureDrawnOverTheFinaleScreens) {
  const auto& pictures = Tessel::PlayerDataManager::Instance()->DataTexture->spriteCamThan;
  ASSERT_EQ(pictures.size(), 3u);
  // The three comparisons cover each pair, so no picture can stand in for two praises.
  EXPECT_NE(pictures[0], pictures[1]);
  EXPECT_NE(pictures[1], pictures[2]);
  EXPECT_NE(pictures[0], pictures[2]);
  // Sorting orders are comparable only between canvases that draw on their own, hence the climb to
  // the nearest such canvas on both sides.
  const Engine::Canvas* praise = OwnCanvas(Screens().uiInGame->imgCamThan->transform());
  for (const Engine::Component* finale :
       std::initializer_list<const Engine::Component*>{Screens().uiUpgrade.Get(), Screens().uiEnd.Get()}) {
    const Engine::Canvas* under = OwnCanvas(finale->transform());
    ASSERT_TRUE(praise && under);
    EXPECT_NE(praise, under);
    // Strictly greater, because with equal orders the praise would not be certain to come out on
    // top.
    EXPECT_GT(praise->sortingOrder, under->sortingOrder);
  }
}

TEST_F(ScreenLayoutTest, BannerShowsInAStripTheScreensLeaveFreeAndHidesWithTheFacade) {
  auto* banner = host->world().FindObjectOfType<Tessel::StandInBanner>();
  ASSERT_NE(banner, nullptr);
  // The banner arrives some time after boot, so the test waits up to 15 seconds of game time for
  // it instead of expecting it at once.
  ASSERT_TRUE(RunUntil([&] { return banner->IsShown(); }, 15)) << "the stand-in SDK's banner is drawn";
  const float strip = Content::UiBuild::bannerStrip;
  const Rect drawn = ScreenRect(*banner->strip->rectTransform());
  EXPECT_NEAR(drawn.y, 0, 1);
  EXPECT_NEAR(drawn.height, strip, 1);
  // Checks the active buttons against the strip and is called in the lobby and again in the level,
  // since each shows different buttons. The strip begins at y 0, so a button is clear when its
  // lower y bound is at least the strip's height, less half a pixel: for a strip of 150, 149.6
  // passes and 149 fails.
  auto expectClear = [&](const char* where) {
    for (Engine::Button* button : host->world().FindObjectsOfType<Engine::Button>()) {
      const Rect r = ScreenRect(*button);
      // A whole-screen tap area (the conversation's) may lie under the strip.
      if (!button->gameObject().activeInHierarchy() || r.height >= Engine::Screen::height) continue;
      EXPECT_GE(r.y, strip - 0.5f) << where << ": " << button->gameObject().name;
    }
  };
  expectClear("lobby");
  EnterConversation();
  expectClear("level");
  // Hiding goes through the ad manager's mediation interface, the way game code reaches the
  // banner, and not through the banner object itself.
  Tessel::AdManager::Instance()->Mediation()->HideBanner();
  host->Step(Host::GameHost::kFrame);
  EXPECT_FALSE(banner->IsShown());
}

TEST_F(ScreenLayoutTest, LobbyAndLevelMoveAtRest) {
  Engine::Transform& breath = Named("playBreath").transform();
  auto* sparkle = Named("sparkle0").GetComponent<Engine::UiImage>();
  // Copied before time runs; breath and sparkle point at the live objects and are read again
  // afterwards.
  const float scale = breath.localScale.x, alpha = sparkle->color.a;
  // Only a difference is tested, so this span must not equal a whole period of either animation,
  // or the values would be back where they began.
  host->RunFor(0.45);
  EXPECT_NE(breath.localScale.x, scale) << "the play button breathes";
  EXPECT_NE(sparkle->color.a, alpha) << "the sparkles twinkle";
  EnterConversation();
  auto* blink = host->world().FindObjectOfType<Content::EyeBlink>();
  ASSERT_NE(blink, nullptr);
  // Waiting for closed eyes first is what gives the next line its meaning: eyes that never blinked
  // would pass a check for open ones.
  EXPECT_TRUE(RunUntil([&] { return blink->IsClosed(); }, 5)) << "the character blinks";
  EXPECT_TRUE(RunUntil([&] { return !blink->IsClosed(); }, 0.5)) << "and opens its eyes again";
}

}  // namespace
