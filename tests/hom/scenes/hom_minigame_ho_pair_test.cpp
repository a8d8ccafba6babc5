// The pair find-list game: its pairs drawn from the item list's "CustomData", the clicks that
// light an item and find its partner, its hints, its win and the pairs rebuilt from a save.
#include "hom/scenes/hom_minigame_ho_pair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_save_store.h"
#include "hom/minigame/hom_minigame_steps.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "hom/scenes/ho_save_data.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/keyword_store.h"
#include "tests/support/log_capture.h"

namespace {

using PairLines = std::vector<std::string>;
using hom::HOMMinigameHOPair;

constexpr int kPairLeft = 0;
constexpr int kPairTaken = 1;
constexpr int kPairRefused = 3;
constexpr int kPairHinted = 2;

constexpr const char* kPairRecords = R"({
  { Name = "all", Type = "ho_pair", ItemList = "pair_list", ItemC = 9 },
  { Name = "one", Type = "ho_pair", ItemList = "pair_list", ItemC = 1 },
  { Name = "three", Type = "ho_pair", ItemList = "pair_list", ItemC = 3 },
  { Name = "none", Type = "ho_pair", ItemList = "pair_list", ItemC = 0 },
  { Name = "broken", Type = "ho_pair", ItemList = "broken_list", ItemC = 2 },
  { Name = "toggle", Type = "ho_pair", ItemList = "pair_list", ItemC = 9, Parameters = "ToggleSelection" },
  { Name = "reset", Type = "ho_pair", ItemList = "pair_list", ItemC = 9, Parameters = "ResetOnWrong" },
  { Name = "hinted", Type = "ho_pair", ItemList = "pair_list", ItemC = 9, Parameters = "HintPair" },
  { Name = "twice", Type = "ho_pair", ItemList = "twice_list", ItemC = 2 },
})";

// "tea" has a third item, "ring" lacks its partner in the room, "write" is static.
constexpr const char* kPairLists = R"({
  { Name = "pair_list", Item = "cup", CustomData = "tea" },
  { Name = "pair_list", Item = "key", CustomData = "door" },
  { Name = "pair_list", Item = "saucer", CustomData = "TEA" },
  { Name = "pair_list", Item = "spoon", CustomData = "tea" },
  { Name = "pair_list", Item = "bell", CustomData = "ring" },
  { Name = "pair_list", Item = "clapper", CustomData = "ring" },
  { Name = "pair_list", Item = "stray" },
  { Name = "pair_list", Item = "gloves", CustomData = "hands", IsGroup = true },
  { Name = "pair_list", Item = "hat", CustomData = "head", IsExternal = true },
  { Name = "pair_list", Item = "lock", CustomData = "door" },
  { Name = "pair_list", Item = "pen", CustomData = "write", IsStatic = true },
  { Name = "pair_list", Item = "ink", CustomData = "write", IsStatic = true },
  { Name = "broken_list", Item = "stray" },
  { Name = "broken_list", Item = "bell", CustomData = "ring" },
  { Name = "changed_list", Item = "pen" },
  { Name = "changed_list", Item = "key", CustomData = "door" },
  { Name = "changed_list", Item = "lock", CustomData = "door" },
  { Name = "twice_list", Item = "bell", CustomData = "ring" },
  { Name = "twice_list", Item = "bell", CustomData = "ring" },
  { Name = "twice_list", Item = "key", CustomData = "door" },
  { Name = "twice_list", Item = "lock", CustomData = "door" },
})";

constexpr const char* kPairRoomItems[] = {"cup", "saucer", "spoon", "key", "lock", "pen", "ink", "bell", "stray"};

// The game noting its reports as "correct <item>" and "wrong <item|none>"; the items named busy
// are not idle.
class ProbePairGame : public HOMMinigameHOPair {
 public:
  ProbePairGame(hom::HOMRoom* room, PairLines* journal) : HOMMinigameHOPair(room), journal_(journal) {}
  void ReportCorrect(hom::HOMItem* item, bool) override { journal_->push_back("correct " + item->GetName()); }
  void OnItemWrong(hom::HOMItem* item) override { journal_->push_back("wrong " + (item ? item->GetName() : "none")); }
  bool IsItemIdle(hom::HOMItem* item) const override { return !item || busy.count(item->GetName()) == 0; }
  std::set<std::string> busy;

 private:
  PairLines* journal_;
};

// A room noting its hints: "item <name>" for a direct hint, "indirect <name>" for the others.
class PairHintRoom : public hom::HOMRoom {
 public:
  void ShowHintOnItem(hom::HOMItem* item, int) override { hints.push_back("item " + item->GetName()); }
  void ShowHintOnItems(const std::vector<hom::HOMItem*>& items) override {
    for (hom::HOMItem* item : items) hints.push_back("indirect " + item->GetName());
  }
  PairLines hints;
};

// A list UI noting the items found.
class PairListUI : public hom::HOMMinigameUIBase {
 public:
  explicit PairListUI(hom::HOMRoom* room) : HOMMinigameUIBase(room, nullptr) {}
  bool LoadPanel() override { return true; }
  void Setup() override {}
  bool HasFindList() const override { return true; }
  void OnItemFound(hom::HOMItem* item, const std::string&) override { found.push_back(item->GetName()); }
  PairLines found;
};

class PairGameTest : public ::testing::Test {
 protected:
  PairGameTest() {
    records_ = data_.Read<hom::MinigameData>(kPairRecords);
    lists_ = data_.Read<hom::ItemListData>(kPairLists);
    std::string table = "{";
    for (const char* name : kPairRoomItems) table += std::string("{ Name = '") + name + "', IsVisible = true },";
    items_ = data_.Read<hom::ItemData>(table + "}");
    hom::HOMItem::UseItemTable(items_.get());
    hom::RoomTables::UseItemLists(lists_.get());
    for (const char* name : kPairRoomItems) AddItem(name, items_->Find(name));
    AddItem("pebble", nullptr);
    CRandSeed(5);
  }
  ~PairGameTest() override {
    hom::HOMMinigameManager::Instance().Reset();
    hom::RoomTables::Reset();
    hom::HOMItem::UseItemTable(nullptr);
  }

  void AddItem(const std::string& name, const hom::ItemInfo* info) {
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init(name, std::string(), 0, 0, 10, 10, 0, std::string());
    item->UseRecord(info);
    room_.AddItem(std::move(item));
  }
  hom::HOMItem* Item(const std::string& name) { return room_.FindItem(name, hom::NeighbourSearch::kThisRoom); }
  std::unique_ptr<ProbePairGame> Game(const char* record) { return Game(records_->Find(record)); }
  std::unique_ptr<ProbePairGame> Game(const hom::MinigameInfo* record) {
    auto game = std::make_unique<ProbePairGame>(&room_, &journal_);
    game->Setup(record);
    return game;
  }
  // The pairs as "name first+second" in play order.
  static PairLines Pairs(const HOMMinigameHOPair& game) {
    PairLines shown;
    for (const auto& pair : game.GetPairs()) {
      const auto name = [](const hom::ItemRef& item) { return item.Get() ? item.Get()->GetName() : std::string("-"); };
      shown.push_back(pair->name + " " + name(pair->first) + "+" + name(pair->second));
    }
    return shown;
  }
  static PairLines Entries(const HOMMinigameHOPair& game) {
    PairLines names;
    for (const auto& entry : game.GetItemEntries()) {
      names.push_back(entry->item.Get()->GetName() + (entry->found ? "*" : ""));
    }
    return names;
  }
  PairLines TakeJournal() {
    PairLines taken;
    taken.swap(journal_);
    return taken;
  }

  LogCapture log_;
  RecordingItemStore store_;
  DataFolder data_;
  std::unique_ptr<hom::MinigameData> records_;
  std::unique_ptr<hom::ItemListData> lists_;
  std::unique_ptr<hom::ItemData> items_;
  PairHintRoom room_;
  PairLines journal_;
};

TEST_F(PairGameTest, TheFactoryBuildsTheGameForHoPairWithItsOptions) {
  hom::HOMMinigameFactory& factory = hom::HOMMinigameFactory::Instance();
  hom::RegisterPairFindListGame(factory);
  struct Case {
    const char* record;
    bool toggles;
    bool resets;
    bool hintsPairs;
  };
  const Case cases[] = {
      {"all", false, false, false}, {"toggle", true, false, false},
      {"reset", false, true, false}, {"hinted", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    std::unique_ptr<hom::HOMMinigameBase> made = factory.Create("HO_Pair", records_->Find(c.record), &room_, nullptr);
    auto* game = dynamic_cast<HOMMinigameHOPair*>(made.get());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetTag(), 1);
    EXPECT_EQ(game->TogglesSelection(), c.toggles);
    EXPECT_EQ(game->ResetsOnWrong(), c.resets);
    EXPECT_EQ(game->HintsPairs(), c.hintsPairs);
  }
  factory.Reset();
}

// "ItemC" beyond the complete pairs takes them all, the static pair first; the item list's faulty
// entries are logged and left out, and the incomplete pair is dropped when drawn.
TEST_F(PairGameTest, TheListIsBuiltFromTheCompletePairsWithTheStaticPairFirst) {
  std::unique_ptr<ProbePairGame> game = Game("all");
  EXPECT_FALSE(game->IsSetupFailed());
  const PairLines pairs = Pairs(*game);
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_EQ(pairs[0], "write pen+ink");
  EXPECT_EQ(std::multiset<std::string>(pairs.begin() + 1, pairs.end()),
            (std::multiset<std::string>{"tea cup+saucer", "door key+lock"}));
  const PairLines entries = Entries(*game);
  EXPECT_EQ(entries.size(), 6u);
  EXPECT_EQ(PairLines(entries.begin(), entries.begin() + 2), (PairLines{"pen", "ink"}));
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Warning: Item pair tea has more than 2 items!!"), 1);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Warning: Could not find item clapper in room!!"), 1);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Warning: Itemlist item stray does not have any CustomData!!"), 1);
  for (const char* refused : {"gloves", "hat"}) {
    EXPECT_EQ(log_.Count(MSG_BADDATA, std::string("Warning: HO Pairs minigame does not support IsExternal or IsGroup "
                                                  "for item ") + refused + " !!"),
              1);
  }
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Warning!! Item pair ring is incomplete!!"), 1);
  EXPECT_FALSE(game->IsItemToFind(Item("spoon"), hom::SkipDone::kNo));
}

TEST_F(PairGameTest, StaticPairsAreDrawnFirstAndAnIncompletePairGivesWayToAnother) {
  int incompleteDraws = 0;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    CRandSeed(seed);
    EXPECT_EQ(Pairs(*Game("one")), PairLines{"write pen+ink"});
    log_.Clear();
    const PairLines three = Pairs(*Game("three"));
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0], "write pen+ink");
    EXPECT_EQ(std::set<std::string>(three.begin() + 1, three.end()),
              (std::set<std::string>{"tea cup+saucer", "door key+lock"}));
    incompleteDraws += log_.Count(MSG_BADDATA, "Warning!! Item pair ring is incomplete!!");
  }
  // Drawn in most runs, and replaced every time.
  EXPECT_GT(incompleteDraws, 0);
}

TEST_F(PairGameTest, AGameWithoutAUsablePairIsDiscardedAfterItsSetup) {
  for (const char* record : {"none", "broken"}) {
    SCOPED_TRACE(record);
    log_.Clear();
    std::unique_ptr<ProbePairGame> game = Game(record);
    EXPECT_TRUE(game->IsSetupFailed());
    EXPECT_TRUE(game->GetItemEntries().empty());
    EXPECT_EQ(log_.Count(MSG_BADDATA, std::string("No suitable items found for HO Pair game ") + record + " !!"), 1);
  }
}

// A first click lights the item of a pair; its partner then finds both, each reported and shown
// found in its turn; another item is wrong and leaves the light where it is.
TEST_F(PairGameTest, AnItemLightsAndItsPartnerFindsThePair) {
  std::unique_ptr<ProbePairGame> game = Game("all");
  PairListUI ui(&room_);
  game->SetUI(&ui);
  EXPECT_EQ(game->OnItemClicked(Item("pebble")), kPairRefused);
  EXPECT_EQ(game->OnItemClicked(Item("stray")), kPairLeft);
  EXPECT_EQ(game->OnItemClicked(Item("cup")), kPairTaken);
  EXPECT_TRUE(Item("cup")->IsGlowing());
  ASSERT_NE(game->GetSelected(), nullptr);
  EXPECT_EQ(game->GetSelected()->name, "tea");
  EXPECT_EQ(game->OnItemClicked(Item("key")), kPairRefused);
  EXPECT_TRUE(Item("cup")->IsGlowing());
  EXPECT_FALSE(Item("key")->IsGlowing());
  EXPECT_EQ(TakeJournal(), (PairLines{"wrong none", "wrong key"}));

  EXPECT_EQ(game->OnItemClicked(Item("saucer")), kPairTaken);
  EXPECT_EQ(TakeJournal(), (PairLines{"correct cup", "correct saucer"}));
  EXPECT_EQ(ui.found, (PairLines{"cup", "saucer"}));
  EXPECT_EQ(game->GetSelected(), nullptr);
  EXPECT_EQ(Pairs(*game).size(), 2u);
  EXPECT_FALSE(Item("cup")->IsVisible());
  EXPECT_FALSE(Item("saucer")->IsVisible());
  EXPECT_TRUE(game->IsItemToFind(Item("key"), hom::SkipDone::kYes));
  EXPECT_FALSE(game->IsItemToFind(Item("cup"), hom::SkipDone::kYes));
  // A found item is no longer the game's.
  EXPECT_EQ(game->OnItemClicked(Item("cup")), kPairLeft);

  for (const char* name : {"key", "lock", "ink", "pen"}) EXPECT_EQ(game->OnItemClicked(Item(name)), kPairTaken) << name;
  EXPECT_TRUE(game->IsRoundSolved());
  game->SetUI(nullptr);
}

// An entry of an item in no pair lights nothing; a busy item is refused before anything lights.
TEST_F(PairGameTest, AnItemInNoPairOrABusyItemLightsNothing) {
  std::unique_ptr<ProbePairGame> game = Game("all");
  game->AddItemEntry(Item("stray"), Item("stray")->GetInfo());
  EXPECT_EQ(game->OnItemClicked(Item("stray")), kPairRefused);
  game->busy = {"cup"};
  EXPECT_EQ(game->OnItemClicked(Item("cup")), kPairRefused);
  EXPECT_EQ(game->GetSelected(), nullptr);
  EXPECT_FALSE(Item("cup")->IsGlowing());
  EXPECT_TRUE(TakeJournal().empty());
}

// The lit item clicked again, and a wrong partner, as the options decide.
TEST_F(PairGameTest, TheLitItemAndAWrongPartnerFollowTheOptions) {
  struct Case {
    const char* record;
    const char* second;
    int answer;
    bool cupLit;
    bool stillSelected;
  };
  const Case cases[] = {
      {"all", "cup", kPairRefused, true, true},
      {"toggle", "cup", kPairTaken, false, false},
      {"all", "pen", kPairRefused, true, true},
      {"reset", "pen", kPairRefused, false, false},
      {"reset", "cup", kPairRefused, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.record) + " then " + c.second);
    std::unique_ptr<ProbePairGame> game = Game(c.record);
    ASSERT_EQ(game->OnItemClicked(Item("cup")), kPairTaken);
    EXPECT_EQ(game->OnItemClicked(Item(c.second)), c.answer);
    EXPECT_EQ(Item("cup")->IsGlowing(), c.cupLit);
    EXPECT_EQ(game->GetSelected() != nullptr, c.stillSelected);
    EXPECT_FALSE(Item("pen")->IsGlowing());
    game.reset();
    Item("cup")->SetGlowing(false, hom::GlowListing::kUnlisted, hom::GlowActions::kKeep, std::string());
  }
}

// A pair whose item went away while it was lit is still found by its other item; the lost item
// is a programmer's fault, logged, and play goes on.
TEST_F(PairGameTest, AFoundPairMissingAnItemIsLoggedAndPlayGoesOn) {
  std::unique_ptr<ProbePairGame> game = Game("all");
  ASSERT_EQ(game->OnItemClicked(Item("cup")), kPairTaken);
  room_.TakeItem(Item("cup")).reset();
  TakeJournal();
  EXPECT_EQ(game->OnItemClicked(Item("saucer")), kPairTaken);
  EXPECT_EQ(log_.Count(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"), 1);
  EXPECT_EQ(TakeJournal(), PairLines{"correct saucer"});
  EXPECT_EQ(Pairs(*game).size(), 2u);
  EXPECT_EQ(game->OnItemClicked(Item("key")), kPairTaken);
}

TEST_F(PairGameTest, HintsPointAtTheUnlitPartnerOrWithHintPairAtAPairOfIdleItems) {
  // Without a lit pair: the find-list game's hint on an item still to find.
  std::unique_ptr<ProbePairGame> plain = Game("all");
  EXPECT_EQ(plain->ShowHint(nullptr), kPairHinted);
  ASSERT_EQ(room_.hints.size(), 1u);
  EXPECT_TRUE(plain->IsItemToFind(Item(room_.hints[0].substr(5)), hom::SkipDone::kYes));
  room_.hints.clear();
  // With a lit pair: its other item, shown or handed over.
  ASSERT_EQ(plain->OnItemClicked(Item("saucer")), kPairTaken);
  EXPECT_EQ(plain->ShowHint(nullptr), kPairHinted);
  EXPECT_EQ(room_.hints, PairLines{"item cup"});
  std::unique_ptr<hom::HOMGameItem> target;
  EXPECT_EQ(plain->ShowHint(&target), kPairHinted);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->item, Item("cup"));
  EXPECT_EQ(room_.hints.size(), 1u);
  plain.reset();
  Item("saucer")->SetGlowing(false, hom::GlowListing::kUnlisted, hom::GlowActions::kKeep, std::string());
  room_.hints.clear();

  std::unique_ptr<ProbePairGame> paired = Game("hinted");
  ASSERT_EQ(paired->OnItemClicked(Item("cup")), kPairTaken);
  EXPECT_EQ(paired->ShowHint(nullptr), kPairHinted);
  EXPECT_EQ(room_.hints, (PairLines{"item saucer", "indirect cup"}));
  ASSERT_EQ(paired->OnItemClicked(Item("saucer")), kPairTaken);
  // Nothing lit: a pair of two idle items, shown as a pair even when the item was asked for.
  paired->busy = {"pen"};
  for (int hint = 0; hint < 3; ++hint) {
    room_.hints.clear();
    target.reset();
    EXPECT_EQ(paired->ShowHint(&target), kPairHinted);
    EXPECT_EQ(target, nullptr);
    EXPECT_EQ(room_.hints, (PairLines{"item key", "indirect lock"}));
  }
  // No pair with both items idle: the find-list game's hint, handed over.
  paired->busy = {"pen", "lock"};
  room_.hints.clear();
  EXPECT_EQ(paired->ShowHint(&target), kPairHinted);
  ASSERT_NE(target, nullptr);
  EXPECT_TRUE(target->item == Item("ink") || target->item == Item("key"));
  EXPECT_TRUE(room_.hints.empty());
}

TEST_F(PairGameTest, SkippingEffectsClearsTheLightOnlyWithResetOnWrong) {
  for (const char* record : {"all", "reset"}) {
    SCOPED_TRACE(record);
    std::unique_ptr<ProbePairGame> game = Game(record);
    ASSERT_EQ(game->OnItemClicked(Item("key")), kPairTaken);
    game->SkipEffects();
    const bool resets = std::string(record) == "reset";
    EXPECT_EQ(Item("key")->IsGlowing(), !resets);
    EXPECT_EQ(game->GetSelected() == nullptr, resets);
    game.reset();
    Item("key")->SetGlowing(false, hom::GlowListing::kUnlisted, hom::GlowActions::kKeep, std::string());
  }
}

// One item named twice cannot make a pair: it is said once, and the pair counts as incomplete.
TEST_F(PairGameTest, APairNamingOneItemTwiceIsLoggedAndLeftIncomplete) {
  std::unique_ptr<ProbePairGame> game = Game("twice");
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Warning: Item pair ring names item bell twice!!"), 1);
  EXPECT_EQ(Pairs(*game), PairLines{"door key+lock"});
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Warning!! Item pair ring is incomplete!!"), 1);
}

// The game ended with an item lit: the light goes with the game.
TEST_F(PairGameTest, EndingTheGameWithASelectionLeavesNoItemGlowing) {
  std::unique_ptr<ProbePairGame> game = Game("all");
  ASSERT_EQ(game->OnItemClicked(Item("key")), kPairTaken);
  ASSERT_TRUE(Item("key")->IsGlowing());
  game->EndGame();
  EXPECT_FALSE(Item("key")->IsGlowing());
  EXPECT_EQ(game->GetSelected(), nullptr);
}

// A won game has every entry found without playing a find, and its light out.
TEST_F(PairGameTest, AWinFindsEveryEntryWithoutTransitionsAndPutsTheLightOut) {
  std::unique_ptr<ProbePairGame> game = Game("all");
  PairListUI ui(&room_);
  game->SetUI(&ui);
  ASSERT_EQ(game->OnItemClicked(Item("lock")), kPairTaken);
  TakeJournal();
  game->OnWin();
  EXPECT_TRUE(game->IsRoundSolved());
  EXPECT_FALSE(Item("lock")->IsGlowing());
  EXPECT_NE(game->GetSelected(), nullptr);
  EXPECT_TRUE(ui.found.empty());
  EXPECT_TRUE(TakeJournal().empty());
  EXPECT_TRUE(Item("cup")->IsVisible());
  game->SetUI(nullptr);
}

// The save keeps the entries; a restored game rebuilds its pairs from them and the item list, and
// an entry the item list no longer pairs makes the game draw a new list.
class PairSaveTest : public PairGameTest {
 protected:
  PairSaveTest() {
    hom::HOMMinigameSaveStore::Instance().Register("ho_pair", &hom::HOSaveData::Create, &hom::HOSaveData::Read,
                                                   &hom::HOSaveData::Write,
                                                   hom::HOMMinigameSaveStore::RegisterMode::kKeep);
  }
  ~PairSaveTest() override { hom::HOMMinigameSaveStore::Instance().Reset(); }

  ScopedKeywordStore keywords_;
};

TEST_F(PairSaveTest, ARestoredGameRebuildsItsPairsFromTheUnfoundEntries) {
  {
    std::unique_ptr<ProbePairGame> played = Game("all");
    ASSERT_EQ(played->OnItemClicked(Item("saucer")), kPairTaken);
    ASSERT_EQ(played->OnItemClicked(Item("cup")), kPairTaken);
    ASSERT_EQ(played->OnItemClicked(Item("ink")), kPairTaken);
    ASSERT_TRUE(played->CaptureSave(records_->Find("all")));
  }
  log_.Clear();
  std::unique_ptr<ProbePairGame> restored = Game("all");
  EXPECT_FALSE(restored->IsInactive());
  // No new list was drawn.
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Warning"), 0);
  EXPECT_EQ(restored->GetSelected(), nullptr);
  const PairLines entries = Entries(*restored);
  PairLines pairs = Pairs(*restored);
  std::sort(pairs.begin(), pairs.end());
  EXPECT_EQ(pairs, (PairLines{"door key+lock", "write pen+ink"}));
  EXPECT_EQ(std::multiset<std::string>(entries.begin(), entries.end()),
            (std::multiset<std::string>{"cup*", "saucer*", "key", "lock", "pen", "ink"}));
  EXPECT_EQ(restored->OnItemClicked(Item("lock")), kPairTaken);
  EXPECT_EQ(restored->OnItemClicked(Item("key")), kPairTaken);

  hom::MinigameInfo changed = *records_->Find("all");
  changed.ItemList = "changed_list";
  restored.reset();
  log_.Clear();
  std::unique_ptr<ProbePairGame> redrawn = Game(&changed);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Invalid item pen loaded for minigame all !!"), 1);
  EXPECT_EQ(Pairs(*redrawn), PairLines{"door key+lock"});
  EXPECT_EQ(Entries(*redrawn), (PairLines{"key", "lock"}));
  // The room is as its data made it again.
  EXPECT_TRUE(Item("cup")->IsVisible());
}

}  // namespace
