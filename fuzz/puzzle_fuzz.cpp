// libFuzzer target: physics-puzzle files. The bytes are passed over unless they run briefly as
// Lua; then a puzzle system loads them with its three visual kinds, its five object kinds and a
// plain object kind ("probe"), is pressed (the mouse manager's button too, which the kinds read),
// updated, drawn and debug-drawn over a few frames, saved and read back, solved, reset and
// cleared.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/fuzz_stage.h"
#include "fuzz/support/fuzz_support.h"
#include "minigames/puzzle/puzobj_base.h"
#include "minigames/puzzle/puzobj_kinds.h"
#include "minigames/puzzle/puzzle.h"
#include "minigames/puzzle/puzzle_vis.h"
#include "ui/input/mouse_manager.h"

namespace {

constexpr const char* kPuzzleFile = "puzzle/fuzz.lua";
constexpr const char* kPuzzleSavedFile = "puzzle/saved.lua";

void PlayPuzzle(PuzzleSystem& system) {
  const input::ButtonState left;
  input::MouseManager& mouse = input::MouseManager::Instance();
  for (int frame = 0; frame < 4; ++frame) {
    system.Render(Vec2(0.1f * static_cast<float>(frame), 0.0f), 1.0f + 0.5f * static_cast<float>(frame));
    mouse.MouseMove(0, Vec2(0.5f + 0.05f * static_cast<float>(frame), 0.5f));
    if (frame % 2 == 0) {
      mouse.ButtonDown(0, 0);
      system.OnMouseDown(left, Vec2(0.5f, 0.5f));
    } else {
      mouse.ButtonUp(0, 0);
      system.OnMouseUp(left, Vec2(0.5f, 0.5f));
    }
    system.Update(0.1f);
    system.RenderDebug(Vec2(), 1.0f);
    system.IsSolved();
  }
  mouse.ButtonUp(0, 0);
  for (PuzzleVolume* volume : system.GetVolumes()) volume->ContainsObject(*system.GetObjects().Items().front());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterDataStage("puzzle_fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  fuzz::EnterDataStage("puzzle_fuzz");
  if (!fuzz::RunsBriefly(bytes, size)) return 0;
  fuzz::PutFile(kPuzzleFile, bytes, size);
  PuzObjFactory::Instance().Register(&PuzObjFactory::Make<PuzObjBase>, "probe");
  RegisterPuzObjKinds(PuzObjFactory::Instance());
  PuzzleVisFactory::RegisterKinds(PuzzleVisFactory::Instance());
  {
    PuzzleSystem system;
    if (system.Load(kPuzzleFile) && system.GetObjects().Count() > 0) PlayPuzzle(system);
    // Written into the working folder, which is the scratch folder, and read back as game data.
    if (system.Save(kPuzzleSavedFile)) {
      PuzzleSystem again;
      again.Load(kPuzzleSavedFile);
    }
    system.SolveAll();
    system.Reset();
    system.Clear();
  }
  PuzObjFactory::Instance().Clear();
  PuzzleVisFactory::Instance().Clear();
  return 0;
}
