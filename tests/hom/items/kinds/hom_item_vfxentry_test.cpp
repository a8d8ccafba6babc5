// The container and video items: the entry made from the pending name, the record's options,
// the saved "name[frame]" text, the paused hold, the cutscene bars, rewinding when hidden, the
// deferred visibility change, synchronisation with another video, and the video's actions and end.
#include "hom/items/kinds/hom_item_vfxentry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/log.h"
#include "cutscene/vfx_entry.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/data/item_data.h"
#include "hom/data/room_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_registry.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/save/hom_item_state_store.h"
#include "hom/states/hom_cutscene_bars.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_cutscene_video.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_vfx_entry.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_actions.h"
#include "tests/support/recording_rooms.h"

namespace {

using hom::HOMItemVFXEntry;
using hom::HOMItemVideo;
using Lines = std::vector<std::string>;

// Items find their record here by name. "loop" carries both loop flags to show which one prevails;
// the last three sync to themselves, to an item that does not exist and to one that is no entry
// item.
constexpr const char* kEntryItems = R"({
  { Name = "clip", IsVisible = 1, IsActive = 1, Properties = "Persistent" },
  { Name = "skip", IsVisible = 1, IsActive = 1, Properties = "CanSkip", OnUse = "TAG[use]" },
  { Name = "plainuse", IsVisible = 1, IsActive = 1, OnUse = "TAG[use]" },
  { Name = "loop", IsVisible = 1, IsActive = 1, Properties = "ForceNoLoop,ForceLoop" },
  { Name = "noloop", IsVisible = 1, IsActive = 1, Properties = "ForceNoLoop" },
  { Name = "follower", IsVisible = 1, IsActive = 1, Properties = "SyncTo['leader']" },
  { Name = "selfsync", IsVisible = 1, IsActive = 1, Properties = "SyncTo['selfsync']" },
  { Name = "lost", IsVisible = 1, IsActive = 1, Properties = "SyncTo['nobody']" },
  { Name = "wrongkind", IsVisible = 1, IsActive = 1, Properties = "SyncTo['plain']" },
})";

// What happened, in order, to whom.
Lines& EntryJournal() {
  // The journal is one static for the whole program, so the fixture's constructor empties it
  // before each test.
  static Lines journal;
  return journal;
}

// Journals the creation of an action, not its execution, and notes "room" when there is no target
// item. The probe finishes as soon as it is executed, so no action stays pending.
std::unique_ptr<hom::HOMAction> CreateEntryTag(hom::HOMItem* target, const hom::ActionInfo* record,
                                               hom::HOMRoom* room) {
  EntryJournal().push_back("action for " + (target ? target->GetName() : std::string("room")));
  auto probe = std::make_unique<ProbeAction>(target, record, room);
  probe->finishOnExecute = true;
  return probe;
}

class HOMItemVFXEntryTest : public ::testing::Test {
 protected:
  // The scene list is written before the singleton is reset, so that its next use reads this file,
  // in which "intro" is listed and "outro" is not. The item table and the store have to be set
  // before an item is added, since Init looks up the record and the saved state.
  HOMItemVFXEntryTest() {
    EntryJournal().clear();
    hom::HOMActionFactory::Instance().Register("TAG", &CreateEntryTag, hom::HOMActionFactory::Replace::kReplace);
    data_.Write(hom::HOMNonInteractiveScenes::kFile, R"(Cutscenes = { "intro" })");
    hom::HOMNonInteractiveScenes::ResetInstance();
    table_ = data_.Read<hom::ItemData>(kEntryItems);
    hom::HOMItem::UseItemTable(table_.get());
    hom::HOMItemStateStore::SetCurrent(&store_);
    // A clip of 100 frames of 0.5 s lasts 50 s. The frame numbers expected below follow from it:
    // 28.5 s is frame 57, and a started frame counts as a whole one, so 1.2 s (2.4 frames) is
    // frame 3.
    kind_.log.frameCount = 100;
    kind_.log.frameTime = 0.5f;
    hall_.Name = "Hall";
    room_.SetInfo(&hall_);
    room_.SetPixelSize(800, 600);
  }
  // The shared pointers and singletons are cleared in the body, while the members they refer to
  // still exist. The room and its items are destroyed after it, so they must cope with having no
  // table and no store.
  ~HOMItemVFXEntryTest() override {
    hom::HOMItemStateStore::SetCurrent(nullptr);
    hom::HOMItem::UseItemTable(nullptr);
    hom::HOMNonInteractiveScenes::ResetInstance();
    hom::HOMCutsceneBars::ResetInstance();
    hom::HOMRoomManager::Instance().Reset();
    hom::HOMActionFactory::Instance().Reset();
    hom::HOMItemRegistry::Instance().Reset();
  }

  // Makes the item without updating it, so no entry exists yet when it returns. The reference
  // stays valid while the room holds the item.
  template <typename Kind = HOMItemVFXEntry>
  Kind& Add(const std::string& name, const std::string& params, bool hidden = false) {
    std::unique_ptr<Kind> item;
    if constexpr (std::is_same_v<Kind, HOMItemVideo>) {
      item = std::make_unique<HOMItemVideo>(&room_);
    } else {
      item = std::make_unique<HOMItemVFXEntry>(&room_, "PartCutscene");
    }
    // In the 800 by 600 room this rectangle starts at 0.1, 0.1 and is 0.2 by 0.2 in size, hence
    // the place passed to Draw in the tests.
    item->Init(name, "", 80, 60, 160, 120, 1, params);
    // Hiding comes after Init, which sets the item up from its record, and before the item joins
    // the room.
    if (hidden) Show(*item, false);
    Kind& added = *item;
    room_.AddItem(std::move(item));
    return added;
  }
  // Setting the flag and applying it are two steps. Applying it here makes the item react at once,
  // without waiting for its next update.
  static void Show(hom::HOMItem& item, bool shown) {
    item.SetHidden(!shown);
    item.UpdateVisibility(true);
  }
  // The store's key is the room's name, an underscore and the item's name, such as "Hall_clip".
  // Null means that nothing has been recorded.
  const hom::HOMItemStateStore::ItemStateRecord* Saved(const std::string& name) const {
    return store_.Find("Hall_" + name);
  }

  // Members are destroyed in reverse order, so room_, declared last, goes first and takes its
  // items with it while the fake kind, the table and the store still exist. Keep it last.
  hom::HOMSysOpt options_;
  DataFolder data_;
  LogCapture log_;
  hom::HOMItemStateStore store_;
  std::unique_ptr<hom::ItemData> table_;
  ScopedFakeVFXKind kind_{"PartCutscene"};
  hom::RoomInfo hall_;
  hom::HOMRoom room_;
};

TEST_F(HOMItemVFXEntryTest, TheFactoryKnowsEveryEntryKindAndEachAnswersItsType) {
  hom::HOMItemFactory factory;
  hom::RegisterVFXEntryItemKinds(factory);
  for (const char* kind : {"container", "video", "PartCutscene", "SnowVFX", "P2DVFX"}) {
    SCOPED_TRACE(kind);
    hom::ItemDescriptor descriptor;
    std::unique_ptr<hom::HOMItem> item = factory.CreateItem(std::string("x[") + kind + ":y]", &room_, &descriptor);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetTypeName(), kind);
    // The video kind alone gets the derived class; the other four names share the plain entry item
    // and differ in the type they answer.
    EXPECT_EQ(dynamic_cast<HOMItemVideo*>(item.get()) != nullptr, std::string(kind) == "video");
  }
}

TEST_F(HOMItemVFXEntryTest, TheEntryComesFromThePendingNameAndAnswersTheItemsQueries) {
  HOMItemVFXEntry& item = Add("scene", "intro");
  // Init merely notes the name as pending. Nothing is loaded until an update or a time query needs
  // the entry.
  EXPECT_EQ(item.GetEntry(), nullptr);
  EXPECT_EQ(item.GetPendingName(), "intro");

  // A time query makes the entry and ticks it once with no time.
  float length = 0.0f;
  // Starts at a value the query cannot give, so that the 0 expected below proves it was written.
  float time = -1.0f;
  ASSERT_TRUE(item.GetPlayTime(length, time));
  ASSERT_NE(item.GetEntry(), nullptr);
  EXPECT_EQ(item.GetEffectObject(), item.GetEntry());
  EXPECT_EQ(kind_.log.loaded, Lines{"cutscenes/intro.lua"});
  EXPECT_EQ(kind_.log.ticks, 1);
  EXPECT_FLOAT_EQ(length, 50.0f);
  EXPECT_FLOAT_EQ(time, 0.0f);
  EXPECT_EQ(item.GetImage(), "intro");

  // Times outside the clip are brought to its ends: 80 becomes 50, its length, and -3 becomes 0.
  EXPECT_TRUE(item.SetPlayTime(80.0f));
  EXPECT_FLOAT_EQ(item.GetEntry()->GetTime(), 50.0f);
  EXPECT_TRUE(item.SetPlayTime(-3.0f));
  EXPECT_FLOAT_EQ(item.GetEntry()->GetTime(), 0.0f);
  item.Update(1.2f);
  // 1.2 s from the start is 2.4 frames of 0.5 s, and the started third frame counts.
  EXPECT_EQ(item.GetCurrentFrame(), 3);

  std::vector<std::string> resources;
  item.CollectResources(resources);
  // A resource is named by the file with its kind in brackets, so the same file under another kind
  // would be a different resource.
  EXPECT_EQ(resources, Lines{"cutscenes/intro.lua[PartCutscene]"});

  // The entry takes the item's colour, its alpha times the item's.
  item.SetColor(Vec4(0.5f, 1.0f, 1.0f, 0.8f));
  // The alphas multiply, 0.8 * 0.5 = 0.4, while red passes through unchanged.
  item.SetAlpha(0.5f);
  item.Draw(Vec2(0.1f, 0.1f), Vec2(0.25f, 0.0f), 2.0f);
  ASSERT_EQ(kind_.log.colors.size(), 1u);
  EXPECT_FLOAT_EQ(kind_.log.colors[0].x, 0.5f);
  EXPECT_FLOAT_EQ(kind_.log.colors[0].w, 0.4f);
  EXPECT_FLOAT_EQ(kind_.log.origins[0].x, 0.25f);
  EXPECT_FLOAT_EQ(kind_.log.scales[0], 2.0f);

  // A new name replaces the entry at the next update; the old one goes back to the manager.
  item.SetImage("outro");
  // The swap is put off: after SetImage the old entry has not been stopped, and the update below
  // does it.
  EXPECT_EQ(kind_.log.stops, 0);
  item.Update(0.0f);
  EXPECT_EQ(kind_.log.stops, 1);
  EXPECT_EQ(cutscene::VFXEntryManager::Instance().GetCounts(), std::make_pair(1, 1));
  EXPECT_EQ(kind_.log.loaded.back(), "cutscenes/outro.lua");
}

TEST_F(HOMItemVFXEntryTest, WithoutAnEntryTheItemDrawsNothingIsNeverHitAndHasNoTime) {
  // Three ways to end up without an entry: a file that fails to load, a type for which no entry
  // can be made, and a name that is refused. The second item is never added to the room, so this
  // test owns it.
  HOMItemVFXEntry& missing = Add("scene", "missing");
  auto unknownType = std::make_unique<HOMItemVFXEntry>(&room_, HOMItemVFXEntry::kContainerType);
  unknownType->Init("box", "", 80, 60, 160, 120, 1, "intro");
  HOMItemVFXEntry& refused = Add("scene2", "x");
  // The saved text replaces the pending "x" before any update, so "x" is never asked for.
  refused.RestoreSaveText("../secret[3]");
  for (HOMItemVFXEntry* item : {&missing, unknownType.get(), &refused}) {
    SCOPED_TRACE(item->GetName());
    item->Update(0.5f);
    float length = 0.0f;
    float time = 0.0f;
    EXPECT_FALSE(item->GetPlayTime(length, time));
    EXPECT_FALSE(item->SetPlayTime(1.0f));
    EXPECT_EQ(item->GetEntry(), nullptr);
    EXPECT_FALSE(item->HitTest(Vec2(0.0f, 0.0f)));
    item->Draw(Vec2(0.1f, 0.1f), Vec2(0.0f, 0.0f), 1.0f);
    EXPECT_FALSE(item->HoldsBars());
  }
  // Each of the three was drawn once, and none of the calls reached an entry.
  EXPECT_TRUE(kind_.log.origins.empty());
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Unable to create a VFX Entry of type container"));
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Refusing to load the cutscene entry ../secret"));
  // The refused name never reached the kind.
  EXPECT_EQ(kind_.log.loaded, Lines{"cutscenes/missing.lua"});
}

TEST_F(HOMItemVFXEntryTest, TheRecordsOptionsReachTheEntryAndForceLoopWins) {
  // startsLooping is the clip's own setting before the record is applied. "loop" starts without it
  // and "noloop" with it, so that each flag has something to change; "skip" names no loop flag and
  // keeps what the clip had.
  const struct {
    const char* name;
    bool startsLooping;
    bool loops;
    bool canSkip;
  } cases[] = {
      {"loop", false, true, false},
      {"noloop", true, false, false},
      {"skip", true, true, true},
      // Without a record the entry keeps its own settings: it may be skipped unless it says not.
      {"unrecorded", true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to be set before the update below, in which the entry is made and takes this value over.
    kind_.log.loops = c.startsLooping;
    HOMItemVFXEntry& item = Add(c.name, "intro");
    item.Update(0.0f);
    ASSERT_NE(item.GetEntry(), nullptr);
    EXPECT_EQ(item.GetEntry()->loop, c.loops);
    // A record without CanSkip forbids skipping even though the clip by itself allows it, as the
    // unrecorded case shows.
    EXPECT_EQ(item.CanSkip(), c.canSkip);
  }
}

TEST_F(HOMItemVFXEntryTest, ClickingASkippableEntrySkipsItAndRunsNoneOfTheItemsUse) {
  HOMItemVFXEntry& skip = Add("skip", "intro");
  HOMItemVFXEntry& plain = Add("plainuse", "intro");
  skip.Update(0.0f);
  plain.Update(0.0f);

  // Only a skippable entry counts every object for hits.
  EXPECT_TRUE(skip.HitTest(Vec2(0.05f, 0.0f)));
  EXPECT_TRUE(plain.HitTest(Vec2(0.05f, 0.0f)));
  EXPECT_FALSE(plain.HitTest(Vec2(0.5f, 0.0f)));
  // One flag for each hit test that reached an entry, in call order: true for the skippable item,
  // then false for both calls on the plain one.
  EXPECT_EQ(kind_.log.hitAllObjects, (std::vector<bool>{true, false, false}));
  // The record of "skip" has an OnUse as well, yet the journal stays empty: the click is spent on
  // the skip request.
  skip.OnUse(Vec2(0.0f, 0.0f));
  EXPECT_TRUE(skip.GetEntry()->skipRequested);
  EXPECT_TRUE(EntryJournal().empty());

  plain.OnUse(Vec2(0.0f, 0.0f));
  EXPECT_FALSE(plain.GetEntry()->skipRequested);
  EXPECT_EQ(EntryJournal(), Lines{"action for plainuse"});

  // Hidden, inactive or transparent items are not hit.
  skip.SetActive(false);
  EXPECT_FALSE(skip.HitTest(Vec2(0.05f, 0.0f)));
  // Made active again before the alpha is tried, so that transparency alone has to cause the next
  // miss.
  skip.SetActive(true);
  skip.SetAlpha(0.0f);
  EXPECT_FALSE(skip.HitTest(Vec2(0.05f, 0.0f)));
}

TEST_F(HOMItemVFXEntryTest, APersistentItemSavesNameAndFrameAndResumesThereOnceShown) {
  {
    HOMItemVFXEntry& clip = Add("clip", "intro");
    EXPECT_TRUE(clip.IsPersistent());
    clip.Update(0.0f);
    // 28.5 s at 0.5 s a frame is frame 57, the number expected in the saved text.
    clip.SetPlayTime(28.5f);
    clip.Update(0.0f);
    // The state is written in the room's second step, once every item has updated.
    EXPECT_TRUE(Saved("clip") == nullptr || Saved("clip")->extraText != "intro[57]");
    clip.UpdateChildren();
    ASSERT_NE(Saved("clip"), nullptr);
    EXPECT_EQ(Saved("clip")->extraText, "intro[57]");
    EXPECT_EQ(clip.GetSaveText(), "intro[57]");
    // The item has to leave the room before another of the same name is added, which then takes
    // its state from the store.
    room_.RemoveItem(&clip);
  }

  // The room's next visit: the item comes back hidden and resumes at its frame once shown.
  HOMItemVFXEntry& again = Add("clip", "other", /*hidden=*/true);
  // The saved name prevails over "other", the one in the params.
  EXPECT_EQ(again.GetPendingName(), "intro");
  EXPECT_EQ(again.GetSavedFrame(), 57);
  // While hidden the item makes no entry, so frame 57 stays pending and cannot be applied yet.
  again.Update(1.0f);
  EXPECT_EQ(again.GetEntry(), nullptr);
  // Meanwhile the store keeps the frame whatever else of the item it records.
  again.RecordState();
  EXPECT_EQ(Saved("clip")->extraText, "intro[57]");
  // Showing it is enough: the entry is made and moved to the saved frame without a separate
  // update.
  Show(again, true);
  ASSERT_NE(again.GetEntry(), nullptr);
  EXPECT_EQ(again.GetCurrentFrame(), 57);

  // An entry that can no longer be made leaves an empty text in the store.
  again.SetImage("missing");
  // The failed load takes effect in this update, and UpdateChildren then writes the result. Both
  // calls are needed before the store is checked.
  again.Update(0.0f);
  again.UpdateChildren();
  EXPECT_EQ(Saved("clip")->extraText, "");
}

// A hidden item's entry stands still unless the item is kept updating (an item transition
// animating it), and then it plays on though nothing is drawn.
TEST_F(HOMItemVFXEntryTest, AHiddenItemPlaysOnOnlyWhileKeptUpdating) {
  HOMItemVFXEntry& item = Add("scene", "intro", /*hidden=*/true);
  EXPECT_TRUE(item.IsContainer());
  // Hidden and not kept updating, the item does not even make its entry.
  item.Update(1.0f);
  EXPECT_EQ(item.GetEntry(), nullptr);
  item.SetKeepUpdating(true);
  item.Update(1.0f);
  ASSERT_NE(item.GetEntry(), nullptr);
  // 1 s is two frames of 0.5 s. The second that passed while the item was not kept updating is not
  // made up for.
  EXPECT_EQ(item.GetCurrentFrame(), 2);
  item.Update(0.5f);
  EXPECT_EQ(item.GetCurrentFrame(), 3);
  item.SetKeepUpdating(false);
  // Without the flag the existing entry stays where it was; it is neither advanced nor rewound.
  item.Update(1.0f);
  EXPECT_EQ(item.GetCurrentFrame(), 3);
}

TEST_F(HOMItemVFXEntryTest, SavedTextsGiveTheNameAndAFrameOnlyForAWholeNumberInBrackets) {
  HOMItemVFXEntry& item = Add("scene", "intro");
  // -1 stands for no frame. Anything but a whole, non-negative number closed by a bracket gives
  // it, as does one too large for an int, but the name before the bracket is kept in each case.
  const struct {
    const char* text;
    const char* name;
    int frame;
  } cases[] = {
      {"intro[57]", "intro", 57}, {"intro[", "intro", -1},  {"intro[5x]", "intro", -1},
      {"intro[]", "intro", -1},   {"intro", "intro", -1},   {"intro[-4]", "intro", -1},
      {"a[99999999999]", "a", -1},
  };
  // One item takes all the texts in turn, so each restore also has to wipe what the one before
  // left: after "intro[57]" the frame must fall back to -1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    item.RestoreSaveText(c.text);
    // "scene" has no record to declare it persistent, so it is the restored text that makes it so.
    EXPECT_TRUE(item.IsPersistent());
    EXPECT_EQ(item.GetPendingName(), c.name);
    EXPECT_EQ(item.GetSavedFrame(), c.frame);
  }
  // No saved text keeps everything.
  item.RestoreSaveText("");
  EXPECT_EQ(item.GetPendingName(), "a");
  // Without a frame the text is the bare name.
  item.RestoreSaveText("intro");
  EXPECT_EQ(item.GetSaveText(), "intro");
}

TEST_F(HOMItemVFXEntryTest, APausedItemHoldsItsFrameAndShowsNoBars) {
  HOMItemVFXEntry& item = Add("scene", "intro");
  // "intro" is on the list of cutscenes the fixture wrote, so playing it asks for the bars.
  item.Update(1.0f);
  ASSERT_EQ(item.GetCurrentFrame(), 2);
  EXPECT_TRUE(item.HoldsBars());
  EXPECT_TRUE(hom::HOMCutsceneBars::Instance().HasClients());

  item.SetPaused(true);
  const int ticks = kind_.log.ticks;
  item.Update(0.7f);
  // A paused entry is still ticked, but with no time: the count goes up by one while the frame
  // stays at 2, although 0.7 s were passed in.
  EXPECT_EQ(kind_.log.ticks, ticks + 1);
  EXPECT_EQ(item.GetCurrentFrame(), 2);
  EXPECT_FALSE(item.HoldsBars());
  EXPECT_FALSE(hom::HOMCutsceneBars::Instance().HasClients());
}

TEST_F(HOMItemVFXEntryTest, BarsShowOnlyWhilePlayingAndGoBackForAnotherRoomsEvent) {
  // Ten frames of 0.5 s make a clip of 5 s, so its last frame begins at 4.5 s.
  ScopedFakeVideoKind videos(10, 0.5f);
  HOMItemVideo& listed = Add<HOMItemVideo>("scene", "intro");
  HOMItemVideo& unlisted = Add<HOMItemVideo>("other", "outro");
  // "outro" is not on the cutscene list, so it plays without bars.
  unlisted.Update(0.5f);
  EXPECT_FALSE(unlisted.HoldsBars());

  listed.Update(0.5f);
  EXPECT_TRUE(listed.HoldsBars());
  // An update with no time counts as not playing, so the bars are given back and return with the
  // next one that has time.
  listed.Update(0.0f);
  EXPECT_FALSE(listed.HoldsBars());
  listed.Update(0.5f);
  EXPECT_TRUE(listed.HoldsBars());
  // At the last frame the bars go.
  listed.SetPlayTime(4.5f);
  // 4.5 + 0.5 = 5 s is the end of the clip.
  listed.Update(0.5f);
  EXPECT_FALSE(listed.HoldsBars());
  // Going back from the end makes the clip play again, and the bars return, so the release below
  // has something to take away.
  listed.SetPlayTime(1.0f);
  listed.Update(0.5f);
  ASSERT_TRUE(listed.HoldsBars());

  // Another room given back takes the bars away; the item's own room does not.
  hom::HOMRoomManager& rooms = hom::HOMRoomManager::Instance();
  // Any room but the item's own will do. room_ does not come from the manager, so the one acquired
  // here is certainly another.
  hom::HOMRoom* other = rooms.AcquireRoom(FakeState(2), hom::RoomPlacement::kStacked);
  ASSERT_NE(other, nullptr);
  rooms.ReleaseRoom(other);
  // No update lies between the release and this check: the bars go in answer to the event itself.
  EXPECT_FALSE(listed.HoldsBars());
  EXPECT_FALSE(hom::HOMCutsceneBars::Instance().HasClients());

  // Hiding gives them back too.
  listed.Update(0.5f);
  ASSERT_TRUE(listed.HoldsBars());
  listed.SetHidden(true);
  // SetHidden by itself merely sets the flag; this update acts on it.
  listed.Update(0.5f);
  EXPECT_FALSE(listed.HoldsBars());
}

TEST_F(HOMItemVFXEntryTest, HidingRewindsAndSilencesAndAChangeDuringTheUpdateWaitsForItsEnd) {
  HOMItemVFXEntry& item = Add("scene", "outro");
  item.Update(1.0f);
  // Hiding starts the entry over and stops its sound once each, leaving its time at 0.
  Show(item, false);
  EXPECT_EQ(kind_.log.restarts, 1);
  EXPECT_EQ(kind_.log.audioStops, 1);
  EXPECT_FLOAT_EQ(item.GetEntry()->GetTime(), 0.0f);
  // Hidden, the entry is left alone; hidden by a zoom, which shows it in its lens, it plays on.
  item.Update(1.0f);
  EXPECT_FLOAT_EQ(item.GetEntry()->GetTime(), 0.0f);
  item.SetHiddenByZoom(true);
  item.Update(1.0f);
  EXPECT_GT(item.GetEntry()->GetTime(), 0.0f);
  item.SetHiddenByZoom(false);
  // Shown again, it is updated at once.
  const int ticks = kind_.log.ticks;
  Show(item, true);
  EXPECT_EQ(kind_.log.ticks, ticks + 1);

  // -1 means the callback has not run yet. It also keeps the callback to a single run, since
  // changing the visibility may tick the entry again.
  int restartsDuringTick = -1;
  // Hides the item from inside its own update, as an action started by the entry might do.
  kind_.log.onTick = [&] {
    if (restartsDuringTick >= 0) return;
    Show(item, false);
    restartsDuringTick = kind_.log.restarts;
  };
  item.Update(1.0f);
  // The callback refers to locals of this test, so it must not outlive them.
  kind_.log.onTick = nullptr;
  // During the tick the count is still 1, from the first hiding; the second restart comes when the
  // update is over. Done at once, the rest of the tick could move the entry on from the start
  // again.
  EXPECT_EQ(restartsDuringTick, 1);
  EXPECT_EQ(kind_.log.restarts, 2);
  EXPECT_FLOAT_EQ(item.GetEntry()->GetTime(), 0.0f);
}

TEST_F(HOMItemVFXEntryTest, AVideoCopiesTheTimeOfTheItemItSyncsToOrLogsWhyItCannot) {
  ScopedFakeVideoKind videos(100, 0.5f);
  HOMItemVideo& leader = Add<HOMItemVideo>("leader", "lead");
  // The first update makes the entry, which the seek then moves to 10.2 s.
  leader.Update(0.0f);
  leader.SetPlayTime(10.2f);
  auto plain = std::make_unique<FakeItem>(&room_, "sprite");
  plain->Init("plain", "", 0, 0, 10, 10, 1, "");
  room_.AddItem(std::move(plain));

  HOMItemVideo& follower = Add<HOMItemVideo>("follower", "follow");
  follower.Update(0.0f);
  // 10.2 s is 20.4 frames, so the leader stands in frame 21, and the follower is set to that
  // frame's time, 21 * 0.5 = 10.5. It matches the frame and not the exact time.
  EXPECT_EQ(follower.GetCurrentFrame(), 21);
  EXPECT_FLOAT_EQ(follower.GetEntry()->GetTime(), 10.5f);

  for (const char* name : {"selfsync", "lost", "wrongkind"}) {
    SCOPED_TRACE(name);
    const std::string target = std::string(name) == "selfsync" ? "selfsync"
                               : std::string(name) == "lost"   ? "nobody"
                                                               : "plain";
    HOMItemVideo& item = Add<HOMItemVideo>(name, "own");
    item.Update(1.0f);
    // A failed sync costs nothing but the log entry: the video plays on by its own time.
    EXPECT_FLOAT_EQ(item.GetEntry()->GetTime(), 1.0f);
    EXPECT_TRUE(log_.Contains(MSG_BADDATA,
                              "Unabled to sync vfx item '" + std::string(name) + "' with item '" + target + "' !!"));
  }

  // Without "SyncTo" a video follows an entry-kind parent.
  HOMItemVideo& child = Add<HOMItemVideo>("child", "kid");
  // "child" has no record and so no SyncTo, which leaves the parent as its source. The link has to
  // be there before the update that reads it.
  leader.AddChild(&child);
  child.Update(0.0f);
  EXPECT_FLOAT_EQ(child.GetEntry()->GetTime(), 10.5f);
}

TEST_F(HOMItemVFXEntryTest, AVideosFlaggedActionsRunInTheRoomAndItsEndIsAnnouncedTwice) {
  ScopedFakeVideoKind videos(10, 0.5f);
  HOMItemVideo& video = Add<HOMItemVideo>("scene", "intro");
  // The entry is made here, and the video starts listening to it; before this there is nothing to
  // report or end.
  video.Update(0.0f);
  auto* entry = static_cast<FakeVideo*>(video.GetEntry());
  ASSERT_NE(entry, nullptr);
  entry->Report("TAG[a]", true);
  entry->Report("TAG[b]", false);
  // Of the two reported actions the flagged one alone is created, and with no target item, which
  // the journal shows as "room".
  EXPECT_EQ(EntryJournal(), Lines{"action for room"});

  EntryJournal().clear();
  // Its address serves as the listener's identity; the value is never read.
  int listener = 0;
  hom::HOMItemRegistry::Instance().OnAnimationEnded.SetListener(
      &listener,
      [](hom::HOMItem* item, void*, void*) { EntryJournal().push_back("registry " + item->GetName()); }, nullptr);
  video.VideoEnded.SetListener(
      &listener,
      [](cutscene::VFXEntry* ended, void*, void*) { EntryJournal().push_back("item " + ended->GetName()); }, nullptr);
  entry->End();
  // The registry is shared by all tests and would otherwise keep the address of a local.
  hom::HOMItemRegistry::Instance().OnAnimationEnded.RemoveListener(&listener);
  // The registry is told first and hands out the item, while the item's own event hands out the
  // entry, whose name is its file.
  EXPECT_EQ(EntryJournal(), (Lines{"registry scene", "item cutscenes/intro.lua"}));
  // A container neither runs nor hears its entry.
  HOMItemVFXEntry& container = Add("box", "intro");
  container.Update(0.0f);
  EXPECT_FALSE(container.GetEntry()->Ended.HasListener(&container));
}

}  // namespace
