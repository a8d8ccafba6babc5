// The progress bars of the tower's signal board and chimes and of the study's puzzle box, read in
// the running program after partial progress made by a player's mouse. The board's bar counts the
// lamps made right (its pots are no steps): a third for each, a wrong colour adding nothing. The
// chimes show their bar where the board shows its own, on the bar at the foot of the screen; it
// counts the notes of the three tunes (two, three and four) rung back, and a wrong chime in the
// second tune loses only that tune's notes. The puzzle box's bar counts the silhouette's cells
// its placed pieces cover; a tap (the button pressed and released before the next frame, as a
// touchpad gives) turns a piece as a click does.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "game/mf2_app.h"
#include "hom/minigame/hom_minigame_genui.h"
#include "minigames/drops/hom_minigame_colordropper.h"
#include "minigames/sequences/hom_minigame_simonsays.h"
#include "minigames/tangram/hom_minigame_tanagram.h"
#include "minigames/tangram/hom_tanagram_element_set.h"
#include "minigames/tangram/hom_tanagram_layout.h"
#include "tests/game/chapter_player.h"
#include "tests/game/lock_tune_sort_player.h"
#include "tests/game/peaks_tangram_signal_player.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/room_player.h"
#include "tests/support/dummy_video.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/chimes_artwork.h"
#include "tools/sample_content/signal_artwork.h"
#include "tools/sample_content/tangram_artwork.h"
#include "ui/widgets/ui_progress.h"

namespace {

// The running game's bar, or null.
const ui::UIProgress* BarOf(const hom::HOMMinigameBase* game) {
  const auto* ui = game ? dynamic_cast<const hom::HOMGenUI*>(game->GetUI()) : nullptr;
  return ui ? ui->GetProgressBar() : nullptr;
}

// The share the bar is filled to; -1 without it.
float ShareOf(const hom::HOMMinigameBase* game) {
  const ui::UIProgress* bar = BarOf(game);
  return bar ? bar->GetProgress(false) : -1.0f;
}

struct BarPlace {
  Vec2 at;
  Vec2 size;
};

BarPlace PlaceOf(const ui::UIProgress& bar) { return {bar.GetAbsolutePos(), bar.GetSize()}; }

// A colour of the pots that the lamp does not need.
std::string WrongColour(int lamp) {
  for (const char* colour : sample::kSignalPotColours) {
    if (std::string(colour) != sample::kSignalLampNeeds[lamp]) return colour;
  }
  return std::string();
}

void PaintTwoOfTheLampsRight(GameApp& app, BarPlace* board) {
  ASSERT_NO_FATAL_FAILURE(OpenPuzzle(app, "tower_signal", sample::kTowerSignalPlace, kSignalGame));
  const ui::UIProgress* bar = BarOf(SignalBoard());
  ASSERT_NE(bar, nullptr);
  *board = PlaceOf(*bar);
  for (int lamp = 0; lamp < sample::kSignalCount; ++lamp) {
    EXPECT_EQ(LampColour(lamp), "white") << "lamp " << lamp + 1 << " starts white, as the walkthrough tells";
  }
  EXPECT_FLOAT_EQ(ShareOf(SignalBoard()), 0.0f) << "no lamp right";
  ASSERT_NO_FATAL_FAILURE(PaintLamp(app, 0, sample::kSignalLampNeeds[0]));
  EXPECT_NEAR(ShareOf(SignalBoard()), 1.0f / 3.0f, 1e-4f) << "one lamp of three right";
  ASSERT_NO_FATAL_FAILURE(PaintLamp(app, 2, WrongColour(2)));
  EXPECT_NEAR(ShareOf(SignalBoard()), 1.0f / 3.0f, 1e-4f) << "a wrong colour adds nothing";
  ASSERT_NO_FATAL_FAILURE(PaintLamp(app, 1, sample::kSignalLampNeeds[1]));
  EXPECT_NEAR(ShareOf(SignalBoard()), 2.0f / 3.0f, 1e-4f) << "two lamps of three right";
  ASSERT_NO_FATAL_FAILURE(ClosePuzzle(app, kSignalGame));
}

std::string ChimeBesides(const std::string& chime, const std::string& other) {
  for (int i = 0; i < sample::kChimeCount; ++i) {
    const std::string name = sample::ChimeName(i);
    if (name != chime && name != other) return name;
  }
  return std::string();
}

void RingTheFirstTuneAndMissTheSecond(GameApp& app, const BarPlace& board) {
  ASSERT_TRUE(HoverOver(app, "tower_chimes", PlaceCentre(sample::kTowerChimesPlace)));
  ClickAt(app, PlaceCentre(sample::kTowerChimesPlace));
  ASSERT_TRUE(TickUntilPuzzle(app, [] { return Chimes() != nullptr; })) << "the chimes open";
  constexpr float kNotes = 2.0f + 3.0f + 4.0f;
  // The first tune lasts longer than the bar takes to slide in.
  WaitForTune(app);
  const ui::UIProgress* bar = BarOf(Chimes());
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->IsVisible());
  const BarPlace chimes = PlaceOf(*bar);
  EXPECT_FLOAT_EQ(chimes.at.x, board.at.x) << "the chimes' bar sits where the board's does";
  EXPECT_FLOAT_EQ(chimes.at.y, board.at.y);
  EXPECT_FLOAT_EQ(chimes.size.x, board.size.x);
  EXPECT_FLOAT_EQ(chimes.size.y, board.size.y);
  std::vector<std::string> tune = Tune();
  ASSERT_EQ(tune.size(), 2u);
  EXPECT_FLOAT_EQ(ShareOf(Chimes()), 0.0f);
  ASSERT_NO_FATAL_FAILURE(RingChime(app, tune[0]));
  EXPECT_NEAR(ShareOf(Chimes()), 1.0f / kNotes, 1e-4f) << "one note rung back";
  ASSERT_NO_FATAL_FAILURE(RingChime(app, tune[1]));
  EXPECT_NEAR(ShareOf(Chimes()), 2.0f / kNotes, 1e-4f) << "the first tune rung back";

  WaitForTune(app);
  tune = Tune();
  ASSERT_EQ(tune.size(), 3u) << "the second tune";
  ASSERT_NO_FATAL_FAILURE(RingChime(app, tune[0]));
  EXPECT_NEAR(ShareOf(Chimes()), 3.0f / kNotes, 1e-4f) << "a note of the second tune";
  ASSERT_NO_FATAL_FAILURE(RingChime(app, ChimeBesides(tune[0], tune[1])));
  EXPECT_NEAR(ShareOf(Chimes()), 2.0f / kNotes, 1e-4f) << "a wrong chime loses the second tune's notes alone";
  WaitForTune(app);
  EXPECT_EQ(Tune().size(), 3u) << "still the second tune";
  EXPECT_NEAR(ShareOf(Chimes()), 2.0f / kNotes, 1e-4f);
  ASSERT_NO_FATAL_FAILURE(ClosePuzzle(app, kChimesGame));
}

// The share of the silhouette's cells the placed pieces cover.
float CoveredShare(const std::vector<hom::HOMTanagramPiece*>& placed) {
  int cells = 0;
  for (const hom::HOMTanagramPiece* piece : placed) cells += piece->GetElementCount();
  return static_cast<float>(cells) / static_cast<float>(Tangram()->GetTangramLayout()->GetElementCount());
}

void TapThePiece(GameApp& app, hom::HOMTanagramPiece& piece) {
  const int step = piece.GetRotationStep();
  const Vec2 grip = PieceGrip(piece);
  ASSERT_GE(grip.x, 0.0f) << piece.GetName() << " takes the pointer somewhere";
  MoveTo(app, grip);
  PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  TickFrames(app, 3);
  EXPECT_EQ(piece.GetRotationStep(), (step + 1) % piece.GetRotationCount()) << "a tap turns " << piece.GetName();
}

void PlaceTwoPiecesOfTheTangram(GameApp& app) {
  ASSERT_TRUE(HoverOver(app, "study_door", PlaceCentre(sample::kStudyDoorPlace)));
  ClickAt(app, PlaceCentre(sample::kStudyDoorPlace));
  ASSERT_TRUE(WaitForRoom(app, "study"));
  ASSERT_NO_FATAL_FAILURE(OpenPuzzle(app, "study_puzzle_box", sample::kStudyPuzzleBoxPlace, kTangramGame));
  const std::vector<hom::HOMTanagramPiece*> pieces = Tangram()->GetPieces();
  ASSERT_GE(pieces.size(), 3u);
  ASSERT_NE(Tangram()->GetTangramLayout(), nullptr);
  EXPECT_FLOAT_EQ(ShareOf(Tangram()), 0.0f) << "every piece scattered";
  ASSERT_NO_FATAL_FAILURE(TapThePiece(app, *pieces[0]));
  std::vector<hom::HOMTanagramPiece*> placed;
  for (size_t i = 0; i < 2; ++i) {
    ASSERT_NO_FATAL_FAILURE(PlaceTangramPiece(app, *pieces[i]));
    ASSERT_TRUE(pieces[i]->IsPlaced()) << pieces[i]->GetName();
    placed.push_back(pieces[i]);
    EXPECT_NEAR(ShareOf(Tangram()), CoveredShare(placed), 1e-4f) << placed.size() << " pieces placed";
  }
  EXPECT_LT(ShareOf(Tangram()), 1.0f);
  ASSERT_NO_FATAL_FAILURE(ClosePuzzle(app, kTangramGame));
}

class MF2PuzzleBarsTest : public SampleGameFixture {};

TEST_F(MF2PuzzleBarsTest, TheTowersBarsCountTheLampsMadeRightAndTheNotesRungBack) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(WalkFromTheHallToTheTower(*app));
    BarPlace board;
    ASSERT_NO_FATAL_FAILURE(PaintTwoOfTheLampsRight(*app, &board));
    ASSERT_NO_FATAL_FAILURE(RingTheFirstTuneAndMissTheSecond(*app, board));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  EXPECT_TRUE(log.Contains(MSG_ERROR, kFreshSaveLine));
  ExpectNoErrors(log);
}

TEST_F(MF2PuzzleBarsTest, ThePuzzleBoxBarCountsTheCellsCoveredAndATapTurnsAPiece) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(PlaceTwoPiecesOfTheTangram(*app));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  EXPECT_TRUE(log.Contains(MSG_ERROR, kFreshSaveLine));
  ExpectNoErrors(log);
}

}  // namespace
