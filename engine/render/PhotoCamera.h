#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

class World;

// Takes a picture of what the main camera sees (the scene, without the UI canvases over it) and
// writes it as a PNG file. Drawing needs a raster back end, so the host installs one in each
// world it makes; a world without one takes no pictures.
class PhotoCamera {
 public:
  virtual ~PhotoCamera() = default;
  // Empty string on success, else what went wrong. The picture may still be on its way to the
  // file when this returns; Finish waits for it. A file that exists is always whole.
  virtual std::string Capture(const std::filesystem::path& file) = 0;
  // Returns once every picture captured so far is in its file (or its failure is logged).
  virtual void Finish() {}
  // A picture will be taken soon: the scene's pictures as it stands, its switched-off looks too,
  // are made ahead where the camera can, so the capture only draws.
  virtual void Prepare() {}

  static void Install(World& world, std::shared_ptr<PhotoCamera> camera);
  // The camera of the current world, or null.
  static PhotoCamera* Installed();
};

}  // namespace Engine
