/*
 * Encodes a whole sound held in memory into an Ogg Vorbis stream in a byte vector. Three header
 * packets go first; the samples then pass in chunks through analysis, which yields blocks, then
 * packets, then Ogg pages that are appended to the output. A final empty chunk tells the encoder
 * to finish.
 */
#include "platform/bass/vorbis_encoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace bass {
namespace {

// Header and body lie in separate buffers owned by libogg, so they are copied before the next page
// is asked for.
void AppendPage(std::vector<uint8_t>* out, const ogg_page& page) {
  out->insert(out->end(), page.header, page.header + page.header_len);
  out->insert(out->end(), page.body, page.body + page.body_len);
}

}  // namespace

bool EncodeOggVorbis(const std::vector<float>& samples, uint32_t rate, uint32_t channels, float quality,
                     std::vector<uint8_t>* out, std::string* error) {
  out->clear();
  if (channels == 0) {
    *error = "no channels";
    return false;
  }
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, static_cast<long>(channels), static_cast<long>(rate), quality) != 0) {
    vorbis_info_clear(&info);
    *error = "the Vorbis encoder refused the format";
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);
  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  // Flushing closes the page even when it is not full, so the audio starts on a fresh page, as Ogg
  // Vorbis requires.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

  // Values left over from an incomplete last frame are dropped.
  const size_t frames = samples.size() / channels;
  constexpr size_t kChunk = 1024;
  for (size_t done = 0;; done += kChunk) {
    // For 2500 frames the counts are 1024, 1024, 452 and 0; the inner minimum keeps the
    // subtraction from wrapping once done has passed the end.
    const size_t count = std::min(kChunk, frames - std::min(done, frames));
    if (count > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
      for (size_t i = 0; i < count; ++i) {
        for (uint32_t c = 0; c < channels; ++c) buffer[c][i] = samples[(done + i) * channels + c];
      }
    }
    vorbis_analysis_wrote(&dsp, static_cast<int>(count));  // 0 marks the end
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) AppendPage(out, page);
      }
    }
    // Leaving only after the empty write lets the loop above drain the last blocks; an input
    // without frames gets here on the first pass.
    if (count == 0) break;
  }
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);
  // The block and the analysis state refer to the info, so it is cleared last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return true;
}

}  // namespace bass
