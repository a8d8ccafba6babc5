#include <vorbis/vorbisfile.h>

#include "platform/bass/bass.h"
#include "platform/bass/decoder.h"

namespace bass {
namespace {

size_t ReadVorbisBytes(void* out, size_t size, size_t count, void* source) {
  if (size == 0) return 0;
  return static_cast<ByteSource*>(source)->Read(out, size * count) / size;
}

int SeekVorbisBytes(void* source, ogg_int64_t offset, int whence) {
  return static_cast<ByteSource*>(source)->Seek(offset, whence) ? 0 : -1;
}

long TellVorbisBytes(void* source) { return static_cast<long>(static_cast<ByteSource*>(source)->Tell()); }

// Opens the decoder on the bytes from their start; the result of ov_open_callbacks.
int OpenFile(ByteSource& bytes, OggVorbis_File* file) {
  const ov_callbacks callbacks = {ReadVorbisBytes, SeekVorbisBytes, nullptr, TellVorbisBytes};
  bytes.Seek(0, SEEK_SET);
  return ov_open_callbacks(&bytes, file, nullptr, 0, callbacks);
}

// A decoder that has once failed is never called again but to be cleared: libvorbis 1.3.7
// keeps the codebooks of a failed decoder set-up half built, and a later seek sets the decoder
// up on them and then divides by zero decoding (seen with a damaged codebook length, after
// reading had stopped at the error). Going back to the start opens a fresh decoder instead.
class VorbisSource : public PcmSource {
 public:
  VorbisSource(std::unique_ptr<ByteSource> bytes, OggVorbis_File* file, uint32_t rate, uint32_t channels)
      : PcmSource(rate, channels), bytes_(std::move(bytes)), file_(file) {
    const ogg_int64_t total = ov_pcm_total(file_, -1);
    length_ = total >= 0 ? static_cast<uint64_t>(total) : kUnknownLength;
  }
  ~VorbisSource() override {
    if (open_) ov_clear(file_);
    delete file_;
  }

  uint64_t Length() const override { return length_; }

  size_t Read(float* out, size_t frames) override {
    size_t done = 0;
    while (done < frames && usable()) {
      float** pcm = nullptr;
      int section = 0;
      const long got = ov_read_float(file_, &pcm, static_cast<int>(std::min<size_t>(frames - done, 4096)), &section);
      if (got == OV_HOLE) continue;
      if (got < 0) failed_ = true;
      // A new link of a chained file with another layout ends the sound here.
      if (got <= 0 || static_cast<uint32_t>(ov_info(file_, section)->channels) != Channels()) break;
      for (long i = 0; i < got; ++i) {
        for (uint32_t c = 0; c < Channels(); ++c) out[(done + i) * Channels() + c] = pcm[c][i];
      }
      done += static_cast<size_t>(got);
    }
    return done;
  }

  bool Seek(uint64_t frame) override {
    if (frame == 0) return Reopen();
    if (!usable()) return false;
    if (ov_pcm_seek(file_, static_cast<ogg_int64_t>(frame)) != 0) failed_ = true;
    return !failed_;
  }

 private:
  bool usable() const { return open_ && !failed_; }

  bool Reopen() {
    if (open_) ov_clear(file_);
    open_ = OpenFile(*bytes_, file_) >= 0;
    failed_ = false;
    return open_;
  }

  std::unique_ptr<ByteSource> bytes_;
  OggVorbis_File* file_;
  uint64_t length_;
  bool open_ = true;
  bool failed_ = false;
};

}  // namespace

std::unique_ptr<PcmSource> OpenVorbis(std::unique_ptr<ByteSource> bytes, DecodeError* error) {
  auto* file = new OggVorbis_File;
  const int result = OpenFile(*bytes, file);
  if (result < 0) {
    delete file;
    error->code = kErrorFileFormat;
    error->text = "Ogg Vorbis: the stream does not open (error " + std::to_string(result) + ")";
    return nullptr;
  }
  const vorbis_info* info = ov_info(file, -1);
  if (!info || info->channels <= 0 || static_cast<uint32_t>(info->channels) > kMaxSourceChannels || info->rate <= 0) {
    ov_clear(file);
    delete file;
    error->code = kErrorFormat;
    error->text = "Ogg Vorbis: unsupported channel count or sample rate";
    return nullptr;
  }
  const auto rate = static_cast<uint32_t>(info->rate);
  const auto channels = static_cast<uint32_t>(info->channels);
  return std::make_unique<VorbisSource>(std::move(bytes), file, rate, channels);
}

}  // namespace bass
