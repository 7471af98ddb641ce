#pragma once

#include "engine/video/VideoDecoder.h"

namespace Engine {

// The decoder of builds and worlds without video: every video is refused with one message.
class NullVideoDecoder : public VideoDecoder {
 public:
  std::unique_ptr<VideoStream> Open(std::shared_ptr<const std::string> bytes, std::string& error) override;
};

}  // namespace Engine
