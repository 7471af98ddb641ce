#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Haptics.h"
#include "game/tools/common/EventSoundCheck.h"
#include "game/tools/common/VibraCheckAnim.h"
#include "tests/game/audio/SoundTestWorld.h"

namespace Tessel::Testing {
namespace {

struct RelayCase {
  const char* event;
  const char* clip;  // the clip started, or its prefix for a drawn voice line
  int vibration;     // milliseconds, 0 for none
};

class EventSoundRelay : public SoundTestWorld, public ::testing::WithParamInterface<RelayCase> {
 protected:
  EventSoundRelay() {
    gameManager->isVibration = true;
    Engine::Log::SetEnabled(true);
    relay = &Engine::GameObject::Create("Animated").AddComponent<EventSoundCheck>();
    Run(0.1);
  }
  int VibrationLines(int milliseconds) const {
    int count = 0;
    for (const auto& line : logs.Lines()) count += line.text == "Vibra: " + std::to_string(milliseconds);
    return count;
  }
  EventSoundCheck* relay = nullptr;
};

TEST_P(EventSoundRelay, PlaysItsSoundWithItsVibration) {
  const RelayCase& c = GetParam();
  const int before = Engine::Haptics::Count();
  ASSERT_TRUE(relay->Invoke(c.event)) << "the event name is the operation's name";
  Run(frame);
  EXPECT_EQ(LastStart().rfind(c.clip, 0), 0u) << LastStart();
  EXPECT_EQ(Engine::Haptics::Count() - before, c.vibration ? 1 : 0);
  if (c.vibration) EXPECT_EQ(VibrationLines(c.vibration), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Events, EventSoundRelay,
    ::testing::Values(RelayCase{"Ouch", "AudioOuch_BOY", 0}, RelayCase{"ChocKim", "AudioChocKim", 30},
                      RelayCase{"PhutMunTo", "AudioPhut", 50}, RelayCase{"BatNap", "AudioBatNap", 30},
                      RelayCase{"MunPhut1", "AudioNanMun1", 30}, RelayCase{"MunPhut2", "AudioNanMun2", 30},
                      RelayCase{"BrushTeeth", "AudioBrushTeeth", 0}, RelayCase{"BoiKem", "AudioBoiKem", 0},
                      RelayCase{"OpenMascara", "AudioMoNap", 0}, RelayCase{"StartDap", "AudioDanhMa", 0},
                      RelayCase{"RachMoi", "AudioRachMoi", 50}, RelayCase{"ZipBee", "AudioZipBee", 50},
                      RelayCase{"Pull", "AudioTiemPull", 0}, RelayCase{"Push", "AudioTiemPush", 0},
                      RelayCase{"OpenEye", "AudioOpenEye", 0}, RelayCase{"TiengNguay", "AudioNguay", 0},
                      RelayCase{"OpenZippo", "AudioZippoOpen", 0}, RelayCase{"SoundCut", "AudioCutMong", 0}),
    [](const auto& info) { return std::string(info.param.event); });

class BlushLoop : public EventSoundRelay {};

TEST_F(BlushLoop, StartDapLatchesTheToolLoopUntilStopSound) {
  relay->StartDap();
  Run(0.5);
  const size_t starts = output.History().size();
  relay->StartDap();
  Run(frame);
  EXPECT_EQ(output.History().size(), starts) << "a second StartDap does not restart the loop";
  ASSERT_NE(VoiceOf("AudioDanhMa"), nullptr);
  EXPECT_TRUE(relay->Invoke("StopSound"));
  Run(frame);
  EXPECT_EQ(VoiceOf("AudioDanhMa"), nullptr);
  EXPECT_FALSE(relay->Invoke("Vibra")) << "not this relay's event";
}

TEST_F(BlushLoop, VibraIsThirtyMillisecondsAndGatedBySetting) {
  auto& vibra = Engine::GameObject::Create("Vibra").AddComponent<VibraCheckAnim>();
  const int before = Engine::Haptics::Count();
  EXPECT_TRUE(vibra.Invoke("Vibra"));
  EXPECT_EQ(Engine::Haptics::Count() - before, 1);
  EXPECT_EQ(VibrationLines(30), 1);
  gameManager->isVibration = false;
  vibra.Vibra();
  EXPECT_EQ(Engine::Haptics::Count() - before, 1);
}

}  // namespace
}  // namespace Tessel::Testing
