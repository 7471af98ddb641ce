// The FFmpeg decoder as a module of its own, loaded by LoadedVideoDecoder when the first video
// is opened: FFmpeg and the hundred-odd libraries it needs are then not loaded with every start.
#include "engine/backends/ffmpeg/FfmpegVideoDecoder.h"

extern "C" __attribute__((visibility("default"))) Engine::VideoDecoder* MakeoverCreateVideoDecoder() {
  return new Engine::FfmpegVideoDecoder();
}
