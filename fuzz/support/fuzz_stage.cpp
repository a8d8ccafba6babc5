/*
 * Builds the shared recording renderer on the first call and, on every call, resets the UI state,
 * sprites and recorded draws that an earlier input may have left.
 */
#include "fuzz/support/fuzz_stage.h"

#include "fuzz/support/fuzz_support.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/sprite_fixtures.h"
#include "ui/run_state.h"
#include "ui/sprite_set.h"

namespace fuzz {

RecordingGraphics& EnterDataStage(const char* name) {
  // Only the first call's name counts; the renderer is never freed.
  static RecordingGraphics* graphics = [name] {
    OpenQuietLog();
    EnterScratchFolder(name);
    auto* made = new RecordingGraphics(1366, 768);
    for (const char* image : {"spark.png", "tile.png", "arm.png", "body.png"}) {
      made->AddImage(image, 32, 32);
    }
    made->AddImage("anim.png", 256, 64);
    return made;
  }();
  ui::ResetUIState();
  ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc("spark_anim", "anim.png", 4));
  graphics->Clear();
  return *graphics;
}

}  // namespace fuzz
