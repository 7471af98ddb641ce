// A level played by hand through the window's input layer, recorded, replays in the simulator to
// the same state.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/host/GameHost.h"
#include "app/host/GameStateSection.h"
#include "app/host/Recording.h"
#include "app/host/SimOptions.h"
#include "app/host/SimSession.h"
#include "app/host/StateReport.h"
#include "app/host/bot/AutoplayBot.h"
#include "app/host/bot/BotHands.h"
#include "app/host/bot/StepBot.h"
#include "app/makeover/WindowBindings.h"
#include "content/Build.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Settings.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/time/DeviceClock.h"
#include "tests/support/AnsweredConsent.h"

namespace {

class RecordReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("mk-record-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  }
  void TearDown() override {
    Engine::DeviceClock::UseSystem();
    Engine::DataFolder::SetOverride({});
    std::filesystem::remove_all(dir);
  }

  // Sends a finger event to the window as SDL delivers a mouse event: in window pixels, y down.
  static void MouseEvent(Engine::SdlWindow& window, Engine::Input& input, Engine::Input::PointerKind kind,
                         Engine::Vector2 screen) {
    SDL_Event e{};
    const int x = static_cast<int>(screen.x), y = static_cast<int>(Engine::Screen::height - screen.y);
    using Kind = Engine::Input::PointerKind;
    if (kind == Kind::Move) {
      e.type = SDL_MOUSEMOTION;
      e.motion.x = x, e.motion.y = y;
    } else {
      e.type = kind == Kind::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x, e.button.y = y;
    }
    window.HandleEvent(e, input);
  }
  static void Key(Engine::SdlWindow& window, Engine::Input& input, SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    window.HandleEvent(e, input);
  }
  static void Focus(Engine::SdlWindow& window, Engine::Input& input, bool gained) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    window.HandleEvent(e, input);
  }

  // Plays the first level in a window at the reference size (one window pixel a reference
  // pixel), its player's hand on the mouse; returns the state the game ended in.
  nlohmann::json PlayInWindow(const std::filesystem::path& data, const std::filesystem::path& file) {
    Engine::Settings::Reset();
    Content::LoadBuildSettings();
    Host::GameHost::UseDataFolder(data);
    Engine::Settings::LoadDefault();
    Engine::DeviceClock::SetFixed(*Host::ParseClock("2026-03-01T10:00:00"));
    Host::AutoplayBot::Install();
    Host::GameStateSection::Install();

    auto window = Engine::SdlWindow::Open(Engine::Screen::width, Engine::Screen::height);
    if (!window) {
      ADD_FAILURE() << "no window under the dummy video driver";
      return {};
    }
    std::string why;
    auto recording = Host::Recording::Start(file, 4242, why);
    if (!recording) {
      ADD_FAILURE() << why;
      return {};
    }
    Host::GameHost host({data, 4242, Content::InstallBuild});
    host.Boot();
    Desktop::WindowBindings::Connect(*window, host, recording.get(), nullptr);
    Engine::Input& input = host.world().input;

    Host::BotHands hands(host);
    // A real mouse reports several motions between two frames: every move comes with one
    // halfway from the last point, in the same frame.
    Engine::Vector2 last;
    hands.finger = [&](Engine::Input::PointerKind kind, Engine::Vector2 screen) {
      if (kind == Engine::Input::PointerKind::Move)
        MouseEvent(*window, input, kind, {(last.x + screen.x) / 2, (last.y + screen.y) / 2});
      MouseEvent(*window, input, kind, screen);
      last = screen;
    };
    const bool entered = hands.RunUntil(20, [&] {
      if (Host::StepBot::Controller()) return true;
      hands.TapNamed("btnHide");
      return false;
    });
    EXPECT_TRUE(entered) << "the lobby's play button did not start a level";
    Host::StepBot bot(hands, *Host::OfferPolicy::Parse("mixed"));
    EXPECT_TRUE(bot.PlayLevel(why)) << why;
    EXPECT_GT(bot.ToolSteps(), 0);
    // On the win screen: the network goes off and on, the window loses and regains focus.
    hands.Wait(1);
    Key(*window, input, SDLK_F2);
    hands.Wait(0.5);
    Focus(*window, input, false);
    hands.Wait(0.5);
    Focus(*window, input, true);
    Key(*window, input, SDLK_F2);
    hands.Wait(1);
    recording->Finish(host.world().time.unscaledTime);
    nlohmann::json state = Host::StateReport::Build(host.world(), host.prefs(), false);
    host.Shutdown();
    return state;
  }

  std::filesystem::path dir;
};

TEST_F(RecordReplayTest, AHandPlayedLevelReplaysToTheSameState) {
  const auto file = dir / "play.txt";
  const auto windowData = dir / "window";
  // Saved values the recording must carry along, a key with a blank among them.
  TestSupport::SeedAnsweredConsent(windowData);
  Engine::PreferenceStore::Open(Engine::DataFolder::PreferencesFile())->SetInt("LevelBonus 3", 1);
  const nlohmann::json played = PlayInWindow(windowData, file);
  ASSERT_FALSE(played.is_null());
  ASSERT_EQ(played["game_state"], "END_GAME") << played.dump();

  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto script = Host::ParseScenario(text.str(), error);
  ASSERT_TRUE(script) << error;
  for (const char* line :
       {"\nseed 4242\n", "\nclock 2026-03-01T10:00:00\n", "\nsettings {", "\npref ", " press ", " move ",
        " release\n", " network off\n", " focus off\n", " focus on\n"})
    EXPECT_NE(text.str().find(line), std::string::npos) << "no '" << line << "' in the recording";

  Host::SimOptions options;
  options.dataDir = (dir / "replay").string();  // a fresh folder: the recording brings the prefs
  options.seed = 1;                             // the recording's seed wins
  Host::SimSession session(options);
  session.SetUp(*script);
  ASSERT_TRUE(session.Start(error)) << error;
  std::ostringstream out, err;
  ASSERT_EQ(session.Run(*script, out, err), 0) << err.str();
  const nlohmann::json replayed = nlohmann::json::parse(out.str());

  for (const char* key : {"prefs", "coins", "level", "screens", "game_state", "loaded_scenes", "game_time"})
    EXPECT_EQ(replayed[key], played[key]) << key;

  // The same recording with one line mistyped in the middle is refused, naming that line.
  std::istringstream lines(text.str());
  std::string damaged, line;
  const int bad = static_cast<int>(script->size() / 2);
  for (int n = 1; std::getline(lines, line); ++n) damaged += (n == bad ? "at 3 pres 10 20" : line) + "\n";
  EXPECT_FALSE(Host::ParseScenario(damaged, error));
  EXPECT_EQ(error.rfind("line " + std::to_string(bad) + ": unknown command 'pres'", 0), 0u) << error;
}

}  // namespace
