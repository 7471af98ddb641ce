#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSynth.h"
#include "engine/platform/ContentCache.h"
#include "engine/render/CachedSvgRasterizer.h"

using namespace Engine;

namespace {

namespace fs = std::filesystem;

// Counts what it draws; every pixel is the size, so a wrong picture shows.
class CountingRasterizer : public SvgRasterizer {
 public:
  int drawn = 0;
  Image Rasterize(const std::string& svg, int width, int height) override {
    ++drawn;
    Image image(width, height);
    for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<uint8_t>(svg.size() + i);
    return image;
  }
};

const std::string kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)";

size_t EntryCount(const fs::path& folder) {
  size_t n = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".bin") ++n;
  return n;
}

fs::path OnlyEntry(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".bin") return entry.path();
  return {};
}

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Resize(const fs::path& file, std::uintmax_t size) { fs::resize_file(file, size); }

void FlipByte(const fs::path& file, std::streamoff at) {
  std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
  io.seekg(at >= 0 ? at : static_cast<std::streamoff>(fs::file_size(file)) + at);
  const char c = static_cast<char>(io.peek());
  io.seekp(io.tellg());
  io.put(static_cast<char>(c ^ 0x5a));
}

TEST(ContentCacheTest, KeysDependOnEveryPartAndItsBoundaries) {
  using K = ContentCache::KeyBuilder;
  const auto base = K().Add("raster").Add(int64_t{1}).Add("ab").Add("c").Done();
  EXPECT_EQ(base, K().Add("raster").Add(int64_t{1}).Add("ab").Add("c").Done());
  for (const auto& other : {K().Add("raster").Add(int64_t{2}).Add("ab").Add("c").Done(),
                            K().Add("raster").Add(int64_t{1}).Add("a").Add("bc").Done(),
                            K().Add("clip").Add(int64_t{1}).Add("ab").Add("c").Done(),
                            K().Add("raster").Add(int64_t{1}).Add("ab").Add("d").Done()})
    EXPECT_NE(base, other);
  std::vector<uint8_t> big(1000, 7);
  const uint64_t hash = ContentCache::Hash(big);
  big[999] = 8;
  EXPECT_NE(hash, ContentCache::Hash(big)) << "the last byte counts";
  big[999] = 7;
  big[0] = 8;
  EXPECT_NE(hash, ContentCache::Hash(big)) << "the first byte counts";
}

// A damaged entry is never trusted: the picture is drawn again and the entry written over, so the
// next start reads it again.
TEST(ContentCacheTest, DamagedRasterEntriesAreDrawnAgainAndRewritten) {
  const struct {
    const char* damage;
    std::function<void(const fs::path&)> apply;
  } cases[] = {
      {"truncated", [](const fs::path& f) { Resize(f, fs::file_size(f) - 3); }},
      {"header only", [](const fs::path& f) { Resize(f, 20); }},
      {"empty", [](const fs::path& f) { Resize(f, 0); }},
      {"longer than it says", [](const fs::path& f) { Resize(f, fs::file_size(f) + 4); }},
      {"a pixel changed", [](const fs::path& f) { FlipByte(f, -1); }},
      {"the size field changed", [](const fs::path& f) { FlipByte(f, 24); }},
      {"the checksum changed", [](const fs::path& f) { FlipByte(f, 33); }},
      {"another entry's key", [](const fs::path& f) { FlipByte(f, 9); }},
      {"not an entry", [](const fs::path& f) { std::ofstream(f) << "hello"; }},
  };
  for (const int border : {0, 2})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.damage) + ", border " + std::to_string(border));
      ContentCache::TemporaryFolder folder;
      CountingRasterizer inner;
      CachedSvgRasterizer cached(inner);
      const SvgRasterizer::Request request{&kSvg, 7, 5, border};
      const Image first = cached.RasterizeBordered(request);
      ASSERT_EQ(inner.drawn, 1);
      ASSERT_EQ(EntryCount(folder.Path()), 1u);
      EXPECT_EQ(cached.RasterizeBordered(request).pixels, first.pixels);
      EXPECT_EQ(inner.drawn, 1) << "an intact entry is read";

      c.apply(OnlyEntry(folder.Path()));
      EXPECT_EQ(cached.RasterizeBordered(request).pixels, first.pixels);
      EXPECT_EQ(inner.drawn, 2) << "drawn again";
      EXPECT_EQ(cached.RasterizeBordered(request).pixels, first.pixels);
      EXPECT_EQ(inner.drawn, 2) << "and the entry written over";
    }
}

// An entry holds the picture with its border as it is drawn: the same picture with another
// border, or bare, is another entry, and what is read back is what was drawn, border and all.
TEST(ContentCacheTest, PicturesWithBordersAreEntriesOfTheirOwn) {
  ContentCache::TemporaryFolder folder;
  CountingRasterizer inner;
  CachedSvgRasterizer cached(inner);
  const std::vector<SvgRasterizer::Request> requests{{&kSvg, 6, 4, 0}, {&kSvg, 6, 4, 1}, {&kSvg, 6, 4, 3}};
  std::vector<Image> drawn;
  for (const auto& request : requests) drawn.push_back(cached.RasterizeBordered(request));
  EXPECT_EQ(inner.drawn, 3);
  EXPECT_EQ(EntryCount(folder.Path()), 3u);
  for (size_t i = 0; i < requests.size(); ++i) {
    SCOPED_TRACE("border " + std::to_string(requests[i].border));
    const Image expected = Image::Bordered(inner.Rasterize(kSvg, 6, 4), 6, 4, requests[i].border);
    EXPECT_EQ(drawn[i].width, 6 + 2 * requests[i].border);
    EXPECT_EQ(drawn[i].pixels, expected.pixels);
    const Image read = cached.RasterizeBordered(requests[i]);
    EXPECT_EQ(read.width, expected.width);
    EXPECT_EQ(read.height, expected.height);
    EXPECT_EQ(read.pixels, expected.pixels);
  }
  EXPECT_EQ(inner.drawn, 3 + 3) << "the expected pictures only; every cached one was read";
}

TEST(ContentCacheTest, BatchesReadWhatIsCachedAndDrawTheRest) {
  ContentCache::TemporaryFolder folder;
  CountingRasterizer inner;
  CachedSvgRasterizer cached(inner);
  const std::string other = kSvg + " ";
  cached.Rasterize(kSvg, 4, 4);
  const std::vector<SvgRasterizer::Request> requests{{&kSvg, 4, 4}, {&other, 4, 4}, {&kSvg, 6, 4}};
  std::vector<Image> got(requests.size());
  cached.RasterizeAll(requests, [&](size_t i, Image picture) { got[i] = std::move(picture); });
  EXPECT_EQ(inner.drawn, 3) << "one read, two drawn";
  for (size_t i = 0; i < requests.size(); ++i)
    EXPECT_EQ(got[i].pixels, inner.Rasterize(*requests[i].svg, requests[i].width, requests[i].height).pixels);
}

// A cache folder that cannot be made: every picture is simply drawn, every time.
TEST(ContentCacheTest, AnUnwritableFolderMeansNoCache) {
  ContentCache::TemporaryFolder folder;
  const fs::path blocked = folder.Path() / "a-file";
  std::ofstream(blocked) << "x";
  ContentCache::SetFolder(blocked / "cache");
  CountingRasterizer inner;
  CachedSvgRasterizer cached(inner);
  EXPECT_EQ(cached.Rasterize(kSvg, 3, 3).pixels, inner.Rasterize(kSvg, 3, 3).pixels);
  EXPECT_EQ(cached.Rasterize(kSvg, 3, 3).width, 3);
  EXPECT_EQ(inner.drawn, 3) << "both of the cached rasterizer's pictures drawn";
  EXPECT_FALSE(ContentCache::Write(ContentCache::KeyBuilder().Add("x").Done(), std::vector<uint8_t>{1}));
  EXPECT_FALSE(ContentCache::Read(ContentCache::KeyBuilder().Add("x").Done()));
}

const nlohmann::json kTone = nlohmann::json::parse(
    R"({"layers": [{"kind": "noise", "duration": 0.2}, {"kind": "tone", "freq": 440, "duration": 0.3}]})");

// A lazy clip has the samples the eager one has, made once however many threads ask at once;
// the next run reads them from the cache, and a damaged sound entry is synthesised again.
TEST(ContentCacheTest, LazyClipsAreMadeOnceAndReadBackIntact) {
  ContentCache::TemporaryFolder folder;
  const AudioClip eager = ClipSynth::Build(kTone, "AudioTest", "test");
  ASSERT_FALSE(eager.IsSilent());
  {
    const AudioClip lazy = ClipSynth::BuildLazy(kTone, "AudioTest", "test");
    EXPECT_FALSE(lazy.IsReady());
    EXPECT_EQ(EntryCount(folder.Path()), 0u) << "nothing made until asked";
    std::vector<std::jthread> askers;
    std::atomic<int> same{0};
    for (int i = 0; i < 6; ++i) askers.emplace_back([&] { same += lazy.Samples() == eager.Samples(); });
    askers.clear();
    EXPECT_EQ(same, 6);
    EXPECT_EQ(EntryCount(folder.Path()), 1u);
  }
  const fs::path entry = OnlyEntry(folder.Path());
  const auto written = fs::last_write_time(entry);
  EXPECT_EQ(ClipSynth::BuildLazy(kTone, "AudioTest", "test").Samples(), eager.Samples());
  EXPECT_EQ(fs::last_write_time(entry), written) << "read, not written again";

  const std::string intact = Contents(entry);
  FlipByte(entry, -2);
  EXPECT_EQ(ClipSynth::BuildLazy(kTone, "AudioTest", "test").Samples(), eager.Samples())
      << "a damaged entry is never played";
  EXPECT_EQ(Contents(entry), intact) << "and is written over";
  EXPECT_NE(ClipSynth::BuildLazy(kTone, "AudioOther", "test").Samples(), eager.Samples())
      << "the name seeds the noise, so it is part of the key";
}

// Playing a lazy clip times it before its samples exist, so the game never waits for a helper
// still making them: the length it says ahead is the one the made samples have.
TEST(ContentCacheTest, ALazyClipSaysItsLengthBeforeItIsMade) {
  ContentCache::TemporaryFolder folder;
  for (const char* text : {
           R"({"layers": [{"kind": "tone", "freq": 440, "duration": 0.3}]})",
           R"({"length": 0.75, "layers": [{"kind": "tone", "freq": 220, "duration": 0.2}]})",
           R"({"loop": true, "layers": [{"kind": "noise", "duration": 0.1, "start": 0.05, "repeat": 3,
               "every": 0.2}]})",
       }) {
    SCOPED_TRACE(text);
    const nlohmann::json description = nlohmann::json::parse(text);
    const AudioClip eager = ClipSynth::Build(description, "AudioTest", "test");
    const AudioClip lazy = ClipSynth::BuildLazy(description, "AudioTest", "test");
    EXPECT_EQ(lazy.SampleCount(), eager.SampleCount());
    EXPECT_DOUBLE_EQ(lazy.Length(), eager.Length());
    EXPECT_FALSE(lazy.IsReady()) << "timed without making it";
    EXPECT_EQ(lazy.Samples(), eager.Samples());
  }
}

}  // namespace
