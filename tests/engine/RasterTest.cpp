/*
 * Checks how pictures get from SVG text to finished frames: rasterising, naming and sizing art,
 * caching rasters, reading and writing PNGs, then composing quads, lines and text in software.
 * Many tests draw one scene twice, once with a shortcut (threads, batches, reuse, shared
 * composites, vector lanes) and once plainly, and demand identical bytes. Draw lists hold raw
 * pointers to sprites and masks, so each test keeps those alive until its last render. The log
 * sink is shared by the process, so captures are scoped and must not overlap. Scenes are laid out
 * in a 1080 by 1920 reference space and drawn at smaller sizes, often a tenth or a quarter.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <latch>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/backends/raster/CairoSvgRasterizer.h"
#include "engine/backends/raster/FontRenderer.h"
#include "engine/backends/raster/MaskedRaster.h"
#include "engine/backends/raster/PngCodec.h"
#include "engine/backends/raster/QuadPainter.h"
#include "engine/backends/raster/SoftwareRenderer.h"
#include "engine/backends/raster/Viewport.h"
#include "engine/core/Log.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/CoverageMask.h"
#include "engine/render/TextureCache.h"
#include "tests/support/DrawItems.h"

namespace {

namespace fs = std::filesystem;
using namespace Engine;

// Channels are int rather than uint8_t so that differences can go negative and a failure message
// prints numbers; streaming a uint8_t would print a character.
struct Rgba {
  int r, g, b, a;
};

// Reads four bytes per pixel in the order red, green, blue, alpha, with the colours already
// multiplied by alpha. There is no bounds check, so x and y must lie inside the image.
Rgba PixelAt(const Image& image, int x, int y) {
  const uint8_t* p = image.Row(y) + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

// Largest per-channel difference, 999 for different sizes.
int MaxDifference(const Image& a, const Image& b) {
  // Two bytes differ by at most 255, so 999 fails whatever tolerance a caller compares with.
  // Returning here also keeps the loop below from indexing past the end of a smaller image.
  if (a.width != b.width || a.height != b.height) return 999;
  int worst = 0;
  // The bytes are promoted to int before the subtraction, so 3 against 250 gives -247 and then 247
  // instead of wrapping round.
  for (size_t i = 0; i < a.pixels.size(); ++i) worst = std::max(worst, std::abs(a.pixels[i] - b.pixels[i]));
  return worst;
}

// Each argument is evaluated once, into got_ and want_, so a call such as PixelAt is not repeated
// for the message. An expected value written with braces needs parentheses round it, as in
// (Rgba{255, 0, 0, 255}), or the preprocessor splits it at its commas. The do-while makes the
// whole macro one statement.
#define EXPECT_RGBA_NEAR(actual, expected, tolerance)                                                     \
  do {                                                                                                    \
    Rgba got_ = (actual), want_ = (expected);                                                             \
    EXPECT_TRUE(std::abs(got_.r - want_.r) <= (tolerance) && std::abs(got_.g - want_.g) <= (tolerance) && \
                std::abs(got_.b - want_.b) <= (tolerance) && std::abs(got_.a - want_.a) <= (tolerance))   \
        << "got (" << got_.r << "," << got_.g << "," << got_.b << "," << got_.a << ") want (" << want_.r  \
        << "," << want_.g << "," << want_.b << "," << want_.a << ")";                                     \
  } while (0)

// Collects log messages for as long as it lives. The sink keeps a pointer to this object, so it
// must stay where it was built. The destructor clears the sink rather than putting back an earlier
// one, so an inner capture would end an outer one too.
class RasterLogCapture {
 public:
  RasterLogCapture() {
    Log::SetSink([this](LogLevel level, std::string_view text) {
      // The text arrives as a view, so it is copied into a string here; tests read it long after
      // the logging call has returned.
      if (level == LogLevel::Error) errors.emplace_back(text);
      if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
  }
  ~RasterLogCapture() { Log::SetSink(nullptr); }
  bool ErrorMentions(const std::string& word) const {
    for (const auto& e : errors)
      if (e.find(word) != std::string::npos) return true;
    return false;
  }
  // Messages of other levels are dropped. Tests compare the sizes of these lists exactly, which
  // catches both a silent failure and one reported twice.
  std::vector<std::string> errors, warnings;
};

// Gives a test its own folder on disk and removes it with everything in it at the end of the
// scope, also when an ASSERT returns early.
class RasterTempFolder {
 public:
  RasterTempFolder() {
    // mkdtemp writes the chosen name over the six X characters, so it needs this writable copy of
    // the path; path is taken from the buffer only after the call has succeeded.
    std::string pattern = (fs::temp_directory_path() / "makeover-raster-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path = pattern;
  }
  ~RasterTempFolder() {
    // The overload taking an error_code does not report failures by throwing, which matters
    // because an exception leaving a destructor would end the whole test program.
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  fs::path Write(const std::string& name, const std::string& text) const {
    fs::path file = path / name;
    // Names may contain folders, as in "character/face.svg", so the parents are made first;
    // opening the stream would otherwise fail.
    fs::create_directories(file.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before its path is returned.
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  fs::path path;
};

// Builds a square filled edge to edge with one colour. The root carries a width and a height, so
// the art library can find a native size; the rasterised size is still whatever the caller asks
// for.
std::string SolidSvg(const std::string& colour, int size = 64) {
  std::string s = std::to_string(size);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + s + "\" height=\"" + s + "\"><rect width=\"" +
         s + "\" height=\"" + s + "\" fill=\"" + colour + "\"/></svg>";
}

// ----- SVG rasterising -----

TEST(CairoSvgRasterizer, DrawsColoursStretchedToTheRequestedSize) {
  // Red left half, blue right half, a half-transparent green band across the bottom quarter.
  const std::string svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4">)"
      R"(<rect width="2" height="4" fill="#ff0000"/><rect x="2" width="2" height="4" fill="#0000ff"/>)"
      R"(<rect y="3" width="4" height="1" fill="#00ff00" fill-opacity="0.5"/></svg>)";
  CairoSvgRasterizer rasterizer;
  Image image = rasterizer.Rasterize(svg, 16, 8);  // the square document stretched 4x by 2x
  ASSERT_EQ(image.width, 16);
  ASSERT_EQ(image.height, 8);
  // One document unit becomes 4 columns and 2 rows, so red fills columns 0 to 7, blue 8 to 15 and
  // the green band rows 6 and 7. The probes stay inside those areas. Half-transparent green over
  // red gives 128, 128, 0, and over blue 0, 128, 128.
  struct Probe {
    int x, y;
    Rgba expected;
  } probes[] = {
      {1, 1, {255, 0, 0, 255}},  {6, 4, {255, 0, 0, 255}},   {9, 1, {0, 0, 255, 255}},
      {15, 5, {0, 0, 255, 255}}, {2, 7, {128, 128, 0, 255}}, {12, 7, {0, 128, 128, 255}},
  };
  for (const auto& p : probes) {
    SCOPED_TRACE("pixel " + std::to_string(p.x) + "," + std::to_string(p.y));
    EXPECT_RGBA_NEAR(PixelAt(image, p.x, p.y), p.expected, 2);
  }
}

// White at a quarter opacity must come out as 64 in all four channels, since 255 times 0.25 is
// 63.75. Straight alpha would leave the colours at 255 with only the alpha at 64.
TEST(CairoSvgRasterizer, KeepsAlphaPremultiplied) {
  CairoSvgRasterizer rasterizer;
  Image image = rasterizer.Rasterize(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="2" height="2"><rect width="2" height="2" fill="#ffffff" opacity="0.25"/></svg>)",
      2, 2);
  EXPECT_RGBA_NEAR(PixelAt(image, 1, 1), (Rgba{64, 64, 64, 64}), 1);
}

TEST(CairoSvgRasterizer, UnreadableDocumentsGiveATransparentImageAndAnError) {
  // The four fail at different points: nothing to read, text that is no markup, a root tag that is
  // cut off, and a well-formed document whose root states neither a size nor a viewBox.
  const char* documents[] = {
      "", "not svg at all", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\"",
      "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"4\" height=\"4\"/></svg>"};
  CairoSvgRasterizer rasterizer;
  for (const char* document : documents) {
    SCOPED_TRACE(document);
    RasterLogCapture log;
    // Even a failed drawing has the requested size, so a caller can use the result without a
    // special case. A fresh capture in each round makes the count of one error belong to this
    // document alone.
    Image image = rasterizer.Rasterize(document, 8, 8);
    ASSERT_EQ(image.width, 8);
    EXPECT_TRUE(std::all_of(image.pixels.begin(), image.pixels.end(), [](uint8_t v) { return v == 0; }));
    EXPECT_EQ(log.errors.size(), 1u);
  }
}

// A batch goes through worker threads; each picture must come back once, exactly as drawn alone,
// and problems must reach the log from the calling thread (log sinks are not thread-safe).
TEST(CairoSvgRasterizer, BatchesGiveThePicturesOfOneByOneAndLogOnTheCaller) {
  ArtLibrary art;
  std::vector<std::string> documents;
  for (const char* name :
       {"ui/bg_salon", "ui/btn_replay", "tools/sponge", "character/dirt", "ui/progress_fill"})
    documents.push_back(art.Get(name)->svg);
  documents.push_back("not svg at all");
  // Eight sizes run over six documents, so request 5 pairs the broken text with 8 by 8, and
  // requests 6 and 7 wrap round to the first two documents. Request 6 asks for a width of 0: it
  // must still be called back once, and it must log nothing, as one message in total is expected.
  const std::vector<std::pair<int, int>> sizes = {{270, 480}, {184, 184}, {97, 131}, {300, 300},
                                                  {640, 72},  {8, 8},     {0, 5},    {33, 517}};
  // Requests point into the documents vector, so nothing may be added to that vector from here on;
  // growing it would move the strings.
  std::vector<SvgRasterizer::Request> requests;
  for (size_t i = 0; i < sizes.size(); ++i)
    requests.push_back({&documents[i % documents.size()], sizes[i].first, sizes[i].second});

  CairoSvgRasterizer rasterizer(4);
  std::vector<Image> batch(requests.size());
  std::vector<int> calls(requests.size(), 0);
  std::vector<std::thread::id> loggedFrom;
  // Records the thread of each message, whatever its level. The vector has no lock of its own,
  // which holds up just because messages are expected on the calling thread.
  Log::SetSink([&](LogLevel, std::string_view) { loggedFrom.push_back(std::this_thread::get_id()); });
  // Pictures are stored by the index passed in, not by order of arrival, so the test does not
  // depend on which one finishes first. The counter shows a picture delivered twice or not at all.
  rasterizer.RasterizeAll(requests, [&](size_t i, Image picture) {
    ++calls[i];
    batch[i] = std::move(picture);
  });
  // The sink refers to a local vector, so it is cleared before the comparisons below, which
  // rasterise the broken document again.
  Log::SetSink(nullptr);
  EXPECT_EQ(loggedFrom, std::vector<std::thread::id>{std::this_thread::get_id()}) << "one broken document";

  // Takes in the error that drawing the broken document alone produces, so it does not add to the
  // count already checked above.
  RasterLogCapture quiet;
  for (size_t i = 0; i < requests.size(); ++i) {
    SCOPED_TRACE("request " + std::to_string(i));
    EXPECT_EQ(calls[i], 1);
    Image alone = rasterizer.Rasterize(*requests[i].svg, requests[i].width, requests[i].height);
    EXPECT_EQ(batch[i].width, alone.width);
    EXPECT_EQ(batch[i].height, alone.height);
    EXPECT_TRUE(batch[i].pixels == alone.pixels);
  }
}

// Drawn in place inside its border, a picture must be the one drawn bare, and the border clear;
// a document that cannot be drawn gives a clear image of the bordered size. Alone and in a batch.
TEST(CairoSvgRasterizer, BorderedPicturesAreTheBarePictureInsideAClearMargin) {
  ArtLibrary art;
  // The SVG texts are copied into locals because the cases and the requests keep pointers to them.
  // The address of broken is also how the loop below recognises the case where nothing is drawn.
  const std::string salon = art.Get("ui/bg_salon")->svg, sponge = art.Get("tools/sponge")->svg,
                    broken = "not svg at all";
  const struct {
    const std::string* svg;
    int width, height, border;
  } cases[] = {{&salon, 270, 480, 1},
               {&sponge, 97, 131, 1},
               {&sponge, 40, 30, 3},
               {&salon, 64, 64, 0},
               {&broken, 16, 8, 1}};
  CairoSvgRasterizer rasterizer(4);
  std::vector<SvgRasterizer::Request> requests;
  for (const auto& c : cases) requests.push_back({c.svg, c.width, c.height, c.border});
  std::vector<Image> batch(requests.size());
  RasterLogCapture log;
  rasterizer.RasterizeAll(requests, [&](size_t i, Image picture) { batch[i] = std::move(picture); });
  // Counted before the loop, since the loop draws the broken document twice more and each of those
  // adds to the same capture.
  EXPECT_EQ(log.errors.size(), 1u) << "the broken document";
  for (size_t i = 0; i < requests.size(); ++i) {
    const auto& r = requests[i];
    SCOPED_TRACE(std::to_string(r.width) + "x" + std::to_string(r.height) + " border " +
                 std::to_string(r.border));
    const Image bare = rasterizer.Rasterize(*r.svg, r.width, r.height);
    // Builds the expected picture the long way, by drawing bare and then copying into a larger
    // clear image. The sponge of 40 by 30 with a border of 3 must come out 46 by 36.
    const Image expected = Image::Bordered(bare, r.width, r.height, r.border);
    const Image alone = rasterizer.RasterizeBordered(r);
    ASSERT_EQ(alone.width, r.width + 2 * r.border);
    ASSERT_EQ(alone.height, r.height + 2 * r.border);
    EXPECT_TRUE(alone.pixels == expected.pixels);
    EXPECT_TRUE(batch[i].pixels == expected.pixels);
    // A blank result would match another blank result, so the byte comparisons alone could pass
    // with nothing drawn. Each readable document must therefore leave at least one byte that is
    // not zero.
    if (r.svg != &broken) {
      EXPECT_TRUE(std::any_of(bare.pixels.begin(), bare.pixels.end(), [](uint8_t v) { return v != 0; }))
          << "something was drawn";
    }
  }
}

// ----- the art library -----

TEST(ArtLibrary, ReadsTheNativeSizeFromTheRootElement) {
  // The expected sizes spell out the rules. Units become pixels at 96 to the inch, so 72pt and 1in
  // are both 96. A percentage counts as no length and the viewBox is used instead. One length
  // together with a viewBox gives the other by proportion: 600 over a box of 300 by 200 makes 600
  // by 400. A comment before the root and an attribute like stroke-width must not be mistaken for
  // the real thing.
  struct Case {
    const char* svg;
    float width, height;  // 0: no size
  } cases[] = {
      {R"(<svg width="120" height="80">)", 120, 80},
      {R"(<svg width="120px" height='80px' viewBox="0 0 10 10">)", 120, 80},
      {R"(<svg viewBox="0 0 1000 500">)", 1000, 500},
      {R"(<svg viewBox="-5,-5 300,200" width="100%">)", 300, 200},
      {R"(<svg width="600" viewBox="0 0 300 200">)", 600, 400},
      {R"(<svg width="72pt" height="1in">)", 96, 96},
      {R"(<?xml version="1.0"?><!-- <svgx width="1"> --><svg xmlns="x" stroke-width="3" height="40" width="30">)",
       30, 40},
      {R"(<svg width="50%" height="2em">)", 0, 0},
      {R"(<svg viewBox="0 0 0 10">)", 0, 0},
      {R"(<rect width="4" height="4"/>)", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.svg);
    auto size = ArtLibrary::NativeSize(c.svg);
    // A width of 0 in the table means that no size may be found: relative lengths with no viewBox
    // to fall back on, a viewBox without width, or a root that is not an svg element.
    if (c.width == 0) {
      EXPECT_FALSE(size.has_value());
    } else {
      ASSERT_TRUE(size.has_value());
      EXPECT_NEAR(size->x, c.width, 0.01);
      EXPECT_NEAR(size->y, c.height, 0.01);
    }
  }
}

// Follows one template through filling, naming and caching. The values are part of a sprite's
// name, so two colourings of one file are two sprites, and a renderer's cache cannot confuse them.
TEST(ArtLibrary, FillsPlaceholdersAndNamesSpritesByTheirValues) {
  RasterTempFolder folder;
  // One placeholder is written with spaces inside its braces and one without; both must be matched
  // by the bare key.
  folder.Write("character/face.svg",
               R"(<svg width="10" height="20"><rect fill="{{skin}}" stroke="{{ line }}"/></svg>)");
  ArtLibrary art(folder.path);
  SpritePtr pale = art.Get("character/face", {{"skin", "#f2c9a0"}, {"line", "#402010"}});
  SpritePtr dark = art.Get("character/face", {{"skin", "#8d5524"}, {"line", "#402010"}});
  ASSERT_FALSE(ArtLibrary::IsFallback(*pale));
  // The keys appear in sorted order and the # of each colour is dropped, so the name does not
  // depend on how the caller listed the values.
  EXPECT_EQ(pale->name, "character/face#line=402010,skin=f2c9a0");
  EXPECT_NE(pale->name, dark->name);
  EXPECT_NE(pale->svg.find(R"(fill="#f2c9a0" stroke="#402010")"), std::string::npos) << pale->svg;
  EXPECT_EQ(pale->size, (Vector2{10, 20}));
  // The same values in the other order must return the very sprite made before, not an equal copy,
  // and so the count below stays at two.
  EXPECT_EQ(art.Get("character/face", {{"line", "#402010"}, {"skin", "#f2c9a0"}}), pale);
  EXPECT_EQ(art.CachedCount(), 2u);

  RasterLogCapture log;
  // Leaves out the value for line. The gap is filled with magenta so the drawing still works and
  // the mistake can be seen, and the one warning names the key.
  SpritePtr unfilled = art.Get("character/face", {{"skin", "#f2c9a0"}});
  EXPECT_NE(unfilled->svg.find(R"(stroke="#ff00ff")"), std::string::npos);
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_NE(log.warnings[0].find("line"), std::string::npos);
}

// Each unusable file must still give a sprite that can be drawn, so callers have no null to
// handle, while the log names the file once.
TEST(ArtLibrary, UnusableFilesGiveAVisibleFallbackAndOneError) {
  RasterTempFolder folder;
  folder.Write("broken/nosize.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect/></svg>)");
  folder.Write("broken/text.svg", "just some words");
  // The root tag here is whole and states a size, so reading the size alone would accept this
  // file. It has to be refused because the document breaks off after it.
  folder.Write("broken/truncated.svg", R"(<svg width="10" height="10"><rect width="10")");
  ArtLibrary art(folder.path);
  CairoSvgRasterizer rasterizer;
  for (const char* name : {"missing/file", "broken/nosize", "broken/text", "broken/truncated"}) {
    SCOPED_TRACE(name);
    RasterLogCapture log;
    SpritePtr sprite = art.Get(name);
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(ArtLibrary::IsFallback(*sprite));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(name), std::string::npos) << log.errors[0];
    // The second request must not log again, or a broken picture asked for every frame would flood
    // the log.
    art.Get(name);
    EXPECT_EQ(log.errors.size(), 1u) << "reported again";
    // The fallback is drawable and shows magenta at its border.
    Image image = rasterizer.Rasterize(sprite->svg, 64, 64);
    // Column 4 at half height lies near the left edge of the 64 pixel square, where the fallback
    // has its magenta.
    EXPECT_RGBA_NEAR(PixelAt(image, 4, 32), (Rgba{255, 0, 255, 255}), 2);
    // The count is still one after rasterising, which shows that the fallback's own SVG is
    // readable.
    EXPECT_TRUE(log.errors.size() == 1u);
  }
}

// A level file once named "../../../outside/evil" and got a file outside the art folder.
TEST(ArtLibrary, NamesThatLeaveTheArtFolderAreRefused) {
  RasterTempFolder folder;
  const std::string picture = R"(<svg width="10" height="10"><rect width="10" height="10"/></svg>)";
  // The file outside the art folder exists and is a good picture. A fallback for its name
  // therefore proves that the name was refused, not that nothing was found there.
  folder.Write("outside/evil.svg", picture);
  folder.Write("art/ok.svg", picture);
  ArtLibrary art(folder.path / "art");
  // Shows first that an ordinary name in this folder loads, so the fallbacks below come from the
  // names themselves.
  ASSERT_FALSE(ArtLibrary::IsFallback(*art.Get("ok")));
  // Each way out of the folder is paired with the reason that must be logged.
  // "ok/../../outside/evil" starts with a valid part and climbs out later, so looking at the first
  // part is not enough. The last name is built with a length of 3 to keep its zero byte; as a
  // plain literal it would end at "ok", which is a valid name.
  struct Case {
    std::string name, reason;
  } cases[] = {
      {"../outside/evil", "leaves its folder"},
      {"../../../outside/evil", "leaves its folder"},
      {"ok/../../outside/evil", "leaves its folder"},
      {(folder.path / "outside/evil").string(), "is an absolute path"},
      {"..\\outside\\evil", "has a backslash"},
      {"./ok", "has an empty or '.' part"},
      {"a//ok", "has an empty or '.' part"},
      {"", "is empty"},
      {std::string("ok\0", 3), "has a control character"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RasterLogCapture log;
    EXPECT_TRUE(ArtLibrary::IsFallback(*art.Get(c.name)));
    ASSERT_EQ(log.errors.size(), 1u);
    // The reason is matched together with the words that follow it, so it must stand at the end of
    // its part of the message and not merely occur somewhere in it.
    EXPECT_NE(log.errors[0].find(c.reason + "; drawing a fallback"), std::string::npos) << log.errors[0];
  }
}

// Loads each SVG file of the real art folder by the name the game would use, so a picture without
// a usable size is found here and not on screen.
TEST(ArtLibrary, EveryPictureInTheGameHasASize) {
  ArtLibrary art;
  ASSERT_TRUE(fs::is_directory(art.Folder())) << art.Folder();
  int pictures = 0;
  RasterLogCapture log;
  for (const auto& file : fs::recursive_directory_iterator(art.Folder())) {
    if (file.path().extension() != ".svg") continue;
    // Turns a path into a sprite name: relative to the folder, without the extension and with
    // forward slashes on any platform.
    std::string name = fs::relative(file.path(), art.Folder()).replace_extension().generic_string();
    SCOPED_TRACE(name);
    EXPECT_FALSE(ArtLibrary::IsFallback(*art.Get(name)));
    ++pictures;
  }
  // An empty folder would pass the loop without checking anything, so at least one picture is
  // required.
  EXPECT_GT(pictures, 0);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

// ----- the texture cache -----

class CallCountingRasterizer : public SvgRasterizer {
 public:
  // Notes the requested size and returns solid white without looking at the SVG. Cache tests can
  // so count rasterisations and tell picture from border by alpha. The recorded sizes are those of
  // the bare picture, before the cache's border is added.
  Image Rasterize(const std::string& svg, int width, int height) override {
    sizes.emplace_back(width, height);
    Image image(width, height);
    std::fill(image.pixels.begin(), image.pixels.end(), 255);
    return image;
  }
  std::vector<std::pair<int, int>> sizes;
};

TEST(TextureCache, RoundsSizesUpToBuckets) {
  // The step between buckets grows with the size: single pixels up to 8, then 8 up to 512, 16 up
  // to 1024, 32 just above that and 64 near 4000. So 100 becomes 104, 513 becomes 528 and 1025
  // becomes 1056. The largest is 4094, which makes 4096 with a border of one pixel on each side.
  struct Case {
    int requested, bucket;
  } cases[] = {{0, 0},     {1, 1},     {7, 7},       {8, 8},       {9, 16},      {100, 104},   {504, 504},
               {505, 512}, {513, 528}, {1000, 1008}, {1025, 1056}, {4000, 4032}, {4090, 4094}, {9000, 4094}};
  for (const auto& c : cases) EXPECT_EQ(TextureCache::Bucket(c.requested), c.bucket) << c.requested;
}

TEST(TextureCache, RasterisesOncePerSizeBucketWithAClearBorder) {
  CallCountingRasterizer rasterizer;
  TextureCache cache(rasterizer);
  SpritePtr sprite = ArtLibrary::FromSvg("square", SolidSvg("#fff"));
  const TextureCache::Entry* first = cache.Get(*sprite, 100, 50);
  // These widths all round up to 104 and the height of 50 to 56, so they share the first raster
  // and account for the four hits counted below. A width of 105 falls into the next bucket, 112.
  for (int size : {97, 100, 101, 104}) EXPECT_EQ(cache.Get(*sprite, size, 50), first);
  const TextureCache::Entry* bigger = cache.Get(*sprite, 105, 50);
  EXPECT_NE(bigger, first);
  // Holds the same SVG text under another name and still gets a raster of its own, so the cache
  // does not go by the text of the picture.
  SpritePtr other = ArtLibrary::FromSvg("other", SolidSvg("#fff"));
  cache.Get(*other, 100, 50);
  EXPECT_EQ(rasterizer.sizes, (std::vector<std::pair<int, int>>{{104, 56}, {112, 56}, {104, 56}}));
  EXPECT_EQ(cache.stats().rasterisations, 3u);
  EXPECT_EQ(cache.stats().hits, 4u);
  // A picture without width has no raster, and callers must expect a null pointer for it.
  EXPECT_EQ(cache.Get(*sprite, 0, 50), nullptr);

  // The bucket of 104 by 56 gains one pixel on each side. The picture therefore runs from 1,1 to
  // 104,56, and the probes at 0,10 and 105,57 fall in the clear border.
  ASSERT_EQ(first->image.width, 106);
  ASSERT_EQ(first->image.height, 58);
  EXPECT_EQ(PixelAt(first->image, 0, 10).a, 0);
  EXPECT_EQ(PixelAt(first->image, 1, 1).a, 255);
  EXPECT_EQ(PixelAt(first->image, 104, 56).a, 255);
  EXPECT_EQ(PixelAt(first->image, 105, 57).a, 0);
}

TEST(TextureCache, DropsTheLeastRecentlyDrawnOverBudgetButNeverTheLastFrame) {
  CallCountingRasterizer rasterizer;
  // Room for about two 64x64 rasters.
  TextureCache cache(rasterizer, 2 * 66 * 66 * 4 + 100);
  // A bordered raster of 64 by 64 takes 66 * 66 * 4 = 17424 bytes. Two make 34848 and fit the
  // budget of 34948; three make 52272 and do not.
  std::vector<uint64_t> evicted;
  cache.SetEvictionListener([&](uint64_t id) { evicted.push_back(id); });
  SpritePtr a = ArtLibrary::FromSvg("a", SolidSvg("#fff")), b = ArtLibrary::FromSvg("b", SolidSvg("#fff")),
            c = ArtLibrary::FromSvg("c", SolidSvg("#fff"));
  // Sprite a is drawn in the first frame only, b in the second and third, c in the third. When the
  // fourth begins, the cache is over budget and a is the one drawn longest ago; b and c belong to
  // the last frame and must stay.
  uint64_t idA = cache.Get(*a, 64, 64)->id;
  cache.BeginFrame();
  uint64_t idB = cache.Get(*b, 64, 64)->id;
  cache.BeginFrame();
  cache.Get(*b, 64, 64);
  cache.Get(*c, 64, 64);
  EXPECT_EQ(cache.EntryCount(), 3u) << "nothing is dropped during a frame";
  cache.BeginFrame();
  EXPECT_EQ(evicted, std::vector<uint64_t>{idA});
  EXPECT_EQ(cache.EntryCount(), 2u);
  // The same id and still three rasterisations mean that b was kept all along, not dropped and
  // made again.
  EXPECT_EQ(cache.Get(*b, 64, 64)->id, idB);
  EXPECT_EQ(rasterizer.sizes.size(), 3u);
}

// What a level or a screen brought goes once it is no longer drawn, and comes back the same.
TEST(TextureCache, DropsRastersNotDrawnForIdleFramesAndRebuildsThemIdentically) {
  CairoSvgRasterizer rasterizer;
  constexpr uint64_t idle = 3;
  TextureCache cache(rasterizer, TextureCache::defaultBudget, idle);
  std::vector<uint64_t> evicted;
  cache.SetEvictionListener([&](uint64_t id) { evicted.push_back(id); });
  SpritePtr left = ArtLibrary::FromSvg(
      "left",
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\"><circle cx=\"24\" "
      "cy=\"30\" r=\"20\" fill=\"#c04080\" fill-opacity=\"0.7\"/></svg>");
  SpritePtr kept = ArtLibrary::FromSvg("kept", SolidSvg("#123456"));
  const TextureCache::Entry* first = cache.Get(*left, 64, 64);
  const uint64_t leftId = first->id;
  // A copy of the pixels, because the entry and its image go away when the raster is dropped
  // further down.
  const Image leftPixels = first->image;
  // Taken once left has its raster but before kept has one. The total is static and can include
  // other caches, so the check below works with differences and not with a fixed number.
  const size_t allBefore = TextureCache::BytesInAll();
  cache.Get(*kept, 64, 64);
  // left was last drawn before the loop. After three new frames it is still there, and it goes at
  // the start of the fourth, while kept is drawn in each frame and so does not age.
  for (uint64_t frame = 0; frame < idle; ++frame) {
    cache.BeginFrame();
    cache.Get(*kept, 64, 64);
  }
  EXPECT_TRUE(evicted.empty()) << "a raster idle for " << idle << " frames is still kept";
  cache.BeginFrame();
  EXPECT_EQ(evicted, std::vector<uint64_t>{leftId});
  EXPECT_EQ(cache.EntryCount(), 1u);
  // Moving the terms shows the balance: the total now is the one from before, less the bytes of
  // left, plus those of kept, which is all this cache still holds.
  EXPECT_EQ(TextureCache::BytesInAll() + leftPixels.pixels.size(), allBefore + cache.stats().bytes);

  const TextureCache::Entry* again = cache.Get(*left, 64, 64);
  // Ids are not given out twice for one sprite and size. A renderer that remembers uploads by id
  // would otherwise take the rebuilt raster for the old one.
  EXPECT_NE(again->id, leftId) << "a renderer must upload the rebuilt raster again";
  EXPECT_EQ(MaxDifference(again->image, leftPixels), 0);
  EXPECT_EQ(cache.stats().rasterisations, 3u) << "the raster drawn every frame is made once";
}

TEST(TextureCache, NeverDropsARasterDuringTheFrameOrTheFrameAfterItWasDrawn) {
  CallCountingRasterizer rasterizer;
  TextureCache cache(rasterizer, 0, 1);  // no room, and gone after one frame not drawn
  SpritePtr a = ArtLibrary::FromSvg("a", SolidSvg("#fff")), b = ArtLibrary::FromSvg("b", SolidSvg("#fff"));
  // With a budget of 0 each raster is already over the limit, so these lines show that being over
  // budget drops nothing in the middle of a frame. A renderer may hold on to the pointers until
  // the next BeginFrame.
  const TextureCache::Entry* rasterA = cache.Get(*a, 64, 64);
  const TextureCache::Entry* rasterB = cache.Get(*b, 64, 64);
  EXPECT_EQ(cache.Get(*a, 64, 64), rasterA);
  EXPECT_EQ(PixelAt(rasterB->image, 10, 10).a, 255) << "entries stay readable to the frame's end";
  // Both rasters were drawn in the frame that just ended and survive this call. In the next frame
  // only a is drawn, so the following BeginFrame drops b.
  cache.BeginFrame();
  EXPECT_EQ(cache.EntryCount(), 2u);
  EXPECT_EQ(cache.Get(*a, 64, 64), rasterA);
  cache.BeginFrame();
  EXPECT_EQ(cache.EntryCount(), 1u) << "only the raster the last frame skipped goes";
  EXPECT_EQ(cache.Get(*a, 64, 64), rasterA);
  EXPECT_EQ(rasterizer.sizes.size(), 2u);
}

// ----- PNG files -----

TEST(PngCodec, RoundTripsPremultipliedPixels) {
  RasterTempFolder folder;
  Image image(5, 3);
  for (int i = 0; i < 15; ++i) {
    // The first column is fully clear and the others fade from 245 at i = 1 to 115 at i = 14. Each
    // colour below is a share of this alpha, so no channel exceeds it, as premultiplied pixels
    // require.
    uint8_t a = static_cast<uint8_t>(i % 5 == 0 ? 0 : 255 - i * 10);
    uint8_t* p = image.pixels.data() + i * 4;
    p[0] = static_cast<uint8_t>(a * (i % 3) / 2);
    p[1] = static_cast<uint8_t>(a / 3);
    p[2] = a;
    p[3] = a;
  }
  fs::path file = folder.path / "round.png";
  ASSERT_EQ(PngCodec::Write(image, file), "");
  // Starts with some text so that the check for an empty string proves Read clears the error on
  // success and does not just leave it untouched.
  std::string error = "unset";
  Image back = PngCodec::Read(file, &error);
  EXPECT_EQ(error, "");
  // PNG files store colours that are not multiplied by alpha. Writing divides and reading
  // multiplies again, and the rounding may cost a step in a channel.
  EXPECT_LE(MaxDifference(image, back), 1);
}

TEST(PngCodec, ReportsUnreadableAndUnwritableFiles) {
  RasterTempFolder folder;
  // The content starts with a valid PNG signature, so a test of the first eight bytes accepts it
  // and the failure comes later, in the decoder itself.
  fs::path garbage = folder.Write("garbage.png", "\x89PNG\r\n\x1a\nthis is not the rest of a png");
  for (const fs::path& path : {folder.path / "missing.png", garbage}) {
    std::string error;
    Image image = PngCodec::Read(path, &error);
    EXPECT_TRUE(image.Empty());
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
  }
  // Write reports failure by returning a text, here for a folder that does not exist and then for
  // an image without pixels.
  EXPECT_NE(PngCodec::Write(Image(2, 2), folder.path / "no" / "such" / "folder.png"), "");
  EXPECT_NE(PngCodec::Write(Image(), folder.path / "empty.png"), "");
}

// ----- the software renderer -----

// A coverage mask the test sets texel by texel, remembering what changed.
class TestMask : public CoverageMask {
 public:
  TestMask(int w, int h, uint8_t value) : w(w), h(h), texels(static_cast<size_t>(w) * h, value) {}
  int width() const override { return w; }
  int height() const override { return h; }
  const uint8_t* data() const override { return texels.data(); }
  uint64_t version() const override { return currentVersion; }
  // Remembers just the latest change. A caller one version behind gets that rectangle and can redo
  // those texels alone; any other caller is told the whole mask changed, which costs more work but
  // leaves no stale texel.
  MaskRect ChangedSince(uint64_t since) const override {
    return since == previousVersion ? lastChange : MaskRect{0, 0, w, h};
  }
  // The rectangle must lie inside the mask, as nothing is clipped here.
  void Fill(MaskRect r, uint8_t value) {
    for (int y = r.y; y < r.y + r.height; ++y)
      for (int x = r.x; x < r.x + r.width; ++x) texels[static_cast<size_t>(y) * w + x] = value;
    lastChange = r;
    // The old number is kept before a new one is drawn, because ChangedSince compares against it
    // to recognise a caller that saw the state just before this change.
    previousVersion = currentVersion;
    currentVersion = NextVersion();
  }
  // The counter is shared by all masks of this class, so two masks do not carry the same version.
  // The first number given out is 2, which leaves 0 free to mean no earlier version. It has no
  // lock, so masks are made and filled on one thread.
  static uint64_t NextVersion() {
    static uint64_t counter = 1;
    return ++counter;
  }

 private:
  int w, h;
  std::vector<uint8_t> texels;
  uint64_t currentVersion = NextVersion();
  uint64_t previousVersion = 0;
  MaskRect lastChange;
};

// Takes a raw pointer, so the caller keeps the sprite alive as long as the item is used. A null
// sprite means a plain rectangle in the tint colour.
DrawItem Quad(const Sprite* sprite, Rect r, Color tint = Color::White(), float degrees = 0) {
  return TestSupport::QuadItem(sprite, r, tint, degrees);
}

// Works on its own copy of the item and returns it, so it can wrap a call to Quad. Kind 1 fills
// from the left, 2 from the bottom and 3 clockwise from the top; the amount runs from 0 for
// nothing to 1 for the whole quad.
DrawItem Fill(DrawItem item, int kind, float amount) {
  item.quad.fillKind = kind;
  item.quad.fillAmount = amount;
  return item;
}

DrawItem Line(std::vector<Vector2> points, float width, Color color) {
  DrawItem item;
  item.kind = DrawItem::Kind::Line;
  item.line = {std::move(points), width, color};
  return item;
}

// Alignment counts 0 for left or top, 1 for the middle and 2 for right or bottom, so text is
// centred both ways unless the caller says otherwise.
DrawItem Text(std::string text, Rect rect, float size, Color color, int alignH = 1, int alignV = 1) {
  return TestSupport::TextItem({.text = std::move(text),
                                .rect = rect,
                                .fontSize = size,
                                .color = color,
                                .alignH = alignH,
                                .alignV = alignV});
}

// ----- the texture cache, batched -----

TEST(TextureCache, PrefetchMakesEachMissingRasterOnceInDrawOrder) {
  CallCountingRasterizer rasterizer;
  TextureCache cache(rasterizer);
  SpritePtr a = ArtLibrary::FromSvg("a", SolidSvg("#fff")), b = ArtLibrary::FromSvg("b", SolidSvg("#fff")),
            cached = ArtLibrary::FromSvg("cached", SolidSvg("#fff"));
  // This raster exists before the batch, so Prefetch has to skip it and its id is lower than those
  // made later.
  cache.Get(*cached, 64, 64);
  DrawList list;
  for (DrawItem item :
       {Quad(a.get(), {0, 0, 100, 50}), Quad(a.get(), {0, 0, 101, 50}),  // one bucket
        Quad(b.get(), {0, 0, 100, 50}), Quad(nullptr, {0, 0, 100, 50}), Quad(a.get(), {0, 0, 0, 50}),
        Quad(b.get(), {0, 0, 300, 300}), Quad(cached.get(), {0, 0, 64, 64})})
    list.items.push_back(item);
  list.items.push_back(Line({{0, 0}, {10, 10}}, 2, Color::White()));

  cache.Prefetch(list, 1);
  // The first entry comes from the Get above. The batch then adds a at 104 by 56 once for two
  // items, b at the same size, and b at 304 by 304. The item without a sprite, the one without
  // width and the line ask for nothing.
  EXPECT_EQ(rasterizer.sizes, (std::vector<std::pair<int, int>>{{64, 64}, {104, 56}, {104, 56}, {304, 304}}));
  EXPECT_EQ(cache.stats().rasterisations, 4u);

  // The draw that follows finds everything, and the rasters were numbered in draw order.
  std::vector<uint64_t> ids;
  // Walks the list as a renderer would. Six quads have a sprite, but the one of width 0 has no
  // entry, which leaves five ids: a twice, b, the large b, and the cached one.
  for (const DrawItem& item : list.items) {
    if (item.kind != DrawItem::Kind::Quad || !item.quad.sprite) continue;
    auto [width, height] = TextureCache::PictureSize(item.quad, 1);
    if (const TextureCache::Entry* entry = cache.Get(*item.quad.sprite, width, height))
      ids.push_back(entry->id);
  }
  ASSERT_EQ(ids.size(), 5u);
  EXPECT_EQ(ids[0], ids[1]);
  EXPECT_LT(ids[1], ids[2]);
  EXPECT_LT(ids[2], ids[3]);
  EXPECT_LT(ids[4], ids[0]) << "the raster made before the batch";
  EXPECT_EQ(cache.stats().rasterisations, 4u);
  cache.Prefetch(list, 1);
  EXPECT_EQ(rasterizer.sizes.size(), 4u) << "nothing is missing any more";
}

// What a renderer draws from a prefetched batch must be what it drew getting rasters one by one.
TEST(TextureCache, PrefetchedRastersAreTheOnesGetMakes) {
  ArtLibrary art;
  // Keeps the sprites alive for the items, which store plain pointers.
  std::vector<SpritePtr> sprites;
  DrawList list;
  const struct {
    const char* name;
    Rect rect;
  } pictures[] = {{"ui/bg_salon", {0, 0, 270, 480}},     {"character/dirt", {10, 10, 240, 240}},
                  {"tools/sponge", {5, 5, 120, 120}},    {"ui/btn_replay", {0, 0, 180, 180}},
                  {"ui/btn_replay", {0, 0, 45, 45}},     {"ui/progress_frame", {0, 0, 640, 70}},
                  {"character/dirt", {10, 10, 241, 239}}};
  for (const auto& p : pictures) {
    sprites.push_back(art.Get(p.name));
    list.items.push_back(Quad(sprites.back().get(), p.rect, Color::White(), 30));
  }
  CairoSvgRasterizer rasterizer;
  // Two caches share one rasterizer, so a difference between them can only come from how the
  // rasters were asked for.
  TextureCache batched(rasterizer), oneByOne(rasterizer);
  const float scale = 1.5f;
  batched.Prefetch(list, scale);
  for (const DrawItem& item : list.items) {
    SCOPED_TRACE(item.quad.sprite->name);
    auto [width, height] = TextureCache::PictureSize(item.quad, scale);
    const TextureCache::Entry* expected = oneByOne.Get(*item.quad.sprite, width, height);
    const TextureCache::Entry* got = batched.Get(*item.quad.sprite, width, height);
    ASSERT_NE(got, nullptr);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(got->width, expected->width);
    EXPECT_EQ(got->height, expected->height);
    EXPECT_TRUE(got->image.pixels == expected->image.pixels);
  }
  // If Prefetch had chosen other sizes than Get does, the Gets above would have made further
  // rasters and these totals would differ.
  EXPECT_EQ(batched.stats().rasterisations, oneByOne.stats().rasterisations);
  EXPECT_EQ(batched.stats().bytes, oneByOne.stats().bytes);
}

class SoftwareRendererTest : public testing::Test {
 protected:
  // Builds a new renderer for each call, so no earlier frame can influence the result, and returns
  // a copy of the frame because the renderer ends with the function.
  Image Draw(const DrawList& list, int width, int height, int threads = 0) {
    SoftwareRenderer renderer(cache, fonts, width, height, threads);
    renderer.Render(list);
    return renderer.Frame();
  }
  // Saves the picture for a look when a comparison fails.
  std::string Keep(const Image& image, const std::string& name) {
    // Called from the streamed part of a check, so the file is written only when that check fails
    // and its path lands in the message.
    fs::path file = fs::path(testing::TempDir()) / name;
    PngCodec::Write(image, file);
    return file.string();
  }

  // The order of the members matters: the cache refers to the rasterizer, so it is built after it
  // and destroyed before it.
  CairoSvgRasterizer rasterizer;
  TextureCache cache{rasterizer};
  FontRenderer fonts;
  SpritePtr red = ArtLibrary::FromSvg("test/red", SolidSvg("#ff0000"));
  SpritePtr green = ArtLibrary::FromSvg("test/green", SolidSvg("#20c040"));
};

// One item of each kind in reference coordinates: a turned sprite, a bar half filled over a plain
// one, a bent line and a text. Later tests reuse it as a mixed background.
DrawList ReferenceScene(const Sprite* red, const Sprite* green) {
  DrawList list;
  list.clearColor = Color::FromHex(0x2b2340);
  list.items.push_back(Quad(red, {340, 300, 400, 400}, Color::White(), 45));
  list.items.push_back(Quad(nullptr, {140, 1000, 800, 100}, Color::FromHex(0x555555)));
  list.items.push_back(Fill(Quad(green, {140, 1000, 800, 100}), 1, 0.5f));
  list.items.push_back(Line({{100, 1250}, {500, 1350}, {980, 1200}}, 30, Color::FromHex(0xffd400)));
  list.items.push_back(Text("Hello", {0, 1500, 1080, 300}, 160, Color::White()));
  return list;
}

TEST_F(SoftwareRendererTest, DrawsTheReferenceScene) {
  Image frame = Draw(ReferenceScene(red.get(), green.get()), 108, 192);
  std::string error;
  Image reference = PngCodec::Read(fs::path(MAKEOVER_SOURCE_DIR) / "tests/data/raster_reference.png", &error);
  EXPECT_EQ(error, "");
  EXPECT_LE(MaxDifference(frame, reference), 12) << "drawn: " << Keep(frame, "raster_reference_actual.png");

  // What the picture must show, whatever the reference holds.
  Rgba background{0x2b, 0x23, 0x40, 255};
  EXPECT_RGBA_NEAR(PixelAt(frame, 54, 50), (Rgba{255, 0, 0, 255}), 1);  // the diamond's centre
  EXPECT_RGBA_NEAR(PixelAt(frame, 54, 26), (Rgba{255, 0, 0, 255}), 1);  // 45 degrees: a point at the top
  EXPECT_RGBA_NEAR(PixelAt(frame, 36, 32), background, 1);              // the square's unturned corner
  // The bar spans columns 14 to 93 and is filled up to 54, so column 30 shows green and column 80
  // the grey rectangle underneath.
  EXPECT_RGBA_NEAR(PixelAt(frame, 30, 105), (Rgba{0x20, 0xc0, 0x40, 255}), 1);  // filled half
  EXPECT_RGBA_NEAR(PixelAt(frame, 80, 105), (Rgba{0x55, 0x55, 0x55, 255}), 1);  // empty half
  EXPECT_RGBA_NEAR(PixelAt(frame, 30, 130), (Rgba{0xff, 0xd4, 0, 255}), 40);    // on the line
  EXPECT_RGBA_NEAR(PixelAt(frame, 54, 190), background, 1);
  // The background's green is 0x40 and the text is white, so pixels above 200 in these rows are
  // glyph ink. Counting them avoids depending on exact glyph shapes.
  int inked = 0;
  for (int y = 150; y < 180; ++y)
    for (int x = 0; x < 108; ++x) inked += PixelAt(frame, x, y).g > 200;
  EXPECT_GT(inked, 20) << "the text";
}

TEST_F(SoftwareRendererTest, LetterboxesOtherShapes) {
  DrawList list;
  list.clearColor = Color::FromHex(0x336699);
  list.items.push_back(Quad(red.get(), {0, 0, 1080, 1920}));
  // At a scale of 0.1 the bars are (400 - 108) / 2 = 146 pixels wide, so the picture takes columns
  // 146 to 253. The probes sit just inside and just outside. The bars stay black although the list
  // has another clear colour.
  Image wide = Draw(list, 400, 192);  // the reference screen becomes 108 wide, centred
  EXPECT_RGBA_NEAR(PixelAt(wide, 10, 96), (Rgba{0, 0, 0, 255}), 0);
  EXPECT_RGBA_NEAR(PixelAt(wide, 145, 96), (Rgba{0, 0, 0, 255}), 0);
  EXPECT_RGBA_NEAR(PixelAt(wide, 147, 96), (Rgba{255, 0, 0, 255}), 1);
  EXPECT_RGBA_NEAR(PixelAt(wide, 252, 0), (Rgba{255, 0, 0, 255}), 1);
  EXPECT_RGBA_NEAR(PixelAt(wide, 255, 96), (Rgba{0, 0, 0, 255}), 0);

  list.items.clear();
  // Here the bars lie above and below: (400 - 192) / 2 = 104 rows each, so row 100 is bar and row
  // 200 shows the clear colour.
  Image tall = Draw(list, 108, 400);
  EXPECT_RGBA_NEAR(PixelAt(tall, 50, 100), (Rgba{0, 0, 0, 255}), 0);
  EXPECT_RGBA_NEAR(PixelAt(tall, 50, 200), (Rgba{0x33, 0x66, 0x99, 255}), 0);
}

TEST_F(SoftwareRendererTest, FillAmountsCutTheQuad) {
  // A 100 x 100 output; the quad covers its middle 80 x 80 (pixels 10..89).
  struct Case {
    int kind;
    float amount;
    std::vector<std::pair<int, int>> shown, hidden;
  } cases[] = {
      {1, 0.25f, {{15, 50}, {25, 15}}, {{35, 50}, {80, 80}}},
      {2, 0.25f, {{50, 85}, {15, 75}}, {{50, 65}, {50, 15}}},
      {3, 0.25f, {{60, 40}, {85, 15}}, {{40, 40}, {60, 60}, {40, 60}}},
      {3, 0.6f, {{60, 40}, {60, 60}, {45, 85}}, {{40, 40}, {20, 60}}},
      {3, 1.0f, {{40, 40}, {20, 60}}, {}},
      {1, 0.0f, {}, {{50, 50}, {15, 15}}},
  };
  // Plain rectangles and sprites must be cut alike. The tint is red in both runs, and red times
  // red stays red, so the expected values are the same.
  for (bool solid : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE("kind " + std::to_string(c.kind) + " amount " + std::to_string(c.amount) +
                   (solid ? " solid" : " sprite"));
      DrawList list;
      list.clearColor = Color::Black();
      // Reference units: the output is 100 px across 1080, so 10.8 reference px per output px.
      list.items.push_back(
          Fill(Quad(solid ? nullptr : red.get(), {108, 192, 864, 1536}, Color::FromHex(0xff0000)), c.kind,
               c.amount));
      Image frame = Draw(list, 100, 178);
      // Stretches a probe's row to the real output height of 178, so 50 becomes 89, the middle.
      auto at = [&](std::pair<int, int> p) { return PixelAt(frame, p.first, p.second * 178 / 100); };
      for (auto p : c.shown) EXPECT_EQ(at(p).r, 255) << p.first << "," << p.second;
      for (auto p : c.hidden) EXPECT_EQ(at(p).r, 0) << p.first << "," << p.second;
    }
  }
}

TEST_F(SoftwareRendererTest, ClippedItemsShowOnlyInsideTheirClip) {
  // The left half of the screen is the clip; every kind of item is cut at its edge.
  const Rect leftHalf{0, 0, 540, 1920};
  // Takes the item by value, so the caller's item keeps its own state. At this output size the
  // clip's edge falls on column 54; the probes at 20 and 80 stand well to either side.
  auto clipped = [&](DrawItem item) {
    item.clipped = true;
    item.clip = leftHalf;
    return item;
  };
  DrawList list;
  list.clearColor = Color::Black();
  list.items.push_back(clipped(Quad(red.get(), {0, 0, 1080, 600})));
  list.items.push_back(clipped(Line({{100, 900}, {980, 900}}, 60, Color::FromHex(0x00ff00))));
  list.items.push_back(Quad(nullptr, {0, 1400, 1080, 200}, Color::FromHex(0x0000ff)));  // not clipped
  Image frame = Draw(list, 108, 192);
  EXPECT_EQ(PixelAt(frame, 20, 30).r, 255);
  EXPECT_EQ(PixelAt(frame, 80, 30).r, 0) << "a sprite past the clip";
  EXPECT_GT(PixelAt(frame, 20, 90).g, 200);
  EXPECT_EQ(PixelAt(frame, 80, 90).g, 0) << "a line past the clip";
  EXPECT_EQ(PixelAt(frame, 80, 150).b, 255) << "items without a clip are whole";
}

TEST_F(SoftwareRendererTest, TintsAndBlendsPremultiplied) {
  DrawList list;
  list.clearColor = Color::FromHex(0x0000ff);
  // Half of red over blue gives 128, 0, 127. On the right, a quarter of green over the black left
  // by the cyan tint gives 64. Scaling the alpha without the colours would leave far brighter
  // values.
  list.items.push_back(Quad(red.get(), {0, 0, 540, 1920}, Color(1, 1, 1, 0.5f)));
  list.items.push_back(Quad(red.get(), {540, 0, 540, 1920}, Color(0, 1, 1, 1)));  // red times cyan is black
  list.items.push_back(Quad(nullptr, {540, 960, 540, 960}, Color(0, 1, 0, 0.25f)));
  Image frame = Draw(list, 108, 192);
  EXPECT_RGBA_NEAR(PixelAt(frame, 27, 96), (Rgba{128, 0, 127, 255}), 2);
  EXPECT_RGBA_NEAR(PixelAt(frame, 80, 40), (Rgba{0, 0, 0, 255}), 1);
  EXPECT_RGBA_NEAR(PixelAt(frame, 80, 150), (Rgba{0, 64, 0, 255}), 2);
}

TEST_F(SoftwareRendererTest, MaskMultipliesAlphaAndFollowsItsChanges) {
  TestMask mask(16, 16, 0);
  mask.Fill({8, 0, 8, 16}, 255);  // right half shown
  DrawList list;
  list.clearColor = Color::Black();
  list.items.push_back(Quad(red.get(), {0, 0, 1080, 1920}));
  // The item stores a pointer, so later fills of the mask reach the renderer without touching the
  // list; the version number tells it that something changed.
  list.items.back().quad.mask = &mask;
  SoftwareRenderer renderer(cache, fonts, 108, 192);
  renderer.Render(list);
  EXPECT_EQ(PixelAt(renderer.Frame(), 20, 96).r, 0);
  EXPECT_EQ(PixelAt(renderer.Frame(), 90, 96).r, 255);

  // A stroke erases a patch and reveals another; only those texels are redone, and the picture
  // must match one drawn from scratch with the final mask.
  mask.Fill({10, 2, 3, 3}, 0);
  // Rendering between the two fills matters: the mask describes just its latest change, so each
  // fill reaches the renderer as a small patch and the partial update is what gets tested.
  renderer.Render(list);
  mask.Fill({1, 12, 2, 2}, 128);
  renderer.Render(list);
  SoftwareRenderer own(cache, fonts, 108, 192);
  own.SetShortcuts(false);  // composes the mask itself instead of taking the other's composite
  own.Render(list);
  const Image& fresh = own.Frame();
  EXPECT_EQ(MaxDifference(renderer.Frame(), fresh), 0);
  EXPECT_EQ(PixelAt(fresh, 74, 30).r, 0);
  EXPECT_NEAR(PixelAt(fresh, 13, 156).r, 128, 3);
}

// A composite is its raster's and its mask version's: a second holder takes the first one's
// pixels instead of making them again, and a holder's pixels never change until it moves on.
TEST_F(SoftwareRendererTest, MaskedCompositesAreSharedAndNeverChangeUnderAHolder) {
  TestMask mask(16, 16, 255);
  mask.Fill({2, 3, 6, 5}, 40);
  const TextureCache::Entry* raster = cache.Get(*red, 64, 64);
  ASSERT_NE(raster, nullptr);
  const Rect whole{0, 0, 1, 1};
  // The last argument of false switches sharing off, so the result is computed from the raster and
  // the mask and can serve as the truth for the shared ones.
  auto own = [&] {  // made from nothing, to compare against
    auto made = std::make_unique<MaskedRaster>();
    made->Update(*raster, mask, whole, false);
    return made->image().pixels;
  };
  MaskedRaster window, shot;
  window.Update(*raster, mask, whole);
  EXPECT_FALSE(shot.Update(*raster, mask, whole).Empty());
  EXPECT_EQ(shot.id(), window.id());
  // Compares addresses, not contents: both holders must look at one and the same buffer.
  EXPECT_EQ(shot.image().pixels.data(), window.image().pixels.data()) << "made again";
  EXPECT_TRUE(shot.image().pixels == own());

  // The window's renderer moves on first, then the shot's; then each alone, the other way round.
  struct Change {
    MaskRect area;
    uint8_t value;
  } changes[] = {{{8, 8, 4, 4}, 0}, {{0, 0, 3, 3}, 200}};
  // In each round the first holder moves on to the changed mask while the second still holds the
  // old composite. Swapping them in the second round covers both the one that made the pixels and
  // the one that took them.
  MaskedRaster* order[][2] = {{&window, &shot}, {&shot, &window}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const std::vector<uint8_t> before = order[i][1]->image().pixels;
    const uint64_t beforeId = order[i][1]->id();
    mask.Fill(changes[i].area, changes[i].value);
    EXPECT_FALSE(order[i][0]->Update(*raster, mask, whole).Empty());
    EXPECT_TRUE(order[i][1]->image().pixels == before) << "changed under its holder";
    EXPECT_EQ(order[i][1]->id(), beforeId);
    // New pixels must come with a new id, while the holder that stayed behind keeps its pixels and
    // its id until its own Update, two lines further down.
    EXPECT_NE(order[i][0]->id(), beforeId);
    order[i][1]->Update(*raster, mask, whole);
    for (MaskedRaster* holder : order[i]) EXPECT_TRUE(holder->image().pixels == own());
  }

  // Renderers draw the same frame with a taken composite as with their own.
  DrawList list;
  list.items.push_back(Quad(red.get(), {0, 0, 1080, 1920}, Color(1, 1, 1, 0.8f)));
  list.items.back().quad.mask = &mask;
  // The first renderer makes the composite, the second can take it, and the third has its
  // shortcuts off and composes alone. Comparing the last two shows whether taking one changes the
  // frame.
  SoftwareRenderer first(cache, fonts, 108, 192), second(cache, fonts, 108, 192),
      alone(cache, fonts, 108, 192);
  alone.SetShortcuts(false);
  for (SoftwareRenderer* r : {&first, &second, &alone}) r->Render(list);
  EXPECT_EQ(MaxDifference(second.Frame(), alone.Frame()), 0);
}

// Holders on other threads read a composite while the window's renderer redoes it: they keep the
// pixels they took (the thread sanitizer shows any that were written while read).
TEST_F(SoftwareRendererTest, MaskedCompositesTakenOnOtherThreadsStayAsTaken) {
  TestMask mask(16, 16, 255);
  const TextureCache::Entry* raster = cache.Get(*red, 64, 64);
  ASSERT_NE(raster, nullptr);
  const Rect whole{0, 0, 1, 1};
  MaskedRaster window;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    mask.Fill({round * 4, round * 3, 5, 5}, uint8_t(60 * round));
    window.Update(*raster, mask, whole);
    const std::vector<uint8_t> expected = window.image().pixels;
    constexpr int holders = 4;
    // Two latches fix the order. The main thread waits on taken until the four holders have
    // updated, after which none of them reads the mask. The holders wait on movedOn until the
    // window has redone its composite, and only then compare what they hold.
    std::latch taken(holders), movedOn(1);
    // Holds int and not bool because a vector of bool packs its elements into shared bytes, and
    // threads writing neighbouring elements would race.
    std::vector<int> kept(holders, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < holders; ++t)
      threads.emplace_back([&, t] {
        MaskedRaster shot;
        shot.Update(*raster, mask, whole);
        taken.count_down();
        movedOn.wait();
        kept[t] = shot.image().pixels == expected;
      });
    taken.wait();
    mask.Fill({10, 10, 6, 6}, 0);  // the mask is the game thread's: changed once every holder read it
    window.Update(*raster, mask, whole);
    movedOn.count_down();
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(std::count(kept.begin(), kept.end(), 1), holders);
  }
}

// A new renderer may paint into a buffer a dropped one left: nothing of what was in it shows.
TEST_F(SoftwareRendererTest, FramesInABufferLeftByAnotherRendererShowNothingOfIt) {
  DrawList scene = ReferenceScene(red.get(), green.get());
  scene.items.push_back(Quad(green.get(), {600, 100, 300, 300}, Color(1, 1, 1, 0.5f), 30));
  std::vector<Image> frames;
  // Draws the same scene after two different leftovers. If a pixel of the old content came
  // through, white and dark blue would leave different traces and the frames would not match.
  for (Color left : {Color::White(), Color::FromHex(0x102030)}) {
    DrawList fill;
    // Reaches past each side of the screen so that the edge pixels are covered completely too.
    fill.items.push_back(Quad(nullptr, {-10, -10, 1100, 1940}, left));
    { SoftwareRenderer(cache, fonts, 540, 960, 2).Render(fill); }
    // The size and the thread count match those of the renderer just dropped, which gives this one
    // the chance to take over its buffer.
    SoftwareRenderer next(cache, fonts, 540, 960, 2);
    next.Render(scene);
    frames.push_back(next.Frame());
  }
  EXPECT_EQ(MaxDifference(frames[0], frames[1]), 0) << Keep(frames[0], "left-white.png");
}

// A renderer owned by something torn down at exit (the host's photo camera) gives its buffers
// back after the shared pools would have been destroyed; the process must still end cleanly.
TEST(SoftwareRendererAtExit, ARendererDestroyedAtExitEndsTheProcessCleanly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, whose pools this makes first
  // The block runs in a child process, and std::exit destroys its statics in reverse order of
  // construction. held is constructed before the first renderer, so anything static that the
  // renderers create on first use is gone before held lets its renderer go. A crash there would
  // change the exit code.
  EXPECT_EXIT(
      {
        static CairoSvgRasterizer rasterizer;
        static TextureCache cache(rasterizer);
        static FontRenderer fonts;
        static std::unique_ptr<SoftwareRenderer> held;
        DrawList list;
        list.items.push_back(Quad(nullptr, {0, 0, 1080, 1920}, Color::White()));
        // Renderers come and go first, so the pools hold something when they are torn down.
        for (int i = 0; i < 3; ++i) SoftwareRenderer(cache, fonts, 540, 960, 1).Render(list);
        held = std::make_unique<SoftwareRenderer>(cache, fonts, 540, 960, 1);
        held->Render(list);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// A masked layer is composed only where its picture has ink; every inked texel still gets the
// mask, up to the picture's edges, fresh or redone in part.
TEST_F(SoftwareRendererTest, MaskedLayersComposeEveryInkedTexel) {
  // At 64 by 64 the ellipse covers rows 18 to 42 and the bar rows 50 to 64 over the full width.
  // That leaves empty rows at the top and between the two, empty columns beside the ellipse, and
  // ink touching three edges of the picture.
  SpritePtr blob = ArtLibrary::FromSvg(
      "test/blob",
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
      "<ellipse cx=\"40\" cy=\"30\" rx=\"20\" ry=\"12\" fill=\"#c03080\"/>"
      "<rect x=\"0\" y=\"50\" width=\"64\" height=\"14\" fill=\"#3060c0\" opacity=\"0.6\"/></svg>");
  const TextureCache::Entry* raster = cache.Get(*blob, 64, 64);
  ASSERT_NE(raster, nullptr);
  const Rect whole{0, 0, 1, 1};
  TestMask mask(16, 16, 255);
  MaskedRaster masked;
  masked.Update(*raster, mask, whole);
  EXPECT_EQ(MaxDifference(masked.image(), raster->image), 0) << "a full mask keeps the picture";

  // Hides everything, so the next update has to clear each texel that held ink, and the result
  // must equal an empty image of the same size.
  mask.Fill({0, 0, 16, 16}, 0);
  masked.Update(*raster, mask, whole);
  EXPECT_EQ(MaxDifference(masked.image(), Image(raster->image.width, raster->image.height)), 0);

  // Redone in part (a stroke) and from scratch come out the same, down to the border.
  mask.Fill({6, 4, 10, 12}, 255);
  masked.Update(*raster, mask, whole);
  MaskedRaster fresh;
  fresh.Update(*raster, mask, whole, false);  // composed anew, not taken from `masked`
  EXPECT_EQ(MaxDifference(masked.image(), fresh.image()), 0);
  // The last column, near the bottom: inked and shown.
  EXPECT_RGBA_NEAR(PixelAt(masked.image(), 1 + 63, 1 + 60), PixelAt(raster->image, 1 + 63, 1 + 60), 0);
}

TEST_F(SoftwareRendererTest, BandsDoNotChangeThePicture) {
  DrawList list = ReferenceScene(red.get(), green.get());
  // A turned, see-through quad over almost the full height crosses the borders between bands,
  // where an error in a slanted edge or a double blend would show.
  list.items.push_back(Quad(green.get(), {200, 100, 700, 1700}, Color(1, 1, 1, 0.5f), 30));
  Image one = Draw(list, 270, 480, 1);
  Image many = Draw(list, 270, 480, 6);
  EXPECT_EQ(MaxDifference(one, many), 0);
}

// A renderer that reuses what its last frame drew must draw what a fresh one draws, whatever
// changed and however deep in the list: every step below is compared byte for byte.
TEST_F(SoftwareRendererTest, ReusedFramesMatchFreshOnes) {
  TestMask mask(16, 16, 255);
  // Makes opaque frames in which the shade sets the red and the position the green, so a frame
  // drawn from the wrong pixels or shifted differs from the right one.
  auto videoFrame = [](uint8_t shade) {
    auto image = std::make_shared<Image>(8, 8);
    for (size_t i = 0; i < image->pixels.size(); i += 4)
      image->pixels[i] = shade, image->pixels[i + 1] = uint8_t(i), image->pixels[i + 3] = 255;
    return image;
  };
  // A sprite that brings its pixels along instead of SVG text, as a playing video does.
  auto video = std::make_shared<Sprite>();
  video->name = "test/video";
  video->size = {8, 8};
  video->pixels = videoFrame(40);
  video->pixelsVersion = 1;

  // Each pass starts from this list: the steps change it as they go.
  auto firstList = [&] {
    DrawList first;
    first.clearColor = Color::FromHex(0x203040);
    first.items.push_back(Quad(red.get(), {0, 0, 1080, 1920}));      // 0 the background
    first.items.push_back(Quad(video.get(), {100, 200, 500, 400}));  // 1 a video frame
    first.items.push_back(Quad(green.get(), {200, 500, 700, 900}));  // 2 the room
    first.items.push_back(Quad(red.get(), {300, 600, 500, 600}, Color(0.5f, 1, 1, 0.8f)));  // 3 masked
    first.items.back().quad.mask = &mask;
    first.items.push_back(Text("Reuse", {0, 1300, 1080, 200}, 120, Color::White()));     // 4
    first.items.push_back(Line({{100, 1600}, {900, 1700}}, 40, Color(1, 1, 0, 0.6f)));   // 5
    first.items.push_back(Quad(green.get(), {600, 100, 300, 300}, Color::White(), 30));  // 6 turning on top
    return first;
  };
  DrawList list;

  // The steps build on one another, and their indices count on the edits before them. A step
  // inserted, removed or moved can make a later one change a different item.
  struct Step {
    const char* name;
    std::function<void(SoftwareRenderer&)> change;
  } steps[] = {
      {"first frame", [](SoftwareRenderer&) {}},
      {"nothing changes", [](SoftwareRenderer&) {}},
      {"nothing changes again", [](SoftwareRenderer&) {}},
      {"the top item turns",
       [&](SoftwareRenderer&) {
         list.items[6] = Quad(green.get(), {600, 100, 300, 300}, Color::White(), 50);
       }},
      {"the top item turns on",
       [&](SoftwareRenderer&) {
         list.items[6] = Quad(green.get(), {600, 100, 300, 300}, Color::White(), 70);
       }},
      {"the mask is scrubbed",
       [&](SoftwareRenderer&) {
         mask.Fill({4, 4, 3, 3}, 0);
       }},
      {"the mask is scrubbed again",
       [&](SoftwareRenderer&) {
         mask.Fill({9, 2, 2, 5}, 90);
       }},
      {"the video shows a new frame",
       [&](SoftwareRenderer&) {
         // The sprite object and its name stay the same from frame to frame, so the new pixels and
         // the raised version go together.
         video->pixels = videoFrame(200);
         ++video->pixelsVersion;
       }},
      {"the background is tinted",
       [&](SoftwareRenderer&) { list.items[0].quad.tint = Color(1, 0.5f, 0.5f, 1); }},
      {"the room moves", [&](SoftwareRenderer&) { list.items[2].quad.tx += 40; }},
      {"the room is cut by a fill",
       [&](SoftwareRenderer&) { list.items[2].quad.fillKind = 1, list.items[2].quad.fillAmount = 0.4f; }},
      {"the text changes", [&](SoftwareRenderer&) { list.items[4].text.text = "Reused"; }},
      {"the line bends",
       [&](SoftwareRenderer&) {
         list.items[5].line.points.push_back({500, 1500});
       }},
      {"the line is clipped",
       [&](SoftwareRenderer&) {
         list.items[5].clipped = true, list.items[5].clip = {0, 0, 540, 1920};
       }},
      {"an item is taken out", [&](SoftwareRenderer&) { list.items.erase(list.items.begin() + 2); }},
      {"an item comes in at the bottom",
       [&](SoftwareRenderer&) {
         list.items.insert(list.items.begin(), Quad(nullptr, {0, 0, 1080, 1920}, Color::Black()));
       }},
      {"the clear colour changes under a hole",
       [&](SoftwareRenderer&) {
         // At this point entry 0 is the black rectangle just inserted and entry 1 the red
         // background. With both gone nothing covers the whole screen and the clear colour shows
         // through.
         list.items.erase(list.items.begin(), list.items.begin() + 2);
         list.clearColor = Color::FromHex(0x805020);
       }},
      {"the picture shakes",
       [&](SoftwareRenderer&) {
         list.shake = {3, -2};
       }},
      {"the frame is made anew at its size", [&](SoftwareRenderer& r) { r.Resize(270, 480); }},
      {"the frame changes size", [&](SoftwareRenderer& r) { r.Resize(300, 480); }},
      {"the rasters are dropped", [&](SoftwareRenderer&) { cache.Clear(); }},
      {"nothing changes at last", [](SoftwareRenderer&) {}},
  };
  for (int threads : {1, 4}) {
    list = firstList();
    SoftwareRenderer reusing(cache, fonts, 270, 480, threads);
    // Matching frames alone would also be the result of a renderer that reuses nothing. The two
    // sums prove that both kinds of reuse took place somewhere in the sequence.
    int kept = 0, copied = 0;
    for (const Step& step : steps) {
      SCOPED_TRACE(std::string(step.name) + ", threads " + std::to_string(threads));
      step.change(reusing);
      reusing.Render(list);
      kept += reusing.LastReuse().bandsKept;
      copied += reusing.LastReuse().itemsCopied;
      // Takes its size from the reusing renderer, since a step may have resized that one.
      SoftwareRenderer fresh(cache, fonts, reusing.Frame().width, reusing.Frame().height, threads);
      fresh.SetShortcuts(false);
      fresh.Render(list);
      // Uses ASSERT because one wrong frame would spoil those that reuse it; stopping here names
      // the step that went wrong first.
      ASSERT_EQ(MaxDifference(reusing.Frame(), fresh.Frame()), 0)
          << "reused: " << Keep(reusing.Frame(), "reused.png")
          << " fresh: " << Keep(fresh.Frame(), "fresh.png");
    }
    EXPECT_GT(kept, 0) << "no band was ever kept";
    EXPECT_GT(copied, 0) << "no frame started from the copy";
    // Shows the whole mask again so that the next thread count starts without the scrubbed
    // patches.
    mask.Fill({0, 0, 16, 16}, 255);
  }
}

// Whole unchanged frames keep every band; a change on top starts from the copy of the rest.
TEST_F(SoftwareRendererTest, ReuseSkipsWhatDidNotChange) {
  DrawList list;
  list.items.push_back(Quad(red.get(), {0, 0, 1080, 1920}));
  list.items.push_back(Quad(green.get(), {100, 160, 300, 224}));  // rows 40..96: bands 1 to 3
  SoftwareRenderer renderer(cache, fonts, 270, 480, 1);
  // Several equal frames come first, because a frame can keep bands only from one drawn before it.
  for (int i = 0; i < 3; ++i) renderer.Render(list);
  EXPECT_EQ(renderer.LastReuse().bandsKept, renderer.LastReuse().bands);
  // Moves the top square in several frames in a row, so the renderer can notice that just this
  // item changes and start from a copy of the background under it.
  for (float x : {100, 120, 140}) {
    list.items[1].quad.tx = x;
    renderer.Render(list);
  }
  // One item copied means the red background came from the copy and the green square alone was
  // painted.
  EXPECT_EQ(renderer.LastReuse().itemsCopied, 1);
  EXPECT_EQ(renderer.LastReuse().bandsKept, renderer.LastReuse().bands - 3) << "the green square's bands";
  // With reuse switched off the same list must be painted in full, although nothing in it changed.
  renderer.SetReuse(false);
  renderer.Render(list);
  EXPECT_EQ(renderer.LastReuse().bandsKept, 0);
  EXPECT_EQ(renderer.LastReuse().itemsCopied, 0);
}

namespace {

// An opaque gradient square with a clear hole, a see-through bar across the hole and an
// opaque disc: hard and soft edges, opaque runs broken inside rows.
std::string RoomSvg() {
  // The evenodd rule turns the inner rectangle, from 20,20 to 30,44, into a hole, and the bar from
  // column 16 to 36 spans it. The outline lies on half units, so its edges are soft when drawn at
  // 64 by 64.
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\"><defs><linearGradient "
         "id=\"g\" "
         "x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\"><stop offset=\"0\" stop-color=\"#ff8000\"/><stop "
         "offset=\"1\" "
         "stop-color=\"#0080ff\"/></linearGradient></defs><path fill=\"url(#g)\" fill-rule=\"evenodd\" "
         "d=\"M2.5 2.5H61.5V61.5H2.5Z M20 20H30V44H20Z\"/><rect x=\"16\" y=\"30\" width=\"20\" "
         "height=\"5\" "
         "fill=\"#ffffff\" fill-opacity=\"0.5\"/><circle cx=\"48\" cy=\"48\" r=\"9.3\" "
         "fill=\"#30e040\"/></svg>";
}

}  // namespace

// Leaving out what later items cover opaquely must not change a byte: each scene is drawn with
// and without it, at several sizes and on one and several threads.
TEST_F(SoftwareRendererTest, LeavingOutCoveredPixelsChangesNothing) {
  SpritePtr room = ArtLibrary::FromSvg("test/room", RoomSvg());
  TestMask mask(16, 16, 255);
  // One patch of the mask is fully hidden and one partly, so the masked case lets the items below
  // show in two different ways.
  mask.Fill({3, 3, 6, 5}, 0);
  mask.Fill({10, 8, 4, 4}, 100);
  // What lies under the covering item: every kind of item, so a wrongly left-out pixel shows.
  auto under = [&](DrawList& list) {
    list.clearColor = Color::FromHex(0x203040);
    list.items.push_back(Quad(red.get(), {0, 0, 1080, 1920}));
    list.items.push_back(Quad(green.get(), {150, 250, 600, 700}, Color::White(), 25));
    list.items.push_back(Quad(nullptr, {100, 900, 900, 300}, Color(0.2f, 0.3f, 0.9f, 0.7f)));
    list.items.push_back(Line({{80, 300}, {1000, 1100}}, 50, Color(1, 1, 0, 0.8f)));
    list.items.push_back(Text("Under", {0, 600, 1080, 300}, 220, Color::White()));
  };
  struct Case {
    const char* name;
    // Appends the covering item, or items, to the list that under has filled. It may also change
    // what is already there.
    std::function<void(DrawList&)> cover;
  };
  const Case cases[] = {
      {"a room over everything",
       [&](DrawList& l) {
         l.items.push_back(Quad(room.get(), {91.3f, 203.7f, 877.1f, 1011.4f}));
       }},
      {"rooms over rooms",
       [&](DrawList& l) {
         l.items.push_back(Quad(room.get(), {0, 0, 1080, 1920}));
         l.items.push_back(Quad(room.get(), {300.5f, 400.25f, 500, 640}));
         l.items.push_back(Quad(room.get(), {520, 610, 333, 333}, Color(1, 0.6f, 0.8f, 1)));
       }},
      {"mirrored",
       [&](DrawList& l) {
         // A negative width mirrors the picture: it starts at 900 and runs left to 200. Opaque
         // runs have to be mirrored with it, or the wrong columns would be left out.
         l.items.push_back(Quad(room.get(), {900, 200, -700, 1300}));
       }},
      {"a room over the clear colour",
       [&](DrawList& l) {
         // Removes the red background, so the pixels around and under the room come from the clear
         // colour and not from an item.
         l.items.erase(l.items.begin());
         l.items.push_back(Quad(room.get(), {91.3f, 203.7f, 877.1f, 1011.4f}));
       }},
      {"tinted see-through",
       [&](DrawList& l) {
         // Just short of opaque, so whatever is under the room still shows faintly and has to be
         // painted.
         l.items.push_back(Quad(room.get(), {100, 200, 880, 1400}, Color(1, 1, 1, 0.97f)));
       }},
      {"masked",
       [&](DrawList& l) {
         l.items.push_back(Quad(room.get(), {100, 200, 880, 1400}));
         l.items.back().quad.mask = &mask;
       }},
      {"clipped",
       [&](DrawList& l) {
         l.items.push_back(Quad(room.get(), {100, 200, 880, 1400}));
         l.items.back().clipped = true, l.items.back().clip = {333, 0, 300, 1000};
       }},
      {"cut by a fill",
       [&](DrawList& l) {
         l.items.push_back(Fill(Quad(room.get(), {100, 200, 880, 1400}), 2, 0.45f));
       }},
      {"text on top of the room",
       [&](DrawList& l) {
         l.items.push_back(Quad(room.get(), {100, 200, 880, 1400}));
         l.items.push_back(Text("Over", {0, 700, 1080, 400}, 300, Color(0.1f, 0.1f, 0.1f, 1)));
       }},
      {"shaken",
       [&](DrawList& l) {
         l.items.push_back(Quad(room.get(), {100, 200, 880, 1400}));
         l.shake = {3.3f, -2.6f};
       }},
  };
  // The first size is exactly a quarter of the reference. The second gives an uneven scale, so
  // edges fall between pixels. The third has bars of (400 - 270) / 2 = 65 pixels at the sides.
  const std::pair<int, int> sizes[] = {{270, 480}, {301, 533}, {400, 480}};
  for (const Case& c : cases) {
    DrawList list;
    under(list);
    c.cover(list);
    for (auto [width, height] : sizes) {
      for (int threads : {1, 4}) {
        SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(width) + "x" + std::to_string(height) +
                     ", threads " + std::to_string(threads));
        SoftwareRenderer leaving(cache, fonts, width, height, threads),
            plain(cache, fonts, width, height, threads);
        plain.SetShortcuts(false);
        leaving.Render(list);
        plain.Render(list);
        // Demands equal bytes and no tolerance: leaving out a pixel is allowed only where the
        // covering one owes nothing to it.
        ASSERT_EQ(MaxDifference(leaving.Frame(), plain.Frame()), 0)
            << "leaving out: " << Keep(leaving.Frame(), "leaving.png")
            << " plain: " << Keep(plain.Frame(), "plain.png");
      }
    }
  }
}

// A big picture that stays put is composited from how it was drawn before; every frame must be
// the one painting it anew gives, also while it moves, fades or is dropped.
TEST_F(SoftwareRendererTest, KeptBigPicturesDrawWhatPaintingThemDoes) {
  SpritePtr room = ArtLibrary::FromSvg("test/room", RoomSvg());
  struct Case {
    const char* name;
    DrawItem picture;
  };
  DrawItem clippedRoom = Quad(room.get(), {40.5f, 90.2f, 1000, 1750});
  clippedRoom.clipped = true, clippedRoom.clip = {100, 300, 700, 1300};
  const Case cases[] = {
      {"an opaque room", Quad(room.get(), {40.5f, 90.2f, 1000, 1750})},
      {"see-through and tinted", Quad(room.get(), {-20, 60, 1130, 1800}, Color(0.9f, 0.5f, 1, 0.6f))},
      {"turned", Quad(room.get(), {140, 300, 800, 1300}, Color::White(), 12)},
      {"a solid rectangle", Quad(nullptr, {30.3f, 40.6f, 1000, 1800}, Color(0.2f, 0.6f, 0.3f, 0.7f))},
      {"clipped", clippedRoom},
      {"cut by a radial fill", Fill(Quad(room.get(), {40, 90, 1000, 1750}), 3, 0.7f)},
  };
  // Under the picture a turned quad big enough to be the one kept, or a small one, so the case's
  // own picture is.
  const Rect unders[] = {{150, 250, 600, 700}, {150, 250, 200, 240}};
  for (const Case& c : cases)
    for (const Rect& underRect : unders) {
      DrawList list;
      list.clearColor = Color::FromHex(0x203040);
      list.items.push_back(Quad(green.get(), underRect, Color::White(), 25));
      list.items.push_back(c.picture);
      list.items.push_back(Text("Over", {0, 700, 1080, 400}, 300, Color(1, 1, 1, 0.8f)));
      // The changes act on the list above and add up. The unchanged frames at the start and in the
      // middle give the renderer time to keep the picture; the changes between them must make it
      // give up what it kept.
      struct Step {
        const char* name;
        std::function<void()> change;
      } steps[] = {
          {"first", [] {}},
          {"second", [] {}},
          {"third", [] {}},
          {"fourth", [] {}},
          {"it moves", [&] { list.items[1].quad.tx += 7.3f; }},
          {"it moves on", [&] { list.items[1].quad.tx += 7.3f; }},
          {"it stays", [] {}},
          {"it stays again", [] {}},
          {"and again", [] {}},
          {"it fades", [&] { list.items[1].quad.tint.a *= 0.5f; }},
          {"what is under changes", [&] { list.items[0].quad.tx += 30; }},
          {"it is gone", [&] { list.items.erase(list.items.begin() + 1); }},
      };
      // Reuse of whole bands could hide the kept pictures, so they are tried by themselves first
      // and then together with it.
      for (bool reuse : {false, true}) {
        SoftwareRenderer keeping(cache, fonts, 301, 533, 2);
        keeping.SetReuse(reuse);
        int composited = 0;
        // Saves the list before the steps edit it; it is put back after the run so that the second
        // one begins with the same items.
        DrawList start = list;
        for (const Step& step : steps) {
          SCOPED_TRACE(std::string(c.name) + ", " + step.name + (reuse ? ", reusing" : "") +
                       (underRect.width < 300 ? ", over a small quad" : ""));
          step.change();
          keeping.Render(list);
          // Added up over the steps because a picture is kept in some frames and not in others;
          // the check after the loop wants at least one.
          composited += keeping.LastReuse().picturesKept;
          SoftwareRenderer plain(cache, fonts, 301, 533, 2);
          plain.SetShortcuts(false);
          plain.Render(list);
          ASSERT_EQ(MaxDifference(keeping.Frame(), plain.Frame()), 0)
              << "kept: " << Keep(keeping.Frame(), "kept.png")
              << " plain: " << Keep(plain.Frame(), "plain.png");
        }
        EXPECT_GT(composited, 0) << "the picture was never kept";
        list = start;
      }
    }
}

// What an opaque picture drawn later hides whole (a level under the win screen) is not drawn, so
// its raster goes at the end of a frame over budget; the frame still looks as painting it all does.
TEST_F(SoftwareRendererTest, PicturesHiddenWholeByAnOpaqueOneAreNotKept) {
  SpritePtr screen = ArtLibrary::FromSvg("test/screen", SolidSvg("#ffd0e0"));
  SpritePtr top = ArtLibrary::FromSvg("test/top", SolidSvg("#4060a0"));
  SpritePtr bottom = ArtLibrary::FromSvg("test/bottom", SolidSvg("#a06040"));
  const Rect topRect{100, 100, 400, 400}, bottomRect{100, 1100, 400, 400};
  struct Case {
    const char* name;
    Rect cover;
    Color tint;
    // Says whether each picture lies wholly under the cover. The top one is turned by 20 degrees
    // and then spans about 44 to 556 in both directions, which the cover of 960 rows hides and the
    // one of 300 rows does not.
    bool topHidden, bottomHidden;
  } cases[] = {
      {"over the whole screen", {0, 0, 1080, 1920}, Color::White(), true, true},
      {"over the top half", {0, 0, 1080, 960}, Color::White(), true, false},
      {"over part of a picture", {0, 0, 1080, 300}, Color::White(), false, false},
      {"see-through", {0, 0, 1080, 1920}, Color(1, 1, 1, 0.9f), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawList list;
    list.items.push_back(Quad(top.get(), topRect, Color::White(), 20));
    list.items.push_back(Quad(bottom.get(), bottomRect));
    list.items.push_back(Quad(screen.get(), c.cover, c.tint));
    list.items.push_back(Quad(green.get(), {200, 200, 300, 300}));  // drawn after the cover: shown
    // Without any room a raster stays only if it was drawn lately, so what this cache still holds
    // afterwards tells which pictures were drawn.
    TextureCache noRoom(rasterizer, 0);
    SoftwareRenderer renderer(noRoom, fonts, 270, 480, 2);
    // Uses the fixture's cache, so that painting the hidden pictures here does not bring their
    // rasters into the cache under test.
    SoftwareRenderer plain(cache, fonts, 270, 480, 2);
    plain.SetShortcuts(false);
    plain.Render(list);
    // The first frame finds the cover's raster only once it has made it.
    for (int frame = 0; frame < 2; ++frame) renderer.Render(list);
    ASSERT_EQ(MaxDifference(renderer.Frame(), plain.Frame()), 0)
        << "left out: " << Keep(renderer.Frame(), "left-out.png")
        << " plain: " << Keep(plain.Frame(), "plain.png");
    // Asks with Find, which does not make a raster as Get would. The output is a quarter of the
    // reference, so a picture of 400 units is looked up at 100 pixels.
    auto kept = [&](const Sprite& sprite, const Rect& r) {
      return noRoom.Find(sprite, static_cast<int>(r.width / 4), static_cast<int>(r.height / 4)) != nullptr;
    };
    EXPECT_EQ(kept(*top, topRect), !c.topHidden);
    EXPECT_EQ(kept(*bottom, bottomRect), !c.bottomHidden);
    EXPECT_TRUE(kept(*screen, c.cover));
    EXPECT_TRUE(kept(*green, {200, 200, 300, 300}));
  }
}

TEST_F(SoftwareRendererTest, LinesJoinWithoutDoubleBlending) {
  DrawList list;
  list.clearColor = Color::Black();
  // A translucent V whose segments overlap at the join.
  list.items.push_back(Line({{200, 400}, {540, 1400}, {880, 400}}, 120, Color(1, 1, 1, 0.5f)));
  Image frame = Draw(list, 108, 192);
  // Both segments cover the first probe, near the bend, and one covers the second, halfway down
  // the left arm. Blending the bend twice would give 0.75 of white, about 191, instead of 128.
  Rgba join = PixelAt(frame, 54, 138), arm = PixelAt(frame, 37, 90);
  EXPECT_NEAR(join.r, 128, 2);
  EXPECT_NEAR(arm.r, 128, 2);
  EXPECT_EQ(PixelAt(frame, 54, 60).r, 0);
  // Round caps reach beyond the end points.
  EXPECT_GT(PixelAt(frame, 20, 36).r, 60);
}

TEST_F(SoftwareRendererTest, IgnoresBrokenItems) {
  // Values that are not finite can get past range checks, since comparisons with NaN are false,
  // and converting them to pixel indices is undefined in C++.
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  DrawList list;
  list.clearColor = Color::Black();
  // Eight items that cannot be drawn: the four quads are damaged one by one below, the two lines
  // have a NaN point and an infinite width, and the two texts a NaN size and a NaN position.
  DrawItem broken[] = {Quad(red.get(), {0, 0, 1080, 1920}),
                       Quad(red.get(), {0, 0, 1080, 1920}),
                       Quad(nullptr, {0, 0, 1080, 1920}),
                       Quad(red.get(), {0, 0, 1080, 1920}),
                       Line({{0, 0}, {nan, 5}, {1080, 1920}}, 50, Color::White()),
                       Line({{0, 0}, {1080, 1920}}, inf, Color::White()),
                       Text("Hello", {0, 0, 1080, 1920}, nan, Color::White()),
                       Text("Hello", {nan, 0, 1080, 1920}, 100, Color::White())};
  broken[0].quad.a = nan;
  broken[1].quad.ty = -inf;
  broken[2].quad.a = broken[2].quad.b = 0;  // flattened to a line
  broken[3].quad.pixelWidth = broken[3].quad.pixelHeight = 0, broken[3].quad.a = nan;
  for (const auto& item : broken) list.items.push_back(item);
  Image frame = Draw(list, 108, 192);
  // Untouched pixels are black with full alpha, so their bytes are 0 or 255 and a value in between
  // means something was drawn. Solid red would pass this test, which is why the centre is checked
  // as well.
  EXPECT_TRUE(
      std::all_of(frame.pixels.begin(), frame.pixels.end(), [](uint8_t v) { return v == 0 || v == 255; }));
  EXPECT_EQ(PixelAt(frame, 54, 96).r, 0);
}

TEST_F(SoftwareRendererTest, TurnsTextAboutTheCentreOfItsRect) {
  DrawList list;
  list.clearColor = Color::Black();
  // The box is centred on 540,960, which is 270,480 in this output at half size. Turning the text
  // about another point, such as the corner of the box, would move the ink away from there.
  list.items.push_back(Text("Rotated words", {140, 860, 800, 200}, 80, Color::White()));
  list.items.back().text.rotation = 90;
  Image frame = Draw(list, 540, 960);
  int left = frame.width, right = -1, top = frame.height, bottom = -1;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x)
      if (PixelAt(frame, x, y).r > 128)
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
        bottom = std::max(bottom, y);
  EXPECT_GT(bottom - top, 3 * (right - left)) << "standing upright";
  EXPECT_NEAR((left + right) / 2.0, 270, 6);
  EXPECT_NEAR((top + bottom) / 2.0, 480, 10);
}

TEST(Viewport, PointerPositionsUndoTheLetterbox) {
  struct Case {
    // An output of 1000 by 960 shows the picture at half scale, 540 wide, with (1000 - 540) / 2 =
    // 230 pixels of bar, so x 230 becomes 0. At 540 by 1200 the bars are 120 rows. Pointer y grows
    // upwards while output y grows downwards, so the top row becomes 1920.
    int width, height;
    Vector2 output, pointer;  // pointer: reference pixels, origin bottom left
  } cases[] = {
      {540, 960, {0, 0}, {0, 1920}},       {540, 960, {540, 960}, {1080, 0}},
      {540, 960, {270, 480}, {540, 960}},  {1000, 960, {230, 0}, {0, 1920}},
      {1000, 960, {770, 960}, {1080, 0}},  {540, 1200, {0, 120}, {0, 1920}},
      {540, 1200, {540, 1080}, {1080, 0}}, {1080, 1920, {108, 192}, {108, 1728}},
  };
  for (const auto& c : cases) {
    Vector2 p = Viewport::Fit(c.width, c.height).ToPointer(c.output);
    EXPECT_NEAR(p.x, c.pointer.x, 0.01) << c.width << "x" << c.height;
    EXPECT_NEAR(p.y, c.pointer.y, 0.01) << c.width << "x" << c.height;
  }
}

// ----- text -----

TEST(FontRenderer, WrapsWordsInsideTheWidth) {
  FontRenderer fonts;
  std::vector<std::string> one = fonts.Wrap("Tap to play", 32, false, 2000);
  EXPECT_EQ(one, std::vector<std::string>{"Tap to play"});
  std::vector<std::string> lines = fonts.Wrap("the quick brown fox jumps", 32, false, 160);
  ASSERT_GT(lines.size(), 1u);
  std::string joined;
  // Joining the lines with single spaces must restore the sentence, which shows that breaks fall
  // at spaces and that no word is lost or repeated.
  for (const auto& line : lines) joined += (joined.empty() ? "" : " ") + line;
  EXPECT_EQ(joined, "the quick brown fox jumps");
  // A width of 0 means no limit, so the text is split at its line feed and nowhere else.
  EXPECT_EQ(fonts.Wrap("first\nsecond", 32, true, 0), (std::vector<std::string>{"first", "second"}));
  // A word wider than the box is broken rather than left sticking out.
  for (const auto& line : fonts.Wrap("abcdefghijklmnopqrstuvwxyz", 32, false, 100)) {
    // Measures the piece with no width limit, so it is not wrapped again and the result is its
    // true width.
    const FontRenderer::Block* block = fonts.Layout(line, 32, false, 0, 0);
    ASSERT_TRUE(block);
    EXPECT_LE(block->width, 100) << line;
  }
}

TEST(FontRenderer, BestFitShrinksATallTextIntoItsBoxAndLeavesAShortOneAlone) {
  FontRenderer fonts;
  DrawText text;
  text.rect = {0, 0, 700, 260};
  text.fontSize = 72;
  text.bold = true;
  const std::string longText =
      "Your saved game could not be read, so a fresh one was started. The damaged file was kept aside.";
  text.text = longText;
  // No smallest size has been set yet, so the text keeps its 72 units and overflows. This proves
  // that the box is too small before shrinking is tested.
  const FontRenderer::Block* asked = fonts.LayoutFor(text, 1);
  ASSERT_TRUE(asked);
  EXPECT_GT(asked->height, 260) << "without best fit the long text runs out of its box";
  // Setting a smallest size switches shrinking on: the text may go down from 72 to 30 until it
  // fits the box in both directions.
  text.minFontSize = 30;
  const FontRenderer::Block* fitted = fonts.LayoutFor(text, 1);
  ASSERT_TRUE(fitted);
  EXPECT_LE(fitted->height, 260);
  EXPECT_LE(fitted->width, 700);
  // At half the output scale the fit is the same, in output pixels.
  const FontRenderer::Block* half = fonts.LayoutFor(text, 0.5f);
  ASSERT_TRUE(half);
  EXPECT_LE(half->height, 130);
  text.text = "No Video!";
  // Compares pointers: a text that already fits must get the very block that a layout at 72 gives,
  // so its size was not touched.
  EXPECT_EQ(fonts.LayoutFor(text, 1), fonts.Layout("No Video!", 72, true, 700, 1))
      << "a text that fits keeps its size";
}

TEST_F(SoftwareRendererTest, AlignsTextInsideItsRect) {
  struct Ink {
    int left, right, top, bottom;
  };
  auto inkOf = [](const Image& frame) {
    // Starts inside out, with left and top beyond the far edges and right and bottom at -1, so the
    // first inked pixel sets all four sides.
    Ink ink{frame.width, -1, frame.height, -1};
    for (int y = 0; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x)
        if (PixelAt(frame, x, y).r > 128)
          ink = {std::min(ink.left, x), std::max(ink.right, x), std::min(ink.top, y),
                 std::max(ink.bottom, y)};
    return ink;
  };
  // The box is 50..490 x 400..550 in the half-size output.
  const Rect box{100, 800, 880, 300};
  Ink ink[3];
  // Uses one number for both directions, so the three frames put the text at the top left, in the
  // middle and at the bottom right of the box.
  for (int align = 0; align < 3; ++align) {
    DrawList list;
    list.clearColor = Color::Black();
    list.items.push_back(Text("Play", box, 100, Color::White(), align, align));
    ink[align] = inkOf(Draw(list, 540, 960));
  }
  EXPECT_NEAR(ink[0].left, 50, 8);
  EXPECT_NEAR(ink[2].right, 490, 8);
  EXPECT_NEAR((ink[1].left + ink[1].right) / 2.0, 270, 4);
  // Vertical limits are looser than horizontal ones because the ink of a glyph need not reach the
  // top or the bottom of its line.
  EXPECT_NEAR(ink[0].top, 400, 16);
  EXPECT_NEAR(ink[2].bottom, 550, 16);
  EXPECT_NEAR((ink[1].top + ink[1].bottom) / 2.0, 475, 10);
}

TEST_F(SoftwareRendererTest, MissingFontDrawsNoTextAndSaysSo) {
  RasterLogCapture log;
  // Neither path exists. The renderer must go on with the rest of the frame, and the second Render
  // must not report the same problem again.
  FontRenderer broken({"/nonexistent/font.ttf", "/nonexistent/bold.ttf"});
  SoftwareRenderer renderer(cache, broken, 108, 192);
  DrawList list;
  list.clearColor = Color::Black();
  list.items.push_back(Text("Hello", {0, 0, 1080, 1920}, 200, Color::White()));
  renderer.Render(list);
  renderer.Render(list);
  // On a black frame the bytes are 0 for colours and 255 for alpha. The soft edges of glyphs would
  // bring in values between them, so a count of zero means no text was drawn.
  EXPECT_EQ(std::count_if(renderer.Frame().pixels.begin(), renderer.Frame().pixels.end(),
                          [](uint8_t v) { return v != 0 && v != 255; }),
            0);
  EXPECT_EQ(log.errors.size(), 1u);
  EXPECT_TRUE(log.ErrorMentions("/nonexistent/font.ttf"));
}

}  // namespace

namespace {

// A bordered picture with every kind of span the painter treats apart: clear columns and rows,
// opaque runs, soft alpha and colours that change every texel.
Image PatternedTexture(int width, int height) {
  // The two extra columns and rows are the clear border of one pixel that the painter expects
  // round a texture; the loops start at 1 and leave it empty.
  Image image(width + 2, height + 2);
  for (int y = 1; y <= height; ++y)
    for (int x = 1; x <= width; ++x) {
      uint8_t* p = image.Row(y) + x * 4;
      // Blocks of 7 by 5 texels form a pattern in which a third is clear. Elsewhere, six columns
      // in eleven are opaque and the rest vary: at y = 1, x = 1 gives 0, x = 11 gives 255 and x =
      // 7 gives 270 % 256 = 14.
      const int alpha = (x / 7 + y / 5) % 3 == 0 ? 0 : (x % 11 < 6 ? 255 : (x * 37 + y * 11) % 256);
      // Multiplying by alpha and dividing by 255 keeps the colour at or below the alpha, as
      // premultiplied blending requires.
      p[0] = static_cast<uint8_t>((x * 29 + y * 3) % 256 * alpha / 255);
      p[1] = static_cast<uint8_t>((x * 5 + y * 41) % 256 * alpha / 255);
      p[2] = static_cast<uint8_t>((x * y) % 256 * alpha / 255);
      p[3] = static_cast<uint8_t>(alpha);
    }
  return image;
}

// Opaque, with colours that change from pixel to pixel, so a blend that reads or writes the wrong
// column shows up as a difference.
Image PatternedBackground(int width, int height) {
  Image image(width, height);
  for (size_t i = 0; i < image.pixels.size(); i += 4) {
    image.pixels[i] = static_cast<uint8_t>(i * 7 % 256);
    image.pixels[i + 1] = static_cast<uint8_t>(i * 13 % 256);
    image.pixels[i + 2] = static_cast<uint8_t>(i * 3 % 256);
    image.pixels[i + 3] = 255;
  }
  return image;
}

}  // namespace

// The vector paths must draw, byte for byte, what the portable one draws.
TEST(QuadPainter, EveryLaneWidthDrawsThePortablePicture) {
  const Image texture = PatternedTexture(61, 45);
  const TextureCache::Ink ink = TextureCache::Ink::Of(texture);
  struct Case {
    const char* name;
    float width, height, x, y;  // the quad in output pixels, turned about its top-left corner
    Color tint;
    int fillKind = 0;
    float fillAmount = 1;
    // Without ink the painter gets no word of which columns hold anything and has to treat each
    // row in full; the picture must not depend on that.
    bool withInk = true;
    float degrees = 0;
    PixelRect clip{0, 0, 90, 70};
  };
  const Case cases[] = {
      {"one to one", 61, 45, 10, 8, Color::White()},
      {"just under one to one (a rounded-up raster)", 60.5f, 44.6f, 9.3f, 7.7f, Color::White()},
      {"shrunk", 30.2f, 21.9f, 3.5f, 2.25f, Color::White()},
      {"shrunk past two texels a pixel", 19.6f, 14.1f, 6.3f, 5.9f, Color::White()},
      {"enlarged", 131, 97, -4.6f, -3.1f, Color::White()},
      {"mirrored", -58.3f, 43.1f, 70.6f, 9.2f, Color::White()},
      {"uniform alpha", 75.3f, 50, 2.2f, 1.9f, Color(1, 1, 1, 0.45f)},
      {"colour tint", 58, 47, 11.6f, 6.4f, Color(1, 0.5f, 0.2f, 0.8f)},
      {"past every edge", 140, 110, -30.4f, -20.8f, Color::White()},
      {"cut from the left", 70, 50, 4, 4, Color::White(), 1, 0.37f},
      {"cut from the bottom", 70, 50, 4, 4, Color(0.3f, 1, 1, 1), 2, 0.61f},
      {"without ink rows", 66.7f, 49.1f, 5.5f, 3.5f, Color::White(), 0, 1, false},
      {"clipped inside", 66.1f, 48.3f, 5.2f, 4.9f, Color::White(), 0, 1, true, 0, {13, 7, 58, 61}},
      {"turned a little", 60.5f, 44.6f, 14.3f, 3.7f, Color::White(), 0, 1, true, 7},
      {"turned a quarter", 61, 45, 57.5f, 8.5f, Color::White(), 0, 1, true, 90},
      {"turned, shrunk", 33.4f, 24.8f, 30.6f, 10.2f, Color::White(), 0, 1, true, 33},
      {"turned, enlarged past every edge", 150, 120, 10.4f, -60.3f, Color::White(), 0, 1, true, 41},
      {"turned upside down, uniform alpha", 58.2f, 41.7f, 70.1f, 55.6f, Color(1, 1, 1, 0.6f), 0, 1, true,
       200},
      {"turned, colour tint", 55, 40, 40.25f, 2.75f, Color(0.9f, 0.4f, 1, 0.7f), 0, 1, true, -20},
      {"turned, cut from the left", 60, 44, 30, 2, Color::White(), 1, 0.55f, true, 15},
      {"turned, radial fill", 60, 44, 30, 2, Color::White(), 3, 0.7f, true, 15},
      {"turned, without ink rows", 60, 44, 30, 2, Color::White(), 0, 1, false, -65},
      {"turned, clipped inside", 64, 47, 35, 1, Color::White(), 0, 1, true, 28, {11, 9, 62, 57}},
  };
  // SSE2 is tested on any machine, AVX2 only where Widest reports it, since running it elsewhere
  // would stop on an unknown instruction.
  std::vector<QuadPainter::Lanes> wide{QuadPainter::Lanes::Sse2};
  if (QuadPainter::Widest() == QuadPainter::Lanes::Avx2) wide.push_back(QuadPainter::Lanes::Avx2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float turn = c.degrees * Pi / 180, cs = std::cos(turn), sn = std::sin(turn);
    QuadJob job;
    // Maps the unit square to the output: the first two numbers are the picture's x axis, the next
    // two its y axis, the last two its corner. Turned by 90 degrees, 61 by 45 at 57.5,8.5 has the
    // axes 0,61 and -45,0, so it covers columns 12.5 to 57.5 and rows 8.5 to 69.5.
    job.toOutput = {c.width * cs, c.width * sn, -c.height * sn, c.height * cs, c.x, c.y};
    job.texture = TextureView::OfBordered(texture, {0, 0, 1, 1}, c.withInk ? &ink : nullptr);
    job.tint = c.tint;
    job.fillKind = c.fillKind;
    job.fillAmount = c.fillAmount;
    Image portable = PatternedBackground(90, 70);
    const Image before = portable;
    QuadPainter::Paint(portable, c.clip, job, QuadPainter::Lanes::Portable);
    // Two untouched backgrounds would also be equal, so a case that misses its clip is reported
    // instead of passing.
    ASSERT_GT(MaxDifference(portable, before), 0) << "the case draws nothing";
    for (QuadPainter::Lanes lanes : wide) {
      // Each width starts from the untouched background, because painting a see-through quad a
      // second time would give other pixels.
      Image drawn = before;
      QuadPainter::Paint(drawn, c.clip, job, lanes);
      EXPECT_EQ(MaxDifference(drawn, portable), 0) << "lanes " << static_cast<int>(lanes);
    }
  }
}

// Painting a quad in column strips, as a renderer that repaints only what changed does, must
// give the pixels of painting it whole.
TEST(QuadPainter, StripsOfTheReachDrawTheWholePicture) {
  const Image texture = PatternedTexture(61, 45);
  const TextureCache::Ink ink = TextureCache::Ink::Of(texture);
  struct Case {
    const char* name;
    Affine toOutput;
    int fillKind = 0;
    float fillAmount = 1;
    // Leaves the job without a texture, so the quad is painted in the tint alone.
    bool solid = false;
  };
  const float c = std::cos(0.5f), s = std::sin(0.5f);
  const Case cases[] = {
      {"unturned, scaled", {57.3f, 0, 0, 41.9f, 9.7f, 6.2f}},
      {"unturned, radial fill", {66.1f, 0, 0, 50.3f, 5.2f, 4.4f}, 3, 0.63f},
      {"turned", {60 * c, 60 * s, -44 * s, 44 * c, 40.5f, 3.3f}},
      {"turned, radial fill", {60 * c, 60 * s, -44 * s, 44 * c, 40.5f, 3.3f}, 3, 0.41f},
      {"solid, turned", {50 * c, 50 * s, -30 * s, 30 * c, 42.2f, 10.1f}, 0, 1, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    QuadJob job;
    job.toOutput = k.toOutput;
    if (!k.solid) job.texture = TextureView::OfBordered(texture, {0, 0, 1, 1}, &ink);
    job.tint = k.solid ? Color(0.2f, 0.7f, 0.4f, 0.8f) : Color::White();
    job.fillKind = k.fillKind;
    job.fillAmount = k.fillAmount;
    // The full area a quad may touch, passed unchanged with each strip. Only the clip moves, so
    // positions along a row must not depend on where a strip begins.
    const PixelRect reach{0, 0, 90, 70};
    for (QuadPainter::Lanes lanes : {QuadPainter::Lanes::Portable, QuadPainter::Widest()}) {
      Image whole = PatternedBackground(90, 70);
      Image strips = whole;
      QuadPainter::Paint(whole, reach, reach, job, lanes);
      // Strips of 13 columns do not line up with 4 or 8 pixels at a time, so vector groups are cut
      // at different places than in the whole picture. The last strip runs from 78 to 91, past the
      // width of 90, and the reach has to hold it back.
      for (int x = 0; x < 90; x += 13) QuadPainter::Paint(strips, {x, 0, x + 13, 70}, reach, job, lanes);
      EXPECT_EQ(MaxDifference(strips, whole), 0) << "lanes " << static_cast<int>(lanes);
    }
  }
}

namespace {

// A bordered picture opaque but for what the hiding rule must not take for opaque: a soft
// frame, a clear hole, columns of alpha 254 and a soft patch, colours changing every texel.
Image MostlyOpaqueTexture(int width, int height) {
  Image image(width + 2, height + 2);
  for (int y = 1; y <= height; ++y)
    for (int x = 1; x <= width; ++x) {
      // For the 53 by 41 picture used below, the frame is two texels wide, the hole covers columns
      // 18 to 21 in rows 11 to 19, and the patch columns 27 to 29 in rows 21 to 25.
      const bool frame = x <= 2 || y <= 2 || x > width - 2 || y > height - 2;
      const bool hole = x > width / 3 && x < width / 3 + 5 && y > height / 4 && y < height / 2;
      const bool patch = x > width / 2 && x < width / 2 + 4 && y > height / 2 && y < height / 2 + 6;
      int alpha = frame ? 150 : hole ? 0 : patch ? 90 : 255;
      // Comes last and so overrides the frame, the hole and the patch in columns 9, 26 and 43. An
      // alpha of 254 looks opaque but still lets a trace through, so a rule that is slightly too
      // generous is caught.
      if (x % 17 == 9) alpha = 254;
      uint8_t* p = image.Row(y) + x * 4;
      p[0] = static_cast<uint8_t>((x * 29 + y * 3) % 256 * alpha / 255);
      p[1] = static_cast<uint8_t>((x * 5 + y * 41) % 256 * alpha / 255);
      p[2] = static_cast<uint8_t>((x * y) % 256 * alpha / 255);
      p[3] = static_cast<uint8_t>(alpha);
    }
  return image;
}

}  // namespace

// What a quad claims to hide must come out the same whatever is under it, on every lane width;
// quads that let anything show through claim nothing.
TEST(QuadPainter, HiddenColumnsOweNothingToWhatIsUnder) {
  const Image texture = MostlyOpaqueTexture(53, 41);
  const TextureCache::Ink ink = TextureCache::Ink::Of(texture);
  struct Case {
    const char* name;
    Affine toOutput;
    Color tint = Color::White();
    int fillKind = 0;
    Rect region{0, 0, 1, 1};
    // Two separate facts: whether the painter is told where the texture is opaque, and whether the
    // quad may then claim to hide anything. Not knowing has to lead to no claim.
    bool opaqueKnown = true;
    bool hides = true;
  };
  const Case cases[] = {
      {"one to one", {53, 0, 0, 41, 10, 8}},
      {"one to one, off the grid", {53, 0, 0, 41, 9.37f, 7.81f}},
      {"a rounded-up raster shown a little smaller", {52.2f, 0, 0, 40.4f, 11.6f, 6.1f}},
      {"shrunk", {26.3f, 0, 0, 20.7f, 3.5f, 2.25f}},
      {"enlarged past the edges", {157, 0, 0, 121, -40.6f, -30.2f}},
      {"mirrored", {-60.4f, 0, 0, 44.3f, 75.2f, 5.5f}},
      {"upside down", {55.1f, 0, 0, -43.2f, 8.3f, 52.9f}},
      {"opaque colour tint", {54.6f, 0, 0, 42.2f, 12.4f, 9.9f}, Color(0.4f, 1, 0.7f, 1)},
      {"see-through tint", {53, 0, 0, 41, 10, 8}, Color(1, 1, 1, 0.98f), 0, {0, 0, 1, 1}, true, false},
      {"cut by a fill", {53, 0, 0, 41, 10, 8}, Color::White(), 1, {0, 0, 1, 1}, true, false},
      {"part of the picture", {53, 0, 0, 41, 10, 8}, Color::White(), 0, {0.25f, 0, 0.5f, 1}, true, false},
      {"turned", {53, 2, -1, 41, 10, 8}, Color::White(), 0, {0, 0, 1, 1}, true, false},
      {"opaque runs unknown (a masked composite)",
       {53, 0, 0, 41, 10, 8},
       Color::White(),
       0,
       {0, 0, 1, 1},
       false,
       false},
  };
  std::vector<QuadPainter::Lanes> lanes{QuadPainter::Lanes::Portable, QuadPainter::Lanes::Sse2};
  if (QuadPainter::Widest() == QuadPainter::Lanes::Avx2) lanes.push_back(QuadPainter::Lanes::Avx2);
  const int width = 90, height = 70;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QuadJob job;
    job.toOutput = c.toOutput;
    job.texture = TextureView::OfBordered(texture, c.region, &ink);
    // Knowledge of the opaque runs is handed over apart from the ink, since a composite with a
    // mask has ink but may no longer be opaque where its raster was.
    if (c.opaqueKnown) job.texture.opaque = &ink.opaque;
    job.tint = c.tint;
    job.fillKind = c.fillKind;
    job.fillAmount = c.fillKind ? 0.6f : 1;
    // One run of columns for each output row, which Hides fills in for rows 0 to height.
    std::vector<ColumnRun> runs(height);
    const bool hides = QuadPainter::Hides(job, 0, height, runs.data());
    EXPECT_EQ(hides, c.hides);
    // A quad that claims nothing has no pixels to compare; its answer has been checked above.
    if (!hides) continue;
    // Guards against claiming too little. At one to one there are 53 * 41 = 2173 pixels on screen,
    // a sixth of which is 362, while a run of 16 in each of the 37 rows inside the frame would
    // give 592. Empty runs, whose end is not past their start, count as 0.
    int claimed = 0;
    for (const ColumnRun& run : runs) claimed += std::max(run.x1 - run.x0, 0);
    const PixelRect all{0, 0, width, height};
    const PixelRect onScreen = job.Bounds().Intersect(all);
    // Columns of 254 break the rows into runs of 16 texels, of which one per row is kept.
    EXPECT_GT(claimed, (onScreen.x1 - onScreen.x0) * (onScreen.y1 - onScreen.y0) / 6) << "hides too little";
    for (QuadPainter::Lanes lane : lanes) {
      // Paints over two different grounds, one patterned and one empty. A pixel that comes out the
      // same on both owes nothing to what was there before, which is exactly what a claim
      // promises.
      Image overPattern = PatternedBackground(width, height), overBlack(width, height);
      QuadPainter::Paint(overPattern, all, job, lane);
      QuadPainter::Paint(overBlack, all, job, lane);
      int wrong = 0;
      for (int y = 0; y < height; ++y)
        for (int x = std::max(runs[y].x0, 0); x < std::min(runs[y].x1, width); ++x) {
          const Rgba a = PixelAt(overPattern, x, y), b = PixelAt(overBlack, x, y);
          wrong += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
        }
      EXPECT_EQ(wrong, 0) << "lanes " << static_cast<int>(lane);
    }
  }
}

// Runs a later quad hides merge, and a row that runs out of room forgets the narrowest: knowing
// fewer hidden pixels is safe, claiming one too many is not.
TEST(QuadPainter, HiddenRunsMergeAndForgetOnlyTheNarrowest) {
  struct Case {
    const char* name;
    // A run holds its first column but not its last, so 0 to 10 and 10 to 20 touch and become one.
    // In the final case five separate runs are added and four remain; 20 to 22, just two columns
    // wide, is the one given up.
    std::vector<ColumnRun> added, expected;
  };
  const Case cases[] = {
      {"apart, kept in order", {{30, 40}, {0, 10}, {15, 20}}, {{0, 10}, {15, 20}, {30, 40}}},
      {"touching and overlapping merge", {{0, 10}, {10, 20}, {15, 30}, {40, 50}}, {{0, 30}, {40, 50}}},
      {"one run bridges several", {{0, 5}, {10, 15}, {20, 25}, {3, 22}}, {{0, 25}}},
      {"empty runs are nothing", {{5, 5}, {9, 3}}, {}},
      {"the narrowest goes",
       {{0, 10}, {20, 22}, {30, 40}, {50, 60}, {70, 80}},
       {{0, 10}, {30, 40}, {50, 60}, {70, 80}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HiddenRows::Row row;
    for (const ColumnRun& run : c.added) row.Add(run);
    // Stops here on a wrong count, since the loop below indexes the expected runs by the row's own
    // count.
    ASSERT_EQ(row.count, static_cast<int>(c.expected.size()));
    for (int i = 0; i < row.count; ++i) {
      EXPECT_EQ(row.runs[i].x0, c.expected[i].x0);
      EXPECT_EQ(row.runs[i].x1, c.expected[i].x1);
    }
  }
}
