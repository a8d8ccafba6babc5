/*
 * Reads keyword levels from the current save and ticks the game until a test's condition holds.
 */
#include "tests/game/sample_copy.h"

#include "app/shell/game_app.h"
#include "hom/save/hom_game_rms.h"
#include "tests/game/chapter_player.h"

bool HoldsKeyword(const char* keyword) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  return store && store->GetKeywordLevel(keyword) > 0;
}

bool TickUntilTrue(GameApp& app, const std::function<bool()>& done) {
  for (int frame = 0; frame < kChapterWaitFrames; ++frame) {
    if (done()) return true;
    if (!app.Tick()) return false;
  }
  // The last tick may have met the condition.
  return done();
}
