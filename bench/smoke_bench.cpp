// One smoke item in its steady state on the real renderer at 1366 × 768: a puff every 0.4 s, five
// images per puff, cycles of 2 to 4 s (so about 40 puffs alive), each puff a soft 128 × 128
// picture. Each iteration is one frame: begin, clear, the item's update and draw, end, present;
// only the item's update and draw are timed. The smoke file and its pictures are written to a
// temporary folder, the working folder while the bench runs. CPU time per frame is the figure to
// read; the "puffs" counter gives the number alive at the end, "pictures" those showing one.
#include <benchmark/benchmark.h>
#include <stb_image_write.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/bench_folder.h"
#include "bench/support/bench_frame.h"
#include "bench/support/bench_screen.h"
#include "graphics/dx9/dx9_graphics.h"
#include "hom/items/kinds/hom_smoke.h"
#include "platform/d3d9/d3d9_types.h"

namespace {

constexpr float kSmokeBenchFrame = 1.0f / 60.0f;
constexpr int kSmokeBenchPicture = 128;

constexpr const char* kSmokeBenchFile = R"(Smoke = {
  DefaultState = "steady",
  StartTime = 30,
  States = {
    { Name = "steady", TextureSet = "benchpuff", SetC = 4, RebirthC = 5, GenTime = 0.4,
      FadeMin = 2, FadeMax = 4, IsRotating = true, SpawnRotated = true,
      Color = { 0.9, 0.9, 1, 0.6 }, MinSpeed = { -0.02, -0.05 }, MaxSpeed = { 0.02, -0.02 } },
  },
})";

// A white disc whose opacity falls from the centre to the rim.
void WriteSoftPuff(const std::string& path) {
  std::vector<uint8_t> rgba(static_cast<size_t>(kSmokeBenchPicture) * kSmokeBenchPicture * 4);
  const float half = kSmokeBenchPicture * 0.5f;
  for (int y = 0; y < kSmokeBenchPicture; ++y) {
    for (int x = 0; x < kSmokeBenchPicture; ++x) {
      const float distance = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
      uint8_t* pixel = &rgba[(static_cast<size_t>(y) * kSmokeBenchPicture + x) * 4];
      pixel[0] = pixel[1] = pixel[2] = 255;
      pixel[3] = static_cast<uint8_t>(255.0f * std::fmax(0.0f, 1.0f - distance));
    }
  }
  stbi_write_png(path.c_str(), kSmokeBenchPicture, kSmokeBenchPicture, 4, rgba.data(), kSmokeBenchPicture * 4);
}

// The smoke file and its four pictures in a fresh folder, the working folder while it lives.
class SmokeBenchFolder : public BenchFolder {
 public:
  SmokeBenchFolder() : BenchFolder("smoke_bench") {
    if (!ready()) return;
    WriteText("effects/benchsmoke.lua", kSmokeBenchFile);
    for (int v = 1; v <= 4; ++v) {
      WriteSoftPuff(File("effects/benchpuff_" + std::to_string(v) + ".png").string());
    }
  }
};

void BM_SmokeItemSteadyState(benchmark::State& state) {
  BenchScreen screen(state);
  if (!screen.ready()) return;
  SmokeBenchFolder folder;
  if (!folder.ready()) {
    state.SkipWithError("no temporary folder for the smoke file");
    return;
  }
  Dx9Graphics& graphics = screen.graphics();
  // An item outside any room: no record, no item state store.
  hom::HOMSmoke smoke(nullptr);
  smoke.SetPositionUnrecorded(Vec2(0.45f, 0.7f), hom::Placement::kAbsolute);
  smoke.SetImage("benchsmoke");
  const hom::HOMSmokeGenerator* generator = smoke.GetController()->GetCurrent();
  if (!generator) {
    state.SkipWithError("the smoke file was not read");
    return;
  }
  for (auto _ : state) {
    TimedFrame(state, graphics, 0xFF203040u, [&] {
      smoke.Update(kSmokeBenchFrame);
      smoke.Render(Vec2(0.0f, 0.0f), 1.0f);
    });
  }
  state.counters["puffs"] = static_cast<double>(generator->GetPuffs().size());
  // Puffs showing a picture: a picture that failed to load would make the frame look cheap.
  int showing = 0;
  for (const auto& puff : generator->GetPuffs()) showing += puff->GetCurrentImage().HasImage() ? 1 : 0;
  state.counters["pictures"] = showing;
}
BENCHMARK(BM_SmokeItemSteadyState)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
