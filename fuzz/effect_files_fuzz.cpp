// libFuzzer target: effect files. The first byte picks the reader and the rest is its file,
// passed over unless it runs briefly as Lua: a smoke file (loaded by its controller, pre-run and
// played through its states), a soft-body description (loaded with and without the cache, played,
// drawn), a soft-body cache file (applied to a description beside it), a particle grid set
// (loaded, played, drawn, saved and read back) or a lightning file (loaded in a room, played).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/support/fuzz_stage.h"
#include "fuzz/support/fuzz_support.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/kinds/hom_item_lightning.h"
#include "hom/items/kinds/hom_smoke.h"
#include "hom/rooms/hom_room.h"
#include "vfx/effects/sfx_softbody.h"
#include "vfx/effects/sfx_softbody_cache.h"
#include "vfx/effects/vfx_partgrid.h"
#include "vfx/run_state.h"

namespace {

constexpr const char* kEffectFile = "effects/fuzzed.lua";
constexpr const char* kCachedBody = "effects/cached.sbd";
constexpr const char* kCachedBodyText = "Softbody = { Image = 'tile.png', Width = 3, Height = 3, StartTime = { 1, 1 } }";

void PlaySmoke() {
  hom::HOMSmokeController smoke;
  smoke.Load(kEffectFile);
  smoke.SetPosition(Vec2(0.5f, 0.5f));
  smoke.SetSpread(Vec2(0.1f, 0.1f));
  smoke.PreRun(smoke.GetStartTime());
  for (int frame = 0; frame < 6; ++frame) smoke.Update(0.25f);
  smoke.SetState("");
  smoke.Update(0.25f);
}

void PlayBody(vfx::SFXSoftbody& body) {
  for (int frame = 0; frame < 4; ++frame) {
    body.Update(1.0f / 30.0f);
    body.Render(Vec2(), 1.0f);
  }
  body.RenderDebug(Vec2(), 1.0f);
}

void PlaySoftbody() {
  for (vfx::SoftbodyCacheUse use : {vfx::SoftbodyCacheUse::kIgnore, vfx::SoftbodyCacheUse::kApply}) {
    vfx::SFXSoftbody body(vfx::SoftbodyFrame::kPlaced);
    if (body.LoadFromFile(kEffectFile, use)) PlayBody(body);
  }
}

void ApplySoftbodyCache() {
  fuzz::PutFile(kCachedBody, kCachedBodyText, std::strlen(kCachedBodyText));
  vfx::SFXSoftbodyCache& cache = vfx::SFXSoftbodyCache::Instance();
  cache.Load(kEffectFile);
  vfx::SFXSoftbody body(vfx::SoftbodyFrame::kLocal);
  if (body.LoadFromFile(kCachedBody, vfx::SoftbodyCacheUse::kApply)) PlayBody(body);
  cache.Apply(body, kCachedBody);
  cache.Clear();
}

void PlayGrids() {
  vfx::VFXGridSet grids;
  if (!grids.Load(kEffectFile)) return;
  for (int frame = 0; frame < 4; ++frame) {
    grids.Update(0.2f);
    grids.Render(Vec2(), 1.0f);
  }
  grids.RenderDebug(Vec2(), 1.0f);
  grids.Restart();
  grids.Update(0.2f);
  // Written into the scratch folder and read back as game data.
  if (grids.Save("effects/saved.lua")) grids.Load("effects/saved.lua");
}

void PlayLightning() {
  hom::HOMRoom room;
  room.SetPixelSize(1366, 768);
  hom::HOMLightningController lightning(&room);
  lightning.Load(kEffectFile);
  for (int frame = 0; frame < 8; ++frame) {
    lightning.Update(0.5f);
    lightning.Render(Vec2(), 1.0f);
  }
  lightning.HideFlash();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterDataStage("effect_files_fuzz");
  static hom::HOMSysOpt options;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size < 1) return 0;
  fuzz::EnterDataStage("effect_files_fuzz");
  const int reader = bytes[0] % 5;
  ++bytes;
  --size;
  if (!fuzz::RunsBriefly(bytes, size)) return 0;
  fuzz::PutFile(kEffectFile, bytes, size);
  switch (reader) {
    case 0: PlaySmoke(); break;
    case 1: PlaySoftbody(); break;
    case 2: ApplySoftbodyCache(); break;
    case 3: PlayGrids(); break;
    default: PlayLightning(); break;
  }
  vfx::ResetVfxState();
  return 0;
}
