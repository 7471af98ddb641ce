/*
 * Checks that a saved coin count reaches the lobby's counter when the game starts. The host boots
 * once so that its preferences can be written, then relaunches, and the counter is read after a
 * short run. The data folder is prepared with an answered consent question before the host exists,
 * and the host, local to the test, is gone before TearDown removes the folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/host/GameHost.h"
#include "content/Build.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/ui/UiTop.h"
#include "tests/support/AnsweredConsent.h"

namespace {

class MainSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("mk-main-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    TestSupport::SeedAnsweredConsent(dir);  // boots past the first-run consent question
  }
  void TearDown() override {
    Engine::DataFolder::SetOverride({});
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

TEST_F(MainSceneTest, BootsToTheLobbyWithTheSavedCoinsOnShow) {
  Host::GameHost host({dir, 1, Content::InstallBuild});
  host.Boot();
  // Written after the first boot, so only the relaunch can bring the 250 to the counter.
  host.prefs().SetInt("GOLD", 250);
  host.Relaunch();
  host.RunFor(0.5);
  ASSERT_NE(Tessel::GameManager::Instance(), nullptr);
  ASSERT_NE(Tessel::PlayerDataManager::Instance(), nullptr);
  auto* top = host.world().FindObjectOfType<Tessel::UI::UiTop>();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->txtGold->text, "250") << "the counter shows the saved coins before any change";
  EXPECT_EQ(Tessel::GameManager::Instance()->GameStateController().GetCurrentState(), -1)
      << "no state until a level registers";
}

}  // namespace
