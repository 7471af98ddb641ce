#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/MixHeadroom.h"

namespace {

// Mixes clips as the desktop mixer does: every voice at its volume times the shared headroom
// gain, added and clipped to 16 bits. Returns how many samples sit at full scale.
int FullScaleSamples(const std::vector<const Engine::AudioClip*>& clips, int& loudest) {
  Engine::MixHeadroom headroom;
  for (size_t i = 0; i < clips.size(); ++i)
    headroom.Set(i + 1, static_cast<float>(clips[i]->Peak()) / 32767.0f, 1);
  const float gain = headroom.Gain();
  size_t length = 0;
  for (const auto* clip : clips) length = std::max<size_t>(length, clip->Samples().size());
  int full = 0;
  loudest = 0;
  for (size_t n = 0; n < length; ++n) {
    double sum = 0;
    for (const auto* clip : clips)
      if (!clip->Samples().empty()) sum += clip->Samples()[n % clip->Samples().size()] * gain;  // loops wrap
    const long sample = std::lround(sum);
    full += sample >= 32767 || sample <= -32768;
    loudest = std::max(loudest, static_cast<int>(std::labs(std::clamp(sample, -32768l, 32767l))));
  }
  return full;
}

// What plays together in the game: the music under a tool loop, a button, a praise line and the
// host's greeting, and the win music under the reward and the button.
TEST(SoundMix, MusicEffectsAndVoicesTogetherStayBelowFullScale) {
  const Engine::AudioClipLibrary& sounds = Content::Assets::Sounds();
  const std::vector<std::vector<std::string>> together{
      {"AudiosLobby_0", "AudioClickBtn", "audioMainFirst_0"},
      {"AudioBgs_0", "AudioCoToc", "AudioClickBtn", "AudioCamThan_GIRL_1", "AudioHappy1_GIRL_0"},
      {"AudioWin", "AudioReward", "AudioClickBtn", "AudioMoney"},
      {"AudioWorm", "AudioChaiToc", "AudioOuch_BOY_0", "AudioNanMun1"},
  };
  for (const auto& names : together) {
    std::vector<const Engine::AudioClip*> clips;
    for (const auto& name : names) {
      const Engine::AudioClip* clip = sounds.Find(name);
      ASSERT_TRUE(clip) << name;
      clips.push_back(clip);
    }
    int loudest = 0;
    EXPECT_EQ(FullScaleSamples(clips, loudest), 0)
        << names.front() << " with " << names.size() - 1 << " more";
    EXPECT_GT(loudest, 32767 / 4) << "the mix stays well audible";
  }
}

}  // namespace
