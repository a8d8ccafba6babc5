// libFuzzer target: mini-game layout files and their saved form. The input is passed over unless
// it runs briefly as Lua. A layout without a room loads it; its paths are walked and queried as
// a dragged item asks them (projection, the closest point and samples along the spline), its
// waypoints' links and volumes are asked for, it is drawn, and it is saved and read back.
#include <cstddef>
#include <cstdint>

#include "core/spline2d.h"
#include "fuzz/support/fuzz_stage.h"
#include "fuzz/support/fuzz_support.h"
#include "hom/hom_sys_opt.h"
#include "hom/minigame/hom_layout.h"

namespace {

constexpr const char* kLayoutFile = "layouts/fuzzed.lua";
constexpr const char* kSavedFile = "layouts/saved.lua";

void Query(hom::HOMLayout& layout) {
  const Vec2 probe(0.5f, 0.5f);
  for (const auto& path : layout.GetPaths()) {
    float parameter = 0.0f;
    path->Project(probe, &parameter);
    path->FindClosest(probe, 0.1f, &parameter);
    path->FindClosestBetween(probe, 0.25f, 0.75f);
    for (float at : {0.0f, 0.5f, 1.0f}) path->GetPoint(at);
    path->FindNearestWaypoint(probe);
    if (path->spline) path->spline->SampleAt(static_cast<float>(path->spline->GetSampleCount()) * 0.5f);
  }
  for (hom::HOMLayoutWaypoint* waypoint : layout.GetWaypoints()) layout.FindWaypoint(waypoint->uid);
  layout.RenderDebug(Vec2(), 1.0f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterDataStage("layout_fuzz");
  static hom::HOMSysOpt options;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  fuzz::EnterDataStage("layout_fuzz");
  if (!fuzz::RunsBriefly(bytes, size)) return 0;
  fuzz::PutFile(kLayoutFile, bytes, size);
  hom::HOMLayout layout(nullptr, hom::OwnsRoom::kNo);
  if (!layout.Load(kLayoutFile)) return 0;
  Query(layout);
  // Written into the scratch folder and read back as game data.
  if (!layout.Save(kSavedFile)) return 0;
  hom::HOMLayout again(nullptr, hom::OwnsRoom::kNo);
  if (again.Load(kSavedFile)) Query(again);
  return 0;
}
