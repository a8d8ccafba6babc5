// The room's hint button, its hint and sparkle effects, and its tips and hint texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/random.h"
#include "core/strman.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/checkpoints/checkpoint_manager.h"
#include "hom/checkpoints/hom_checkpoint_hint.h"
#include "hom/data/action_data.h"
#include "hom/data/hint_data.h"
#include "hom/data/item_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/data/room_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item_registry.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "tests/hom/effects/hom_effect_fixture.h"
#include "tests/support/data_folder.h"
#include "tests/support/room_layout_file.h"
#include "tests/support/fake_hint_seams.h"
#include "tests/support/fake_inventory.h"
#include "tests/support/fake_items.h"
#include "tests/support/keyword_store.h"
#include "tests/support/probe_actions.h"

namespace {

using Names = std::vector<std::string>;

// a, b and c invite hints with priorities 2, 2 and 1; p is a's partner; d and e take the options'
// default priority.
constexpr const char* kHintItems = R"({
  { Name = "a", IsActive = true, IsVisible = true, ShowHint = true, Priority = 2, HintFX = "probe",
    SparkleFX = "probe", IsSparkling = true, Description = "Coin" },
  { Name = "b", IsActive = true, IsVisible = true, ShowHint = true, Priority = 2, IsSparkling = true },
  { Name = "c", IsActive = true, IsVisible = true, ShowHint = true, Priority = 1 },
  { Name = "p", IsActive = true, IsVisible = true, Description = "Plate" },
  { Name = "d", IsActive = true, IsVisible = true, ShowHint = true },
  { Name = "e", IsActive = true, IsVisible = true, ShowHint = true },
  { Name = "quiet", IsActive = true, IsVisible = true, Description = "Hush", DisableCombiTooltip = true },
  { Name = "r", IsActive = true, IsVisible = true, ReturnOnCombineFail = true },
  { Name = "key", IsInventory = true, MaxQuantity = 1 },
  { Name = "named", IsActive = true, IsVisible = true, ShowHint = true, HintID = "NAMED_HINT" },
})";
// The first row is what lets a and p be hinted as a pair. The second gives d a use for the key,
// which is what later lifts d's priority from 1 to 2.
constexpr const char* kCombinations = R"({
  { ItemA = "p", ItemB = "a", Result = "r" },
  { ItemA = "key", ItemB = "d", Result = "r" },
})";
// Both rows belong to a. The one tied to the keyword "calm" runs once that keyword is set; until
// then the row without a keyword runs. Only the "calm" row turns the hint effect off.
constexpr const char* kHintActions = R"({
  { Item = "a", Actions = "PROBE_NOW[shaken]", Keyword = "calm", DisableHintFX = true },
  { Item = "a", Actions = "PROBE_NOW[glowing]" },
})";

// Answers come from plain fields, so a test can change an option between two calls on the same
// room. SetUp only constructs the object and hands it to nobody: being alive is enough for it to
// be in force.
class HintOptions : public hom::HOMSysOpt {
 public:
  bool EnablesExtraItemUses() override { return true; }
  bool UsesCombinationHints(hom::HOMRoom*) override { return combinationHints; }
  // Used for items whose record has no Priority, such as d and e. A negative value takes them out
  // of the choice altogether.
  int GetItemModeValue1() override { return defaultPriority; }
  bool HintsWithoutHintId() override { return withoutHintId; }
  bool combinationHints = false;
  int defaultPriority = 1;
  bool withoutHintId = true;
};

// Keeps the items hinted (by name, "none" for none), the places of position hints and the
// messages.
class HintRoom : public hom::HOMRoom {
 public:
  // Records first and then runs the real method, so effects and hint actions still happen. A null
  // item is a valid call, made when nothing could be hinted.
  void ShowHintOnItem(hom::HOMItem* item, int arg) override {
    hinted.push_back(item ? item->GetName() : "none");
    HOMRoom::ShowHintOnItem(item, arg);
  }
  // Each position hint adds two entries, so a test that expects one hint expects a size of 2.
  void OnPositionHint(const Vec2& place1, const Vec2& place2) override {
    places.push_back(place1);
    places.push_back(place2);
  }
  void ShowMessage(const std::string& text, float, int) override { messages.push_back(text); }
  // Reads the item's name without a check, so the item must not be null.
  bool CanHintItem(hom::HOMItem* item) override { return refused.count(item->GetName()) == 0; }
  std::string GetCombineTipKey() const override { return combineTipKey; }
  // Hands over the names and leaves the list empty, so each check sees only the hints given since
  // the one before.
  Names TakeHinted() {
    Names taken;
    taken.swap(hinted);
    return taken;
  }
  Names hinted;
  std::vector<Vec2> places;
  Names messages;
  std::set<std::string> refused;
  // Starts as the base class's own key, so the override changes nothing until a test assigns
  // another.
  std::string combineTipKey = HOMRoom::GetCombineTipKey();
};

// The room holds a, b, c and p; the tables are the test's own; hint effects are probe effects.
class HOMRoomHintsTest : public effecttest::EffectTest {
 protected:
  // The base comes first because the tables are written to its folder. The tables are installed
  // before the room is made, so its items find their records from the start.
  void SetUp() override {
    EffectTest::SetUp();
    options_ = std::make_unique<HintOptions>();
    items_ = WriteAndReadTable<hom::ItemData>(dir_, kHintItems);
    combinations_ = WriteAndReadTable<hom::CombinationData>(dir_, kCombinations);
    hints_ = WriteAndReadTable<hom::HintActionData>(dir_, kHintActions);
    hom::HOMItem::UseItemTable(items_.get());
    hom::RoomTables::UseCombinations(combinations_.get());
    hom::RoomTables::UseHintActions(hints_.get());
    RegisterProbes(hom::HOMActionFactory::Instance());
    // The journal is shared by the whole program, so lines left by an earlier test would break the
    // exact comparisons.
    ProbeJournal().clear();
    room_ = MakeRoom({"a", "b", "c", "p"});
  }
  // The room goes first, while the tables its items use are still installed. The installed tables
  // are raw pointers to this fixture's members, so they are withdrawn before those members are
  // destroyed.
  void TearDown() override {
    room_.reset();
    hom::HOMActionFactory::Instance().Reset();
    hom::RoomTables::Reset();
    hom::HOMItem::UseItemTable(nullptr);
    options_.reset();
    EffectTest::TearDown();
  }

  // Every item gets the same rectangle and layer 5, so tests on effects can compute layers from 5.
  // Only names listed in kHintItems bring a record with them. Assigning the result to room_
  // destroys the previous room, and item pointers taken from it die too.
  std::unique_ptr<HintRoom> MakeRoom(const Names& names) {
    auto room = std::make_unique<HintRoom>();
    room->SetName("hall");
    room->SetPixelSize(800, 600);
    for (const std::string& name : names) {
      auto item = std::make_unique<FakeItem>(room.get());
      item->Init(name, "", 80, 60, 160, 120, 5, "");
      item->SetVisible(true);
      room->AddItem(std::move(item));
    }
    return room;
  }
  // Looks the item up in the current room_ on each call, so it stays right after a test replaces
  // the room.
  hom::HOMItem* Item(const std::string& name) { return room_->FindItem(name, hom::NeighbourSearch::kThisRoom); }
  // The layers of the room's effect items.
  std::vector<int> EffectLayers() {
    std::vector<hom::HOMItem*> effects;
    // Hidden effects count as well, so an empty result means that no effect item exists at all.
    room_->FindItemsOfKind("EFFECT", &effects, hom::VisibleOnly::kNo);
    std::vector<int> layers;
    for (const hom::HOMItem* effect : effects) layers.push_back(effect->GetLayer());
    return layers;
  }

  RecordingItemStore store_;
  std::unique_ptr<HintOptions> options_;
  std::unique_ptr<hom::ItemData> items_;
  std::unique_ptr<hom::CombinationData> combinations_;
  std::unique_ptr<hom::HintActionData> hints_;
  std::unique_ptr<HintRoom> room_;
};

// a and b share the top priority 2 and c has 1. If a is hinted first, it counts 0 next time and b
// wins with 2 against 1; then b counts 0 and a wins again. The two therefore alternate and c never
// gets a turn, while the first pick may be either.
TEST_F(HOMRoomHintsTest, TheHintGoesToATopPriorityItemAndTheOneHintedLastCountsZero) {
  for (int round = 0; round < 4; ++round) EXPECT_TRUE(room_->ShowHint(hom::HintKind::kAny));
  const Names hinted = room_->TakeHinted();
  ASSERT_EQ(hinted.size(), 4u);
  EXPECT_TRUE(hinted[0] == "a" || hinted[0] == "b") << hinted[0];
  EXPECT_EQ(hinted, (Names{hinted[0], hinted[0] == "a" ? "b" : "a", hinted[0], hinted[0] == "a" ? "b" : "a"}));
  EXPECT_EQ(room_->GetLastHintedItem(), hinted[3]);
  // The last hinted item outlives an unload of the room.
  room_->Unload();
  EXPECT_EQ(room_->GetLastHintedItem(), hinted[3]);
}

// c has only priority 1, so hinting it first proves that the checkpoint's wish outranks the room's
// choice. In the second round c was hinted last, and the choice falls back to a or b.
TEST_F(HOMRoomHintsTest, CheckpointHintsComeFirstUnlessTheirItemWasHintedLast) {
  FakeCheckpointHint checkpoint;
  // "missing" names no item in the room and has to be passed over.
  checkpoint.names = {"c", "missing"};
  EXPECT_TRUE(room_->ShowHint(hom::HintKind::kAny));
  EXPECT_EQ(room_->TakeHinted(), Names{"c"});
  EXPECT_TRUE(room_->ShowHint(hom::HintKind::kAny));
  const Names second = room_->TakeHinted();
  EXPECT_TRUE(second == Names{"a"} || second == Names{"b"});

  // Nothing qualifies: every priority negative and no designated item left.
  options_->defaultPriority = -1;
  // Neither d nor e has a priority of its own, so both take the -1 set above.
  room_ = MakeRoom({"d", "e"});
  checkpoint.names = {"missing"};
  EXPECT_FALSE(room_->ShowHint(hom::HintKind::kAny));
  // Even without a candidate the room calls ShowHintOnItem, with a null item.
  EXPECT_EQ(room_->TakeHinted(), Names{"none"});
  EXPECT_EQ(room_->GetLastHintedItem(), "");
  EXPECT_TRUE(EffectLayers().empty());
}

// A tracker whose reached checkpoints do nothing more.
class HintTracker : public hom::CheckpointTracker {
 public:
  using CheckpointTracker::CheckpointTracker;

 protected:
  void OnReached(const hom::CheckpointInfo&) override {}
};

// With the real checkpoint hints: while the checkpoint naming c is next, the button hints c
// whenever it was not hinted last; once that checkpoint is reached, the room's own choice alone.
TEST_F(HOMRoomHintsTest, TheNextCheckpointsItemIsHintedBeforeTheRoomsOwnChoice) {
  ScopedKeywordStore keywords;
  // Makes ch1 the current chapter, the group both checkpoints belong to.
  keywords.Store().GetStringData().SetString("chapter_info", "current", "ch1");
  const auto rooms = WriteAndReadTable<hom::RoomData>(dir_, R"({ { Name = "hall", File = "manor/hall" } })");
  // "hall[c]" is the room's name with the item in brackets. "done" carries no hint data, so once
  // "coin" is reached no checkpoint asks for c any more.
  const auto checkpoints = WriteAndReadTable<hom::CheckpointManager>(
      dir_, R"({ { Name = "coin", Group = "ch1", HintData = "hall[c]" }, { Name = "done", Group = "ch1" } })");
  const auto chapters = WriteAndReadTable<hom::ChapterData>(dir_, R"({ { Name = "ch1" } })");
  hom::HOMRoom::UseRoomTable(rooms.get());
  HintTracker tracker(*checkpoints);
  tracker.Recompute(hom::ReachedSource::kProfile);
  hom::HOMCheckpointHints hints(*chapters, tracker);
  for (const hom::CheckpointInfo* checkpoint : checkpoints->Checkpoints()) hints.AddHintData(checkpoint);
  // Installed as a raw pointer to a local object, so it has to be withdrawn before the test ends.
  hom::HOMCheckpointHint::Install(&hints);

  for (int round = 0; round < 3; ++round) EXPECT_TRUE(room_->ShowHint(hom::HintKind::kAny));
  Names hinted = room_->TakeHinted();
  ASSERT_EQ(hinted.size(), 3u);
  EXPECT_EQ(hinted[0], "c");
  EXPECT_TRUE(hinted[1] == "a" || hinted[1] == "b") << hinted[1];
  EXPECT_EQ(hinted[2], "c");
  ASSERT_TRUE(tracker.ReachByName("coin"));
  // Two rounds are needed: c was hinted last, so the first would avoid it in any case. Only the
  // second shows that the checkpoint no longer brings it back.
  for (int round = 0; round < 2; ++round) EXPECT_TRUE(room_->ShowHint(hom::HintKind::kAny));
  hinted = room_->TakeHinted();
  EXPECT_EQ(std::count(hinted.begin(), hinted.end(), "c"), 0) << hinted[0] << " " << hinted[1];

  hom::HOMCheckpointHint::Install(nullptr);
  hom::HOMRoom::UseRoomTable(nullptr);
}

TEST_F(HOMRoomHintsTest, CombinationHintsShowThePartnerElseTheItemsPlace) {
  FakeItemStateLogic logic;
  logic.accepted = {{"a", "p"}};
  const DataFolder folder;
  RoomLayoutFile file;
  // The arguments are two opposite corners and the volume's number. Volume 3 covers everything and
  // would show up in the places if the wrong volume were taken.
  file.layout.AddVolume(Vec2(0.1f, 0.1f), Vec2(0.3f, 0.5f), 2);
  file.layout.AddVolume(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), 3);
  ASSERT_NE(file.LoadInto(*room_, "hall"), nullptr);
  auto state = std::make_unique<FakeItemState>(*Item("a"));
  // The item takes ownership of the state below; this reference lets the test go on changing it.
  FakeItemState& aState = *state;
  Item("a")->AdoptItemState(std::move(state));
  aState.correctVolume = 2;
  // a alone has the top priority.
  Item("b")->SetVisible(false);
  // c must be hidden too: from the second case on a was hinted last and counts 0, so c would win
  // with 1. Alone, a is still chosen, since 0 is not negative.
  Item("c")->SetVisible(false);

  // A visible partner gives a second item hint. A place hint needs a to be outside its correct
  // volume. The last row meets both conditions and still hints a alone, because the option is off.
  const struct {
    const char* name;
    bool combinationHints;
    bool partnerVisible;
    bool inCorrectVolume;
    Names hinted;
    size_t places;
  } cases[] = {
      {"partner", true, true, true, {"a", "p"}, 0},
      {"place", true, false, false, {"a"}, 2},
      {"nothing to combine", true, false, true, {"a"}, 0},
      {"combination hints off", false, true, false, {"a"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    options_->combinationHints = c.combinationHints;
    Item("p")->SetVisible(c.partnerVisible);
    aState.inCorrectVolume = c.inCorrectVolume;
    room_->places.clear();
    EXPECT_TRUE(room_->ShowHint(hom::HintKind::kAny));
    EXPECT_EQ(room_->TakeHinted(), c.hinted);
    ASSERT_EQ(room_->places.size(), c.places);
    if (c.places) {
      // The hint passes a corner and a size, not two corners: from (0.1, 0.1) to (0.3, 0.5) the
      // size is (0.2, 0.4).
      EXPECT_EQ(room_->places[0], Vec2(0.1f, 0.1f));
      EXPECT_NEAR(room_->places[1].x, 0.2f, 1e-6f);
      EXPECT_NEAR(room_->places[1].y, 0.4f, 1e-6f);
    }
  }
  // Looking for a partner asks the logic about a drop without performing one. The line ends in 4,
  // where a real drop gives 3.
  EXPECT_EQ(logic.lines.front(), "drop a on p 4");
  // The target search over every reachable item finds the same two targets for a.
  hom::HintTarget target;
  // Now both conditions hold at once, so a gets two targets: the partner first, then its place,
  // which has a null partner.
  aState.inCorrectVolume = false;
  Item("p")->SetVisible(true);
  std::vector<hom::HintTarget> targets;
  EXPECT_TRUE(room_->CollectCombinationTargets(Item("a"), &targets));
  ASSERT_EQ(targets.size(), 2u);
  EXPECT_EQ(targets[0].partner, Item("p"));
  EXPECT_EQ(targets[1].partner, nullptr);
  EXPECT_TRUE(room_->PickHintTarget(hom::HintCandidates::kReachable, &target));
  EXPECT_EQ(target.item, Item("a"));
  // Picking a target only reports it; no hint is shown.
  EXPECT_TRUE(room_->TakeHinted().empty());
}

// The hint effect lies at 5 - 9999 = -9994 and the sparkle at 5 - 1 = 4. Lower layers are in
// front, so both cover the item on layer 5.
TEST_F(HOMRoomHintsTest, HintAndSparkleEffectsSitInFrontOfTheItemUnlessTheHintActionDisablesThem) {
  ScopedKeywordStore keywords;
  room_->ShowHintOnItem(Item("a"), 0);
  EXPECT_EQ(ProbeJournal(), (Names{"execute glowing", "stop glowing"}));
  EXPECT_EQ(EffectLayers(), std::vector<int>{5 - 9999});

  keywords.Set("calm");
  room_->ShowHintOnItem(Item("a"), 0);
  EXPECT_EQ(ProbeJournal(), (Names{"execute glowing", "stop glowing", "execute shaken", "stop shaken"}));
  // Still the single effect from the first hint: the "calm" row ran its action but added none.
  EXPECT_EQ(EffectLayers(), std::vector<int>{5 - 9999});

  // b sparkles without an effect of its own; hidden, it leaves a the only item to sparkle.
  room_->ShowSparkle(Item("b"));
  Item("b")->SetVisible(false);
  // The choice is random, but with b hidden and c not marked as sparkling only a can be picked.
  room_->SparkleRandomItem();
  EXPECT_EQ(EffectLayers(), (std::vector<int>{5 - 9999, 5 - 1}));
  Item("b")->SetVisible(true);
  Item("a")->SetVisible(false);
  EXPECT_FALSE(room_->CanSparkle(Item("a")));
  // The IsSparkling flag decides, not the effect: b has no SparkleFX and still qualifies.
  EXPECT_TRUE(room_->CanSparkle(Item("b")));
  EXPECT_FALSE(room_->CanSparkle(Item("c")));
  EXPECT_FALSE(room_->CanSparkle(nullptr));
}

// Explicit hints add "_explicit" to the text's key. A combine tip needs a string for its key, two
// items with descriptions and no DisableCombiTooltip; otherwise no message appears. Of the eight
// tip calls, three produce one.
TEST_F(HOMRoomHintsTest, HintTextsAndCombineTipsBecomeMessages) {
  const struct {
    hom::HintKind kind;
    const char* message;
  } texts[] = {{hom::HintKind::kExplicit, "door_explicit"}, {hom::HintKind::kAny, "door"}};
  for (const auto& c : texts) room_->ShowHintText("door", 2.0f, 0, c.kind);
  // The form with a value a game's room may read shows the same texts.
  for (const auto& c : texts) room_->ShowHintTextDefault("door", 7, 2.0f, 0, c.kind);

  const hom::ItemInfo* coin = items_->Find("a");
  const hom::ItemInfo* plate = items_->Find("p");
  room_->ShowCombineTip(coin, plate);  // no string for the tip yet
  lang::StrMan::Instance().Insert("COMBINE_ITEM_MSG",
                                  std::make_unique<lang::StrEntry>(lang::StrEntry{L"Use %PARAM1% on %PARAM2%", "x"}));
  room_->ShowCombineTip(coin, plate);
  // The first argument fills %PARAM1%, so swapping the items swaps the words.
  room_->ShowCombineTip(plate, coin);
  // "quiet" has a description, so only its DisableCombiTooltip can hold the tip back.
  room_->ShowCombineTip(coin, items_->Find("quiet"));
  room_->ShowCombineTip(coin, items_->Find("b"));  // b has no description
  room_->ShowCombineTip(nullptr, plate);
  // A game's own key for the tip.
  room_->combineTipKey = "TRY_ON";
  room_->ShowCombineTip(coin, plate);
  lang::StrMan::Instance().Insert("TRY_ON", std::make_unique<lang::StrEntry>(lang::StrEntry{L"%PARAM1%?", "x"}));
  room_->ShowCombineTip(coin, plate);
  // The string manager is a singleton; the inserted strings would otherwise reach later tests.
  lang::StrMan::Instance().Clear();
  EXPECT_EQ(room_->messages, (Names{"door_explicit", "door", "door_explicit", "door", "Use Coin on Plate",
                                     "Use Plate on Coin", "Coin?"}));
  // The framework's room draws no message, so none is ever on screen.
  EXPECT_FALSE(room_->IsMessageShowing());
}

// d starts with the default priority 1. The key combines with d in kCombinations, so holding it
// raises d to 2.
TEST_F(HOMRoomHintsTest, AnItemTheInventoryHoldsAUseForTakesTheUsableItemsPriority) {
  room_ = MakeRoom({"d", "c"});
  EXPECT_EQ(Item("d")->GetHintPriority(), 1);
  FakeInventory inventory;
  inventory.Add("key", hom::HOMInventory::Arrival::kArrived, 1);
  EXPECT_EQ(Item("d")->GetHintPriority(), 2);
  // An explicit priority stays.
  EXPECT_EQ(Item("c")->GetHintPriority(), 1);
}

// Each condition is broken on its own while the others hold, so a failure points to one rule. d
// has no HintID, which matters only after withoutHintId is switched off.
TEST_F(HOMRoomHintsTest, AnItemMayBeHintedOnlyWithItsHintIdItsPrerequisitesAndTheRoomsConsent) {
  room_ = MakeRoom({"d", "named"});
  auto rules = WriteAndReadTable<hom::PrerequisiteData>(dir_, R"({ { Item = "d", Inventory = "key" } })");
  hom::HOMItem::UsePrerequisiteTable(rules.get());
  FakeInventory inventory;
  EXPECT_FALSE(Item("d")->CanHint());
  inventory.Add("key", hom::HOMInventory::Arrival::kArrived, 1);
  EXPECT_TRUE(Item("d")->CanHint());
  room_->refused = {"d"};
  EXPECT_FALSE(Item("d")->CanHint());
  room_->refused.clear();
  // A game that hints only items with a hint id.
  options_->withoutHintId = false;
  EXPECT_FALSE(Item("d")->CanHint());
  EXPECT_TRUE(Item("named")->CanHint());
  hom::HOMItem::UsePrerequisiteTable(nullptr);
}

}  // namespace

namespace {

// The logic is asked even when it declines, hence three lines for the three calls made while it
// exists. Of the two successful uses, only the one at autosave level 4 saves, so the count rises
// by one.
TEST_F(HOMRoomHintsTest, AHeldItemGoesThroughTheItemStateLogicAndSavesAboveLevelThree) {
  ScopedKeywordStore keywords;
  EXPECT_FALSE(room_->UseHeldItemOn(Item("p"), items_->Find("a"), hom::ClickThrough::kNo));  // no logic
  FakeItemStateLogic logic;
  EXPECT_FALSE(room_->UseHeldItemOn(Item("p"), items_->Find("a"), hom::ClickThrough::kNo));
  logic.applies = true;
  const int saves = keywords.SaveCount();
  for (int level : {3, 4}) {
    keywords.Hooks().autosaveLevel = level;
    EXPECT_TRUE(room_->UseHeldItemOn(Item("p"), items_->Find("a"), hom::ClickThrough::kYes));
  }
  EXPECT_EQ(keywords.SaveCount(), saves + 1);
  EXPECT_EQ(logic.lines, (Names{"apply held on p", "apply held on p", "apply held on p"}));
}

// Nothing is held in this test, so the descriptions themselves are shown. The item's record is
// what counts: without it, or without a description in it, there is no message.
TEST_F(HOMRoomHintsTest, HoverShowsTheDescriptionOrWithAHeldItemTheCombineTip) {
  room_->ShowHoverInfo(items_->Find("a"), nullptr);
  room_->ShowHoverInfo(nullptr, Item("p"));  // an item alone shows nothing
  room_->ShowHoverInfo(items_->Find("p"), Item("p"));
  room_->ShowHoverInfo(items_->Find("b"), nullptr);  // no description
  EXPECT_EQ(room_->messages, (Names{"Coin", "Plate"}));
}

}  // namespace

namespace {

// The dropped item lies at "away" while its snap point is set separately, so a match with p proves
// that the snap point decides. r goes home after a failed drop because its record sets
// ReturnOnCombineFail.
TEST_F(HOMRoomHintsTest, ADroppedItemIsTriedOnWhatLiesUnderItsSnapPointElseItGoesHome) {
  room_ = MakeRoom({"p", "r"});
  hom::HOMItem* dropped = Item("r");
  auto made = std::make_unique<FakeItemState>(*dropped);
  FakeItemState& state = *made;
  dropped->AdoptItemState(std::move(made));
  const Vec2 home = dropped->GetHomePosition();
  const Vec2 away = home + Vec2(0.3f, 0.2f);
  FakeItemStateLogic logic;
  // A blocked drop never reaches the logic and leaves the item where it was dropped, although the
  // logic would accept it. With nothing under the snap point the logic is not asked either, but
  // the item goes home.
  const struct {
    const char* name;
    bool accepted;
    bool blocks;
    Vec2 snap;
    const char* line;
    bool returned;
  } cases[] = {
      {"accepted", true, false, Item("p")->GetCenter(hom::Placement::kAbsolute), "drop r on p 3", false},
      {"refused", false, false, Item("p")->GetCenter(hom::Placement::kAbsolute), "drop r on p 3", true},
      {"nothing under it", true, false, Vec2(-5.0f, -5.0f), nullptr, true},
      {"blocked", true, true, Item("p")->GetCenter(hom::Placement::kAbsolute), nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    logic.lines.clear();
    logic.accepted.clear();
    if (c.accepted) logic.accepted = {{"r", "p"}};
    state.blocksDrop = c.blocks;
    state.snapPoint = c.snap;
    // An earlier case may have sent the item home, so each one starts again from the same spot.
    dropped->SetPosition(away, hom::Placement::kAbsolute);
    room_->OnItemDropped(dropped);
    EXPECT_EQ(logic.lines, c.line ? Names{c.line} : Names{});
    EXPECT_EQ(dropped->GetPosition(hom::Placement::kAbsolute), c.returned ? home : away);
    EXPECT_TRUE(dropped->IsVisible());
  }
  // A null item must be tolerated; the call passes if it simply returns.
  room_->OnItemDropped(nullptr);
}

}  // namespace
