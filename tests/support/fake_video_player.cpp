/*
 * Runs a video clock on plain seconds, and a host that owns its players until release.
 */
#include "tests/support/fake_video_player.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

int FakeVideoPlayer::GetFrameIndex() const {
  // Rounds up: with four 0.25 s frames, 0.8 s gives 3.2, so index 4, and IsAtEnd is already true
  // before the full second.
  return static_cast<int>(std::ceil(time / frameDuration));
}

void FakeVideoPlayer::SetTime(float seconds) { time = std::clamp(seconds, 0.0f, Length()); }

void FakeVideoPlayer::Tick(float dt, bool force) {
  tickForces.push_back(force);
  time += dt;
  if (time < Length()) return;
  // Looping keeps the overshoot: 1.25 s of a 1 s video becomes 0.25 s.
  time = looping ? std::fmod(time, Length()) : Length();
}

FakeVideoPlayerHost::~FakeVideoPlayerHost() {
  // A host installed later stays in place.
  if (Current() == this) Install(nullptr);
}

ui::VideoPlayer* FakeVideoPlayerHost::CreateVideo(const std::string& name) {
  asked.push_back(name);
  if (missing.count(name)) return nullptr;
  live.push_back(std::make_unique<FakeVideoPlayer>("cutscenes/" + name + ".lua", frameCount, frameDuration));
  return live.back().get();
}

void FakeVideoPlayerHost::ReleaseVideo(ui::VideoPlayer* player) {
  ++releases;
  const auto it = std::find_if(live.begin(), live.end(),
                               [player](const std::unique_ptr<FakeVideoPlayer>& p) { return p.get() == player; });
  // A failed assertion returns here, so erase never receives the end iterator.
  ASSERT_NE(it, live.end()) << "a player this host did not make, or one released twice";
  live.erase(it);
}
