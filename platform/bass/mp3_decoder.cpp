/*
 * Decodes MP3 through mpg123 into interleaved 32-bit floats, drawing the compressed bytes from a
 * ByteSource through two callbacks. OpenMp3 limits the output to float, opens the stream, reads
 * its format and scans it for its length. The Mp3Source it returns owns both the handle and the
 * bytes, because the handle goes on reading through a raw pointer to them.
 */
#include <mpg123.h>

#include <mutex>

#include "platform/bass/bass.h"
#include "platform/bass/decoder.h"

namespace bass {
namespace {

mpg123_ssize_t ReadBytes(void* source, void* out, size_t bytes) {
  return static_cast<mpg123_ssize_t>(static_cast<ByteSource*>(source)->Read(out, bytes));
}

// mpg123 expects the new absolute position or -1, so a successful seek is followed by Tell.
off_t SeekBytes(void* source, off_t offset, int whence) {
  auto* bytes = static_cast<ByteSource*>(source);
  if (!bytes->Seek(offset, whence)) return -1;
  return static_cast<off_t>(bytes->Tell());
}

class Mp3Source : public PcmSource {
 public:
  Mp3Source(std::unique_ptr<ByteSource> bytes, mpg123_handle* handle, uint32_t rate, uint32_t channels)
      : PcmSource(rate, channels), bytes_(std::move(bytes)), handle_(handle) {
    const off_t total = mpg123_length(handle_);
    // A negative total means that mpg123 cannot tell the length.
    length_ = total >= 0 ? static_cast<uint64_t>(total) : kUnknownLength;
  }
  // The destructor's body runs before the members are destroyed, so the handle goes while the
  // bytes it points to still exist.
  ~Mp3Source() override { mpg123_delete(handle_); }

  uint64_t Length() const override { return length_; }

  size_t Read(float* out, size_t frames) override {
    const size_t frameBytes = Channels() * sizeof(float);
    size_t done = 0;
    while (done < frames) {
      size_t got = 0;
      const int result = mpg123_read(handle_, reinterpret_cast<unsigned char*>(out + done * Channels()),
                                     (frames - done) * frameBytes, &got);
      // mpg123 counts bytes: in stereo a frame takes 8, so 4096 bytes are 512 frames.
      done += got / frameBytes;
      // This result can also announce a format equal to the one already reported, and then reading
      // goes on. A real change ends the sound, because a source's rate and channel count are
      // fixed.
      if (result == MPG123_NEW_FORMAT && FormatChanged()) break;
      if (result != MPG123_OK && result != MPG123_NEW_FORMAT) break;
    }
    return done;
  }

  bool Seek(uint64_t frame) override {
    return mpg123_seek(handle_, static_cast<off_t>(frame), SEEK_SET) >= 0;
  }

 private:
  bool FormatChanged() {
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    mpg123_getformat(handle_, &rate, &channels, &encoding);
    return static_cast<uint32_t>(rate) != Rate() || static_cast<uint32_t>(channels) != Channels();
  }

  std::unique_ptr<ByteSource> bytes_;
  mpg123_handle* handle_;
  uint64_t length_;
};

void InitLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { mpg123_init(); });
}

// Deletes the handle, so the caller must not touch it afterwards; the null result lets OpenMp3
// fail in one statement.
std::unique_ptr<PcmSource> Fail(mpg123_handle* handle, DecodeError* error, int code, const std::string& text) {
  mpg123_delete(handle);
  error->code = code;
  error->text = "MP3: " + text;
  return nullptr;
}

}  // namespace

std::unique_ptr<PcmSource> OpenMp3(std::unique_ptr<ByteSource> bytes, DecodeError* error) {
  InitLibrary();
  int status = MPG123_OK;
  mpg123_handle* handle = mpg123_new(nullptr, &status);
  if (!handle) {
    error->code = kErrorCodec;
    error->text = "MP3: the decoder does not start";
    return nullptr;
  }
  mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  // All output formats are cleared and only float is allowed again, at each rate mpg123 supports.
  // Read relies on this when it counts four bytes a value.
  mpg123_format_none(handle);
  const long* rates = nullptr;
  size_t rateCount = 0;
  mpg123_rates(&rates, &rateCount);
  for (size_t i = 0; i < rateCount; ++i) {
    mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
  }
  if (mpg123_replace_reader_handle(handle, ReadBytes, SeekBytes, nullptr) != MPG123_OK ||
      mpg123_open_handle(handle, bytes.get()) != MPG123_OK) {
    return Fail(handle, error, kErrorCodec, "the stream does not open");
  }
  long rate = 0;
  int channels = 0;
  int encoding = 0;
  if (mpg123_getformat(handle, &rate, &channels, &encoding) != MPG123_OK) {
    return Fail(handle, error, kErrorFileFormat, "no audio frame found");
  }
  if (rate <= 0 || channels <= 0) return Fail(handle, error, kErrorFormat, "unsupported channel count or sample rate");
  // The scan walks the whole stream for an accurate length, and must come before the constructor
  // below asks for it.
  mpg123_scan(handle);
  // Moving the pointer does not move the ByteSource itself, so the address held by the handle
  // stays valid.
  return std::make_unique<Mp3Source>(std::move(bytes), handle, static_cast<uint32_t>(rate),
                                     static_cast<uint32_t>(channels));
}

}  // namespace bass
