/*
 * Compares the video decoder that is loaded from a module at run time with the one linked into the
 * program. Both open the same bytes of a sample video and must agree on size, frame length and the
 * pixels of the first frames. The second test points the loading decoder at modules it cannot use
 * and expects each attempt to open to fail with a message.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/backends/ffmpeg/FfmpegVideoDecoder.h"
#include "engine/backends/ffmpeg/loader/LoadedVideoDecoder.h"
#include "tools/promo-server/PromoServer.h"

namespace Engine {
namespace {

// A file that cannot be opened yields an empty string and no error here, so a caller that needs
// the content has to check the size.
std::shared_ptr<const std::string> SampleVideo() {
  std::ifstream in(PromoTools::PromoServer::SampleRoot() / "creatives" / "pet_creative.mp4",
                   std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return std::make_shared<const std::string>(bytes.str());
}

// The module the apps load decodes what the linked decoder does, frame for frame.
TEST(LoadedVideoDecoder, TheModuleDecodesLikeTheLinkedDecoder) {
  const auto video = SampleVideo();
  // Catches an absent or cut-off sample before the decoders are blamed for it.
  ASSERT_GT(video->size(), 1000u);
  LoadedVideoDecoder loaded;
  FfmpegVideoDecoder linked;
  std::string loadedError, linkedError;
  auto fromModule = loaded.Open(video, loadedError);
  auto fromLinked = linked.Open(video, linkedError);
  ASSERT_TRUE(fromModule) << loadedError;
  ASSERT_TRUE(fromLinked) << linkedError;
  EXPECT_EQ(fromModule->Width(), fromLinked->Width());
  EXPECT_EQ(fromModule->Height(), fromLinked->Height());
  EXPECT_DOUBLE_EQ(fromModule->FrameSeconds(), fromLinked->FrameSeconds());
  Image a, b;
  // The two images are reused for each frame, and both decoders advance in step, so a frame
  // skipped by one of them would show up as a pixel difference.
  for (int frame = 0; frame < 3; ++frame) {
    ASSERT_TRUE(fromModule->NextFrame(a));
    ASSERT_TRUE(fromLinked->NextFrame(b));
    // Comparing to a bool keeps a mismatch from printing whole pixel buffers; the frame number is
    // enough to find it.
    EXPECT_TRUE(a.pixels == b.pixels) << "frame " << frame;
  }
  std::string notVideoError;
  // Bytes that are no video must fail with a message even on a decoder that has already opened a
  // good one.
  EXPECT_FALSE(loaded.Open(std::make_shared<const std::string>("not a video"), notVideoError));
  EXPECT_FALSE(notVideoError.empty());
}

// Without its module the decoder opens nothing and says why, every time, never crashing.
TEST(LoadedVideoDecoder, AMissingOrWrongModuleOpensNothingAndSaysWhy) {
  const struct {
    const char* what;
    std::filesystem::path module;
    const char* said;
  } cases[] = {
      {"missing", "/nonexistent/makeover_video.so", "cannot load the decoder"},
      {"a library that is no decoder", "libm.so.6", "is no decoder module"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoadedVideoDecoder decoder(c.module);
    // The second attempt shows that a failed load is reported again with the same reason and path,
    // and does not leave the decoder in a state that answers differently.
    for (int attempt = 0; attempt < 2; ++attempt) {
      std::string error;
      EXPECT_FALSE(decoder.Open(SampleVideo(), error));
      EXPECT_NE(error.find(c.said), std::string::npos) << error;
      EXPECT_NE(error.find(c.module.string()), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace Engine
