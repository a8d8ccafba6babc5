// The hall's letter rack, a sorting jigsaw played in the running program by a player's mouse. A
// new player opens the rack over the hall: six letters lie loose on the desk where the room puts
// them. A letter dropped half over the hole of its seal's colour, or wholly inside the hole of
// another colour, stays loose where it was dropped; each letter dropped wholly inside the hole of
// its colour is placed there and a drag on it picks nothing up; all six sorted win the game, its
// keyword set and the rack no longer opening.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/log.h"
#include "game/mf2_app.h"
#include "hom/items/hom_item.h"
#include "minigames/jigsaws/hom_minigame_jigsaw.h"
#include "tests/game/chapter_player.h"
#include "tests/game/lock_tune_sort_player.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/letter_rack_artwork.h"

namespace {

constexpr float kLieReach = 0.004f;

void ExpectLyingAt(const std::string& name, const Vec2& centre) {
  const hom::HOMJigsawPiece* letter = Letter(name);
  ASSERT_NE(letter, nullptr) << name;
  const Vec2 at = ItemCentre(*letter->item.Get());
  EXPECT_NEAR(at.x, centre.x, kLieReach) << name << " lies where it was dropped";
  EXPECT_NEAR(at.y, centre.y, kLieReach) << name;
}

void OpenTheRack(GameApp& app) {
  ASSERT_NO_FATAL_FAILURE(OpenPuzzle(app, "hall_letter_rack", sample::kHallLetterRackPlace, kLetterGame));
  for (int i = 0; i < sample::kLetterCount; ++i) {
    const std::string name = sample::LetterName(i);
    EXPECT_FALSE(LetterPlaced(name)) << name << " starts loose";
    ASSERT_NO_FATAL_FAILURE(ExpectLyingAt(name, PlaceCentre(sample::kLetterPlaces[i])));
  }
}

void DropTheFirstRedLetterAmiss(GameApp& app) {
  const std::string red = sample::LetterName(0);
  const sample::ItemPlace& redHole = sample::kPigeonholePlaces[0];
  const Vec2 halfOver = RoomPixel(static_cast<float>(redHole.x), redHole.y + redHole.height * 0.5f);
  ASSERT_NO_FATAL_FAILURE(DragLetter(app, red, halfOver));
  EXPECT_FALSE(LetterPlaced(red)) << "half over its hole the letter stays loose";
  ASSERT_NO_FATAL_FAILURE(ExpectLyingAt(red, halfOver));
  ASSERT_NO_FATAL_FAILURE(DragLetter(app, red, PigeonholeCentre(1)));
  EXPECT_FALSE(LetterPlaced(red)) << "in the green hole the red letter stays loose";
  ASSERT_NO_FATAL_FAILURE(ExpectLyingAt(red, PigeonholeCentre(1)));
}

void SortEveryLetter(GameApp& app) {
  for (int i = 0; i < sample::kLetterCount; ++i) {
    const std::string name = sample::LetterName(i);
    ASSERT_NO_FATAL_FAILURE(DragLetter(app, name, SortedLetterCentre(i)));
    if (!LetterRack()) break;
    EXPECT_TRUE(LetterPlaced(name)) << name << " sorted";
    if (i == 0) {
      // A drag on a sorted letter picks nothing up.
      const Vec2 before = LetterCorner(name);
      ASSERT_NO_FATAL_FAILURE(DragLetter(app, name, PlaceCentre(sample::kLetterPlaces[5])));
      EXPECT_NEAR(LetterCorner(name).x, before.x, kLieReach) << name << " stays in its hole";
      EXPECT_NEAR(LetterCorner(name).y, before.y, kLieReach);
    }
  }
  ASSERT_TRUE(TickUntilPuzzle(app, [] { return LetterRack() == nullptr; })) << "the sorted rack closes";
  EXPECT_TRUE(Holds("letters_done"));
}

class MF2LetterRackTest : public SampleGameFixture {};

TEST_F(MF2LetterRackTest, OnlyALetterWhollyInsideItsColoursHoleIsSortedAndSixSortedWin) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenTheRack(*app));
    ASSERT_NO_FATAL_FAILURE(DropTheFirstRedLetterAmiss(*app));
    ASSERT_NO_FATAL_FAILURE(SortEveryLetter(*app));
    ASSERT_NO_FATAL_FAILURE(
        ExpectPuzzleRefused(*app, log, "hall_letter_rack", sample::kHallLetterRackPlace, kLetterGame));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  EXPECT_TRUE(log.Contains(MSG_ERROR, kFreshSaveLine));
  ExpectNoErrors(log);
}

}  // namespace
