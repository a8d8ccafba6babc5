/*
 * Joins a worker that decodes ahead with a main thread that shows frames by the clip's clock.
 * Frames sit in a ring of fixed buffers: DecodeStep fills the slot just past the ready ones and
 * publishes it, and the main thread takes frames off the front. A seek only records its target and
 * raises the generation, so the worker moves the decoder itself and a step already under way is
 * thrown away.
 */
#include "platform/theora/video_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/theora/audio_interface.h"
#include "platform/theora/clip_decoder.h"
#include "platform/theora/video_manager.h"

namespace theora {

VideoClip::VideoClip(VideoManager* manager, const std::string& name,
                     std::unique_ptr<ClipDecoder> decoder, int precachedFrames)
    : manager_(manager), name_(name), decoder_(std::move(decoder)) {
  const ClipFormat& format = decoder_->GetFormat();
  // The ring is sized once, so frame pointers keep pointing at real buffers; it needs at least one
  // slot because Slot divides by its size.
  frames_.resize(precachedFrames);
  for (VideoFrame& frame : frames_) {
    frame.pixels_.assign(static_cast<size_t>(format.stride) * format.height, 0);
    frame.width_ = format.width;
    frame.height_ = format.height;
    frame.stride_ = format.stride;
  }
  audioQueue_.resize(format.audioChannels);
  audioOut_.resize(format.audioChannels);
}

VideoClip::~VideoClip() = default;

int VideoClip::GetWidth() const { return decoder_->GetFormat().width; }
int VideoClip::GetHeight() const { return decoder_->GetFormat().height; }
int VideoClip::GetStride() const { return decoder_->GetFormat().stride; }
float VideoClip::GetDuration() const { return static_cast<float>(decoder_->GetFormat().duration); }
float VideoClip::GetFps() const { return static_cast<float>(decoder_->GetFormat().fps); }
int VideoClip::GetAudioChannels() const { return decoder_->GetFormat().audioChannels; }
int VideoClip::GetAudioRate() const { return decoder_->GetFormat().audioRate; }

VideoFrame* VideoClip::GetNextFrame() {
  bool dropped = false;
  VideoFrame* due = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const int64_t now = PositionAt(time_, decoder_->GetFormat().fps);
    // Drops the front frame while the one behind it is due too: with frames 3, 4 and 5 ready at 10
    // fps and the clock at 0.45, now is 4, so 3 goes and 4 is returned.
    while (ready_ >= 2 && Slot(1)->number_ <= now) {
      head_ = (head_ + 1) % frames_.size();
      --ready_;
      dropped = true;
    }
    if (ready_ > 0 && Slot(0)->number_ <= now) due = Slot(0);
  }
  // Called with mutex_ released: workers take the manager's lock first and then this one in
  // WantsWork, so the reverse order could deadlock.
  if (dropped) manager_->WakeWorkers();
  return due;
}

void VideoClip::PopFrame() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (ready_ == 0) return;
    head_ = (head_ + 1) % frames_.size();
    --ready_;
  }
  manager_->WakeWorkers();
}

float VideoClip::AdvanceToNextFrame() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (ready_ == 0 || Slot(0)->number_ <= PositionAt(time_, decoder_->GetFormat().fps)) {
    return 0.0f;
  }
  // Moves the clock even when paused. With frame 5 waiting at 10 fps and the clock at 0.32, it
  // returns 0.18.
  double step = Slot(0)->time_ - time_;
  time_ = Slot(0)->time_;
  return static_cast<float>(step);
}

int VideoClip::GetNumReadyFrames() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return ready_;
}

bool VideoClip::IsDone() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return endOfFile_ && ready_ == 0 && !seekPending_;
}

void VideoClip::Restart() { Seek(0.0f); }

void VideoClip::Seek(float seconds) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    time_ = std::clamp<double>(seconds, 0.0, decoder_->GetFormat().duration);
    seekTarget_ = time_;
    seekPending_ = true;
    ++generation_;
    ready_ = 0;
    endOfFile_ = false;
    for (auto& channel : audioQueue_) channel.clear();
  }
  manager_->WakeWorkers();
}

void VideoClip::Pause() {
  std::lock_guard<std::mutex> lock(mutex_);
  paused_ = true;
}

void VideoClip::Play() {
  std::lock_guard<std::mutex> lock(mutex_);
  paused_ = false;
}

bool VideoClip::IsPaused() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return paused_;
}

float VideoClip::GetTimePosition() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<float>(time_);
}

// Asked by PickClip under the manager's lock. A full ring gives no work, so the end of the file
// may be found only after a pop.
bool VideoClip::WantsWork() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return seekPending_ || (!endOfFile_ && ready_ < static_cast<int>(frames_.size()));
}

int VideoClip::GetReadyForScheduling() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return ready_;
}

void VideoClip::DecodeStep() {
  uint64_t generation;
  bool seek;
  double target;
  VideoFrame* slot;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    seek = seekPending_;
    target = seekTarget_;
    seekPending_ = false;
    generation = generation_;
    // Outside the ready range: the main thread does not read it until it is published.
    slot = Slot(ready_);
  }
  if (seek) decoder_->Seek(target);
  int64_t number = 0;
  const bool decoded = decoder_->DecodeFrame(slot->pixels_.data(), &number);
  AudioBlock audio;
  decoder_->TakeAudio(&audio);

  std::lock_guard<std::mutex> lock(mutex_);
  if (generation != generation_) return;  // a seek came meanwhile; this work is stale
  if (audio_ && audio.Samples() > 0) {  // without a sink the sound is dropped, not hoarded
    if (audioQueue_.empty() || audioQueue_[0].empty()) audioQueueStart_ = audio.start;
    for (size_t c = 0; c < audioQueue_.size(); ++c) {
      audioQueue_[c].insert(audioQueue_[c].end(), audio.channels[c].begin(),
                            audio.channels[c].end());
    }
  }
  // Checked after the sound is queued, because the last call can still bring sound though it gives
  // no frame.
  if (!decoded) {
    endOfFile_ = true;
    return;
  }
  slot->number_ = number;
  slot->time_ = number / decoder_->GetFormat().fps;
  // Published last. A PopFrame during decoding raises head_ and lowers ready_ by one each, so
  // Slot(ready_) is still the slot that was filled.
  ++ready_;
}

void VideoClip::Advance(double seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!paused_) time_ = std::min(time_ + seconds, decoder_->GetFormat().duration);
}

void VideoClip::PushAudio() {
  if (!audio_) return;
  int samples = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (audioQueue_.empty() || audioQueue_[0].empty()) return;
    // Sound is handed over as the clock reaches it, so the sink receives exactly
    // rate × seconds of sound per second of video.
    const int64_t due = PositionAt(time_, GetAudioRate()) - audioQueueStart_;
    // The count due is negative while the queued sound starts after the clock, and exceeds the
    // queue when decoding lags; both are clamped. At 48000 Hz, with the clock at 0.5 and the queue
    // starting at 23200, 800 samples go out.
    samples =
        static_cast<int>(std::clamp<int64_t>(due, 0, static_cast<int64_t>(audioQueue_[0].size())));
    if (samples == 0) return;
    for (size_t c = 0; c < audioQueue_.size(); ++c) {
      audioOut_[c].assign(audioQueue_[c].begin(), audioQueue_[c].begin() + samples);
      audioQueue_[c].erase(audioQueue_[c].begin(), audioQueue_[c].begin() + samples);
    }
    audioQueueStart_ += samples;
  }
  // The sink runs outside the lock, so it cannot hold up a worker that wants to publish; audioOut_
  // is used by the main thread alone.
  std::vector<const float*> channels;
  for (const auto& channel : audioOut_) channels.push_back(channel.data());
  audio_->InsertData(channels.data(), samples);
}

}  // namespace theora
