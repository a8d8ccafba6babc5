// libFuzzer target: cutscene entries. The first byte picks the kind (video, particle cutscene,
// snow, 2D particles, actor cutscene) and the rest is the entry's file, passed over unless it
// runs briefly as Lua. The entry is loaded, played for a few frames with its keyframe timelines,
// drawn, rewound, saved and read back; an actor cutscene is updated and drawn.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "cutscene/actors/cutscene.h"
#include "cutscene/cutscene_startup.h"
#include "cutscene/vfx_entry.h"
#include "cutscene/vfx_entry_factory.h"
#include "fuzz/support/fuzz_stage.h"
#include "fuzz/support/fuzz_support.h"

namespace {

constexpr const char* kEntryFile = "cutscenes/fuzzed.lua";
constexpr const char* kSavedFile = "cutscenes/saved.lua";
constexpr const char* const kEntryKinds[] = {"video", "PartCutscene", "SnowVFX", "P2DVFX"};
constexpr int kEntryKindCount = static_cast<int>(sizeof(kEntryKinds) / sizeof(kEntryKinds[0]));

void Play(cutscene::VFXEntry& entry) {
  for (int frame = 0; frame < 4; ++frame) {
    entry.Tick(1.0f / 30.0f, false);
    entry.Render(Vec2(), 1.0f);
  }
  entry.SetTime(2.5f);
  entry.Tick(1.0f / 30.0f, true);
  Vec2 min, max;
  entry.GetBounds(&min, &max);
  entry.HitTest(Vec2(0.5f, 0.5f), true);
  entry.Rewind();
  entry.Tick(0.5f, false);
}

void PlayEntry(const char* kind) {
  std::unique_ptr<cutscene::VFXEntry> entry(cutscene::VFXEntryFactory::Instance().Create(kind));
  if (!entry || !entry->Load(kEntryFile)) return;
  Play(*entry);
  // Written into the scratch folder and read back as game data.
  if (!entry->Save(kSavedFile)) return;
  std::unique_ptr<cutscene::VFXEntry> again(cutscene::VFXEntryFactory::Instance().Create(kind));
  if (again && again->Load(kSavedFile)) Play(*again);
}

void PlayActors() {
  cutscene::ActorCutscene actors;
  if (!actors.Load(kEntryFile)) return;
  for (int frame = 0; frame < 6 && !actors.IsFinished(); ++frame) {
    actors.Update(1.0f / 30.0f);
    actors.Render(Vec2(), 1.0f);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterDataStage("cutscene_entry_fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size < 1) return 0;
  fuzz::EnterDataStage("cutscene_entry_fuzz");
  const int kind = bytes[0] % (kEntryKindCount + 1);
  ++bytes;
  --size;
  if (!fuzz::RunsBriefly(bytes, size)) return 0;
  fuzz::PutFile(kEntryFile, bytes, size);
  if (kind < kEntryKindCount) {
    PlayEntry(kEntryKinds[kind]);
  } else {
    PlayActors();
  }
  cutscene::ResetCutsceneState();
  return 0;
}
