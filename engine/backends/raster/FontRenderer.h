#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/backends/raster/RasterTypes.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

typedef struct _TTF_Font TTF_Font;

namespace Engine {

// Text through SDL_ttf (no window needed): word-wrapped blocks, cached. A block is white, its
// coverage in every channel (premultiplied), with a one-pixel clear border like the sprite
// rasters, so renderers draw it as a texture tinted with the text colour.
class FontRenderer {
 public:
  struct Fonts {
    std::string regular;
    std::string bold;
  };
  // $MAKEOVER_FONT and $MAKEOVER_FONT_BOLD if set (bold defaults to the regular font's -Bold
  // sibling when that exists), else DejaVu Sans from the system fonts.
  static Fonts DefaultFonts();

  struct Block {
    uint64_t id = 0;  // unique for the life of the process
    Image image;      // bordered
    TextureCache::Ink ink;
    int width = 0, height = 0;  // without the border
    uint64_t lastUsedFrame = 0;
  };

  explicit FontRenderer(Fonts fonts = DefaultFonts());
  ~FontRenderer();
  FontRenderer(const FontRenderer&) = delete;
  FontRenderer& operator=(const FontRenderer&) = delete;

  // `text` at `pixelSize`, wrapped to `wrapWidth` pixels (0: no wrapping, only line breaks), lines
  // aligned 0 left, 1 centre, 2 right. Null for empty text or a font that cannot be opened.
  const Block* Layout(const std::string& text, int pixelSize, bool bold, int wrapWidth, int alignH);
  // The block for a text item drawn at `scale` output pixels per reference pixel.
  const Block* LayoutFor(const DrawText& text, float scale);
  // Where that block goes: its unit square mapped to output pixels, aligned in the item's rect
  // and turned about the rect's centre (counter-clockwise on screen, as a z rotation turns).
  static Affine Placement(const DrawText& text, const Block& block, float scale, const Affine& toOutput);

  // The lines `text` wraps into, for tests and layout.
  std::vector<std::string> Wrap(const std::string& text, int pixelSize, bool bold, int wrapWidth);

  // Drops blocks not drawn for a while (counters and timers make new strings all the time).
  void EndFrame();
  size_t BlockCount() const { return blocks.size(); }

  static constexpr int maxPixelSize = 512;

 private:
  TTF_Font* Font(int pixelSize, bool bold);
  std::unique_ptr<Block> Render(const std::string& text, TTF_Font* font, int wrapWidth, int alignH);

  Fonts fonts;
  bool ready = false;
  uint64_t frame = 1;
  // One face per style, resized on demand (opening a face reads the whole file).
  struct Face {
    TTF_Font* font = nullptr;
    int pixelSize = 0;
    bool tried = false;
  };
  Face faces[2];  // regular, bold
  std::unordered_set<std::string> reportedPaths;
  std::unordered_map<std::string, std::unique_ptr<Block>> blocks;
};

}  // namespace Engine
