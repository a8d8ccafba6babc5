#pragma once

#include <string>

#include "core/vec.h"

namespace ui {

// One cutscene video as the video widgets play it: a layered clip drawn frame by frame on a
// clock of fixed frame durations. The cutscene library implements it over its "video" entries;
// a player comes from the VideoPlayerHost and goes back to it, never deleted by its user.
class VideoPlayer {
 public:
  virtual ~VideoPlayer() = default;

  virtual void SetLooping(bool loop) = 0;
  virtual int GetFrameCount() const = 0;
  // Seconds per frame.
  virtual float GetFrameDuration() const = 0;
  // The ceiling of the current time over the frame duration.
  virtual int GetFrameIndex() const = 0;
  // Seconds played.
  virtual float GetTime() const = 0;
  // The frame index has reached the frame count.
  virtual bool IsAtEnd() const = 0;
  // Frees the cached image and the layers' visuals; they are built again when next used.
  virtual void ReleaseResources() = 0;
  virtual void Render(Vec2 offset, float scale) = 0;
  // Plays again from the beginning.
  virtual void Restart() = 0;
  // Jumps to the time, clamped to 0 and the clip's length, and evaluates the layers there.
  virtual void SetTime(float seconds) = 0;
  // Advances playback by dt; force also advances a paused clip (widgets pass false).
  virtual void Tick(float dt, bool force) = 0;
};

// The cutscene entry manager as the video widgets reach it. The cutscene library installs its
// host at start-up; while none is installed no clip can be made. Main thread only.
class VideoPlayerHost {
 public:
  virtual ~VideoPlayerHost() = default;

  // A player of the "video" entry of that name, or null when it cannot be made (the manager
  // logs why). A released entry of the same name may be handed out again, restarted.
  virtual VideoPlayer* CreateVideo(const std::string& name) = 0;
  // Takes a player back from its user.
  virtual void ReleaseVideo(VideoPlayer* player) = 0;

  // The installed host, or null.
  static VideoPlayerHost* Current() { return current_; }
  // The host is not owned; null uninstalls. Players keep going back to the host that made them.
  static void Install(VideoPlayerHost* host) { current_ = host; }

 private:
  inline static VideoPlayerHost* current_ = nullptr;
};

}  // namespace ui
