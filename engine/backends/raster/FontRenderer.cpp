#include "engine/backends/raster/FontRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace Engine {

namespace {

constexpr const char* dejaVuRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* dejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr uint64_t framesKept = 120;

std::string EnvOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::string(value) : fallback;
}

int Width(TTF_Font* font, const std::string& text) {
  int w = 0;
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, nullptr) != 0) return 0;
  return w;
}

// The longest start of `word` (whole UTF-8 characters, at least one) that fits `width`.
size_t FittingPrefix(TTF_Font* font, const std::string& word, int width) {
  size_t best = 0;
  for (size_t end = 1; end <= word.size(); ++end) {
    if (end < word.size() && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80) continue;
    if (best > 0 && Width(font, word.substr(0, end)) > width) break;
    best = end;
  }
  return best;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

void WrapParagraph(TTF_Font* font, const std::string& paragraph, int wrapWidth,
                   std::vector<std::string>& lines) {
  std::string line;
  for (std::string word : Split(paragraph, ' ')) {
    if (word.empty()) continue;
    std::string candidate = line.empty() ? word : line + " " + word;
    if (Width(font, candidate) <= wrapWidth) {
      line = std::move(candidate);
      continue;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    // A word wider than the box is broken between characters.
    while (Width(font, word) > wrapWidth) {
      size_t cut = FittingPrefix(font, word, wrapWidth);
      if (cut >= word.size()) break;
      lines.push_back(word.substr(0, cut));
      word.erase(0, cut);
    }
    line = std::move(word);
  }
  lines.push_back(std::move(line));
}

std::vector<std::string> WrapLines(TTF_Font* font, const std::string& text, int wrapWidth) {
  std::vector<std::string> lines;
  for (const std::string& paragraph : Split(text, '\n')) {
    if (wrapWidth <= 0) {
      lines.push_back(paragraph);
    } else {
      WrapParagraph(font, paragraph, wrapWidth, lines);
    }
  }
  return lines;
}

// Copies a rendered line's coverage into the block as premultiplied white.
void CopyCoverage(SDL_Surface* surface, Image& block, int left, int top) {
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  const SDL_PixelFormat* format = surface->format;
  for (int y = 0; y < surface->h; ++y) {
    int by = top + y;
    if (by < 0 || by >= block.height) continue;
    const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    uint8_t* out = block.Row(by);
    for (int x = 0; x < surface->w; ++x) {
      int bx = left + x;
      if (bx < 0 || bx >= block.width) continue;
      uint32_t pixel;
      std::memcpy(&pixel, row + x * 4, 4);
      uint8_t a = static_cast<uint8_t>((pixel & format->Amask) >> format->Ashift);
      uint8_t* p = out + bx * 4;
      if (a > p[3]) p[0] = p[1] = p[2] = p[3] = a;
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

}  // namespace

FontRenderer::Fonts FontRenderer::DefaultFonts() {
  Fonts f{dejaVuRegular, dejaVuBold};
  const char* regular = std::getenv("MAKEOVER_FONT");
  if (regular && *regular) {
    f.regular = regular;
    std::string sibling = f.regular;
    if (sibling.ends_with(".ttf")) sibling.insert(sibling.size() - 4, "-Bold");
    std::error_code ignored;
    f.bold = std::filesystem::exists(sibling, ignored) ? sibling : f.regular;
  }
  f.bold = EnvOr("MAKEOVER_FONT_BOLD", f.bold);
  return f;
}

FontRenderer::FontRenderer(Fonts fonts_) : fonts(std::move(fonts_)) {
  ready = TTF_Init() == 0;
  if (!ready)
    Log::Error(std::string("text: cannot start SDL_ttf: ") + TTF_GetError() + "; texts are not drawn");
}

FontRenderer::~FontRenderer() {
  for (Face& face : faces) {
    if (face.font) TTF_CloseFont(face.font);
  }
  if (ready) TTF_Quit();
}

TTF_Font* FontRenderer::Font(int pixelSize, bool bold) {
  Face& face = faces[bold ? 1 : 0];
  if (!ready || (face.tried && !face.font)) return nullptr;
  if (!face.tried) {
    face.tried = true;
    const std::string& path = bold ? fonts.bold : fonts.regular;
    face.font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!face.font) {
      if (reportedPaths.insert(path).second)
        Log::Error("text: cannot open font " + path + ": " + TTF_GetError() + "; texts in it are not drawn");
      return nullptr;
    }
    face.pixelSize = pixelSize;
  }
  if (face.pixelSize != pixelSize && TTF_SetFontSize(face.font, pixelSize) == 0) face.pixelSize = pixelSize;
  return face.font;
}

std::vector<std::string> FontRenderer::Wrap(const std::string& text, int pixelSize, bool bold,
                                            int wrapWidth) {
  TTF_Font* font = Font(std::clamp(pixelSize, 1, maxPixelSize), bold);
  if (!font) return {};
  return WrapLines(font, text, wrapWidth);
}

const FontRenderer::Block* FontRenderer::Layout(const std::string& text, int pixelSize, bool bold,
                                                int wrapWidth, int alignH) {
  if (text.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, maxPixelSize);
  std::string key = text + '\x1f' + std::to_string(pixelSize) + (bold ? "b" : "r") +
                    std::to_string(wrapWidth) + ':' + std::to_string(alignH);
  auto found = blocks.find(key);
  if (found == blocks.end()) {
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return nullptr;
    found = blocks.emplace(std::move(key), Render(text, font, wrapWidth, alignH)).first;
  }
  if (!found->second) return nullptr;
  found->second->lastUsedFrame = frame;
  return found->second.get();
}

std::unique_ptr<FontRenderer::Block> FontRenderer::Render(const std::string& text, TTF_Font* font,
                                                          int wrapWidth, int alignH) {
  std::vector<std::string> lines = WrapLines(font, text, wrapWidth);
  std::vector<int> widths;
  int width = 1;
  for (const auto& line : lines) {
    widths.push_back(Width(font, line));
    width = std::max(width, widths.back());
  }
  const int skip = TTF_FontLineSkip(font);
  const int height = std::max(1, static_cast<int>(lines.size() - 1) * skip + TTF_FontHeight(font));
  auto block = std::make_unique<Block>();
  block->id = TextureCache::NewId();
  block->width = width;
  block->height = height;
  block->image = Image(width + 2, height + 2);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
      Log::Error(std::string("text: cannot render a line: ") + TTF_GetError());
      continue;
    }
    int left = alignH == 0 ? 0 : alignH == 2 ? width - widths[i] : (width - widths[i]) / 2;
    CopyCoverage(surface, block->image, left + 1, static_cast<int>(i) * skip + 1);
    SDL_FreeSurface(surface);
  }
  block->ink = TextureCache::Ink::Of(block->image);
  return block;
}

const FontRenderer::Block* FontRenderer::LayoutFor(const DrawText& text, float scale) {
  float size = text.fontSize * scale, width = text.rect.width * scale;
  if (!std::isfinite(size) || !std::isfinite(width)) return nullptr;
  int pixelSize = static_cast<int>(std::lround(std::clamp(size, 1.0f, float(maxPixelSize))));
  int wrap = static_cast<int>(std::clamp(std::floor(width), 1.0f, 1e6f));
  const Block* block = Layout(text.text, pixelSize, text.bold, wrap, text.alignH);
  if (!(text.minFontSize > 0) || !std::isfinite(text.minFontSize)) return block;
  // Best fit: a tenth smaller at a time until the lines fit the box or the smallest size is reached.
  const float height = text.rect.height * scale;
  const int smallest =
      static_cast<int>(std::lround(std::clamp(text.minFontSize * scale, 1.0f, std::max(1.0f, size))));
  while (block && block->height > height && pixelSize > smallest) {
    pixelSize = std::max(smallest, std::min(pixelSize - 1, static_cast<int>(pixelSize * 0.9f)));
    block = Layout(text.text, pixelSize, text.bold, wrap, text.alignH);
  }
  return block;
}

Affine FontRenderer::Placement(const DrawText& text, const Block& block, float scale,
                               const Affine& toOutput) {
  auto aligned = [](float start, float length, float size, int align) {
    if (align == 0) return start;
    if (align == 2) return start + length - size;
    return start + (length - size) / 2;
  };
  Vector2 topLeft = toOutput.Apply({text.rect.x, text.rect.y});
  float left = aligned(topLeft.x, text.rect.width * scale, float(block.width), text.alignH);
  float top = aligned(topLeft.y, text.rect.height * scale, float(block.height), text.alignV);
  // Unturned text sits on whole pixels, so each texel lands on one pixel and glyphs stay sharp.
  if (text.rotation == 0)
    return {float(block.width), 0, 0, float(block.height), std::round(left), std::round(top)};
  float radians = text.rotation * Deg2Rad, cs = std::cos(radians), sn = std::sin(radians);
  Vector2 centre = toOutput.Apply(text.rect.Center());
  Affine placed{float(block.width), 0, 0, float(block.height), left - centre.x, top - centre.y};
  return placed.Then({cs, -sn, sn, cs, centre.x, centre.y});
}

void FontRenderer::EndFrame() {
  for (auto it = blocks.begin(); it != blocks.end();) {
    bool stale = !it->second || it->second->lastUsedFrame + framesKept < frame;
    it = stale ? blocks.erase(it) : std::next(it);
  }
  ++frame;
}

}  // namespace Engine
