// libFuzzer target: vertex animations. The first byte picks the form of the rest: a pack, or
// ".va1" text (passed over unless it runs briefly as Lua). Every animation that loaded is played
// on an instance that draws and is picked, then the set is exported and imported again.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_stage.h"
#include "fuzz/support/fuzz_support.h"
#include "tests/support/recording_graphics.h"
#include "vfx/bones/vertex_anim.h"

namespace {

constexpr size_t kFirstPackNameAt = 24;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  RecordingGraphics& graphics = fuzz::EnterDataStage("vertex_anim_fuzz");
  if (size == 0) return 0;
  bones::VAnimSet& set = bones::VAnimSet::Instance();
  set.Clear();
  const bool pack = bytes[0] % 2 == 0;
  ++bytes;
  --size;
  if (pack) {
    fuzz::PutFile("fuzz.pak", bytes, size);
    set.ImportPak("fuzz.pak");
  } else {
    if (!fuzz::RunsBriefly(bytes, size)) return 0;
    fuzz::PutFile("vanim/fuzz.va1", bytes, size);
    set.ReadVa1("vanim/fuzz.va1");
  }
  // The set lists no names: the ".va1" animation is named by its title, and a pack's first one
  // stands after the 12-byte header and its own three counts.
  std::vector<std::string> names = {"fuzz"};
  if (pack && size > kFirstPackNameAt) {
    const char* name = reinterpret_cast<const char*>(bytes) + kFirstPackNameAt;
    names.push_back(std::string(name, strnlen(name, std::min<size_t>(128, size - kFirstPackNameAt))));
  }
  for (const std::string& name : names) {
    bones::VAnimInstance instance;
    if (!instance.SetAnimation(name)) continue;
    instance.SetRotation(30.0f);
    for (int frame = 0; frame < 3; ++frame) {
      instance.Update(0.07f);
      instance.Render(Vec2(0.1f, 0.1f), 1.0f);
      instance.RenderDebug(Vec2(0.1f, 0.1f), 1.0f);
    }
    instance.PickObject(Vec2(0.5f, 0.5f));
    graphics.Clear();
  }
  if (set.ExportPak("saved.pak")) {
    set.Clear();
    set.ImportPak("saved.pak");
  }
  return 0;
}
