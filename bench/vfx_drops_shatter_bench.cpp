// Two effects on the real renderer at 1366 × 768, each iteration one frame of 1/60 s (begin,
// clear, the effect's update and draw, end, present; only the update and draw are timed):
//  - a background drop element with a drop every 0.02 s (about 50 in flight), animated drop and
//    splash images, a splash burst per landing and a shared trail system ("drops" counts the
//    records in use);
//  - the shatter of a full-screen picture into 3,334 rectangles that live the whole run.
// The pictures and particle files go to a temporary folder, the working folder while the bench
// runs. CPU time per frame is the figure to read.
#include <benchmark/benchmark.h>
#include <stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/support/bench_folder.h"
#include "bench/support/bench_frame.h"
#include "bench/support/bench_screen.h"
#include "graphics/dx9/dx9_graphics.h"
#include "platform/d3d9/d3d9_types.h"
#include "ui/sprite_set.h"
#include "vfx/effects/shatter_fx.h"
#include "vfx/effects/vfx_drops.h"

namespace {

constexpr float kDropBenchFrame = 1.0f / 60.0f;

constexpr const char* kDropBenchTrail =
    "Part2D = { { Image = 'benchdot.png', MaxC = 400, Lifespan = { 0.3, 0.3 }, GenRate = 0.02, "
    "MaxSpeed = { 0.01, 0.01 }, SizeFromMin = { 0.004, 0.004 }, SizeFromMax = { 0.004, 0.004 } } }";
constexpr const char* kDropBenchSplash =
    "Part2D = { { Image = 'benchdot.png', MaxC = 6, Lifespan = { 0.4, 0.4 }, MaxSpeed = { 0.2, 0.2 }, "
    "SizeFromMin = { 0.004, 0.004 }, SizeFromMax = { 0.004, 0.004 } } }";

void WriteWhitePng(const std::string& path, int width, int height) {
  const std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 255);
  stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4);
}

// The pictures and particle files in a fresh folder, the working folder while it lives.
class DropBenchFolder : public BenchFolder {
 public:
  DropBenchFolder() : BenchFolder("drop_bench") {
    if (!ready()) return;
    WriteWhitePng(File("benchdot.png").string(), 8, 8);
    WriteWhitePng(File("benchdrops.png").string(), 64, 16);
    WriteWhitePng(File("benchsplash.png").string(), 256, 32);
    WriteWhitePng(File("benchwall.png").string(), 1024, 512);
    WriteText("benchtrail.p2d", kDropBenchTrail);
    WriteText("benchsplash.p2d", kDropBenchSplash);
  }
};

ui::SpriteDesc DropBenchSprite(const std::string& name, const std::string& file, int frames, int rate) {
  ui::SpriteDesc desc;
  desc.name = name;
  desc.imageFile = file;
  desc.spriteCount = frames;
  desc.frameRate = rate;
  return desc;
}

void BM_DropElementFiftyInFlight(benchmark::State& state) {
  BenchScreen screen(state);
  if (!screen.ready()) return;
  DropBenchFolder folder;
  if (!folder.ready()) {
    state.SkipWithError("no temporary folder for the drop files");
    return;
  }
  ui::SpriteSet::Instance().AddSprite(DropBenchSprite("benchdrop", "benchdrops.png", 4, 10));
  ui::SpriteSet::Instance().AddSprite(DropBenchSprite("benchsplash", "benchsplash.png", 8, 16));
  background::BGDropFX element(nullptr);
  vfx::VFXDrops& drops = element.GetDrops();
  drops.SetVisuals("benchdrop", "benchsplash", "benchtrail.p2d", "benchsplash.p2d");
  drops.SetPath(Vec2(0.5f, 0.9f), Vec2(0.5f, 0.05f), 2.0f, 0.02f);
  drops.SetWiggleZone(Vec2(0.2f, 0.0f));
  if (!drops.GetTrailSystem()) {
    state.SkipWithError("the trail system was not read");
    return;
  }
  // Two seconds first, so that drops fall and splash all along the path when the timing starts.
  for (int frame = 0; frame < 120; ++frame) element.Update(kDropBenchFrame);
  for (auto _ : state) TimedFrame(state, screen.graphics(), 0xFF102018u, [&element] {
    element.Update(kDropBenchFrame);
    element.Render(Vec2(0.0f, 0.0f), 1.0f);
  });
  state.counters["drops"] = drops.GetActiveCount();
}
BENCHMARK(BM_DropElementFiftyInFlight)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_ShatterOfAFullScreenPicture(benchmark::State& state) {
  BenchScreen screen(state);
  if (!screen.ready()) return;
  DropBenchFolder folder;
  if (!folder.ready()) {
    state.SkipWithError("no temporary folder for the picture");
    return;
  }
  ui::UISprite picture;
  picture.Load("benchwall.png", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  picture.SetSize(Vec2(1.0f, 1.0f));
  vfx::VFXShatterRectFX shatter(true);
  shatter.AddSprite(picture, 1667, 2);
  shatter.SetGravity(Vec2(0.0f, 0.05f));
  shatter.Launch(Vec2(0.01f, 0.05f), Vec2(100.0f, 100.0f), Vec2(10.0f, 90.0f), Vec2(0.0f, 0.0f));
  if (shatter.GetAliveCount() != 3334) {
    state.SkipWithError("the picture was not cut into 3,334 shards");
    return;
  }
  for (auto _ : state) TimedFrame(state, screen.graphics(), 0xFF102018u, [&shatter] {
    shatter.Update(kDropBenchFrame);
    shatter.Render(Vec2(0.0f, 0.0f), 1.0f);
  });
  state.counters["shards"] = shatter.GetAliveCount();
}
BENCHMARK(BM_ShatterOfAFullScreenPicture)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
