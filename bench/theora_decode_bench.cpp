// Decoding speed of the video player on one worker thread: a generated 1366 × 768, 30 fps,
// 10-second clip with stereo sound, played as fast as frames come. "realtime" is seconds of
// video decoded per second of wall time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/theora/audio_interface.h"
#include "platform/theora/theora_encoder.h"
#include "platform/theora/video_clip.h"
#include "platform/theora/video_manager.h"

namespace {

// Plays one encoded clip from start to finish per iteration, through a manager that lives for the
// whole run. The main thread drains the frames, while the sound ends in a sink that only counts
// samples. This length sets both the number of frames encoded and the "realtime" figure, so the
// two stay in step.
constexpr double kClipSeconds = 10.0;

class CountingSink : public theora::AudioInterface {
 public:
  void InsertData(const float* const*, int samples) override { received += samples; }
  // Nothing to free: the sink is a member of the factory.
  void Destroy() override {}
  long long received = 0;
};

class CountingFactory : public theora::AudioInterfaceFactory {
 public:
  // Every clip gets the same sink, so its count adds up over all iterations.
  theora::AudioInterface* CreateInstance(theora::VideoClip*, int, int) override { return &sink; }
  CountingSink sink;
};

const std::string& BenchClip() {
  // Encoded once, on the first call; an empty path means that the encoding failed.
  static const std::string path = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string file = std::string(tmp && *tmp ? tmp : "/tmp") + "/rvl_theora_bench_1366x768.ogv";
    theora::TheoraEncodeSettings settings;
    settings.width = 1366;
    settings.height = 768;
    settings.framesPerSecond = 30;
    settings.frameCount = static_cast<int>(kClipSeconds * 30);
    settings.keyframeInterval = 64;
    settings.quality = 40;
    settings.audioChannels = 2;
    settings.audioRate = 44100;
    std::string error;
    if (!theora::EncodeTheoraClip(file, settings, &error)) file.clear();
    return file;
  }();
  return path;
}

void BM_DecodeClipOneWorker(benchmark::State& state) {
  // This first call also keeps the encoding out of the timed loop.
  if (BenchClip().empty()) {
    state.SkipWithError("cannot encode the clip");
    return;
  }
  // Declared before the manager, so that it is destroyed after it.
  CountingFactory factory;
  theora::VideoManager manager(1);
  manager.SetAudioInterfaceFactory(&factory);
  long long frames = 0;
  for (auto _ : state) {
    theora::VideoClip* clip = manager.CreateVideoClip(BenchClip());
    if (!clip) {
      state.SkipWithError("cannot open the clip");
      return;
    }
    for (;;) {
      // The end is tested only when no frame is waiting, so frames still queued are counted.
      if (theora::VideoFrame* frame = clip->GetNextFrame()) {
        benchmark::DoNotOptimize(frame->GetBuffer()[0]);
        clip->PopFrame();
        manager.Update(0.0f);
        ++frames;
      } else if (clip->IsDone()) {
        break;
      } else if (clip->AdvanceToNextFrame() <= 0.0f) {
        // Yields the processor briefly instead of spinning.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    }
    manager.DestroyVideoClip(clip);
  }
  // Three iterations make 30 seconds of video; done in 2 seconds, they read 15.
  state.counters["realtime"] =
      benchmark::Counter(kClipSeconds * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  // Averaged per iteration: 441,000 samples each read as 10 seconds.
  state.counters["sound_s"] =
      static_cast<double>(factory.sink.received) / 44100 / state.iterations();
}
// Wall time, since the main thread's CPU time would miss the worker's decoding.
BENCHMARK(BM_DecodeClipOneWorker)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
