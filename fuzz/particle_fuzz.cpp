// libFuzzer target: any text as a particle file (".p2d"): loaded, emitted with and without
// catch up, updated and drawn for a few frames, burst, filled and copied, then saved and read
// again. Inputs that do not run briefly as Lua are passed over.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/fuzz_stage.h"
#include "fuzz/support/fuzz_support.h"
#include "tests/support/recording_graphics.h"
#include "vfx/particles/particle_system.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;

void Run(part2d::Part2DSystem& system, RecordingGraphics& graphics) {
  for (int frame = 0; frame < 4; ++frame) {
    system.Emit(kFrame, Vec2(0.1f, 0.1f), Vec2(0.5f, 0.4f), frame % 2 == 0);
    system.Update(kFrame);
    system.Render(Vec2(0.05f, 0.0f), 1.5f);
    graphics.Clear();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  RecordingGraphics& graphics = fuzz::EnterDataStage("particle_fuzz");
  if (!fuzz::RunsBriefly(bytes, size)) return 0;
  fuzz::PutFile("fuzz.p2d", bytes, size);
  part2d::Part2DSystem system;
  if (!system.Load("fuzz.p2d")) return 0;
  system.SetPosition(Vec2(0.5f, 0.5f));
  system.SetColor(Vec4(1.0f, 0.5f, 0.25f, 0.5f));
  Run(system, graphics);
  system.Burst(Vec2(0.5f, 0.5f));
  system.BurstN(3, Vec2(0.2f, 0.8f));
  system.BurstAlongLine(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
  system.Fill(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
  system.GetParticleLimit(part2d::Part2DSystem::Limit::kSmallest);
  Run(system, graphics);
  std::unique_ptr<part2d::Part2DSystem> copy = part2d::Part2DSystem::Clone(system);
  Run(*copy, graphics);
  if (!system.SaveToFile("saved.p2d")) return 0;
  part2d::Part2DSystem again;
  again.Load("saved.p2d");
  Run(again, graphics);
  return 0;
}
