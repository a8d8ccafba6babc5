#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <string>

#include "core/notify_event.h"
#include "core/vec.h"
#include "graphics/image.h"
#include "platform/bass/bass.h"
#include "platform/theora/audio_interface.h"

class Clock;
namespace theora {
class VideoClip;
class VideoFrame;
class VideoManager;
}  // namespace theora

// One known video file.
struct StreamInfo {
  std::string name;  // the file's title: its name without folder and extension
  std::string path;  // what the player opens
  bool valid = false;
};

// The record of a video name ("intro") or path ("video/intro.ogv"), or null when there is no
// such file. Names come from the files found in "video" and then "ce_video" on first use (a
// file in "ce_video" replaces the one of the same title in "video"); a path not found there is
// checked on disk once and remembered, found or not.
StreamInfo* FindStreamInfo(const std::string& name);
// Forgets every record: the next lookup scans the folders again (a new run, maybe elsewhere).
void ForgetStreamInfo();

// An image whose texture shows the current frame of an Ogg Theora clip on disk. Draw it with the
// texture coordinates (0, 0) to GetScale() and call IsReady() once per frame, which uploads the
// frame that is due. The renderer lists every stream and closes and re-creates their clips
// around a device re-creation; a re-created clip resumes where it was.
class TheoraStream : public Image {
 public:
  // Seconds a clip may take to show its first frame before it counts as finished.
  static constexpr double kStartTimeout = 10.0;

  TheoraStream();
  ~TheoraStream() override;

  // Finds the file, closes any open clip and creates a new one; true when a clip exists.
  bool Load(const std::string& name) override;
  bool Update() override { return IsReady(); }
  bool Bind(int stage) override;

  // The per-frame step: shows the frame that is due and detects the end. Always true.
  bool IsReady();
  virtual void Close();
  // (Re)creates the clip of the current file; a stream loaded before resumes at its time.
  virtual void CreateClip();
  // A frame has been uploaded.
  virtual bool HasFrame() const;
  virtual bool HasClip() const { return clip_ != nullptr; }
  // True without a clip, after an abort, and when the player has shown the whole file.
  virtual bool IsFinished() const;
  // Stops (true) or resumes (false) the clip's clock.
  virtual void Pause(bool pause);
  void SetLooping(bool loop) { looping_ = loop; }
  // Moves playback to the time, clamped to the clip; a paused clip stays paused.
  void Seek(float seconds);
  // Waits until a decoded frame is ready, polling at most `polls` times (at least once) with
  // sleeps of `milliseconds` between them.
  virtual bool WaitForFrame(int milliseconds, int polls);

  // The texture coordinates of the frame's far corner.
  Vec2 GetScale() const { return Vec2(uScale_, vScale_); }
  float GetDuration() const { return duration_; }
  // The clip's time as of the last IsReady.
  float GetTime() const { return time_; }
  int GetFramesPerSecond() const { return framesPerSecond_; }
  int GetStride() const { return stride_; }
  bool IsLooping() const { return looping_; }
  const StreamInfo* GetInfo() const { return info_; }
  theora::VideoClip* GetClip() const { return clip_; }

  // Fired with the stream once per run of the clip when it ends (every pass when looping).
  num::NotifyEvent<TheoraStream> onEnd;

  // The clock the start timeout is measured on (not owned); null means the frame timer's.
  static void SetClock(Clock* clock);

 protected:
  virtual void CreateTexture() = 0;
  virtual void UploadFrame() = 0;
  virtual void ReleaseTexture() = 0;
  // The player's frame whose time has come; a stalled decoder answers null.
  virtual theora::VideoFrame* NextDueFrame();
  // The widest and highest frame the texture can take; clips with larger frames are refused.
  virtual int MaxFrameSide() const { return INT_MAX; }

  const uint32_t* framePixels_ = nullptr;  // the player's, valid within one IsReady
  float uScale_ = 1.0f;
  float vScale_ = 1.0f;
  int stride_ = 0;
  float duration_ = 0.0f;
  float time_ = 0.0f;

 private:
  static double Now();
  // The state of a fresh run of the clip: at creation and at every restart.
  void BeginRun();
  // Moves the clock to the first decoded frame; aborts the clip when none came in time.
  theora::VideoFrame* WaitForFirstFrame();
  void ShowFrame(theora::VideoFrame* frame);
  void EndRun();

  StreamInfo* info_ = nullptr;
  theora::VideoClip* clip_ = nullptr;
  bool looping_ = true;
  bool reopening_ = false;
  int framesPerSecond_ = 30;
  double startTime_ = 0.0;
  bool waitingForFirstFrame_ = false;
  bool endNotified_ = false;
  bool aborted_ = false;
};

// A new stream of the renderer for the video name or path, with its clip when the file could be
// played (HasClip); null without a renderer.
std::unique_ptr<TheoraStream> CreateTheoraStream(const std::string& name);

// Hands a clip's decoded sound to an audio stream of its own: the one sink factory of the
// process, given to the player when it is made.
class AudioInterfaceFac : public theora::AudioInterfaceFactory {
 public:
  static AudioInterfaceFac& Instance();
  // A new sink; without an available audio back end it drops the clip's sound.
  theora::AudioInterface* CreateInstance(theora::VideoClip* clip, int channels, int sampleRate) override;
};

// A clip's sound pushed into an audio push stream of 32-bit float samples, played at the
// sound-volume setting while the window is in the foreground. Frees itself in Destroy.
class BassStreamInterface : public theora::AudioInterface {
 public:
  BassStreamInterface(theora::VideoClip* clip, int channels, int sampleRate);
  ~BassStreamInterface() override = default;

  void InsertData(const float* const* channels, int samples) override;
  void Destroy() override;

  bass::Handle GetStream() const { return stream_; }
  int GetChannels() const { return channels_; }
  int GetSampleRate() const { return sampleRate_; }
  theora::VideoClip* GetClip() const { return clip_; }
  size_t GetBufferBytes() const { return bufferBytes_; }

 private:
  // Interleaves the channels into the buffer; false when it cannot grow.
  bool Interleave(const float* const* channels, int samples);
  void Push(const void* data, uint32_t bytes);

  theora::VideoClip* clip_;
  int channels_;
  int sampleRate_;
  bass::Handle stream_ = 0;
  std::unique_ptr<float[]> buffer_;
  size_t bufferBytes_ = 0;
};

// Writes one of the player's log lines to the log.
void TheoraLogCallback(const std::string& text);

// The game-flow frame's video step, on the main thread after the audio back end's update:
// advances every clip's clock by the frame's delta time (0 in a paused frame) and hands the
// sound the clocks reached to the sinks. Nothing happens while there is no video player.
void UpdateVideoPlayer(float deltaTime);
