// A layered cutscene video's frame: 30 keyframed layers cut by one mask, ticked and drawn at
// 1366 × 768 through the real renderer, with the number of mask captures per frame. The CPU
// time is the main thread's.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

#include "bench/support/bench_screen.h"
#include "cutscene/video/video.h"
#include "graphics/dx9/dx9_graphics.h"
#include "graphics/image_cache.h"
#include "platform/d3d9/d3d9_types.h"
#include "tests/support/fake_video_vis.h"

namespace {

constexpr int kVideoBenchLayers = 30;
constexpr float kVideoBenchFrameSeconds = 1.0f / 60.0f;

std::unique_ptr<cutscene::ObjectKeyframe> BenchKeyframe(int frame, Vec2 position) {
  auto keyframe = std::make_unique<cutscene::ObjectKeyframe>();
  keyframe->frame = frame;
  keyframe->pos = position;
  keyframe->color = Vec4(0.8f, 0.4f, 0.2f, 0.9f);
  return keyframe;
}

// A looping video of 30 layers drifting across the screen over two seconds and one mask object
// over the middle of the screen, all drawn as untextured quads.
std::unique_ptr<cutscene::Video> MakeBenchVideo() {
  auto video = std::make_unique<cutscene::Video>();
  video->loop = true;
  video->maskMin = Vec2(0.25f, 0.25f);
  video->maskMax = Vec2(0.75f, 0.75f);
  for (int i = 0; i <= kVideoBenchLayers; ++i) {
    std::unique_ptr<cutscene::VideoObject> object = cutscene::CreateVideoObject("sprite", *video);
    object->SetVisual("fake");
    object->id = i;
    object->size = Vec2(0.2f, 0.2f);
    const float row = static_cast<float>(i % 6) / 6.0f + 0.08f;
    object->GetTimeline().AddKeyframe(BenchKeyframe(0, Vec2(0.1f, row)));
    object->GetTimeline().AddKeyframe(BenchKeyframe(59, Vec2(0.9f, row)));
    // The last one cuts the rest.
    if (i == kVideoBenchLayers) object->GetVisual()->isMask = true;
    video->AddObject(std::move(object));
  }
  return video;
}

void RunVideoFrames(benchmark::State& state, float dt) {
  BenchScreen screen(state);
  if (!screen.ready()) return;
  ScopedFakeVideoVisKind visuals;
  Dx9Graphics& graphics = screen.graphics();
  std::unique_ptr<cutscene::Video> video = MakeBenchVideo();
  video->Tick(kVideoBenchFrameSeconds, false);
  ImageCache* target = video->GetMaskTarget();
  if (!target) {
    state.SkipWithError("no mask target");
    return;
  }
  const int capturesBefore = target->GetBeginCount();
  // Timed: the video's own tick and drawing on the main thread; the scene around it and the
  // software rasteriser's threads are not.
  for (auto _ : state) {
    state.PauseTiming();
    graphics.BeginScene();
    graphics.Clear(0xFF000000u, 1.0f, 0, D3DCLEAR_TARGET, false, false);
    state.ResumeTiming();
    video->Tick(dt, false);
    video->Render(Vec2(0.0f, 0.0f), 1.0f);
    state.PauseTiming();
    graphics.EndScene();
    graphics.Present();
    state.ResumeTiming();
  }
  state.counters["captures_per_frame"] = benchmark::Counter(
      static_cast<double>(target->GetBeginCount() - capturesBefore) / static_cast<double>(state.iterations()));
}

// Playing at 60 frames per second: the 30 frames per second clock moves every other frame, and
// only those frames capture the mask again.
void BM_VideoFramePlaying(benchmark::State& state) { RunVideoFrames(state, kVideoBenchFrameSeconds); }
BENCHMARK(BM_VideoFramePlaying)->Unit(benchmark::kMillisecond);

// Held still: no frame captures the mask again.
void BM_VideoFrameHeld(benchmark::State& state) { RunVideoFrames(state, 0.0f); }
BENCHMARK(BM_VideoFrameHeld)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
