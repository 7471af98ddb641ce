#include "engine/backends/raster/RasterPhotoCamera.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

#include "engine/backends/raster/CairoSvgRasterizer.h"
#include "engine/backends/raster/FontRenderer.h"
#include "engine/backends/raster/PngCodec.h"
#include "engine/backends/raster/SoftwareRenderer.h"
#include "engine/backends/raster/Viewport.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/CachedSvgRasterizer.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameComposer.h"
#include "engine/render/TextureCache.h"

namespace Engine {

struct RasterPhotoCamera::Offscreen {
  Offscreen(int width, int height) : renderer(textures, fonts, width, height) { textures.SetHelper(true); }
  CairoSvgRasterizer rasterizer;
  CachedSvgRasterizer cached{rasterizer};
  TextureCache textures{cached};
  FontRenderer fonts;
  SoftwareRenderer renderer;
};

namespace {

// Flushes the file's bytes to the disk, so the rename that follows never publishes a picture
// whose contents a crash could still lose.
std::string Sync(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY);
  if (fd < 0) return "cannot reopen " + file.string();
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced ? std::string() : "cannot flush " + file.string();
}

// The whole picture in `file`, or no file: it is written beside it and renamed over it.
std::string WriteWhole(const Image& picture, const std::filesystem::path& file) {
  std::filesystem::path part = file;
  part += ".part";
  std::string error = PngCodec::Write(picture, part);
  if (error.empty()) error = Sync(part);
  std::error_code code;
  if (error.empty()) {
    std::filesystem::rename(part, file, code);
    if (code) error = "cannot rename " + part.string() + ": " + code.message();
  }
  if (!error.empty()) std::filesystem::remove(part, code);
  return error;
}

}  // namespace

RasterPhotoCamera::RasterPhotoCamera(int width, int height) : width(width), height(height) {}

RasterPhotoCamera::~RasterPhotoCamera() { Finish(); }

void RasterPhotoCamera::Finish() {
  if (writer.joinable()) writer.join();
}

void RasterPhotoCamera::Prepare() {
  if (!World::HasCurrent()) return;
  FrameProfile::Scope scope("prepare");
  if (!offscreen) offscreen = std::make_unique<Offscreen>(width, height);
  DrawList list;
  SceneDrawer& scene = FrameComposer::Current().scene();
  scene.AppendTo(list);
  scene.AppendHidden(list);
  offscreen->textures.Prepare(list, Viewport::Fit(width, height).scale);
}

std::string RasterPhotoCamera::Capture(const std::filesystem::path& file) {
  if (!World::HasCurrent()) return "no world to take a picture of";
  FrameProfile::Scope scope("photo");
  Finish();  // one picture at a time, in the order taken
  std::error_code code;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), code);
  if (code) return "cannot make " + file.parent_path().string() + ": " + code.message();
  if (!offscreen) offscreen = std::make_unique<Offscreen>(width, height);
  DrawList list;
  FrameComposer::Current().scene().AppendTo(list);
  offscreen->renderer.Render(list);
  // A level is photographed once, so its rasters would only pile up, one level's after another.
  offscreen->textures.Clear();
  writer = std::thread([picture = offscreen->renderer.Frame(), file] {
    const std::string error = WriteWhole(picture, file);
    if (!error.empty()) Log::Always(LogLevel::Warning, "photo " + file.string() + " not written: " + error);
  });
  return {};
}

}  // namespace Engine
