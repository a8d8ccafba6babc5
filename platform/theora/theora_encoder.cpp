/*
 * Turns a set of settings into a complete Ogg file, generating the pictures and sound itself
 * unless callbacks supply them. EncodeTheoraClip checks the settings, sets up Theora and, for
 * clips with sound, Vorbis, writes the headers, and then for each frame sends the frame's sound
 * and after it the picture through a page writer. The library state and the file sit in one struct
 * whose destructor releases them, so an error can return at once.
 */
#include "platform/theora/theora_encoder.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace theora {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kMarkerSize = 16;

// Writes Ogg pages to a file it does not own. The first short write clears ok_ for good and later
// pages are skipped, so callers can test ok() once after many writes.
class Writer {
 public:
  explicit Writer(FILE* file) : file_(file) {}
  bool ok() const { return ok_; }

  void Page(const ogg_page& page) {
    ok_ = ok_ && std::fwrite(page.header, 1, page.header_len, file_) ==
                     static_cast<size_t>(page.header_len);
    ok_ = ok_ &&
          std::fwrite(page.body, 1, page.body_len, file_) == static_cast<size_t>(page.body_len);
  }
  // Writes everything buffered in the stream, ending the page.
  void Flush(ogg_stream_state* stream) {
    // The page points into the stream's own buffers, so it is written before the next call on the
    // stream. Forcing out even a short page is what gives each frame's data pages of its own.
    ogg_page page;
    while (ogg_stream_flush(stream, &page)) Page(page);
  }

 private:
  FILE* file_;
  bool ok_ = true;
};

struct Picture {
  int frameWidth;
  int frameHeight;
  std::vector<uint8_t> y, u, v;
};

// A smooth wave: moving pictures that compress like filmed ones rather than like noise.
const uint8_t* Wave() {
  static const auto table = [] {
    std::vector<uint8_t> values(256);
    // One sine period over 256 entries, with values from 1 to 127, so an index masked with 255
    // wraps without a jump.
    for (int i = 0; i < 256; ++i)
      values[i] = static_cast<uint8_t>(64 + 63 * std::sin(i * kPi / 128));
    return values;
  }();
  return table.data();
}

void DrawFrame(Picture* picture, int width, int height, int number) {
  const uint8_t* wave = Wave();
  const int cw = picture->frameWidth / 2;
  const bool markers = width >= 2 * kMarkerSize && height >= kMarkerSize;
  for (int row = 0; row < picture->frameHeight; ++row) {
    for (int column = 0; column < picture->frameWidth; ++column) {
      // Stays within 33 to 222: 32 + 1 + 0 at the lowest, 32 + 127 + 63 at the highest. The mask
      // also brings negative sums, such as 4 * column - row, into the table.
      int luma = 32 + wave[(column + 2 * row + 3 * number) & 255] +
                 wave[(4 * column - row + 5 * number) & 255] / 2;
      if (markers && row < kMarkerSize && column < 2 * kMarkerSize) {
        // The low hexadecimal digit is on the left, the high one on the right: frame 37 gives 5
        // and 2, so luma 86 and 44. Digit 15 gives 226, and the pattern repeats after 256 frames.
        int digit = column < kMarkerSize ? number % 16 : number / 16 % 16;
        luma = 16 + 14 * digit;
      }
      picture->y[row * picture->frameWidth + column] = static_cast<uint8_t>(luma);
    }
  }
  for (int row = 0; row < picture->frameHeight / 2; ++row) {
    for (int column = 0; column < cw; ++column) {
      bool marker = markers && row < kMarkerSize / 2 && column < kMarkerSize;
      picture->u[row * cw + column] = marker ? 128 : 64 + wave[(column - number) & 255];
      picture->v[row * cw + column] = marker ? 128 : 64 + wave[(2 * row + number) & 255];
    }
  }
}

// Clamps before rounding, since casting a value outside 0 to 255 would wrap: -3.2 gives 0 and
// 254.6 gives 255.
uint8_t ToByte(double value) { return static_cast<uint8_t>(std::lround(std::min(255.0, std::max(0.0, value)))); }

// Converts 0x00RRGGBB pixels to the picture's planes (BT.601, video range); the area beyond the
// picture, up to the frame's multiple of 16, stays black.
void ConvertFrame(Picture* picture, int width, int height, const std::vector<uint32_t>& rgb) {
  std::fill(picture->y.begin(), picture->y.end(), 16);
  std::fill(picture->u.begin(), picture->u.end(), 128);
  std::fill(picture->v.begin(), picture->v.end(), 128);
  const int cw = picture->frameWidth / 2;
  std::vector<double> cb(picture->u.size(), 0.0), cr(picture->v.size(), 0.0);
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const uint32_t pixel = rgb[static_cast<size_t>(row) * width + column];
      const double r = ((pixel >> 16) & 0xFF) / 255.0, g = ((pixel >> 8) & 0xFF) / 255.0, b = (pixel & 0xFF) / 255.0;
      picture->y[row * picture->frameWidth + column] = ToByte(16.0 + 65.481 * r + 128.553 * g + 24.966 * b);
      const size_t at = static_cast<size_t>(row / 2) * cw + column / 2;
      // Each pixel adds a quarter of its chroma, so a full 2 × 2 group averages out. Where an odd
      // width or height leaves a group incomplete, the absent pixels count as neutral: pure red
      // alone in its group gives cr 112 / 4 = 28, stored as 156.
      cb[at] += (-37.797 * r - 74.203 * g + 112.0 * b) / 4.0;
      cr[at] += (112.0 * r - 93.786 * g - 18.214 * b) / 4.0;
    }
  }
  for (size_t i = 0; i < cb.size(); ++i) {
    picture->u[i] = ToByte(128.0 + cb[i]);
    picture->v[i] = ToByte(128.0 + cr[i]);
  }
}

// Owns the library state and the output file for one call. The Theora info, comment and video
// stream must be initialised right after construction, because the destructor clears them without
// a flag; the sound parts are guarded by withSound and dspReady, which record how far the set-up
// got.
struct Encoder {
  ~Encoder() {
    if (theora) th_encode_free(theora);
    th_comment_clear(&theoraComment);
    th_info_clear(&theoraInfo);
    ogg_stream_clear(&videoStream);
    if (dspReady) {
      // The block refers to the dsp state and that to the info, so they are cleared in this order.
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    if (withSound) {
      vorbis_comment_clear(&vorbisComment);
      vorbis_info_clear(&vorbisInfo);
      ogg_stream_clear(&audioStream);
    }
    if (file) std::fclose(file);
  }

  FILE* file = nullptr;
  th_info theoraInfo;
  th_comment theoraComment;
  th_enc_ctx* theora = nullptr;
  ogg_stream_state videoStream;
  bool withSound = false;  // the Vorbis info, comment and stream are set up
  bool dspReady = false;
  vorbis_info vorbisInfo;
  vorbis_comment vorbisComment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state audioStream;
};

// The interval's limit of 64 matches the granule shift of 6 that EncodeTheoraClip sets, as 2^6 =
// 64. The sound rate is looked at only when there are channels.
bool ValidSettings(const TheoraEncodeSettings& s, std::string* error) {
  if (s.width < 1 || s.height < 1 || s.framesPerSecond < 1 || s.frameCount < 0) {
    *error = "bad picture size, frame rate or frame count";
  } else if (s.keyframeInterval < 1 || s.keyframeInterval > 64 || s.quality < 0 || s.quality > 63) {
    *error = "bad keyframe interval or quality";
  } else if (s.audioChannels < 0 || (s.audioChannels > 0 && s.audioRate < 8000)) {
    *error = "bad sound settings";
  } else {
    return true;
  }
  return false;
}

// Submits the tone's samples [from, to) and writes them out. Like the pictures, the sound gets
// a page per video frame: both stay close together in the file and seeking is precise.
void EncodeTone(Encoder* e, Writer* writer, const TheoraEncodeSettings& s, int64_t from,
                int64_t to) {
  const int count = static_cast<int>(to - from);
  if (count > 0) {
    float** buffer = vorbis_analysis_buffer(&e->dsp, count);
    for (int c = 0; c < s.audioChannels; ++c) {
      // The phase comes from the absolute sample index, so the tone runs on without a click from
      // one call to the next.
      const double step = 2.0 * kPi * s.toneHz * (c + 1) / s.audioRate;
      for (int i = 0; i < count; ++i) {
        buffer[c][i] = s.soundSample ? s.soundSample(c, from + i)
                                     : s.toneAmplitude * static_cast<float>(std::sin(step * (from + i)));
      }
    }
  }
  vorbis_analysis_wrote(&e->dsp, count);  // 0 marks the end of the sound
  ogg_packet packet;
  // Vorbis holds samples back until a block is full, so one call may give no packet or several.
  while (vorbis_analysis_blockout(&e->dsp, &e->block) == 1) {
    vorbis_analysis(&e->block, nullptr);
    vorbis_bitrate_addblock(&e->block);
    while (vorbis_bitrate_flushpacket(&e->dsp, &packet))
      ogg_stream_packetin(&e->audioStream, &packet);
  }
  writer->Flush(&e->audioStream);
}

}  // namespace

bool EncodeTheoraClip(const std::string& path, const TheoraEncodeSettings& s, std::string* error) {
  if (!ValidSettings(s, error)) return false;
  Encoder e;
  th_info_init(&e.theoraInfo);
  th_comment_init(&e.theoraComment);
  ogg_stream_init(&e.videoStream, 0x7e0a);
  // Theora codes whole 16 × 16 blocks, so the frame is rounded up while the picture size keeps the
  // real one: 100 becomes 112, 48 stays 48.
  e.theoraInfo.frame_width = (s.width + 15) & ~15;
  e.theoraInfo.frame_height = (s.height + 15) & ~15;
  e.theoraInfo.pic_width = s.width;
  e.theoraInfo.pic_height = s.height;
  e.theoraInfo.fps_numerator = s.framesPerSecond;
  e.theoraInfo.fps_denominator = 1;
  e.theoraInfo.aspect_numerator = 1;
  e.theoraInfo.aspect_denominator = 1;
  e.theoraInfo.pixel_fmt = TH_PF_420;
  e.theoraInfo.quality = s.quality;
  e.theoraInfo.keyframe_granule_shift = 6;
  e.theora = th_encode_alloc(&e.theoraInfo);
  if (!e.theora) {
    *error = "the Theora encoder refused the settings";
    return false;
  }
  ogg_uint32_t interval = static_cast<ogg_uint32_t>(s.keyframeInterval);
  th_encode_ctl(e.theora, TH_ENCCTL_SET_KEYFRAME_FREQUENCY_FORCE, &interval, sizeof(interval));
  int speed = 0;
  if (th_encode_ctl(e.theora, TH_ENCCTL_GET_SPLEVEL_MAX, &speed, sizeof(speed)) == 0) {
    th_encode_ctl(e.theora, TH_ENCCTL_SET_SPLEVEL, &speed, sizeof(speed));
  }

  if (s.audioChannels > 0) {
    e.withSound = true;
    vorbis_info_init(&e.vorbisInfo);
    vorbis_comment_init(&e.vorbisComment);
    ogg_stream_init(&e.audioStream, 0x50d1);
    if (vorbis_encode_init_vbr(&e.vorbisInfo, s.audioChannels, s.audioRate, 0.3f) != 0 ||
        vorbis_analysis_init(&e.dsp, &e.vorbisInfo) != 0) {
      *error = "the Vorbis encoder refused the settings";
      return false;
    }
    e.dspReady = true;
    vorbis_block_init(&e.dsp, &e.block);
  }

  // Opened only after the encoders took the settings, so refused settings leave an existing file
  // at this path untouched. Later failures leave a partial file.
  e.file = std::fopen(path.c_str(), "wb");
  if (!e.file) {
    *error = "cannot create " + path;
    return false;
  }
  Writer writer(e.file);

  // Headers: each stream's first page first, then the rest, flushed before any data.
  ogg_packet packet;
  th_encode_flushheader(e.theora, &e.theoraComment, &packet);
  ogg_stream_packetin(&e.videoStream, &packet);
  writer.Flush(&e.videoStream);
  if (e.withSound) {
    ogg_packet id, comment, code;
    vorbis_analysis_headerout(&e.dsp, &e.vorbisComment, &id, &comment, &code);
    ogg_stream_packetin(&e.audioStream, &id);
    writer.Flush(&e.audioStream);
    ogg_stream_packetin(&e.audioStream, &comment);
    ogg_stream_packetin(&e.audioStream, &code);
  }
  // Gives the remaining Theora headers and returns 0 when none is left. Packets are copied into
  // the stream, so one variable serves them all.
  while (th_encode_flushheader(e.theora, &e.theoraComment, &packet) > 0) {
    ogg_stream_packetin(&e.videoStream, &packet);
  }
  writer.Flush(&e.videoStream);
  if (e.withSound) writer.Flush(&e.audioStream);

  Picture picture{static_cast<int>(e.theoraInfo.frame_width),
                  static_cast<int>(e.theoraInfo.frame_height),
                  {},
                  {},
                  {}};
  picture.y.resize(picture.frameWidth * picture.frameHeight);
  picture.u.resize(picture.y.size() / 4);
  picture.v.resize(picture.y.size() / 4);
  // These descriptors keep raw pointers into the picture's vectors, which must not be resized from
  // here on.
  th_ycbcr_buffer planes;
  planes[0] = {picture.frameWidth, picture.frameHeight, picture.frameWidth, picture.y.data()};
  planes[1] = {picture.frameWidth / 2, picture.frameHeight / 2, picture.frameWidth / 2,
               picture.u.data()};
  planes[2] = {picture.frameWidth / 2, picture.frameHeight / 2, picture.frameWidth / 2,
               picture.v.data()};

  std::vector<uint32_t> pixels(s.drawFrame ? static_cast<size_t>(s.width) * s.height : 0);
  const auto sampleAt = [&](int frame) {
    // Boundaries are computed from the clip's start, so rounding does not accumulate: 11025 Hz at
    // 10 frames per second gives 0, 1102 and 2205, hence frames of 1102 and 1103 samples.
    return static_cast<int64_t>(frame) * s.audioRate / s.framesPerSecond;
  };
  for (int n = 0; n < s.frameCount && writer.ok(); ++n) {
    if (e.withSound) EncodeTone(&e, &writer, s, sampleAt(n), sampleAt(n + 1));
    if (s.drawFrame) {
      // The same vector is passed each time and must keep its size of width × height, because
      // ConvertFrame indexes it by that.
      s.drawFrame(n, &pixels);
      ConvertFrame(&picture, s.width, s.height, pixels);
    } else {
      DrawFrame(&picture, s.width, s.height, n);
    }
    if (th_encode_ycbcr_in(e.theora, planes) != 0) {
      *error = "the Theora encoder refused a frame";
      return false;
    }
    // Lets Theora mark its final packet as the end of the stream.
    const int last = n + 1 == s.frameCount;
    while (th_encode_packetout(e.theora, last, &packet) > 0) {
      ogg_stream_packetin(&e.videoStream, &packet);
    }
    writer.Flush(&e.videoStream);
  }
  if (e.withSound) {
    EncodeTone(&e, &writer, s, 0, 0);
    writer.Flush(&e.audioStream);
  }
  writer.Flush(&e.videoStream);
  // Flushing here brings a failed last write to light; the fclose in the destructor ignores its
  // result.
  if (!writer.ok() || std::fflush(e.file) != 0) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace theora
