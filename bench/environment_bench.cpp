// A room's ambient environment on the real renderer at 1366 × 768: 300 live sprite critters, each
// with an "avoider" and an "avoid_mouse" behaviour, under a "wind_random", the pointer circling the
// screen's middle. Each iteration is one frame: begin, clear, the environment item's update (its
// simulation) and draw, end, present; only the update and draw are timed, and the "update_ms"
// counter gives the simulation's own CPU time per frame. Critters blown past the right edge are put
// back at the left (and those near the top or bottom in the middle) between frames, untimed, so that 300 stay alive. The second benchmark draws 300
// plain sprites of the same picture without a simulation, the frame to compare with. The tables
// and the picture are written to a temporary folder, the working folder while the bench runs.
#include <benchmark/benchmark.h>
#include <stb_image_write.h>
#include <time.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_folder.h"
#include "bench/support/bench_screen.h"
#include "core/random.h"
#include "graphics/dx9/dx9_graphics.h"
#include "hom/items/kinds/hom_environment.h"
#include "minigames/ambient/hom_environment.h"
#include "minigames/ambient/hom_environment_critters.h"
#include "platform/d3d9/d3d9_types.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_sprite.h"

namespace {

constexpr float kEnvironmentBenchFrame = 1.0f / 60.0f;
constexpr int kEnvironmentBenchCritters = 300;
constexpr int kEnvironmentBenchPicture = 16;

constexpr const char* kEnvironmentBenchTable = R"(Environment = {
  { Name = "bench", Gravity = 0, Friction = 0.05, Force1 = "wind_random[force[(0.3, 0)], active[(1, 2)], passive[(1, 2)]]",
    Spawner1 = "seed[moth:seed[(300, 300)], min[(0.05, 0.05)], max[(0.95, 0.95)]]" },
})";
constexpr const char* kEnvironmentBenchCritterTable = R"(EnvironmentCritters = {
  { Name = "moth", Type = "sprite", Image = "moth.png", CollideSelf = true, RotateSpeed = 360,
    Behavior1 = "avoider", Behavior2 = "avoid_mouse" },
})";

// A small disc, opaque in the middle.
void WriteEnvironmentBenchPicture(const std::string& path) {
  std::vector<uint8_t> rgba(static_cast<size_t>(kEnvironmentBenchPicture) * kEnvironmentBenchPicture * 4);
  const float half = kEnvironmentBenchPicture * 0.5f;
  for (int y = 0; y < kEnvironmentBenchPicture; ++y) {
    for (int x = 0; x < kEnvironmentBenchPicture; ++x) {
      const float distance = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
      uint8_t* pixel = &rgba[(static_cast<size_t>(y) * kEnvironmentBenchPicture + x) * 4];
      pixel[0] = 255;
      pixel[1] = 220;
      pixel[2] = 120;
      pixel[3] = static_cast<uint8_t>(255.0f * std::fmax(0.0f, 1.0f - distance));
    }
  }
  stbi_write_png(path.c_str(), kEnvironmentBenchPicture, kEnvironmentBenchPicture, 4, rgba.data(),
                 kEnvironmentBenchPicture * 4);
}

// The tables and the picture in a fresh folder, the working folder while it lives.
class EnvironmentBenchFolder : public BenchFolder {
 public:
  EnvironmentBenchFolder() : BenchFolder("environment_bench") {
    if (!ready()) return;
    WriteText("infos/environment.lua", kEnvironmentBenchTable);
    WriteText("infos/environment_critters.lua", kEnvironmentBenchCritterTable);
    WriteText("infos/environment_layer.lua", "EnvironmentLayer = { }");
    WriteEnvironmentBenchPicture(File("moth.png").string());
  }
};

double EnvironmentBenchThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

void BeginEnvironmentBenchFrame(Dx9Graphics& graphics) {
  graphics.BeginScene();
  graphics.Clear(0xFF203040u, 1.0f, 0, D3DCLEAR_TARGET, false, false);
}

void EndEnvironmentBenchFrame(Dx9Graphics& graphics) {
  graphics.EndScene();
  graphics.Present();
}

void BM_EnvironmentFrame(benchmark::State& state) {
  BenchScreen screen(state);
  if (!screen.ready()) return;
  EnvironmentBenchFolder folder;
  if (!folder.ready()) {
    state.SkipWithError("no temporary folder for the tables");
    return;
  }
  Random::Instance().Seed(1);
  hom::HOMEnvironmentEngine::Install(&hom::HOMEnvironmentRegistry::Instance());
  hom::RegisterEnvironmentCritterKinds(hom::HOMEnvironmentCritterFactory::Instance());
  // An item outside any room: it makes and owns its simulation.
  hom::HOMItemEnvironment layer(nullptr);
  layer.SetEnvironment("bench");
  auto* environment = dynamic_cast<hom::HOMEnvironment*>(layer.GetSimulation());
  if (!environment) {
    state.SkipWithError("the environment tables were not read");
    return;
  }
  Dx9Graphics& graphics = screen.graphics();
  input::MouseManager& mouse = input::MouseManager::Instance();
  layer.Update(kEnvironmentBenchFrame);
  double updateSeconds = 0.0;
  float time = 0.0f;
  for (auto _ : state) {
    state.PauseTiming();
    for (const hom::HOMEnvironment::CritterEntry& entry : environment->GetCritters()) {
      const Vec2 at = entry.critter->GetPosition();
      const float x = at.x > 0.95f ? 0.05f : at.x;
      const float y = at.y < 0.02f || at.y > 0.98f ? 0.5f : at.y;
      entry.critter->SetPosition(Vec2(x, y));
    }
    time += kEnvironmentBenchFrame;
    mouse.MouseMove(0, Vec2(0.5f + 0.2f * std::cos(time), 0.5f + 0.2f * std::sin(time)));
    BeginEnvironmentBenchFrame(graphics);
    state.ResumeTiming();
    const double before = EnvironmentBenchThreadSeconds();
    layer.Update(kEnvironmentBenchFrame);
    updateSeconds += EnvironmentBenchThreadSeconds() - before;
    layer.Draw(Vec2(), Vec2(), 1.0f);
    state.PauseTiming();
    EndEnvironmentBenchFrame(graphics);
    state.ResumeTiming();
  }
  state.counters["critters"] = static_cast<double>(environment->GetCritters().size());
  state.counters["update_ms"] = 1000.0 * updateSeconds / static_cast<double>(state.iterations());
  layer.Detach();
  hom::HOMEnvironmentCritterFactory::Instance().Reset();
  hom::HOMEnvironmentEngine::Install(nullptr);
}
BENCHMARK(BM_EnvironmentFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_PlainSpritesFrame(benchmark::State& state) {
  BenchScreen screen(state);
  if (!screen.ready()) return;
  EnvironmentBenchFolder folder;
  if (!folder.ready()) {
    state.SkipWithError("no temporary folder for the picture");
    return;
  }
  Random::Instance().Seed(1);
  std::vector<std::unique_ptr<ui::UISprite>> sprites;
  for (int i = 0; i < kEnvironmentBenchCritters; ++i) {
    auto sprite = std::make_unique<ui::UISprite>();
    if (!sprite->Load("moth.png", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false)) {
      state.SkipWithError("the picture did not load");
      return;
    }
    sprite->SetPosition(Random::Instance().RangeVec2(Vec2(0.05f, 0.05f), Vec2(0.95f, 0.95f)));
    sprite->SetRotation(Random::Instance().RangeFloat(0.0f, 360.0f));
    sprites.push_back(std::move(sprite));
  }
  Dx9Graphics& graphics = screen.graphics();
  for (auto _ : state) {
    state.PauseTiming();
    BeginEnvironmentBenchFrame(graphics);
    state.ResumeTiming();
    for (const std::unique_ptr<ui::UISprite>& sprite : sprites) sprite->RenderRotated();
    state.PauseTiming();
    EndEnvironmentBenchFrame(graphics);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PlainSpritesFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
