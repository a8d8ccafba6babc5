/*
 * Groups the base's pieces into rows, scrambles each row, and clears columns whose pieces share a
 * home column. rows_ points into pieces the base holds and keeps them in column order, which both
 * the row drag and the closing of gaps rely on. Finding and clearing are split: a test run after a
 * snap or a release only notes the column in pendingColumn_, and the next Tick removes it before
 * the base handles the mouse. locked_ holds off tests and row drags until ShuffleEntries has
 * finished.
 */
#include "minigames/slides/hom_minigame_vertmatchslide.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/log.h"
#include "core/random.h"
#include "hom/data/minigame_data.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "minigames/slides/hom_slide_pieces.h"

namespace hom {

namespace {

// The first of the pieces in the column, or the end.
std::vector<HOMMinigameSliderBase::SliderEntry*>::const_iterator PieceInColumn(
    const std::vector<HOMMinigameSliderBase::SliderEntry*>& pieces, int column) {
  // Looked up by the column field, not by index, since a row may have gaps: with pieces in columns
  // 0 and 2, the piece of column 2 stands at index 1.
  return std::find_if(pieces.begin(), pieces.end(),
                      [column](const HOMMinigameSliderBase::SliderEntry* piece) { return piece->column == column; });
}

}  // namespace

void RegisterVertMatchSlideGame(HOMMinigameFactory& factory) {
  factory.Register("vertmatchslide", &HOMMinigameFactory::Make<HOMMinigameVertMatchSlide>, false);
}

HOMMinigameVertMatchSlide::HOMMinigameVertMatchSlide(HOMRoom* room) : HOMMinigameSliderBase(room) {}

HOMMinigameVertMatchSlide::~HOMMinigameVertMatchSlide() = default;

void HOMMinigameVertMatchSlide::InitEntries() {
  AddListedSlidePieces(*this, ListedGroups::kExpanded);
  pendingColumn_ = -1;
  locked_ = true;
}

// The column comes from the item's home position, not from where it now lies. TestColumns passes
// over front-row pieces without an item, so the -1 given here is not matched as a home.
int HOMMinigameVertMatchSlide::HomeColumn(const SliderEntry* entry) const {
  const HOMItem* item = entry->item.Get();
  if (!item) return -1;
  int column = 0;
  int row = 0;
  PositionToCell(item->GetHomePosition(), &column, &row, true);
  return column;
}

HOMMinigameVertMatchSlide::SlideRow* HOMMinigameVertMatchSlide::FindRow(const SliderEntry* entry) {
  for (SlideRow& row : rows_) {
    if (std::find(row.pieces.begin(), row.pieces.end(), entry) != row.pieces.end()) return &row;
  }
  return nullptr;
}

// ---- the scramble ----

void HOMMinigameVertMatchSlide::DerangeRow(SlideRow* row) {
  std::vector<SliderEntry*>& pieces = row->pieces;
  const size_t count = pieces.size();
  if (count < 2) return;
  // Every exchange is with a later piece, so each piece leaves its place for good.
  for (size_t i = 0; i + 1 < count; ++i) {
    // j runs from i + 1 to count - 1, and the divisor is at least 1 because the loop stops at
    // count - 2. With three pieces, i = 0 picks 1 or 2 and i = 1 must pick 2; picking 1, then 2,
    // turns columns 0, 1, 2 into 1, 2, 0.
    const size_t j = i + 1 + static_cast<size_t>(CRand()) % (count - i - 1);
    HOMItem* a = pieces[i]->item.Get();
    HOMItem* b = pieces[j]->item.Get();
    if (a && b) {
      const Vec2 place = a->GetPosition(Placement::kAbsolute);
      a->SetPosition(b->GetPosition(Placement::kAbsolute), Placement::kAbsolute);
      b->SetPosition(place, Placement::kAbsolute);
    }
    std::swap(pieces[i]->column, pieces[j]->column);
  }
  // The exchanges changed the column numbers but not the order of the list, so it is sorted again
  // for MoveEntry and RemoveColumn, which take list order for left to right.
  std::stable_sort(pieces.begin(), pieces.end(),
                   [](const SliderEntry* a, const SliderEntry* b) { return a->column < b->column; });
}

void HOMMinigameVertMatchSlide::ShuffleEntries() {
  locked_ = true;
  rows_.clear();
  for (const std::unique_ptr<SliderEntry>& piece : GetEntries()) {
    HOMItem* item = piece->item.Get();
    if (!item) continue;
    piece->correct = true;
    // RemoveColumn hides items through their flag, so a new board has to show them again.
    item->SetVisible(true);
    item->SetActive(true);
    item->SetPosition(item->GetHomePosition(), Placement::kAbsolute);
    SnapEntry(piece.get(), false);
    auto row = std::find_if(rows_.begin(), rows_.end(), [&](const SlideRow& r) { return r.row == piece->row; });
    // Rows are listed in the order their first piece turns up, so an index into rows_ is not a
    // board row; SlideRow::row is.
    if (row == rows_.end()) row = rows_.insert(rows_.end(), SlideRow{{}, piece->row});
    row->pieces.push_back(piece.get());
  }
  for (SlideRow& row : rows_) DerangeRow(&row);
  // A board row without pieces is only reported. It gets no SlideRow, so TestColumn asks for no
  // piece there.
  for (int grid = 0; grid < GetRows(); ++grid) {
    if (std::none_of(rows_.begin(), rows_.end(), [grid](const SlideRow& r) { return r.row == grid; })) {
      LOG_BADDATA("Warning! Minigame " << (GetInfo() ? GetInfo()->Name : std::string()) << " has empty rows!!!");
    }
  }
  pendingColumn_ = -1;
  locked_ = false;
}

// ---- moves ----

void HOMMinigameVertMatchSlide::MoveEntry(SliderEntry* entry, const Vec2& delta, bool push, bool pushed) {
  // A piece that is in no row, or a move with a flag set, is left to the base as a single-piece
  // move.
  SlideRow* row = locked_ || push || pushed ? nullptr : FindRow(entry);
  if (!row) {
    HOMMinigameSliderBase::MoveEntry(entry, delta, push, pushed);
    return;
  }
  // The leading piece goes first, so the row stops where that one meets the edge.
  if (delta.x > 0.0f) {
    // The list is sorted by column, so walking it backwards starts with the rightmost piece. The
    // calls name the base explicitly; an unqualified one would come back to this override.
    for (auto it = row->pieces.rbegin(); it != row->pieces.rend(); ++it) {
      HOMMinigameSliderBase::MoveEntry(*it, delta, false, false);
    }
  } else {
    for (SliderEntry* piece : row->pieces) HOMMinigameSliderBase::MoveEntry(piece, delta, false, false);
  }
}

void HOMMinigameVertMatchSlide::SnapEntry(SliderEntry* entry, bool cascade) {
  HOMMinigameSliderBase::SnapEntry(entry, cascade);
  if (!locked_ && cascade) TestColumns();
}

// ---- columns ----

bool HOMMinigameVertMatchSlide::TestColumn(const SliderEntry* piece) {
  // Pieces must share a home column, which need not be the column they now stand in: three rows
  // showing pieces of home 0 in column 2 match. The count starts at 1 for the given piece, which
  // comes from the first row.
  const int column = piece->column;
  const int home = HomeColumn(piece);
  size_t matching = 1;
  for (size_t r = 1; r < rows_.size(); ++r) {
    const std::vector<SliderEntry*>& pieces = rows_[r].pieces;
    const auto there = PieceInColumn(pieces, column);
    if (there != pieces.end() && HomeColumn(*there) == home) ++matching;
  }
  if (matching != rows_.size()) return false;
  pendingColumn_ = column;
  return true;
}

bool HOMMinigameVertMatchSlide::TestColumns() {
  if (rows_.empty()) return false;
  // The first row is enough to start from, since a complete column needs a piece there too. The
  // search stops at the first match; another complete column is found by the test after the
  // clearing.
  for (const SliderEntry* piece : rows_.front().pieces) {
    if (piece->item.Get() && TestColumn(piece)) return true;
  }
  return false;
}

void HOMMinigameVertMatchSlide::RemoveColumn(int column) {
  for (SlideRow& row : rows_) {
    std::vector<SliderEntry*>& pieces = row.pieces;
    const auto there = PieceInColumn(pieces, column);
    if (there == pieces.end()) continue;
    const SliderEntry* cleared = *there;
    // Hidden through its flag, so that the item state store keeps it hidden.
    if (HOMItem* item = cleared->item.Get()) item->SetVisible(false);
    // Clearing column 1 of 0, 1, 2, 3 turns columns 2 and 3 into 1 and 2, so the list stays sorted
    // without another sort.
    for (auto later = pieces.erase(there); later != pieces.end(); ++later) {
      SliderEntry* piece = *later;
      --piece->column;
      if (HOMItem* item = piece->item.Get()) {
        item->SetPosition(CellToPosition(piece->column, row.row), Placement::kAbsolute);
      }
    }
    // The row has already dropped its pointer, so it lists no entry that the base has removed.
    RemoveEntry(cleared);
  }
}

// ---- the frame ----

void HOMMinigameVertMatchSlide::Tick(float dt) {
  if (pendingColumn_ >= 0) {
    // The mouse may still be on a piece of the column about to go, so hover and hold are let go
    // first.
    DropHoverAndHold();
    RemoveColumn(pendingColumn_);
    // Reset before the test, which may set it again; a chain of complete columns is thus cleared
    // one per Tick.
    pendingColumn_ = -1;
    InitUI();
    TestColumns();
  }
  const bool wasHeld = GetHeld() != nullptr;
  HOMMinigameSliderBase::Tick(dt);
  // The base snaps, and so tests, a let-go piece only on boards that keep pieces on cells, which
  // this one does not: the release is seen here, or the game could never be won by play.
  if (wasHeld && !GetHeld() && !locked_) TestColumns();
}

bool HOMMinigameVertMatchSlide::IsSolved() {
  // One empty row is enough, since a complete column takes a piece from each row and the shortest
  // runs out first. With no rows at all the answer is false, so a board not yet laid does not
  // count as won.
  return std::any_of(rows_.begin(), rows_.end(), [](const SlideRow& row) { return row.pieces.empty(); });
}

void HOMMinigameVertMatchSlide::EndGame() {
  // The rows point into the base's pieces, which the base's end deletes.
  rows_.clear();
  HOMMinigameSliderBase::EndGame();
}

}  // namespace hom
