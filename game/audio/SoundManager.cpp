#include "game/audio/SoundManager.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/audio/Vibration.h"
#include "game/core/GameManager.h"
#include "game/data/DataTexture.h"
#include "game/data/PlayerDataManager.h"
#include "game/services/Analytics.h"

namespace Tessel {

using Engine::AudioSource;
using Engine::Log;

namespace {

using ClipField = SoundData::ClipField;

struct ToolRow {
  SoundManager::ToolSound sound;
  ClipField clip;
};
struct EffectRow {
  SoundManager::EffectSound sound;
  ClipField clip;
  long vibrateAfterMs = 0;  // 0: no vibration
};
struct CleanRow {
  TypeActionClean type;
  ClipField clip;
};

using Tool = SoundManager::ToolSound;
using Effect = SoundManager::EffectSound;

constexpr ToolRow toolSounds[] = {
    {Tool::CoToc, &SoundData::AudioCoToc},
    {Tool::BotBia, &SoundData::AudioBotBia},
    {Tool::ShowerTien, &SoundData::AudioShowerTien},
    {Tool::DanhRang, &SoundData::AudioDangRang},
    {Tool::KeoCut, &SoundData::AudioKeoCut},
    {Tool::BoiMask, &SoundData::AudioBoiMask},
    {Tool::XoaMask, &SoundData::AudioXoaMask},
    {Tool::CaoRau, &SoundData::AudioCaoRau},
    {Tool::DanhPhan, &SoundData::AudioDanhPhan},
    {Tool::DanhMi, &SoundData::AudioDanhMi},
    {Tool::DanhMa, &SoundData::AudioDanhMa},
    {Tool::Mascara, &SoundData::AudioMascara},
    {Tool::MatNuoc, &SoundData::AudioMatNuoc},
    {Tool::SonMoi, &SoundData::AudioSonMoi},
    {Tool::ChaiToc, &SoundData::AudioChaiToc},
    {Tool::ChangePencil, &SoundData::AudioPencil},
    {Tool::Fire, &SoundData::AudioFire},
    {Tool::MayRung, &SoundData::AudioMayRung},
    {Tool::GiuaMong, &SoundData::AudioGiuaMong},
    {Tool::Hut, &SoundData::AudioHut},
};

constexpr EffectRow effectSounds[] = {
    {Effect::Button, &SoundData::AudioClickBtn},
    {Effect::Spin, &SoundData::AudioSpinWheel},
    {Effect::Reward, &SoundData::AudioReward},
    {Effect::OverTime, &SoundData::AudioOverTime},
    {Effect::BatNap, &SoundData::AudioBatNap},
    {Effect::Sit, &SoundData::AudioSit},
    {Effect::Sit1, &SoundData::AudioSit1},
    {Effect::Sit2, &SoundData::AudioSit2},
    {Effect::BrushTeeth, &SoundData::AudioBrushTeeth},
    {Effect::NhoGiot, &SoundData::AudioNhoGiot},
    {Effect::ChocKim, &SoundData::AudioChocKim},
    {Effect::Phut, &SoundData::AudioPhut},
    {Effect::BoiKem, &SoundData::AudioBoiKem},
    {Effect::NhoMat, &SoundData::AudioNhoMat, 35},  // the eye drop lands
    {Effect::Nguay, &SoundData::AudioNguay},
    {Effect::ThuGian, &SoundData::AudioAmThuGian},
    {Effect::IphoneCam, &SoundData::AudioIphoneCam},
    {Effect::Mun1, &SoundData::AudioNanMun1},
    {Effect::Mun2, &SoundData::AudioNanMun2},
    {Effect::MoNap, &SoundData::AudioMoNap},
    {Effect::RachMoi, &SoundData::AudioRachMoi},
    {Effect::ZipBee, &SoundData::AudioZipBee},
    {Effect::TiemPush, &SoundData::AudioTiemPush},
    {Effect::TiemPull, &SoundData::AudioTiemPull},
    {Effect::Money, &SoundData::AudioMoney},
    {Effect::OpenEye, &SoundData::AudioOpenEye},
    {Effect::ZippoOpen, &SoundData::AudioZippoOpen},
    {Effect::CutMong, &SoundData::AudioCutMong},
    {Effect::KeoLuoi, &SoundData::AudioKeoLuoi},
};

// TEETH has no clip of its own: the tooth tools leave theirs on the channel.
constexpr CleanRow cleanSounds[] = {
    {TypeActionClean::LOP_BAN, &SoundData::AudioClean},
    {TypeActionClean::SHAVE, &SoundData::AudioCaoRau},
    {TypeActionClean::CHE_KHUYET_DIEM, &SoundData::AudioBoiMask},
    {TypeActionClean::MOI_KHO, &SoundData::AudioSonMoi},
    {TypeActionClean::HAIR, &SoundData::AudioChaiToc},
    {TypeActionClean::SCAR, &SoundData::AudioScar},
    {TypeActionClean::FOOT_RUNG, &SoundData::AudioMayRung},
    {TypeActionClean::FOOT_GIUA, &SoundData::AudioGiuaMong},
};

// The sound tables are indexed by their enumeration, so each row must sit at its value.
template <class Row, size_t n>
constexpr bool InEnumOrder(const Row (&rows)[n]) {
  for (size_t i = 0; i < n; ++i)
    if (static_cast<size_t>(rows[i].sound) != i) return false;
  return true;
}
static_assert(InEnumOrder(toolSounds));
static_assert(InEnumOrder(effectSounds));
static_assert(std::size(toolSounds) == static_cast<size_t>(Tool::Hut) + 1);
static_assert(std::size(effectSounds) == static_cast<size_t>(Effect::KeoLuoi) + 1);

float OnOff(bool isOn) { return isOn ? 1.0f : 0.0f; }

// A voice the content lacks plays silence with a warning; it must not stop the level.
template <class Key, class Value>
Value VoiceOf(const CatalogueMap<Key, Value>& table, Key key) {
  if (table.Has(key)) return table.Get(key);
  Log::Warning("SoundManager: " + table.FieldName() + " holds nothing for " + ToString(key) +
               "; it stays silent");
  return Value{};
}

}  // namespace

void SoundManager::Start() {
  const PlayerDataManager* store = PlayerDataManager::Instance();
  if (!store) Log::Warning("SoundManager: no PlayerDataManager; sound, music and vibration stay on");
  SettingFxSound(store ? store->GetSoundSetting() : true);
  SettingMusic(store ? store->GetMusicSetting() : true);
  if (GameManager* gameManager = GameManager::Instance())
    gameManager->isVibration = store ? store->GetVibrationSetting() : true;
  else
    Log::Warning("SoundManager: no GameManager to hold the vibration setting");
  isPlayFootStep = false;
  PlayFxSound(GameSound::Lobby);
}

// ----- settings -----

void SoundManager::SettingFxSound(bool isOn) {
  for (AudioSource* source : {Channel(fxSound, "fxSound"), Channel(fxSoundFootStep, "fxSoundFootStep")}) {
    if (!source) continue;
    source->volume = OnOff(isOn);
    source->mute = !isOn;
  }
}

void SoundManager::SettingMusic(bool isOn) {
  bgVol = OnOff(isOn);
  if (AudioSource* music = Channel(bgMusic, "bgMusic")) {
    music->volume = bgVol;
    music->mute = !isOn;
  }
}

// ----- by value -----

void SoundManager::PlayFxSound(GameSound value) {
  switch (value) {
    case GameSound::BGM:
      return PlayRandomMusic(&SoundData::AudioBgs, "AudioBgs");
    case GameSound::Footstep:
      return PlayFootStep();
    case GameSound::Spin:
      return PlaySoundSpin();
    case GameSound::Lobby:
      return PlayRandomMusic(&SoundData::AudiosLobby, "AudiosLobby");
    case GameSound::ClockTick:
      return PlayOneShot(ClipOf(&SoundData::AudioClockTick));
    case GameSound::RewardClick:
      return PlayOneShot(ClipOf(&SoundData::AudioRewardClick));
  }
  ThrowOutOfRange(static_cast<int>(value));
}

void SoundManager::PlayFxSound(LevelResult value) {
  switch (value) {
    case LevelResult::Win:
      return PlaySoundWinCrewmate();
    case LevelResult::Lose:
      return;  // levels of this game are never lost, so it has no sound
    case LevelResult::NotDecided:
      break;
  }
  ThrowOutOfRange(static_cast<int>(value));
}

void SoundManager::StopSound(GameSound value) {
  switch (value) {
    case GameSound::BGM:
    case GameSound::Lobby:
      return FadeOutMusic();
    case GameSound::Footstep:
      return StopFootStep();
    case GameSound::Spin:
    case GameSound::ClockTick:
    case GameSound::RewardClick:
      return StopEffects();
  }
  ThrowOutOfRange(static_cast<int>(value));
}

void SoundManager::ThrowNotSupported(const std::string& valueName) {
  throw std::invalid_argument(valueName + " is not supported");
}

void SoundManager::ThrowOutOfRange(int value) {
  throw std::out_of_range(
      "Specified argument was out of the range of valid values. (Parameter 'value') Actual value was " +
      std::to_string(value) + ".");
}

// ----- music -----

void SoundManager::PlayBGM(int index) {
  if (const SoundData* data = Data())
    if (Clip clip = Entry(data->AudioBgs, index, "AudioBgs")) PlayBGM(clip);
}

void SoundManager::PlayBGM(Clip clip) {
  AudioSource* music = Channel(bgMusic, "bgMusic");
  if (!music) return;
  music->loop = true;
  music->clip = clip;
  music->volume = 0;
  // A stop fade still running must neither silence nor stop the new track.
  Engine::Tweens::Kill(*music);
  Engine::Tweens::Volume(*music, bgVol, musicFadeSeconds);
  music->Play();
}

void SoundManager::PlayRandomMusic(SoundData::ClipListField list, std::string_view listName) {
  if (const SoundData* data = Data())
    if (Clip clip = RandomEntry(data->*list, listName)) PlayBGM(clip);
}

void SoundManager::FadeOutMusic() {
  AudioSource* music = Channel(bgMusic, "bgMusic");
  if (!music) return;
  // Fade from wherever a fade-in has got to, rather than fight it.
  Engine::Tweens::Kill(*music);
  Engine::Tweens::Volume(*music, 0, musicFadeSeconds).OnComplete([music = Engine::Ref<AudioSource>(music)] {
    if (music) music->Stop();
  });
}

// ----- the tool channel -----

void SoundManager::PlayFootStep() {
  if (isPlayFootStep) return;
  isPlayFootStep = true;
  if (AudioSource* tool = Channel(fxSoundFootStep, "fxSoundFootStep")) tool->Play();
  Analytics::LogFirstLogJoystick();
}

void SoundManager::StopFootStep() {
  if (AudioSource* tool = Channel(fxSoundFootStep, "fxSoundFootStep")) tool->Stop();
  isPlayFootStep = false;
}

void SoundManager::PlayToolSound(ToolSound sound) {
  PutOnToolChannel(ClipOf(toolSounds[static_cast<size_t>(sound)].clip));
  PlayFootStep();
}

void SoundManager::PlaySoundClean(TypeActionClean type) {
  const auto row = std::find_if(std::begin(cleanSounds), std::end(cleanSounds),
                                [type](const CleanRow& r) { return r.type == type; });
  if (row != std::end(cleanSounds)) PutOnToolChannel(ClipOf(row->clip));
  PlayFootStep();
}

void SoundManager::PutOnToolChannel(Clip clip) {
  if (AudioSource* tool = Channel(fxSoundFootStep, "fxSoundFootStep")) tool->clip = clip;
}

// ----- effects and voice lines -----

void SoundManager::PlayEffect(EffectSound sound) {
  const EffectRow& row = effectSounds[static_cast<size_t>(sound)];
  PlayOneShot(ClipOf(row.clip));
  if (row.vibrateAfterMs > 0) Vibration::Vibrate(row.vibrateAfterMs);
}

void SoundManager::PlaySoundMainFirst(int numMain) {
  if (const SoundData* data = Data()) PlayOneShot(Entry(data->audioMainFirst, numMain, "audioMainFirst"));
}

void SoundManager::PlaySoundMainSecond() {
  StopEffects();
  PlayOneShot(ClipOf(&SoundData::audioMainSencond));
}

void SoundManager::PlaySoundActorFirst(TypeLevel typeLevel) {
  StopEffects();
  if (const DataTexture* voices = Voices()) PlayOneShot(VoiceOf(voices->AudioActor, typeLevel));
}

void SoundManager::PlaySoundUhOh(TypeSex typeSex) {
  if (const DataTexture* voices = Voices()) PlayOneShot(VoiceOf(voices->AudioUhOh, typeSex));
}

void SoundManager::PlaySoundOuch(TypeSex typeSex) {
  if (const DataTexture* voices = Voices())
    PlayOneShot(RandomEntry(VoiceOf(voices->AudioOuch, typeSex), "AudioOuch"));
}

void SoundManager::PlaySoundHappy1(TypeSex typeSex) {
  if (const DataTexture* voices = Voices())
    PlayOneShot(RandomEntry(VoiceOf(voices->AudioHappy1, typeSex), "AudioHappy1"));
}

void SoundManager::PlaySoundHappy2(TypeSex typeSex) {
  if (const DataTexture* voices = Voices())
    PlayOneShot(RandomEntry(VoiceOf(voices->AudioHappy2, typeSex), "AudioHappy2"));
}

void SoundManager::PlaySoundCamThan(TypeSex typeSex, int numSound) {
  if (const DataTexture* voices = Voices())
    PlayOneShot(Entry(VoiceOf(voices->AudioCamThan, typeSex), numSound, "AudioCamThan"));
}

void SoundManager::StopEffects() {
  if (AudioSource* effects = Channel(fxSound, "fxSound")) effects->Stop();
}

void SoundManager::PlayOneShot(Clip clip) {
  // An empty clip is left to the channel, which reports it.
  if (AudioSource* effects = Channel(fxSound, "fxSound")) effects->PlayOneShot(clip);
}

// ----- lookups -----

SoundManager::Clip SoundManager::Entry(const std::vector<Clip>& list, int index, std::string_view listName) {
  // Content with fewer clips than its callers expect (a missing or damaged sound file) is silence.
  if (index < 0 || index >= static_cast<int>(list.size())) {
    Log::Error("SoundManager: " + std::string(listName) + " has no entry " + std::to_string(index) +
               " (it holds " + std::to_string(list.size()) + "), so nothing plays");
    return nullptr;
  }
  return list[static_cast<size_t>(index)];
}

SoundManager::Clip SoundManager::RandomEntry(const std::vector<Clip>& list, std::string_view listName) {
  if (list.empty()) {
    Log::Error("SoundManager: " + std::string(listName) + " is empty, so nothing plays");
    return nullptr;
  }
  return list[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
}

const SoundData* SoundManager::Data() const {
  const SoundData* data = soundData.Get();
  if (!data) Log::Warning("SoundManager: soundData is not set");
  return data;
}

SoundManager::Clip SoundManager::ClipOf(SoundData::ClipField field) const {
  const SoundData* data = Data();
  return data ? data->*field : nullptr;
}

const DataTexture* SoundManager::Voices() const {
  const PlayerDataManager* store = PlayerDataManager::Instance();
  const DataTexture* voices = store ? store->DataTexture.get() : nullptr;
  if (!voices) Log::Warning("SoundManager: no DataTexture holds the voice lines");
  return voices;
}

AudioSource* SoundManager::Channel(const Engine::Ref<AudioSource>& channel, std::string_view field) const {
  AudioSource* source = channel.Get();
  if (!source) Log::Warning("SoundManager: " + std::string(field) + " is not set");
  return source;
}

}  // namespace Tessel
