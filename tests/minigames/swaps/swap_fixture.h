#pragma once

// The swap games' shared fixture: an 800 × 600 room with four piece items "a", "b" (0.1 high)
// and "c", "d" (0.2 high) apart from each other, listed in that order in the item list "tiles"
// of the record "swap"; a room that journals its hints and messages; system options whose swap
// answers and swap save switch a test sets; a probe swap kind that journals its reports and may
// refuse pairs; the probe item animation board emptied; the mouse at rest and the C random
// source seeded.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/random.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "minigames/swaps/hom_minigame_pictureswap.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_item_anim.h"
#include "tests/support/recording_graphics.h"
#include "ui/input/mouse_manager.h"

namespace swap_test {

// A room that journals "hint <name>" per hinted item and "message <text> <seconds>".
class SwapRoom : public hom::HOMRoom {
 public:
  void ShowHintOnItems(const std::vector<hom::HOMItem*>& items) override {
    for (hom::HOMItem* item : items) journal.push_back("hint " + (item ? item->GetName() : std::string("none")));
  }
  void ShowMessage(const std::string& text, float seconds, int) override {
    journal.push_back("message " + text + " " + std::to_string(seconds));
  }
  std::vector<std::string> journal;
};

class SwapOptions : public hom::HOMSysOpt {
 public:
  bool SwapOnClick() override { return swapOnClick; }
  bool UsesRotatorItem() override { return rotator; }
  bool PicksItemStatesEachFrame() override { return picksStates; }
  bool UsesMultiTouch() override { return multiTouch; }
  bool SavesSwaps() override { return savesSwaps; }
  bool swapOnClick = true;
  bool rotator = false;
  bool picksStates = false;
  bool multiTouch = false;
  // Off, as in the framework and this game.
  bool savesSwaps = false;
};

// The picture swap with its reports journaled as "correct <name> <sound>" and "wrong <name>";
// a pair with a refused name may not be swapped.
class ProbeSwap : public hom::HOMMinigamePictureSwap {
 public:
  ProbeSwap(hom::HOMRoom* room, std::vector<std::string>* journal) : HOMMinigamePictureSwap(room), journal_(journal) {}
  bool CanSwapPieces(hom::HOMSwapPiece* a, hom::HOMSwapPiece* b) override {
    return !refused.count(NameOf(a)) && !refused.count(NameOf(b));
  }
  void ReportCorrect(hom::HOMItem* item, bool playSound) override {
    journal_->push_back("correct " + item->GetName() + (playSound ? " sound" : ""));
    HOMMinigamePictureSwap::ReportCorrect(item, playSound);
  }
  void OnItemWrong(hom::HOMItem* item) override {
    journal_->push_back("wrong " + item->GetName());
    HOMMinigamePictureSwap::OnItemWrong(item);
  }
  static std::string NameOf(const hom::HOMSwapPiece* piece) {
    const hom::HOMItem* item = piece ? piece->item.Get() : nullptr;
    return item ? item->GetName() : std::string();
  }
  std::set<std::string> refused;

 private:
  std::vector<std::string>* journal_;
};

class SwapFixture : public ::testing::Test {
 protected:
  SwapFixture() {
    room_.SetPixelSize(800, 600);
    record_.Name = "swap";
    record_.Type = "pictureswap";
    record_.ItemList = "tiles";
    Mouse().MouseMove(0, Vec2(0.999f, 0.999f));
    Mouse().ButtonUp(0, 0);
    CRandSeed(1);
    ResetProbeItemAnims();
  }
  ~SwapFixture() override {
    if (game_) game_->EndGame();
    game_.reset();
    hom::RoomTables::UseItemLists(nullptr);
    for (int pointer = 0; pointer < hom::HOMMinigameSwapBase::kPointers; ++pointer) {
      Mouse().MouseMove(pointer, Vec2(0.999f, 0.999f));
      Mouse().ButtonUp(pointer, 0);
    }
    // The release is taken now: left pending, the next test's first frame would take it as a
    // click where the pointer was.
    Mouse().Update(0.0f);
    ResetProbeItemAnims();
  }

  static input::MouseManager& Mouse() { return input::MouseManager::Instance(); }

  // An active item of that pixel rectangle.
  hom::HOMItem* AddItem(const std::string& name, int x, int y, int width, int height, int layer = 2) {
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init(name, "", x, y, width, height, layer, "");
    item->SetActive(true);
    hom::HOMItem* placed = item.get();
    room_.AddItem(std::move(item));
    return placed;
  }
  // The four pieces and the list of their names.
  void LayFour() {
    AddItem("a", 80, 60, 80, 60, 3);
    AddItem("b", 320, 60, 80, 60, 2);
    AddItem("c", 80, 300, 80, 120, 4);
    AddItem("d", 320, 300, 80, 120, 2);
    ListItems({"a", "b", "c", "d"});
  }
  void ListItems(const std::vector<std::string>& names) {
    std::vector<std::string> entries;
    for (const std::string& name : names) entries.push_back("Item = \"" + name + "\"");
    ListEntries(entries);
  }
  void ListEntries(const std::vector<std::string>& fields) {
    std::string table = "{";
    for (const std::string& entry : fields) table += " { Name = \"tiles\", " + entry + " },";
    lists_ = data_.Read<hom::ItemListData>(table + " }");
    hom::RoomTables::UseItemLists(lists_.get());
  }
  // The probe game over the list, set up with the parameters (not started).
  ProbeSwap& Make(const std::string& parameters = std::string()) {
    record_.Parameters.Parse(parameters, true);
    if (game_) game_->EndGame();
    game_ = std::make_unique<ProbeSwap>(&room_, &journal_);
    game_->Setup(&record_);
    return *game_;
  }
  hom::HOMItem* Find(const std::string& name) const { return room_.FindItem(name, hom::NeighbourSearch::kThisRoom); }
  hom::HOMSwapPiece* PieceOf(const std::string& name) const {
    for (const auto& piece : game_->GetPieces()) {
      if (ProbeSwap::NameOf(piece.get()) == name) return piece.get();
    }
    return nullptr;
  }
  hom::HOMSwapPiece* At(size_t index) const { return game_->GetPieces()[index].get(); }
  static Vec2 Where(const hom::HOMItem* item) { return item->GetPosition(hom::Placement::kAbsolute); }
  // Clicks the named item as the holder routes a press and a release.
  int Click(const std::string& name) { return game_->OnItemClicked(Find(name)); }
  int CountAnim(const std::string& call) const {
    const auto& calls = ProbeItemAnims().calls;
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }
  int CountJournal(const std::string& line) const {
    return static_cast<int>(std::count(journal_.begin(), journal_.end(), line));
  }
  // Sends the pieces to the slots given in list order, as a finished exchange would.
  void PutInSlots(const std::vector<int>& slots) {
    for (size_t i = 0; i < slots.size(); ++i) At(i)->slot = slots[i];
  }

  RecordingGraphics graphics_{800, 600};
  LogCapture log_;
  RecordingItemStore store_;
  DataFolder data_;
  SwapOptions options_;
  SwapRoom room_;
  hom::MinigameInfo record_;
  std::unique_ptr<hom::ItemListData> lists_;
  std::vector<std::string> journal_;
  std::unique_ptr<ProbeSwap> game_;
};

}  // namespace swap_test
