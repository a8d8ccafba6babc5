// One frame of the sample game's hall at 1366 x 768 (the application's tick: the room's update
// and drawing with the HUD) under an overlay that draws nothing itself, once with each background
// effect ("shadow", "cache" once captured, "darkblur" once fully in) and once with no effect, in
// the same run, so that each effect's figure reads against the baseline; and the blur's capture
// (its second update after the start) on its own. Run it from the game folder (build/game) under
// a display; it plays as a player named "Bench" in a user folder of its own. CPU time per frame
// is the figure to read.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/shell/game_app.h"
#include "bench/support/game_bench_steps.h"
#include "game/mf2_app.h"
#include "hom/popups/hom_overlay.h"
#include "hom/popups/hom_popup_manager.h"
#include "minigames/overlays/hom_shadow.h"

namespace {

constexpr int kOverlayBenchWidth = 1366;
constexpr int kOverlayBenchHeight = 768;

// A centred overlay without a panel: only its background effect costs anything.
class BenchOverlay : public hom::HOMOverlay {
 public:
  BenchOverlay() : HOMOverlay("overlay_effect_bench", nullptr) {
    SetType(hom::kOverlayMinigame);
    SetRect(Vec2(0.2f, 0.2f), Vec2(0.6f, 0.6f));
  }
  void Render(const Vec2& /*origin*/, float /*scale*/) override {}
};

// The game in the hall; null (the state told why) when it could not get there.
std::unique_ptr<MF2App> StartInHall(benchmark::State& state) {
  std::string failure;
  std::unique_ptr<MF2App> app =
      StartInRoom("overlay_effect_bench", "hall", kOverlayBenchWidth, kOverlayBenchHeight, &failure);
  if (!app) state.SkipWithError(failure.c_str());
  return app;
}

// The effect "" is the baseline: the same overlay without one.
void BM_OverlayEffectFrame(benchmark::State& state, const char* effect) {
  std::unique_ptr<MF2App> app = StartInHall(state);
  if (!app) return;
  auto overlay = std::make_unique<BenchOverlay>();
  const BenchOverlay* shown = overlay.get();
  hom::HOMPopupManager::Instance().QueuePopup(std::move(overlay), hom::OverlayPlace::kFront, "", "", effect);
  const bool wantsEffect = effect[0] != '\0';
  // Settled: started, and its effect (if any) fully in and, for the cache, captured.
  const auto settled = [shown, wantsEffect] {
    const hom::HOMOverlayEffect* made = shown->GetEffect();
    const auto* cache = dynamic_cast<const hom::HOMBackgroundCache*>(made);
    return shown->IsStarted() && (!wantsEffect || (made && made->IsReady() && (!cache || cache->IsCaptured())));
  };
  if (!TickUntil(*app, settled, PageSkip::kNo)) {
    state.SkipWithError("the overlay or its effect never settled");
    EndGame(*app);
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(app->Tick());
  EndGame(*app);
}
BENCHMARK_CAPTURE(BM_OverlayEffectFrame, no_effect, "")->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_OverlayEffectFrame, shadow, "shadow")->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_OverlayEffectFrame, cache, "cache")->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_OverlayEffectFrame, darkblur, "darkblur")->Unit(benchmark::kMillisecond)->Iterations(600);

// The blur's capture: a fresh "darkblur" per iteration, its first update (which only clears its
// start) untimed, its second (which makes the blur and draws the hall into it) timed.
void BM_BlurCapture(benchmark::State& state) {
  std::unique_ptr<MF2App> app = StartInHall(state);
  if (!app) return;
  BenchOverlay overlay;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<hom::HOMBackgroundEffect> blur =
        hom::HOMBackgroundEffectFactory::Instance().Create("darkblur", &overlay);
    blur->OnStart();
    blur->Update(0.0f);
    state.ResumeTiming();
    blur->Update(0.0f);
    state.PauseTiming();
    blur.reset();
    state.ResumeTiming();
  }
  EndGame(*app);
}
BENCHMARK(BM_BlurCapture)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace

BENCHMARK_MAIN();
