/*
 * Judges a lock by comparing hashes of the pictures shown in a grid instead of target positions.
 * Building the dials also collects the fixed items, and one grid is then laid over both. The
 * shuffle fills the cells, and each later check of a dial rewrites that dial's cell before its row
 * and column are tested. The correct and wrong reports read those stored cells, so the values must
 * be current before a global refresh runs.
 */
#include "minigames/locks/hom_minigame_combi_unique.h"

#include "core/hash_name.h"
#include "core/log.h"
#include "core/vfs.h"
#include "graphics/dd_man.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/rooms/hom_room.h"
#include "ui/fonts/font_manager.h"

namespace hom {

namespace {

constexpr uint32_t kUniqueCellDebugColour = 0xFFFFFF00u;
constexpr uint32_t kRepeatedCellDebugColour = 0x80FF0000u;

// A missing key reads as -1, so absent, zero and negative values all leave the switch off.
bool UniqueSwitchOn(const HOMMinigameBase& game, const char* key) { return game.GetParamFloat(key, -1.0f) > 0.0f; }

HOMMinigameBase* MakeCombiUniqueGame(HOMRoom* room) { return new HOMMinigameCombiUnique(room); }

}  // namespace

void RegisterCombiUniqueGame(HOMMinigameFactory& factory) {
  factory.Register("combi_unique", &MakeCombiUniqueGame, false);
}

// ---- the grid ----

void HOMMinigameCombiUnique::UniqueGrid::RenderDebug() {
  dd::DDMan& dd = dd::DDMan::Instance();
  FontManager& fonts = FontManager::Instance();
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_; ++column) {
      Vec2 origin;
      if (!GetCellOrigin(origin, column, row)) continue;
      const bool unique = AreLinesUnique(column, row);
      dd.AddBox2D(origin, origin + pitch_, unique ? kUniqueCellDebugColour : kRepeatedCellDebugColour, false);
      fonts.Print(origin, "(%d,%d)", column, row);
    }
  }
}

// ---- values ----

uint32_t HOMMinigameCombiUnique::ImageValue(HOMItem* item) {
  // Equal results mean equal pictures to the grid, so fixed items and dials must both be hashed
  // with the same case-insensitive flag.
  if (!item) return 0;
  std::string picture = item->GetImage();
  if (HashName(item->GetTypeName(), true) == HashName("sprite", true)) {
    bool plainName = true;
    picture = item->GetImageFile(&plainName);
  }
  const std::string title = GetFileTitle(picture);
  return title.empty() ? 0u : HashName(title, true);
}

uint32_t HOMMinigameCombiUnique::TextValue(const std::string& text) {
  return text.empty() ? 0u : HashName(text, true);
}

// ---- set-up ----

HOMMinigameCombiUnique::HOMMinigameCombiUnique(HOMRoom* room) : HOMMinigameCombi(room) {}

HOMMinigameCombiUnique::~HOMMinigameCombiUnique() = default;

void HOMMinigameCombiUnique::ReadParameters() {
  HOMMinigameCombi::ReadParameters();
  gridW_ = GetParamTruncated("GridW");
  gridH_ = GetParamTruncated("GridH");
  globalRefresh_ = UniqueSwitchOn(*this, "GlobalRefresh");
  // Set after the base has read its parameters, so whatever it took for these two modes is
  // overridden.
  SetLockCorrect(false);
  SetCombinationLock(false);
}

// Besides answering, this fills the fixed cells, so a second call for the same entry would add its
// cell twice.
bool HOMMinigameCombiUnique::IsSpecialEntry(const ItemListEntry& entry) {
  if (entry.VariationC > 1) return false;
  HOMRoom* room = GetRoom();
  HOMItem* item = nullptr;
  if (room) {
    item = room->FindItem(entry.Item, NeighbourSearch::kThisRoom);
    if (!item) item = room->FindItem(entry.Item + "_001", NeighbourSearch::kThisRoom);
  }
  if (!item) {
    LOG_BADDATA("Could not find minigame item '" << entry.Item << "' in room!!");
    // A missing item still counts as handled and merely gets no cell.
    return true;
  }
  FixedCell cell;
  cell.item = item;
  // CustomData "Red" gives the same value as a dial whose picture has the file title "red", so the
  // two clash in a shared row or column.
  cell.value = entry.CustomData.empty() ? ImageValue(item) : TextValue(entry.CustomData);
  fixedCells_.push_back(std::move(cell));
  return true;
}

void HOMMinigameCombiUnique::BuildDials() {
  // Must come before the base call, during which the entries add their fixed cells.
  fixedCells_.clear();
  HOMMinigameCombi::BuildDials();
  grid_.reset();
  if (GetDials().empty()) return;
  std::vector<HOMItem*> items;
  for (const std::unique_ptr<Dial>& dial : GetDials()) {
    if (HOMItem* item = dial->item.Get()) items.push_back(item);
  }
  for (const FixedCell& cell : fixedCells_) {
    if (HOMItem* item = cell.item.Get()) items.push_back(item);
  }
  grid_ = std::make_unique<UniqueGrid>();
  if (!grid_->BuildFromBounds(items, gridW_, gridH_, HOMMinigameGridSet::ItemPositions::kCurrent)) {
    const MinigameInfo* record = GetInfo();
    LOG_ERROR("Failed to initialize grid for minigame '" << (record ? record->Name : std::string()) << "' !!");
    // Without a grid no dial tests as correct, and the shuffle and the global refresh skip their
    // grid work.
    grid_.reset();
    return;
  }
  // Keeps the real counts, replacing parameters below 1 that left them to be derived.
  gridW_ = grid_->GetColumns();
  gridH_ = grid_->GetRows();
}

void HOMMinigameCombiUnique::ShuffleDials() {
  // The base goes first because the cell values are taken from the pictures the dials show after
  // it.
  HOMMinigameCombi::ShuffleDials();
  if (!grid_) return;
  for (const std::unique_ptr<Dial>& dial : GetDials()) {
    if (HOMItem* item = dial->item.Get()) {
      grid_->SetCellValue(static_cast<int>(ImageValue(item)), item, HOMMinigameGridSet::CellLock::kUnlocked);
    }
  }
  for (const FixedCell& cell : fixedCells_) {
    if (HOMItem* item = cell.item.Get()) {
      grid_->SetCellValue(static_cast<int>(cell.value), item, HOMMinigameGridSet::CellLock::kLocked);
    }
  }
}

// ---- judging ----

bool HOMMinigameCombiUnique::IsDialCorrect(const Dial& dial) const {
  HOMItem* item = dial.item.Get();
  if (!grid_ || !item) return false;
  // Written even for a dial at its first value, because its picture still counts against its
  // neighbours: if it matches a dial at value 2 in the same row, the first is correct and the
  // other is not.
  grid_->SetCellValue(static_cast<int>(ImageValue(item)), item, HOMMinigameGridSet::CellLock::kUnlocked);
  return dial.current == 0 || grid_->IsItemLineUnique(item);
}

bool HOMMinigameCombiUnique::AreAllDialsCorrect() const {
  return HOMMinigameCombi::AreAllDialsCorrect() || (grid_ && grid_->IsAllUnique());
}

void HOMMinigameCombiUnique::ReportCorrect(HOMItem* item, bool playSound) {
  if (globalRefresh_) {
    RefreshAll(item, playSound);
    return;
  }
  HOMMinigameCombi::ReportCorrect(item, playSound);
}

void HOMMinigameCombiUnique::OnItemWrong(HOMItem* item) {
  if (globalRefresh_) {
    RefreshAll(item, true);
    return;
  }
  HOMMinigameCombi::OnItemWrong(item);
}

void HOMMinigameCombiUnique::RefreshAll(HOMItem* item, bool playSound) {
  if (!grid_) return;
  // One click can make or break uniqueness for other dials in its row and column, so all are
  // reported again from the stored cells.
  for (const std::unique_ptr<Dial>& dial : GetDials()) {
    HOMItem* shown = dial->item.Get();
    int column = 0;
    int row = 0;
    if (!shown || !grid_->CellAtItem(shown, column, row)) continue;
    if (grid_->IsItemLineUnique(shown)) {
      // The qualified base calls are required: the overrides would come straight back here while
      // the global refresh is on, without end.
      HOMMinigameCombi::ReportCorrect(shown, playSound && shown == item);
    } else {
      HOMMinigameCombi::OnItemWrong(shown);
    }
  }
}

// ---- drawing ----

void HOMMinigameCombiUnique::RenderDebug(const Vec2& origin, float scale) {
  HOMMinigameCombi::RenderDebug(origin, scale);
  if (grid_) grid_->RenderDebug();
}

}  // namespace hom
