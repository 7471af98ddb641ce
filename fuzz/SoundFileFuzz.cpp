// A sound file as the library reads it, one clip or a list of clips: a file never stops the
// game, and every name it promises resolves.
#include <cstdint>
#include <string_view>

#include "engine/audio/AudioClipLibrary.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ScratchFile.h"
#include "fuzz/SoundBudget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!Fuzz::SoundBudget::Allows(text)) return 0;
  const Fuzz::ScratchFile file("AudioFuzz.json", text);
  Engine::AudioClipLibrary library;
  const size_t added = library.LoadFile(file.Path());
  Fuzz::Check(added >= 1 && added == library.Size(), "a file adds at least one clip");
  Fuzz::Check(library.Contains("AudioFuzz") || library.ContainsList("AudioFuzz"),
              "the file's name finds its clip or its list");
  return 0;
}
