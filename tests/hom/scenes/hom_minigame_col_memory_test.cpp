// The memory collection games: card faces, the close and match timers, matched and deleted
// pairs, the count, the swap after a wrong pair, the hint, the round's end and bad data.
#include "hom/scenes/hom_minigame_col_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item_factory.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_item_anim.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/sprite_fixtures.h"
#include "ui/input/mouse_manager.h"

namespace {

using Entry = hom::HOMMinigameCollection::SlotEntry;
using hom::HOMMinigameColMemory;
using Names = std::vector<std::string>;

// A holder of the test's game (not owned) on a round index.
class MemoryHolder : public hom::HOMMinigameHolder {
 public:
  hom::HOMMinigameBase* GetMinigame() const override { return game; }
  hom::HOMMinigameBase* game = nullptr;
};

// A room that journals the items it hints.
class MemoryHintRoom : public hom::HOMRoom {
 public:
  // Records the names in the order the game passes them and does nothing else with the items, so
  // the hint test can check which card comes first.
  void ShowHintOnItems(const std::vector<hom::HOMItem*>& items) override {
    for (hom::HOMItem* item : items) hinted.push_back(item->GetName());
  }
  Names hinted;
};

// A 1000 × 1000 room; the layout "cards" of eight type-0 waypoints in two rows of four; the item
// list "deck" with the static entry "sun" and the non-static "moon", "star", "tree", "fish" and
// "bird", each with an item record and a 40 × 40 picture. The C random source is seeded.
class ColMemoryTest : public ::testing::Test {
 protected:
  // Fills process-wide tables and factories (item factory, item records, item lists, sprites) that
  // the destructor must empty again. The fake item kind has to be registered before a game deals,
  // since dealing creates the items through the factory.
  ColMemoryTest() {
    CRandSeed(11);
    hom::HOMItemFactory::Instance().Register(hom::HOMItemFactory::kSpriteKind,
                                             [](hom::HOMRoom* room) { return std::make_unique<FakeItem>(room); });
    std::string records = "{";
    // Picture, sprite and record share one name, so a card's face can be compared with plain
    // strings such as "sun" and "sun_back".
    for (const char* name : {"sun", "moon", "star", "tree", "fish", "bird"}) {
      graphics_.AddImage(std::string("items/") + name + ".png", 40, 40);
      ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc(name, std::string("items/") + name + ".png"));
      records += std::string(" { Name = \"") + name + "\", IsVisible = 1 },";
    }
    items_ = data_.Read<hom::ItemData>(records + " }");
    hom::HOMItem::UseItemTable(items_.get());
    lists_ = data_.Read<hom::ItemListData>(R"({
      { Name = "deck", Item = "sun", IsStatic = true }, { Name = "deck", Item = "moon" },
      { Name = "deck", Item = "star" }, { Name = "deck", Item = "tree" }, { Name = "deck", Item = "fish" },
      { Name = "deck", Item = "bird" } })");
    hom::RoomTables::UseItemLists(lists_.get());
    std::string waypoints = "Waypoints = {";
    // Index 5, for example, becomes UID 6 in column 1 of row 1, at x = 0.1 + 0.2 = 0.3 and y = 0.2
    // + 0.4 = 0.6.
    for (int i = 0; i < 8; ++i) {
      waypoints += " { UID = " + std::to_string(i + 1) + ", Pos = { " + std::to_string(0.1f + 0.2f * (i % 4)) +
                   ", " + std::to_string(0.2f + 0.4f * (i / 4)) + " } },";
    }
    data_.Write("layouts/cards.lua", waypoints + " }");
    room_.SetPixelSize(1000, 1000);
    record_.Name = "memory";
    record_.Layout = "cards";
    record_.ItemList = "deck";
    // Counts pairs, not cards: 3 gives six cards, which leaves two of the eight waypoints empty.
    record_.ItemC = 3;
    // Parks the mouse in the far corner. The last waypoint lies at (0.7, 0.6) and a card is 0.04
    // of the room wide, so no card starts under the pointer.
    input::MouseManager::Instance().MouseMove(0, Vec2(0.999f, 0.999f));
  }
  // The game ends while the room and the tables still exist. The tables are then detached by hand
  // because they point at items_ and lists_, which are destroyed right after this body.
  ~ColMemoryTest() override {
    if (game_) game_->EndGame();
    game_.reset();
    hom::HOMItem::UseItemTable(nullptr);
    hom::RoomTables::UseItemLists(nullptr);
    hom::HOMItemFactory::Instance().Reset();
    hom::HOMMinigameItemAnimFactory::Instance().Reset();
    ResetProbeItemAnims();
    ui::SpriteSet::Instance().Reset();
  }

  // The game over the record with these parameters, set up and started.
  template <typename Game = HOMMinigameColMemory>
  Game& Started(const std::string& parameters) {
    // Starts from an empty set, so a switch such as DeletePairs from an earlier call in the same
    // test cannot carry over into the next game.
    record_.Parameters = num::ParamSet();
    if (!parameters.empty()) record_.Parameters.Parse(parameters, true);
    if (game_) game_->EndGame();
    auto game = std::make_unique<Game>(&room_);
    // Taken before the move, because game_ only knows the base type; this reference keeps the type
    // the test asked for. It becomes invalid at the next call, which replaces the game.
    Game& made = *game;
    game_ = std::move(game);
    game_->Setup(&record_);
    game_->StartGame();
    return made;
  }

  // The unfound entry of the key, the skip-th of them.
  Entry* Card(int key, size_t skip = 0) const {
    // Walks the entries in their listed order and does not look at the found flag, so
    // Card(1)->found can still be read after a match. The skip count drops only on entries of the
    // key: with skip 1 the first card of the pair is passed over and the second returned. Null
    // when the key has too few entries.
    for (const auto& entry : game_->GetEntries()) {
      if (entry->key == key && skip-- == 0) return entry.get();
    }
    return nullptr;
  }
  // Needs a card whose item still exists; after a pair has been deleted, the entry remains but its
  // item is null.
  std::string Image(int key, size_t skip = 0) const { return Card(key, skip)->item.Get()->GetImage(); }
  // Goes straight to the game's click rule without moving the mouse. In these tests 1 means the
  // click was taken and 3 that it was refused for now.
  int Click(int key, size_t skip = 0) { return game_->OnItemClicked(Card(key, skip)->item.Get()); }
  const std::string& Front(int key) const { return game_->FindPair(key)->front; }

  RecordingGraphics graphics_{1000, 1000};
  LogCapture log_;
  RecordingItemStore store_;
  hom::HOMSysOpt options_;
  DataFolder data_;
  std::unique_ptr<hom::ItemData> items_;
  std::unique_ptr<hom::ItemListData> lists_;
  // Declared before game_, like the record, so both outlive the game that is given pointers to
  // them.
  MemoryHintRoom room_;
  hom::MinigameInfo record_;
  std::unique_ptr<HOMMinigameColMemory> game_;
};

TEST_F(ColMemoryTest, BothGamesAreMadeByTheirTypeKeys) {
  hom::HOMMinigameFactory factory;
  hom::RegisterColMemoryGames(factory);
  for (const char* key : {"col_memory", "col_memoryswap"}) {
    std::unique_ptr<hom::HOMMinigameBase> game = factory.Create(key, &record_, &room_, nullptr);
    ASSERT_NE(game, nullptr) << key;
    EXPECT_EQ(game->GetTypeName(), key);
  }
}

TEST_F(ColMemoryTest, CardsShowTheirBacksAndFrontsAndTheSecondCardItsOwnWithNonMatchingPairs) {
  // The empty case shares both faces within the pair. NonMatchingPair gives the second card its
  // own back and front, each ending in "_pair"; adding MatchingBacks returns the shared back but
  // leaves the front different.
  const struct {
    const char* parameters;
    const char* secondBack;
    const char* secondFront;
  } cases[] = {
      {"", "sun_back", "sun"},
      {"NonMatchingPair", "sun_back_pair", "sun_pair"},
      {"NonMatchingPair,MatchingBacks", "sun_back", "sun_pair"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameters);
    HOMMinigameColMemory& game = Started(c.parameters);
    // The static entry is dealt first, keyed 1.
    ASSERT_EQ(game.GetEntries().size(), 6u);
    ASSERT_EQ(Front(1), "sun");
    EXPECT_EQ(game.FindPair(1)->first, Card(1));
    EXPECT_EQ(Image(1), "sun_back");
    EXPECT_EQ(Image(1, 1), c.secondBack);
    // Opens the second card of the pair first, which shows that its own front is used and that
    // selection follows the clicked card, not the pair's first one.
    ASSERT_EQ(Click(1, 1), 1);
    EXPECT_EQ(Image(1, 1), c.secondFront);
    EXPECT_EQ(game.GetSelected(), Card(1, 1));
    // This click completes the pair. Without MatchTime it resolves at once, and the card still
    // shows its front afterwards.
    ASSERT_EQ(Click(1), 1);
    EXPECT_EQ(Image(1), "sun");
  }
}

TEST_F(ColMemoryTest, AWrongPairStaysUpUntilTheCloseTimeOrTheNextClickWhichTurnsItDownFirst) {
  const struct {
    const char* parameters;
    float closeTime;
  } cases[] = {{"", 1.0f}, {"CloseTime[2]", 2.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameters);
    const float closeTime = c.closeTime;
    HOMMinigameColMemory& game = Started(c.parameters);
    // Keys 1 and 2 are different pairs, so this is a wrong answer. Key 1 is the static "sun"; key
    // 2 is drawn at random, which is why its face is looked up through Front(2).
    Click(1);
    Click(2);
    ASSERT_EQ(game.GetOpenCards().size(), 2u);
    EXPECT_EQ(Image(2), Front(2));
    // Checks both sides of the limit: with a close time of 1 the first tick reaches 0.9 and the
    // pair is still up, the second reaches 1.1 and it has gone down.
    game.Tick(closeTime - 0.1f);
    EXPECT_EQ(game.GetOpenCards().size(), 2u);
    game.Tick(0.2f);
    EXPECT_TRUE(game.GetOpenCards().empty());
    EXPECT_EQ(Image(1), "sun_back");
    EXPECT_EQ(Image(2), Front(2) + "_back");
    EXPECT_EQ(game.GetSelected(), nullptr);
  }
  // Here no time passes. The third click itself has to turn the wrong pair down before it opens
  // its own card, so one card is open at the end and not three.
  HOMMinigameColMemory& game = Started("");
  Click(1);
  Click(2);
  ASSERT_EQ(Click(3), 1);
  EXPECT_EQ(Image(1), "sun_back");
  EXPECT_EQ(Image(2), Front(2) + "_back");
  EXPECT_EQ(Image(3), Front(3));
  ASSERT_EQ(game.GetOpenCards().size(), 1u);
  EXPECT_EQ(game.GetSelected(), Card(3));
}

TEST_F(ColMemoryTest, WithMatchTimeAFoundPairStaysUpAndAClickResolvesItFirst) {
  HOMMinigameColMemory& game = Started("MatchTime[2]");
  Click(1);
  Click(1, 1);
  // The count rises at the click, while the entries' found flags wait for the match timer. The
  // round must not complete in between, although the pair is already counted.
  EXPECT_EQ(game.GetFoundCount(), 1);
  EXPECT_FALSE(Card(1)->found);
  EXPECT_FALSE(game.CanCompleteRound());
  // The timer is 2: 1.9 leaves the pair open, and a further 0.2 takes it to 2.1 and resolves it.
  game.Tick(1.9f);
  EXPECT_FALSE(Card(1)->found);
  game.Tick(0.2f);
  EXPECT_TRUE(Card(1)->found);
  EXPECT_TRUE(Card(1, 1)->found);
  EXPECT_FALSE(Card(1)->item.Get()->IsActive());
  EXPECT_TRUE(game.GetOpenCards().empty());
  EXPECT_TRUE(game.GetMatchTimer().IsDone());

  // No tick follows this pair, so the timer is still running when card 3 is clicked; only that
  // click can have set the found flags.
  Click(2);
  Click(2, 1);
  ASSERT_FALSE(Card(2)->found);
  ASSERT_EQ(Click(3), 1);
  EXPECT_TRUE(Card(2)->found);
  EXPECT_TRUE(Card(2, 1)->found);
  // The found pair stays face up; the new card is up and selected.
  EXPECT_EQ(Image(2), Front(2));
  EXPECT_EQ(game.GetSelected(), Card(3));
}

TEST_F(ColMemoryTest, MatchedCardsStayWhereTheyAreUnlessDeletedAfterTheDelayWhichRefusesClicks) {
  {
    HOMMinigameColMemory& game = Started("");
    Click(1);
    Click(1, 1);
    EXPECT_TRUE(Card(1)->found);
    EXPECT_FALSE(Card(1)->item.Get()->IsActive());
    EXPECT_EQ(Image(1), "sun");
    // The matched item still occupies its waypoint, so the picture of the board does not change
    // when a pair is found.
    EXPECT_EQ(game.GetLayout()->GetWaypointItem(Card(1)->waypoint), Card(1)->item.Get());
    // Far beyond the one-second delay used with DeletePairs below, to show that without this
    // switch nothing is deleted later.
    game.Tick(5.0f);
    EXPECT_NE(Card(1)->item.Get(), nullptr);
  }
  HOMMinigameColMemory& game = Started("DeletePairs");
  Click(1);
  Click(1, 1);
  ASSERT_EQ(game.GetPendingDeletions().size(), 1u);
  // Kept now, because after the deletion the item can no longer be used to show which waypoint was
  // freed.
  hom::HOMLayoutWaypoint* place = Card(1)->waypoint;
  // 3 is the refusal while a deletion is pending; without it a card could be clicked that is about
  // to lose its item.
  EXPECT_EQ(Click(1), 3);
  // 0.9 is short of the delay and 0.9 + 0.2 = 1.1 is past it. Both items then go together and
  // their waypoint is empty again.
  game.Tick(0.9f);
  ASSERT_NE(Card(1)->item.Get(), nullptr);
  game.Tick(0.2f);
  EXPECT_EQ(Card(1)->item.Get(), nullptr);
  EXPECT_EQ(Card(1, 1)->item.Get(), nullptr);
  EXPECT_EQ(game.GetLayout()->GetWaypointItem(place), nullptr);
  EXPECT_TRUE(game.GetPendingDeletions().empty());

  // The found animation takes matched cards away instead.
  EXPECT_FALSE(Started("DeletePairs,EnableAnimation").DeletesPairs());
  EXPECT_TRUE(game_->KeepsMatchedItems());
}

TEST_F(ColMemoryTest, TheCountScalesPairsPerHolderRoundAndAMissingItemCIsLogged) {
  // The result counts cards, two for each pair. At round 1 it is 3 + 1 = 4 pairs, so 8 cards; at
  // round 2 it would be 5 pairs, but MaxScaling holds it at 4. Round -1 stands for a game without
  // a holder, which uses the plain ItemC.
  const struct {
    const char* parameters;
    int itemC;
    int round;
    int count;
  } cases[] = {
      {"", 3, -1, 6},
      {"RoundScaling[1],MaxScaling[4]", 3, 0, 6},
      {"RoundScaling[1],MaxScaling[4]", 3, 1, 8},
      {"RoundScaling[1],MaxScaling[4]", 3, 2, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.parameters) + " round " + std::to_string(c.round));
    record_.ItemC = c.itemC;
    record_.Parameters = num::ParamSet();
    record_.Parameters.Parse(c.parameters, true);
    // Declared before the game and so destroyed after it, which keeps the holder's address valid
    // for as long as the game exists.
    MemoryHolder holder;
    HOMMinigameColMemory game(&room_);
    if (c.round >= 0) {
      holder.game = &game;
      holder.SetRoundIndex(c.round);
      game.SetHolder(&holder);
    }
    game.Setup(&record_);
    EXPECT_EQ(game.GetItemCount(), c.count);
  }

  record_.ItemC = 0;
  HOMMinigameColMemory& game = Started("");
  EXPECT_GE(log_.Count(MSG_BADDATA, "ItemC is not set!"), 1);
  // The static pair is placed before the count is checked; no random pair follows.
  EXPECT_EQ(game.GetEntries().size(), 2u);
  EXPECT_EQ(game.GetNeededCount(), 1);

  // This game was never set up. Asking for its count gives 0 and logs one assertion instead of
  // reading a record that is not there.
  HOMMinigameColMemory unset(&room_);
  EXPECT_EQ(unset.GetItemCount(), 0);
  EXPECT_EQ(log_.Count(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"), 1);
}

TEST_F(ColMemoryTest, TooFewWaypointsDealFewerPairsSilently) {
  // Six pairs would need twelve waypoints. With eight, four pairs are dealt and the needed count
  // falls to 4 as well; otherwise the round could never be finished.
  record_.ItemC = 6;
  HOMMinigameColMemory& game = Started("");
  EXPECT_EQ(game.GetEntries().size(), 8u);
  EXPECT_EQ(game.GetNeededCount(), 4);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "insufficient slots"), 0);
}

TEST_F(ColMemoryTest, MemorySwapExchangesTheWrongPairsPlacesSoALaterMatchUsesTheNewOnes) {
  HOMMinigameColMemory& game = Started<hom::HOMMinigameColMemorySwap>("");
  // The entries stay the same objects through the swap and only their waypoints change, so these
  // pointers remain usable for the checks below.
  Entry* first = Card(1);
  Entry* other = Card(2);
  hom::HOMLayoutWaypoint* firstPlace = first->waypoint;
  hom::HOMLayoutWaypoint* otherPlace = other->waypoint;
  const Vec2 firstAt = first->item.Get()->GetPosition(hom::Placement::kAbsolute);
  const Vec2 otherAt = other->item.Get()->GetPosition(hom::Placement::kAbsolute);
  Click(1);
  Click(2);
  // The exchange happens at the wrong click itself, before any tick: entry, layout and item
  // position must all agree at once. The selection is cleared too, while both cards still show
  // their fronts.
  EXPECT_EQ(first->waypoint, otherPlace);
  EXPECT_EQ(other->waypoint, firstPlace);
  EXPECT_EQ(game.GetLayout()->GetWaypointItem(otherPlace), first->item.Get());
  EXPECT_EQ(game.GetLayout()->GetWaypointItem(firstPlace), other->item.Get());
  EXPECT_EQ(first->item.Get()->GetPosition(hom::Placement::kAbsolute), otherAt);
  EXPECT_EQ(other->item.Get()->GetPosition(hom::Placement::kAbsolute), firstAt);
  EXPECT_EQ(game.GetSelected(), nullptr);
  // The card now lying where the first one lay is the other pair's: with its partner it matches.
  game.Tick(1.1f);
  ASSERT_EQ(game.OnItemClicked(game.GetLayout()->GetWaypointItem(firstPlace)), 1);
  ASSERT_EQ(Click(2, 1), 1);
  EXPECT_TRUE(Card(2)->found);
  // Pair 1 had a card moved as well, but a match goes by the entry's key, so only pair 2 is found.
  EXPECT_FALSE(Card(1)->found);
}

TEST_F(ColMemoryTest, TheItemAnimationTurnsCardsAndSwapsThemWhenItTakesTheRequest) {
  // Registered before the game is started, so that the record's animation name can be resolved
  // when the game is made.
  RegisterProbeItemAnim("memoryprobe");
  record_.ItemAnim = "memoryprobe";
  HOMMinigameColMemory& game = Started<hom::HOMMinigameColMemorySwap>("");
  const std::string firstName = Card(1)->item.Get()->GetName();
  // Refused: the items took their backs themselves.
  EXPECT_EQ(Image(1), "sun_back");
  ProbeItemAnims().answersTrue.insert("memoryprobe imageex " + firstName);
  ProbeItemAnims().answersTrue.insert("memoryprobe swap " + firstName);
  // Drops the calls made while dealing; what is found in the journal below was caused by the two
  // clicks.
  ProbeItemAnims().calls.clear();
  const Vec2 firstAt = Card(1)->item.Get()->GetPosition(hom::Placement::kAbsolute);
  Click(1);
  Click(2);
  // The card is open, yet its picture is still the back: once the animation accepts the image
  // request, the game leaves changing the picture to it.
  EXPECT_EQ(Image(1), "sun_back");
  const std::vector<std::string>& calls = ProbeItemAnims().calls;
  EXPECT_NE(std::find(calls.begin(), calls.end(), "memoryprobe imageex " + firstName), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "memoryprobe swap " + firstName), calls.end());
  // The animation moves the items: they have not jumped.
  EXPECT_EQ(Card(1)->item.Get()->GetPosition(hom::Placement::kAbsolute), firstAt);
  // The layout already lists the item at its new waypoint although it has not moved there on
  // screen; later clicks and matches rely on this bookkeeping, not on the position.
  EXPECT_EQ(game.GetLayout()->GetWaypointItem(Card(1)->waypoint), Card(1)->item.Get());
}

TEST_F(ColMemoryTest, TheHintMarksTheOpenCardsPartnerOrARandomPairAndWaitsForOpenPairs) {
  HOMMinigameColMemory& game = Started("MatchTime[2]");
  // 2 means that a hint was shown. With nothing open, two cards of one pair are marked; their
  // names differ only in the last letter, so the comparison below cuts it off.
  EXPECT_EQ(game.ShowHint(nullptr), 2);
  ASSERT_EQ(room_.hinted.size(), 2u);
  EXPECT_EQ(room_.hinted[0].substr(0, room_.hinted[0].size() - 1),
            room_.hinted[1].substr(0, room_.hinted[1].size() - 1));

  room_.hinted.clear();
  Click(2, 1);
  EXPECT_EQ(game.ShowHint(nullptr), 2);
  // The open card comes first and its partner second. Opening the second card of the pair shows
  // that the partner is found in either direction.
  EXPECT_EQ(room_.hinted, (Names{Card(2, 1)->item.Get()->GetName(), Card(2)->item.Get()->GetName()}));
  // Leaves a wrong pair open. The hint then answers 3 and has to wait until the close time of 1
  // has passed, which the 1.1 tick does.
  Click(3);
  EXPECT_EQ(game.ShowHint(nullptr), 3);
  game.Tick(1.1f);
  Click(1);
  Click(1, 1);
  EXPECT_EQ(game.ShowHint(nullptr), 3);  // the match timer runs
}

TEST_F(ColMemoryTest, TheRoundEndsWhenEveryPairIsFound) {
  record_.ItemC = 2;
  HOMMinigameColMemory& game = Started("");
  ASSERT_EQ(game.GetNeededCount(), 2);
  Click(1);
  Click(1, 1);
  // One of two pairs is found here, so the check must leave the game running.
  EXPECT_FALSE(game.CheckGameOver());
  Click(2);
  Click(2, 1);
  EXPECT_EQ(game.GetFoundCount(), 2);
  EXPECT_TRUE(game.CheckGameOver());
  EXPECT_TRUE(game.IsStopped());
}

TEST_F(ColMemoryTest, AMatchTimerEndingWithoutTwoOpenCardsIsBadDataAndClosesThem) {
  HOMMinigameColMemory& game = Started("MatchTime[2]");
  Click(3);
  // Calls directly what normally follows the end of the match timer, with one card open. The card
  // is turned down and deselected, so the game can go on after the report.
  game.ResolveOpenPair();
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Open items is not 2!!"), 1);
  EXPECT_TRUE(game.GetOpenCards().empty());
  EXPECT_EQ(Image(3), Front(3) + "_back");
  EXPECT_EQ(game.GetSelected(), nullptr);
}

}  // namespace
