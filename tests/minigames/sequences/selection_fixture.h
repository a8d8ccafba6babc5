#pragma once

// The selection games' shared fixture: an 800 × 600 room with the items "a" … "e" listed in that
// order in the item list "picks" of the record "pick" (a test may list other entries); a room
// that journals its item hints; a probe selection game whose IsCorrect and IsRoundDone a test
// scripts and whose reports are journaled; a message UI that records each message with its
// caption; a holder that records the rounds it is told to show; the probe item animation board
// emptied and the C random source seeded.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/random.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "minigames/sequences/hom_minigame_selectionbase.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_item_anim.h"
#include "tests/support/recording_graphics.h"

namespace selection_test {

using Entry = hom::HOMMinigameSelectionBase::SELECTION_ENTRY;

inline std::string NameOf(const Entry* entry) {
  const hom::HOMItem* item = entry ? entry->item.Get() : nullptr;
  return item ? item->GetName() : std::string();
}

inline std::vector<std::string> NamesOf(const std::vector<Entry*>& entries) {
  std::vector<std::string> names;
  for (const Entry* entry : entries) names.push_back(NameOf(entry));
  return names;
}

// A room that journals "hint <name>" per item hint.
class SelectionRoom : public hom::HOMRoom {
 public:
  void ShowHintOnItem(hom::HOMItem* item, int) override { journal.push_back("hint " + (item ? item->GetName() : "")); }
  std::vector<std::string> journal;
};

// A UI that shows messages (unless told not to) and records them as "<caption>|<text>", and the
// find-list entries it was last handed.
class MessageUI : public hom::HOMMinigameUIBase {
 public:
  explicit MessageUI(hom::HOMRoom* room) : HOMMinigameUIBase(room, nullptr) {}
  bool LoadPanel() override { return true; }
  void Setup() override {}
  bool CanShowMessage() const override { return showsMessages; }
  bool HasFindList() const override { return hasFindList; }
  void ShowMessage(const std::string& title, const std::string& text) override {
    messages.push_back(title + "|" + text);
  }
  void SetEntries(std::vector<hom::HOMMinigameListEntry>* entries, int count, bool) override {
    listed.assign(entries->begin(), entries->begin() + count);
    ++lists;
  }
  bool showsMessages = true;
  bool hasFindList = false;
  std::vector<std::string> messages;
  std::vector<hom::HOMMinigameListEntry> listed;
  int lists = 0;
};

class RoundHolder : public hom::HOMMinigameHolder {
 public:
  hom::HOMMinigameBase* GetMinigame() const override { return game; }
  void ShowRoomItems(int round, bool immediate) override { shown.push_back(round * 2 + (immediate ? 1 : 0)); }
  hom::HOMMinigameBase* game = nullptr;
  // round × 2, plus 1 when immediate.
  std::vector<int> shown;
};

// The selection base with its decisions scripted: an entry is correct when its name is listed in
// `correct`, else (with `useCorrectSet`) when it stands in the correct set; the round is done once
// as many correct entries are selected as the set holds, or as `roundDone` says when it is set.
class ProbeSelection : public hom::HOMMinigameSelectionBase {
 public:
  ProbeSelection(hom::HOMRoom* room, std::vector<std::string>* journal) : HOMMinigameSelectionBase(room), journal_(journal) {
    SetMessages("start", "next", "fail", "win");
  }
  bool IsCorrect(Entry* entry) override {
    if (!correct.empty()) return correct.count(NameOf(entry)) > 0;
    return IsInCorrectSet(entry);
  }
  bool IsRoundDone() override {
    if (roundDone) return roundDone();
    return !GetCorrectSet().empty() && CountCorrectSelected() >= static_cast<int>(GetCorrectSet().size());
  }
  bool FailsOnWrong() override { return failsOnWrong; }
  bool TogglesSelection() override { return toggles; }
  void ReportCorrect(hom::HOMItem* item, bool playSound) override {
    journal_->push_back("correct " + item->GetName() + (playSound ? " sound" : ""));
    HOMMinigameSelectionBase::ReportCorrect(item, playSound);
  }
  void OnItemWrong(hom::HOMItem* item) override {
    journal_->push_back("wrong " + item->GetName());
    HOMMinigameSelectionBase::OnItemWrong(item);
  }
  void OnRoundOver(bool last, bool won) override {
    journal_->push_back(std::string("round over ") + (last ? "last " : "") + (won ? "won" : "lost"));
    HOMMinigameSelectionBase::OnRoundOver(last, won);
  }
  using HOMMinigameSelectionBase::MutableCorrectSet;

  std::set<std::string> correct;
  std::function<bool()> roundDone;
  bool failsOnWrong = false;
  bool toggles = false;

 private:
  std::vector<std::string>* journal_;
};

class SelectionFixture : public ::testing::Test {
 protected:
  SelectionFixture() {
    room_.SetPixelSize(800, 600);
    record_.Name = "pick";
    record_.Type = "selection";
    record_.ItemList = "picks";
    record_.ItemC = 2;
    record_.Rounds = 3;
    CRandSeed(1);
    ResetProbeItemAnims();
    for (const char* name : {"a", "b", "c", "d", "e"}) AddItem(name);
  }
  ~SelectionFixture() override {
    if (game_) {
      game_->SetUI(nullptr);
      game_->EndGame();
    }
    game_.reset();
    hom::RoomTables::UseItemLists(nullptr);
    ResetProbeItemAnims();
  }

  // The game's item animation is the probe "probe".
  void UseItemAnim() {
    RegisterProbeItemAnim("probe");
    record_.ItemAnim = "probe";
  }
  // An item with a data record of its name.
  hom::HOMItem* AddItem(const std::string& name) {
    auto item = std::make_unique<FakeItem>(&room_);
    records_.push_back(std::make_unique<hom::ItemInfo>());
    records_.back()->Name = name;
    const int x = 20 + 100 * static_cast<int>(room_.GetItems().size());
    item->Init(name, "", x, 100, 60, 60, 2, "");
    item->UseRecord(records_.back().get());
    item->SetActive(true);
    hom::HOMItem* placed = item.get();
    room_.AddItem(std::move(item));
    return placed;
  }
  // One list entry per field text ("Item = \"a\", IsStatic = true" ...).
  void ListEntries(const std::vector<std::string>& fields) {
    std::string table = "{";
    for (const std::string& entry : fields) table += " { Name = \"picks\", " + entry + " },";
    lists_ = data_.Read<hom::ItemListData>(table + " }");
    hom::RoomTables::UseItemLists(lists_.get());
  }
  void ListItems(const std::vector<std::string>& names) {
    std::vector<std::string> fields;
    for (const std::string& name : names) fields.push_back("Item = \"" + name + "\"");
    ListEntries(fields);
  }
  // The probe game set up with the parameters, its holder and UI linked (not started).
  ProbeSelection& Make(const std::string& parameters = std::string()) {
    record_.Parameters.Parse(parameters, true);
    if (game_) {
      game_->SetUI(nullptr);
      game_->EndGame();
    }
    game_ = std::make_unique<ProbeSelection>(&room_, &journal_);
    holder_.game = game_.get();
    game_->SetHolder(&holder_);
    game_->SetUI(&ui_);
    game_->Setup(&record_);
    return *game_;
  }
  ProbeSelection& Start(const std::string& parameters = std::string()) {
    Make(parameters);
    game_->StartGame();
    return *game_;
  }
  hom::HOMItem* Find(const std::string& name) const { return room_.FindItem(name, hom::NeighbourSearch::kThisRoom); }
  Entry* EntryOf(const std::string& name) const { return game_->FindEntry(Find(name)); }
  int Click(const std::string& name) { return game_->OnItemClicked(Find(name)); }
  std::vector<std::string> Correct() const { return NamesOf(game_->GetCorrectSet()); }
  std::vector<std::string> Selected() const { return NamesOf(game_->GetSelected()); }
  // Replaces the correct set by the named entries, in order.
  void SetCorrect(const std::vector<std::string>& names) {
    auto& set = game_->MutableCorrectSet();
    set.clear();
    for (const std::string& name : names) set.push_back(EntryOf(name));
  }
  int CountJournal(const std::string& line) const {
    return static_cast<int>(std::count(journal_.begin(), journal_.end(), line));
  }
  void TickFor(float seconds, float step = 0.1f) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += step) game_->Tick(step);
  }

  RecordingGraphics graphics_{800, 600};
  LogCapture log_;
  RecordingItemStore store_;
  DataFolder data_;
  SelectionRoom room_;
  MessageUI ui_{&room_};
  RoundHolder holder_;
  hom::MinigameInfo record_;
  std::unique_ptr<hom::ItemListData> lists_;
  std::vector<std::unique_ptr<hom::ItemInfo>> records_;
  std::vector<std::string> journal_;
  std::unique_ptr<ProbeSelection> game_;
};

}  // namespace selection_test
