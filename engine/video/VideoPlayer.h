#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/video/VideoDecoder.h"

namespace Engine {

// Plays a video into a sprite that a UI image can show. It prepares from a "file:///" URL or from
// http(s) (the whole video is fetched through the HTTP client, within a size cap and a time
// limit), then decodes one frame at a time as unscaled time passes, so a paused game keeps its
// videos running, as a phone's player does.
class VideoPlayer : public Component {
 public:
  static constexpr size_t maxVideoBytes = size_t{16} << 20;

  std::string url;
  bool playOnAwake = true;  // play as soon as prepared
  bool isLooping = true;
  double timeoutSeconds = 20;  // for a video fetched over http(s)

  // One listener each; assigning replaces the earlier one.
  std::function<void(VideoPlayer&)> prepareCompleted;
  std::function<void(VideoPlayer&, const std::string& message)> errorReceived;

  void Prepare();
  void Play();  // before preparation: plays once prepared
  void Stop();  // stops and forgets the prepared video

  bool isPrepared() const { return stream != nullptr; }
  bool isPlaying() const { return playing && stream; }
  // The current frame, or null before preparation.
  SpritePtr texture() const { return sprite; }
  uint64_t framesDecoded() const { return decoded; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void Opened(std::shared_ptr<const std::string> bytes);
  void Fail(const std::string& why);
  void Publish();
  bool Advance();

  std::unique_ptr<VideoStream> stream;
  std::shared_ptr<Sprite> sprite;
  Image frame;
  double elapsed = 0;
  uint64_t decoded = 0;
  uint64_t attempt = 0;  // a later Prepare or Stop makes an earlier answer stale
  bool playing = false;
  bool wantPlay = false;
  bool announcePrepared = false;
};

}  // namespace Engine
