// The strongbox, the chimes and the letter rack across a restart. First start: a new player sorts
// two letters of the hall's rack, drops a third loose on the desk and closes the rack with its
// close button; walks the walkthrough's way to the tower, rings the chimes' first tune back and
// closes them at the second; then opens the study's strongbox with 3, 7, 1 and takes the silver
// bell. Second start on the same player: the rack opens as it was left, its two sorted letters
// placed in their holes (a drag on one picks nothing up) and the others where they lay; the rest
// sorted win it. The chimes reopen fresh at a tune of two; the strongbox stays finished, its
// keyword kept and the silver bell in the inventory.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "core/log.h"
#include "core/vec.h"
#include "game/mf2_app.h"
#include "hom/items/hom_inventory.h"
#include "tests/game/chapter_player.h"
#include "tests/game/lock_tune_sort_player.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/chimes_artwork.h"
#include "tools/sample_content/letter_rack_artwork.h"
#include "tools/sample_content/strongbox_artwork.h"

namespace {

constexpr float kKeptReach = 0.004f;
// The letters sorted on the first start, by their index of sample::LetterName, and the one left
// loose on the desk.
constexpr int kSortedFirst[] = {0, 2};
constexpr int kLooseLetter = 4;

using Corners = std::map<std::string, Vec2>;

bool NearCorner(const Vec2& a, const Vec2& b) { return std::fabs(a.x - b.x) < kKeptReach && std::fabs(a.y - b.y) < kKeptReach; }

void SortTwoAndClose(GameApp& app, Corners* left) {
  ASSERT_NO_FATAL_FAILURE(OpenPuzzle(app, "hall_letter_rack", sample::kHallLetterRackPlace, kLetterGame));
  for (int index : kSortedFirst) {
    ASSERT_NO_FATAL_FAILURE(DragLetter(app, sample::LetterName(index), SortedLetterCentre(index)));
    EXPECT_TRUE(LetterPlaced(sample::LetterName(index)));
  }
  ASSERT_NO_FATAL_FAILURE(DragLetter(app, sample::LetterName(kLooseLetter), RoomPixel(640.0f, 620.0f)));
  for (int i = 0; i < sample::kLetterCount; ++i) (*left)[sample::LetterName(i)] = LetterCorner(sample::LetterName(i));
  ASSERT_NO_FATAL_FAILURE(ClosePuzzle(app, kLetterGame));
}

void RingTheFirstTuneAndClose(GameApp& app) {
  ASSERT_TRUE(HoverOver(app, "tower_chimes", PlaceCentre(sample::kTowerChimesPlace)));
  ClickAt(app, PlaceCentre(sample::kTowerChimesPlace));
  ASSERT_TRUE(TickUntilPuzzle(app, [] { return Chimes() != nullptr; })) << "the chimes open";
  ASSERT_NO_FATAL_FAILURE(WaitForTune(app));
  ASSERT_EQ(Tune().size(), 2u);
  for (const std::string& chime : Tune()) ASSERT_NO_FATAL_FAILURE(RingChime(app, chime));
  ASSERT_NO_FATAL_FAILURE(WaitForTune(app));
  EXPECT_EQ(Tune().size(), 3u) << "the second round";
  ASSERT_NO_FATAL_FAILURE(ClosePuzzle(app, kChimesGame));
}

void OpenTheStrongbox(GameApp& app) {
  ASSERT_NO_FATAL_FAILURE(OpenPuzzle(app, "study_strongbox", sample::kStudyStrongboxPlace, kStrongboxGame));
  ASSERT_NO_FATAL_FAILURE(TurnDialTo(app, DialHand::kLeft, sample::kStrongboxCombination[0]));
  ASSERT_NO_FATAL_FAILURE(TurnDialTo(app, DialHand::kRight, sample::kStrongboxCombination[1]));
  ASSERT_NO_FATAL_FAILURE(TurnDialTo(app, DialHand::kLeft, sample::kStrongboxCombination[2]));
  ASSERT_NO_FATAL_FAILURE(TakePuzzleReward(app, "silver_bell"));
}

void PlayHalfOfEach(Corners* left) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(SortTwoAndClose(*app, left));
    ASSERT_NO_FATAL_FAILURE(WalkFromTheHallToTheTower(*app));
    ASSERT_NO_FATAL_FAILURE(RingTheFirstTuneAndClose(*app));
    ASSERT_NO_FATAL_FAILURE(GoStraightTo(*app, "study"));
    ASSERT_NO_FATAL_FAILURE(OpenTheStrongbox(*app));
    EXPECT_FALSE(Holds("letters_done"));
    EXPECT_FALSE(Holds("chimes_done"));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  EXPECT_TRUE(log.Contains(MSG_ERROR, kFreshSaveLine));
  ExpectNoErrors(log);
}

void FindTheRackAsLeft(GameApp& app, const Corners& left) {
  ASSERT_NO_FATAL_FAILURE(OpenPuzzle(app, "hall_letter_rack", sample::kHallLetterRackPlace, kLetterGame));
  for (const auto& [name, corner] : left) {
    EXPECT_TRUE(NearCorner(LetterCorner(name), corner)) << name << " lies where it was left";
  }
  for (int index : kSortedFirst) EXPECT_TRUE(LetterPlaced(sample::LetterName(index))) << sample::LetterName(index);
  const std::string sorted = sample::LetterName(kSortedFirst[0]);
  ASSERT_NO_FATAL_FAILURE(DragLetter(app, sorted, RoomPixel(640.0f, 620.0f)));
  EXPECT_TRUE(NearCorner(LetterCorner(sorted), left.at(sorted))) << "a drag on a sorted letter picks nothing up";
  for (int i = 0; i < sample::kLetterCount && LetterRack(); ++i) {
    if (LetterPlaced(sample::LetterName(i))) continue;
    EXPECT_FALSE(i == kSortedFirst[0] || i == kSortedFirst[1]) << sample::LetterName(i) << " was sorted";
    ASSERT_NO_FATAL_FAILURE(DragLetter(app, sample::LetterName(i), SortedLetterCentre(i)));
  }
  ASSERT_TRUE(TickUntilPuzzle(app, [] { return LetterRack() == nullptr; })) << "the sorted rack closes";
  EXPECT_TRUE(Holds("letters_done"));
}

void FindTheChimesFresh(GameApp& app) {
  ASSERT_TRUE(HoverOver(app, "tower_chimes", PlaceCentre(sample::kTowerChimesPlace)));
  ClickAt(app, PlaceCentre(sample::kTowerChimesPlace));
  ASSERT_TRUE(TickUntilPuzzle(app, [] { return Chimes() != nullptr; })) << "the chimes open";
  ASSERT_NO_FATAL_FAILURE(WaitForTune(app));
  EXPECT_EQ(Tune().size(), 2u) << "the chimes start again at a tune of two";
  ASSERT_NO_FATAL_FAILURE(ClosePuzzle(app, kChimesGame));
}

void FinishAfterTheRestart(const Corners& left) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kSaved, "study");
    ASSERT_NE(app, nullptr);
    EXPECT_TRUE(Holds("strongbox_done"));
    EXPECT_EQ(hom::HOMInventory::Instance().GetCount("silver_bell"), 1);
    ASSERT_NO_FATAL_FAILURE(
        ExpectSolvedLook(*app, log, "study_strongbox", "study_strongbox_done",
                         L"An iron strongbox, standing open and empty", sample::kStudyStrongboxPlace, kStrongboxGame));
    ASSERT_NO_FATAL_FAILURE(GoStraightTo(*app, "hall"));
    ASSERT_NO_FATAL_FAILURE(FindTheRackAsLeft(*app, left));
    ASSERT_NO_FATAL_FAILURE(GoStraightTo(*app, "tower"));
    ASSERT_NO_FATAL_FAILURE(FindTheChimesFresh(*app));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  ExpectNoErrors(log);
}

class MF2LockTuneSortRestartTest : public SampleGameFixture {};

TEST_F(MF2LockTuneSortRestartTest, TheRackKeepsItsLettersTheChimesStartAgainAndTheStrongboxStaysOpen) {
  Corners left;
  ASSERT_NO_FATAL_FAILURE(PlayHalfOfEach(&left));
  ASSERT_NO_FATAL_FAILURE(FinishAfterTheRestart(left));
}

}  // namespace
