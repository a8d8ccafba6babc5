// Soft bodies on the real renderer at 1366 × 768: a 20 × 20 cloth pinned along its top in a
// gusting wind, and a 1 × 30 rope drawn as a ribbon. Each iteration is one frame of 1/60 s (four
// fixed physics steps) of one body: begin, clear, the body's update and draw, end, present; only
// the update and draw are timed. The descriptions and a 64 × 64 picture are written to a
// temporary folder, the working folder while the bench runs. CPU time per frame is the figure to
// read; the "built" counter is 1 when the body loaded (an unbuilt body would look cheap).
#include <benchmark/benchmark.h>
#include <stb_image_write.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/bench_folder.h"
#include "bench/support/bench_frame.h"
#include "bench/support/bench_screen.h"
#include "graphics/dx9/dx9_graphics.h"
#include "platform/d3d9/d3d9_types.h"
#include "vfx/effects/sfx_softbody.h"

namespace {

constexpr float kSoftbodyBenchFrame = 1.0f / 60.0f;
constexpr int kSoftbodyBenchPicture = 64;

constexpr const char* kBenchCloth = R"(Softbody = {
  Image = "effects/benchcloth.png", Type = "cloth", Width = 20, Height = 20, Clamping = "top",
  Forces = { { Type = "wind", Duration = { 0.5, 2 }, Delay = { 0, 0.5 }, Acceleration = { 0.05, 0.2 },
               Smoothening = 0.25 } },
})";

constexpr const char* kBenchRope = R"(Softbody = {
  Image = "effects/benchcloth.png", Type = "rope", Width = 1, Height = 30, Clamping = "top",
})";

// A striped opaque picture.
void WriteBenchCloth(const std::string& path) {
  std::vector<uint8_t> rgba(static_cast<size_t>(kSoftbodyBenchPicture) * kSoftbodyBenchPicture * 4);
  for (int y = 0; y < kSoftbodyBenchPicture; ++y) {
    for (int x = 0; x < kSoftbodyBenchPicture; ++x) {
      uint8_t* pixel = &rgba[(static_cast<size_t>(y) * kSoftbodyBenchPicture + x) * 4];
      pixel[0] = static_cast<uint8_t>((x / 8) % 2 ? 200 : 90);
      pixel[1] = 60;
      pixel[2] = static_cast<uint8_t>((y / 8) % 2 ? 180 : 70);
      pixel[3] = 255;
    }
  }
  stbi_write_png(path.c_str(), kSoftbodyBenchPicture, kSoftbodyBenchPicture, 4, rgba.data(),
                 kSoftbodyBenchPicture * 4);
}

// The two descriptions and their picture in a fresh folder, the working folder while it lives.
class SoftbodyBenchFolder : public BenchFolder {
 public:
  SoftbodyBenchFolder() : BenchFolder("softbody_bench") {
    if (!ready()) return;
    WriteText("effects/benchcloth.sbd", kBenchCloth);
    WriteText("effects/benchrope.sbd", kBenchRope);
    WriteBenchCloth(File("effects/benchcloth.png").string());
  }
};

void RunSoftbodyFrames(benchmark::State& state, const char* description, const Vec2& position) {
  BenchScreen screen(state);
  if (!screen.ready()) return;
  SoftbodyBenchFolder folder;
  if (!folder.ready()) {
    state.SkipWithError("no temporary folder for the soft-body files");
    return;
  }
  Dx9Graphics& graphics = screen.graphics();
  vfx::SFXSoftbody body(vfx::SoftbodyFrame::kLocal);
  body.LoadFromFile(description, vfx::SoftbodyCacheUse::kIgnore);
  body.SetPosition(position);
  body.SetScale(4.0f);
  for (auto _ : state) {
    TimedFrame(state, graphics, 0xFF203040u, [&] {
      body.Update(kSoftbodyBenchFrame);
      body.Render(Vec2(0.0f, 0.0f), 1.0f);
    });
  }
  state.counters["built"] = body.IsBuilt() ? 1 : 0;
}

void BM_SoftbodyCloth20x20Wind(benchmark::State& state) {
  RunSoftbodyFrames(state, "effects/benchcloth.sbd", Vec2(0.3f, 0.2f));
}
BENCHMARK(BM_SoftbodyCloth20x20Wind)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_SoftbodyRope1x30(benchmark::State& state) {
  RunSoftbodyFrames(state, "effects/benchrope.sbd", Vec2(0.5f, 0.1f));
}
BENCHMARK(BM_SoftbodyRope1x30)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
