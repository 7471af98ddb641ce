#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/game/audio/SoundTestWorld.h"
#include "tests/game/services/ServicesTestWorld.h"

namespace Tessel::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The sound manager of the main scene beside the service start-up object.
class FirstToolSoundTest : public SoundTestWorld {
 protected:
  FirstToolSoundTest() {
    analytics = Install<Sdk::IAnalytics>(std::make_unique<FakeAnalytics>());
    dependencies = Install<Sdk::IDependencyCheck>(std::make_unique<FakeDependencyCheck>());
    Install<Sdk::IRemoteConfig>(std::make_unique<FakeRemoteConfig>());
    Engine::GameObject::Create("GameService").AddComponent<GameService>();
    Run(frame);
  }
  void PlayAndStopToolSound() {
    sound->PlaySoundCoToc();
    sound->StopFootStep();
  }

  FakeAnalytics* analytics = nullptr;
  FakeDependencyCheck* dependencies = nullptr;
};

TEST_F(FirstToolSoundTest, TheFirstToolSoundOnceAnalyticsIsReadyIsReported) {
  PlayAndStopToolSound();
  EXPECT_THAT(analytics->events, IsEmpty()) << "analytics not ready yet";

  dependencies->Answer(Sdk::DependencyStatus::Available);
  Run(3 * frame);
  PlayAndStopToolSound();
  sound->PlaySoundBotBia();
  sound->PlaySoundBotBia();
  EXPECT_THAT(analytics->Names(), ElementsAre("first_use_joystik"));
  EXPECT_EQ(prefs->GetInt("first_use_joystik", 0), 1);
}

}  // namespace
}  // namespace Tessel::Testing
