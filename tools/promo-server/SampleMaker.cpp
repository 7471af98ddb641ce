// Makes the promotion server's sample data from its SVG art: PNG pictures through the game's own
// rasteriser, a JPEG picture and a short MPEG-4 video through FFmpeg's encoders.
//   promo-sample SOURCE_DIR OUTPUT_DIR
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "engine/backends/raster/CairoSvgRasterizer.h"
#include "engine/backends/raster/PngCodec.h"

namespace fs = std::filesystem;

namespace {

// 30 frames at 15 per second make a video of two seconds.
constexpr int kVideoFps = 15;
constexpr int kVideoFrames = 30;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// FFmpeg calls report failure as a negative number; zero and positive results pass.
void Check(int rc, const char* what) {
  if (rc < 0) throw std::runtime_error(std::string(what) + " failed");
}

std::string Replace(std::string text, const std::string& key, const std::string& value) {
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
    text.replace(at, key.size(), value);
  return text;
}

// Straight RGBA to the encoder's YUV frame (the art is opaque, so premultiplying changes nothing).
AVFrame* ToYuv(const Engine::Image& image, AVPixelFormat format) {
  AVFrame* frame = av_frame_alloc();
  // av_frame_get_buffer sizes its planes from the format, width and height, so all three must be
  // set first.
  frame->format = format;
  frame->width = image.width;
  frame->height = image.height;
  Check(av_frame_get_buffer(frame, 0), "frame buffer");
  SwsContext* scaler = sws_getContext(image.width, image.height, AV_PIX_FMT_RGBA, image.width, image.height,
                                      format, SWS_BILINEAR, nullptr, nullptr, nullptr);
  const uint8_t* planes[1] = {image.pixels.data()};
  // Four bytes per RGBA pixel: a row of a 480-pixel picture takes 1920 bytes.
  const int strides[1] = {image.width * 4};
  sws_scale(scaler, planes, strides, 0, image.height, frame->data, frame->linesize);
  sws_freeContext(scaler);
  // The caller owns the frame and releases it with av_frame_free.
  return frame;
}

// Returns an opened encoder that the caller frees. All settings have to be in place before
// avcodec_open2, which reads them.
AVCodecContext* OpenEncoder(AVCodecID id, int width, int height, AVPixelFormat format, int fps,
                            int64_t bitRate) {
  const AVCodec* codec = avcodec_find_encoder(id);
  if (!codec) throw std::runtime_error("no encoder for " + std::string(avcodec_get_name(id)));
  AVCodecContext* context = avcodec_alloc_context3(codec);
  context->width = width;
  context->height = height;
  context->pix_fmt = format;
  // Timestamps count frames: at 15 fps, one unit is 1/15 of a second.
  context->time_base = {1, fps};
  context->framerate = {fps, 1};
  context->bit_rate = bitRate;
  context->gop_size = fps;
  // Puts the codec's setup data in the context instead of the packets; MP4 keeps it in the file's
  // header.
  context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  Check(avcodec_open2(context, codec, nullptr), "opening the encoder");
  return context;
}

// An MJPEG packet holds a complete JPEG image, so the single packet is written to the file as it
// is, with no container around it.
void WriteJpeg(const Engine::Image& image, const fs::path& file) {
  AVCodecContext* encoder =
      OpenEncoder(AV_CODEC_ID_MJPEG, image.width, image.height, AV_PIX_FMT_YUVJ420P, 1, 0);
  AVFrame* frame = ToYuv(image, AV_PIX_FMT_YUVJ420P);
  AVPacket* packet = av_packet_alloc();
  Check(avcodec_send_frame(encoder, frame), "encoding the picture");
  Check(avcodec_receive_packet(encoder, packet), "encoding the picture");
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(packet->data), packet->size);
  av_packet_free(&packet);
  av_frame_free(&frame);
  avcodec_free_context(&encoder);
}

// Renders the SVG template once per frame and feeds the pictures through encoder and muxer. The
// header must come before the first packet and the trailer after the last.
void WriteVideo(Engine::SvgRasterizer& rasterizer, const std::string& svg, const fs::path& file) {
  constexpr int width = 320, height = 240;
  AVFormatContext* format = nullptr;
  Check(avformat_alloc_output_context2(&format, nullptr, "mp4", file.string().c_str()), "the container");
  AVCodecContext* encoder =
      OpenEncoder(AV_CODEC_ID_MPEG4, width, height, AV_PIX_FMT_YUV420P, kVideoFps, 300000);
  AVStream* stream = avformat_new_stream(format, nullptr);
  // Copied only after the encoder is open, because opening it produces the setup data that the
  // stream needs.
  Check(avcodec_parameters_from_context(stream->codecpar, encoder), "stream parameters");
  // Only a wish: writing the header may change the stream's time base, which is why drain rescales
  // every packet. If the muxer settles on 1/15360, timestamp 1 becomes 1024.
  stream->time_base = encoder->time_base;
  Check(avio_open(&format->pb, file.string().c_str(), AVIO_FLAG_WRITE), "opening the file");
  Check(avformat_write_header(format, nullptr), "the header");
  AVPacket* packet = av_packet_alloc();
  auto drain = [&] {
    // One frame in need not mean one packet out. The loop ends when the encoder wants more input
    // or, after the flush, has nothing left.
    while (avcodec_receive_packet(encoder, packet) == 0) {
      av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
      packet->stream_index = stream->index;
      // The muxer takes over the packet's data and leaves the packet blank, ready for the next
      // round.
      Check(av_interleaved_write_frame(format, packet), "writing a frame");
    }
  };
  for (int i = 0; i < kVideoFrames; ++i) {
    // The pet walks across and back while bubbles rise.
    const double t = static_cast<double>(i) / kVideoFrames;
    // Half a sine wave: the offset is 0 at frame 0, 150 at frame 15 and back to 15 at frame 29.
    // Each frame starts from the untouched template, so its placeholders are still there.
    std::string frameSvg = Replace(svg, "{X}", std::to_string(static_cast<int>(150 * std::sin(t * M_PI))));
    for (int b = 1; b <= 3; ++b) {
      // The bubbles run a third of a cycle apart and start again at the bottom. At frame 15,
      // bubble 1 has risen 0.83 of the way, so its Y is 41.
      const double rise = std::fmod(t + b / 3.0, 1.0);
      frameSvg = Replace(frameSvg, "{B" + std::to_string(b) + "}", std::to_string(180 + 40 * b));
      frameSvg = Replace(frameSvg, "{Y" + std::to_string(b) + "}",
                         std::to_string(static_cast<int>(200 - 190 * rise)));
    }
    AVFrame* frame = ToYuv(rasterizer.Rasterize(frameSvg, width, height), AV_PIX_FMT_YUV420P);
    frame->pts = i;
    Check(avcodec_send_frame(encoder, frame), "encoding a frame");
    // The encoder holds its own reference to the data it still needs, so the frame can go right
    // after sending.
    av_frame_free(&frame);
    drain();
  }
  // A null frame tells the encoder that the input has ended; the drain after it collects packets
  // still held back.
  avcodec_send_frame(encoder, nullptr);
  drain();
  // Completes the MP4 index, so the file has to stay open until this is done.
  Check(av_write_trailer(format), "the trailer");
  avio_closep(&format->pb);
  av_packet_free(&packet);
  avcodec_free_context(&encoder);
  avformat_free_context(format);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: promo-sample SOURCE_DIR OUTPUT_DIR\n");
    return 2;
  }
  try {
    const fs::path source = argv[1], output = argv[2];
    const fs::path creatives = output / "creatives";
    fs::create_directories(creatives);
    Engine::CairoSvgRasterizer rasterizer(1);
    // Every entry in the folder is read as SVG, whatever its extension; the stem alone decides
    // what is made from it.
    for (const auto& entry : fs::directory_iterator(source / "art")) {
      const fs::path svgFile = entry.path();
      const std::string stem = svgFile.stem().string();
      const std::string svg = ReadText(svgFile);
      // This drawing is the template with the placeholders that WriteVideo fills in, so it becomes
      // the video and no still picture.
      if (stem == "pet_frame") {
        WriteVideo(rasterizer, svg, creatives / "pet_creative.mp4");
        continue;
      }
      // Icons come out square at 192 by 192, everything else at 480 by 360.
      const bool icon = stem.ends_with("_icon");
      const Engine::Image image = rasterizer.Rasterize(svg, icon ? 192 : 480, icon ? 192 : 360);
      // One picture is a JPEG, so both kinds of picture are served.
      if (stem == "garden_creative")
        WriteJpeg(image, creatives / (stem + ".jpg"));
      else if (std::string error = Engine::PngCodec::Write(image, creatives / (stem + ".png"));
               !error.empty())
        throw std::runtime_error(error);
    }
    // Overwriting lets the tool run again into the same folder; copy_file would otherwise fail on
    // an existing file.
    fs::copy_file(source / "promotion.json", output / "promotion.json", fs::copy_options::overwrite_existing);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "promo-sample: %s\n", e.what());
    return 1;
  }
  return 0;
}
