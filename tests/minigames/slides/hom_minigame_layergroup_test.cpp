// The layer group: the solved test over the stack as the clicks leave it (groups together, letter
// case ignored), the click that sends a piece to the front, the shuffle, the win, and item lists
// with entries the game cannot use.
#include "minigames/slides/hom_minigame_layergroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"

namespace {

using hom::HOMMinigameLayerGroup;

// A card of the stack: its name, its group and its layer in the room's data.
struct Card {
  std::string name;
  std::string group;
  int layer;
};

// The five-card stack: from the front c3 (A), c1 (A), c2 (B), c4 (B), c5 (A), listed c1 to c5.
const std::vector<Card> kFiveCards = {{"c1", "A", 1}, {"c2", "B", 2}, {"c3", "A", 0}, {"c4", "B", 3}, {"c5", "A", 4}};

// An 800 × 600 room whose cards lie over one rectangle, listed in the item list "cards" of the
// record "cards"; the C random source seeded.
class LayerGroupTest : public ::testing::Test {
 protected:
  LayerGroupTest() {
    room_.SetPixelSize(800, 600);
    record_.Name = "cards";
    record_.ItemList = "cards";
    CRandSeed(1);
  }
  ~LayerGroupTest() override {
    game_.reset();
    hom::RoomTables::UseItemLists(nullptr);
  }

  void LayCard(const std::string& name, int layer) {
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init(name, "", 100, 100, 200, 200, layer, "");
    room_.AddItem(std::move(item));
  }
  // The cards in the room and in the list, and the game over them.
  HOMMinigameLayerGroup& Make(const std::vector<Card>& cards) {
    std::vector<std::string> entries;
    for (const Card& card : cards) {
      LayCard(card.name, card.layer);
      entries.push_back("Item = \"" + card.name + "\", CustomData = \"" + card.group + "\"");
    }
    return MakeListed(entries);
  }
  // The game over the item list of those entries (their fields besides the list's name).
  HOMMinigameLayerGroup& MakeListed(const std::vector<std::string>& entries) {
    std::string table = "{";
    for (const std::string& entry : entries) table += " { Name = \"cards\", " + entry + " },";
    lists_ = data_.Read<hom::ItemListData>(table + " }");
    hom::RoomTables::UseItemLists(lists_.get());
    room_.SortItems();
    game_ = std::make_unique<HOMMinigameLayerGroup>(&room_);
    game_->SetHolder(&holder_);
    game_->Setup(&record_);
    return *game_;
  }
  void ClearRoom() {
    game_.reset();
    const std::vector<hom::HOMItem*> items = room_.GetItems();
    for (hom::HOMItem* item : items) room_.RemoveItem(item);
  }
  hom::HOMItem* Find(const std::string& name) const { return room_.FindItem(name, hom::NeighbourSearch::kThisRoom); }
  int LayerOf(const std::string& name) const { return Find(name)->GetLayer(); }
  // The cards' names from the front (layer 0) to the back.
  std::vector<std::string> Stack() const {
    std::vector<std::pair<int, std::string>> layered;
    for (const auto& entry : game_->GetEntries()) {
      layered.emplace_back(entry->item.Get()->GetLayer(), entry->item.Get()->GetName());
    }
    std::sort(layered.begin(), layered.end());
    std::vector<std::string> names;
    for (const auto& [layer, name] : layered) names.push_back(name);
    return names;
  }

  RecordingGraphics graphics_{800, 600};
  LogCapture log_;
  RecordingItemStore store_;
  DataFolder data_;
  hom::HOMRoom room_;
  hom::HOMMinigameHolder holder_;
  hom::MinigameInfo record_;
  std::unique_ptr<hom::ItemListData> lists_;
  std::unique_ptr<HOMMinigameLayerGroup> game_;
};

// ---- the solved test ----

TEST_F(LayerGroupTest, TheStackIsSolvedWhenEveryGroupLiesTogether) {
  const struct {
    std::vector<std::string> groups;
    bool solved;
  } cases[] = {
      {{"A", "A", "B", "A"}, false},
      {{"A", "A", "A", "B"}, true},
      {{"B", "A", "A", "A"}, true},
      {{"A", "B", "A", "B"}, false},
      {{"Red", "red", "RED", "Blue"}, true},
      {{"Red", "Blue", "red"}, false},
      {{"A", "B", "C"}, true},
  };
  for (const auto& c : cases) {
    std::string trace;
    for (const std::string& group : c.groups) trace += group + " ";
    SCOPED_TRACE(trace);
    ClearRoom();
    // The first card lies at the back, and its click brings it to the front: the stack from the
    // front then holds the groups in the case's order.
    std::vector<Card> cards;
    const int count = static_cast<int>(c.groups.size());
    for (int i = 0; i < count; ++i) {
      cards.push_back({"k" + std::to_string(i), c.groups[static_cast<size_t>(i)], i == 0 ? count - 1 : i - 1});
    }
    HOMMinigameLayerGroup& game = Make(cards);
    ASSERT_EQ(game.OnItemClicked(Find("k0")), 1);
    std::vector<std::string> expected;
    for (int i = 0; i < count; ++i) expected.push_back("k" + std::to_string(i));
    ASSERT_EQ(Stack(), expected);
    EXPECT_EQ(game.IsSolved(), c.solved);
  }
}

TEST_F(LayerGroupTest, TheClickThatGathersTheLastStrayPieceWinsAtOnce) {
  // From the front A, A, B, B, A; in the list A, B, A, B, A. The click on the stray c5 makes it
  // A, A, A, B, B: solved, though neither the list nor the stack before the click is.
  HOMMinigameLayerGroup& game = Make(kFiveCards);
  ASSERT_EQ(game.OnItemClicked(Find("c5")), 1);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"c5", "c3", "c1", "c2", "c4"}));
  game.CheckGameOver();
  EXPECT_TRUE(game.IsStopped());
  EXPECT_TRUE(game.IsRoundEnded());
}

// ---- clicks ----

TEST_F(LayerGroupTest, AClickSendsThePieceToTheFrontAndAsksForOneSolvedTest) {
  HOMMinigameLayerGroup& game = Make(kFiveCards);
  EXPECT_EQ(game.GetTypeName(), "layergroup");
  EXPECT_FALSE(game.IsDirty());
  // c2 passes c1 and c3, which step back one layer each; c4 and c5 stay.
  ASSERT_EQ(game.OnItemClicked(Find("c2")), 1);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"c2", "c3", "c1", "c4", "c5"}));
  EXPECT_EQ(LayerOf("c4"), 3);
  EXPECT_EQ(LayerOf("c5"), 4);
  EXPECT_TRUE(game.IsDirty());
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_FALSE(game.IsDirty());
  // The piece already in front: nothing changes and nothing is tested.
  EXPECT_EQ(game.OnItemClicked(Find("c2")), 0);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"c2", "c3", "c1", "c4", "c5"}));
  EXPECT_FALSE(game.IsDirty());
  // A piece not on its own layer is not correct; one on it is.
  const auto entryOf = [&game](const std::string& name) {
    for (const auto& entry : game.GetEntries()) {
      if (entry->item.Get()->GetName() == name) return entry.get();
    }
    return static_cast<hom::HOMMinigameLayerBase::LayerEntry*>(nullptr);
  };
  EXPECT_EQ(game.IsEntryCorrect(entryOf("c2")), 0);
  EXPECT_EQ(game.IsEntryCorrect(entryOf("c4")), 1);
  EXPECT_TRUE(game.IsEntryActive(entryOf("c4")));
}

TEST_F(LayerGroupTest, ASolvedStackIsReportedOnceAfterTheClickThatMadeIt) {
  HOMMinigameLayerGroup& game = Make(kFiveCards);
  ASSERT_EQ(game.OnItemClicked(Find("c5")), 1);
  EXPECT_TRUE(game.IsSolved());
  EXPECT_FALSE(game.IsSolved());
}

TEST_F(LayerGroupTest, OnePieceIsNotShuffledAndItsFirstClickSolves) {
  HOMMinigameLayerGroup& game = Make({{"only", "A", 3}});
  game.StartGame();
  EXPECT_EQ(LayerOf("only"), 3);
  EXPECT_FALSE(game.IsSolved());
  ASSERT_EQ(game.OnItemClicked(Find("only")), 1);
  EXPECT_EQ(LayerOf("only"), 0);
  EXPECT_TRUE(game.IsSolved());
}

// ---- the shuffle and the win ----

TEST_F(LayerGroupTest, TheShuffleMovesEveryPieceButTheLastOffItsLayerAndTheWinPutsThemBack) {
  std::vector<std::vector<std::string>> stacks;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    ClearRoom();
    HOMMinigameLayerGroup& game = Make(kFiveCards);
    CRandSeed(seed);
    game.StartGame();
    // Each piece found on its own layer took a later piece's, and nothing moves it after that.
    for (const Card& card : kFiveCards) {
      if (card.name != "c5") {
        EXPECT_NE(LayerOf(card.name), card.layer) << card.name;
      }
    }
    std::vector<int> layers;
    for (const Card& card : kFiveCards) layers.push_back(LayerOf(card.name));
    std::sort(layers.begin(), layers.end());
    EXPECT_EQ(layers, (std::vector<int>{0, 1, 2, 3, 4}));
    stacks.push_back(Stack());

    game.Win();
    for (const Card& card : kFiveCards) EXPECT_EQ(LayerOf(card.name), card.layer) << card.name;
    EXPECT_TRUE(game.IsDirty());
  }
  // The exchanges are chosen at random.
  std::sort(stacks.begin(), stacks.end());
  EXPECT_GT(std::unique(stacks.begin(), stacks.end()) - stacks.begin(), 3);
}

// ---- item lists ----

TEST_F(LayerGroupTest, EntriesWithoutCustomDataMissingItemsAndOtherRoundsMakeNoPieces) {
  record_.Rounds = 2;
  for (const char* name : {"plain", "kept", "later", "outside"}) LayCard(name, 1);
  HOMMinigameLayerGroup& game = MakeListed({
      "Item = \"plain\"",
      "Item = \"kept\", CustomData = \"A\"",
      "Item = \"ghost\", CustomData = \"A\"",
      "Item = \"later\", CustomData = \"A\", RoundMin = 2, RoundMax = 2",
      "Item = \"outside\", CustomData = \"A\", IsExternal = true",
      "Item = \"\", CustomData = \"A\"",
  });
  EXPECT_TRUE(
      log_.Contains(MSG_BADDATA, "Warning! layergroup minigame cards requires item plain to have CustomData!!!"));
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Warning! Could not find item ghost for minigame cards !!!"));
  ASSERT_EQ(game.GetEntries().size(), 1u);
  EXPECT_EQ(game.GetEntries()[0]->item.Get()->GetName(), "kept");
  game.StartGame();
  EXPECT_EQ(game.OnItemClicked(Find("kept")), 1);
  EXPECT_EQ(game.OnItemClicked(Find("plain")), 0);
  game.EndGame();
  EXPECT_TRUE(game.GetEntries().empty());
}

}  // namespace
