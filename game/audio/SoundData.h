#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace Tessel {

// Every single clip of SoundData, in one list so the fields and their names cannot drift apart.
// clang-format off
#define TESSEL_SOUND_DATA_CLIPS(X) \
  X(AudioClickBtn)     \
  X(AudioReward)       \
  X(AudioSpinWheel)    \
  X(AudioWin)          \
  X(AudioClockTick)    \
  X(AudioRewardClick)  \
  X(AudioOverTime)     \
  X(AudioWorm)         \
  X(AudioBatNap)       \
  X(AudioSit)          \
  X(AudioSit1)         \
  X(AudioSit2)         \
  X(AudioCoToc)        \
  X(AudioBotBia)       \
  X(AudioShowerTien)   \
  X(AudioDangRang)     \
  X(AudioBrushTeeth)   \
  X(AudioKeoCut)       \
  X(AudioNhoGiot)      \
  X(AudioClean)        \
  X(AudioChocKim)      \
  X(AudioPhut)         \
  X(AudioNanMun1)      \
  X(AudioNanMun2)      \
  X(AudioBoiKem)       \
  X(AudioNhoMat)       \
  X(AudioNguay)        \
  X(AudioBoiMask)      \
  X(AudioAmThuGian)    \
  X(AudioXoaMask)      \
  X(AudioIphoneCam)    \
  X(AudioCaoRau)       \
  X(AudioDanhPhan)     \
  X(AudioDanhMi)       \
  X(AudioDanhMa)       \
  X(AudioMascara)      \
  X(AudioMatNuoc)      \
  X(AudioSonMoi)       \
  X(AudioChaiToc)      \
  X(AudioMoNap)        \
  X(AudioRachMoi)      \
  X(AudioZipBee)       \
  X(AudioTiemPush)     \
  X(AudioTiemPull)     \
  X(AudioMoney)        \
  X(AudioOpenEye)      \
  X(AudioPencil)       \
  X(AudioScar)         \
  X(AudioZippoOpen)    \
  X(AudioFire)         \
  X(audioMainSencond)  \
  X(AudioMayRung)      \
  X(AudioCutMong)      \
  X(AudioGiuaMong)     \
  X(AudioHut)          \
  X(AudioKeoLuoi)
// clang-format on

// The clip lists: lobby music, in-level music, and the host's opening lines by greeting index.
#define TESSEL_SOUND_DATA_LISTS(X) X(AudiosLobby) X(AudioBgs) X(audioMainFirst)

// The designers' clips for the sound manager. Clips belong to the build's clip library, which
// outlives every scene, so plain pointers are safe here.
class SoundData : public Engine::Component {
 public:
  using Clip = const Engine::AudioClip*;
  using ClipList = std::vector<Clip>;

#define TESSEL_SOUND_DATA_DECLARE_CLIP(name) Clip name = nullptr;
#define TESSEL_SOUND_DATA_DECLARE_LIST(name) ClipList name;
  TESSEL_SOUND_DATA_CLIPS(TESSEL_SOUND_DATA_DECLARE_CLIP)
  TESSEL_SOUND_DATA_LISTS(TESSEL_SOUND_DATA_DECLARE_LIST)
#undef TESSEL_SOUND_DATA_DECLARE_CLIP
#undef TESSEL_SOUND_DATA_DECLARE_LIST

  using ClipField = Clip SoundData::*;
  using ClipListField = ClipList SoundData::*;
  struct NamedClip {
    std::string_view name;
    ClipField field;
  };
  struct NamedClipList {
    std::string_view name;
    ClipListField field;
  };

  // Each field with its name, for whoever fills the fields from content by name.
  static std::span<const NamedClip> ClipFields();
  static std::span<const NamedClipList> ClipListFields();
};

}  // namespace Tessel
