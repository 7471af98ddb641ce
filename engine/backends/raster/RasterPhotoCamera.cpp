#include "engine/backends/raster/RasterPhotoCamera.h"

#include <system_error>

#include "engine/backends/raster/CairoSvgRasterizer.h"
#include "engine/backends/raster/FontRenderer.h"
#include "engine/backends/raster/SoftwareRenderer.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameComposer.h"
#include "engine/render/TextureCache.h"

namespace Engine {

struct RasterPhotoCamera::Offscreen {
  Offscreen(int width, int height) : renderer(textures, fonts, width, height) {}
  CairoSvgRasterizer rasterizer;
  TextureCache textures{rasterizer};
  FontRenderer fonts;
  SoftwareRenderer renderer;
};

RasterPhotoCamera::RasterPhotoCamera(int width, int height) : width(width), height(height) {}

RasterPhotoCamera::~RasterPhotoCamera() = default;

std::string RasterPhotoCamera::Capture(const std::filesystem::path& file) {
  if (!World::HasCurrent()) return "no world to take a picture of";
  std::error_code code;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), code);
  if (code) return "cannot make " + file.parent_path().string() + ": " + code.message();
  if (!offscreen) offscreen = std::make_unique<Offscreen>(width, height);
  DrawList list;
  FrameComposer::Current().scene().AppendTo(list);
  offscreen->textures.BeginFrame();
  offscreen->renderer.Render(list);
  offscreen->fonts.EndFrame();
  return offscreen->renderer.SaveFrame(file);
}

}  // namespace Engine
