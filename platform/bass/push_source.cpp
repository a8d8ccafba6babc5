#include "platform/bass/push_source.h"

#include <algorithm>
#include <cstring>

namespace bass {

size_t PushSource::Put(const float* values, size_t frames) {
  // Drop what was read before growing, so the queue holds only unplayed frames.
  if (head_ > 0 && head_ >= queue_.size() / 2) {
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
  }
  queue_.insert(queue_.end(), values, values + frames * Channels());
  return Queued();
}

size_t PushSource::Read(float* out, size_t frames) {
  const size_t count = std::min(frames, Queued());
  if (count > 0) std::memcpy(out, queue_.data() + head_, count * Channels() * sizeof(float));
  head_ += count * Channels();
  return count;
}

void PushSource::Clear() {
  queue_.clear();
  head_ = 0;
}

}  // namespace bass
