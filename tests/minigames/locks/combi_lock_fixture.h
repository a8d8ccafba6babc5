#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/random.h"
#include "hom/data/hom_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "minigames/locks/hom_combination_watcher.h"
#include "minigames/locks/hom_minigame_combi.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_item_anim.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/sprite_fixtures.h"
#include "ui/sprite_set.h"

// The digit displays every lock test reads. The process reads its display table once, so each
// fixture writes this same table before the first read.
inline const char kCombiLockDisplays[] = R"({
  { Name = "A_001", BaseItem = "digit", BaseImage = "num", EmptyImage = "blank", ShowCurrent = true },
  { Name = "Q_001", BaseItem = "qd", BaseImage = "num", EmptyImage = "blank" },
  { Name = "P_001", BaseItem = "bd", ShowCurrent = true },
  { Name = "z", BaseItem = "zd" },
  { Name = "a", BaseItem = "ad" },
  { Name = "nodigits" },
})";

// A room that keeps the messages it shows as "<text> <seconds>" and the items it hints.
class CombiRoom : public hom::HOMRoom {
 public:
  void ShowMessage(const std::string& text, float seconds, int) override {
    messages.push_back(text + " " + std::to_string(static_cast<int>(seconds)));
  }
  void ShowHintOnItems(const std::vector<hom::HOMItem*>& items) override {
    for (hom::HOMItem* item : items) hinted.push_back(item->GetName());
  }
  std::vector<std::string> messages;
  std::vector<std::string> hinted;
};

// A lock of any kind with a journal of its reports ("correct X", "wrong X") and UI refills ("ui").
template <typename Lock>
class JournalLock : public Lock {
 public:
  using Lock::Lock;
  void ReportCorrect(hom::HOMItem* item, bool playSound) override {
    journal.push_back("correct " + (item ? item->GetName() : std::string("null")));
    Lock::ReportCorrect(item, playSound);
  }
  void OnItemWrong(hom::HOMItem* item) override {
    journal.push_back("wrong " + (item ? item->GetName() : std::string("null")));
    Lock::OnItemWrong(item);
  }
  void InitUI() override {
    journal.push_back("ui");
    Lock::InitUI();
  }
  std::vector<std::string> journal;
};

using JournalCombi = JournalLock<hom::HOMMinigameCombi>;

// An 800 × 600 room whose items the test places in a row, 100 pixels apart; the item list
// "dials" written by each test; the sprites "c_red" and "c_blue" (and no "c_gone"); the display
// table above; the C random source seeded.
class CombiLockTest : public ::testing::Test {
 protected:
  CombiLockTest() {
    CRandSeed(5);
    room_.SetPixelSize(800, 600);
    record_.Name = "safe";
    record_.ItemList = "dials";
    for (const char* name : {"c_red", "c_blue"}) {
      graphics_.AddImage(std::string("items/") + name + ".png", 20, 20);
      ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc(name, std::string("items/") + name + ".png"));
    }
    data_.Write(hom::tables::kCombiLockDisplay.file,
                std::string(hom::tables::kCombiLockDisplay.table) + " = " + kCombiLockDisplays);
    hom::CombiLockDisplayData::Instance();
  }
  ~CombiLockTest() override {
    lock_.reset();
    game_.reset();
    hom::RoomTables::UseItemLists(nullptr);
    hom::HOMMinigameItemAnimFactory::Instance().Reset();
    ResetProbeItemAnims();
    ui::SpriteSet::Instance().Reset();
  }

  // A room item in the next place of the row, showing its name unless an image is given.
  FakeItem* Item(const std::string& name, const std::string& image = std::string()) {
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init(name, image.empty() ? name : image, 20 + 100 * placed_++, 100, 50, 50, 1, "");
    FakeItem* made = item.get();
    room_.AddItem(std::move(item));
    return made;
  }
  hom::HOMItem* Find(const std::string& name) const { return room_.FindItem(name, hom::NeighbourSearch::kThisRoom); }

  // One entry of the list "dials".
  static std::string Dial(const std::string& item, const std::string& fields) {
    return "{ Name = \"dials\", Item = \"" + item + "\", " + fields + " },";
  }

  // The item list from the entries, the record's parameters, and the lock set up over them.
  JournalCombi& Make(const std::string& entries, const std::string& parameters = std::string()) {
    game_.reset();
    UseList(entries, parameters);
    game_ = std::make_unique<JournalCombi>(&room_);
    game_->Setup(&record_);
    return *game_;
  }

  // The item list from the entries and the record's parameters, for a lock the test makes; a
  // lock made over the previous list must be gone first.
  void UseList(const std::string& entries, const std::string& parameters = std::string()) {
    lists_ = data_.Read<hom::ItemListData>("{ " + entries + " }");
    hom::RoomTables::UseItemLists(lists_.get());
    record_.Parameters.Parse(parameters, true);
  }

  // A lock of that kind over the entries, set up and started, its journal cleared; the lock
  // started before goes first.
  template <typename Lock>
  JournalLock<Lock>& Start(const std::string& entries, const std::string& parameters = std::string()) {
    lock_.reset();
    UseList(entries, parameters);
    auto made = std::make_unique<JournalLock<Lock>>(&room_);
    JournalLock<Lock>& game = *made;
    lock_ = std::move(made);
    game.Setup(&record_);
    game.StartGame();
    game.journal.clear();
    return game;
  }
  // The reports of a journal, without the UI refills.
  static std::vector<std::string> Reports(const std::vector<std::string>& journal) {
    std::vector<std::string> reports;
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(reports),
                 [](const std::string& line) { return line != "ui"; });
    return reports;
  }

  const hom::HOMMinigameCombi::Dial* DialOf(const std::string& item) const { return game_->FindDial(Find(item)); }
  int Current(const std::string& item) const {
    const hom::HOMMinigameCombi::Dial* dial = DialOf(item);
    return dial ? dial->current : -1;
  }

  RecordingGraphics graphics_{800, 600};
  LogCapture log_;
  RecordingItemStore store_;
  DataFolder data_;
  hom::HOMSysOpt options_;
  CombiRoom room_;
  hom::MinigameInfo record_;
  std::unique_ptr<hom::ItemListData> lists_;
  std::unique_ptr<JournalCombi> game_;
  // The lock Start made.
  std::unique_ptr<hom::HOMMinigameCombi> lock_;
  int placed_ = 0;
};
