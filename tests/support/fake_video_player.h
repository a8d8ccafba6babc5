#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/vec.h"
#include "ui/widgets/video_player_host.h"

// A cutscene video without layers: a clock of frameCount frames of frameDuration seconds that
// Tick advances (wrapping while looping, stopping at the end otherwise). Every call that changes
// it is recorded.
class FakeVideoPlayer : public ui::VideoPlayer {
 public:
  struct RenderCall {
    Vec2 offset;
    float scale;
  };

  FakeVideoPlayer(const std::string& file, int frames, float secondsPerFrame)
      : fileName(file), frameCount(frames), frameDuration(secondsPerFrame) {}

  void SetLooping(bool loop) override { looping = loop; }
  int GetFrameCount() const override { return frameCount; }
  float GetFrameDuration() const override { return frameDuration; }
  int GetFrameIndex() const override;
  float GetTime() const override { return time; }
  bool IsAtEnd() const override { return GetFrameIndex() >= frameCount; }
  void ReleaseResources() override { ++resourceReleases; }
  void Render(Vec2 offset, float scale) override { renders.push_back({offset, scale}); }
  void Restart() override {
    time = 0.0f;
    ++restarts;
  }
  void SetTime(float seconds) override;
  void Tick(float dt, bool force) override;

  float Length() const { return static_cast<float>(frameCount) * frameDuration; }

  std::string fileName;
  int frameCount;
  float frameDuration;
  float time = 0.0f;
  bool looping = false;
  int resourceReleases = 0;
  int restarts = 0;
  std::vector<bool> tickForces;
  std::vector<RenderCall> renders;
};

// The cutscene entry manager as the video widgets see it, installed for as long as it lives.
// Makes a FakeVideoPlayer of "cutscenes/<name>.lua" for every name not in `missing`, and keeps
// the players until they are released.
class FakeVideoPlayerHost : public ui::VideoPlayerHost {
 public:
  FakeVideoPlayerHost() { Install(this); }
  ~FakeVideoPlayerHost() override;

  ui::VideoPlayer* CreateVideo(const std::string& name) override;
  void ReleaseVideo(ui::VideoPlayer* player) override;

  // The player made last and not yet released, or null.
  FakeVideoPlayer* Latest() const { return live.empty() ? nullptr : live.back().get(); }

  std::set<std::string> missing;
  int frameCount = 4;              // of every new player
  float frameDuration = 0.25f;     // of every new player
  std::vector<std::string> asked;  // every name CreateVideo was given, in order
  int releases = 0;
  std::vector<std::unique_ptr<FakeVideoPlayer>> live;
};
