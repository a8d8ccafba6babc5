// The pair and odd-one collection games: counts and deals per holder round or per answer, the
// odd (reward) item, the end of a round, the pair and thinning hints, and bad data.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item_factory.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "hom/scenes/hom_minigame_col_allpair.h"
#include "hom/scenes/hom_minigame_col_oddone.h"
#include "hom/scenes/hom_minigame_col_onlypair.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/keyword_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/sprite_fixtures.h"
#include "ui/input/mouse_manager.h"

namespace {

using Entry = hom::HOMMinigameCollection::SlotEntry;

// A holder of the test's game (not owned) that journals the stages it switches to.
class ColStageHolder : public hom::HOMMinigameHolder {
 public:
  hom::HOMMinigameBase* GetMinigame() const override { return game; }
  void ShowRoomItems(int round, bool immediate) override {
    // Journal first, then forward to the base, so a stage switch still takes its normal course
    // while the test sees the index passed.
    stages.push_back(round);
    hom::HOMMinigameHolder::ShowRoomItems(round, immediate);
  }
  hom::HOMMinigameBase* game = nullptr;
  std::vector<int> stages;
};

// A room that journals the items it hints.
class ColHintRoom : public hom::HOMRoom {
 public:
  void ShowHintOnItem(hom::HOMItem* item, int) override {
    // A call without an item leaves no trace in the journal.
    if (item) hinted.push_back(item->GetName());
  }
  void ShowHintOnItems(const std::vector<hom::HOMItem*>& items) override {
    for (hom::HOMItem* item : items) hinted.push_back(item->GetName());
  }
  std::vector<std::string> hinted;
};

// A 1000 × 1000 room; the layout "grid" of twelve type-0 waypoints (three rows of four); the
// item list "things" with the static entries "cup" and "jug" and the non-static "key", "vase",
// "coin", "bell" and "lamp"; the item records of these and of "star". The C random source is
// seeded.
class ColGamesTest : public ::testing::Test {
 protected:
  ColGamesTest() {
    // The deals draw random entries, so a fixed seed makes a failure repeat on the next run.
    CRandSeed(7);
    hom::HOMItemFactory::Instance().Register(hom::HOMItemFactory::kSpriteKind,
                                             [](hom::HOMRoom* room) { return std::make_unique<FakeItem>(room); });
    std::string records = "{";
    for (const char* name : {"cup", "jug", "key", "vase", "coin", "bell", "lamp", "star"}) {
      // Each name needs all three: an image, a sprite over that image and an item record, or the
      // name could not be dealt as a visible item.
      graphics_.AddImage(std::string("items/") + name + ".png", 40, 40);
      ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc(name, std::string("items/") + name + ".png"));
      records += std::string(" { Name = \"") + name + "\", IsVisible = 1 },";
    }
    items_ = data_.Read<hom::ItemData>(records + " }");
    // The table is handed over as a raw pointer; items_ keeps owning it, which is why the
    // destructor detaches it.
    hom::HOMItem::UseItemTable(items_.get());
    lists_ = data_.Read<hom::ItemListData>(R"({
      { Name = "things", Item = "cup", IsStatic = true }, { Name = "things", Item = "jug", IsStatic = true },
      { Name = "things", Item = "key" }, { Name = "things", Item = "vase" }, { Name = "things", Item = "coin" },
      { Name = "things", Item = "bell" }, { Name = "things", Item = "lamp" } })");
    hom::RoomTables::UseItemLists(lists_.get());
    std::string waypoints = "Waypoints = {";
    for (int i = 0; i < 12; ++i) {
      // Column is i % 4 and row is i / 4 in whole numbers: i = 5 gives x = 0.1 + 0.2 * 1 = 0.3 and
      // y = 0.2 + 0.3 * 1 = 0.5, under UID 6.
      waypoints += " { UID = " + std::to_string(i + 1) + ", Pos = { " + std::to_string(0.1f + 0.2f * (i % 4)) + ", " +
                   std::to_string(0.2f + 0.3f * (i / 4)) + " } },";
    }
    data_.Write("layouts/grid.lua", waypoints + " }");
    room_.SetPixelSize(1000, 1000);
    record_.Name = "board";
    record_.Layout = "grid";
    record_.ItemList = "things";
    // Parks the pointer in the far corner, away from the waypoints, whose largest position is
    // (0.7, 0.8), so hovering cannot disturb a piece.
    input::MouseManager::Instance().MouseMove(0, Vec2(0.999f, 0.999f));
  }
  ~ColGamesTest() override {
    // The game goes first, while the tables, the factory and the sprites its items came from are
    // still in place. The global pointers are cleared next, because the members that own the
    // tables are destroyed only after this body.
    if (game_) game_->EndGame();
    game_.reset();
    hom::HOMItem::UseItemTable(nullptr);
    hom::RoomTables::UseItemLists(nullptr);
    hom::HOMItemFactory::Instance().Reset();
    ui::SpriteSet::Instance().Reset();
  }

  // The game over the record, held by the holder on the round index, set up.
  template <typename Game>
  Game& Make(const std::string& parameters, int roundIndex) {
    // Empty text leaves the record's parameters as they are, so a test that calls this more than
    // once must clear record_.Parameters itself to drop earlier ones.
    if (!parameters.empty()) record_.Parameters.Parse(parameters, true);
    // A second call ends the former game before replacing it; references and item pointers taken
    // from that game are dead afterwards.
    if (game_) game_->EndGame();
    auto game = std::make_unique<Game>(&room_);
    // The typed reference is taken before the move, since game_ knows the game only by its base
    // class.
    Game& made = *game;
    game_ = std::move(game);
    holder_.game = game_.get();
    // The round is set before the holder is attached and Setup runs, so the game finds the right
    // round from the start; the counts of the last round depend on it.
    holder_.SetRoundIndex(roundIndex);
    game_->SetHolder(&holder_);
    game_->Setup(&record_);
    return made;
  }

  // Names come in deal order, the same order as Keys(), so an index means the same piece in both.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : game_->GetEntries()) names.push_back(entry->item.Get()->GetName());
    return names;
  }
  std::vector<int> Keys() const {
    std::vector<int> keys;
    for (const auto& entry : game_->GetEntries()) keys.push_back(entry->key);
    return keys;
  }
  hom::HOMItem* ItemWithKey(int key, size_t skip = 0) const {
    for (const auto& entry : game_->GetEntries()) {
      // The skip count drops only on unfound entries with the key, because && stops at the first
      // false test. With keys -1, 1, 1, 2, 2, ItemWithKey(2, 1) passes the first 2 and returns the
      // second. Found entries no longer count, so the same call can return another piece after a
      // match, or null.
      if (entry->key == key && !entry->found && skip-- == 0) return entry->item.Get();
    }
    return nullptr;
  }

  // The framework's save store the thinning hint asks; made first, as its application replaces the
  // renderer.
  ScopedKeywordStore keywords_;
  RecordingGraphics graphics_{1000, 1000};
  LogCapture log_;
  RecordingItemStore store_;
  hom::HOMSysOpt options_;
  DataFolder data_;
  // These two own the tables that the item and room classes reach through plain pointers.
  std::unique_ptr<hom::ItemData> items_;
  std::unique_ptr<hom::ItemListData> lists_;
  ColHintRoom room_;
  ColStageHolder holder_;
  hom::MinigameInfo record_;
  // Declared last, so it is also destroyed before the room, holder and record it was given.
  std::unique_ptr<hom::HOMMinigameCollection> game_;
};

// ---- all pairs ----

TEST_F(ColGamesTest, AllPairsScaleThePairsPerHolderRoundAndAddTheOddItemOnTheLast) {
  // ItemC counts pairs here. With a scaling of 2 and a cap of 6, the rounds ask for 4, 6 and 8
  // pairs, the last cut to 6, hence 8, 12 and 12 pieces; the odd item makes the last 13.
  record_.ItemC = 4;
  record_.Rounds = 3;
  record_.RewardItem = "star";
  const struct {
    const char* parameters;
    int round;
    int count;
  } cases[] = {
      {"RoundScaling[2],MaxScaling[6]", 0, 8},
      {"RoundScaling[2],MaxScaling[6]", 1, 12},
      {"RoundScaling[2],MaxScaling[6]", 2, 13},
      {"RoundScaling[2],MaxScaling[6],NoOddItem", 2, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.parameters) + " round " + std::to_string(c.round));
    // Each case starts from an empty set, so nothing carries over from the one before.
    record_.Parameters = num::ParamSet();
    EXPECT_EQ(Make<hom::HOMMinigameColAllPair>(c.parameters, c.round).GetItemCount(), c.count);
  }
}

TEST_F(ColGamesTest, AllPairsDealStaticPairsFirstThenRandomOnesNamedAAndB) {
  record_.ItemC = 4;
  // Index 0 of three rounds is not the last, so no odd item is expected below.
  record_.Rounds = 3;
  auto& game = Make<hom::HOMMinigameColAllPair>("", 0);
  game.StartGame();
  EXPECT_EQ(Keys(), (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4}));
  const std::vector<std::string> names = Names();
  // The two static entries always take the first two pairs; only the other two pairs are drawn at
  // random.
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
            (std::vector<std::string>{"cupa", "cupb", "juga", "jugb"}));
  for (size_t i = 4; i < names.size(); i += 2) {
    // The random pairs cannot be named in advance, so the test compares the names without their
    // last letter.
    EXPECT_EQ(names[i].substr(0, names[i].size() - 1), names[i + 1].substr(0, names[i + 1].size() - 1));
    EXPECT_EQ(names[i].back(), 'a');
    EXPECT_EQ(names[i + 1].back(), 'b');
  }
  // The needed count is in pairs, not pieces.
  EXPECT_EQ(game.GetNeededCount(), 4);
  EXPECT_EQ(game.GetOddEntry(), nullptr);
  // The layout snapped every piece onto its waypoint.
  for (const auto& entry : game.GetEntries()) {
    // The expected place depends on the item's size, so it is computed per piece from its own
    // waypoint.
    const Vec2 at = entry->waypoint->GetAlignedPos(entry->item.Get()->GetSize());
    EXPECT_NEAR(entry->item.Get()->GetPosition(hom::Placement::kAbsolute).x, at.x, 1e-5f);
  }
}

TEST_F(ColGamesTest, OnTheLastRoundTheRewardItemComesFirstAndAShortLayoutIsLogged) {
  record_.ItemC = 6;
  record_.Rounds = 3;
  record_.RewardItem = "star";
  auto& game = Make<hom::HOMMinigameColAllPair>("", 2);
  game.StartGame();
  // Stops the test before the indexing below if nothing was dealt.
  ASSERT_FALSE(game.GetEntries().empty());
  EXPECT_EQ(game.GetEntries()[0]->key, -1);
  EXPECT_EQ(Names()[0], "star");
  EXPECT_EQ(game.GetOddEntry(), game.GetEntries()[0].get());
  EXPECT_EQ(Names()[1], "cupa");
  // 13 pieces on 12 waypoints: five pairs fit.
  EXPECT_EQ(game.GetNeededCount(), 5);
  // One odd item and five pairs make 1 + 5 * 2 = 11. The twelfth waypoint stays empty, as a pair
  // is never placed by half.
  EXPECT_EQ(game.GetEntries().size(), 11u);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "board has insufficient slots in layout "), 1);
}

TEST_F(ColGamesTest, AnOddItemNeedsARewardItemOrANonStaticEntry) {
  record_.ItemC = 1;
  record_.Rounds = 1;
  // The assignment frees the former table while the room tables still point to it, so the new one
  // must be handed over before any game is made.
  lists_ = data_.Read<hom::ItemListData>(R"({ { Name = "things", Item = "cup", IsStatic = true } })");
  hom::RoomTables::UseItemLists(lists_.get());
  Make<hom::HOMMinigameColAllPair>("", 0).StartGame();
  EXPECT_EQ(log_.Count(MSG_BADDATA,
                       "board cannot add a reward item because it doesn't have neither RewardItem nor non-static items"),
            1);
  // The missing odd item does not stop the deal: the pair is still placed.
  EXPECT_EQ(Keys(), (std::vector<int>{1, 1}));
  // A reward item the item table lacks: no odd item and no line.
  log_.Clear();
  record_.RewardItem = "unicorn";
  Make<hom::HOMMinigameColAllPair>("", 0).StartGame();
  EXPECT_EQ(log_.Count(MSG_BADDATA, "reward item"), 0);
  EXPECT_EQ(Keys(), (std::vector<int>{1, 1}));
}

TEST_F(ColGamesTest, TheRoundEndsWithEveryPairFoundAndTheOddItemSelected) {
  record_.ItemC = 1;
  record_.Rounds = 1;
  record_.RewardItem = "star";
  auto& game = Make<hom::HOMMinigameColAllPair>("GlowOddItem", 0);
  game.StartGame();
  ASSERT_EQ(Keys(), (std::vector<int>{-1, 1, 1}));
  // Kept for later, since the odd item stays on the board until it is clicked.
  hom::HOMItem* odd = ItemWithKey(-1);
  ASSERT_EQ(game.OnItemClicked(ItemWithKey(1)), 1);
  // The first piece is selected but not yet found, so skipping one reaches its partner.
  ASSERT_EQ(game.OnItemClicked(ItemWithKey(1, 1)), 1);
  EXPECT_EQ(game.GetFoundCount(), 1);
  // All pairs are found, yet the round waits for the odd item.
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_FALSE(game.IsStopped());
  game.Tick(0.01f);
  // Kept active for its click.
  odd->SetActive(false);
  // The tick, not the click, switches the item back on.
  game.Tick(0.01f);
  EXPECT_TRUE(odd->IsActive());
  ASSERT_EQ(game.OnItemClicked(odd), 1);
  EXPECT_EQ(game.GetSelected(), game.GetOddEntry());
  EXPECT_TRUE(game.CheckGameOver());
  EXPECT_TRUE(game.IsStopped());
}

TEST_F(ColGamesTest, WithoutAnOddItemTheLastPairEndsTheRoundAndOnWinSelectsTheOddItem) {
  record_.ItemC = 1;
  record_.Rounds = 1;
  record_.RewardItem = "star";
  {
    auto& game = Make<hom::HOMMinigameColAllPair>("NoOddItem", 0);
    game.StartGame();
    // The reward item is set on the record, but the parameter keeps it off the board.
    ASSERT_EQ(Keys(), (std::vector<int>{1, 1}));
    ASSERT_EQ(game.OnItemClicked(ItemWithKey(1)), 1);
    ASSERT_EQ(game.OnItemClicked(ItemWithKey(1, 1)), 1);
    EXPECT_TRUE(game.CheckGameOver());
  }
  // Passing empty text below would otherwise leave NoOddItem in force.
  record_.Parameters = num::ParamSet();
  auto& game = Make<hom::HOMMinigameColAllPair>("", 0);
  game.StartGame();
  // No piece was clicked: winning alone selects the odd item, and that is enough to end the game.
  game.OnWin();
  EXPECT_EQ(game.GetSelected(), game.GetOddEntry());
  EXPECT_TRUE(game.CheckGameOver());
}

TEST_F(ColGamesTest, ThePairHintMarksTheSelectedEntrysPartnerThenTheOddItem) {
  record_.ItemC = 2;
  record_.Rounds = 1;
  record_.RewardItem = "star";
  auto& game = Make<hom::HOMMinigameColAllPair>("", 0);
  game.StartGame();
  ASSERT_EQ(Keys(), (std::vector<int>{-1, 1, 1, 2, 2}));
  // Key 2 is the second static entry, so this selects "jugb"; the hint then names the selection
  // first and its partner second.
  ASSERT_EQ(game.OnItemClicked(ItemWithKey(2, 1)), 1);
  EXPECT_EQ(game.ShowHint(nullptr), 2);
  EXPECT_EQ(room_.hinted, (std::vector<std::string>{"jugb", "juga"}));
  // Completes the selected pair with "juga"; the next two clicks find the cups, leaving only the
  // odd item.
  game.OnItemClicked(ItemWithKey(2));
  game.OnItemClicked(ItemWithKey(1));
  game.OnItemClicked(ItemWithKey(1, 1));
  ASSERT_EQ(game.GetFoundCount(), 2);
  room_.hinted.clear();
  // The result is 2 again though one item is marked, so it is not a count of marks.
  EXPECT_EQ(game.ShowHint(nullptr), 2);
  EXPECT_EQ(room_.hinted, (std::vector<std::string>{"star"}));
}

// ---- odd one out ----

TEST_F(ColGamesTest, OddOneOutPlacesCopiesAndOneOddItemAndCountsItsRoundsItself) {
  // ItemC counts pieces in this game: four copies with key 0 and one odd item with key -1.
  record_.ItemC = 5;
  record_.Rounds = 2;
  record_.RewardItem = "star";
  auto& game = Make<hom::HOMMinigameColOddOne>("", 0);
  game.StartGame();
  EXPECT_EQ(Keys(), (std::vector<int>{-1, 0, 0, 0, 0}));
  const std::vector<std::string> names = Names();
  // Which entry is copied is random, so its name is read from the first copy without the letter.
  const std::string copy = names[1].substr(0, names[1].size() - 1);
  EXPECT_EQ(std::vector<std::string>(names.begin() + 1, names.end()),
            (std::vector<std::string>{copy + "a", copy + "b", copy + "c", copy + "d"}));
  EXPECT_NE(names[0], copy);
  // One answer per round, so two rounds need two finds.
  EXPECT_EQ(game.GetNeededCount(), 2);
  EXPECT_EQ(game.GetRound(), 1);
  // The game moves on by its own answers and refuses a round started from outside.
  EXPECT_FALSE(game.StartRound(2));

  // A copy does nothing.
  EXPECT_EQ(game.OnItemClicked(ItemWithKey(0)), 1);
  EXPECT_EQ(game.GetSelected(), nullptr);
  EXPECT_EQ(game.GetFoundCount(), 0);
  // The odd item answers the round: the stage switches and the board is dealt again.
  ASSERT_EQ(game.OnItemClicked(ItemWithKey(-1)), 1);
  EXPECT_EQ(game.GetFoundCount(), 1);
  EXPECT_EQ(holder_.stages, std::vector<int>{1});
  EXPECT_TRUE(game.IsRedealPending());
  // The new deal waits for the tick, so items must be looked up again after it.
  game.Tick(0.01f);
  EXPECT_FALSE(game.IsRedealPending());
  EXPECT_EQ(game.GetRound(), 2);
  // The last round's odd item is the reward.
  EXPECT_EQ(Names()[0], "star");
  EXPECT_EQ(game.GetEntries().size(), 5u);
  ASSERT_EQ(game.OnItemClicked(ItemWithKey(-1)), 1);
  // The second of two answers is the last, so nothing is left to deal.
  EXPECT_FALSE(game.IsRedealPending());
  EXPECT_TRUE(game.CheckGameOver());
}

TEST_F(ColGamesTest, AWrongCopyWithShuffleIncorrectDealsTheSameRoundAgain) {
  record_.ItemC = 5;
  record_.Rounds = 2;
  auto& game = Make<hom::HOMMinigameColOddOne>("ShuffleIncorrect", 0);
  game.StartGame();
  ASSERT_EQ(game.OnItemClicked(ItemWithKey(0)), 1);
  EXPECT_TRUE(game.IsRedealPending());
  game.Tick(0.01f);
  // The wrong answer costs no progress: same round, same number of pieces.
  EXPECT_EQ(game.GetFoundCount(), 0);
  EXPECT_EQ(Keys(), (std::vector<int>{-1, 0, 0, 0, 0}));
  // Five placements, not ten: those of the former deal are gone.
  EXPECT_EQ(game.GetLayout()->GetPlacements().size(), 5u);
}

TEST_F(ColGamesTest, TheThinningHintRemovesHalfTheCandidatesAndTheNextDealPlacesFewer) {
  const struct {
    int itemC;
    int removed;
    size_t hints;  // items marked: the removed ones, and the odd one with a single copy left
  } cases[] = {{8, 3, 3}, {3, 1, 2}};
  // Half is rounded down: 8 pieces hold 7 copies, of which 3 go and 4 stay; 3 pieces hold 2
  // copies, of which 1 goes. The single copy left then gets the odd item marked too, giving 1 + 1
  // = 2 hints.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.itemC);
    record_.ItemC = c.itemC;
    record_.Rounds = 2;
    record_.Parameters = num::ParamSet();
    auto& game = Make<hom::HOMMinigameColOddOne>("ShuffleIncorrect", 0);
    game.StartGame();
    // The room outlives each game, so its journal is emptied per case.
    room_.hinted.clear();
    EXPECT_EQ(game.ShowHint(nullptr), 2);
    EXPECT_EQ(game.GetHintRemoved(), c.removed);
    EXPECT_EQ(room_.hinted.size(), c.hints);
    int hidden = 0;
    // Removed copies stay in the entry list and are only hidden, until the next deal leaves them
    // out.
    for (const auto& entry : game.GetEntries()) hidden += entry->item.Get()->IsHidden() ? 1 : 0;
    EXPECT_EQ(hidden, c.removed);
    // The round dealt again places as many fewer items.
    ASSERT_EQ(game.OnItemClicked(ItemWithKey(0)), 1);
    game.Tick(0.01f);
    EXPECT_EQ(static_cast<int>(game.GetEntries().size()), c.itemC - c.removed);
  }
  // One candidate: the odd item is marked, and no hint counts.
  record_.ItemC = 2;
  auto& game = Make<hom::HOMMinigameColOddOne>("", 0);
  game.StartGame();
  room_.hinted.clear();
  EXPECT_EQ(game.ShowHint(nullptr), 0);
  EXPECT_EQ(room_.hinted.size(), 1u);
  EXPECT_EQ(room_.hinted[0], Names()[0]);
}

// ---- only pair ----

TEST_F(ColGamesTest, OnlyPairPlacesThePairAndTheSinglesLeft) {
  // ItemC counts pieces again. The pair shares key -1 and each single has a key of its own, so no
  // two singles can match.
  const struct {
    int itemC;
    std::vector<int> keys;
  } cases[] = {{2, {-1, -1}}, {5, {-1, -1, 0, 1, 2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.itemC);
    record_.ItemC = c.itemC;
    record_.Rounds = 3;
    Make<hom::HOMMinigameColOnlyPair>("", 0).StartGame();
    EXPECT_EQ(Keys(), c.keys);
    const std::vector<std::string> placed = Names();
    const std::set<std::string> names(placed.begin(), placed.end());
    // The pair's pieces bear the same name, so five pieces give four names and two give one.
    EXPECT_EQ(names.size(), c.keys.size() - 1);
  }
  // Fewer than two candidates: the pair is marked.
  record_.ItemC = 3;
  auto& game = Make<hom::HOMMinigameColOnlyPair>("", 0);
  game.StartGame();
  room_.hinted.clear();
  EXPECT_EQ(game.ShowHint(nullptr), 2);
  EXPECT_EQ(room_.hinted, (std::vector<std::string>{Names()[0], Names()[1]}));
  ASSERT_EQ(game.OnItemClicked(ItemWithKey(-1)), 1);
  ASSERT_EQ(game.OnItemClicked(ItemWithKey(-1, 1)), 1);
  EXPECT_EQ(game.GetFoundCount(), 1);
  // One find of three rounds, so another deal is due.
  EXPECT_TRUE(game.IsRedealPending());
}

TEST_F(ColGamesTest, ItemListRoundsCountTheGamesOwnAnswers) {
  // Rounds in the list count from 1. Each round offers two entries, one for the copies and one for
  // the odd item.
  lists_ = data_.Read<hom::ItemListData>(R"({
    { Name = "things", Item = "cup", RoundMin = 1, RoundMax = 1 }, { Name = "things", Item = "jug", RoundMin = 1, RoundMax = 1 },
    { Name = "things", Item = "key", RoundMin = 2, RoundMax = 2 }, { Name = "things", Item = "vase", RoundMin = 2, RoundMax = 2 } })");
  hom::RoomTables::UseItemLists(lists_.get());
  record_.ItemC = 3;
  record_.Rounds = 2;
  auto& game = Make<hom::HOMMinigameColOddOne>("", 0);
  game.StartGame();
  // rfind with position 0 tests for a prefix, so "cupa" and "cup" both pass.
  for (const std::string& name : Names()) EXPECT_TRUE(name.rfind("cup", 0) == 0 || name.rfind("jug", 0) == 0) << name;
  ASSERT_EQ(game.OnItemClicked(ItemWithKey(-1)), 1);
  game.Tick(0.01f);
  for (const std::string& name : Names()) EXPECT_TRUE(name.rfind("key", 0) == 0 || name.rfind("vase", 0) == 0) << name;
}

TEST_F(ColGamesTest, AGameWithoutARecordCountsNothing) {
  // Setup is never called on these games, so they have no record to count from.
  hom::HOMMinigameColOddOne odd(&room_);
  EXPECT_EQ(odd.GetItemCount(), 0);
  hom::HOMMinigameColAllPair pairs(&room_);
  EXPECT_EQ(pairs.GetItemCount(), 0);
  // One line for each of the two calls; the count itself falls back to zero.
  EXPECT_EQ(log_.Count(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"), 2);
}

}  // namespace
