// The tower's chimes, a simon says played in the running program by a player's mouse. A new
// player walks the walkthrough's way to the tower and opens the chimes over it: the start text shows
// in the prompt, and once it is confirmed the chimes ring a tune of two, each glowing as it
// sounds (a screenshot during the tune shows the glow's colour on the chime) and none taking a
// click while the tune plays. A wrong chime gives the wrong text and a new tune of two; the tunes
// of two, three and four chimes rung back win the game, its keyword set and the chimes no longer
// opening.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "game/mf2_app.h"
#include "graphics/graphics.h"
#include "hom/items/hom_item.h"
#include "minigames/sequences/hom_minigame_simonsays.h"
#include "tests/game/chapter_player.h"
#include "tests/game/lock_tune_sort_player.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/chimes_artwork.h"

namespace {

const std::string kStartText = "Listen to the chimes, then ring them in the same order.";
const std::string kWrongText = "That was not the tune. Listen again.";
const std::string kNextText = "That was the tune. Listen to the next one.";
const std::string kWinText = "You have rung every tune.";

// The first chime that glows during the tune, looked at in a screenshot at its middle.
struct GlowShot {
  std::unique_ptr<ScreenshotRequest> shot;
  Vec2 at;
  std::string chime;
};

std::vector<std::string> OpenTheChimesAndSeeAGlow(GameApp& app, GlowShot& glow) {
  EXPECT_TRUE(HoverOver(app, "tower_chimes", PlaceCentre(sample::kTowerChimesPlace)));
  ClickAt(app, PlaceCentre(sample::kTowerChimesPlace));
  EXPECT_TRUE(TickUntilPuzzle(app, [] { return Chimes() != nullptr; })) << "the chimes open";
  return WaitForTune(app, [&app, &glow] {
    if (glow.shot) return;
    for (int i = 0; i < sample::kChimeCount; ++i) {
      const hom::HOMItem* chime = PuzzleItem(kChimesGame, sample::ChimeName(i));
      if (!chime || chime->GetImage() != sample::ChimeName(i) + sample::kChimeGlowSuffix) continue;
      glow.chime = chime->GetName();
      glow.at = ItemCentre(*chime);
      glow.shot = TakeScreenshot(app);
      return;
    }
  });
}

std::string AnotherChime(const std::string& chime) {
  return chime == sample::ChimeName(0) ? sample::ChimeName(1) : sample::ChimeName(0);
}

void RingTheTune(GameApp& app, const std::vector<std::string>& tune) {
  for (const std::string& chime : tune) ASSERT_NO_FATAL_FAILURE(RingChime(app, chime));
}

void PlayTheChimes(GameApp& app) {
  GlowShot glow;
  const std::vector<std::string> opening = OpenTheChimesAndSeeAGlow(app, glow);
  ASSERT_FALSE(opening.empty()) << "the start text shows";
  EXPECT_EQ(opening.front(), kStartText);
  ASSERT_NE(glow.shot, nullptr) << "a chime glows during the tune";
  EXPECT_TRUE(CloseTo(PixelAt(*glow.shot, glow.at), sample::ChimeGlowColour()))
      << glow.chime << " glows: 0x" << std::hex << PixelAt(*glow.shot, glow.at);
  std::vector<std::string> tune = Tune();
  ASSERT_EQ(tune.size(), 2u) << "the first tune has two chimes";

  ASSERT_NO_FATAL_FAILURE(RingChime(app, AnotherChime(tune.front())));
  const std::vector<std::string> afterWrong = WaitForTune(app);
  ASSERT_FALSE(afterWrong.empty()) << "the wrong text shows";
  EXPECT_EQ(afterWrong.front(), kWrongText);
  tune = Tune();
  ASSERT_EQ(tune.size(), 2u) << "a new tune of the same length";

  for (size_t length = 3; length <= 4; ++length) {
    ASSERT_NO_FATAL_FAILURE(RingTheTune(app, tune));
    EXPECT_EQ(WaitForTune(app), std::vector<std::string>{kNextText});
    tune = Tune();
    ASSERT_EQ(tune.size(), length) << "each round's tune one chime longer";
  }
  ASSERT_NO_FATAL_FAILURE(RingTheTune(app, tune));
  EXPECT_EQ(ConfirmPromptsUntilClosed(app), std::vector<std::string>{kWinText}) << "the win text, and the chimes close";
  EXPECT_EQ(Chimes(), nullptr);
  EXPECT_TRUE(Holds("chimes_done"));
}

class MF2ChimesTest : public SampleGameFixture {};

TEST_F(MF2ChimesTest, AWrongChimeGivesANewTuneAndThreeTunesRungBackWin) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(WalkFromTheHallToTheTower(*app));
    ASSERT_NO_FATAL_FAILURE(PlayTheChimes(*app));
    ASSERT_NO_FATAL_FAILURE(ExpectPuzzleRefused(*app, log, "tower_chimes", sample::kTowerChimesPlace, kChimesGame));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  EXPECT_TRUE(log.Contains(MSG_ERROR, kFreshSaveLine));
  ExpectNoErrors(log);
}

}  // namespace
