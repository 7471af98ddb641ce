#pragma once

#include "engine/video/VideoDecoder.h"

namespace Engine {

// Videos decoded with FFmpeg (libavformat, libavcodec, libswscale) from bytes in memory: any
// container and codec the system's libraries know, frames converted to RGBA.
class FfmpegVideoDecoder : public VideoDecoder {
 public:
  std::unique_ptr<VideoStream> Open(std::shared_ptr<const std::string> bytes, std::string& error) override;
};

}  // namespace Engine
