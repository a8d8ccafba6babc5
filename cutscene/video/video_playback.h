#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "ui/widgets/video_player_host.h"

namespace cutscene {

class Video;

// A cutscene video as the lower libraries' video players see it (the UI video widget, the video
// state, the room's video effect, the video item transition and the boot page's video). Main
// thread only.
class VideoPlayback : public ui::VideoPlayer {
 public:
  explicit VideoPlayback(Video& video) : video_(video) {}

  void SetLooping(bool loop) override;
  int GetFrameCount() const override;
  float GetFrameDuration() const override;
  int GetFrameIndex() const override;
  float GetTime() const override;
  bool IsAtEnd() const override;
  void ReleaseResources() override;
  void Render(Vec2 offset, float scale) override;
  void Restart() override;
  // Clamped to the clip's length first, then to the video's own limit.
  void SetTime(float seconds) override;
  void Tick(float dt, bool force) override;

  Video& GetVideo() const { return video_; }

 private:
  Video& video_;
};

// The players of the video factory's videos: each request asks the factory for the video of
// that name and wraps it; a player handed back returns its video to the factory. Installed as
// the UI's video host by the library's start-up. Main thread only.
class VideoPlaybackHost : public ui::VideoPlayerHost {
 public:
  static VideoPlaybackHost& Instance();

  // Null, with the manager's log line, when the name does not load as a video.
  ui::VideoPlayer* CreateVideo(const std::string& name) override;
  void ReleaseVideo(ui::VideoPlayer* player) override;

  // Forgets the players without handing their videos back: the entry manager's reset that
  // follows deletes the videos.
  void Reset() { players_.clear(); }
  size_t GetPlayerCount() const { return players_.size(); }

 private:
  VideoPlaybackHost() = default;

  std::vector<std::unique_ptr<VideoPlayback>> players_;
};

}  // namespace cutscene
