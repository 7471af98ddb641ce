// F5 in the window: the level being played read again from its file and art, restarted at its step.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/host/Autoplay.h"
#include "app/host/FrameTools.h"
#include "app/host/SimSession.h"
#include "app/makeover/WindowBindings.h"
#include "content/Assets.h"
#include "content/levels/LevelData.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/Text.h"
#include "game/level/LevelController.h"
#include "game/ui/PopupDialogCanvas.h"
#include "tests/support/AnsweredConsent.h"
#include "tests/support/GameRun.h"

namespace {

namespace fs = std::filesystem;
using TestSupport::CurrentLevel;
using TestSupport::RunUntil;

// Runs a simulator session behind a real window object on a private content tree, so that level
// files can be edited while a level is played. F5 travels from the window's event handler through
// the connected bindings to the host.
class LevelReloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("mk-reload-" + std::to_string(::getpid()));
    fs::remove_all(root);
    // A content tree of the test's own: the real art and sounds, a copy of the level files to edit.
    const fs::path content = Engine::ArtLibrary::DefaultFolder().parent_path();
    // The folders must exist before the links are made inside them. Only the level files are
    // copied, since Edit writes to them and through a link it would change the real ones.
    fs::create_directories(root / "content/levels");
    fs::create_directory_symlink(content / "art", root / "content/art");
    fs::create_directory_symlink(content / "sounds", root / "content/sounds");
    fs::create_symlink(content / "settings.json", root / "content/settings.json");
    fs::copy(content / "levels/data", root / "content/levels/data", fs::copy_options::recursive);
    // Set before the session starts, so that it loads from the private tree. The setting belongs
    // to a shared library object and outlives the test, which is why TearDown puts the default
    // back.
    Content::Assets::Art().SetFolder(root / "content/art");

    TestSupport::SeedAnsweredConsent(root / "data");
    Host::SimOptions options;
    options.dataDir = (root / "data").string();
    session = std::make_unique<Host::SimSession>(options);
    std::string error;
    ASSERT_TRUE(session->Start(error)) << error;
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    // SDL chooses its video driver when video is initialised, so the variable has to be set before
    // the window opens.
    window = Engine::SdlWindow::Open();
    ASSERT_TRUE(window) << "no window under the dummy video driver";
    Desktop::WindowBindings::Connect(*window, session->host(), nullptr, nullptr);
  }
  void TearDown() override {
    // The window goes first because its bindings refer to the session's host. The folder is
    // deleted last, once nothing is running on it.
    window.reset();
    session.reset();
    Content::Assets::Art().SetFolder(Engine::ArtLibrary::DefaultFolder());
    Engine::DataFolder::SetOverride({});
    fs::remove_all(root);
  }

  Host::GameHost& host() { return session->host(); }
  // Hands the event straight to the window instead of SDL's queue, then steps one frame so that
  // the game can act on the key.
  void PressF5() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F5;
    window->HandleEvent(e, host().world().input);
    host().Step(Host::GameHost::kFrame);
  }
  // The first level, past its conversation, on its first tool step.
  void OnFirstToolStep() {
    ASSERT_NO_FATAL_FAILURE(TestSupport::EnterLevel(host(), 1));
    std::string why;
    ASSERT_TRUE(Host::Autoplay::player()(host(), "take", false, why)) << why;
    ASSERT_EQ(CurrentLevel()->numNow, 1);
    host().RunFor(1);
  }
  // Replaces the first occurrence only, and fails without touching the file if the text is not
  // there. The whole file is read into memory before it is truncated for writing.
  void Edit(const std::string& from, const std::string& to) {
    const fs::path file = root / "content/levels/data/office.json";
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string body = text.str();
    const size_t at = body.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    body.replace(at, from.size(), to);
    // The temporary stream is flushed and closed at the end of this statement, so the new text is
    // on disk before F5 is pressed.
    std::ofstream(file, std::ios::trunc) << body;
  }
  // Pixels of a strong magenta, which no art of the first level has.
  int MagentaPixels() {
    const Engine::Image frame = Host::FrameTools::Frame(host(), 270, 480);
    int count = 0;
    // Pixels are four bytes each. Full magenta is 255, 0, 255, and shaded down to 60% it is 153,
    // 0, 153, which still passes the limits of 150 and 40.
    for (size_t i = 0; i < frame.pixels.size(); i += 4)
      count += frame.pixels[i] > 150 && frame.pixels[i + 1] < 40 && frame.pixels[i + 2] > 150;
    return count;
  }

  fs::path root;
  std::unique_ptr<Host::SimSession> session;
  std::unique_ptr<Engine::SdlWindow> window;
};

TEST_F(LevelReloadTest, AnEditedColourShowsAtTheSameStep) {
  OnFirstToolStep();
  if (HasFatalFailure()) return;
  // The baseline has to be zero, or the count after the reload would prove nothing.
  ASSERT_EQ(MagentaPixels(), 0);
  Edit("\"outfit\": \"#3f6aa8\"", "\"outfit\": \"#ff00ff\"");
  Engine::Ref<Tessel::LevelController> before(CurrentLevel());
  PressF5();
  // The old controller must be gone and a new one present. Checking only for a level would succeed
  // at once on the one still running.
  ASSERT_TRUE(RunUntil(host(), 15, [&] { return !before && CurrentLevel(); })) << "the level restarts";
  host().RunFor(1.5);
  EXPECT_EQ(CurrentLevel()->numNow, 1) << "at the step it was at";
  EXPECT_GT(MagentaPixels(), 200) << "the outfit in its new colour";
}

TEST_F(LevelReloadTest, ABrokenFileIsShownAndTheLevelPlaysOn) {
  OnFirstToolStep();
  if (HasFatalFailure()) return;
  // The file stays valid JSON and only the level type is unknown, so this exercises the check of
  // the content and not the JSON parser.
  Edit("\"type\": \"OFFICE\"", "\"type\": \"NO_SUCH_LEVEL\"");
  Engine::Ref<Tessel::LevelController> before(CurrentLevel());
  PressF5();
  host().RunFor(1);
  EXPECT_EQ(CurrentLevel(), before.Get()) << "the running level stays";
  EXPECT_EQ(CurrentLevel()->numNow, 1);
  const auto* popup = Tessel::UI::PopupDialogCanvas::Instance();
  ASSERT_TRUE(popup && popup->IsShow() && popup->gameObject().activeInHierarchy())
      << "the error is on screen";
  ASSERT_TRUE(popup->text);
  // The message has to name both the file and the bad value, so that whoever edited it can find
  // the mistake.
  EXPECT_NE(popup->text->text.find("office.json"), std::string::npos) << popup->text->text;
  EXPECT_NE(popup->text->text.find("NO_SUCH_LEVEL"), std::string::npos) << popup->text->text;
}

}  // namespace
