#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "engine/video/VideoDecoder.h"

namespace Engine {

// FFmpeg's decoder, loaded from its module when the first video is opened rather than linked
// into the app: FFmpeg brings most of the app's shared libraries, whose loading was a large part
// of every start and of its memory, and most runs never play a video. A module that cannot be
// loaded opens nothing, with the reason, so a video creative falls back to its picture.
class LoadedVideoDecoder : public VideoDecoder {
 public:
  // The module this build makes.
  static std::filesystem::path DefaultModule();

  explicit LoadedVideoDecoder(std::filesystem::path module = DefaultModule());

  std::unique_ptr<VideoStream> Open(std::shared_ptr<const std::string> bytes, std::string& error) override;

 private:
  VideoDecoder* Load(std::string& error);

  std::filesystem::path module;
  std::once_flag tried;
  std::unique_ptr<VideoDecoder> loaded;
  std::string loadError;
};

}  // namespace Engine
