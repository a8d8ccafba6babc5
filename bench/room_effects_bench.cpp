// Each room effect's own cost per frame over the sample game's hall at 1366 x 768: the game is
// brought to the hall as a player would, the effect is started on the room, and each iteration is
// one frame of the application with only one more update and drawing of the effect timed ("shake" with its
// capture of the room, "alphagrid" and "lightscene" with the pointer moving every frame). The
// kinds whose data the sample game lacks (water, snow, a story to fade to) report a skip. Run it
// from the game folder (build/game) under a display; it plays as a player named "Bench".
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/shell/game_app.h"
#include "bench/support/game_bench_steps.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "graphics/graphics.h"
#include "hom/effects/hom_room_fx.h"
#include "hom/rooms/hom_room.h"
#include "ui/input/mouse_manager.h"

namespace {

constexpr int kEffectsWidth = 1366;
constexpr int kEffectsHeight = 768;
constexpr float kEffectsFrame = 1.0f / 60.0f;

void BM_RoomEffect(benchmark::State& state, const char* request) {
  std::string failure;
  std::unique_ptr<MF2App> app = StartInRoom("room_effects_bench", "hall", kEffectsWidth, kEffectsHeight, &failure);
  if (!app) {
    state.SkipWithError(failure.c_str());
    return;
  }
  hom::HOMRoom* room = GameScreen()->GetRoom();
  hom::HOMRoomFX* effect = room->StartEffect(request);
  if (!effect) {
    state.SkipWithError("the effect did not start in the sample hall");
    EndGame(*app);
    return;
  }
  input::MouseManager& mouse = input::MouseManager::Instance();
  float time = 0.0f;
  Graphics* graphics = Graphics::Instance();
  for (auto _ : state) {
    state.PauseTiming();
    time += kEffectsFrame;
    mouse.MouseMove(0, Vec2(0.5f + 0.3f * std::cos(time), 0.5f + 0.3f * std::sin(time)));
    graphics->BeginScene();
    state.ResumeTiming();
    effect->Update(kEffectsFrame);
    effect->Render(Vec2(0.0f, 0.0f), 1.0f);
    state.PauseTiming();
    graphics->EndScene();
    // The room deletes an effect once it has finished (in this update or in the frame's): the
    // bench ends with it.
    if (!effect->IsFinished()) {
      const std::string name = effect->GetName();
      app->Tick();
      effect = room->FindEffect(name);
    }
    state.ResumeTiming();
    if (!effect || effect->IsFinished()) {
      state.SkipWithError("the effect ended before the bench did");
      break;
    }
  }
  EndGame(*app);
}
BENCHMARK_CAPTURE(BM_RoomEffect, blur, "blur")->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(BM_RoomEffect, lighting, "lighting")->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(BM_RoomEffect, alphagrid, "alphagrid")->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(BM_RoomEffect, lightscene, "lightscene")->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(BM_RoomEffect, pageflip, "pageflip[box,box_open.png]")->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_RoomEffect, shake, "shake[time[100.0]]")->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(BM_RoomEffect, water, "water")->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(BM_RoomEffect, snow, "snow")->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(BM_RoomEffect, fadestory, "fadestory")->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
