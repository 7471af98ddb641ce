#include "engine/video/NullVideoDecoder.h"

namespace Engine {

std::unique_ptr<VideoStream> NullVideoDecoder::Open(std::shared_ptr<const std::string>, std::string& error) {
  error = "this build decodes no video";
  return nullptr;
}

}  // namespace Engine
