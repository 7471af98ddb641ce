#include "engine/backends/ffmpeg/loader/LoadedVideoDecoder.h"

#include <dlfcn.h>

namespace Engine {

std::filesystem::path LoadedVideoDecoder::DefaultModule() { return MAKEOVER_VIDEO_MODULE; }

LoadedVideoDecoder::LoadedVideoDecoder(std::filesystem::path module_) : module(std::move(module_)) {}

// Loaded once and kept for the life of the process: the streams it made live in its code.
VideoDecoder* LoadedVideoDecoder::Load(std::string& error) {
  std::call_once(tried, [this] {
    void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = ::dlerror();
      loadError = "video: cannot load the decoder " + module.string() + " (" + (why ? why : "unknown") + ")";
      return;
    }
    using Create = VideoDecoder* (*)();
    auto create = reinterpret_cast<Create>(::dlsym(handle, "MakeoverCreateVideoDecoder"));
    if (!create) {
      loadError = "video: " + module.string() + " is no decoder module";
      return;
    }
    loaded.reset(create());
  });
  if (!loaded) error = loadError;
  return loaded.get();
}

std::unique_ptr<VideoStream> LoadedVideoDecoder::Open(std::shared_ptr<const std::string> bytes,
                                                      std::string& error) {
  VideoDecoder* decoder = Load(error);
  return decoder ? decoder->Open(std::move(bytes), error) : nullptr;
}

}  // namespace Engine
