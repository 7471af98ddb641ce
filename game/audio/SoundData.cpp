#include "game/audio/SoundData.h"

namespace Tessel {

namespace {
#define TESSEL_SOUND_DATA_NAME_CLIP(name) SoundData::NamedClip{#name, &SoundData::name},
#define TESSEL_SOUND_DATA_NAME_LIST(name) SoundData::NamedClipList{#name, &SoundData::name},
constexpr SoundData::NamedClip clipFields[] = {TESSEL_SOUND_DATA_CLIPS(TESSEL_SOUND_DATA_NAME_CLIP)};
constexpr SoundData::NamedClipList listFields[] = {TESSEL_SOUND_DATA_LISTS(TESSEL_SOUND_DATA_NAME_LIST)};
#undef TESSEL_SOUND_DATA_NAME_CLIP
#undef TESSEL_SOUND_DATA_NAME_LIST
}  // namespace

std::span<const SoundData::NamedClip> SoundData::ClipFields() { return clipFields; }
std::span<const SoundData::NamedClipList> SoundData::ClipListFields() { return listFields; }

}  // namespace Tessel
