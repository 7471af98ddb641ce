/*
 * Checks audio playback, the clip library and the game's own sound data. Playback tests drive an
 * AudioSource against a NullAudioOutput that they move forward themselves, through Advance for
 * sound time alone or through Frame, which steps the world first. Library tests write small JSON
 * files into a temporary folder, load them, and read back the clips and the captured log lines.
 * The game sound tests load the content folder once for their suite and share that library. The
 * current output and the log sink are global, so whoever sets one clears it before the object
 * behind it is gone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace Engine;

namespace {

// The samples are a constant level of 1000, so the clip is not silent but has no pitch; these
// tests care about its name and length. The sample count is seconds times the rate, cut to a whole
// number: 0.5 s at 44100 gives 22050.
AudioClip Beep(const char* name, double seconds) {
  return AudioClip(name, std::vector<int16_t>(static_cast<size_t>(seconds * AudioClip::sampleRate), 1000));
}

// Collects warnings and errors written to the engine log while it lives.
class LogCapture {
 public:
  LogCapture() {
    // Read before logging is switched on below, so that the destructor can put the earlier state
    // back.
    wasEnabled = Log::IsEnabled();
    Log::SetEnabled(true);
    // The sink holds a pointer to this object, so a capture has to stay where it was made for as
    // long as it lives.
    Log::SetSink([this](LogLevel level, std::string_view line) {
      // Info lines are dropped, which lets a test treat whatever was captured as a complaint.
      if (level != LogLevel::Info) lines.emplace_back(line);
    });
  }
  ~LogCapture() {
    // Clears the sink before the vector it writes to is destroyed. An earlier sink is not brought
    // back, so captures must not be nested: the end of the inner one would leave the outer one
    // deaf.
    Log::SetSink(nullptr);
    Log::SetEnabled(wasEnabled);
  }
  bool Contains(const std::string& part) const {
    for (const auto& line : lines)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  // Open to the tests, because some count or copy the lines instead of searching them with
  // Contains.
  std::vector<std::string> lines;

 private:
  bool wasEnabled = true;
};

// Member order matters here. The output and the world are made before the source, and they are
// destroyed after the clips, in reverse order. The source is only a reference to a component on
// the "speaker" object; the fixture does not own it.
class AudioSourceTest : public ::testing::Test {
 protected:
  // Runs after the members are built, so the global pointer refers to a finished output.
  AudioSourceTest() { AudioOutput::SetCurrent(&output); }
  // The body runs before the members are destroyed, so the global pointer lets go of the output
  // while it is still alive.
  ~AudioSourceTest() override { AudioOutput::SetCurrent(nullptr); }

  // Runs one frame and lets a sixtieth of a second of sound play.
  void Frame() {
    // The world steps before the sound moves, so a field changed by a test has reached its voice
    // when the time is played.
    world.Step(1 / 60.f);
    output.Advance(1 / 60.0);
  }
  // Call this only when a voice exists. The size check records a failure but does not return,
  // since gtest's ASSERT macros cannot be used in a function that returns a value, and front()
  // needs an element.
  const NullAudioOutput::Voice& OnlyVoice() {
    EXPECT_EQ(output.Voices().size(), 1u);
    return output.Voices().front();
  }

  NullAudioOutput output;
  World world;
  AudioSource& source = GameObject::Create("speaker").AddComponent<AudioSource>();
  // The three lengths are far enough apart that one Advance can end one clip and leave another
  // going: 0.2 s finishes click (0.1 s) but not chime (0.5 s) or music (2 s).
  AudioClip music = Beep("music", 2.0);
  AudioClip click = Beep("click", 0.1);
  AudioClip chime = Beep("chime", 0.5);
};

// The chime lasts 0.5 s, so it still sounds after 0.3 s and has ended after 0.6 s. Its voice then
// leaves Voices, while History keeps the record of the start.
TEST_F(AudioSourceTest, ClipPlaysForItsLengthThenEnds) {
  source.clip = &chime;
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  output.Advance(0.3);
  EXPECT_TRUE(source.isPlaying());
  output.Advance(0.3);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(output.Voices().empty());
  ASSERT_EQ(output.History().size(), 1u);
  EXPECT_EQ(output.History()[0].clipName, "chime");
  EXPECT_FALSE(output.History()[0].loop);
}

TEST_F(AudioSourceTest, LoopingClipPlaysUntilStopped) {
  source.clip = &chime;
  source.loop = true;
  source.Play();
  // Ten steps of 0.3 s make 3 s, six times the length of the chime, so only the loop flag can keep
  // it playing.
  for (int i = 0; i < 10; ++i) output.Advance(0.3);
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(output.Voices().empty());
}

// 0.8 s pass in all, more than the 0.5 s of the chime, so it can still be playing at the end only
// if the second Play went back to the start. History has two entries because each Play counts as a
// new start, although just one voice was left.
TEST_F(AudioSourceTest, PlayAgainRestartsInsteadOfLayering) {
  source.clip = &chime;
  source.Play();
  output.Advance(0.4);
  source.Play();
  EXPECT_EQ(OnlyVoice().position, 0);
  output.Advance(0.4);
  EXPECT_TRUE(source.isPlaying()) << "the restarted clip has 0.1 s to go";
  EXPECT_EQ(output.History().size(), 2u);
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipAndEndOnTheirOwn) {
  source.clip = &music;
  source.loop = true;
  source.volume = 0.8f;
  source.Play();
  // History lists voices in the order they start, and the checks below rely on it: 0 is the music,
  // 1 the full click, 2 the click at half scale and 3 the chime. Entry 2 has volume 0.8 * 0.5 =
  // 0.4.
  source.PlayOneShot(&click);
  source.PlayOneShot(&click, 0.5f);
  source.PlayOneShot(&chime);
  EXPECT_EQ(output.PlayingCount("music"), 1);
  EXPECT_EQ(output.PlayingCount("click"), 2);
  EXPECT_EQ(output.PlayingCount("chime"), 1);
  EXPECT_FLOAT_EQ(output.History()[2].volume, 0.4f) << "one-shot volume is the source's times its scale";
  EXPECT_FALSE(output.History()[1].loop) << "one-shots never loop";

  // With the frame added, about 0.217 s have passed: both clicks of 0.1 s are over, while the
  // chime and the looping music go on.
  output.Advance(0.2);
  Frame();
  EXPECT_EQ(output.PlayingCount("click"), 0);
  EXPECT_EQ(output.PlayingCount("chime"), 1);
  EXPECT_EQ(output.PlayingCount("music"), 1);

  source.Stop();
  EXPECT_TRUE(output.Voices().empty()) << "Stop silences the one-shots too";
}

// No clip is set on the source, so isPlaying has to take one-shot voices into account as well as
// the clip's voice.
TEST_F(AudioSourceTest, OneShotsAloneCountAsPlaying) {
  source.PlayOneShot(&click);
  EXPECT_TRUE(source.isPlaying());
  output.Advance(0.2);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, MuteSilencesWithoutStopping) {
  source.clip = &music;
  source.volume = 0.6f;
  source.Play();
  source.PlayOneShot(&chime, 0.5f);
  source.mute = true;
  // The mute flag is a plain field, and the voices that already play take it over during the world
  // step.
  Frame();
  for (const auto& voice : output.Voices()) EXPECT_EQ(voice.volume, 0) << voice.clipName;
  EXPECT_TRUE(source.isPlaying());
  // No frame runs between this start and the check, so the mute has to be applied when the voice
  // is started and not at the next step.
  source.PlayOneShot(&click);
  EXPECT_EQ(output.History().back().volume, 0) << "a one-shot started while muted starts silent";

  source.mute = false;
  Frame();
  // Voices are looked up by the id kept in History, entry 0 for the clip and entry 1 for the
  // chime. Each gets its own volume back: 0.6 for the clip and 0.6 * 0.5 = 0.3 for the one-shot,
  // so the scale given at the start has to outlive the mute. Both clips are long enough to survive
  // the two frames, so Find still has them.
  EXPECT_FLOAT_EQ(output.Find(output.History()[0].id)->volume, 0.6f);
  EXPECT_FLOAT_EQ(output.Find(output.History()[1].id)->volume, 0.3f);
}

TEST_F(AudioSourceTest, VolumeWrittenDuringAFrameReachesTheVoice) {
  source.clip = &music;
  source.Play();
  // Zero stands in the middle on purpose to show that a voice at no volume is kept and can become
  // loud again.
  for (float v : {0.25f, 0.0f, 1.0f}) {
    source.volume = v;  // what a value tween does each frame
    Frame();
    EXPECT_FLOAT_EQ(OnlyVoice().volume, v);
  }
  source.volume = 3;
  Frame();
  EXPECT_FLOAT_EQ(OnlyVoice().volume, 1) << "volume is clamped to 0..1";
}

TEST_F(AudioSourceTest, PauseHoldsThePlacePlayStartsOver) {
  source.clip = &chime;
  // The one-shot starts before the clip, so in History the click is entry 0 and the clip is entry
  // 1, which the lookup further down uses.
  source.PlayOneShot(&click);
  source.Play();
  // Stops both voices midway: 0.05 s of the click and 0.45 s of the chime are left. The 5 s below
  // would end both if paused voices kept running.
  output.Advance(0.05);
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(source.isPaused());
  output.Advance(5);
  EXPECT_EQ(output.Voices().size(), 2u) << "paused voices do not run out";

  source.UnPause();
  EXPECT_TRUE(source.isPlaying());
  // Brings the chime to 0.05 + 0.44 = 0.49 s of its 0.5 s, and takes the click past its end.
  output.Advance(0.44);
  EXPECT_TRUE(source.isPlaying()) << "0.01 s of the clip left after the pause";
  EXPECT_EQ(output.PlayingCount("click"), 0);

  source.Pause();
  source.PlayOneShot(&click);
  EXPECT_TRUE(source.isPlaying()) << "a one-shot on a paused source plays";
  const auto* clipVoice = output.Find(output.History()[1].id);
  ASSERT_NE(clipVoice, nullptr);
  EXPECT_TRUE(clipVoice->paused) << "the clip stays paused";

  source.Play();
  EXPECT_FALSE(source.isPaused());
  // No time has passed since the last one-shot began, yet a single voice is expected. Play on a
  // paused source therefore clears the one-shot along with the old clip voice, whereas the first
  // Play of this test left its one-shot sounding.
  EXPECT_EQ(OnlyVoice().position, 0);
}

TEST_F(AudioSourceTest, SourceThatNeverWokeStillStopsWhenDestroyed) {
  GameObject& shelf = GameObject::Create("shelf");
  // The object is made inactive before the component is added, so the source gets no activation
  // before it is destroyed. Play still starts a voice, and since that voice loops, it ends only if
  // destroying the object stops it.
  shelf.SetActive(false);
  auto& radio = shelf.AddComponent<AudioSource>();
  radio.clip = &music;
  radio.loop = true;
  radio.Play();
  EXPECT_EQ(output.PlayingCount("music"), 1);
  world.DestroyImmediate(&shelf);
  EXPECT_EQ(output.PlayingCount("music"), 0);
}

TEST_F(AudioSourceTest, ClipChangedWhilePlayingTakesOverTheChannel) {
  source.clip = &music;
  source.loop = true;
  source.Play();
  source.clip = &chime;
  // The new clip is picked up in the world step, not when the field is written. It replaces the
  // old voice and keeps the loop flag; a null clip ends the sound in the same way.
  Frame();
  EXPECT_EQ(OnlyVoice().clipName, "chime");
  EXPECT_TRUE(OnlyVoice().loop);
  source.clip = nullptr;
  Frame();
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, LoopTurnedOffEndsAfterTheCurrentPass) {
  source.clip = &chime;
  source.loop = true;
  source.Play();
  output.Advance(1.2);  // third pass, 0.2 s in
  source.loop = false;
  // The frame carries the changed flag to the voice and adds 1/60 s, which puts the third pass at
  // about 0.217 s. The next 0.2 s reach 0.417 s, short of the 0.5 s length, and the last 0.1 s go
  // past it.
  Frame();
  output.Advance(0.2);
  EXPECT_TRUE(source.isPlaying());
  output.Advance(0.1);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, DeactivatingOrDestroyingTheObjectStopsItsSound) {
  source.clip = &music;
  source.loop = true;
  source.Play();
  // Deactivating silences the source at once; no frame is needed before the check.
  source.gameObject().SetActive(false);
  EXPECT_TRUE(output.Voices().empty());

  source.gameObject().SetActive(true);
  source.Play();
  source.PlayOneShot(&chime);
  world.Destroy(&source.gameObject());
  // The frame gives the world a step in which to carry out Destroy. Neither the looping music nor
  // the 0.5 s chime could have run out in that single sixtieth of a second.
  Frame();
  EXPECT_TRUE(output.Voices().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectBecomesActive) {
  GameObject& holder = GameObject::Create("jukebox");
  // The object must be inactive while the clip and playOnAwake are filled in, since activation is
  // the moment at which they are read. The empty History shows that adding the component started
  // nothing.
  holder.SetActive(false);
  auto& jukebox = holder.AddComponent<AudioSource>();
  jukebox.clip = &music;
  jukebox.playOnAwake = true;
  EXPECT_TRUE(output.History().empty());
  holder.SetActive(true);
  EXPECT_TRUE(jukebox.isPlaying());
}

TEST_F(AudioSourceTest, MissingClipIsWarnedAndIgnored) {
  // Must exist before the calls it observes. The expected lines carry the object's name,
  // "speaker", so that a warning points to its source.
  LogCapture log;
  source.Play();
  source.PlayOneShot(nullptr);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(output.History().empty());
  EXPECT_TRUE(log.Contains("'speaker': Play without a clip"));
  EXPECT_TRUE(log.Contains("'speaker': PlayOneShot without a clip"));
}

TEST_F(AudioSourceTest, VoicesOfAReplacedOutputReadAsFinished) {
  source.clip = &music;
  source.loop = true;
  source.Play();
  NullAudioOutput other;
  // From here on the source holds a voice that belongs to an output which is no longer current,
  // and it must report that voice as finished instead of asking the new output about it.
  AudioOutput::SetCurrent(&other);
  EXPECT_FALSE(source.isPlaying());
  Frame();
  source.Play();
  EXPECT_EQ(other.Voices().size(), 1u);
  // Also needed for lifetime: other is a local object and must not remain the current output after
  // this test returns.
  AudioOutput::SetCurrent(&output);
  source.Stop();  // the new output's voice is unknown here: nothing happens, nothing breaks
  EXPECT_EQ(output.Voices().size(), 1u) << "the voice left on the first output is untouched";
}

TEST(AudioOutputTest, CurrentIsANullOutputUntilOneIsSet) {
  // Starts from a known state, whatever ran before. The address comparison at the end shows that
  // the fallback is one lasting object and not a new one for each call.
  AudioOutput::SetCurrent(nullptr);
  AudioOutput& fallback = AudioOutput::Current();
  EXPECT_NE(dynamic_cast<NullAudioOutput*>(&fallback), nullptr);
  NullAudioOutput mine;
  AudioOutput::SetCurrent(&mine);
  EXPECT_EQ(&AudioOutput::Current(), &mine);
  AudioOutput::SetCurrent(nullptr);
  EXPECT_EQ(&AudioOutput::Current(), &fallback);
}

// ----- the clip library -----

class AudioClipLibraryTest : public ::testing::Test {
 protected:
  // The test's name is part of the folder name, so tests running side by side in separate
  // processes do not share files. gtest sets the current test info before it builds the fixture,
  // so it can be used here.
  AudioClipLibraryTest() {
    folder = std::filesystem::temp_directory_path() /
             ("makeover-sounds-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  ~AudioClipLibraryTest() override { std::filesystem::remove_all(folder); }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before a later LoadFolder reads it.
  void Write(const std::string& file, const std::string& text) { std::ofstream(folder / file) << text; }

  std::filesystem::path folder;
};

TEST_F(AudioClipLibraryTest, LoadsSingleClipsAndListsAndSurvivesBadFiles) {
  Write("Ping.json", R"({"layers": [{"kind": "tone", "freq": 880, "duration": 0.2}]})");
  Write("Songs.json", R"({"defaults": {"peak": 0.5}, "clips": [
      {"layers": [{"kind": "tone", "freq": 220, "duration": 0.3}]},
      {"name": "Finale", "layers": [{"kind": "tone", "freq": 330, "duration": 0.3}]},
      {"layers": [{"kind": "tone", "freq": 330, "duration": -2}]}]})");
  Write("Broken.json", R"({"layers": [{"kind": "tone")");
  Write("Empty.json", R"({"clips": []})");
  Write("notes.txt", "not a sound");
  LogCapture log;
  AudioClipLibrary library;
  EXPECT_EQ(library.LoadFolder(folder), 6u);

  const AudioClip* ping = library.Find("Ping");
  ASSERT_NE(ping, nullptr);
  EXPECT_FALSE(ping->IsSilent());

  const auto songs = library.FindList("Songs");
  ASSERT_EQ(songs.size(), 3u);
  // An entry without a name of its own is called after its file and its place in the list.
  EXPECT_EQ(songs[0]->Name(), "Songs_0");
  EXPECT_EQ(songs[1]->Name(), "Finale");
  // A list and a lookup by name lead to the same clip object, not to two copies.
  EXPECT_EQ(songs[1], library.Find("Finale"));
  // Half of full scale is about 16384. A clip that ignored the defaults block would miss this by
  // far, as the usual peak is 0.7, about 22937.
  EXPECT_NEAR(songs[0]->Peak(), 0.5 * 32767, 40) << "list defaults apply to every entry";
  EXPECT_TRUE(songs[2]->IsSilent()) << "a bad entry plays silence and keeps its place";
  EXPECT_TRUE(log.Contains("Songs.json clip 2")) << "the error names the file and the entry";

  ASSERT_NE(library.Find("Broken"), nullptr);
  EXPECT_TRUE(library.Find("Broken")->IsSilent());
  EXPECT_TRUE(log.Contains("Broken.json is not valid JSON"));
  ASSERT_EQ(library.FindList("Empty").size(), 1u) << "a list never comes back empty";
  EXPECT_TRUE(library.FindList("Empty")[0]->IsSilent());
}

TEST_F(AudioClipLibraryTest, MissingNamesAreNullWithAWarning) {
  LogCapture log;
  AudioClipLibrary library;
  library.Add(Beep("Here", 0.1));
  EXPECT_EQ(library.Find("Nowhere"), nullptr);
  EXPECT_TRUE(library.FindList("NoList").empty());
  EXPECT_TRUE(log.Contains("no clip named 'Nowhere'"));
  EXPECT_TRUE(log.Contains("no clip list named 'NoList'"));
  // The return value is not null even though the clip is refused, so it does not tell a caller
  // that the clip was added. The two lengths, 0.1 and 0.2 s, show which one was kept.
  EXPECT_NE(library.Add(Beep("Here", 0.2)), nullptr);
  EXPECT_DOUBLE_EQ(library.Find("Here")->Length(), 0.1) << "the first clip of a name stays";
  EXPECT_TRUE(log.Contains("second clip named 'Here'"));

  library.Add(Beep("../Here", 0.1));  // made in code, so it could be added; content never names it
  // Null although a clip was added under exactly this name: the form of the name decides before
  // any match counts.
  EXPECT_EQ(library.Find("../Here"), nullptr);
  EXPECT_TRUE(library.FindList("/NoList").empty());
  EXPECT_TRUE(log.Contains("the name '../Here' leaves its folder; it plays silence"));
  EXPECT_TRUE(log.Contains("the name '/NoList' is an absolute path; it plays silence"));
}

TEST_F(AudioClipLibraryTest, MissingFolderIsAnErrorNotACrash) {
  LogCapture log;
  AudioClipLibrary library;
  EXPECT_EQ(library.LoadFolder(folder / "absent"), 0u);
  EXPECT_TRUE(log.Contains("cannot read folder"));
}

// Long clips are made first, but the folder is still added in file-name order: the first clip of
// a name stays, however long the one after it.
TEST_F(AudioClipLibraryTest, LongClipsAreMadeFirstButAddedInFileOrder) {
  // Three layers of six seconds take far more work than the 0.2 s clip in A.json, which gives the
  // loader a reason to make these files first.
  const std::string loop = R"({"length": 6, "layers": [{"kind": "tone", "freq": 220, "duration": 6},
      {"kind": "noise", "duration": 6, "gain": 0.1}, {"kind": "tone", "freq": 330, "duration": 6}]})";
  Write("A.json",
        R"({"clips": [{"name": "Shared", "layers": [{"kind": "tone", "freq": 440, "duration": 0.2}]}]})");
  Write("Loop.json", loop);
  Write("Shared.json", loop);
  LogCapture log;
  AudioClipLibrary library;
  // Two and not three, because a refused clip is not counted. A.json comes first by file name, so
  // its "Shared" entry wins over the clip that Shared.json would add.
  EXPECT_EQ(library.LoadFolder(folder), 2u) << "Shared.json's clip is refused";
  ASSERT_NE(library.Find("Shared"), nullptr);
  EXPECT_DOUBLE_EQ(library.Find("Shared")->Length(), 0.2);
  EXPECT_EQ(library.FindList("A"), std::vector<const AudioClip*>{library.Find("Shared")});
  EXPECT_NEAR(library.Find("Loop")->Length(), 6, 0.01);
  int warnings = 0;
  // Each comparison adds 0 or 1, so this counts the matching lines; Contains could not tell one
  // warning from two.
  for (const auto& line : log.lines) warnings += line.find("second clip named 'Shared'") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

// ----- the game's sounds -----

const std::filesystem::path soundFolder = std::filesystem::path(MAKEOVER_SOURCE_DIR) / "content" / "sounds";

// Every single clip the sound manager's data holds.
const char* const gameClips[] = {
    "AudioClickBtn",    "AudioReward",     "AudioSpinWheel", "AudioWin",       "AudioClockTick",
    "AudioRewardClick", "AudioOverTime",   "AudioWorm",      "AudioBatNap",    "AudioSit",
    "AudioSit1",        "AudioSit2",       "AudioCoToc",     "AudioBotBia",    "AudioShowerTien",
    "AudioDangRang",    "AudioBrushTeeth", "AudioKeoCut",    "AudioNhoGiot",   "AudioClean",
    "AudioChocKim",     "AudioPhut",       "AudioNanMun1",   "AudioNanMun2",   "AudioBoiKem",
    "AudioNhoMat",      "AudioNguay",      "AudioBoiMask",   "AudioAmThuGian", "AudioXoaMask",
    "AudioIphoneCam",   "AudioCaoRau",     "AudioDanhPhan",  "AudioDanhMi",    "AudioDanhMa",
    "AudioMascara",     "AudioMatNuoc",    "AudioSonMoi",    "AudioChaiToc",   "AudioMoNap",
    "AudioRachMoi",     "AudioZipBee",     "AudioTiemPush",  "AudioTiemPull",  "AudioMoney",
    "AudioOpenEye",     "AudioPencil",     "AudioScar",      "AudioZippoOpen", "AudioFire",
    "audioMainSencond", "AudioMayRung",    "AudioCutMong",   "AudioGiuaMong",  "AudioHut",
    "AudioKeoLuoi"};

// These are the endings of clip and list names, joined with an underscore as in AudioOuch_CAT.
const char* const voiceSets[] = {"BOY", "GIRL", "CAT"};

// The order is part of the data: entry i must match entry i of the AudioActor list. A new type
// needs its opening line at the same position there.
const char* const levelTypes[] = {"SANTA",     "DRAG_QUEEN_WHITE",
                                  "STRIKER",   "PLAYMAKER",
                                  "WITCH",     "BRIDE",
                                  "PINK_HAIR", "CLOWN",
                                  "NOVA",      "DIVA",
                                  "IDOL_BAND", "DRAG_QUEEN_BLACK",
                                  "OFFICE",    "AFRICAN",
                                  "ICE_QUEEN", "BOOK_BEAUTY",
                                  "ASIAN",     "FAIRY",
                                  "MERMAID",   "CAT",
                                  "GOTH_GIRL", "FOOT_DOWN",
                                  "MOUTH",     "EAR",
                                  "FOOT_UP",   "ARMPIT",
                                  "HAND_DOWN", "LIP_NOSE",
                                  "HEAD",      "HAND_UP",
                                  "EYE_FACE",  "MERMAID_TRUE_FACE",
                                  "LV_GO_PRO", "LV_TV",
                                  "LV_CAMERA", "GZ_BOSS",
                                  "GZ_ANGEL",  "GZ_DJ",
                                  "GZ_SPIDER"};

// The library is built once and shared, so tests here should only read from it. A clip added by
// one test would be seen by those that run after it.
class GameSoundsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    LogCapture log;
    library = new AudioClipLibrary();
    library->LoadFolder(soundFolder);
    // Copied out because the capture ends with this function, while the test that reports the
    // problems runs later.
    loadProblems = log.lines;
  }
  static void TearDownTestSuite() {
    delete library;
    // Lets a repeated run of the suite begin again with a fresh library.
    library = nullptr;
  }

  static void ExpectAudible(const AudioClip* clip, const std::string& what) {
    // This ASSERT leaves only the helper, not the test that called it. A caller that goes on to
    // use the clip has to check for null itself.
    ASSERT_NE(clip, nullptr) << what;
    // On this scale 1 is full level, so the limit is one percent of it.
    EXPECT_GT(clip->Rms(), 0.01) << what << " is (nearly) silent";
    EXPECT_GT(clip->Length(), 0.01) << what;
  }
  // The failures here do not stop the test, and the list comes back whatever its size, so a caller
  // that needs an exact count compares it again.
  static std::vector<const AudioClip*> List(const std::string& name, size_t atLeast) {
    auto list = library->FindList(name);
    EXPECT_GE(list.size(), atLeast) << name;
    for (size_t i = 0; i < list.size(); ++i) ExpectAudible(list[i], name + "[" + std::to_string(i) + "]");
    return list;
  }

  static inline AudioClipLibrary* library = nullptr;
  static inline std::vector<std::string> loadProblems;
};

TEST_F(GameSoundsTest, EveryDescriptionLoadsWithoutComplaint) {
  // One failure for each captured line, so a single run shows every faulty description instead of
  // only the first.
  for (const auto& line : loadProblems) ADD_FAILURE() << line;
  EXPECT_GT(library->Size(), 100u);
}

TEST_F(GameSoundsTest, EveryClipTheGameNamesIsAudible) {
  for (const char* name : gameClips) {
    ExpectAudible(library->Find(name), name);
    if (const AudioClip* clip = library->Find(name)) {
      EXPECT_LT(clip->Length(), 12) << name;
    }
  }
}

TEST_F(GameSoundsTest, MusicListsAndHostLinesAreThere) {
  List("AudiosLobby", 1);
  List("AudioBgs", 1);
  EXPECT_EQ(List("audioMainFirst", 3).size(), 3u) << "good morning, hello, hi";
}

TEST_F(GameSoundsTest, EveryVoiceSetHasEveryKindOfLine) {
  for (const char* set : voiceSets) {
    const std::string s = set;
    ExpectAudible(library->Find("AudioUhOh_" + s), "AudioUhOh_" + s);
    List("AudioOuch_" + s, 1);
    List("AudioHappy1_" + s, 1);
    List("AudioHappy2_" + s, 1);
    EXPECT_EQ(List("AudioCamThan_" + s, 3).size(), 3u) << "one praise line per praise picture";
  }
}

TEST_F(GameSoundsTest, EveryLevelTypeHasItsOpeningLineInOrder) {
  const auto actors = List("AudioActor", std::size(levelTypes));
  // Must stop the test, because the loop runs over the loaded list but also indexes levelTypes; a
  // longer list would read past the end of that array.
  ASSERT_EQ(actors.size(), std::size(levelTypes));
  for (size_t i = 0; i < actors.size(); ++i)
    EXPECT_EQ(actors[i]->Name(), std::string("AudioActor_") + levelTypes[i]);
}

// Music loops: a few seconds long and no click where the end joins the start.
TEST_F(GameSoundsTest, MusicIsAFewSecondsAndLoopsWithoutAClick) {
  // Either pointer may be null when a clip is missing; the loop below checks each one before use.
  std::vector<const AudioClip*> music = {library->Find("AudioWin"), library->Find("AudioWorm")};
  for (const char* list : {"AudiosLobby", "AudioBgs"})
    for (const AudioClip* clip : library->FindList(list)) music.push_back(clip);
  for (const AudioClip* clip : music) {
    ASSERT_NE(clip, nullptr);
    EXPECT_GE(clip->Length(), 3) << clip->Name();
    EXPECT_LE(clip->Length(), 20) << clip->Name();
    const auto& s = clip->Samples();
    // The last and first samples are neighbours when the clip repeats, so a large step between
    // them is heard as a click. The limit is about 1638 units of the 16-bit range. The subtraction
    // is done in int and cannot overflow.
    EXPECT_LT(std::abs(s.back() - s.front()), 0.05 * 32767) << clip->Name() << " clicks at its loop point";
  }
}

}  // namespace
