// Using one item on another: the lookup in both orders, test mode, the right use (sounds, result,
// deletions, actions, reuse) and the wrong use (messages, wrong-use actions, room hooks).
#include "hom/items/hom_item_combination.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_host.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/data/item_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/data/sound_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_drag_item.h"
#include "hom/items/hom_item_registry.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "hom/save/hom_profile_data.h"
#include "hom/transitions/hom_transition_factory.h"
#include "hom/transitions/hom_transition_manager.h"
#include "tests/hom/audio/hom_audio_fixture.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_inventory.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_transitions.h"
#include "tests/support/keyword_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_actions.h"
#include "tests/support/recording_graphics.h"

namespace {

using hom::HOMItemCombination;
using Lines = std::vector<std::string>;

constexpr int kQuietNoMessage = hom::kCombineQuiet | hom::kCombineNoMessage;

// Only the key and the door have a CombineFailed text, which lets the message test follow the
// fallback from one item to the other. Gem and coin can be held more than once, so a result shows
// as a count of 2, and the chalk lasts for three uses.
constexpr const char* kCombinationItems = R"(Items = {
  { Name = "key", IsInventory = 1, CombineFailed = "KEY_FAILS" },
  { Name = "door", IsVisible = 1, IsActive = 1, CombineFailed = "DOOR_FAILS" },
  { Name = "rope", IsInventory = 1 },
  { Name = "gem", IsInventory = 1, IsMultiItem = 1, MaxQuantity = 9 },
  { Name = "coin", IsInventory = 1, IsMultiItem = 1, MaxQuantity = 9 },
  { Name = "chalk", IsInventory = 1, ReuseQuantity = 3 },
  { Name = "board", IsVisible = 1, IsActive = 1 },
  { Name = "stone", IsVisible = 1, IsActive = 1 },
})";

// The pairs differ in one trait each: one-way, known wrong, bound to "unlocked", deleting, or
// carrying the result on. The gem and door pair has a prerequisite but no RequisiteString, so its
// failure has to find a text elsewhere.
constexpr const char* kCombinations = R"(Combinations = {
  { ItemA = "key", ItemB = "door", OneWay = true, Result = "gem", Action = "PROBE[opened]" },
  { ItemA = "rope", ItemB = "door", IsWrong = true, RequisiteString = "NOT_THAT" },
  { ItemA = "rope", ItemB = "board", IsWrong = true, RequisiteString = "NOT_THAT", DisableFailMsg = true },
  { ItemA = "coin", ItemB = "door", Prerequisite = "unlocked", RequisiteString = "LOCKED",
    ActionOnWrongA = "PROBE[wrongA]", ActionOnWrongB = "PROBE[wrongB]" },
  { ItemA = "gem", ItemB = "door", Prerequisite = "unlocked" },
  { ItemA = "chalk", ItemB = "board", DeleteA = true, Action = "PROBE[drawn]" },
  { ItemA = "gem", ItemB = "stone", KeepResultOnCursor = true, Result = "coin" },
  { ItemA = "stone", ItemB = "board", DeleteB = true, ForceDelete = true },
  { ItemA = "key", ItemB = "board", DeleteB = true, DeleteA = true },
  { ItemA = "gem", ItemB = "rope", Result = "key", Action = "PROBE[joined]" },
})";

// Each item's correct, wrong and drop sounds, and the inventory sound of the results.
constexpr const char* kSounds = R"(Sounds = {
  { Name = "key", OnCorrect = "bell", OnWrong = "chime", OnDrop = "wind" },
  { Name = "chalk", OnCorrect = "bell", OnDrop = "wind" },
  { Name = "coin", OnWrong = "chime", OnInventory = "rain" },
  { Name = "gem", OnInventory = "rain" },
})";

// A room that keeps its messages, the items it hears arrive and the hook questions, and answers
// the hooks as the test says.
class CombinationRoom : public hom::HOMRoom {
 public:
  void ShowMessage(const std::string& text, float seconds, int) override {
    messages.push_back(text);
    lastSeconds = seconds;
  }
  void OnInventoryItemArrived(const std::string& name) override { arrived.push_back(name); }
  // The question is noted before the answer is given, so a refused use leaves its line too.
  bool AllowCombination(hom::HOMItem* item, const hom::CombinationInfo*) override {
    hooks.push_back("right " + item->GetName());
    return allowRight;
  }
  bool AllowWrongCombination(hom::HOMItem* item, const hom::CombinationInfo*) override {
    hooks.push_back("wrong " + item->GetName());
    return allowWrong;
  }

  Lines messages;
  float lastSeconds = 0.0f;
  Lines arrived;
  Lines hooks;
  bool allowRight = true;
  bool allowWrong = true;
};

// The room "Hall" with the scene items door, board and stone; a profile whose inventory holds a
// key, a rope, a gem, a coin and a chalk; the keyword store; the room audio on the test's sounds;
// "go_inv" flights made as probes (or refused, when the test says).
class HOMItemCombinationTest : public homaudiotest::HOMAudioWorld {
 protected:
  // The order matters: the files are written before the tables are read, the tables are installed
  // before the audio starts and the items are placed, and the inventory is filled in the new
  // profile.
  void SetUp() override {
    HOMAudioWorld::SetUp();
    // The keyword store's application put its own audio host in place of the test's.
    audio::AudioHost::Install(&host_);
    Music({"theme_main"});
    dir_.Write("infos/soundmap.lua", R"(SoundMap = { { Name = "theme_main", Type = "music" } })");
    dir_.Write("infos/sounds.lua", kSounds);
    dir_.Write("infos/items.lua", kCombinationItems);
    dir_.Write("infos/combinations.lua", kCombinations);
    sounds_ = DataFolder::Read<hom::SoundData>();
    items_ = DataFolder::Read<hom::ItemData>();
    combinations_ = DataFolder::Read<hom::CombinationData>();
    audio_.UseSoundTable(sounds_.get());
    hom::HOMItem::UseItemTable(items_.get());
    hom::RoomTables::UseCombinations(combinations_.get());
    audio_.Init(hom::HOMSysOpt::kSoundMapFile, true);
    ASSERT_NE(audio_.GetProvider(), nullptr);
    // Throws away any sounds asked for so far, so that each test counts only its own.
    TakeSounds();

    ProbeJournal().clear();
    RegisterProbes(hom::HOMActionFactory::Instance());
    hom::HOMItemTransitionFactory::Instance().Register(
        "go_inv", nullptr,
        [this](const hom::ItemInfo* info, hom::HOMRoom* room) -> std::unique_ptr<hom::HOMItemTransition> {
          // Read anew for every flight, as the lambda captures the fixture; a test can therefore
          // switch it off halfway. The null return stands for a flight that cannot start.
          if (!flightsStart) return nullptr;
          return std::make_unique<ProbeTransition>(info, room, &flights_);
        },
        hom::HOMItemTransitionFactory::Present::kReplace);

    HOMProfileData::Instance().Clear();
    HOMProfileData::Instance().Put(std::make_unique<HOMProfileData::Profile>("player"), 0);
    // The profile put its own store in place; the test keeps the lines of its recording one.
    hom::HOMItemStateStore::SetCurrent(&store_);
    inventory_ = std::make_unique<FakeInventory>();
    for (const char* name : {"key", "rope", "gem", "coin", "chalk"}) {
      // One of each, so that every later count can be read as a change from 1.
      inventory_->Add(name, hom::HOMInventory::Arrival::kArrived, 1);
    }
    room_ = std::make_unique<CombinationRoom>();
    room_->SetName("Hall");
    door_ = Place("door", 5);
    board_ = Place("board", 6);
    stone_ = Place("stone", 7);
    // The fixture is the key under which the listener is removed again, and the list of lines is
    // passed along as its data.
    hom::HOMItemRegistry::Instance().OnCombined.SetListener(this, &OnEvent, &combinedLines_);
    hom::HOMItemRegistry::Instance().OnCombineFailed.SetListener(this, &OnEvent, &failedLines_);
  }
  // The listeners go first because they hold pointers into this fixture. The cursor is emptied
  // before the room and inventory go, and the shared classes let go of the tables while the
  // members still own them.
  void TearDown() override {
    hom::HOMItemRegistry::Instance().OnCombined.RemoveListener(this);
    hom::HOMItemRegistry::Instance().OnCombineFailed.RemoveListener(this);
    hom::HOMDragItem::ResetInstance();
    room_.reset();
    inventory_.reset();
    HOMProfileData::Instance().Clear();
    hom::HOMItemTransitionManager::Instance().Reset();
    hom::HOMItemTransitionFactory::Instance().Reset();
    hom::HOMActionFactory::Instance().Reset();
    hom::RoomTables::UseCombinations(nullptr);
    hom::HOMItem::UseItemTable(nullptr);
    audio_.UseSoundTable(nullptr);
    HOMAudioWorld::TearDown();
  }

  // The last argument is the list given to SetListener, so one function serves both events.
  static void OnEvent(hom::HOMItem* item, void*, void* lines) {
    static_cast<Lines*>(lines)->push_back(item->GetName());
  }
  // The room takes ownership, and the raw pointer is valid until room_ is reset in TearDown.
  FakeItem* Place(const std::string& name, int layer) {
    auto item = std::make_unique<FakeItem>(room_.get());
    item->Init(name, name + ".png", 0, 0, 100, 100, layer, "");
    FakeItem* raw = item.get();
    room_->AddItem(std::move(item));
    return raw;
  }
  const hom::ItemInfo* Info(const std::string& name) const { return items_->Find(name); }
  int Count(const std::string& name) const { return inventory_->GetCount(name); }
  size_t Pending(hom::HOMItem& item) const { return item.GetActionRunner().GetPending().size(); }
  std::string PendingKeyword(hom::HOMItem& item) const {
    // An item with nothing pending gives an empty text, so a failed expectation shows as a
    // mismatch instead of reading the front of an empty list.
    const auto& pending = item.GetActionRunner().GetPending();
    return pending.empty() ? std::string() : pending.front()->keyword;
  }
  // Holds the inventory item on the cursor.
  void Carry(const std::string& name) {
    hom::HOMDragItem::Instance().Take(Info(name));
    // The sounds of picking the item up are dropped, leaving those of the combination for the test
    // to check.
    TakeSounds();
  }
  const hom::ItemInfo* Carried() const { return hom::HOMDragItem::Instance().GetItem(); }
  // The sounds asked for since the last call, by name.
  static Lines Sounds() {
    Lines names = TakeSounds();
    // Sorted by name, so the expectations say which sounds were asked for but not in which order.
    std::sort(names.begin(), names.end());
    return names;
  }

  hom::HOMSysOpt options_;
  RecordingGraphics graphics_{800, 600};
  LogCapture log_;
  HOMAudioManager& audio_ = HOMAudioManager::Instance();
  ScopedKeywordStore keywords_;
  std::unique_ptr<hom::SoundData> sounds_;
  std::unique_ptr<hom::ItemData> items_;
  std::unique_ptr<hom::CombinationData> combinations_;
  std::unique_ptr<FakeInventory> inventory_;
  std::unique_ptr<CombinationRoom> room_;
  RecordingItemStore store_;
  TransitionTrace flights_;
  bool flightsStart = true;
  FakeItem* door_ = nullptr;
  FakeItem* board_ = nullptr;
  FakeItem* stone_ = nullptr;
  Lines combinedLines_;
  Lines failedLines_;
};

TEST_F(HOMItemCombinationTest, OneWayPairsMatchOnlyInTheirOrderAndTestModeChangesNothing) {
  FakeItem* key = Place("key", 3);
  FakeItem* rope = Place("rope", 4);
  // The board and stone case is recorded as stone on board and is found through the reverse order.
  // The rope is found that way too, but being a known wrong pair it still answers no.
  const struct {
    FakeItem* a;
    FakeItem* b;
    bool combines;
  } cases[] = {
      {key, door_, true},    // "key_door"
      {door_, key, false},   // its reverse is one-way
      {door_, rope, false},  // "rope_door" both ways, but a known wrong pair
      {board_, stone_, true},
      {key, stone_, false},  // no record
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a->GetName() + " on " + c.b->GetName());
    EXPECT_EQ(HOMItemCombination::CombineItems(c.a, c.b, room_.get(), hom::kCombineTestOnly), c.combines);
  }
  EXPECT_TRUE(HOMItemCombination::CombineItemInfoWithItem(Info("key"), door_, room_.get(), hom::kCombineTestOnly));
  EXPECT_TRUE(HOMItemCombination::CombineItemInfos(Info("rope"), Info("gem"), room_.get(), hom::kCombineTestOnly));
  EXPECT_TRUE(HOMItemCombination::CombineItemInfos(Info("gem"), Info("rope"), room_.get(), hom::kCombineTestOnly));

  EXPECT_TRUE(TakeSounds().empty());
  EXPECT_TRUE(combinedLines_.empty());
  EXPECT_TRUE(failedLines_.empty());
  EXPECT_TRUE(ProbeJournal().empty());
  EXPECT_TRUE(room_->messages.empty());
  EXPECT_TRUE(flights_.lines.empty());
  // The key and gem pairs above have results and would have changed these counts outside test
  // mode.
  for (const char* name : {"key", "rope", "gem", "coin", "chalk"}) EXPECT_EQ(Count(name), 1) << name;
}

TEST_F(HOMItemCombinationTest, WithoutRecordsHeldItemsOrSaveStoreTheAnswerIsASilentNo) {
  // The coin and door have a record, so without this the use would fail aloud with "LOCKED". Once
  // the coin is no longer held, the same call must stay silent.
  inventory_->Remove("coin", hom::HOMInventory::Units::kAll, hom::HOMInventory::Reuse::kForced);
  EXPECT_FALSE(HOMItemCombination::CombineItemInfoWithItem(Info("coin"), door_, room_.get(), 0));
  EXPECT_FALSE(HOMItemCombination::CombineItemInfos(nullptr, Info("gem"), room_.get(), 0));
  EXPECT_FALSE(HOMItemCombination::CombineItems(door_, nullptr, room_.get(), 0));
  FakeItem* loose = Place("loose", 2);  // no item record
  EXPECT_FALSE(HOMItemCombination::CombineItems(loose, door_, room_.get(), 0));
  EXPECT_TRUE(room_->messages.empty());
  EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(HOMItemCombinationTest, ARightUseSoundsFliesTheResultRunsItsActionOnTheTargetAndAsksTheRoom) {
  Carry("key");
  ASSERT_EQ(Carried(), Info("key"));
  EXPECT_TRUE(HOMItemCombination::CombineItemInfoWithItem(Info("key"), door_, room_.get(), 0));
  EXPECT_EQ(Sounds(), (Lines{"bell", "rain"}));  // the key's correct use, the gem's inventory sound
  EXPECT_EQ(combinedLines_, Lines{"door"});
  EXPECT_EQ(flights_.lines, Lines{" start"});
  EXPECT_EQ(Count("gem"), 1);  // the probe flight delivers nothing
  EXPECT_EQ(room_->hooks, Lines{"right door"});
  EXPECT_EQ(ProbeJournal(), Lines{"execute opened"});
  EXPECT_EQ(Pending(*door_), 1u);
  // The key is still held, not used up: it stays on the cursor.
  EXPECT_EQ(Carried(), Info("key"));

  // A failed flight gives the result at once.
  flightsStart = false;
  EXPECT_TRUE(HOMItemCombination::CombineItemInfoWithItem(Info("key"), door_, room_.get(), 0));
  EXPECT_EQ(Count("gem"), 2);
  EXPECT_EQ(room_->arrived, Lines{"gem"});

  // The room refuses: true, and nothing happens.
  room_->allowRight = false;
  TakeSounds();
  EXPECT_TRUE(HOMItemCombination::CombineItemInfoWithItem(Info("key"), door_, room_.get(), 0));
  EXPECT_TRUE(TakeSounds().empty());
  EXPECT_EQ(Count("gem"), 2);
  // The two probes come from the two earlier uses; the refused one added none.
  EXPECT_EQ(ProbeJournal().size(), 2u);
}

TEST_F(HOMItemCombinationTest, TwoInventoryItemsRunTheActionOnTheRoomAndNeverAskTheHooks) {
  // Neither side is a scene item, so the action has no item to run on and ends up on the room's
  // own runner.
  EXPECT_TRUE(HOMItemCombination::CombineItemInfos(Info("gem"), Info("rope"), room_.get(), 0));
  EXPECT_EQ(Pending(*door_) + Pending(*board_), 0u);
  EXPECT_EQ(room_->GetActionRunner().GetPending().size(), 1u);
  EXPECT_TRUE(room_->hooks.empty());
  // With two scene items the hooks stay silent as well: the room is asked only when exactly one of
  // the two is in the scene.
  EXPECT_TRUE(HOMItemCombination::CombineItems(stone_, board_, room_.get(), 0));
  EXPECT_TRUE(room_->hooks.empty());
}

TEST_F(HOMItemCombinationTest, KeepResultOnCursorAddsTheResultAndCarriesItWithoutAFlight) {
  Carry("gem");
  // The coin is counted at once, from 1 to 2, and takes the gem's place on the cursor. Neither a
  // flight for the result nor one carrying the gem back may start.
  EXPECT_TRUE(HOMItemCombination::CombineItemInfoWithItem(Info("gem"), stone_, room_.get(), 0));
  EXPECT_EQ(Count("coin"), 2);
  EXPECT_EQ(Carried(), Info("coin"));
  EXPECT_TRUE(flights_.lines.empty());
  EXPECT_TRUE(hom::HOMDragItem::Instance().GetFlights().empty());
}

TEST_F(HOMItemCombinationTest, ForceDeleteRemovesTheSceneItemAndWithoutItTheHideActionRuns) {
  // This record deletes B with ForceDelete: the board is gone within the call and its state
  // recorded, with no action left pending on it.
  EXPECT_TRUE(HOMItemCombination::CombineItems(stone_, board_, room_.get(), 0));
  EXPECT_TRUE(board_->IsDeleted());
  EXPECT_EQ(board_->deletions, 1);
  ASSERT_FALSE(store_.lines.empty());
  EXPECT_EQ(store_.lines.back(), "record board");
  EXPECT_EQ(Pending(*board_), 0u);

  // The first board is deleted, so a fresh one is placed. The key's record deletes B without
  // force, and the item therefore still exists while its hide action is pending.
  FakeItem* other = Place("board", 8);
  EXPECT_TRUE(HOMItemCombination::CombineItemInfoWithItem(Info("key"), other, room_.get(), 0));
  EXPECT_FALSE(other->IsDeleted());
  EXPECT_EQ(PendingKeyword(*other), "HIDE_ITEM");
  // The key, deleted too, was not carried: it is simply used up.
  EXPECT_EQ(Count("key"), 0);
}

TEST_F(HOMItemCombinationTest, AReusableCarriedItemStaysOnTheCursorUntilItsLastUse) {
  Carry("chalk");
  // The chalk has three uses. The first two leave it on the cursor with a count of 1; the third
  // takes the count to 0 and empties the cursor.
  for (int use = 1; use <= 3; ++use) {
    SCOPED_TRACE(use);
    EXPECT_TRUE(HOMItemCombination::CombineItemInfoWithItem(Info("chalk"), board_, room_.get(), 0));
    const bool last = use == 3;
    EXPECT_EQ(Carried(), last ? nullptr : Info("chalk"));
    EXPECT_EQ(Count("chalk"), last ? 0 : 1);
    // The drop sound only once the chalk is gone.
    Lines expected{"bell"};
    if (last) expected.push_back("wind");
    EXPECT_EQ(Sounds(), expected);
  }
  EXPECT_EQ(ProbeJournal().size(), 3u);
  // No update runs in between, so the probes of all three uses are still waiting on the board.
  EXPECT_EQ(Pending(*board_), 3u);
}

TEST_F(HOMItemCombinationTest, AWrongUseShowsTheFirstMessageThatExistsForFourSeconds) {
  FakeItem* key = Place("key", 3);
  // Each row removes one more source of text: the record's own, then that of B, the item used on,
  // then that of A. The default texts are tried last, below.
  const struct {
    const char* a;
    hom::HOMItem* b;
    const char* message;
  } cases[] = {
      {"coin", door_, "LOCKED"},      // prerequisite fails, its RequisiteString
      {"gem", door_, "DOOR_FAILS"},   // prerequisite fails without one: B's text
      {"chalk", door_, "DOOR_FAILS"}, // no record: B's text
      {"chalk", key, "KEY_FAILS"},    // B has none: A's
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a);
    room_->messages.clear();
    EXPECT_FALSE(HOMItemCombination::CombineItemInfoWithItem(Info(c.a), c.b, room_.get(), 0));
    EXPECT_EQ(room_->messages, Lines{c.message});
    EXPECT_FLOAT_EQ(room_->lastSeconds, 4.0f);
  }
  // Neither item has one: one of the five default texts.
  room_->messages.clear();
  EXPECT_FALSE(HOMItemCombination::CombineItemInfoWithItem(Info("chalk"), stone_, room_.get(), 0));
  ASSERT_EQ(room_->messages.size(), 1u);
  const std::string text = room_->messages[0];
  ASSERT_EQ(text.rfind("DEFAULT_COMBINE_FAILED_", 0), 0u) << text;
  // The number is a single digit at the end of the name, so the last character is enough. Any of
  // the five is accepted, because the test does not depend on which one is picked.
  const int index = text.back() - '0';
  EXPECT_TRUE(index >= 1 && index <= 5) << text;

  // With the prerequisite held the coin is a right use.
  keywords_.Set("unlocked");
  EXPECT_TRUE(HOMItemCombination::CombineItemInfoWithItem(Info("coin"), door_, room_.get(), 0));
}

TEST_F(HOMItemCombinationTest, AKnownWrongPairSpeaksEvenOnAQuietDropUnlessItDisablesItsMessage) {
  Carry("rope");
  // Both quiet flags are given and the message still appears, because the record itself marks the
  // pair as wrong.
  EXPECT_FALSE(HOMItemCombination::CombineItemInfoWithItem(Info("rope"), door_, room_.get(), kQuietNoMessage));
  EXPECT_EQ(room_->messages, Lines{"NOT_THAT"});
  EXPECT_EQ(failedLines_, Lines{"door"});
  EXPECT_EQ(Carried(), nullptr);  // put back

  room_->messages.clear();
  // No quiet flag this time: it is the record's DisableFailMsg that holds the message back. The
  // failure event is still raised for the board.
  EXPECT_FALSE(HOMItemCombination::CombineItemInfoWithItem(Info("rope"), board_, room_.get(), 0));
  EXPECT_TRUE(room_->messages.empty());
  EXPECT_EQ(failedLines_, (Lines{"door", "board"}));

  // A quiet wrong use without a record gives nothing at all.
  TakeSounds();
  // The key has both a wrong sound and a failure text, yet a quiet use without a record asks for
  // neither and raises no event.
  EXPECT_FALSE(HOMItemCombination::CombineItemInfoWithItem(Info("key"), stone_, room_.get(), hom::kCombineQuiet));
  EXPECT_TRUE(room_->messages.empty());
  EXPECT_TRUE(TakeSounds().empty());
  EXPECT_EQ(failedLines_.size(), 2u);
}

TEST_F(HOMItemCombinationTest, BothWrongUseActionsRunOnTheUsedItemAndTheWrongSoundPlays) {
  FakeItem* coin = Place("coin", 3);
  // Both items are in the scene, and both actions go to the coin, the item being used, none to the
  // door. The sound is the coin's, while the failure event is raised for each of the two.
  EXPECT_FALSE(HOMItemCombination::CombineItems(coin, door_, room_.get(), 0));
  EXPECT_EQ(ProbeJournal(), (Lines{"execute wrongA", "execute wrongB"}));
  EXPECT_EQ(Pending(*coin), 2u);
  EXPECT_EQ(Pending(*door_), 0u);
  EXPECT_EQ(Sounds(), Lines{"chime"});
  EXPECT_EQ(failedLines_, (Lines{"coin", "door"}));
  EXPECT_TRUE(room_->hooks.empty());  // both are scene items

  // One scene item: the room is asked, with that item, and may refuse.
  room_->allowWrong = false;
  room_->messages.clear();
  EXPECT_FALSE(HOMItemCombination::CombineItemInfoWithItem(Info("coin"), door_, room_.get(), 0));
  EXPECT_EQ(room_->hooks, Lines{"wrong door"});
  EXPECT_TRUE(room_->messages.empty());
  EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(HOMItemCombinationTest, TheRoomsItemLogicCombinesQuietlyWhenAClickMayPassThroughAndDropsByMode) {
  hom::HOMCombinationLogic logic;
  EXPECT_TRUE(logic.ApplyHeldItem(Info("key"), door_, *room_, hom::ClickThrough::kNo));
  EXPECT_EQ(room_->hooks, Lines{"right door"});

  // Chalk on stone has no record. When the click may pass through, this fails without a word, so
  // that something behind can still use it; the same use without that allowance shows one message.
  EXPECT_FALSE(logic.ApplyHeldItem(Info("chalk"), stone_, *room_, hom::ClickThrough::kYes));
  EXPECT_TRUE(room_->messages.empty());
  EXPECT_FALSE(logic.ApplyHeldItem(Info("chalk"), stone_, *room_, hom::ClickThrough::kNo));
  EXPECT_EQ(room_->messages.size(), 1u);

  FakeItem* coin = Place("coin", 3);
  room_->messages.clear();
  // Unlike the rope, the coin and door are not marked as a wrong pair. Their failed prerequisite
  // stays unspoken on a quiet drop and is shown only when messages are wanted.
  EXPECT_FALSE(logic.Drop(coin, door_, *room_, hom::DropMode::kQuiet));
  EXPECT_TRUE(room_->messages.empty());
  EXPECT_FALSE(logic.Drop(coin, door_, *room_, hom::DropMode::kWithMessages));
  EXPECT_EQ(room_->messages, Lines{"LOCKED"});
}

}  // namespace
