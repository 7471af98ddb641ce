#pragma once

#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace Engine {

class World;

// One opened video, decoded frame by frame on the caller's thread.
class VideoStream {
 public:
  virtual ~VideoStream() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Seconds each frame stays on screen.
  virtual double FrameSeconds() const = 0;
  // The next frame as opaque RGBA into `frame` (resized as needed); false at the end or on a
  // damaged frame.
  virtual bool NextFrame(Image& frame) = 0;
  // Back to the first frame, for looping; false when the stream cannot go back.
  virtual bool Rewind() = 0;
};

// Turns video bytes into frames. The host installs a real decoder in each world it makes; a
// world without one uses the null decoder, which opens nothing, so a build or test without
// video still runs (a video creative then falls back to its picture).
class VideoDecoder {
 public:
  // No video needs more: larger ones are refused before any frame is decoded.
  static constexpr int maxSide = 1920;

  virtual ~VideoDecoder() = default;
  // Null and a message in `error` when the bytes are no video this decoder can play.
  virtual std::unique_ptr<VideoStream> Open(std::shared_ptr<const std::string> bytes, std::string& error) = 0;

  static void Install(World& world, std::shared_ptr<VideoDecoder> decoder);
  // The current world's decoder, or the null one.
  static VideoDecoder& Installed();
};

}  // namespace Engine
