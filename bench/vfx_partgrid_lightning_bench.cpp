// Two line effects on the real renderer at 1366 × 768, each iteration one frame of 1/60 s (begin,
// clear, the effect's update and draw, end, present; only the update and draw are timed):
//  - a grid set of four grids, each a four-line path with spawn count 100 (101 emissions per grid
//    and frame) over a particle system of 2,000 particles ("particles" counts those alive);
//  - a lightning item striking twice a second between two bolts ("strikes" counts them).
// The files and pictures go to a temporary folder, the working folder while the bench runs. CPU
// time per frame is the figure to read.
#include <benchmark/benchmark.h>
#include <stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/support/bench_folder.h"
#include "bench/support/bench_frame.h"
#include "bench/support/bench_screen.h"
#include "graphics/dx9/dx9_graphics.h"
#include "hom/items/kinds/hom_item_lightning.h"
#include "platform/d3d9/d3d9_types.h"
#include "vfx/effects/vfx_partgrid.h"
#include "vfx/particles/particle_group.h"
#include "vfx/particles/particle_system.h"

namespace {

constexpr float kLineBenchFrame = 1.0f / 60.0f;
constexpr int kLineBenchPicture = 16;

// 2,000 particles living 1.2 s, so that the pool stays full at 404 births a frame.
constexpr const char* kLineBenchSystem =
    "Part2D = { { Image = 'benchspark.png', MaxC = 2000, Lifespan = { 1.2, 1.2 }, GenRate = 0.01, "
    "MaxSpeed = { 0.02, 0.02 }, SizeFromMin = { 0.01, 0.01 }, SizeFromMax = { 0.01, 0.01 } } }";

constexpr const char* kLineBenchLightning = R"(Lightning = {
  Image = "effects/benchbolt.png",
  MinInterval = 0.1, MaxInterval = 0.1,
  Bolts = { { From = { 0.2, 0.05 }, To = { 0.35, 0.8 } }, { From = { 0.7, 0.05 }, To = { 0.6, 0.9 } } },
})";

void WriteWhitePicture(const std::string& path) {
  const std::vector<uint8_t> rgba(static_cast<size_t>(kLineBenchPicture) * kLineBenchPicture * 4, 255);
  stbi_write_png(path.c_str(), kLineBenchPicture, kLineBenchPicture, 4, rgba.data(), kLineBenchPicture * 4);
}

// The particle file, the lightning file and their pictures in a fresh folder, the working
// folder while it lives.
class LineBenchFolder : public BenchFolder {
 public:
  LineBenchFolder() : BenchFolder("line_bench") {
    if (!ready()) return;
    WriteText("benchspark.p2d", kLineBenchSystem);
    WriteText("effects/benchstorm.lua", kLineBenchLightning);
    WriteWhitePicture(File("benchspark.png").string());
    WriteWhitePicture(File("effects/benchbolt.png").string());
  }
};

void BM_GridSetFourGrids(benchmark::State& state) {
  BenchScreen screen(state);
  if (!screen.ready()) return;
  LineBenchFolder folder;
  if (!folder.ready()) {
    state.SkipWithError("no temporary folder for the grid files");
    return;
  }
  vfx::VFXGridSet set;
  set.SetSpawnCount(100);
  for (int g = 0; g < 4; ++g) {
    vfx::VFXPartGrid* grid = set.AddGrid();
    grid->SetParticleSystem("benchspark.p2d");
    grid->GetMovement() = math::Counter(4.0f);
    const float top = 0.1f + 0.2f * static_cast<float>(g);
    grid->AddLine(Vec2(0.1f, top), Vec2(0.4f, top + 0.1f), vfx::LineJoin::kJoin);
    grid->AddLine(Vec2(0.4f, top + 0.1f), Vec2(0.6f, top), vfx::LineJoin::kJoin);
    grid->AddLine(Vec2(0.6f, top), Vec2(0.8f, top + 0.15f), vfx::LineJoin::kJoin);
    grid->AddLine(Vec2(0.8f, top + 0.15f), Vec2(0.9f, top), vfx::LineJoin::kJoin);
    grid->ComputeLengths();
    if (!grid->GetParticleSystem()) {
      state.SkipWithError("the particle file was not read");
      return;
    }
  }
  // A second of frames first, so that the pools are full when the timing starts.
  for (int frame = 0; frame < 60; ++frame) set.Update(kLineBenchFrame);
  for (auto _ : state) TimedFrame(state, screen.graphics(), 0xFF101820u, [&set] {
    set.Update(kLineBenchFrame);
    set.Render(Vec2(0.0f, 0.0f), 1.0f);
  });
  int alive = 0;
  for (int g = 0; g < set.GetGridCount(); ++g) {
    const part2d::Part2DSystem* system = set.GetGrid(g)->GetParticleSystem();
    for (int i = 0; i < system->GetGroupCount(); ++i) alive += system->GetGroup(i)->GetLiveCount();
  }
  state.counters["particles"] = alive;
}
BENCHMARK(BM_GridSetFourGrids)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_LightningItemTwiceASecond(benchmark::State& state) {
  BenchScreen screen(state);
  if (!screen.ready()) return;
  LineBenchFolder folder;
  if (!folder.ready()) {
    state.SkipWithError("no temporary folder for the lightning file");
    return;
  }
  // An item outside any room: no record, no actions, no flash.
  hom::HOMItemLightning item(nullptr);
  item.SetImage("benchstorm");
  const vfx::Lightning* lightning = item.GetController()->GetLightning();
  if (!lightning || !lightning->sprite.HasImage()) {
    state.SkipWithError("the lightning file or its picture was not read");
    return;
  }
  int strikes = 0;
  bool wasStriking = false;
  for (auto _ : state) TimedFrame(state, screen.graphics(), 0xFF101820u, [&] {
    item.Update(kLineBenchFrame);
    item.Draw(Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f), 1.0f);
    const bool striking = !lightning->GetBolts().empty();
    if (striking && !wasStriking) ++strikes;
    wasStriking = striking;
  });
  state.counters["strikes"] = strikes;
}
BENCHMARK(BM_LightningItemTwiceASecond)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
