/*
 * Plays the puzzles by sending clicks and drags, then ticking the game until its state shows that
 * the move has been taken in. The waits look the running puzzle up by name on each frame instead
 * of keeping a pointer, because a winning move can end the puzzle while frames pass. A test opens
 * a puzzle, makes its moves and takes the reward, after which the opener is expected to refuse. An
 * ASSERT leaves only the function it stands in, so calls between these helpers are wrapped in
 * ASSERT_NO_FATAL_FAILURE to stop the caller too.
 */
#include "tests/game/puzzle_player.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/screens/ui_popup.h"
#include "app/shell/game_app.h"
#include "core/log.h"
#include "core/strman.h"
#include "game/mf2_game_ui.h"
#include "hom/data/item_data.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item.h"
#include "hom/items/kinds/hom_item_text.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "minigames/jigsaws/hom_minigame_jigsaw.h"
#include "minigames/nodepath/hom_minigame_nodeinfect.h"
#include "minigames/swaps/hom_minigame_pictureswap.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tools/sample_content/bead_artwork.h"
#include "ui/ui_widget.h"

namespace {

constexpr const char* kRewardPopup = "gain_item";
// Frames a refused opening is given to show anything.
constexpr int kRefusalFrames = 30;
// Frames between the moves of a drag, and held still at its end before the drop, so that the
// piece has eased onto the pointer.
constexpr int kDragStepFrames = 2;
constexpr int kDragSteps = 8;
constexpr int kDragHoldFrames = 10;

}  // namespace

bool TickUntilPuzzle(GameApp& app, const std::function<bool()>& condition, int frames) {
  for (int frame = 0; frame < frames; ++frame) {
    if (condition()) return true;
    if (!app.Tick()) return false;
  }
  // The condition is checked before each tick and once more here, so a state reached by the very
  // last tick still counts.
  return condition();
}

hom::HOMMinigameBase* RunningPuzzle(const char* game) { return hom::HOMMinigameManager::Instance().FindByName(game); }

// The cast gives null both when no puzzle of that name runs and when it is of another kind, so
// callers need one check for both.
hom::HOMMinigamePictureSwap* Tapestry() { return dynamic_cast<hom::HOMMinigamePictureSwap*>(RunningPuzzle(kTapestryGame)); }

hom::HOMMinigameJigsaw* Pane() { return dynamic_cast<hom::HOMMinigameJigsaw*>(RunningPuzzle(kPaneGame)); }

hom::HOMMinigameNodeInfect* BeadBoard() { return dynamic_cast<hom::HOMMinigameNodeInfect*>(RunningPuzzle(kBeadGame)); }

hom::HOMItem* PuzzleItem(const char* game, const std::string& name) {
  hom::HOMMinigameBase* running = RunningPuzzle(game);
  hom::HOMRoom* room = running ? running->GetRoom() : nullptr;
  return room ? room->FindItem(name, hom::NeighbourSearch::kThisRoom) : nullptr;
}

Vec2 ItemCentre(const hom::HOMItem& item) { return item.GetPosition(hom::Placement::kAbsolute) + item.GetSize() * 0.5f; }

void OpenPuzzle(GameApp& app, const char* opener, const sample::ItemPlace& place, const char* game) {
  ASSERT_TRUE(HoverOver(app, opener, PlaceCentre(place))) << opener;
  ClickAt(app, PlaceCentre(place));
  ASSERT_TRUE(TickUntilPuzzle(app, [game] {
    hom::HOMMinigameBase* running = RunningPuzzle(game);
    const ui::UIWidget* panel = running && running->GetUI() ? running->GetUI()->GetPanel() : nullptr;
    // The HUD's panel slides in with the puzzle's buttons on it.
    return panel && panel->IsVisible() && !MF2GameUI::Instance().IsAnyPanelMoving() && running->CanInteract() &&
           !running->IsBusy();
  })) << game << " opens and takes moves";
}

void ClosePuzzle(GameApp& app, const char* game) {
  hom::HOMMinigameBase* running = RunningPuzzle(game);
  ASSERT_NE(running, nullptr);
  ui::UIWidget* panel = running->GetUI() ? running->GetUI()->GetPanel() : nullptr;
  ASSERT_NE(panel, nullptr);
  Click(app, panel->FindWidget("minigame_close"));
  ASSERT_TRUE(TickUntilPuzzle(app, [game] { return RunningPuzzle(game) == nullptr; })) << game << " closes";
}

void TakePuzzleReward(GameApp& app, const char* reward) {
  ASSERT_TRUE(TickUntilPuzzle(app, [] { return PopupVisible(kRewardPopup); })) << "the reward popup shows";
  // Being visible is not enough: the popup is first left to finish its animation, and only then is
  // its button looked up and clicked.
  ASSERT_TRUE(TickUntilPuzzle(app, [] {
    const gameflow::UIPopup* popup = gameflow::UIPopupManager::Instance().FindPopup(kRewardPopup);
    return popup && !popup->IsAnimating();
  }));
  Click(app, PopupWidget(kRewardPopup, "PromptOK"));
  ASSERT_TRUE(WaitForFlights(app));
  ASSERT_TRUE(TickUntilPuzzle(app, [] { return !PopupVisible(kRewardPopup); }));
  // Exactly one is expected, so the inventory must not have held this reward before.
  EXPECT_EQ(hom::HOMInventory::Instance().GetCount(reward), 1) << reward;
}

void ExpectPuzzleRefused(GameApp& app, const LogCapture& log, const char* opener, const sample::ItemPlace& place,
                         const char* game) {
  const std::string refusal = std::string("Not opening minigame ") + game + " because it was already completed.";
  // The refusals already in the log are counted first, so that only the one caused by this click
  // satisfies the check for before + 1.
  const int before = log.Count(MSG_COMMENT, refusal);
  // A reward taken first brings the first find's notice, which the player closes.
  ASSERT_TRUE(CloseAchievementNotices(app));
  ASSERT_TRUE(HoverOver(app, opener, PlaceCentre(place))) << opener;
  ClickAt(app, PlaceCentre(place));
  // Nothing is expected to open, so there is no condition to wait for, and a fixed number of
  // frames passes instead.
  TickFrames(app, kRefusalFrames);
  EXPECT_EQ(RunningPuzzle(game), nullptr) << game << " does not open";
  EXPECT_EQ(log.Count(MSG_COMMENT, refusal), before + 1) << refusal;
}

void ExpectSolvedLook(GameApp& app, const LogCapture& log, const char* opener, const char* solved, const wchar_t* name,
                      const sample::ItemPlace& place, const char* game) {
  SCOPED_TRACE(solved);
  ASSERT_TRUE(CloseAchievementNotices(app));
  // The opener must still be found in the room; it is its visibility that has to be gone, not the
  // item.
  const hom::HOMItem* unsolved = RoomItem(opener);
  ASSERT_NE(unsolved, nullptr);
  EXPECT_FALSE(unsolved->IsVisible()) << "the unsolved look is gone";
  const hom::HOMItem* done = RoomItem(solved);
  ASSERT_NE(done, nullptr);
  EXPECT_TRUE(done->IsVisible()) << "the solved look shows";
  ASSERT_NE(done->GetInfo(), nullptr);
  EXPECT_EQ(lang::StrMan::Instance().GetText(done->GetInfo()->Tooltip, L""), name);
  ASSERT_NO_FATAL_FAILURE(ExpectPuzzleRefused(app, log, solved, place, game));
}

// ---- the tapestry ----

std::vector<hom::HOMSwapPiece*> TapestrySquares() {
  // The pointers are borrowed from the running game's own pieces, so they may be used only while
  // that puzzle runs. Without one the list is empty.
  std::vector<hom::HOMSwapPiece*> squares;
  if (hom::HOMMinigamePictureSwap* game = Tapestry()) {
    for (const auto& piece : game->GetPieces()) squares.push_back(piece.get());
  }
  return squares;
}

bool TapestrySquareHome(const hom::HOMSwapPiece& square) {
  hom::HOMMinigamePictureSwap* game = Tapestry();
  return game && game->IsPieceHome(const_cast<hom::HOMSwapPiece*>(&square), -1);
}

void ClickSquare(GameApp& app, hom::HOMSwapPiece& square) {
  hom::HOMItem* item = square.item.Get();
  ASSERT_NE(item, nullptr);
  ClickAt(app, ItemCentre(*item));
  ASSERT_TRUE(TickUntilPuzzle(app, [] {
    hom::HOMMinigamePictureSwap* game = Tapestry();
    // A won game shows its finished picture at once; the test looks before it closes.
    if (!game || game->IsWon()) return true;
    for (const auto& piece : game->GetPieces()) {
      if (piece->item.Get() && game->IsItemBusy(piece->item.Get(), false)) return false;
    }
    return !game->IsBusy();
  })) << "the square settles";
}

// Works slot by slot: if square 4 stands in slot 0 and square 0 in slot 7, clicking square 4 and
// then square 0 exchanges them, which leaves square 0 at home and square 4 in slot 7. Slots
// already passed hold their own squares, so a later exchange never disturbs them and one pass is
// enough.
void SetTheTapestryRight(GameApp& app) {
  const std::vector<hom::HOMSwapPiece*> squares = TapestrySquares();
  ASSERT_EQ(squares.size(), 9u);
  for (size_t slot = 0; slot < squares.size(); ++slot) {
    if (squares[slot]->slot == static_cast<int32_t>(slot)) continue;
    const auto standing = std::find_if(squares.begin(), squares.end(), [slot](const hom::HOMSwapPiece* square) {
      return square->slot == static_cast<int32_t>(slot);
    });
    ASSERT_NE(standing, squares.end());
    ASSERT_NO_FATAL_FAILURE(ClickSquare(app, **standing));
    ASSERT_NO_FATAL_FAILURE(ClickSquare(app, *squares[slot]));
    ASSERT_EQ(squares[slot]->slot, static_cast<int32_t>(slot)) << "the exchange brings the square to its slot";
  }
  for (hom::HOMSwapPiece* square : squares) {
    // The game is checked before the square is read, because the last exchange or turn may have
    // won and closed the puzzle, and the squares with it.
    if (!Tapestry() || square->rotationStep == 0) continue;
    // The first click selects the square, each further click turns it a quarter.
    ASSERT_NO_FATAL_FAILURE(ClickSquare(app, *square));
    // Four quarter turns make a full circle, so the bound ends the loop even for a square that
    // never comes to step 0.
    for (int turn = 0; turn < 4 && Tapestry() && square->rotationStep != 0; ++turn) {
      ASSERT_NO_FATAL_FAILURE(ClickSquare(app, *square));
    }
  }
}

// ---- the pane ----

std::vector<hom::HOMJigsawPiece*> PanePieces() {
  std::vector<hom::HOMJigsawPiece*> pieces;
  if (hom::HOMMinigameJigsaw* game = Pane()) {
    for (const auto& piece : game->GetPieces()) pieces.push_back(piece.get());
  }
  return pieces;
}

Vec2 PieceHomeCentre(const hom::HOMJigsawPiece& piece) {
  const hom::HOMItem* item = piece.item.Get();
  // The home is the item's corner, so half the size is added: a home of (0.4, 0.2) with a size of
  // (0.1, 0.1) gives (0.45, 0.25). Without an item the home itself is returned.
  return piece.home + (item ? item->GetSize() * 0.5f : Vec2());
}

bool WaitForPaneIdle(GameApp& app, const char* jigsaw) {
  return TickUntilPuzzle(app, [jigsaw] {
    auto* game = dynamic_cast<hom::HOMMinigameJigsaw*>(RunningPuzzle(jigsaw));
    // A jigsaw that is no longer running counts as idle, since the drop that finishes it may also
    // close it.
    if (!game) return true;
    if (game->GetDragSlot(0).held || game->GetDragSlot(0).dragging || game->IsBusy()) return false;
    return std::none_of(game->GetPieces().begin(), game->GetPieces().end(), [game](const auto& piece) {
      return piece->item.Get() && game->IsItemBusy(piece->item.Get(), false);
    });
  });
}

// The wait is given no name and so watches the pane; this helper suits the pane's pieces, not
// those of another jigsaw.
void ClickPiece(GameApp& app, const Vec2& point) {
  ClickAt(app, point);
  ASSERT_TRUE(WaitForPaneIdle(app)) << "the piece settles";
}

void DragPiece(GameApp& app, const hom::HOMJigsawPiece& piece, const Vec2& to, const char* game) {
  const hom::HOMItem* item = piece.item.Get();
  ASSERT_NE(item, nullptr);
  const Vec2 from = ItemCentre(*item);
  std::vector<Vec2> points;
  // Nine points run from the item's middle to the target, both ends included: from x 0.2 to 0.6,
  // step 4 gives 0.4 and step 8 gives 0.6. The cast matters, as an integer division would give 0
  // for each step before the last and the piece would jump.
  for (int step = 0; step <= kDragSteps; ++step) points.push_back(from + (to - from) * (static_cast<float>(step) / kDragSteps));
  // 10 / 2 = 5 further points at the target keep the pointer still before the drop.
  for (int hold = 0; hold < kDragHoldFrames / kDragStepFrames; ++hold) points.push_back(to);
  DragThrough(app, points);
  ASSERT_TRUE(WaitForPaneIdle(app, game)) << "the dropped piece settles";
}

void PlacePiece(GameApp& app, hom::HOMJigsawPiece& piece) {
  // The piece is turned before it is dragged. One that is already right gets no click, and one
  // that never gets there stops after four and fails the check below instead of being clicked
  // forever.
  for (int turn = 0; turn < 4 && piece.rotation != piece.correctRotation; ++turn) {
    ASSERT_NO_FATAL_FAILURE(ClickPiece(app, ItemCentre(*piece.item.Get())));
  }
  ASSERT_EQ(piece.rotation, piece.correctRotation) << "the clicks turn the piece upright";
  ASSERT_NO_FATAL_FAILURE(DragPiece(app, piece, PieceHomeCentre(piece)));
}

// ---- the bead board ----

void PullLever(GameApp& app, int lever) {
  ASSERT_GE(lever, 1);
  ASSERT_LE(lever, sample::kLeverCount);
  // Levers count from 1 and the table from 0, so lever 1 reads entry 0; the range checks above
  // must come before this access.
  ClickAt(app, PlaceCentre(sample::kBeadLeverPlaces[lever - 1]));
  ASSERT_TRUE(TickUntilPuzzle(app, [] {
    hom::HOMMinigameNodeInfect* board = BeadBoard();
    // A negative infection value means that no flood is running. A board that has closed counts as
    // finished too.
    return !board || board->GetInfectionValue() < 0;
  })) << "the flood ends";
}

std::vector<int> BeadValues() {
  std::vector<int> values(sample::kBeadCount, -1);
  hom::HOMMinigameNodeInfect* board = BeadBoard();
  if (!board) return values;
  for (const auto& piece : board->GetPieces()) {
    const auto* bead = static_cast<const hom::HOMNodeInfectPiece*>(piece.get());
    // A bead without a node gets uid 0, which the range check below drops. A bead of value 2 on
    // node 3 is stored at index 2, whatever the order of the pieces.
    const int uid = bead->node ? bead->node->uid : 0;
    if (uid >= 1 && uid <= sample::kBeadCount) values[static_cast<size_t>(uid - 1)] = bead->value;
  }
  return values;
}

std::wstring LeverCount(int lever) {
  const auto* text = dynamic_cast<const hom::HOMItemText*>(PuzzleItem(kBeadGame, "bead_count" + std::to_string(lever)));
  // The placeholder tells a missing text item apart from one that shows an empty text.
  return text ? text->GetTextBox().GetText() : std::wstring(L"(none)");
}
