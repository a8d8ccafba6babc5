#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/theora/video_frame.h"

namespace theora {

class AudioInterface;
class ClipDecoder;
class VideoManager;

// One open Ogg Theora file, made and destroyed by VideoManager. Worker threads decode frames
// ahead into a small queue; the main thread reads frames as the clip's clock reaches them.
// All public calls are for the main thread.
//
// Typical frame step:
//   if (VideoFrame* frame = clip->GetNextFrame()) { show(frame); clip->PopFrame(); }
// with VideoManager::Update(dt) advancing the clock once per frame.
class VideoClip {
 public:
  VideoClip(const VideoClip&) = delete;
  VideoClip& operator=(const VideoClip&) = delete;

  // The path the clip was opened from.
  const std::string& GetName() const { return name_; }
  // Picture size in pixels; the stride is the length of a frame row in pixels.
  int GetWidth() const;
  int GetHeight() const;
  int GetStride() const;
  // Length in seconds (frame count / frame rate) and frames per second.
  float GetDuration() const;
  float GetFps() const;
  int GetAudioChannels() const;  // 0 when the file has no sound
  int GetAudioRate() const;
  // The sink the audio factory made for this clip, or null.
  AudioInterface* GetAudioInterface() const { return audio_; }

  // The decoded frame whose display time has come (later frames that are also due make the
  // earlier ones be dropped), or null. Valid until PopFrame, Seek, Restart or destruction.
  VideoFrame* GetNextFrame();
  // Drops the frame GetNextFrame returned.
  void PopFrame();
  // When a decoded frame is waiting, moves the clock forward to its display time and returns
  // how far it moved in seconds; 0 when no frame is ready or the clock is already there.
  float AdvanceToNextFrame();
  // Decoded frames waiting in the queue.
  int GetNumReadyFrames() const;

  // The end of the file has been reached and every decoded frame has been popped.
  bool IsDone() const;
  // Plays again from the start (the same as Seek(0)).
  void Restart();
  // Moves the clock to `seconds` (clamped to 0..duration); the next frame is the one showing
  // at that time, and the sound continues from there. Keeps the paused state.
  void Seek(float seconds);

  void Pause();
  void Play();
  bool IsPaused() const;
  // The clock in seconds.
  float GetTimePosition() const;

 private:
  friend class VideoManager;

  VideoClip(VideoManager* manager, const std::string& name, std::unique_ptr<ClipDecoder> decoder,
            int precachedFrames);
  ~VideoClip();

  // Worker side (one worker at a time, chosen by the manager).
  bool WantsWork() const;
  int GetReadyForScheduling() const;
  void DecodeStep();

  // Main-thread side, from VideoManager::Update.
  void Advance(double seconds);
  void PushAudio();

  VideoFrame* Slot(int index) { return &frames_[(head_ + index) % frames_.size()]; }

  VideoManager* manager_;
  std::string name_;
  std::unique_ptr<ClipDecoder> decoder_;  // the worker's alone while it decodes
  AudioInterface* audio_ = nullptr;
  bool busy_ = false;  // a worker is decoding; guarded by the manager's lock

  mutable std::mutex mutex_;  // guards everything below
  std::vector<VideoFrame> frames_;
  size_t head_ = 0;
  int ready_ = 0;
  uint64_t generation_ = 0;  // changes at each seek; work begun before it is discarded
  bool seekPending_ = false;
  double seekTarget_ = 0.0;
  bool endOfFile_ = false;
  bool paused_ = false;
  double time_ = 0.0;
  std::vector<std::vector<float>> audioQueue_;  // decoded sound not yet pushed
  int64_t audioQueueStart_ = 0;                 // sample position of its first sample
  std::vector<std::vector<float>> audioOut_;    // main thread's scratch for a push
};

}  // namespace theora
