// What one zoom item adds to a frame of the sample game's hall at 1366 x 768: the application's
// tick in the game screen with a 300 x 300-pixel lens in the middle of the room (the room
// captured into the lens's source every frame, the lens composed and drawn under its frame)
// against the same tick without it, in the same run. The sample game has no zoom record, so the
// bench puts a table of its own in place of "infos/zoom.lua": a plain lens (one quad, no mask) and
// a shaped one (a round mask and a distortion grid), both under a frame picture, all pictures the
// game's own. Run it from the game folder (build/game) under a display; it plays as a player
// named "Bench". CPU time per frame is the figure to read.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/shell/game_app.h"
#include "bench/support/game_bench_steps.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "hom/data/room_presentation_data.h"
#include "hom/items/kinds/hom_item_zoom.h"
#include "hom/rooms/hom_room.h"
#include "vfx/effects/vfx_zoom.h"

namespace {

constexpr int kZoomBenchWidth = 1366;
constexpr int kZoomBenchHeight = 768;
constexpr int kLensSide = 300;
// In front of every item of the hall.
constexpr int kLensLayer = 1;
constexpr const char* kZoomBenchRoom = "hall";
// Pictures of the sample game standing in for a lens frame and a round lens mask.
constexpr const char* kLensFrame = "ui_img/story_frame.png";
constexpr const char* kLensMask = "rooms/coin.png";

enum class Lens { kNone, kPlain, kShaped };

// The zoom records the bench's lenses name, in place of the game's empty table.
class BenchZoomTable : public hom::ZoomData {
 public:
  BenchZoomTable() {
    AddLens("bench_plain", "", 0.0f);
    AddLens("bench_shaped", kLensMask, 0.3f);
  }

 private:
  void AddLens(const std::string& name, const std::string& mask, float distortion) {
    auto record = std::make_unique<hom::ZoomInfo>();
    record->Name = name;
    record->Mask = mask;
    record->Image = kLensFrame;
    record->Distortion = distortion;
    record->Scale = Vec2(2.0f, 2.0f);
    AddRecord(name, std::move(record));
  }
};

// The lens in the middle of the room; null, with the reason in failure, when it would not capture
// or its pictures did not load.
hom::HOMItemZoom* AddLens(hom::HOMRoom& room, const char* record, std::string* failure) {
  auto item = std::make_unique<hom::HOMItemZoom>(&room);
  item->Init(record, "", (kZoomBenchWidth - kLensSide) / 2, (kZoomBenchHeight - kLensSide) / 2, kLensSide, kLensSide,
             kLensLayer, "");
  hom::HOMItemZoom* lens = item.get();
  room.AddItem(std::move(item));
  room.SortItems(hom::SortTiming::kNow);
  const vfx::VFXZoom* zoom = lens->GetZoom();
  if (!zoom || !zoom->GetSourceTarget() || !zoom->GetLensTarget()) {
    *failure = "the renderer lent the lens no render targets: nothing would be captured";
  } else if (!lens->GetLensFrame().HasImage() || (!lens->GetRecord()->Mask.empty() && !zoom->GetMask().HasImage())) {
    *failure = std::string("the lens frame ") + kLensFrame + " or mask " + kLensMask + " did not load";
  } else {
    return lens;
  }
  room.RemoveItem(lens);
  return nullptr;
}

void BM_HallWithZoom(benchmark::State& state, Lens kind) {
  std::string failure;
  std::unique_ptr<MF2App> app =
      StartInRoom("zoom_item_bench", kZoomBenchRoom, kZoomBenchWidth, kZoomBenchHeight, &failure);
  if (!app) {
    state.SkipWithError(failure.c_str());
    return;
  }
  BenchZoomTable table;
  hom::HOMItemZoom::UseZoomTable(&table);
  hom::HOMRoom& room = *GameScreen()->GetRoom();
  hom::HOMItemZoom* lens = nullptr;
  if (kind != Lens::kNone) {
    lens = AddLens(room, kind == Lens::kPlain ? "bench_plain" : "bench_shaped", &failure);
    if (!lens) state.SkipWithError(failure.c_str());
  }
  if (kind == Lens::kNone || lens) {
    for (auto _ : state) benchmark::DoNotOptimize(app->Tick());
  }
  if (lens) room.RemoveItem(lens);
  hom::HOMItemZoom::UseZoomTable(nullptr);
  EndGame(*app);
}
BENCHMARK_CAPTURE(BM_HallWithZoom, without_zoom, Lens::kNone)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_HallWithZoom, plain_lens, Lens::kPlain)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_HallWithZoom, shaped_lens, Lens::kShaped)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
