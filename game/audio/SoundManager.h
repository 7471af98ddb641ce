#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "game/audio/SoundData.h"
#include "game/core/Singleton.h"
#include "game/data/Types.h"

namespace Tessel {

class DataTexture;

// The one place that plays audio: music with 1-second fades, layered one-shot effects and voice
// lines, and the looping tool sound that runs while the player drags a tool. Reached through
// Singleton<SoundManager>::Instance().
class SoundManager : public Singleton<SoundManager> {
 public:
  using Clip = SoundData::Clip;

  // Sounds that put their clip on the tool channel and start it (see PlayFootStep).
  enum class ToolSound {
    CoToc,
    BotBia,
    ShowerTien,
    DanhRang,
    KeoCut,
    BoiMask,
    XoaMask,
    CaoRau,
    DanhPhan,
    DanhMi,
    DanhMa,
    Mascara,
    MatNuoc,
    SonMoi,
    ChaiToc,
    ChangePencil,
    Fire,
    MayRung,
    GiuaMong,
    Hut,
  };
  // One-shots layered on the effects channel.
  enum class EffectSound {
    Button,
    Spin,
    Reward,
    OverTime,
    BatNap,
    Sit,
    Sit1,
    Sit2,
    BrushTeeth,
    NhoGiot,
    ChocKim,
    Phut,
    BoiKem,
    NhoMat,
    Nguay,
    ThuGian,
    IphoneCam,
    Mun1,
    Mun2,
    MoNap,
    RachMoi,
    ZipBee,
    TiemPush,
    TiemPull,
    Money,
    OpenEye,
    ZippoOpen,
    CutMong,
    KeoLuoi,
  };

  static constexpr float musicFadeSeconds = 1;

  // Set by designers.
  Engine::Ref<SoundData> soundData;
  Engine::Ref<Engine::AudioSource> bgMusic;
  Engine::Ref<Engine::AudioSource> fxSound;
  Engine::Ref<Engine::AudioSource> fxSoundFootStep;  // whether it loops is the channel's setting

  float bgVol = 1;              // music target volume: 1 with music on, 0 with it off
  bool isPlayFootStep = false;  // the tool channel was started and not stopped since

  // ----- settings -----
  void SettingFxSound(bool isOn);  // effects and tool channels
  void SettingMusic(bool isOn);

  // ----- by value -----
  void PlayFxSound(GameSound value);
  void PlayFxSound(LevelResult value);
  // Any other enumeration is a caller's mistake.
  template <class E>
  requires std::is_enum_v<E>
  void PlayFxSound(E value) { ThrowNotSupported(ToString(value)); }
  void StopSound(GameSound value);
  template <class E>
  requires std::is_enum_v<E>
  void StopSound(E value) { ThrowNotSupported(ToString(value)); }

  // ----- music -----
  void PlayBGM(int index);  // entry of AudioBgs
  // Loops clip on the music channel, fading in from 0 to bgVol; cancels a running fade.
  void PlayBGM(Clip clip);
  void PlayBGWorm() { PlayBGM(ClipOf(&SoundData::AudioWorm)); }
  void PlaySoundWinCrewmate() { PlayBGM(ClipOf(&SoundData::AudioWin)); }

  // ----- the tool channel, a latch -----
  // Starts the tool channel unless it already runs; the clip stays whatever was put on it.
  void PlayFootStep();
  void StopFootStep();
  void PlayToolSound(ToolSound sound);
  // The clip of a cleaning kind; a kind without one (TEETH) replays the clip already there.
  void PlaySoundClean(TypeActionClean type);

  void PlaySoundCoToc() { PlayToolSound(ToolSound::CoToc); }
  void PlaySoundBotBia() { PlayToolSound(ToolSound::BotBia); }
  void PlaySoundShowerTien() { PlayToolSound(ToolSound::ShowerTien); }
  void PlaySoundDanhRang() { PlayToolSound(ToolSound::DanhRang); }
  void PlaySoundKeoCut() { PlayToolSound(ToolSound::KeoCut); }
  void PlaySoundBoiMask() { PlayToolSound(ToolSound::BoiMask); }
  void PlaySoundXoaMask() { PlayToolSound(ToolSound::XoaMask); }
  void PlaySoundCaoRau() { PlayToolSound(ToolSound::CaoRau); }
  void PlaySoundDanhPhan() { PlayToolSound(ToolSound::DanhPhan); }
  void PlaySoundDanhMi() { PlayToolSound(ToolSound::DanhMi); }
  void PlaySoundDanhMa() { PlayToolSound(ToolSound::DanhMa); }
  void PlaySoundMascara() { PlayToolSound(ToolSound::Mascara); }
  void PlaySoundMatNuoc() { PlayToolSound(ToolSound::MatNuoc); }
  void PlaySoundSonMoi() { PlayToolSound(ToolSound::SonMoi); }
  void PlaySoundChaiToc() { PlayToolSound(ToolSound::ChaiToc); }
  void PlayChangePencil() { PlayToolSound(ToolSound::ChangePencil); }
  void PlaySoundFire() { PlayToolSound(ToolSound::Fire); }
  void PlaySoundMayRung() { PlayToolSound(ToolSound::MayRung); }
  void PlaySoundGiuaMong() { PlayToolSound(ToolSound::GiuaMong); }
  void PlaySoundHut() { PlayToolSound(ToolSound::Hut); }

  // ----- one-shot effects -----
  void PlayEffect(EffectSound sound);

  void PlaySoundButton() { PlayEffect(EffectSound::Button); }
  void PlaySoundSpin() { PlayEffect(EffectSound::Spin); }
  void PlaySoundReward() { PlayEffect(EffectSound::Reward); }
  void PlaySoundOverTime() { PlayEffect(EffectSound::OverTime); }
  void PlaySoundBatNap() { PlayEffect(EffectSound::BatNap); }
  void PlaySoundSit() { PlayEffect(EffectSound::Sit); }
  void PlaySoundSit1() { PlayEffect(EffectSound::Sit1); }
  void PlaySoundSit2() { PlayEffect(EffectSound::Sit2); }
  void PlaySoundBrushTeeth() { PlayEffect(EffectSound::BrushTeeth); }
  void PlaySoundNhoGiot() { PlayEffect(EffectSound::NhoGiot); }
  void PlaySoundChocKim() { PlayEffect(EffectSound::ChocKim); }
  void PlaySoundPhut() { PlayEffect(EffectSound::Phut); }
  void PlaySoundBoiKem() { PlayEffect(EffectSound::BoiKem); }
  void PlaySoundNhoMat() { PlayEffect(EffectSound::NhoMat); }
  void PlaySoundNguay() { PlayEffect(EffectSound::Nguay); }
  void PlaySoundThuGian() { PlayEffect(EffectSound::ThuGian); }
  void PlaySoundIphoneCam() { PlayEffect(EffectSound::IphoneCam); }
  void PlaySoundMun1() { PlayEffect(EffectSound::Mun1); }
  void PlaySoundMun2() { PlayEffect(EffectSound::Mun2); }
  void PlaySoundMoNap() { PlayEffect(EffectSound::MoNap); }
  void PlaySoundRachMoi() { PlayEffect(EffectSound::RachMoi); }
  void PlaySoundZipBee() { PlayEffect(EffectSound::ZipBee); }
  void PlayTiemPush() { PlayEffect(EffectSound::TiemPush); }
  void PlayTiemPull() { PlayEffect(EffectSound::TiemPull); }
  void PlaySoundMoney() { PlayEffect(EffectSound::Money); }
  void PlaySoundOpenEye() { PlayEffect(EffectSound::OpenEye); }
  void PlayZippoOpen() { PlayEffect(EffectSound::ZippoOpen); }
  void PlaySoundCutMong() { PlayEffect(EffectSound::CutMong); }
  void PlaySoundKeoLuoi() { PlayEffect(EffectSound::KeoLuoi); }

  // ----- voice lines, layered on the effects channel -----
  // Index arguments are the caller's to get right; one outside its list raises std::out_of_range.
  void PlaySoundMainFirst(int numMain);
  void PlaySoundMainSecond();                     // cuts off what the effects channel plays
  void PlaySoundActorFirst(TypeLevel typeLevel);  // cuts off what the effects channel plays
  void PlaySoundUhOh(TypeSex typeSex);
  void PlaySoundOuch(TypeSex typeSex);
  void PlaySoundHappy1(TypeSex typeSex);
  void PlaySoundHappy2(TypeSex typeSex);
  void PlaySoundCamThan(TypeSex typeSex, int numSound);

 protected:
  void Start() override;

 private:
  [[noreturn]] static void ThrowNotSupported(const std::string& valueName);
  [[noreturn]] static void ThrowOutOfRange(int value);
  static Clip Entry(const std::vector<Clip>& list, int index, std::string_view listName);
  static Clip RandomEntry(const std::vector<Clip>& list, std::string_view listName);

  const SoundData* Data() const;
  Clip ClipOf(SoundData::ClipField field) const;
  const DataTexture* Voices() const;
  Engine::AudioSource* Channel(const Engine::Ref<Engine::AudioSource>& channel, std::string_view field) const;
  void PlayRandomMusic(SoundData::ClipListField list, std::string_view listName);
  void FadeOutMusic();
  void StopEffects();
  void PlayOneShot(Clip clip);
  void PutOnToolChannel(Clip clip);
};

}  // namespace Tessel
