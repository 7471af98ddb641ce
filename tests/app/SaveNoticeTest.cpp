// The player hears about a save that was damaged or cannot be written, once, in the game itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/host/FrameTools.h"
#include "app/host/SimSession.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/EventSystem.h"
#include "game/ads/LoadingStartManager.h"
#include "game/core/GameManager.h"
#include "game/core/UiController.h"
#include "game/ui/PopupDialogCanvas.h"
#include "game/ui/SaveNotice.h"
#include "game/ui/UiMainLobby.h"
#include "game/ui/UiTop.h"
#include "tests/support/AnsweredConsent.h"
#include "tests/support/GameRun.h"
#include "tests/support/WithoutFileOverride.h"

namespace {

namespace fs = std::filesystem;
using Tessel::UI::SaveNotice;

// A test first puts the data folder into the state it wants and only then calls Boot, since the
// session meets the save when it starts. After that the game is driven by taps and waits, and its
// state is read from the game's own singletons.
class SaveNoticeTest : public ::testing::Test {
 protected:
  SaveNoticeTest()
      : dir(fs::temp_directory_path() / ("mk-notice-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~SaveNoticeTest() override {
    // The session ends before its folder goes away.
    session.reset();
    Engine::DataFolder::SetOverride({});
    std::error_code ignored;
    // One test makes the folder read-only, and entries cannot be deleted from a folder without
    // write permission. Errors go to `ignored`, because an exception leaving a destructor would
    // end the whole test program.
    fs::permissions(dir, fs::perms::owner_all, ignored);
    fs::remove_all(dir, ignored);
  }

  void Boot() {
    Host::SimOptions options;
    options.dataDir = dir.string();
    session = std::make_unique<Host::SimSession>(options);
    std::string error;
    ASSERT_TRUE(session->Start(error)) << error;
  }
  bool RunUntil(double seconds, const std::function<bool()>& done) {
    return TestSupport::RunUntil(session->host(), seconds, done);
  }
  // Tries again until the tap succeeds or 10 seconds are over, so a button that has yet to appear
  // is waited for.
  bool Tap(const std::string& name) {
    std::string why;
    return RunUntil(10, [&] { return Host::FrameTools::Tap(session->host().world(), name, why); });
  }
  // Null until the manager, its controller and the lobby all exist, which lets a wait poll it from
  // the first frame on.
  static Tessel::UI::UiMainLobby* Lobby() {
    Tessel::GameManager* game = Tessel::GameManager::Instance();
    return game && game->UiController() ? game->UiController()->uiMainLobby.Get() : nullptr;
  }
  static bool LobbyShown() { return Lobby() && Lobby()->IsShow(); }
  static bool LoadingScreenShown() {
    const Tessel::LoadingStartManager* loading = Tessel::LoadingStartManager::Instance();
    return loading && loading->IsScreenShown();
  }
  // Asks Instantiated() first, so that Instance() is reached only once there is a dialog.
  static bool DialogShown() {
    return Tessel::UI::PopupDialogCanvas::Instantiated() &&
           Tessel::UI::PopupDialogCanvas::Instance()->IsShow();
  }
  // Does not check for the dialog itself; call it after DialogShown() has been true.
  static std::string DialogText() { return Tessel::UI::PopupDialogCanvas::Instance()->text->text; }

  // Up to the lobby, with nothing told while the loading screen still covers it; then the
  // dialog shows, and after it is closed the message is not told again in the run.
  void ExpectToldOnceOverTheLobby(const std::string& text) {
    ASSERT_TRUE(RunUntil(30, LobbyShown));
    EXPECT_TRUE(LoadingScreenShown()) << "the lobby is made behind the loading screen";
    EXPECT_FALSE(DialogShown()) << "nothing is told under the loading screen";
    // LobbyShown alone is not enough to expect the message, as the lobby already counts as shown
    // while it is covered.
    ASSERT_TRUE(RunUntil(30, [] { return !LoadingScreenShown(); }));
    ASSERT_TRUE(RunUntil(1, DialogShown));
    EXPECT_EQ(DialogText(), text);
    ASSERT_TRUE(Tap("btnClose"));
    EXPECT_FALSE(DialogShown());
    Lobby()->Show(false, true);
    Lobby()->Show(true, true);  // back in the lobby, as after a level
    // Twice the second that the message was given to appear the first time, so a repeat would be
    // seen.
    session->host().RunFor(2);
    EXPECT_FALSE(DialogShown()) << "told once a run";
  }

  fs::path dir;
  std::unique_ptr<Host::SimSession> session;
};

TEST_F(SaveNoticeTest, ADamagedSaveIsToldAfterTheConsentAndLoadingScreensAndItsPhotosAreKept) {
  // Plain text where a SQLite database is expected, so the store cannot be read as one.
  std::ofstream(dir / "prefs.sqlite") << "not a database at all";
  fs::create_directories(dir / "photos");
  // Fresh values start the record numbers over, so a 0.png left in place would pass for the
  // picture of a new record.
  std::ofstream(dir / "photos" / "0.png") << "the first look";

  Boot();
  // Fresh values ask for consent again; the message waits until it is answered.
  ASSERT_TRUE(
      RunUntil(10, [] { return Engine::EventSystem::Current().FindClickable("btnAgree") != nullptr; }));
  // Gives a message that does not wait for the consent answer time to show up.
  session->host().RunFor(1);
  EXPECT_FALSE(DialogShown());
  ASSERT_TRUE(Tap("btnAgree"));
  ExpectToldOnceOverTheLobby(SaveNotice::damagedText);

  EXPECT_FALSE(fs::exists(dir / "photos" / "0.png")) << "the next win must not find it";
  int asideWithThePhoto = 0;
  for (const auto& entry : fs::directory_iterator(dir))
    asideWithThePhoto += entry.path().filename().string().rfind("photos.damaged-", 0) == 0 &&
                         fs::exists(entry.path() / "0.png");
  EXPECT_EQ(asideWithThePhoto, 1);
}

TEST_F(SaveNoticeTest, AReadOnlyDataFolderPlaysOnWithTheSavedCoinsAndSaysNothingIsSaved) {
  TestSupport::SeedAnsweredConsent(dir);
  // The coins have to be stored before the permissions are taken away below.
  Engine::PreferenceStore::Open(dir / "prefs.sqlite")->SetInt("GOLD", 450);
  // Folders keep the execute bit, without which the files in them could not be opened.
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    fs::permissions(entry.path(), entry.is_directory() ? fs::perms::owner_read | fs::perms::owner_exec
                                                       : fs::perms::owner_read);
  // The iterator above does not yield `dir` itself, so it gets its permissions separately.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  // A superuser can write regardless of these permissions, so this object stays alive to the end
  // of the test, and the test is skipped if a file can still be created.
  TestSupport::WithoutFileOverride asPlayer;
  if (TestSupport::WithoutFileOverride::CanCreateIn(dir))
    GTEST_SKIP() << "this file system lets the folder be written anyway";

  Boot();
  ExpectToldOnceOverTheLobby(SaveNotice::notSavedText);
  const Tessel::UI::UiTop* top = Tessel::GameManager::Instance()->UiController()->uiTop.Get();
  ASSERT_TRUE(top && top->txtGold);
  EXPECT_EQ(top->txtGold->text, "450") << "the saved coins, not a fresh start";
}

TEST_F(SaveNoticeTest, ASaveThatIsFineIsNotTalkedAbout) {
  TestSupport::SeedAnsweredConsent(dir);
  Boot();
  // Both conditions must hold in the same frame, because the lobby appears first, behind the
  // loading screen.
  ASSERT_TRUE(RunUntil(30, [] { return LobbyShown() && !LoadingScreenShown(); }));
  // Longer than the one second in which the other tests expect the dialog, so silence here means
  // that none is coming.
  session->host().RunFor(2);
  EXPECT_FALSE(DialogShown());
}

}  // namespace
