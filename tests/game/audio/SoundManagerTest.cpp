#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/Haptics.h"
#include "game/audio/Vibration.h"
#include "tests/game/audio/SoundTestWorld.h"

namespace Tessel::Testing {
namespace {

using Engine::LogLevel;
using Operation = void (SoundManager::*)();

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// ----- start-up and settings -----

struct SettingsCase {
  bool sound, music, vibration;
};

class SoundSettingsTest : public SoundTestWorld, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SoundSettingsTest, StartAppliesTheStoredSettingsAndStartsTheLobbyMusic) {
  const SettingsCase c = GetParam();
  data->SetSoundSetting(c.sound);
  data->SetMusicSetting(c.music);
  data->SetVibrationSetting(c.vibration);
  gameManager->isVibration = !c.vibration;
  sound->isPlayFootStep = true;

  Run(1.5);

  EXPECT_EQ(gameManager->isVibration, c.vibration);
  EXPECT_FALSE(sound->isPlayFootStep);
  EXPECT_TRUE(StartsWith(MusicClip(), "AudiosLobby_")) << MusicClip();
  EXPECT_TRUE(music->loop);
  EXPECT_TRUE(music->isPlaying()) << "music off still plays the track, silently";
  EXPECT_EQ(music->mute, !c.music);
  EXPECT_FLOAT_EQ(sound->bgVol, c.music ? 1 : 0);
  EXPECT_FLOAT_EQ(music->volume, c.music ? 1 : 0) << "faded in to bgVol";
  ASSERT_NE(VoiceOf(MusicClip()), nullptr);
  EXPECT_FLOAT_EQ(VoiceOf(MusicClip())->volume, c.music ? 1 : 0);

  // Sound off silences both the effects and the tool channel, whatever they are asked to play.
  sound->PlaySoundButton();
  sound->PlaySoundCoToc();
  Run(frame);
  for (Engine::AudioSource* channel : {effects, tool}) {
    EXPECT_EQ(channel->mute, !c.sound);
    EXPECT_FLOAT_EQ(channel->volume, c.sound ? 1 : 0);
  }
  ASSERT_NE(VoiceOf("AudioClickBtn"), nullptr);
  ASSERT_NE(VoiceOf("AudioCoToc"), nullptr);
  EXPECT_FLOAT_EQ(VoiceOf("AudioClickBtn")->volume, c.sound ? 1 : 0);
  EXPECT_FLOAT_EQ(VoiceOf("AudioCoToc")->volume, c.sound ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(StoredSettings, SoundSettingsTest,
                         ::testing::Values(SettingsCase{true, true, true}, SettingsCase{false, true, false},
                                           SettingsCase{true, false, true},
                                           SettingsCase{false, false, false}));

TEST_F(SoundTestWorld, TurningSettingsBackOnUnmutesAndRestoresTheVolumes) {
  Run(frame);
  sound->SettingFxSound(false);
  sound->SettingMusic(false);
  sound->SettingFxSound(true);
  sound->SettingMusic(true);
  for (Engine::AudioSource* channel : {music, effects, tool}) {
    EXPECT_FALSE(channel->mute) << channel->gameObject().name;
    EXPECT_FLOAT_EQ(channel->volume, 1) << channel->gameObject().name;
  }
  EXPECT_FLOAT_EQ(sound->bgVol, 1);
}

// ----- music -----

TEST_F(SoundTestWorld, MusicFadesInOverOneSecondAndOutOverOneSecondThenStops) {
  Run(frame);
  const auto* track = soundData->AudioBgs[1];
  sound->PlayBGM(1);
  EXPECT_EQ(music->clip, track);
  EXPECT_FLOAT_EQ(music->volume, 0) << "a new track starts from silence";

  Run(0.5);
  EXPECT_GT(music->volume, 0.1f);
  EXPECT_LT(music->volume, 0.95f);
  Run(0.55);
  EXPECT_FLOAT_EQ(music->volume, 1);

  sound->StopSound(GameSound::BGM);
  Run(0.5);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_GT(music->volume, 0.05f);
  EXPECT_LT(music->volume, 0.9f);
  Run(0.55);
  EXPECT_FLOAT_EQ(music->volume, 0);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(VoiceOf(track->Name()), nullptr);
}

TEST_F(SoundTestWorld, StoppingDuringAFadeInFadesDownFromWhereItGot) {
  Run(frame);
  sound->PlayBGWorm();
  Run(0.3);
  const float reached = music->volume;
  sound->StopSound(GameSound::Lobby);
  Run(0.2);
  EXPECT_LT(music->volume, reached) << "the fade-in no longer pushes the volume up";
  Run(0.85);
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(SoundTestWorld, ANewTrackCancelsAStopFadeStillInProgress) {
  Run(1.2);  // the lobby music is fully in
  sound->StopSound(GameSound::Lobby);
  Run(0.5);
  ASSERT_LT(music->volume, 1);
  sound->PlayBGM(soundData->AudioWin);

  Run(1.5);  // well past the end of the cancelled stop fade
  EXPECT_EQ(MusicClip(), "AudioWin");
  EXPECT_TRUE(music->isPlaying()) << "the cancelled fade must not stop the new track";
  EXPECT_FLOAT_EQ(music->volume, 1) << "nor silence it";
  EXPECT_EQ(output.PlayingCount("AudioWin"), 1);
  for (const auto& voice : output.Voices()) EXPECT_FALSE(StartsWith(voice.clipName, "AudiosLobby_"));
}

TEST_F(SoundTestWorld, RandomMusicDrawsEveryEntryOfItsList) {
  Run(frame);
  std::set<std::string> played;
  for (int i = 0; i < 60; ++i) {
    sound->PlayFxSound(GameSound::BGM);
    played.insert(MusicClip());
  }
  EXPECT_EQ(played, (std::set<std::string>{"AudioBgs_0", "AudioBgs_1", "AudioBgs_2"}));
}

// ----- by value -----

TEST_F(SoundTestWorld, PlayFxSoundByValueReachesItsChannel) {
  Run(frame);
  struct Row {
    std::function<void()> play;
    const Engine::AudioSource* channel;
    std::string clipPrefix;
  };
  const std::vector<Row> rows{
      {[&] { sound->PlayFxSound(GameSound::BGM); }, music, "AudioBgs_"},
      {[&] { sound->PlayFxSound(GameSound::Lobby); }, music, "AudiosLobby_"},
      {[&] { sound->PlayFxSound(LevelResult::Win); }, music, "AudioWin"},
      {[&] { sound->PlayFxSound(GameSound::Spin); }, effects, "AudioSpinWheel"},
      {[&] { sound->PlayFxSound(GameSound::ClockTick); }, effects, "AudioClockTick"},
      {[&] { sound->PlayFxSound(GameSound::RewardClick); }, effects, "AudioRewardClick"},
      {[&] { sound->PlayFxSound(GameSound::Footstep); }, tool, "AudioHut"},
  };
  tool->clip = soundData->AudioHut;
  for (size_t i = 0; i < rows.size(); ++i) {
    output.ClearHistory();
    rows[i].play();
    ASSERT_EQ(output.History().size(), 1u) << "row " << i;
    EXPECT_TRUE(StartsWith(LastStart(), rows[i].clipPrefix)) << "row " << i << ": " << LastStart();
    EXPECT_TRUE(rows[i].channel->isPlaying()) << "row " << i;
    EXPECT_EQ(output.History().back().loop, rows[i].channel != effects) << "row " << i;
  }
  EXPECT_TRUE(sound->isPlayFootStep);

  output.ClearHistory();
  sound->PlayFxSound(LevelResult::Lose);
  EXPECT_TRUE(output.History().empty()) << "no level is lost, so a loss has no sound";
}

TEST_F(SoundTestWorld, StopSoundByValueStopsOnlyItsChannel) {
  Run(frame);
  struct Row {
    GameSound value;
    Engine::AudioSource* stopped;
  };
  const Row rows[] = {{GameSound::Footstep, tool},     {GameSound::Spin, effects},
                      {GameSound::ClockTick, effects}, {GameSound::RewardClick, effects},
                      {GameSound::BGM, music},         {GameSound::Lobby, music}};
  for (const Row& row : rows) {
    sound->PlayBGM(0);
    sound->PlaySoundCoToc();
    sound->PlaySoundMoney();
    Run(1.1);
    sound->StopSound(row.value);
    Run(1.1);
    for (Engine::AudioSource* channel : {music, effects, tool})
      EXPECT_EQ(channel->isPlaying(), channel != row.stopped)
          << ToString(row.value) << " on " << channel->gameObject().name;
    sound->StopFootStep();
  }
}

// ----- the tool channel -----

TEST_F(SoundTestWorld, TheToolChannelLatchesUntilStopped) {
  Run(frame);
  output.ClearHistory();
  sound->PlaySoundCoToc();
  sound->PlaySoundCoToc();
  sound->PlayFootStep();
  EXPECT_TRUE(sound->isPlayFootStep);
  EXPECT_EQ(output.History().size(), 1u) << "starting a latched channel again does nothing";

  sound->PlaySoundBotBia();
  EXPECT_EQ(tool->clip, soundData->AudioBotBia) << "only the clip is swapped";
  EXPECT_EQ(output.History().size(), 1u) << "the manager does not restart the channel";
  Run(frame);
  EXPECT_EQ(output.PlayingCount("AudioBotBia"), 1) << "the channel carries on with the new clip";
  EXPECT_EQ(output.PlayingCount("AudioCoToc"), 0);

  sound->StopSound(GameSound::Footstep);
  EXPECT_FALSE(sound->isPlayFootStep);
  EXPECT_FALSE(tool->isPlaying());

  output.ClearHistory();
  sound->PlaySoundClean(TypeActionClean::TEETH);
  EXPECT_EQ(LastStart(), "AudioBotBia") << "TEETH replays whatever the channel last held";
  sound->StopFootStep();
  sound->PlaySoundClean(static_cast<TypeActionClean>(42));
  EXPECT_EQ(LastStart(), "AudioBotBia") << "so does a kind without a clip";
  EXPECT_TRUE(sound->isPlayFootStep);
}

TEST_F(SoundTestWorld, EveryToolSoundPutsItsClipOnTheToolChannel) {
  Run(frame);
  const std::vector<std::pair<Operation, std::string>> rows{
      {&SoundManager::PlaySoundCoToc, "AudioCoToc"},
      {&SoundManager::PlaySoundBotBia, "AudioBotBia"},
      {&SoundManager::PlaySoundShowerTien, "AudioShowerTien"},
      {&SoundManager::PlaySoundDanhRang, "AudioDangRang"},
      {&SoundManager::PlaySoundKeoCut, "AudioKeoCut"},
      {&SoundManager::PlaySoundBoiMask, "AudioBoiMask"},
      {&SoundManager::PlaySoundXoaMask, "AudioXoaMask"},
      {&SoundManager::PlaySoundCaoRau, "AudioCaoRau"},
      {&SoundManager::PlaySoundDanhPhan, "AudioDanhPhan"},
      {&SoundManager::PlaySoundDanhMi, "AudioDanhMi"},
      {&SoundManager::PlaySoundDanhMa, "AudioDanhMa"},
      {&SoundManager::PlaySoundMascara, "AudioMascara"},
      {&SoundManager::PlaySoundMatNuoc, "AudioMatNuoc"},
      {&SoundManager::PlaySoundSonMoi, "AudioSonMoi"},
      {&SoundManager::PlaySoundChaiToc, "AudioChaiToc"},
      {&SoundManager::PlayChangePencil, "AudioPencil"},
      {&SoundManager::PlaySoundFire, "AudioFire"},
      {&SoundManager::PlaySoundMayRung, "AudioMayRung"},
      {&SoundManager::PlaySoundGiuaMong, "AudioGiuaMong"},
      {&SoundManager::PlaySoundHut, "AudioHut"},
  };
  for (const auto& [operation, clip] : rows) {
    sound->StopFootStep();
    output.ClearHistory();
    (sound->*operation)();
    EXPECT_EQ(LastStart(), clip);
    EXPECT_EQ(output.History().size(), 1u) << clip;
    EXPECT_TRUE(tool->isPlaying()) << clip;
  }

  const std::vector<std::pair<TypeActionClean, std::string>> cleaning{
      {TypeActionClean::LOP_BAN, "AudioClean"},
      {TypeActionClean::SHAVE, "AudioCaoRau"},
      {TypeActionClean::CHE_KHUYET_DIEM, "AudioBoiMask"},
      {TypeActionClean::MOI_KHO, "AudioSonMoi"},
      {TypeActionClean::HAIR, "AudioChaiToc"},
      {TypeActionClean::SCAR, "AudioScar"},
      {TypeActionClean::FOOT_RUNG, "AudioMayRung"},
      {TypeActionClean::FOOT_GIUA, "AudioGiuaMong"},
  };
  for (const auto& [type, clip] : cleaning) {
    sound->StopFootStep();
    sound->PlaySoundClean(type);
    EXPECT_EQ(LastStart(), clip) << ToString(type);
  }
}

// ----- effects -----

TEST_F(SoundTestWorld, OneShotsLayerOverEachOtherAndOverTheMusic) {
  Run(1.1);
  sound->PlaySoundButton();
  sound->PlaySoundMoney();
  sound->PlaySoundButton();
  Run(0.5);
  EXPECT_EQ(output.PlayingCount("AudioClickBtn"), 2);
  EXPECT_EQ(output.PlayingCount("AudioMoney"), 1);
  EXPECT_TRUE(music->isPlaying());

  sound->PlaySoundMainSecond();
  EXPECT_EQ(output.PlayingCount("AudioClickBtn"), 0) << "the host's second line cuts off the effects";
  EXPECT_EQ(output.PlayingCount("audioMainSencond"), 1);
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(SoundTestWorld, EveryEffectPlaysItsClipOnce) {
  Run(frame);
  const std::vector<std::pair<Operation, std::string>> rows{
      {&SoundManager::PlaySoundButton, "AudioClickBtn"},
      {&SoundManager::PlaySoundSpin, "AudioSpinWheel"},
      {&SoundManager::PlaySoundReward, "AudioReward"},
      {&SoundManager::PlaySoundOverTime, "AudioOverTime"},
      {&SoundManager::PlaySoundBatNap, "AudioBatNap"},
      {&SoundManager::PlaySoundSit, "AudioSit"},
      {&SoundManager::PlaySoundSit1, "AudioSit1"},
      {&SoundManager::PlaySoundSit2, "AudioSit2"},
      {&SoundManager::PlaySoundBrushTeeth, "AudioBrushTeeth"},
      {&SoundManager::PlaySoundNhoGiot, "AudioNhoGiot"},
      {&SoundManager::PlaySoundChocKim, "AudioChocKim"},
      {&SoundManager::PlaySoundPhut, "AudioPhut"},
      {&SoundManager::PlaySoundBoiKem, "AudioBoiKem"},
      {&SoundManager::PlaySoundNhoMat, "AudioNhoMat"},
      {&SoundManager::PlaySoundNguay, "AudioNguay"},
      {&SoundManager::PlaySoundThuGian, "AudioAmThuGian"},
      {&SoundManager::PlaySoundIphoneCam, "AudioIphoneCam"},
      {&SoundManager::PlaySoundMun1, "AudioNanMun1"},
      {&SoundManager::PlaySoundMun2, "AudioNanMun2"},
      {&SoundManager::PlaySoundMoNap, "AudioMoNap"},
      {&SoundManager::PlaySoundRachMoi, "AudioRachMoi"},
      {&SoundManager::PlaySoundZipBee, "AudioZipBee"},
      {&SoundManager::PlayTiemPush, "AudioTiemPush"},
      {&SoundManager::PlayTiemPull, "AudioTiemPull"},
      {&SoundManager::PlaySoundMoney, "AudioMoney"},
      {&SoundManager::PlaySoundOpenEye, "AudioOpenEye"},
      {&SoundManager::PlayZippoOpen, "AudioZippoOpen"},
      {&SoundManager::PlaySoundCutMong, "AudioCutMong"},
      {&SoundManager::PlaySoundKeoLuoi, "AudioKeoLuoi"},
  };
  for (const auto& [operation, clip] : rows) {
    output.ClearHistory();
    (sound->*operation)();
    ASSERT_EQ(output.History().size(), 1u) << clip;
    EXPECT_EQ(LastStart(), clip);
    EXPECT_FALSE(output.History().back().loop) << clip;
  }
  EXPECT_FALSE(sound->isPlayFootStep);
}

// ----- voice lines -----

TEST_F(SoundTestWorld, TheCustomersLineFollowsTheLevelsCharacterAndCutsOffTheEffects) {
  Run(frame);
  for (int i = 0; i < EnumCount<TypeLevel>(); ++i) {
    const auto type = static_cast<TypeLevel>(i);
    sound->PlaySoundButton();
    sound->PlaySoundActorFirst(type);
    EXPECT_EQ(LastStart(), "AudioActor_" + ToString(type));
    EXPECT_EQ(output.PlayingCount("AudioClickBtn"), 0) << ToString(type);
  }
}

TEST_F(SoundTestWorld, VoiceLinesComeFromTheCharactersVoiceSet) {
  Run(frame);
  for (TypeSex set : {TypeSex::BOY, TypeSex::GIRL, TypeSex::CAT}) {
    const std::string suffix = "_" + ToString(set);
    sound->PlaySoundUhOh(set);
    EXPECT_EQ(LastStart(), "AudioUhOh" + suffix);
    for (int i = 0; i < 3; ++i) {
      sound->PlaySoundCamThan(set, i);
      EXPECT_EQ(LastStart(), "AudioCamThan" + suffix + "_" + std::to_string(i));
    }
    sound->PlaySoundMainFirst(2);
    EXPECT_EQ(LastStart(), "audioMainFirst_2");

    const std::vector<std::pair<std::function<void()>, std::set<std::string>>> drawn{
        {[&] { sound->PlaySoundOuch(set); }, {"AudioOuch" + suffix + "_0", "AudioOuch" + suffix + "_1"}},
        {[&] { sound->PlaySoundHappy1(set); },
         {"AudioHappy1" + suffix + "_0", "AudioHappy1" + suffix + "_1"}},
        {[&] { sound->PlaySoundHappy2(set); },
         {"AudioHappy2" + suffix + "_0", "AudioHappy2" + suffix + "_1", "AudioHappy2" + suffix + "_2"}},
    };
    for (const auto& [play, expected] : drawn) {
      std::set<std::string> heard;
      for (int i = 0; i < 40; ++i) {
        play();
        heard.insert(LastStart());
      }
      EXPECT_EQ(heard, expected) << "every line of the set, and only those";
    }
  }
  EXPECT_GE(output.PlayingCount("AudioUhOh_BOY"), 1) << "voice lines layer like any one-shot";
}

// ----- errors -----

TEST_F(SoundTestWorld, BadValuesRaiseTheirErrors) {
  Run(frame);
  enum class Kind { OutOfRange, NotSupported };
  struct Row {
    const char* what;
    std::function<void()> call;
    Kind kind;
    std::string message;  // checked when not empty
  };
  const std::vector<Row> rows{
      {"GameSound beyond the six", [&] { sound->PlayFxSound(static_cast<GameSound>(6)); }, Kind::OutOfRange,
       ""},
      {"LevelResult NotDecided", [&] { sound->PlayFxSound(LevelResult::NotDecided); }, Kind::OutOfRange, ""},
      {"another enumeration", [&] { sound->PlayFxSound(TypeSex::CAT); }, Kind::NotSupported,
       "CAT is not supported"},
      {"another enumeration, unnamed value", [&] { sound->PlayFxSound(static_cast<TypeCut>(9)); },
       Kind::NotSupported, "9 is not supported"},
      {"stop a LevelResult", [&] { sound->StopSound(LevelResult::Win); }, Kind::NotSupported,
       "Win is not supported"},
      {"stop a GameSound beyond the six", [&] { sound->StopSound(static_cast<GameSound>(-1)); },
       Kind::OutOfRange, ""},
  };
  for (const Row& row : rows) {
    output.ClearHistory();
    std::string message;
    try {
      row.call();
      ADD_FAILURE() << row.what << ": no error";
      continue;
    } catch (const std::out_of_range& e) {
      EXPECT_EQ(row.kind, Kind::OutOfRange) << row.what << ": " << e.what();
      message = e.what();
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(row.kind, Kind::NotSupported) << row.what << ": " << e.what();
      message = e.what();
    }
    if (row.kind == Kind::NotSupported) {
      EXPECT_EQ(message, row.message) << row.what;
    } else if (!row.message.empty()) {
      EXPECT_NE(message.find(row.message), std::string::npos) << message;
    }
    EXPECT_TRUE(output.History().empty()) << row.what << ": nothing plays";
  }
}

// A sound file that is missing or damaged leaves its list short or its voice unassigned: what
// would have played is silence with a line in the log, and the level goes on.
TEST_F(SoundTestWorld, MissingClipsPlaySilenceAndSayWhichOnes) {
  Run(frame);
  Engine::Log::SetEnabled(true);
  struct Row {
    const char* what;
    std::function<void()> call;
    std::string logged;
  };
  const std::vector<Row> rows{
      {"PlayBGM past the list", [&] { sound->PlayBGM(3); }, "AudioBgs has no entry 3"},
      {"greeting before the list", [&] { sound->PlaySoundMainFirst(-1); }, "audioMainFirst has no entry -1"},
      {"praise past the list", [&] { sound->PlaySoundCamThan(TypeSex::GIRL, 3); },
       "AudioCamThan has no entry 3"},
      {"greetings all missing",
       [&] {
         soundData->audioMainFirst.clear();
         sound->PlaySoundMainFirst(0);
       },
       "audioMainFirst has no entry 0 (it holds 0)"},
      {"no customer's line", [&] { sound->PlaySoundActorFirst(TypeLevel::OFFICE); },
       "AudioActor holds nothing for OFFICE"},
      {"no uh-oh", [&] { sound->PlaySoundUhOh(TypeSex::BOY); }, "AudioUhOh holds nothing for BOY"},
      {"no ouch", [&] { sound->PlaySoundOuch(TypeSex::CAT); }, "AudioOuch holds nothing for CAT"},
      {"no cheer", [&] { sound->PlaySoundHappy1(TypeSex::GIRL); }, "AudioHappy1 holds nothing for GIRL"},
      {"no second cheer", [&] { sound->PlaySoundHappy2(TypeSex::GIRL); },
       "AudioHappy2 holds nothing for GIRL"},
      {"no praise", [&] { sound->PlaySoundCamThan(TypeSex::BOY, 0); }, "AudioCamThan holds nothing for BOY"},
  };
  for (const Row& row : rows) {
    if (row.logged.find("holds nothing") != std::string::npos)
      data->DataTexture = std::make_shared<DataTexture>();
    output.ClearHistory();
    EXPECT_NO_THROW(row.call()) << row.what;
    EXPECT_TRUE(output.History().empty()) << row.what << ": nothing plays";
    const LogLevel level =
        row.logged.find("holds nothing") != std::string::npos ? LogLevel::Warning : LogLevel::Error;
    EXPECT_TRUE(logs.Contains(level, row.logged)) << row.what;
  }
}

TEST_F(SoundTestWorld, AnEmptyMusicListIsReportedAndPlaysNothing) {
  soundData->AudiosLobby.clear();
  Engine::Log::SetEnabled(true);
  Run(frame);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "AudiosLobby is empty"))
      << "at start the lobby list is drawn from";
}

// ----- vibration -----

TEST_F(SoundTestWorld, VibrationFollowsTheGameManagersFlag) {
  Run(frame);
  Engine::Log::SetEnabled(true);
  struct Row {
    bool isVibration;
    std::function<void()> vibrate;
    std::string line;  // "" = no vibration
  };
  const std::vector<Row> rows{
      {true, [] { Vibration::Vibrate(50); }, "Vibra: 50"},
      {false, [] { Vibration::Vibrate(50); }, ""},
      {true, [&] { sound->PlaySoundNhoMat(); }, "Vibra: 35"},
      {false, [&] { sound->PlaySoundNhoMat(); }, ""},
  };
  for (const Row& row : rows) {
    gameManager->isVibration = row.isVibration;
    const int before = Engine::Haptics::Count();
    const size_t linesBefore = logs.Lines().size();
    row.vibrate();
    EXPECT_EQ(Engine::Haptics::Count() - before, row.line.empty() ? 0 : 1) << row.line;
    int vibraLines = 0;
    for (size_t i = linesBefore; i < logs.Lines().size(); ++i)
      if (StartsWith(logs.Lines()[i].text, "Vibra: ")) {
        ++vibraLines;
        EXPECT_EQ(logs.Lines()[i].text, row.line);
      }
    EXPECT_EQ(vibraLines, row.line.empty() ? 0 : 1) << "no log line without a vibration";
  }

  world->DestroyImmediate(&gameManager->gameObject());
  const int before = Engine::Haptics::Count();
  Vibration::Vibrate(40);
  EXPECT_EQ(Engine::Haptics::Count(), before) << "no game manager, no setting, no vibration";
}

TEST_F(SoundTestWorld, TheManagerIsTheScenesSingleton) {
  EXPECT_EQ(Singleton<SoundManager>::Instance(), sound);
}

}  // namespace
}  // namespace Tessel::Testing
