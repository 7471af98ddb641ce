#include "engine/backends/ffmpeg/FfmpegVideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

namespace Engine {

namespace {

constexpr int kIoBufferBytes = 32 * 1024;

std::string ErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// The bytes FFmpeg reads, with a position.
struct MemoryInput {
  std::shared_ptr<const std::string> bytes;
  int64_t position = 0;

  static int Read(void* opaque, uint8_t* buffer, int size) {
    auto* in = static_cast<MemoryInput*>(opaque);
    const int64_t left = static_cast<int64_t>(in->bytes->size()) - in->position;
    if (left <= 0) return AVERROR_EOF;
    const int count = static_cast<int>(std::min<int64_t>(left, size));
    std::memcpy(buffer, in->bytes->data() + in->position, static_cast<size_t>(count));
    in->position += count;
    return count;
  }
  static int64_t Seek(void* opaque, int64_t offset, int whence) {
    auto* in = static_cast<MemoryInput*>(opaque);
    const auto size = static_cast<int64_t>(in->bytes->size());
    if ((whence & ~AVSEEK_FORCE) == AVSEEK_SIZE) return size;
    int64_t target = offset;
    switch (whence & ~AVSEEK_FORCE) {
      case SEEK_CUR:
        target = in->position + offset;
        break;
      case SEEK_END:
        target = size + offset;
        break;
      default:
        break;
    }
    if (target < 0 || target > size) return -1;
    in->position = target;
    return target;
  }
};

class FfmpegStream : public VideoStream {
 public:
  ~FfmpegStream() override {
    sws_freeContext(scaler);
    av_frame_free(&decodedFrame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    if (io) av_freep(&io->buffer);
    avio_context_free(&io);
  }

  bool Open(std::shared_ptr<const std::string> bytes, std::string& error) {
    input.bytes = std::move(bytes);
    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferBytes));
    io = avio_alloc_context(buffer, kIoBufferBytes, 0, &input, &MemoryInput::Read, nullptr,
                            &MemoryInput::Seek);
    format = avformat_alloc_context();
    if (!buffer || !io || !format) return Fail(error, "out of memory");
    format->pb = io;
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    if (int rc = avformat_open_input(&format, nullptr, nullptr, nullptr); rc < 0)
      return Fail(error, "not a video (" + ErrorText(rc) + ")");
    if (int rc = avformat_find_stream_info(format, nullptr); rc < 0)
      return Fail(error, "no readable streams (" + ErrorText(rc) + ")");
    const AVCodec* decoder = nullptr;
    streamIndex = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (streamIndex < 0 || !decoder) return Fail(error, "no video stream that can be decoded");
    const AVStream* video = format->streams[streamIndex];
    const int width = video->codecpar->width, height = video->codecpar->height;
    if (width <= 0 || height <= 0 || width > VideoDecoder::maxSide || height > VideoDecoder::maxSide)
      return Fail(error, "a video of " + std::to_string(width) + " x " + std::to_string(height) +
                             " pixels, outside what is played");
    codec = avcodec_alloc_context3(decoder);
    if (!codec || avcodec_parameters_to_context(codec, video->codecpar) < 0)
      return Fail(error, "its codec cannot be set up");
    if (int rc = avcodec_open2(codec, decoder, nullptr); rc < 0)
      return Fail(error, "its codec cannot be opened (" + ErrorText(rc) + ")");
    AVRational rate = video->avg_frame_rate.num > 0 ? video->avg_frame_rate : video->r_frame_rate;
    frameSeconds = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 1.0 / 25;
    frameSeconds = std::clamp(frameSeconds, 1.0 / 120, 1.0);
    packet = av_packet_alloc();
    decodedFrame = av_frame_alloc();
    if (!packet || !decodedFrame) return Fail(error, "out of memory");
    this->width = width;
    this->height = height;
    return true;
  }

  int Width() const override { return width; }
  int Height() const override { return height; }
  double FrameSeconds() const override { return frameSeconds; }

  bool NextFrame(Image& out) override {
    while (true) {
      const int rc = avcodec_receive_frame(codec, decodedFrame);
      if (rc == 0) return Convert(out);
      if (rc != AVERROR(EAGAIN)) return false;  // the end, or a damaged stream
      if (draining) return false;
      if (!Feed()) {
        draining = true;
        avcodec_send_packet(codec, nullptr);
      }
    }
  }

  bool Rewind() override {
    if (av_seek_frame(format, streamIndex, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
    avcodec_flush_buffers(codec);
    draining = false;
    return true;
  }

 private:
  static bool Fail(std::string& error, const std::string& why) {
    error = why;
    return false;
  }

  // Sends the next packet of the video stream; false at the end of the input.
  bool Feed() {
    while (av_read_frame(format, packet) >= 0) {
      const bool ours = packet->stream_index == streamIndex;
      const bool sent = ours && avcodec_send_packet(codec, packet) >= 0;
      av_packet_unref(packet);
      if (sent) return true;
    }
    return false;
  }

  bool Convert(Image& out) {
    // A stream may change size mid-way; frames are always shown at the size it opened with.
    scaler = sws_getCachedContext(scaler, decodedFrame->width, decodedFrame->height,
                                  static_cast<AVPixelFormat>(decodedFrame->format), width, height,
                                  AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler) {
      av_frame_unref(decodedFrame);
      return false;
    }
    if (out.width != width || out.height != height) out = Image(width, height);
    uint8_t* planes[4] = {out.pixels.data(), nullptr, nullptr, nullptr};
    int strides[4] = {width * 4, 0, 0, 0};
    sws_scale(scaler, decodedFrame->data, decodedFrame->linesize, 0, decodedFrame->height, planes, strides);
    av_frame_unref(decodedFrame);
    for (size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;  // video is opaque
    return true;
  }

  MemoryInput input;
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* decodedFrame = nullptr;
  SwsContext* scaler = nullptr;
  int streamIndex = -1;
  int width = 0, height = 0;
  double frameSeconds = 1.0 / 25;
  bool draining = false;
};

}  // namespace

std::unique_ptr<VideoStream> FfmpegVideoDecoder::Open(std::shared_ptr<const std::string> bytes,
                                                      std::string& error) {
  if (!bytes || bytes->empty()) {
    error = "no bytes";
    return nullptr;
  }
  // Damaged input is reported by the player's own warning, not FFmpeg's lines on standard error.
  static const bool quiet = (av_log_set_level(AV_LOG_QUIET), true);
  (void)quiet;
  auto stream = std::make_unique<FfmpegStream>();
  if (!stream->Open(std::move(bytes), error)) return nullptr;
  return stream;
}

}  // namespace Engine
