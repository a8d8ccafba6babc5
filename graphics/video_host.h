#pragma once

// What the video streams read of the running application and its audio back end, which are
// built on the graphics layer: whether video sound can be played, whether the window is in the
// foreground, and the sound-volume setting. The application installs its own host; while none
// is installed there is no application and no audio back end.
class VideoHost {
 public:
  virtual ~VideoHost() = default;

  // The audio back end is available, so a clip's sound gets an audio stream of its own.
  virtual bool IsAudioAvailable() = 0;
  // The application exists and its window is active and not sleeping in the background.
  virtual bool IsWindowPlaying() = 0;
  // The save store's sound-volume setting, 0..100; 100 while there is no store.
  virtual float GetSoundVolume() = 0;

  // The installed host, or null.
  static VideoHost* Current() { return current_; }
  // The host is not owned; null uninstalls.
  static void Install(VideoHost* host) { current_ = host; }

 private:
  inline static VideoHost* current_ = nullptr;
};
