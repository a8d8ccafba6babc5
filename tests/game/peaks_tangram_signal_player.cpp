/*
 * Plays three puzzle games of a running app by mouse: the code reads the live board, turns what it
 * finds into a point on the screen, clicks or drags there, and ticks frames until the game has
 * settled. Peaks, Tangram and SignalBoard look up the running puzzle on each call and give null
 * when it is absent or of another type, so no game pointer is kept across frames. The waits treat
 * a closed game as an end of waiting, and their callers then find out which end it was. Failures
 * are reported through gtest assertions or a false result.
 */
#include "tests/game/peaks_tangram_signal_player.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <iterator>

#include "app/screens/ui_popup.h"
#include "app/shell/game_app.h"
#include "hom/familybases/hom_minigame_dropbase.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"
#include "minigames/drops/hom_minigame_colordropper.h"
#include "minigames/tabletop/hom_minigame_tabletop.h"
#include "minigames/tabletop/hom_tabletop_card.h"
#include "minigames/tabletop/table_layer.h"
#include "minigames/tabletop/tripeaks_board.h"
#include "minigames/tangram/hom_minigame_tanagram.h"
#include "minigames/tangram/hom_tanagram_element_set.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/room_player.h"
#include "tests/support/dummy_video.h"
#include "tests/support/game_player.h"
#include "tools/sample_content/peaks_artwork.h"
#include "tools/sample_content/signal_artwork.h"

namespace {

constexpr const char* kPeaksPrompt = "Prompt";
// Moves a greedy player makes at most before the board is cleared: a greedy play loses most
// deals, and a lost deal is dealt again, so this allows for dozens of deals.
constexpr int kMaxPeaksMoves = 3000;
// The grip is looked for on a lattice of this many points a side over the piece's box.
constexpr int kGripSteps = 12;
constexpr int kPeaksDragSteps = 6;
// A grip keeps this many pixels of the piece round it, so that the pointer, which the window
// places on its own pixels, still lands on the piece.
constexpr float kGripMargin = 6.0f;

TripeaksBoard* PeaksBoard() {
  hom::HOMMinigameTripeaks* game = Peaks();
  return game ? game->GetBoard() : nullptr;
}

// A prompt that is still sliding in or out does not count, so the click on its button is made at a
// place that no longer moves.
bool PromptStanding() {
  const gameflow::UIPopup* prompt = gameflow::UIPopupManager::Instance().FindPopup(kPeaksPrompt);
  return prompt && PopupVisible(kPeaksPrompt) && !prompt->IsAnimating();
}

// A missing board counts as idle, so that a wait ends when the game closes instead of running on.
// WaitForPeaksIdle then tells the two cases apart by asking Peaks().
bool BoardIdle() {
  TripeaksBoard* board = PeaksBoard();
  return !board || (board->IsIdle() && board->GetMoving().empty() && !board->IsRefreshPending() &&
                    !board->IsReloadPending());
}

}  // namespace

hom::HOMMinigameTripeaks* Peaks() { return dynamic_cast<hom::HOMMinigameTripeaks*>(RunningPuzzle(kPeaksGame)); }

hom::HOMMinigameTanagram* Tangram() { return dynamic_cast<hom::HOMMinigameTanagram*>(RunningPuzzle(kTangramGame)); }

hom::HOMMinigameColorDropper* SignalBoard() {
  return dynamic_cast<hom::HOMMinigameColorDropper*>(RunningPuzzle(kSignalGame));
}

// ---- the card game ----

std::vector<hom::HOMTableTopCard*> TableCards() {
  std::vector<hom::HOMTableTopCard*> cards;
  TripeaksBoard* board = PeaksBoard();
  if (!board) return cards;
  for (int index = 0; index < board->GetLayerCount(); ++index) {
    const TableLayer* layer = board->GetLayer(index);
    for (int row = 0; row < layer->GetHeight(); ++row) {
      for (int col = 0; col < layer->GetWidth(); ++col) {
        // The cast passes over empty cells and tiles that are no cards.
        if (auto* card = dynamic_cast<hom::HOMTableTopCard*>(layer->TileAt(col, row))) cards.push_back(card);
      }
    }
  }
  return cards;
}

std::vector<hom::HOMTableTopCard*> LayoutCards() {
  std::vector<hom::HOMTableTopCard*> cards;
  TripeaksBoard* board = PeaksBoard();
  if (!board) return cards;
  const std::vector<hom::HOMTableTopCard*>& piles = board->GetPiles();
  for (hom::HOMTableTopCard* card : TableCards()) {
    // What remains after the deck and the piles are taken out is the layout, still in the order
    // TableCards gave.
    if (!card->IsDeck() && std::find(piles.begin(), piles.end(), card) == piles.end()) cards.push_back(card);
  }
  return cards;
}

Vec2 CardPoint(const hom::HOMTableTopCard& card) {
  const TripeaksBoard* board = card.GetTripeaksBoard();
  const Vec2 size = board ? board->GetTileSize() : Vec2();
  // The offset is taken from the tile size: with a tile of 0.10 by 0.20 the point lies 0.04 right
  // of and 0.06 below the anchor.
  return card.GetAnchorPoint() + Vec2(size.x * 0.4f, size.y * 0.3f);
}

Vec2 CardPixel(const hom::HOMTableTopCard& card, int x, int y) {
  return card.GetAnchorPoint() + RoomPixel(static_cast<float>(x), static_cast<float>(y));
}

void OpenThePeaks(GameApp& app) {
  // A fatal assertion leaves just the function it stands in. The wrapper makes this function
  // return too, so the wait is not run on a puzzle that never opened.
  ASSERT_NO_FATAL_FAILURE(OpenPuzzle(app, "hall_card_deck", sample::kHallCardDeckPlace, kPeaksGame));
  ASSERT_TRUE(WaitForPeaksIdle(app)) << "the deal comes to rest";
}

bool WaitForPeaksIdle(GameApp& app) {
  // Each round can confirm one prompt. A board that shows a prompt in all four rounds gives false,
  // even if the fourth was confirmed.
  for (int round = 0; round < 4; ++round) {
    if (!TickUntilPuzzle(app, [] { return !Peaks() || PromptStanding() || BoardIdle(); })) return false;
    // The prompt is asked about before idleness is trusted, because a board can be at rest beneath
    // it. Without a prompt the result is true for a running game and false for a closed one.
    if (!Peaks() || !PromptStanding()) return Peaks() != nullptr;
    Click(app, PopupWidget(kPeaksPrompt, "btn_ok"));
    // The prompt must be gone before the next round, or that round could find the same prompt and
    // click it again.
    if (!TickUntilPuzzle(app, [] { return !PopupVisible(kPeaksPrompt); })) return false;
  }
  return false;
}

bool PlayOneCard(GameApp& app) {
  TripeaksBoard* board = PeaksBoard();
  if (!board) return false;
  const hom::HOMTableTopCard* card = nullptr;
  if (!board->GetPlayable().empty()) {
    card = board->GetPlayable().front();
  } else if (board->GetDeck() && board->GetStock() && board->GetStock()->CardsLeft() > 0) {
    // The deck is clicked when no card is playable, and just while the stock has cards left;
    // otherwise there is no move and the result is false.
    card = board->GetDeck();
  }
  if (!card) return false;
  ClickAt(app, CardPoint(*card));
  // This is also false when the click closed the game, so a false result does not by itself mean
  // that no card was there.
  return WaitForPeaksIdle(app);
}

void PlayThePeaksToTheWin(GameApp& app) {
  for (int move = 0; move < kMaxPeaksMoves; ++move) {
    TripeaksBoard* board = PeaksBoard();
    // The board is fetched anew for each move, since the last one may have ended the game. A
    // closed game and an empty board both end the loop.
    if (!board || board->GetCardsLeft() == 0) return;
    if (!PlayOneCard(app)) {
      // The board may be between deals: it deals anew by itself.
      ASSERT_TRUE(WaitForPeaksIdle(app) || !Peaks()) << "the board settles";
    }
  }
  FAIL() << "the peaks were never cleared";
}

// ---- the tangram ----

Vec2 PieceGrip(hom::HOMTanagramPiece& piece) {
  hom::HOMRoom* room = Tangram() ? Tangram()->GetRoom() : nullptr;
  if (!room) return Vec2(-1.0f, -1.0f);
  const Vec2 corner = piece.GetPosition(hom::Placement::kAbsolute);
  const Vec2 size = piece.GetSize();
  // Counting from 1 to 11 leaves out the border of the box, so up to 121 points are tried, row by
  // row from the top. With i = 3 the point lies a quarter of the width in.
  for (int j = 1; j < kGripSteps; ++j) {
    for (int i = 1; i < kGripSteps; ++i) {
      const Vec2 point = corner + Vec2(size.x * i / kGripSteps, size.y * j / kGripSteps);
      const Vec2 margin = RoomPixel(kGripMargin, kGripMargin);
      const Vec2 around[] = {point, point + Vec2(margin.x, 0.0f), point - Vec2(margin.x, 0.0f),
                             point + Vec2(0.0f, margin.y), point - Vec2(0.0f, margin.y)};
      // The point and its four neighbours, one margin away on each side, must all pass. Each has
      // to hit the piece's own shape and find this piece topmost in the room, so a spot covered by
      // another piece is refused.
      const bool inside = std::all_of(std::begin(around), std::end(around), [&](const Vec2& at) {
        return piece.HitTest(at) && room->HitTestItems(at, hom::HitOrder::kTopmostFirst) == &piece;
      });
      if (inside) return point;
    }
  }
  return Vec2(-1.0f, -1.0f);
}

void TurnPiece(GameApp& app, hom::HOMTanagramPiece& piece) {
  const Vec2 grip = PieceGrip(piece);
  ASSERT_GE(grip.x, 0.0f) << piece.GetName() << " takes the pointer somewhere";
  // The pointer is brought to the grip before the press and stays there until the release, so the
  // game sees a click and no drag.
  MoveTo(app, grip);
  PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  TickFrames(app, 2);
  PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  TickFrames(app, 3);
}

void PlaceTangramPiece(GameApp& app, hom::HOMTanagramPiece& piece) {
  // At most four clicks are made, and a piece already at step 0 gets none. The assertion after the
  // loop catches a piece that never came round.
  for (int click = 0; click < 4 && piece.GetRotationStep() != 0; ++click) {
    ASSERT_NO_FATAL_FAILURE(TurnPiece(app, piece));
  }
  ASSERT_EQ(piece.GetRotationStep(), 0) << piece.GetName() << " turned upright";
  // The grip is looked for again because turning changes where the piece can be taken.
  const Vec2 grip = PieceGrip(piece);
  ASSERT_GE(grip.x, 0.0f) << piece.GetName();
  const Vec2 shift = piece.GetHomePosition() - piece.GetPosition(hom::Placement::kAbsolute);
  std::vector<Vec2> path;
  // This gives seven points, from the grip itself to the grip plus the whole shift. A piece at
  // (0.2, 0.5) with its home at (0.5, 0.2) has the shift (0.3, -0.3), so a grip at (0.25, 0.55)
  // ends at (0.55, 0.25).
  for (int step = 0; step <= kPeaksDragSteps; ++step) path.push_back(grip + shift * (static_cast<float>(step) / kPeaksDragSteps));
  DragThrough(app, path);
  TickFrames(app, 3);
}

// ---- the signal board ----

Vec2 LampCentre(int lamp) { return PlaceCentre(sample::kSignalLampPlaces[lamp]); }

std::string LampColour(int lamp) {
  hom::HOMMinigameColorDropper* board = SignalBoard();
  if (!board) return std::string();
  for (const auto& entry : board->GetEntries()) {
    const hom::HOMItem* item = entry->item.Get();
    // Entries are matched by item name, so their order on the board does not matter, and an entry
    // whose item is gone is passed over.
    if (item && item->GetName() == sample::SignalLampItem(lamp)) return entry->current;
  }
  return std::string();
}

void PaintLamp(GameApp& app, int lamp, const std::string& colour) {
  int pot = 0;
  while (pot < sample::kSignalCount && colour != sample::kSignalPotColours[pot]) ++pot;
  // The search stops at kSignalCount for an unknown colour. The check has to come before pot is
  // used as an index into the pot places.
  ASSERT_LT(pot, sample::kSignalCount) << colour;
  ClickAt(app, PlaceCentre(sample::kSignalPotPlaces[pot]));
  ClickAt(app, LampCentre(lamp));
  ASSERT_TRUE(TickUntilPuzzle(app, [] {
    hom::HOMMinigameColorDropper* board = SignalBoard();
    return !board || !board->IsBusy();
  }));
}
