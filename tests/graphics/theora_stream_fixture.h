#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>

#include "core/frame_timer.h"
#include "graphics/theora_stream.h"
#include "platform/theora/theora_encoder.h"
#include "platform/theora/video_manager.h"
#include "tests/support/fake_clock.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"

namespace theora_stream_test {

// The game folder every stream test plays in, made once per program: the stream-info table is
// built from the working folder on its first use and never again.
//   video/intro.ogv 64 × 48, ce_video/intro.ogv 96 × 48 (the same title in both folders)
//   video/short.ogv 64 × 48, 10 fps, 5 frames      video/long.ogv 64 × 48, 2 fps, 30 frames
//   video/wide.ogv 640 × 368, 3 frames             video/stereo.ogv with a 2-channel tone
//   elsewhere/outside.ogv, outside the two folders  video/not_ogg.ogv, video/truncated.ogv
struct VideoFolder {
  VideoFolder();
  TempDir folder;
};

inline theora::TheoraEncodeSettings Clip(int width, int height, int fps, int frames, int channels = 0) {
  theora::TheoraEncodeSettings settings;
  settings.width = width;
  settings.height = height;
  settings.framesPerSecond = fps;
  settings.frameCount = frames;
  settings.keyframeInterval = 8;
  settings.quality = 40;
  settings.audioChannels = channels;
  return settings;
}

inline void EncodeTo(const TempDir& folder, const std::string& name, const theora::TheoraEncodeSettings& settings) {
  folder.Write(name, "");  // makes the sub-folder
  std::string error;
  EXPECT_TRUE(theora::EncodeTheoraClip(folder.File(name), settings, &error)) << error;
}

inline VideoFolder::VideoFolder() {
  EncodeTo(folder, "video/intro.ogv", Clip(64, 48, 10, 4));
  EncodeTo(folder, "ce_video/intro.ogv", Clip(96, 48, 10, 4));
  EncodeTo(folder, "video/short.ogv", Clip(64, 48, 10, 5));
  EncodeTo(folder, "video/long.ogv", Clip(64, 48, 2, 30));
  EncodeTo(folder, "video/wide.ogv", Clip(640, 368, 10, 2));
  EncodeTo(folder, "video/stereo.ogv", Clip(64, 48, 10, 10, 2));
  EncodeTo(folder, "elsewhere/outside.ogv", Clip(64, 48, 10, 2));
  folder.Write("video/not_ogg.ogv", "This is a text file, not a video.\n");
  folder.Write("video/truncated.ogv", ReadFileBytes(folder.File("video/short.ogv")).substr(0, 300));
}

inline const std::string& VideoFolderPath() {
  static const VideoFolder videos;
  return videos.folder.Path();
}

// The frame number the generator's marker blocks spell in 32-bit BGRX pixels.
inline int MarkerNumber(const uint32_t* pixels, int stride) {
  const auto digit = [&](int x) {
    const uint32_t green = (pixels[8 * stride + x] >> 8) & 0xFF;
    return static_cast<int>(std::lround(green / (14 * 255.0 / 219.0)));
  };
  return digit(8) + 16 * digit(24);
}

// Runs frames of `dt` seconds (the player's update, then the stream's step) until the
// condition holds; false after a few seconds of real time.
inline bool StepUntil(TheoraStream& stream, float dt, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    UpdateVideoPlayer(dt);
    stream.IsReady();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// Plays in the shared video folder and leaves no player behind.
class StreamTest : public ::testing::Test {
 protected:
  StreamTest() : folder_(VideoFolderPath()) {}
  ~StreamTest() override {
    delete theora::VideoManager::GetCurrent();
    TheoraStream::SetClock(nullptr);
  }

 private:
  ScopedWorkingFolder folder_;
};

}  // namespace theora_stream_test
