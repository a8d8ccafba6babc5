#pragma once

// The slide games' shared fixture: an 800 × 600 room whose pieces are 80 × 60 pixels (0.1 × 0.1)
// laid out in the cells of a board from (0.1, 0.1), each named "t<column><row>" after its home
// cell, listed in order in the item list "tiles" of the record "slide"; a room that journals
// the items it hints; the mouse at rest, the C random source seeded; a scripted pointer that
// presses, drags and lets go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/random.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/familybases/hom_minigame_sliderbase.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "ui/input/mouse_manager.h"

namespace slide_test {

using Entry = hom::HOMMinigameSliderBase::SliderEntry;

// A moving piece journals each move as "<name> <column>,<row>-><column>,<row>" in board cells.
class SlidePiece : public FakeItem {
 public:
  SlidePiece(hom::HOMRoom* room, std::vector<std::string>* moves) : FakeItem(room), moves_(moves) {}
  void SetPosition(const Vec2& position, hom::Placement placement) override {
    const Vec2 from = GetPosition(hom::Placement::kAbsolute);
    FakeItem::SetPosition(position, placement);
    if (moves_ && (from.x != position.x || from.y != position.y)) {
      moves_->push_back(GetName() + " " + CellText(from) + "->" + CellText(position));
    }
  }
  static std::string CellText(const Vec2& at) {
    return std::to_string(CellOf(at.x)) + "," + std::to_string(CellOf(at.y));
  }
  static int CellOf(float at) { return static_cast<int>(std::floor((at - 0.1f) / 0.1f + 0.5f)); }

 private:
  std::vector<std::string>* moves_;
};

// A room that journals the items it hints as "hint <name>".
class HintRoom : public hom::HOMRoom {
 public:
  void ShowHintOnItems(const std::vector<hom::HOMItem*>& items) override {
    for (hom::HOMItem* item : items) hints.push_back("hint " + (item ? item->GetName() : std::string("none")));
  }
  std::vector<std::string> hints;
};

class SlideBoardTest : public ::testing::Test {
 protected:
  SlideBoardTest() {
    room_.SetPixelSize(800, 600);
    record_.Name = "slide";
    record_.ItemList = "tiles";
    Mouse().MouseMove(0, Vec2(0.999f, 0.999f));
    Mouse().ButtonUp(0, 0);
    CRandSeed(1);
  }
  ~SlideBoardTest() override {
    hom::RoomTables::UseItemLists(nullptr);
    Mouse().ButtonUp(0, 0);
  }

  static input::MouseManager& Mouse() { return input::MouseManager::Instance(); }
  static std::string NameAt(int column, int row) { return "t" + std::to_string(column) + std::to_string(row); }

  // A piece at home in the cell (sizes in cells), its moves journaled.
  hom::HOMItem* Piece(const std::string& name, float column, float row, float width = 1.0f, float height = 1.0f) {
    auto item = std::make_unique<SlidePiece>(&room_, &moves_);
    item->Init(name, "", static_cast<int>(80.0f * (1.0f + column) + 0.5f),
               static_cast<int>(60.0f * (1.0f + row) + 0.5f), static_cast<int>(80.0f * width + 0.5f),
               static_cast<int>(60.0f * height + 0.5f), 1, "");
    item->SetActive(true);
    hom::HOMItem* placed = item.get();
    room_.AddItem(std::move(item));
    return placed;
  }
  // A board of columns × rows pieces in row order, but for the cells given; their names.
  std::vector<std::string> LayBoard(int columns, int rows, const std::vector<std::pair<int, int>>& empty = {}) {
    std::vector<std::string> names;
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        if (std::find(empty.begin(), empty.end(), std::make_pair(column, row)) != empty.end()) continue;
        names.push_back(NameAt(column, row));
        Piece(names.back(), static_cast<float>(column), static_cast<float>(row));
      }
    }
    return names;
  }
  // The item list "tiles" of the names, in order; none when the list is empty.
  void ListItems(const std::vector<std::string>& names) {
    std::vector<std::string> entries;
    for (const std::string& name : names) entries.push_back("Item = \"" + name + "\"");
    ListEntries(entries);
  }
  // The item list "tiles" of entries given by their fields besides the list's name.
  void ListEntries(const std::vector<std::string>& fields) {
    std::string table = "{";
    for (const std::string& entry : fields) table += " { Name = \"tiles\", " + entry + " },";
    lists_ = data_.Read<hom::ItemListData>(table + " }");
    hom::RoomTables::UseItemLists(lists_.get());
  }
  // One frame of the game with the pointer at the point and the button as given.
  static void Frame(hom::HOMMinigameSliderBase& game, const Vec2& mouse, bool down) {
    Mouse().MouseMove(0, mouse);
    if (down) {
      Mouse().ButtonDown(0, 0);
    } else {
      Mouse().ButtonUp(0, 0);
    }
    game.Tick(0.02f);
  }
  // Presses on the cell's centre, moves by the step for that many frames, and lets go.
  static void Drag(hom::HOMMinigameSliderBase& game, int column, int row, const Vec2& step, int frames) {
    Vec2 at(0.15f + 0.1f * static_cast<float>(column), 0.15f + 0.1f * static_cast<float>(row));
    Frame(game, at, true);
    for (int frame = 0; frame < frames; ++frame) {
      at = at + step;
      Frame(game, at, true);
    }
    Frame(game, at, false);
  }
  // Deletes every item of the room, for the next case's board.
  void ClearRoom() {
    const std::vector<hom::HOMItem*> items = room_.GetItems();
    for (hom::HOMItem* item : items) room_.RemoveItem(item);
  }
  hom::HOMItem* Find(const std::string& name) const { return room_.FindItem(name, hom::NeighbourSearch::kThisRoom); }
  static Vec2 At(const hom::HOMItem* item) { return item->GetPosition(hom::Placement::kAbsolute); }

  RecordingGraphics graphics_{800, 600};
  LogCapture log_;
  RecordingItemStore store_;
  DataFolder data_;
  HintRoom room_;
  hom::MinigameInfo record_;
  std::unique_ptr<hom::ItemListData> lists_;
  std::vector<std::string> moves_;
};

}  // namespace slide_test
