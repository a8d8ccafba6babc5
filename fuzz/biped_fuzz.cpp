// libFuzzer target: skeletal animations. The first byte picks the form of the rest: a binary
// record, a pack of records, or ".sbp" text (passed over unless it runs briefly as Lua). What
// loaded is sampled, played on an instance that draws, written as a record and read back, and
// saved as a pack that is read again.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/vfs.h"
#include "fuzz/support/fuzz_stage.h"
#include "fuzz/support/fuzz_support.h"
#include "tests/support/recording_graphics.h"
#include "vfx/bones/biped_anim.h"
#include "vfx/bones/biped_instance.h"

namespace {

vfs::FileData DataOf(const uint8_t* bytes, size_t size) {
  vfs::FileData data;
  if (size > 0) std::memcpy(data.Allocate(static_cast<uint32_t>(size)), bytes, size);
  return data;
}

void Play(const bones::BipedAnimation& animation, RecordingGraphics& graphics) {
  for (const bones::BipedBone& bone : animation.bones) {
    Vec2 position, direction;
    for (int frame : {0, 1, animation.frameCount, -1}) bone.SampleFrame(frame, true, &position, &direction);
    bone.Sample(2.5f, false, &position, &direction);
  }
  BipedInstance instance;
  if (!instance.SetAnimation(animation.name, true)) return;
  instance.LoadSprites();
  for (int frame = 0; frame < 3; ++frame) {
    instance.Update(0.05f);
    instance.Render(Vec2(0.5f, 0.5f));
  }
  graphics.Clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  RecordingGraphics& graphics = fuzz::EnterDataStage("biped_fuzz");
  if (size == 0) return 0;
  bones::BipedAnimationSet& set = bones::BipedAnimationSet::Instance();
  set.Clear();
  const uint8_t form = bytes[0] % 3;
  ++bytes;
  --size;
  if (form == 0) {
    vfs::FileData data = DataOf(bytes, size);
    set.ReadBinary("anim/fuzz.bpp", data);
  } else if (form == 1) {
    fuzz::PutFile("anim/fuzz.pak", bytes, size);
    set.LoadPak("anim/fuzz.pak");
  } else {
    if (!fuzz::RunsBriefly(bytes, size)) return 0;
    fuzz::PutFile("anim/fuzz.sbp", bytes, size);
    set.ReadSbp("anim/fuzz.sbp");
  }
  for (const auto& entry : set) {
    const bones::BipedAnimation& animation = *entry.second;
    Play(animation, graphics);
    util::MemoryFile record;
    record.Open("Memfile");
    if (!bones::BipedAnimationSet::WriteBinary(animation, record)) continue;
    bones::BipedAnimationSet copy;
    vfs::FileData data = DataOf(record.GetBuffer(), record.GetSize());
    copy.ReadBinary("anim/copy.bpp", data);
  }
  if (set.SavePak("anim/saved.pak")) {
    bones::BipedAnimationSet again;
    again.LoadPak("anim/saved.pak");
  }
  return 0;
}
