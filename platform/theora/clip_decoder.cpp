/*
 * Decodes an Ogg file with Theora video and optional Vorbis sound into BGRX frames and blocks of
 * float samples. Pages are read in file order and handed to the stream with their serial number;
 * packets are then drawn from either stream as needed, so reading for one also queues data for the
 * other. Before a frame is decoded, the sound is decoded up to that frame's end and gathered until
 * the caller takes it. Opening must succeed before anything is decoded or sought. A seek restarts
 * both codecs at an earlier page and drops output until the wanted frame and sample are reached.
 */
#include "platform/theora/clip_decoder.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <vorbis/codec.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/theora/yuv_to_bgrx.h"

namespace theora {
namespace {

constexpr long kReadChunk = 64 * 1024;
// First size of the window searched at the end of the file; FindLastFrame doubles it until a
// Theora position turns up.
constexpr long kTailChunk = 64 * 1024;

// A width of 640 gives 1024, while 512 stays 512; anything below 1 gives 1.
int NextPowerOfTwo(int n) {
  int p = 1;
  while (p < n) p <<= 1;
  return p;
}

// Feeds the sync layer from `file`; false at the end of the file.
bool ReadChunk(FILE* file, ogg_sync_state* sync) {
  char* buffer = ogg_sync_buffer(sync, kReadChunk);
  size_t got = std::fread(buffer, 1, kReadChunk, file);
  ogg_sync_wrote(sync, static_cast<long>(got));
  return got > 0;
}

// Next page of `file` through `sync`; `offset` follows the file offset of the bytes consumed and
// `pageStart` receives the offset of the page.
bool NextPageOf(FILE* file, ogg_sync_state* sync, int64_t* offset, ogg_page* page,
                int64_t* pageStart = nullptr) {
  for (;;) {
    // A positive result is the size of a complete page, a negative one the count of bytes skipped
    // to regain sync, and zero asks for more data. Skipped bytes must be added to the offset as
    // well, or later page positions would be wrong.
    long result = ogg_sync_pageseek(sync, page);
    if (result > 0) {
      if (pageStart) *pageStart = *offset;
      *offset += result;
      return true;
    }
    if (result < 0) {
      *offset -= result;
      continue;
    }
    if (!ReadChunk(file, sync)) return false;
  }
}

}  // namespace

// Holds the file, the codec states and the seek bookkeeping. The flags hasTheora, hasVorbis and
// vorbisReady tell which of the C structures have been set up and so may be used and cleared.
struct ClipDecoder::Impl {
  FILE* file = nullptr;
  ogg_sync_state sync;
  int64_t offset = 0;     // file offset of the first byte the sync layer has not consumed
  int64_t dataStart = 0;  // first page after the headers

  bool hasTheora = false;
  ogg_stream_state theoraStream;
  th_info info;
  th_comment comment;
  th_setup_info* setup = nullptr;
  th_dec_ctx* decoder = nullptr;

  bool hasVorbis = false;
  bool vorbisReady = false;
  ogg_stream_state vorbisStream;
  vorbis_info vorbisInfo;
  vorbis_comment vorbisComment;
  vorbis_dsp_state dsp;
  vorbis_block block;

  ClipFormat format;
  int64_t nextFrame = 0;   // number of the frame the next packet decodes to
  int64_t skipBefore = 0;  // frames before this are decoded but not delivered
  bool syncing = false;    // after a seek: skip packets until one carries a granule position

  bool audioKnown = true;  // audioEnd is the position of the sound decoded so far
  int64_t audioEnd = 0;
  // Sound before this sample position is decoded but not delivered, the counterpart of skipBefore
  // for frames.
  int64_t audioSkipBefore = 0;
  bool audioEos = false;
  AudioBlock pending;

  Impl() {
    ogg_sync_init(&sync);
    th_info_init(&info);
    th_comment_init(&comment);
    vorbis_info_init(&vorbisInfo);
    vorbis_comment_init(&vorbisComment);
  }

  ~Impl() {
    // The block and synthesis state go before the vorbis_info they were built on. The flags matter
    // because opening can fail at any stage, leaving the later structures uninitialized.
    if (vorbisReady) {
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    if (hasVorbis) ogg_stream_clear(&vorbisStream);
    vorbis_comment_clear(&vorbisComment);
    vorbis_info_clear(&vorbisInfo);
    if (decoder) th_decode_free(decoder);
    if (setup) th_setup_free(setup);
    if (hasTheora) ogg_stream_clear(&theoraStream);
    th_comment_clear(&comment);
    th_info_clear(&info);
    ogg_sync_clear(&sync);
    if (file) std::fclose(file);
  }

  bool NextPage(ogg_page* page) { return NextPageOf(file, &sync, &offset, page); }

  void Dispatch(ogg_page* page) {
    int serial = ogg_page_serialno(page);
    // Pages of other streams match neither serial number and are dropped here.
    if (hasTheora && serial == theoraStream.serialno) {
      ogg_stream_pagein(&theoraStream, page);
    } else if (hasVorbis && serial == vorbisStream.serialno) {
      ogg_stream_pagein(&vorbisStream, page);
      if (ogg_page_eos(page)) audioEos = true;
    }
  }

  // Identifies the streams from their first pages; the first Theora and Vorbis streams win.
  bool ReadFirstPages(std::string* error) {
    ogg_page page;
    bool sawPage = false;
    for (;;) {
      if (!NextPage(&page)) {
        *error = sawPage ? "the file ends before any video data" : "not an Ogg file";
        return false;
      }
      sawPage = true;
      // Ogg puts the first pages of all streams ahead of any other page, so this one ends the
      // search. It is already consumed from the sync layer and has to be dispatched now, or its
      // header packets would be lost.
      if (!ogg_page_bos(&page)) {
        Dispatch(&page);
        return true;
      }
      ogg_stream_state test;
      ogg_stream_init(&test, ogg_page_serialno(&page));
      ogg_stream_pagein(&test, &page);
      ogg_packet packet;
      if (ogg_stream_packetout(&test, &packet) == 1) {
        if (!hasTheora && th_decode_headerin(&info, &comment, &setup, &packet) > 0) {
          // The plain copy takes over the buffers that test owns, so the loop continues past the
          // clear below, which would free them.
          theoraStream = test;
          hasTheora = true;
          continue;
        }
        if (!hasVorbis && vorbis_synthesis_headerin(&vorbisInfo, &vorbisComment, &packet) == 0) {
          vorbisStream = test;
          hasVorbis = true;
          continue;
        }
      }
      ogg_stream_clear(&test);
    }
  }

  bool ReadHeaderPackets(std::string* error) {
    int theoraHeaders = 1;
    // Without sound the count starts at its goal, which keeps the loops below away from the
    // uninitialized Vorbis stream.
    int vorbisHeaders = hasVorbis ? 1 : 3;
    while (theoraHeaders < 3 || vorbisHeaders < 3) {
      ogg_packet packet;
      // Stopping at three headers leaves any later packet queued in the stream for decoding.
      while (theoraHeaders < 3 && ogg_stream_packetout(&theoraStream, &packet) == 1) {
        if (th_decode_headerin(&info, &comment, &setup, &packet) <= 0) {
          *error = "bad Theora header";
          return false;
        }
        ++theoraHeaders;
      }
      while (vorbisHeaders < 3 && ogg_stream_packetout(&vorbisStream, &packet) == 1) {
        if (vorbis_synthesis_headerin(&vorbisInfo, &vorbisComment, &packet) != 0) {
          *error = "bad Vorbis header";
          return false;
        }
        ++vorbisHeaders;
      }
      if (theoraHeaders < 3 || vorbisHeaders < 3) {
        ogg_page page;
        if (!NextPage(&page)) {
          *error = "the file ends inside the headers";
          return false;
        }
        Dispatch(&page);
      }
    }
    return true;
  }

  int64_t FrameOf(int64_t granule) const { return th_granule_frame(decoder, granule); }
  int64_t KeyframeOf(int64_t granule) const {
    int shift = info.keyframe_granule_shift;
    // A granule position holds the keyframe's part above the shift and the distance from it in the
    // low bits. With a shift of 6, 645 is 10 * 64 + 5 and becomes 640, the position of the
    // keyframe itself.
    return th_granule_frame(decoder, (granule >> shift) << shift);
  }

  int64_t FileSize() {
    // The sync layer goes on reading from the current file position, so it must be put back after
    // measuring.
    const int64_t resume = ftello(file);
    fseeko(file, 0, SEEK_END);
    const int64_t size = ftello(file);
    fseeko(file, resume, SEEK_SET);
    return size;
  }

  // Number of the last frame, from the Theora pages at the end of the file (-1 when none).
  int64_t FindLastFrame(int64_t size) {
    int64_t resume = ftello(file);
    int64_t last = -1;
    // A separate sync state leaves the main one undisturbed. The window may begin in the middle of
    // a page; the sync layer skips to the next whole one. The search ends when a frame is found or
    // the window already reaches back to the first data page.
    for (int64_t chunk = kTailChunk; last < 0; chunk *= 2) {
      int64_t begin = std::max(dataStart, size - chunk);
      fseeko(file, begin, SEEK_SET);
      ogg_sync_state tail;
      ogg_sync_init(&tail);
      ogg_page page;
      int64_t at = begin;
      while (NextPageOf(file, &tail, &at, &page)) {
        int64_t granule = ogg_page_granulepos(&page);
        if (ogg_page_serialno(&page) == theoraStream.serialno && granule >= 0) {
          last = std::max(last, FrameOf(granule));
        }
      }
      ogg_sync_clear(&tail);
      if (begin == dataStart) break;
    }
    fseeko(file, resume, SEEK_SET);
    return last;
  }

  // The header values the player computes with, judged before the codec allocates a frame.
  bool CheckHeaders(int maxFrameSide, std::string* error) const {
    const int64_t side = std::min(maxFrameSide, kMaxFrameSide);
    if (info.frame_width > side || info.frame_height > side) {
      *error = "the frame size " + std::to_string(info.frame_width) + " x " +
               std::to_string(info.frame_height) + " is larger than the renderer takes (" +
               std::to_string(side) + " x " + std::to_string(side) + ")";
      return false;
    }
    if (info.pic_width == 0 || info.pic_height == 0) {
      *error = "unsupported Theora stream (empty picture)";
      return false;
    }
    // Zero would break the divisions by the rate, and values above INT_MAX would not survive the
    // casts to int in Open.
    if (info.fps_numerator == 0 || info.fps_denominator == 0 || info.fps_numerator > INT_MAX ||
        info.fps_denominator > INT_MAX) {
      *error = "unsupported frame rate " + std::to_string(info.fps_numerator) + "/" +
               std::to_string(info.fps_denominator);
      return false;
    }
    if (hasVorbis && (vorbisInfo.rate <= 0 || vorbisInfo.rate > kMaxSoundRate)) {
      *error = "unsupported sound rate " + std::to_string(vorbisInfo.rate) + " Hz";
      return false;
    }
    return true;
  }

  bool Open(const std::string& path, bool powerOfTwoStride, int maxFrameSide, std::string* error) {
    file = std::fopen(path.c_str(), "rb");
    if (!file) {
      *error = "cannot open the file";
      return false;
    }
    if (!ReadFirstPages(error)) return false;
    if (!hasTheora) {
      *error = "no Theora video stream";
      return false;
    }
    if (!ReadHeaderPackets(error) || !CheckHeaders(maxFrameSide, error)) return false;
    decoder = th_decode_alloc(&info, setup);
    if (!decoder) {
      *error = "unsupported Theora stream";
      return false;
    }
    // The offset counts consumed pages, whereas the file position is further on by what the sync
    // layer still buffers.
    dataStart = offset;
    const int64_t fileSize = FileSize();
    // Every frame takes at least the one byte of its packet's length in the file.
    const int64_t lastFrame = FindLastFrame(fileSize);
    // Frame numbers come from the file's own granule positions. For a file of 1000 bytes, a last
    // frame of 999 passes and 1000 is refused.
    if (lastFrame >= fileSize) {
      *error = "the last frame number " + std::to_string(lastFrame) + " is beyond what the " +
               std::to_string(fileSize) + "-byte file holds";
      return false;
    }
    if (hasVorbis) {
      vorbis_synthesis_init(&dsp, &vorbisInfo);
      vorbis_block_init(&dsp, &block);
      vorbisReady = true;
      format.audioChannels = vorbisInfo.channels;
      format.audioRate = static_cast<int>(vorbisInfo.rate);
      pending.channels.resize(format.audioChannels);
    }
    format.width = static_cast<int>(info.pic_width);
    format.height = static_cast<int>(info.pic_height);
    format.stride = powerOfTwoStride ? NextPowerOfTwo(format.width) : format.width;
    format.fpsNumerator = static_cast<int>(info.fps_numerator);
    format.fpsDenominator = static_cast<int>(info.fps_denominator);
    format.fps = static_cast<double>(info.fps_numerator) / info.fps_denominator;
    // Frames count from 0. When no Theora position was found the last frame is -1, which gives a
    // count and a duration of zero.
    format.frameCount = lastFrame + 1;
    format.duration = format.frameCount / format.fps;
    return true;
  }

  void AcceptPcm(float** pcm, int samples) {
    int64_t start;
    if (dsp.granulepos >= 0) {
      // The granule position marks the end of the decoded samples. At 5000 with 1024 samples the
      // block starts at 3976; if sound before 4400 is to be skipped, 424 samples go and 600 are
      // kept, starting at 4400.
      start = dsp.granulepos - samples;
    } else if (audioKnown) {
      start = audioEnd;
    } else {
      return;  // position unknown until the first granule after a seek
    }
    audioKnown = true;
    // Updated even when the samples are dropped below, since DecodeAudioUntil measures its
    // progress by it.
    audioEnd = start + samples;
    int skip = static_cast<int>(std::clamp<int64_t>(audioSkipBefore - start, 0, samples));
    if (skip == samples) return;
    // The start belongs to the first sample of the gathered block, so appending to a block that
    // has samples leaves it alone.
    if (pending.Samples() == 0) pending.start = start + skip;
    for (int c = 0; c < format.audioChannels; ++c) {
      pending.channels[c].insert(pending.channels[c].end(), pcm[c] + skip, pcm[c] + samples);
    }
  }

  // False when no audio packet is buffered.
  bool DecodeAudioPacket() {
    ogg_packet packet;
    int result = ogg_stream_packetout(&vorbisStream, &packet);
    if (result == 0) return false;
    if (result < 0) return true;  // a gap in the data; the next packet follows
    if (vorbis_synthesis(&block, &packet) == 0) vorbis_synthesis_blockin(&dsp, &block);
    float** pcm;
    int samples;
    while ((samples = vorbis_synthesis_pcmout(&dsp, &pcm)) > 0) {
      AcceptPcm(pcm, samples);
      // Marks the samples as consumed; without it the loop would be given the same ones again.
      vorbis_synthesis_read(&dsp, samples);
    }
    return true;
  }

  void DecodeAudioUntil(double seconds) {
    if (!hasVorbis) return;
    // While the position is unknown after a seek, audioEnd says nothing about progress, so packets
    // are decoded until a granule position settles it.
    while (!audioKnown || audioEnd < seconds * format.audioRate) {
      if (DecodeAudioPacket()) continue;
      // Once the sound stream has ended, reading on would only pull the rest of the video into
      // memory.
      if (audioEos) return;
      ogg_page page;
      if (!NextPage(&page)) return;
      Dispatch(&page);
    }
  }

  bool DecodeFrame(uint32_t* bgrx, int64_t* frameNumber) {
    for (;;) {
      // The sound is fetched to the end of the coming frame. With nextFrame 9 at 25 fps that is
      // 0.4 seconds, or 17640 samples at 44100 Hz.
      DecodeAudioUntil((nextFrame + 1) / format.fps);
      ogg_packet packet;
      int result = ogg_stream_packetout(&theoraStream, &packet);
      if (result == 0) {
        ogg_page page;
        if (!NextPage(&page)) {
          // No more video can come, so the sound still left is decoded to its end before reporting
          // the end of the clip.
          DecodeAudioUntil(std::numeric_limits<double>::infinity());
          return false;
        }
        Dispatch(&page);
        continue;
      }
      if (result < 0) continue;
      if (syncing) {
        // Ogg gives a position to the last packet that ends on a page. That packet is skipped too,
        // and decoding begins with the one after it, which is why FindSeekStart picks a page that
        // ends before the keyframe.
        if (packet.granulepos >= 0) {
          // The decoder numbers the next packet with the frame of the position it is given.
          ogg_int64_t next = packet.granulepos + 1;
          th_decode_ctl(decoder, TH_DECCTL_SET_GRANPOS, &next, sizeof(next));
          nextFrame = FrameOf(next);
          syncing = false;
        }
        continue;
      }
      ogg_int64_t granule = -1;
      // A packet that repeats the previous picture returns a positive code, so it passes this test
      // and is delivered as a frame of its own.
      if (th_decode_packetin(decoder, &packet, &granule) < 0) continue;  // corrupt: skip it
      int64_t number = FrameOf(granule);
      nextFrame = number + 1;
      // Frames before the target have to be decoded all the same, because later ones are built
      // from them.
      if (number < skipBefore) continue;
      th_ycbcr_buffer planes;
      th_decode_ycbcr_out(decoder, planes);
      YuvToBgrx(planes, info.pixel_fmt, static_cast<int>(info.pic_x), static_cast<int>(info.pic_y),
                format.width, format.height, bgrx, format.stride);
      *frameNumber = number;
      return true;
    }
  }

  // Where decoding must start to reach frame `target` and sample `sample`: before the frame's
  // keyframe and two sound pages before the sample's page (the first sound packet read decodes
  // to nothing). Returns the offset and whether it lies after the start of the data, where
  // packets must be skipped until one carries a granule position.
  std::pair<int64_t, bool> FindSeekStart(int64_t target, int64_t sample) {
    if (target <= 0 && sample <= 0) return {dataStart, false};
    struct PageEnd {
      int64_t offset;
      int64_t lastFrame;
    };
    std::vector<PageEnd> videoPages;
    int64_t soundPages[2] = {dataStart, dataStart};  // the last two before the sample's page
    int64_t soundStart = -1;
    int64_t keyframe = -1;
    int64_t previousKey = 0;
    fseeko(file, dataStart, SEEK_SET);
    ogg_sync_state scan;
    ogg_sync_init(&scan);
    ogg_page page;
    int64_t at = dataStart;
    int64_t pageStart = 0;
    while ((keyframe < 0 || (hasVorbis && soundStart < 0)) &&
           NextPageOf(file, &scan, &at, &page, &pageStart)) {
      const int64_t granule = ogg_page_granulepos(&page);
      const int serial = ogg_page_serialno(&page);
      // No packet ends on such a page, so it has no position to compare.
      if (granule < 0) continue;
      if (serial == theoraStream.serialno && keyframe < 0) {
        const int64_t last = FrameOf(granule);
        const int64_t key = KeyframeOf(granule);
        // For target 130, a page ending at frame 140 with its latest keyframe at 128 gives 128. If
        // that keyframe is 135, the one noted from the preceding video page is used.
        if (last >= target) {
          // A keyframe after the target on this page: the target belongs to the previous one.
          keyframe = key <= target ? key : previousKey;
        } else {
          videoPages.push_back({pageStart, last});
          previousKey = key;
        }
      } else if (hasVorbis && serial == vorbisStream.serialno && soundStart < 0) {
        // If the sample lies on the fifth sound page, the two remembered are the third and fourth,
        // and reading starts at the third. Near the beginning the slots still hold dataStart.
        if (granule >= sample) {
          soundStart = soundPages[0];
        } else {
          soundPages[0] = soundPages[1];
          soundPages[1] = pageStart;
        }
      }
    }
    ogg_sync_clear(&scan);
    if (keyframe < 0) keyframe = previousKey;
    int64_t start = dataStart;
    for (auto it = videoPages.rbegin(); it != videoPages.rend(); ++it) {
      // The comparison is strict because syncing uses up the last packet of the chosen page; were
      // that the keyframe, the frames after it would lack their reference. When no page qualifies,
      // decoding starts at the first data page.
      if (it->lastFrame < keyframe) {
        start = it->offset;
        break;
      }
    }
    // Both streams are read from one file position, so the earlier of the two starts has to serve.
    if (soundStart >= 0) start = std::min(start, soundStart);  // none: the sound has ended
    return {start, start != dataStart};
  }

  void Seek(double seconds) {
    // Keeps the upper bound of the clamp at 0 for a clip without frames.
    int64_t last = std::max<int64_t>(format.frameCount - 1, 0);
    int64_t target = std::clamp<int64_t>(PositionAt(seconds, format.fps), 0, last);
    const int64_t sample = hasVorbis ? PositionAt(std::max(seconds, 0.0), format.audioRate) : 0;
    auto [start, midStream] = FindSeekStart(target, sample);
    // File position, sync buffer and offset have to move together; leftover bytes in the buffer
    // would be taken for data at the new place.
    fseeko(file, start, SEEK_SET);
    ogg_sync_reset(&sync);
    offset = start;
    ogg_stream_reset(&theoraStream);
    th_decode_free(decoder);
    // A new decoder has no reference frames and counts from the beginning, which suits a start at
    // dataStart, where no position is set. It is built from the setup data, which is therefore
    // kept until destruction.
    decoder = th_decode_alloc(&info, setup);
    syncing = midStream;
    nextFrame = 0;
    skipBefore = target;
    if (hasVorbis) {
      ogg_stream_reset(&vorbisStream);
      vorbis_synthesis_restart(&dsp);
      // From the start of the data the sound is known to begin at sample 0; elsewhere its position
      // has to wait for a granule position.
      audioKnown = !midStream;
      audioEnd = 0;
      audioSkipBefore = sample;
      audioEos = false;
      // Sound gathered before the seek but not yet taken is discarded. The channel vectors
      // themselves stay, as AcceptPcm indexes them.
      for (auto& channel : pending.channels) channel.clear();
    }
  }
};

ClipDecoder::ClipDecoder() : impl_(std::make_unique<Impl>()) {}
ClipDecoder::~ClipDecoder() = default;

bool ClipDecoder::Open(const std::string& path, bool powerOfTwoStride, int maxFrameSide,
                       std::string* error) {
  return impl_->Open(path, powerOfTwoStride, maxFrameSide, error);
}

const ClipFormat& ClipDecoder::GetFormat() const { return impl_->format; }

bool ClipDecoder::DecodeFrame(uint32_t* bgrx, int64_t* frameNumber) {
  return impl_->DecodeFrame(bgrx, frameNumber);
}

void ClipDecoder::Seek(double seconds) { impl_->Seek(seconds); }

void ClipDecoder::TakeAudio(AudioBlock* block) {
  // What the caller's block held before is thrown away. The replacement needs one empty vector per
  // channel, since AcceptPcm appends by channel index without resizing.
  std::swap(*block, impl_->pending);
  impl_->pending.channels.assign(impl_->format.audioChannels, {});
  impl_->pending.start = 0;
}

}  // namespace theora
