/*
 * Lets the user interface play cutscene videos through thin players that forward each call to one
 * video. The host owns the players, while the videos belong to the factory, which makes them and
 * takes them back. CreateVideo returns a plain pointer that is valid until ReleaseVideo or Reset.
 */
#include "cutscene/video/video_playback.h"

#include <algorithm>

#include "cutscene/video/video.h"
#include "cutscene/video_factory.h"

namespace cutscene {

void VideoPlayback::SetLooping(bool loop) { video_.loop = loop; }

int VideoPlayback::GetFrameCount() const { return video_.GetFrameCount(); }

float VideoPlayback::GetFrameDuration() const { return video_.GetFrameTime(); }

int VideoPlayback::GetFrameIndex() const { return video_.GetFrameIndex(); }

float VideoPlayback::GetTime() const { return video_.GetTime(); }

bool VideoPlayback::IsAtEnd() const { return video_.IsAtEnd(); }

void VideoPlayback::ReleaseResources() { video_.ReleaseResources(); }

void VideoPlayback::Render(Vec2 offset, float scale) { video_.Render(offset, scale); }

void VideoPlayback::Restart() { video_.Restart(); }

void VideoPlayback::SetTime(float seconds) {
  // 90 frames of 0.04 s make 3.6 s, so 5 becomes 3.6 and -1 becomes 0. The max keeps the upper
  // bound from falling below the lower, which std::clamp requires.
  const float length = static_cast<float>(video_.GetFrameCount()) * video_.GetFrameTime();
  video_.SetTime(std::clamp(seconds, 0.0f, std::max(length, 0.0f)));
}

void VideoPlayback::Tick(float dt, bool force) { video_.Tick(dt, force); }

VideoPlaybackHost& VideoPlaybackHost::Instance() {
  static VideoPlaybackHost host;
  return host;
}

ui::VideoPlayer* VideoPlaybackHost::CreateVideo(const std::string& name) {
  VideoFactory& factory = VideoFactory::Instance();
  VFXEntry* entry = factory.CreateVideo(name);
  auto* video = dynamic_cast<Video*>(entry);
  if (!video) {
    // Only a video plays here; anything else the kind made goes back at once.
    factory.ReleaseVideo(entry);
    return nullptr;
  }
  // Held by pointer, so a player's address survives growth of the list.
  players_.push_back(std::make_unique<VideoPlayback>(*video));
  return players_.back().get();
}

void VideoPlaybackHost::ReleaseVideo(ui::VideoPlayer* player) {
  const auto it = std::find_if(players_.begin(), players_.end(),
                               [player](const std::unique_ptr<VideoPlayback>& held) { return held.get() == player; });
  if (it == players_.end()) return;
  // The video goes back first, because the player that refers to it is destroyed by the erase. An
  // unknown player was ignored above.
  VideoFactory::Instance().ReleaseVideo(&(*it)->GetVideo());
  players_.erase(it);
}

}  // namespace cutscene
