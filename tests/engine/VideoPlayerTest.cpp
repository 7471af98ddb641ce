#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backends/ffmpeg/FfmpegVideoDecoder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/TextureCache.h"
#include "engine/video/VideoPlayer.h"
#include "tools/promo-server/PromoServer.h"

namespace Engine {
namespace {

const std::string kSampleVideo =
    (PromoTools::PromoServer::SampleRoot() / "creatives" / "pet_creative.mp4").string();

struct Played {
  int prepared = 0;
  std::vector<std::string> errors;
};

VideoPlayer& MakePlayer(const std::string& url, Played& played) {
  auto& player = GameObject::Create("video").AddComponent<VideoPlayer>();
  player.url = url;
  player.prepareCompleted = [&played](VideoPlayer&) { ++played.prepared; };
  player.errorReceived = [&played](VideoPlayer&, const std::string& why) { played.errors.push_back(why); };
  return player;
}

TEST(VideoPlayer, PlaysAndLoopsAFileFrameByFrameWithTime) {
  World world;
  VideoDecoder::Install(world, std::make_shared<FfmpegVideoDecoder>());
  Played played;
  VideoPlayer& player = MakePlayer("file://" + kSampleVideo, played);
  player.Prepare();
  EXPECT_EQ(played.prepared, 0) << "told in the next frame, not inside Prepare";
  world.Step(1.0f / 60);
  ASSERT_EQ(played.prepared, 1);
  ASSERT_TRUE(player.texture() && player.texture()->pixels);
  EXPECT_EQ(player.texture()->pixels->width, 320);
  // 2 s at 15 frames a second: after 3 s it has looped.
  for (int i = 0; i < 180; ++i) world.Step(1.0f / 60);
  EXPECT_TRUE(player.isPlaying());
  EXPECT_GE(player.framesDecoded(), 44u);
  EXPECT_LE(player.framesDecoded(), 47u);
  EXPECT_EQ(player.texture()->pixelsVersion, player.framesDecoded());
}

TEST(VideoPlayer, WhatCannotBePlayedIsReported) {
  struct Case {
    const char* what;
    std::string url;
    bool realDecoder;
  };
  const Case cases[] = {
      {"a build without video", "file://" + kSampleVideo, false},
      {"a missing file", "file:///nonexistent/video.mp4", true},
      {"not a video", "file://" + (PromoTools::PromoServer::SampleRoot() / "promotion.json").string(), true},
      {"another scheme", "ftp://127.0.0.1/video.mp4", true},
  };
  for (const Case& c : cases) {
    World world;
    if (c.realDecoder) VideoDecoder::Install(world, std::make_shared<FfmpegVideoDecoder>());
    Played played;
    VideoPlayer& player = MakePlayer(c.url, played);
    player.Prepare();
    world.Step(1.0f / 60);
    EXPECT_EQ(played.errors.size(), 1u) << c.what;
    EXPECT_EQ(played.prepared, 0) << c.what;
    EXPECT_FALSE(player.isPrepared()) << c.what;
  }
}

class NoSvg : public SvgRasterizer {
 public:
  Image Rasterize(const std::string&, int width, int height) override {
    ADD_FAILURE() << "a pixel picture is never rasterised";
    return Image(width, height);
  }
};

TEST(TextureCache, ANewFrameReplacesItsRasterInsteadOfAddingOne) {
  NoSvg rasterizer;
  TextureCache cache(rasterizer);
  std::vector<uint64_t> dropped;
  cache.SetEvictionListener([&](uint64_t id) { dropped.push_back(id); });
  Sprite frame;
  frame.name = "video:test";
  auto pixels = std::make_shared<Image>(4, 2);
  for (size_t i = 0; i < pixels->pixels.size(); ++i) pixels->pixels[i] = 200;
  frame.pixels = pixels;
  frame.pixelsVersion = 1;
  const TextureCache::Entry* first = cache.Get(frame, 8, 4);
  ASSERT_TRUE(first);
  const uint64_t firstId = first->id;
  EXPECT_EQ(first->image.Row(2)[4 * 4], 200) << "scaled, inside the border";
  EXPECT_EQ(cache.Get(frame, 8, 4)->id, firstId) << "the same frame is kept";

  frame.pixels = std::make_shared<Image>(4, 2);
  frame.pixelsVersion = 2;
  const TextureCache::Entry* second = cache.Get(frame, 8, 4);
  ASSERT_TRUE(second);
  EXPECT_NE(second->id, firstId);
  EXPECT_EQ(second->image.Row(2)[4 * 4], 0);
  EXPECT_EQ(cache.EntryCount(), 1u);
  EXPECT_EQ(dropped, std::vector<uint64_t>{firstId}) << "a GPU renderer frees the old frame";
}

}  // namespace
}  // namespace Engine
