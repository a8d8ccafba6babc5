// libFuzzer target: sprite sets. The first byte picks the form of the rest: a binary set, or a
// Lua file's "Sprites" table (passed over unless it runs briefly as Lua). Every entry then gives
// the UVs of frames in and far outside its count, runs its animation, and is drawn as a sprite.
#include <cstddef>
#include <cstdint>
#include <climits>

#include "fuzz/support/fuzz_stage.h"
#include "fuzz/support/fuzz_support.h"
#include "tests/support/recording_graphics.h"
#include "ui/sprite_set.h"
#include "ui/ui_sprite.h"

namespace {

void Exercise(const ui::SpriteInstance& entry) {
  Vec2 uv1, uv2;
  for (int frame : {0, 1, -1, entry.GetFrameCount(), INT_MAX, INT_MIN}) entry.GetFrameUV(frame, &uv1, &uv2);
  entry.GetFrameUVAtTime(1.0e6f, &uv1, &uv2);
  entry.GetFrameSize();
  entry.GetDuration();
  int runs = 0;
  float time = 0.0f;
  for (int step = 0; step < 3; ++step) entry.Advance(&runs, &time, 0.35f, step != 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  RecordingGraphics& graphics = fuzz::EnterDataStage("sprite_set_fuzz");
  if (size == 0) return 0;
  ui::SpriteSet& set = ui::SpriteSet::Instance();
  const bool binary = bytes[0] % 2 == 0;
  ++bytes;
  --size;
  if (binary) {
    fuzz::PutFile("fuzz.bin", bytes, size);
    set.LoadBinary("fuzz.bin");
  } else {
    if (!fuzz::RunsBriefly(bytes, size)) return 0;
    fuzz::PutFile("fuzz.lua", bytes, size);
    set.LoadFile("fuzz.lua", false);
  }
  for (int i = 0; i < static_cast<int>(set.Count()); ++i) {
    const ui::SpriteInstance* entry = set.GetByIndex(i);
    if (!entry) continue;
    Exercise(*entry);
    ui::UISprite sprite;
    if (!sprite.Load(entry->GetName(), Vec2(0.1f, 0.1f), Vec2(0.2f, 0.2f), false)) continue;
    for (float time : {0.0f, 0.25f, 1.0e7f}) {
      sprite.SetAnimationTime(time);
      sprite.GetFrameIndex();
      sprite.UpdateFrame(0.1f);
      sprite.Render();
    }
  }
  graphics.Clear();
  return 0;
}
