#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/render/PhotoCamera.h"

namespace Engine {

// The photo camera of the hosts: draws the current world's scene (no UI) with the software
// renderer at a fixed size and writes it as PNG. Its rasters are made for each picture and
// dropped after it. The drawing happens in Capture; encoding and writing the PNG happen on a
// thread of their own, so the frame of the tap is not held up, into a side file that is renamed
// over the target only when complete.
class RasterPhotoCamera : public PhotoCamera {
 public:
  static constexpr int defaultWidth = 540;  // half the reference screen
  static constexpr int defaultHeight = 960;

  explicit RasterPhotoCamera(int width = defaultWidth, int height = defaultHeight);
  ~RasterPhotoCamera() override;

  std::string Capture(const std::filesystem::path& file) override;
  void Finish() override;
  void Prepare() override;

 private:
  struct Offscreen;
  int width, height;
  std::unique_ptr<Offscreen> offscreen;
  std::thread writer;  // the picture being written, if any
};

}  // namespace Engine
