/*
 * Plays tracker modules through libxmp as a stereo float source. OpenModule loads the module,
 * starts the player and passes the context to a ModuleSource, which owns it from then on. Read
 * pulls one player tick at a time into a 16-bit buffer and converts from there, so a request may
 * span several ticks or leave part of one for the next call. Once the song has ended, Read yields
 * nothing until a successful Seek restarts the player.
 */
#include <xmp.h>

#include <algorithm>
#include <vector>

#include "platform/bass/bass.h"
#include "platform/bass/decoder.h"

namespace bass {
namespace {

constexpr uint32_t kModuleChannels = 2;

class ModuleSource : public PcmSource {
 public:
  ModuleSource(xmp_context context, uint32_t rate, uint64_t length)
      : PcmSource(rate, kModuleChannels), context_(context), length_(length) {}
  ~ModuleSource() override {
    // The order matters: the player runs on the loaded module, and both live inside the context.
    xmp_end_player(context_);
    xmp_release_module(context_);
    xmp_free_context(context_);
  }

  uint64_t Length() const override { return length_; }

  size_t Read(float* out, size_t frames) override {
    size_t done = 0;
    while (done < frames && !ended_) {
      // Both sides are 0 at the start and after a Seek, so the first Read renders a tick before it
      // copies.
      if (pendingUsed_ == pending_.size() && !RenderFrame()) break;
      const size_t count = std::min(frames - done, (pending_.size() - pendingUsed_) / kModuleChannels);
      for (size_t i = 0; i < count * kModuleChannels; ++i) {
        out[done * kModuleChannels + i] = pending_[pendingUsed_ + i] * (1.0f / 32768.0f);
      }
      pendingUsed_ += count * kModuleChannels;
      done += count;
    }
    return done;
  }

  // The player seeks by pattern row, so the sound resumes near the frame asked for.
  bool Seek(uint64_t frame) override {
    if (frame > length_) return false;
    // Restarting the player also resets its loop count, so a song that has played through can be
    // heard again.
    xmp_end_player(context_);
    if (xmp_start_player(context_, static_cast<int>(Rate()), 0) != 0) return false;
    if (frame > 0) xmp_seek_time(context_, static_cast<int>(frame * 1000 / Rate()));
    pending_.clear();
    pendingUsed_ = 0;
    ended_ = false;
    return true;
  }

 private:
  // Plays one tick of the module into pending_; false once the song has played through.
  bool RenderFrame() {
    xmp_frame_info info;
    if (xmp_play_frame(context_) != 0) {
      ended_ = true;
      return false;
    }
    xmp_get_frame_info(context_, &info);
    // A positive count means the song has started over; this tick is dropped, and any looping is
    // left to the user of the source.
    if (info.loop_count > 0) {
      ended_ = true;
      return false;
    }
    const auto* samples = static_cast<const int16_t*>(info.buffer);
    // The size is in bytes and the buffer belongs to the player, which overwrites it at the next
    // tick, hence the copy.
    pending_.assign(samples, samples + info.buffer_size / sizeof(int16_t));
    pendingUsed_ = 0;
    return true;
  }

  xmp_context context_;
  uint64_t length_;
  std::vector<int16_t> pending_;
  size_t pendingUsed_ = 0;
  bool ended_ = false;
};

}  // namespace

std::unique_ptr<PcmSource> OpenModule(const void* data, size_t size, uint32_t rate, DecodeError* error) {
  xmp_context context = xmp_create_context();
  if (!context) {
    error->code = kErrorMemory;
    error->text = "module: the player does not start";
    return nullptr;
  }
  if (xmp_load_module_from_memory(context, const_cast<void*>(data), static_cast<long>(size)) != 0) {
    xmp_free_context(context);
    error->code = kErrorFileFormat;
    error->text = "module: unrecognised or damaged module data";
    return nullptr;
  }
  // The source reports the clamped rate: a request for 96000 gives a source at 48000.
  rate = std::clamp<uint32_t>(rate, XMP_MIN_SRATE, 48000);
  if (xmp_start_player(context, static_cast<int>(rate), 0) != 0) {
    xmp_release_module(context);
    xmp_free_context(context);
    error->code = kErrorFormat;
    error->text = "module: the player refuses the module";
    return nullptr;
  }
  xmp_frame_info info;
  xmp_get_frame_info(context, &info);
  // The total time is in milliseconds: 90000 ms at 44100 make 3969000 frames. Widening first keeps
  // the product from overflowing.
  const uint64_t length = static_cast<uint64_t>(std::max(info.total_time, 0)) * rate / 1000;
  return std::make_unique<ModuleSource>(context, rate, length);
}

}  // namespace bass
