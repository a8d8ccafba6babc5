// The tangram in the study's puzzle box, played in the running program by a player's mouse. A new
// player walks from the hall into the study and opens the box below the cabinet: the tray shows
// over the study with every piece scattered off the silhouette. Each piece, its turn and its
// solution read from the running game, is turned by clicks (a press and a release without
// moving) until it stands at its first step and dragged onto its solution, where it snaps; a
// screenshot shows a placed piece's colour inside the silhouette at its cell. The last piece ends
// the round and the brooch comes from the reward popup; after a restart the box no longer opens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "game/mf2_app.h"
#include "graphics/graphics.h"
#include "hom/items/hom_inventory.h"
#include "minigames/tangram/hom_minigame_tanagram.h"
#include "minigames/tangram/hom_tanagram_element_base.h"
#include "minigames/tangram/hom_tanagram_element_set.h"
#include "tests/game/chapter_player.h"
#include "tests/game/peaks_tangram_signal_player.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/tangram_artwork.h"

namespace {

constexpr size_t kTangramPieces = 4;

sample::Colour TangramTintColour(uint32_t argb) {
  return sample::Rgb(argb & 0x00FFFFFFu);
}

void OpenThePuzzleBox(GameApp& app) {
  ASSERT_TRUE(HoverOver(app, "study_door", PlaceCentre(sample::kStudyDoorPlace)));
  ClickAt(app, PlaceCentre(sample::kStudyDoorPlace));
  ASSERT_TRUE(WaitForRoom(app, "study"));
  ASSERT_NO_FATAL_FAILURE(OpenPuzzle(app, "study_puzzle_box", sample::kStudyPuzzleBoxPlace, kTangramGame));
  ASSERT_EQ(Tangram()->GetPieces().size(), kTangramPieces);
  for (const hom::HOMTanagramPiece* piece : Tangram()->GetPieces()) {
    EXPECT_FALSE(piece->IsPlaced()) << piece->GetName() << " starts off the silhouette";
  }
}

// The piece's first element's middle, where the piece lies on the silhouette once placed.
void ExpectPieceColourShows(GameApp& app, const hom::HOMTanagramPiece& piece) {
  MoveTo(app, RoomPixel(300.0f, 700.0f));
  std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(app);
  ASSERT_NE(shot, nullptr);
  const hom::HOMTanagramCell* element = piece.GetElement(piece.GetElementCount() - 1);
  ASSERT_NE(element, nullptr);
  const uint32_t pixel = PixelAt(*shot, element->position);
  const uint32_t tint = hom::HOMTanagramElementBase::FallbackColour(piece.GetColour());
  EXPECT_TRUE(CloseTo(pixel, TangramTintColour(tint))) << piece.GetName() << " shows 0x" << std::hex << pixel << " for 0x"
                                                << tint;
}

void SolveTheTangram(GameApp& app) {
  const std::vector<hom::HOMTanagramPiece*> pieces = Tangram()->GetPieces();
  for (size_t i = 0; i < pieces.size(); ++i) {
    ASSERT_NO_FATAL_FAILURE(PlaceTangramPiece(app, *pieces[i]));
    if (i + 1 == pieces.size()) break;
    EXPECT_TRUE(pieces[i]->IsPlaced()) << pieces[i]->GetName() << " snaps onto its solution";
    if (i == 2) {
      ASSERT_NO_FATAL_FAILURE(ExpectPieceColourShows(app, *pieces[i]));
    }
  }
  ASSERT_NO_FATAL_FAILURE(TakePuzzleReward(app, "brooch"));
  EXPECT_EQ(Tangram(), nullptr) << "the solved tangram has closed";
  EXPECT_TRUE(Holds("tangram_done"));
}

class MF2TangramTest : public SampleGameFixture {};

TEST_F(MF2TangramTest, EachPieceTurnedUprightAndDraggedHomeSnapsAndTheLastBringsTheBrooch) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenThePuzzleBox(*app));
    ASSERT_NO_FATAL_FAILURE(SolveTheTangram(*app));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kSaved, "study");
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(hom::HOMInventory::Instance().GetCount("brooch"), 1);
    ASSERT_NO_FATAL_FAILURE(
        ExpectPuzzleRefused(*app, log, "study_puzzle_box", sample::kStudyPuzzleBoxPlace, kTangramGame));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  EXPECT_TRUE(log.Contains(MSG_ERROR, kFreshSaveLine));
  ExpectNoErrors(log);
}

}  // namespace
