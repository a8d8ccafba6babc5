// The picture slide played through its holder: the scripted pointer drags tiles into the hole,
// the tile taken out for the hole comes back only with the last one, and the holder's game-over
// test ends the round.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/random.h"
#include "hom/data/minigame_side_data.h"
#include "hom/rooms/hom_room_tables.h"
#include "minigames/slides/hom_minigame_pictureslide.h"
#include "tests/hom/minigame/hom_minigame_holder_fixture.h"
#include "tests/support/recording_graphics.h"
#include "ui/input/mouse_manager.h"

namespace holder_test {
namespace {

using hom::HOMMinigamePictureSlide;
using Entry = hom::HOMMinigameSliderBase::SliderEntry;

constexpr const char* kSlideRecords = R"({
  { Name = "slide", Type = "pictureslide", ItemList = "tiles", Parameters = "RandomHole" },
})";

struct Cell {
  int column;
  int row;
};

// Nine tiles of 0.1 × 0.1 in the cells of a board from (0.1, 0.1) in the holder's own room,
// named "t<column><row>" and listed in the item list "tiles"; the pointer rests in a corner.
class PictureSlidePlayTest : public HolderTest {
 protected:
  PictureSlidePlayTest() {
    hom::RegisterPictureSlideGame(hom::HOMMinigameFactory::Instance());
    records_ = data_.Read<hom::MinigameData>(kSlideRecords);
    hom::HOMMinigameHolder::UseMinigameTable(records_.get());
    std::string table = "{";
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        const std::string name = "t" + std::to_string(column) + std::to_string(row);
        FakeItem* tile = own_->AddNamedItem(name);
        tile->SetHomeRect(CellPlace(column, row), Vec2(0.1f, 0.1f));
        tile->SetActive(true);
        tile->SetVisible(true);
        table += " { Name = \"tiles\", Item = \"" + name + "\" },";
      }
    }
    own_->SortItems();
    lists_ = data_.Read<hom::ItemListData>(table + " }");
    hom::RoomTables::UseItemLists(lists_.get());
    Mouse().MouseMove(0, Vec2(0.999f, 0.999f));
    Mouse().ButtonUp(0, 0);
  }
  ~PictureSlidePlayTest() override {
    Mouse().ButtonUp(0, 0);
    holders_.clear();
    hom::RoomTables::UseItemLists(nullptr);
  }

  static input::MouseManager& Mouse() { return input::MouseManager::Instance(); }
  static Vec2 CellPlace(int column, int row) { return Vec2(0.1f + 0.1f * column, 0.1f + 0.1f * row); }
  static Cell CellOf(const hom::HOMItem* item) {
    const Vec2 at = item->GetPosition(hom::Placement::kAbsolute);
    return {static_cast<int>(std::floor((at.x - 0.1f) / 0.1f + 0.5f)),
            static_cast<int>(std::floor((at.y - 0.1f) / 0.1f + 0.5f))};
  }

  Entry* EntryOf(HOMMinigamePictureSlide& game, const std::string& name) {
    for (const auto& entry : game.GetEntries()) {
      if (entry->item.Get() && entry->item.Get()->GetName() == name) return entry.get();
    }
    return nullptr;
  }
  // Puts the tile on the cell as a slide would, without the pointer.
  void PlaceTile(HOMMinigamePictureSlide& game, const std::string& name, const Cell& cell) {
    Entry* entry = EntryOf(game, name);
    entry->item.Get()->SetPosition(CellPlace(cell.column, cell.row), hom::Placement::kAbsolute);
    game.UpdateEntryCell(entry, true);
    entry->correct = game.IsEntryCorrect(entry);
  }
  // Presses on the centre of the cell, drags one cell's width or height in ten frames, and lets go.
  void Drag(hom::HOMMinigameHolder& holder, const Cell& from, int columns, int rows) {
    Vec2 at = CellPlace(from.column, from.row) + Vec2(0.05f, 0.05f);
    const Vec2 step(0.01f * static_cast<float>(columns), 0.01f * static_cast<float>(rows));
    Mouse().MouseMove(0, at);
    Mouse().ButtonDown(0, 0);
    holder.Tick(0.02f);
    for (int frame = 0; frame < 10; ++frame) {
      at = at + step;
      Mouse().MouseMove(0, at);
      holder.Tick(0.02f);
    }
    Mouse().ButtonUp(0, 0);
    holder.Tick(0.02f);
    Mouse().MouseMove(0, Vec2(0.999f, 0.999f));
  }
  static std::string NameAt(const Cell& cell) { return "t" + std::to_string(cell.column) + std::to_string(cell.row); }

  RecordingGraphics graphics_{800, 600};
  std::unique_ptr<hom::ItemListData> lists_;
};

TEST_F(PictureSlidePlayTest, DraggingTheTilesIntoTheHoleSolvesThePuzzleAndEndsTheRound) {
  hom::HOMMinigameHolder& holder = MakeHolder();
  ASSERT_TRUE(holder.Open("slide"));
  CRandSeed(4);
  holder.Start();
  auto* game = dynamic_cast<HOMMinigamePictureSlide*>(holder.GetMinigame());
  ASSERT_NE(game, nullptr);
  hom::HOMItem* hole = game->GetHoleItem();
  ASSERT_NE(hole, nullptr);
  EXPECT_FALSE(hole->IsVisible());
  // The board two slides from solved: a tile beside the hole slid into it, then one beside that
  // tile's home into the cell it left.
  game->OnWin();
  const Cell holeCell = CellOf(hole);
  const Cell first{holeCell.column > 0 ? holeCell.column - 1 : holeCell.column + 1, holeCell.row};
  const Cell second{first.column, first.row > 0 ? first.row - 1 : first.row + 1};
  PlaceTile(*game, NameAt(first), holeCell);
  PlaceTile(*game, NameAt(second), first);
  holder.Tick(0.02f);
  ProbeJournal().clear();

  Drag(holder, first, 0, second.row - first.row);
  EXPECT_TRUE(EntryOf(*game, NameAt(second))->correct);
  EXPECT_FALSE(EntryOf(*game, NameAt(first))->correct);
  holder.Tick(0.02f);
  EXPECT_FALSE(game->IsStopped());
  EXPECT_TRUE(ProbeJournal().empty());

  Drag(holder, holeCell, first.column - holeCell.column, 0);
  EXPECT_TRUE(EntryOf(*game, NameAt(first))->correct);
  EXPECT_TRUE(game->IsStopped());
  EXPECT_EQ(TakeExecutedProbes(), std::vector<std::string>{"SHOW_ITEM"});
  EXPECT_EQ(CellOf(hole).column, holeCell.column);
  EXPECT_EQ(CellOf(hole).row, holeCell.row);
  // The base's game-over test plays the end delay and ends the round once it is done.
  holder.Tick(0.02f);
  ASSERT_FALSE(presentation_.effects.empty());
  EXPECT_TRUE(game->IsEffectRunning(false));
  EXPECT_FALSE(holder.IsClosed());
  presentation_.effects.back()->EndNow();
  holder.Tick(0.02f);
  EXPECT_TRUE(holder.IsClosed());
  EXPECT_NE(std::find(events_.lines.begin(), events_.lines.end(), "ended slide"), events_.lines.end());
}

}  // namespace
}  // namespace holder_test
