#include "engine/video/VideoPlayer.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {

constexpr const char* kFileScheme = "file://";
constexpr int kMaxCatchUpFrames = 4;  // a long frame skips ahead instead of decoding a burst

uint64_t NextPlayerId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

}  // namespace

void VideoPlayer::Prepare() {
  Stop();
  const uint64_t mine = attempt;
  if (url.starts_with(kFileScheme)) {
    const std::filesystem::path file = url.substr(std::string_view(kFileScheme).size());
    std::error_code code;
    const uintmax_t size = std::filesystem::file_size(file, code);
    if (code) return Fail(file.string() + " cannot be read (" + code.message() + ")");
    if (size > maxVideoBytes) return Fail(file.string() + " is larger than a video may be");
    std::ifstream in(file, std::ios::binary);
    auto bytes =
        std::make_shared<std::string>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return Opened(std::move(bytes));
  }
  if (!url.starts_with("http://") && !url.starts_with("https://"))
    return Fail("only file, http and https videos are played");
  HttpClient::Request request{url, timeoutSeconds, maxVideoBytes};
  HttpClient::Current().Get(request, Token(), [this, mine](const HttpClient::Response& response) {
    if (mine != attempt) return;
    if (!response.Ok())
      return Fail(url + " could not be fetched (" +
                  (response.failure == HttpClient::Failure::None
                       ? "HTTP " + std::to_string(response.status)
                       : std::string(HttpClient::FailureName(response.failure))) +
                  ")");
    Opened(std::make_shared<const std::string>(response.body));
  });
}

void VideoPlayer::Opened(std::shared_ptr<const std::string> bytes) {
  std::string error;
  std::unique_ptr<VideoStream> opened = VideoDecoder::Installed().Open(std::move(bytes), error);
  if (!opened) return Fail(error);
  stream = std::move(opened);
  if (!stream->NextFrame(frame)) {
    stream.reset();
    return Fail("it has no frame that can be decoded");
  }
  ++decoded;
  sprite = std::make_shared<Sprite>();
  sprite->name = "video:" + std::to_string(NextPlayerId());
  sprite->size = {static_cast<float>(frame.width), static_cast<float>(frame.height)};
  Publish();
  elapsed = 0;
  // Told in the next update, as a phone's player does, never inside Prepare.
  announcePrepared = true;
}

void VideoPlayer::Fail(const std::string& why) {
  Log::Warning("video " + url.substr(0, 200) + ": " + why);
  if (errorReceived) errorReceived(*this, why);
}

void VideoPlayer::Play() {
  wantPlay = true;
  if (stream) playing = true;
}

void VideoPlayer::Stop() {
  ++attempt;
  stream.reset();
  sprite.reset();
  playing = wantPlay = announcePrepared = false;
  elapsed = 0;
}

void VideoPlayer::Publish() {
  sprite->pixels = std::make_shared<const Image>(frame);
  ++sprite->pixelsVersion;
}

bool VideoPlayer::Advance() {
  if (stream->NextFrame(frame)) return true;
  if (!isLooping || !stream->Rewind() || !stream->NextFrame(frame)) return false;
  return true;
}

void VideoPlayer::Update() {
  if (announcePrepared) {
    announcePrepared = false;
    if (playOnAwake || wantPlay) playing = true;
    if (prepareCompleted) prepareCompleted(*this);
    return;  // the first frame shows for a whole frame
  }
  if (!playing || !stream) return;
  elapsed += Time::unscaledDeltaTime();
  const double step = stream->FrameSeconds();
  int frames = 0;
  while (elapsed >= step && frames < kMaxCatchUpFrames) {
    elapsed -= step;
    if (!Advance()) {
      playing = false;  // the last frame stays on show
      break;
    }
    ++decoded;
    ++frames;
  }
  if (frames >= kMaxCatchUpFrames) elapsed = 0;
  if (frames > 0) Publish();
}

void VideoPlayer::OnDestroy() { Stop(); }

}  // namespace Engine
