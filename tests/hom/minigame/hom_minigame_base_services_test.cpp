// The mini-game base's play services: item events, leaving, the end effects, the hint video, the
// play area, progress, rounds, status, save and restore, and the developer debug menu.
#include "hom/minigame/hom_minigame_base.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "hom/actions/hom_action_factory.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/data/room_presentation_data.h"
#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_factory.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/hom_verifier.h"
#include "hom/minigame/hom_minigame_save_store.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/save/hom_game_rms.h"
#include "hom/save/keyword_data.h"
#include "tests/hom/minigame/hom_minigame_probe.h"
#include "core/strman.h"
#include "tests/support/app_fakes.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_click_mask.h"
#include "tests/support/probe_actions.h"
#include "tests/support/probe_minigame_save.h"
#include "tests/support/recording_rooms.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "ui/dev/debug_menu.h"

namespace minigame_probe {
namespace {

using Lines = std::vector<std::string>;

// Drives single services of the mini-game base through probe games whose rules, animation, UI and
// effects write lines into one shared journal. A test sets up a game, makes a call and compares
// what Take() drains with the expected lines, so an earlier bare Take() throws away the lines of
// the setup. Records, holders and UIs are lent by pointer and read at the call, which lets a test
// change a record after the game is made. The registry, factories, effect manager, string table
// and save store are shared by the whole process, so tests that fill them have to empty them
// again.
void NoteItemEvent(hom::HOMMinigameBase*, hom::MinigameItemRecord* record, void* listener, void* userData) {
  // The listener pointer is the line list itself and the user data is the event's word, so a
  // correct key of value 7 becomes "correct key 7".
  static_cast<Lines*>(listener)->push_back(std::string(static_cast<const char*>(userData)) + " " +
                                           record->item->GetName() + " " + std::to_string(record->value));
}

// A room whose click mask is the test's item.
class MaskedRoom : public BoundedRoom {
 public:
  hom::HOMItemClickMask* GetClickMask() const override { return mask; }
  // Null until a test sets it, so one room can be asked first without a mask and then with one.
  hom::HOMItemClickMask* mask = nullptr;
};

// A verifier that keeps the problems told and the item-list entries registered.
class RecordingVerifier : public hom::HOMVerifier {
 public:
  void CheckRoom(const hom::RoomInfo&, const std::vector<hom::HOMItem*>&) override {}
  void ReportMinigameProblem(const std::string& text) override { problems.push_back(text); }
  void RegisterItem(const hom::ItemListEntry& entry) override { items.push_back(entry.Item); }
  Lines problems;
  Lines items;
};

class MinigameServicesTest : public MinigameBaseTest {
 protected:
  // A test's maker may capture that test's locals by reference. It has to go before the next test,
  // or a later video would run it over dead variables.
  ~MinigameServicesTest() override { hom::HOMOverlayVideo::SetMaker(nullptr); }
  // The item with a record whose minigame actions are the given texts.
  FakeItem* AddItemWithRecord(const std::string& name) {
    FakeItem* item = AddItem(name);
    itemRecord_.Name = name;
    // The item uses the fixture's single record, so action texts set on itemRecord_ after this
    // call still reach it. A second call would rename the record of the first item.
    item->UseRecord(&itemRecord_);
    return item;
  }
  hom::ItemInfo itemRecord_;
};

// A find list showing the names given.
class ListingFindUI : public hom::HOMMinigameUIBase {
 public:
  explicit ListingFindUI(hom::HOMRoom* room) : HOMMinigameUIBase(room, nullptr) {}
  bool LoadPanel() override { return true; }
  void Setup() override {}
  bool HasFindList() const override { return true; }
  bool IsEntryListed(const std::string& name) const override {
    return std::find(listed.begin(), listed.end(), name) != listed.end();
  }
  Lines listed;
};

// The cases walk the ways to be listed: cup_2 passes by its record's name although its own is not
// listed, candle_1 by its second group, and spoon, having no record, by its own name. The vase has
// a record and a group, but neither is on the list.
TEST_F(MinigameServicesTest, AFindListAllowsItemsByRecordGroupOrNameAndRefusesTheRest) {
  ProbeMinigame& game = MakeGame();
  ListingFindUI ui(&room_);
  ui.listed = {"cup", "candles", "spoon"};
  struct Case {
    const char* item;
    const char* record;  // null: no record
    std::vector<std::string> groups;
    bool allowed;
  } cases[] = {
      {"cup_2", "cup", {}, true},
      // A member of a listed group is clicked through the group's entry, whichever of its groups.
      {"candle_1", "candle_1", {"wax", "candles"}, true},
      {"spoon", nullptr, {}, true},
      {"vase", "vase", {"pots"}, false},
  };
  // Each record has its own heap block, so growing the vector does not move a record that an item
  // already uses.
  std::vector<std::unique_ptr<hom::ItemInfo>> records;
  for (const Case& c : cases) {
    FakeItem* item = AddItem(c.item);
    if (c.record) {
      records.push_back(std::make_unique<hom::ItemInfo>());
      records.back()->Name = c.record;
      records.back()->Groups = c.groups;
      item->UseRecord(records.back().get());
    }
    // Without a UI there is no list to ask and even the vase is allowed, so a refusal below can
    // come from the list alone.
    EXPECT_TRUE(game.IsItemAllowedByUI(item)) << c.item << " without a UI";
    game.SetUI(&ui);
    EXPECT_EQ(game.IsItemAllowedByUI(item), c.allowed) << c.item;
    // Gives the next case its check without a UI, and leaves the fixture's game no pointer to the
    // local list when the test ends.
    game.SetUI(nullptr);
  }
}

// Rules, animation and UI share the journal, so their order is checked against each other.
// Registry events and executed actions go to lists of their own, which show what arrived and in
// which order within each list.
TEST_F(MinigameServicesTest, ItemEventsReachTheRegistryRulesAnimationAndUIInOrder) {
  Lines events;
  hom::HOMMinigameManager& registry = hom::HOMMinigameManager::Instance();
  // User data is a plain void pointer, hence the cast; the listener just reads the word.
  registry.GetItemEvent(hom::HOMMinigameManager::kItemCorrect).SetListenerEx(&events, &NoteItemEvent, const_cast<char*>("correct"));
  registry.GetItemEvent(hom::HOMMinigameManager::kItemWrong).SetListenerEx(&events, &NoteItemEvent, const_cast<char*>("wrong"));
  registry.GetItemEvent(hom::HOMMinigameManager::kItemPickedUp).SetListenerEx(&events, &NoteItemEvent, const_cast<char*>("pickup"));
  RegisterProbes(hom::HOMActionFactory::Instance());
  // The list of executed probe actions outlives a test, so leftovers of an earlier one are dropped
  // first.
  ProbeJournal().clear();
  record_.Rules = "probe";
  FakeItem* key = AddItemWithRecord("key");
  itemRecord_.OnMinigameCorrect = "PROBE_NOW[right]";
  itemRecord_.OnMinigameWrong = "PROBE_NOW[wrong]";
  ProbeMinigame& game = MakeGame();
  RecordingMinigameUI ui(&room_, &journal_);
  game.SetUI(&ui);
  game.SetupRules();
  game.SetupItemAnim("probe");
  Take();

  // The value 7 travels with the event: both the animation's line and the registry's record carry
  // it, while wrong and pickup events report 0.
  game.OnItemCorrect(key, 7, false);
  EXPECT_EQ(Take(), (Lines{"rule probe correct key", "anim notify key 7", "ui correct key"}));
  game.OnItemWrong(key);
  EXPECT_EQ(Take(), (Lines{"rule probe wrong key", "anim wrong key", "ui wrong key"}));
  // A pickup reaches the UI and the registry but no rule, animation or record action, so the
  // executed probes below stay at two.
  game.OnItemPickup(key);
  EXPECT_EQ(Take(), (Lines{"ui pickup key"}));
  EXPECT_EQ(events, (Lines{"correct key 7", "wrong key 0", "pickup key 0"}));
  EXPECT_EQ(TakeExecutedProbes(), (Lines{"right", "wrong"}));

  // A null item does nothing; ReportWrong needs both the item and the flag.
  events.clear();
  game.OnItemCorrect(nullptr, 1, true);
  game.OnItemWrong(nullptr);
  game.OnItemPickup(nullptr);
  // The result tells whether a wrong event was sent: 0 for a cleared flag or a null item, 1 once
  // both are given.
  EXPECT_EQ(game.ReportWrong(key, 0), 0);
  EXPECT_EQ(game.ReportWrong(nullptr, 1), 0);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(game.ReportWrong(key, 1), 1);
  EXPECT_EQ(events, (Lines{"wrong key 0"}));
  // The registry outlives this test and its listeners point at the local list, so each of the
  // three has to be taken off here.
  for (auto kind : {hom::HOMMinigameManager::kItemCorrect, hom::HOMMinigameManager::kItemWrong,
                    hom::HOMMinigameManager::kItemPickedUp}) {
    registry.GetItemEvent(kind).RemoveListener(&events);
  }
  game.SetUI(nullptr);
  // Drops the probe actions, so that later tests start with a factory that does not know them.
  hom::HOMActionFactory::Instance().Reset();
}

// An effect that notes where it starts, how large, for which item and where that item stood.
class SpotEffect : public hom::HOMEffect {
 public:
  // The list is borrowed and must outlive the effect.
  SpotEffect(const hom::EffectInfo* record, Lines* started) : HOMEffect(record), started_(started) {}
  void Start() override {
    const hom::HOMItem* owner = GetOwnerItem();
    // An effect without an owner reports the origin and the name "none" instead of following a
    // null pointer.
    const Vec2 at = owner ? owner->GetPosition(hom::Placement::kAbsolute) : Vec2();
    char line[160];
    std::snprintf(line, sizeof line, "%s at %g,%g size %g,%g for %s standing at %g,%g", GetRecord()->Name.c_str(),
                  GetPosition().x, GetPosition().y, GetSize().x, GetSize().y,
                  owner ? owner->GetName().c_str() : "none", at.x, at.y);
    started_->push_back(line);
    // The line is written before the base starts the effect, so it shows position, size and owner
    // as they were handed over.
    HOMEffect::Start();
  }

 private:
  Lines* started_;
};

// The game's effect of that suffix, named after the game, starts where it is asked with the
// item's size and for the item; the item itself stays where it was.
TEST_F(MinigameServicesTest, PlayItemEffectStartsTheGamesEffectAtThePointAndLeavesTheItemWhereItWas) {
  DataFolder folder;
  // The effect's name is the game's name, lockbox, followed by the suffix passed to
  // PlayItemEffect, here _oncorrect.
  const std::unique_ptr<hom::EffectData> effects =
      folder.Read<hom::EffectData>("{ { Name = 'lockbox_oncorrect', Type = 'spot' } }");
  // The manager is lent the table, which this test owns, so the Reset at the end has to come
  // before the table is freed.
  hom::HOMEffectManager::Instance().UseEffectTable(effects.get());
  Lines started;
  hom::HOMEffectFactory::Instance().Register(
      "spot", [&started](const hom::EffectInfo* record) { return std::make_unique<SpotEffect>(record, &started); },
      hom::HOMEffectFactory::Present::kReplace);
  FakeItem* key = AddItem("key");
  key->SetSize(Vec2(0.1f, 0.2f));
  key->SetPosition(Vec2(0.3f, 0.4f), hom::Placement::kAbsolute);
  ProbeMinigame& game = MakeGame();
  // The result is 0 here and also for the unknown suffix below, so it does not tell whether an
  // effect started; the list does.
  EXPECT_EQ(game.PlayItemEffect("_oncorrect", key, Vec2(0.75f, 0.125f)), 0);
  // While the effect starts, the item reports the effect's point, 0.75,0.125, and afterwards its
  // own 0.3,0.4 again. It is moved for the start and put back, so code run by an effect's start
  // sees the borrowed position.
  EXPECT_EQ(started, Lines{"lockbox_oncorrect at 0.75,0.125 size 0.1,0.2 for key standing at 0.75,0.125"});
  EXPECT_EQ(key->GetPosition(hom::Placement::kAbsolute), Vec2(0.3f, 0.4f));
  // A suffix the table lacks starts nothing.
  EXPECT_EQ(game.PlayItemEffect("_onwrong", key, Vec2(0.75f, 0.125f)), 0);
  EXPECT_EQ(started.size(), 1u);
  hom::HOMEffectManager::Instance().Reset();
  // The registered maker refers to the local list, so it must not stay in the factory after this
  // test.
  hom::HOMEffectFactory::Instance().Reset();
}

// The flag of CanExit asks for a running effect to be fast-forwarded. That call still answers no,
// and the next one can succeed.
TEST_F(MinigameServicesTest, CanExitChecksInOrderAndFastForwardsARunningEffect) {
  ProbeMinigame& game = MakeGame();
  EXPECT_TRUE(game.CanExit(false));
  game.SetSetupFailed();
  // A failed setup refuses the exit even with the flag set.
  EXPECT_FALSE(game.CanExit(true));

  ProbeMinigame& other = MakeGame();
  other.PlayEndDelayFX(false);
  other.PlayWinEffect(false);
  // Makes sure an effect really runs; without it the refusals below would have another cause and
  // prove nothing.
  ASSERT_TRUE(other.IsEffectRunning(false));
  Take();
  EXPECT_FALSE(other.CanExit(false));
  // Asking without the flag is a plain question: the effect is left running and nothing is
  // journalled.
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(other.CanExit(true));
  EXPECT_EQ(Take(), (Lines{"effect default skip forced"}));
  EXPECT_TRUE(other.CanExit(false));

  // A locked exit swallows the request instead of keeping it for later, so the game has to be
  // asked again after unlocking.
  other.SetExitLocked(true);
  other.RequestExit();
  EXPECT_FALSE(other.IsSkipRequested());
  other.SetExitLocked(false);
  other.RequestExit();
  EXPECT_TRUE(other.IsSkipRequested());
  // Once asked, the game is leaving: it is not asked again.
  EXPECT_FALSE(other.CanExit(false));
  other.Stop();
  EXPECT_TRUE(other.IsStopped());
}

// A win plays the record's WinRoundFX while rounds remain and its EndDelayFX in the last round.
TEST_F(MinigameServicesTest, EndDelayAndWinRoundEffectsFollowTheRecord) {
  record_.EndDelayFX = "";
  {
    ProbeMinigame& game = MakeGame();
    // With true an empty effect name asks the presentation for nothing and the delay counts as
    // done. With false the presentation is asked even for the empty name.
    game.PlayEndDelayFX(true);
    EXPECT_TRUE(presentation_.names.empty());
    EXPECT_TRUE(game.IsEndDelayDone());
    game.PlayEndDelayFX(false);
    EXPECT_EQ(presentation_.names, (Lines{""}));
  }
  presentation_.names.clear();
  record_.EndDelayFX = "sparks";
  record_.WinRoundFX = "ribbon";
  record_.Rounds = 3;
  RoundHolder holder(&journal_);
  ProbeMinigame& game = MakeGame();
  game.SetHolder(&holder);
  Take();
  // The holder stands at the first of three rounds, so this win plays ribbon and not sparks.
  game.PlayWinEffect(false);
  EXPECT_EQ(Take(), (Lines{"effect ribbon start"}));
  EXPECT_TRUE(game.IsEffectRunning(false));
  // With true the question leaves out a win-round effect, which nevertheless blocks interaction.
  EXPECT_FALSE(game.IsEffectRunning(true));
  EXPECT_FALSE(game.CanInteract());
  EXPECT_TRUE(game.SkipActiveEffect(true));
  // Skipping ends the effect but does not delete it; the tick that follows lets it go.
  game.Tick(0.1f);
  EXPECT_EQ(game.GetWinRoundEffect(), nullptr);
  // Index 2 is the third of three rounds, the last, so the win now belongs to the end delay.
  holder.SetRoundIndex(2);
  Take();
  game.PlayWinEffect(false);
  // A second win effect while the first runs starts nothing: the journal holds one start and the
  // presentation was asked for sparks once.
  game.PlayWinEffect(false);
  EXPECT_EQ(Take(), (Lines{"effect sparks start", "game end delay started"}));
  EXPECT_EQ(presentation_.names, (Lines{"ribbon", "sparks"}));
  EXPECT_FALSE(game.IsEndDelayDone());
  game.SkipEffects();
  EXPECT_TRUE(game.IsEndDelayDone());
}

TEST_F(MinigameServicesTest, TheHintVideoSplitsItsKindAndHoldsTheGameWhileItRuns) {
  // Borrowed pointers, as the maker gives each video away. A finished entry is counted but not
  // followed again.
  std::vector<HintVideoOverlay*> videos;
  // The maker reads this by reference, so clearing it further down makes the videos from then on
  // fail to load.
  bool loads = true;
  hom::HOMOverlayVideo::SetMaker([&] {
    auto video = std::make_unique<HintVideoOverlay>();
    video->loads = loads;
    videos.push_back(video.get());
    return video;
  });
  const struct {
    const char* value;
    const char* name;
    // The kind is the text in brackets: "clue[stream]" loads clue as stream, and a bare "clue"
    // falls back to video.
    const char* kind;
  } cases[] = {{"clue[stream]", "clue", "stream"}, {"clue", "clue", "video"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    record_.HintVideo = c.value;
    ProbeMinigame& game = MakeGame();
    EXPECT_TRUE(game.SetupHintVideo());
    // The checks below go through the newest video, so the test has to stop here if none was made.
    ASSERT_FALSE(videos.empty());
    EXPECT_EQ(videos.back()->loadedName, c.name);
    EXPECT_EQ(videos.back()->loadedKind, c.kind);
    EXPECT_EQ(videos.back()->shownOver, &room_);
    FakeItem* key = AddItem("key");
    // The running video alone makes the game and its items busy and blocks interaction; no
    // animation or effect is set up here.
    EXPECT_TRUE(game.IsBusy());
    EXPECT_TRUE(game.IsItemBusy(key, false));
    EXPECT_FALSE(game.CanInteract());
    // A second request while it runs sets up nothing new.
    const size_t made = videos.size();
    // The answer is still true, meaning that a video is there, not that a new one was made.
    EXPECT_TRUE(game.SetupHintVideo());
    EXPECT_EQ(videos.size(), made);
    // The end of the video clears the game's pointer and frees the game at once, without a tick.
    videos.back()->Finish();
    EXPECT_EQ(game.GetHintVideo(), nullptr);
    EXPECT_FALSE(game.IsBusy());
    EXPECT_TRUE(game.CanInteract());
  }
  loads = false;
  record_.HintVideo = "broken[stream]";
  ProbeMinigame& game = MakeGame();
  // A video that cannot load is dropped again, and the log quotes the record's whole text with its
  // bracketed kind.
  EXPECT_FALSE(game.SetupHintVideo());
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Unable to setup minigame hint video 'broken[stream]' !!"));
  EXPECT_EQ(game.GetHintVideo(), nullptr);
  record_.HintVideo = "";
  // An empty name gives the same false as a failed load, so callers cannot tell the two apart by
  // the result.
  EXPECT_FALSE(MakeGame().SetupHintVideo());
  hom::HOMPopupManager::ResetInstance();
}

// The text is looked up under the video's name followed by _txt, so the video clue finds clue_txt
// and the bracketed kind plays no part.
TEST_F(MinigameServicesTest, TheHintVideosTextShowsAsARoomMessage) {
  DataFolder data;
  ASSERT_TRUE(lang::WriteStringTable("table.bin", {{"clue_txt", L"Look under the rug"}}));
  ASSERT_TRUE(lang::StrMan::Instance().Load("table.bin"));
  hom::HOMOverlayVideo::SetMaker([] { return std::make_unique<HintVideoOverlay>(); });
  MessageLineRoom room;
  record_.HintVideo = "clue[stream]";
  // Built by hand because the messages have to land in a room that keeps them; Setup then passes
  // the record naming the video.
  ProbeMinigame game(&room, &journal_);
  game.Setup(&record_);
  EXPECT_TRUE(game.SetupHintVideo());
  EXPECT_EQ(room.messages, (Lines{"Look under the rug|4|0"}));
  // A video without a text shows none.
  record_.HintVideo = "other";
  ProbeMinigame silent(&room, &journal_);
  silent.Setup(&record_);
  EXPECT_TRUE(silent.SetupHintVideo());
  // The table has no other_txt, so the count stays at the one message of the first video.
  EXPECT_EQ(room.messages.size(), 1u);
  lang::StrMan::Instance().Clear();
  hom::HOMPopupManager::ResetInstance();
}

TEST_F(MinigameServicesTest, OutOfBoundsReportsTheLeftOvershootFirst) {
  room_.scrollMin = Vec2(0.2f, 0.2f);
  room_.scrollMax = Vec2(0.8f, 0.8f);
  // The play area takes the room's scroll bounds only when the room has items, so one is needed
  // before the game is made.
  AddItem("floor");
  ProbeMinigame& game = MakeGame();
  const struct {
    Vec2 min;
    Vec2 max;
    bool out;
    Vec2 shift;
  } cases[] = {
      {Vec2(0.1f, 0.3f), Vec2(0.9f, 0.4f), true, Vec2(0.1f, 0.0f)},
      {Vec2(0.5f, 0.3f), Vec2(0.9f, 0.4f), true, Vec2(-0.1f, 0.0f)},
      {Vec2(0.3f, 0.1f), Vec2(0.4f, 0.5f), true, Vec2(0.0f, 0.1f)},
      {Vec2(0.3f, 0.3f), Vec2(0.4f, 0.4f), false, Vec2(0.0f, 0.0f)},
  };
  for (const auto& c : cases) {
    // Starts at a value no case expects, so the last case proves that a zero shift is written even
    // when nothing is out.
    Vec2 shift(9.0f, 9.0f);
    EXPECT_EQ(game.GetOutOfBounds(c.min, c.max, &shift), c.out);
    EXPECT_NEAR(shift.x, c.shift.x, 1e-6f);
    EXPECT_NEAR(shift.y, c.shift.y, 1e-6f);
  }
  FakeItem* crate = AddItem("crate");
  crate->SetSize(Vec2(0.2f, 0.1f));
  // The crate reaches from 0.7 to 0.9 while the area ends at 0.8, so it is pulled back by 0.1 to
  // 0.6.
  crate->SetPosition(Vec2(0.7f, 0.5f), hom::Placement::kAbsolute);
  EXPECT_TRUE(game.ClampItemToPlayArea(crate));
  EXPECT_NEAR(crate->GetPosition(hom::Placement::kAbsolute).x, 0.6f, 1e-5f);
  // The result tells whether the item was moved: the crate now ends at the border and the second
  // call finds nothing to do.
  EXPECT_FALSE(game.ClampItemToPlayArea(crate));
  EXPECT_FALSE(game.ClampItemToPlayArea(nullptr));
}

TEST_F(MinigameServicesTest, APointIsInThePlayAreaByMaskThenLayerBoundsThenAnItem) {
  MaskedRoom room;
  // Less than the full screen on purpose, since a full-screen area accepts every point and the
  // steps below could not be told apart.
  room.scrollMax = Vec2(0.9f, 0.9f);
  room.layerMin = Vec2(0.0f, 0.0f);
  room.layerMax = Vec2(0.4f, 0.9f);
  auto item = std::make_unique<FakeItem>(&room);
  item->Init("stool", std::string(), 0, 0, 10, 10, 0, std::string());
  item->SetSize(Vec2(0.1f, 0.1f));
  item->SetPosition(Vec2(0.6f, 0.6f), hom::Placement::kAbsolute);
  // Taken before the room becomes the owner, because the unique pointer is empty after the move.
  FakeItem* stool = item.get();
  room.AddItem(std::move(item));
  ProbeMinigame game(&room, &journal_);
  ASSERT_FALSE(game.IsFullScreenPlayArea());
  EXPECT_FALSE(game.IsPointInPlayArea(Vec2(0.95f, 0.5f)));
  // Inside the layer bounds, which end at x 0.4, and away from the stool, so the bounds alone
  // accept it.
  EXPECT_TRUE(game.IsPointInPlayArea(Vec2(0.2f, 0.5f)));
  // The pick takes inactive items for the call only.
  stool->SetVisible(true);
  stool->SetActive(false);
  // The stool covers 0.6 to 0.7 both ways and lies outside the layer bounds, so this yes comes
  // from the item although it is inactive.
  EXPECT_TRUE(game.IsPointInPlayArea(Vec2(0.65f, 0.65f)));
  // The switch for inactive items is shared by all items; left on, it would change later hit tests
  // such as the next one.
  EXPECT_FALSE(hom::HOMItem::IsHitInactiveItems());
  EXPECT_FALSE(stool->HitTest(Vec2(0.65f, 0.65f)));
  EXPECT_FALSE(game.IsPointInPlayArea(Vec2(0.8f, 0.3f)));
  // A hidden item is no part of the play area.
  stool->SetVisible(false);
  EXPECT_FALSE(game.IsPointInPlayArea(Vec2(0.65f, 0.65f)));
  // With a click mask only the mask decides.
  RectClickMask mask(&room);
  // The mask covers 0.2 to 0.3 both ways, since the second vector is a size and not a far corner.
  mask.SetHomeRect(Vec2(0.2f, 0.2f), Vec2(0.1f, 0.1f));
  room.mask = &mask;
  // The layer bounds accepted this very point before; the mask overrules them.
  EXPECT_FALSE(game.IsPointInPlayArea(Vec2(0.2f, 0.5f)));
  EXPECT_FALSE(game.IsPointInPlayArea(Vec2(0.65f, 0.65f)));
  EXPECT_TRUE(game.IsPointInPlayArea(Vec2(0.25f, 0.25f)));
}

TEST_F(MinigameServicesTest, ProgressCountsTheStatefulItemsNotLeftOut) {
  ProbeMinigame& game = MakeGame();
  int done = -1;
  int total = -1;
  // With nothing to count the progress cannot be a share: it is 0 while the game runs and 1 once
  // its round has ended.
  EXPECT_FLOAT_EQ(game.GetProgress(&done, &total), 0.0f);
  EXPECT_EQ(total, 0);
  game.EndRound();
  EXPECT_FLOAT_EQ(game.GetProgress(&done, &total), 1.0f);

  ProbeMinigame& counted = MakeGame();
  // Bit 2 marks an item as done and bit 4 leaves it out. Of the four, c is left out and a is the
  // one done among a, b and d, which gives 1/3.
  counted.states[AddItem("a")] = 2;
  counted.states[AddItem("b")] = 0;
  counted.states[AddItem("c")] = 2 | 4;
  counted.states[AddItem("d")] = 1;
  // An item without a state is not part of the total.
  AddItem("plain");
  EXPECT_NEAR(counted.GetProgress(&done, &total), 1.0f / 3.0f, 1e-6f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(total, 3);
  std::vector<hom::HOMItem*> found;
  // The last argument is a mask of unwanted bits: c has the wanted bit 2 but is dropped for its
  // bit 4.
  counted.CollectItems(found, 2, hom::VisibleItems::kAll, 4);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->GetName(), "a");
}

// The range is compared with the round number, which is the index plus one: index 0 is round 1 and
// lies outside 2..3, index 1 is round 2 and lies inside. A reversed range, 3..1, still takes round
// 1.
TEST_F(MinigameServicesTest, RoundRangesCountOnlyForGamesOfSeveralRounds) {
  record_.Rounds = 3;
  RoundHolder holder(&journal_);
  ProbeMinigame& game = MakeGame();
  game.SetHolder(&holder);
  const struct {
    int index;
    int from;
    int to;
    bool inRange;
  } cases[] = {
      {0, 2, 3, false}, {1, 2, 3, true}, {2, 2, 3, true}, {0, 0, 5, true}, {2, 0, 5, true}, {0, 3, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + ": " + std::to_string(c.from) + ".." + std::to_string(c.to));
    holder.SetRoundIndex(c.index);
    EXPECT_EQ(game.IsRoundInRange(c.from, c.to), c.inRange);
  }
  // The round count is read from the record at each call, so changing it here is enough. With a
  // single round the range is ignored and round 1 passes 2..3.
  record_.Rounds = 1;
  holder.SetRoundIndex(0);
  EXPECT_TRUE(game.IsRoundInRange(2, 3));
}

TEST_F(MinigameServicesTest, StatusNamesAndFlags) {
  const std::pair<int, const char*> names[] = {{1, "start"}, {2, "busy"},  {4, "over"}, {8, "win"},
                                               {16, "wrong"}, {32, "stuck"}, {3, ""},     {64, ""}};
  // A name belongs to exactly one bit: the combination 3 and the unknown 64 both give an empty
  // text.
  for (const auto& [bit, name] : names) EXPECT_EQ(hom::HOMMinigameBase::GetStatusName(bit), name) << bit;
  RoundHolder holder(&journal_);
  ProbeMinigame& game = MakeGame();
  game.SetHolder(&holder);
  int flags = 64;
  game.GetStatusFlags(&flags);
  // Bits already in the variable are kept, so a caller has to start from a known value, as the
  // second half does with 0.
  EXPECT_EQ(flags, 64);
  holder.SetStarted(true);
  game.SetupItemAnim("probe");
  ProbeGameAnim::last->busy = true;
  // Ending the last round gives both over and win, 4 and 8; start, 1, comes from the holder and
  // busy, 2, from the animation.
  game.EndRound();
  flags = 0;
  game.GetStatusFlags(&flags);
  EXPECT_EQ(flags, 1 | 2 | 4 | 8);
}

TEST_F(MinigameServicesTest, TheDebugMenuHoldsTheGamesEntriesUnderItsName) {
  ProbeOptions options;
  // Has to be switched on before the start, which is when the game adds its entries.
  options.debugMenus = true;
  ProbeMinigame& game = MakeGame();
  // A game that cannot be reset gets no "Reset Game" entry, just the first two.
  game.resettable = true;
  game.StartGame();
  Lines labels;
  for (const auto& item : dd::DebugMenu::Instance().GetItems()) {
    if (item->category != "lockbox") continue;
    labels.push_back(item->label);
    EXPECT_EQ(item->order, 9999);
  }
  EXPECT_EQ(labels, (Lines{"Skip Game", "Win Game", "Reset Game"}));
  for (const auto& item : dd::DebugMenu::Instance().GetItems()) {
    // The entry is run as the menu would run it, with the two arguments stored beside its action.
    if (item->category == "lockbox" && item->label == "Win Game") item->action(item->argument1, item->argument2);
  }
  // A win from the menu is marked as the developer's and as an early end, yet it goes through the
  // game's own win.
  EXPECT_TRUE(game.IsDeveloperWin());
  EXPECT_TRUE(game.IsEndedEarly());
  EXPECT_EQ(Only(Take(), "game own"), (Lines{"game own win"}));
  game.EndGame();
  for (const auto& item : dd::DebugMenu::Instance().GetItems()) EXPECT_NE(item->category, "lockbox");
}

TEST_F(MinigameServicesTest, TheRoundCheckStopsAtTheFirstRoundWithoutEntries) {
  hom::ItemListInfo list;
  list.Name = "shelf";
  list.Entries.resize(2);
  // Cup covers round 1 and jug rounds 3 to 4, so of the four rounds the second has no entry.
  list.Entries[0].Item = "cup";
  list.Entries[0].RoundMin = 1;
  list.Entries[0].RoundMax = 1;
  list.Entries[1].Item = "jug";
  list.Entries[1].RoundMin = 3;
  list.Entries[1].RoundMax = 4;
  record_.Rounds = 4;
  ProbeMinigame& game = MakeGame();
  game.SetItemList(&list);
  const hom::ItemListEntry* entry = nullptr;
  EXPECT_TRUE(game.FindItemListInfo("jug", &entry));
  // The entry handed back points into the caller's list and is not a copy, so it is valid no
  // longer than the list.
  EXPECT_EQ(entry, &list.Entries[1]);
  EXPECT_FALSE(game.FindItemListInfo("pan", &entry));

  game.ValidateItemListRounds();
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Minigame lockbox does not have items in itemlist shelf for Round 2 !!!"));
  RecordingVerifier verifier;
  // An installed verifier is told of the problem, without the log's exclamation marks, and is
  // given the items of both entries in spite of the gap.
  hom::HOMVerifier::Install(&verifier);
  game.ValidateItemListRounds();
  // The verifier is a local and must be taken out before it is destroyed.
  hom::HOMVerifier::Install(nullptr);
  EXPECT_EQ(verifier.items, (Lines{"cup", "jug"}));
  EXPECT_EQ(verifier.problems, (Lines{"Minigame lockbox does not have items in itemlist shelf for Round 2"}));
  // An entry without a first round covers every round.
  list.Entries[0].RoundMin = -1;
  // The message of the first check would still be found and fail the last expectation.
  log_.Clear();
  // Round 2 is now covered although the entry's last round is still 1: a first round of -1 makes
  // the last one count for nothing.
  game.ValidateItemListRounds();
  EXPECT_FALSE(log_.Contains("does not have items"));
}

// A probe record that captures and restores every game.
class AcceptingSave : public ProbeMinigameSave {
 public:
  using ProbeMinigameSave::ProbeMinigameSave;
  static std::unique_ptr<hom::AbstractMinigameSave> Create(const std::string& type, hom::MinigameSaveReader reader,
                                                           hom::MinigameSaveWriter writer) {
    return std::make_unique<AcceptingSave>(type, reader, writer);
  }
  // Nothing is read from the game, so the journal shows just what the base does around a capture
  // or a restore.
  bool Capture(hom::HOMMinigameBase*) override { return true; }
  bool Restore(hom::HOMMinigameBase*) override { return true; }
};

// The save store over a profile save, with the accepting record kind registered for the type.
class MinigameSaveServicesTest : public MinigameServicesTest {
 protected:
  MinigameSaveServicesTest() {
    dir_.Write("infos/keywords.lua", "Keywords = {}");
    table_ = std::make_unique<KeywordData>();
    app_.SetGameRMS(std::make_unique<HOMGameRMS>(dir_.Path(), "minigames.rms", *table_));
    hom::HOMMinigameSaveStore::Instance().Register(ProbeMinigameSave::kType, &AcceptingSave::Create,
                                                   &ProbeMinigameSave::Read, &ProbeMinigameSave::Write,
                                                   hom::HOMMinigameSaveStore::RegisterMode::kKeep);
  }
  ~MinigameSaveServicesTest() override {
    hom::HOMMinigameSaveStore::Instance().Reset();
    // The table is declared last and therefore destroyed first, so the save that was given it is
    // dropped here while the table still exists.
    app_.SetGameRMS(nullptr);
  }

  TempDir dir_;
  // Takes its path from dir_, so dir_ must stay declared above it; the reverse order of
  // destruction then releases the working folder before the directory goes.
  ScopedWorkingFolder folder_{dir_.Path()};
  FakeGameApp app_{new FakeWindowHandler(800, 600, 800, 600)};
  std::unique_ptr<KeywordData> table_;
};

TEST_F(MinigameSaveServicesTest, CaptureAndRestoreGoThroughTheStore) {
  record_.Rules = "probe";
  RoundHolder holder(&journal_);
  holder.SetRoundIndex(1);
  ProbeMinigame& game = MakeGame();
  game.SetHolder(&holder);
  game.SetupRules();
  game.SetupItemAnim("probe");
  // A new game has nothing worth saving until it has been made active.
  EXPECT_FALSE(game.HasSaveData());
  game.SetInactive(false);
  EXPECT_TRUE(game.HasSaveData());
  // An empty record restores nothing.
  EXPECT_FALSE(game.RestoreSave(&record_));
  Take();
  EXPECT_TRUE(game.CaptureSave(&record_));
  // A capture first brings the running animation to its end, so the state is taken at rest.
  EXPECT_EQ(Take(), (Lines{"anim finish all"}));
  EXPECT_TRUE(game.RestoreSave(&record_));
  // The holder shows the saved round before the rules are restored, so the rules find the right
  // round in place.
  EXPECT_EQ(Take(), (Lines{"holder show round 1 now", "rule probe restore"}));

  record_.DisableSaveData = true;
  EXPECT_FALSE(game.HasSaveData());
  EXPECT_FALSE(game.CaptureSave(&record_));
  EXPECT_FALSE(game.RestoreSave(&record_));
  // With saving switched off the calls return before any side effect; in particular the animation
  // is not finished.
  EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace minigame_probe
