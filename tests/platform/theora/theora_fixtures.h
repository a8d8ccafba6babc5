#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/theora/audio_interface.h"
#include "platform/theora/theora_encoder.h"
#include "platform/theora/video_clip.h"
#include "platform/theora/video_manager.h"
#include "tests/support/temp_dir.h"

namespace theora_test {

// The clips every test plays, encoded once per program into a fresh temporary folder.
struct Clips {
  Clips();

  TempDir folder;
  std::string dir;
  std::string silent;  // 100 × 60, 10 fps, 20 frames, a keyframe every 8
  std::string stereo;  // the same with a 2-channel 22050 Hz tone
  std::string mono;    // the same with a 1-channel 11025 Hz tone
};

inline theora::TheoraEncodeSettings SmallClip(int channels = 0, int rate = 22050) {
  theora::TheoraEncodeSettings settings;
  settings.width = 100;
  settings.height = 60;
  settings.framesPerSecond = 10;
  settings.frameCount = 20;
  settings.keyframeInterval = 8;
  settings.quality = 56;
  settings.audioChannels = channels;
  settings.audioRate = rate;
  return settings;
}

inline std::string Encode(const std::string& path, const theora::TheoraEncodeSettings& settings) {
  std::string error;
  EXPECT_TRUE(theora::EncodeTheoraClip(path, settings, &error)) << error;
  return path;
}

inline Clips::Clips()
    : dir(folder.Path()),
      silent(Encode(folder.File("silent.ogv"), SmallClip())),
      stereo(Encode(folder.File("stereo.ogv"), SmallClip(2, 22050))),
      mono(Encode(folder.File("mono.ogv"), SmallClip(1, 11025))) {}

inline const Clips& GetClips() {
  static const Clips clips;
  return clips;
}

// Collects the player's log lines, from whichever thread.
class LogRecorder {
 public:
  static void Record(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex());
    lines().push_back(line);
  }
  static std::vector<std::string> Take() {
    std::lock_guard<std::mutex> lock(mutex());
    std::vector<std::string> taken;
    taken.swap(lines());
    return taken;
  }

 private:
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static std::vector<std::string>& lines() {
    static std::vector<std::string> l;
    return l;
  }
};

// Records the sound it receives and checks that it is called on the creating thread only.
class FakeSink : public theora::AudioInterface {
 public:
  explicit FakeSink(int channels) : received(channels), owner_(std::this_thread::get_id()) {}

  void InsertData(const float* const* channels, int samples) override {
    ++insertCalls;
    if (std::this_thread::get_id() != owner_) ++wrongThreadCalls;
    if (destroyCalls > 0) ++callsAfterDestroy;
    for (size_t c = 0; c < received.size(); ++c) {
      received[c].insert(received[c].end(), channels[c], channels[c] + samples);
    }
  }
  void Destroy() override { ++destroyCalls; }

  size_t Samples() const { return received.empty() ? 0 : received[0].size(); }

  std::vector<std::vector<float>> received;
  int insertCalls = 0;
  int destroyCalls = 0;
  int wrongThreadCalls = 0;
  int callsAfterDestroy = 0;

 private:
  std::thread::id owner_;
};

class FakeFactory : public theora::AudioInterfaceFactory {
 public:
  struct Call {
    theora::VideoClip* clip;
    int channels;
    int rate;
  };

  theora::AudioInterface* CreateInstance(theora::VideoClip* clip, int channels, int rate) override {
    calls.push_back({clip, channels, rate});
    sinks.push_back(std::make_unique<FakeSink>(channels));
    return sinks.back().get();
  }

  std::vector<Call> calls;
  std::vector<std::unique_ptr<FakeSink>> sinks;
};

// The frame number the generator's marker blocks spell, read from a decoded frame.
inline int MarkerNumber(const theora::VideoFrame& frame) {
  const auto digit = [&](int x) {
    const uint8_t* pixel = frame.GetBuffer() + (8 * frame.GetStride() + x) * 4;
    return static_cast<int>(std::lround(pixel[1] / (14 * 255.0 / 219.0)));
  };
  return digit(8) + 16 * digit(24);
}

// The next frame, moving the clock to it when it is decoded; null when the clip ends or after
// a few seconds without one.
inline theora::VideoFrame* StepToNextFrame(theora::VideoClip* clip) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    if (theora::VideoFrame* frame = clip->GetNextFrame()) return frame;
    if (clip->IsDone()) return nullptr;
    if (clip->AdvanceToNextFrame() <= 0.0f)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ADD_FAILURE() << "no frame within 5 seconds";
  return nullptr;
}

// The frame due now, waiting for the workers to decode it but leaving the clock alone.
inline theora::VideoFrame* WaitForDueFrame(theora::VideoClip* clip) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    if (theora::VideoFrame* frame = clip->GetNextFrame()) return frame;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ADD_FAILURE() << "no due frame within 5 seconds";
  return nullptr;
}

// Plays the clip to its end and returns the frame numbers shown.
inline std::vector<int64_t> PlayToEnd(theora::VideoClip* clip) {
  std::vector<int64_t> numbers;
  while (theora::VideoFrame* frame = StepToNextFrame(clip)) {
    numbers.push_back(frame->GetFrameNumber());
    clip->PopFrame();
  }
  return numbers;
}

inline std::vector<int64_t> Range(int64_t from, int64_t to) {
  std::vector<int64_t> values;
  for (int64_t v = from; v < to; ++v) values.push_back(v);
  return values;
}

}  // namespace theora_test
