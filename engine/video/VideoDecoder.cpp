#include "engine/video/VideoDecoder.h"

#include "engine/core/World.h"
#include "engine/video/NullVideoDecoder.h"

namespace Engine {

namespace {
struct InstalledDecoder {
  std::shared_ptr<VideoDecoder> decoder;
};
}  // namespace

void VideoDecoder::Install(World& world, std::shared_ptr<VideoDecoder> decoder) {
  world.Subsystem<InstalledDecoder>().decoder = std::move(decoder);
}

VideoDecoder& VideoDecoder::Installed() {
  static NullVideoDecoder none;
  if (!World::HasCurrent()) return none;
  VideoDecoder* decoder = World::Current().Subsystem<InstalledDecoder>().decoder.get();
  return decoder ? *decoder : none;
}

}  // namespace Engine
