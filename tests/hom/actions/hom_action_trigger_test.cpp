// The action triggers: priming, the evaluation passes in a room, the record and its damage, the
// profile slots and the developer listing.
#include "hom/actions/hom_action_trigger.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/log.h"
#include "core/vfs.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/data/action_data.h"
#include "hom/data/item_data.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/byte_image.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/keyword_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_actions.h"
#include "ui/ui_version_replacer.h"

namespace {

using hom::CheckForce;
using hom::HOMActionTriggers;
using hom::RoomReady;
using hom::TriggerPass;
using Lines = std::vector<std::string>;

// The two names stand on either side of the length limit: 250 characters is one too many to prime
// or load, 249 still goes through.
const std::string kLongName(250, 'n');
const std::string kLongestName(249, 'l');

// A probe journals the text in its brackets, which is why a run of behind_curtain shows up as
// "behind". The two long names are real entries of the table, so a refusal of the longer one comes
// from its length and not from an unknown name.
std::string TriggerTable() {
  return R"({
    { Name = "plain", Action = "PROBE_NOW[plain]" },
    { Name = "hall_only", Action = "PROBE_NOW[hall_only]", Room = "hall" },
    { Name = "on_door", Action = "PROBE_NOW[on_door]", Item = "door" },
    { Name = "behind_curtain", Action = "PROBE_NOW[behind]", Room = "Hall", ItemHidden = "curtain" },
    { Name = "guarded", Action = "PROBE_NOW[guarded]", KeywordsActive = "a", KeywordsRemove = "b" },
    { Name = "any", Action = "PROBE_NOW[any]", KeywordsActive = "@a,b" },
    { Name = "all", Action = "PROBE_NOW[all]", KeywordsActive = "a,b" },
    { Name = "after_popups", Action = "PROBE_NOW[after_popups]", WaitForPopups = true },
    { Name = "after_load", Action = "PROBE_NOW[after_load]", PostLoadAction = true },
    { Name = "ready", Action = "PROBE_NOW[ready]", WaitForRoom = true },
    { Name = "chain", Action = "ADD_TRIGGER[second]" },
    { Name = "forcing", Action = "FORCE_TRIGGER" },
    { Name = "second", Action = "PROBE_NOW[second]" },
    { Name = "ce_only", Action = "PROBE_NOW[ce]", GameVersionInclude = "ce" },
    { Name = "not_ce", Action = "PROBE_NOW[not_ce]", GameVersionExclude = "ce" },
    { Name = ")" + kLongName + R"(", Action = "PROBE_NOW[long]" },
    { Name = ")" + kLongestName + R"(", Action = "PROBE_NOW[longest]" },
  })";
}

// The trigger record's bytes, built by hand.
class TriggerImage : public ByteWriter<TriggerImage> {
 public:
  // The length byte leaves out the closing zero, which is written all the same: "any" gives a 3,
  // its three letters and a 0, five bytes in all. An empty name still takes two bytes.
  TriggerImage& Name(const std::string& name) { return U8(static_cast<uint8_t>(name.size())).Raw(name + '\0'); }
};

// The process's triggers over a table of the test's own, a keyword store on profile 0, an item
// store that restores nothing and the room "Hall" with probe actions.
class HOMActionTriggerTest : public ::testing::Test {
 protected:
  HOMActionTriggerTest() {
    // The triggers are process-wide: a check another test forced would still be pending.
    triggers_.Reset();
    // Both tables are handed over as raw pointers to objects the fixture owns. They have to be in
    // place before a test primes anything, since priming looks the name up.
    HOMItem::UseItemTable(items_.get());
    triggers_.UseTable(table_.get());
    RegisterProbes(hom::HOMActionFactory::Instance());
    ProbeJournal().clear();
    room_.SetName("Hall");
  }
  // This body runs before the members are destroyed, so the item table pointer is withdrawn while
  // items_ still exists. The popup count belongs to a shared manager and would hold back popup
  // triggers in a later test.
  ~HOMActionTriggerTest() override {
    triggers_.Reset();
    hom::HOMPopupManager::Instance().pendingPopups = 0;
    HOMItem::UseItemTable(nullptr);
  }

  using HOMItem = hom::HOMItem;

  // The room takes ownership. The returned pointer is for changing the item's flags afterwards and
  // is good as long as the room keeps the item.
  FakeItem* AddItem(hom::HOMRoom& room, const std::string& name) {
    auto item = std::make_unique<FakeItem>(&room);
    FakeItem* added = item.get();
    item->Init(name, "", 0, 0, 10, 10, 1, "");
    room.AddItem(std::move(item));
    return added;
  }
  // One requested pass in the room; the probes that ran.
  Lines Pass(hom::HOMRoom& room, TriggerPass pass = TriggerPass::kNormal, RoomReady ready = RoomReady::kYes) {
    // Check runs no pass unless one has been asked for, so the request has to come first.
    triggers_.RequestCheck(CheckForce::kIfIdle);
    return Run(room, pass, ready);
  }
  // A pass without a request of its own.
  Lines Run(hom::HOMRoom& room, TriggerPass pass = TriggerPass::kNormal, RoomReady ready = RoomReady::kYes) {
    // Drops what earlier steps journaled, so the result holds this pass alone.
    ProbeJournal().clear();
    triggers_.Check(&room, pass, ready);
    return TakeRuns();
  }
  // Probes that finish at once are stopped in the same call; only their runs count here.
  static Lines TakeRuns() {
    Lines ran;
    for (const std::string& line : ProbeJournal()) {
      // Searching backwards from position 0 can match at the start only, so this is a prefix test.
      // The runs keep their order.
      if (line.rfind("execute ", 0) == 0) ran.push_back(line);
    }
    ProbeJournal().clear();
    return ran;
  }
  Lines Primed() {
    Lines names;
    // Without a slot number GetPrimed reads the list of the profile selected in the keyword store,
    // so the result follows SelectProfile.
    for (const hom::ActionTriggerInfo* trigger : triggers_.GetPrimed()) names.push_back(trigger->name);
    return names;
  }
  // Writes the header directly and without a range check, so a test can also select a profile
  // beyond the last slot.
  void SelectProfile(int slot) { keywords_.Store().GetHeader().currentProfile = slot; }
  std::string Saved() {
    util::MemoryFile file;
    file.Open();
    // ASSERT_TRUE would not compile here, as it returns nothing from a function that must return
    // the bytes.
    EXPECT_TRUE(triggers_.Save(file));
    return WrittenBytes(file);
  }
  bool Load(const std::string& bytes) {
    vfs::FileData data;
    FillFileData(data, bytes);
    // The result is handed on unchecked, since some tests expect the load to fail.
    return triggers_.Load(data);
  }

  LogCapture log_;
  DataFolder data_;
  // Members are initialised in the order they are declared: data_ has to stand above table_ and
  // items_, whose initialisers read through it.
  std::unique_ptr<hom::ActionTriggerData> table_ = data_.Read<hom::ActionTriggerData>(TriggerTable());
  std::unique_ptr<hom::ItemData> items_ = data_.Read<hom::ItemData>("{}");
  ScopedKeywordStore keywords_;
  // Items keep no state between the cases.
  RecordingItemStore itemStore_;
  HOMActionTriggers& triggers_ = HOMActionTriggers::Instance();
  // Declared last and so destroyed first, before the item store and the tables.
  hom::HOMRoom room_;
};

TEST_F(HOMActionTriggerTest, PrimingKeepsOneEntryAndHonoursTheVersionTags) {
  // Both cases prime the same five names. The repeated "plain" must give one entry, "unknown"
  // none, and the tag decides between ce_only and not_ce.
  const struct {
    const char* tag;
    Lines primed;
  } cases[] = {{"ce", {"plain", "ce_only"}}, {"se", {"plain", "not_ce"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    triggers_.ClearAll();
    // The second case relies on the new tag taking the place of the old one: were "ce" still set,
    // ce_only would be primed again.
    UIVersionReplacer::Instance().AddTag(c.tag, true);
    for (const char* name : {"plain", "plain", "unknown", "ce_only", "not_ce"}) triggers_.Prime(name);
    EXPECT_EQ(Primed(), c.primed);
  }
  // The replacer is shared by the whole process, so the tag of the last case must not stay behind
  // for other tests.
  UIVersionReplacer::Instance().AddTag("", true);
  // Unpriming takes the entry out; an unknown name changes nothing.
  triggers_.Unprime("unknown");
  triggers_.Unprime("plain");
  // The "se" case left "plain" and "not_ce" in the list.
  EXPECT_EQ(Primed(), Lines{"not_ce"});
}

TEST_F(HOMActionTriggerTest, EachProfileSlotHasItsOwnListAndNoneOutsideTheSlots) {
  triggers_.Prime("plain");
  SelectProfile(3);
  EXPECT_TRUE(Primed().empty());
  triggers_.Prime("any");
  // Slots run from 0 to 6, so 7 is the first profile without a list, and priming there leaves
  // nothing behind.
  SelectProfile(7);
  triggers_.Prime("all");
  EXPECT_TRUE(Primed().empty());
  // Reading by slot number does not depend on the selected profile. One entry in each list shows
  // that "all" did not spill over into them.
  EXPECT_EQ(triggers_.GetPrimed(0).size(), 1u);
  EXPECT_EQ(triggers_.GetPrimed(3).size(), 1u);
}

// A trigger keeps waiting for its room and fires in the first requested pass there.
TEST_F(HOMActionTriggerTest, ARoomTriggerPrimedElsewhereFiresInItsRoom) {
  hom::HOMRoom attic;
  attic.SetName("Attic");
  triggers_.Prime("hall_only");
  // Being in the wrong room is no reason to drop the entry.
  EXPECT_TRUE(Pass(attic).empty());
  EXPECT_EQ(Primed(), Lines{"hall_only"});
  // Without a request no pass runs.
  EXPECT_TRUE(Run(room_).empty());
  // The table says "hall" and the room is called "Hall": the case of a room's name does not
  // matter.
  EXPECT_EQ(Pass(room_), Lines{"execute hall_only"});
  EXPECT_TRUE(Primed().empty());
  EXPECT_TRUE(log_.HasMessage(MSG_COMMENT, "hom_action_trigger",
                              "Action trigger hall_only is to be activated, because all conditions have been met"));
}

TEST_F(HOMActionTriggerTest, AnItemTriggerWaitsForItsItemAndIsDroppedOnceTheItemIsDeleted) {
  triggers_.Prime("on_door");
  // The room has no door yet, which makes the trigger wait and not fail.
  EXPECT_TRUE(Pass(room_).empty());
  FakeItem* door = AddItem(room_, "door");
  door->SetVisible(false);
  // Cleared so that the count below covers the next pass alone: waiting for a hidden item logs
  // nothing about the trigger.
  log_.Clear();
  EXPECT_TRUE(Pass(room_).empty());
  EXPECT_EQ(Primed(), Lines{"on_door"});
  EXPECT_EQ(log_.Count("Action trigger"), 0);
  // Deleted but still hidden: visibility is tested before deletion, so the entry stays for now.
  door->SetDeleted(true);
  EXPECT_TRUE(Pass(room_).empty());
  EXPECT_EQ(Primed(), Lines{"on_door"});
  // A visible door gets as far as the deletion test, and the trigger is dropped without firing.
  door->SetVisible(true);
  EXPECT_TRUE(Pass(room_).empty());
  EXPECT_TRUE(Primed().empty());
  EXPECT_TRUE(log_.HasMessage(MSG_COMMENT, "hom_action_trigger",
                              "Action trigger on_door to be removed, because item door is deleted"));
}

TEST_F(HOMActionTriggerTest, AnItemTriggerRunsOnItsItemAndWaitsWhileTheRoomDefersActions) {
  AddItem(room_, "door");
  triggers_.Prime("on_door");
  room_.SetDefersActions(true);
  EXPECT_TRUE(Pass(room_).empty());
  EXPECT_EQ(Primed(), Lines{"on_door"});
  // The wait kept a pass asked for.
  EXPECT_EQ(triggers_.GetChecksRequested(), 1);
  room_.SetDefersActions(false);
  EXPECT_EQ(Run(room_), Lines{"execute on_door"});
}

TEST_F(HOMActionTriggerTest, AHiddenItemConditionSkipsWhileTheItemIsVisible) {
  FakeItem* curtain = AddItem(room_, "curtain");
  triggers_.Prime("behind_curtain");
  EXPECT_TRUE(Pass(room_).empty());
  // Unlike a room that defers actions, an unmet hidden-item condition keeps no request alive, so
  // the next try needs Pass and not Run.
  EXPECT_EQ(triggers_.GetChecksRequested(), 0);
  curtain->SetVisible(false);
  EXPECT_EQ(Pass(room_), Lines{"execute behind"});
}

TEST_F(HOMActionTriggerTest, KeywordConditions) {
  // "@a,b" is met by either keyword, "a,b" needs both. With "b" alone "guarded" is removed and
  // "any" fires, which leaves "all".
  const struct {
    const char* keywords;
    Lines ran;
    Lines left;
  } cases[] = {
      {"", {}, {"guarded", "any", "all"}},
      {"a", {"execute guarded", "execute any"}, {"all"}},
      {"b", {"execute any"}, {"all"}},
      {"a, b", {"execute any", "execute all"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keywords);
    keywords_.Clear();
    if (*c.keywords) keywords_.Set(c.keywords);
    triggers_.ClearAll();
    for (const char* name : {"guarded", "any", "all"}) triggers_.Prime(name);
    EXPECT_EQ(Pass(room_), c.ran);
    EXPECT_EQ(Primed(), c.left);
  }
  // Removal is tested first: "b" drops "guarded" unfired although "a" holds too.
  EXPECT_TRUE(log_.HasMessage(
      MSG_COMMENT, "hom_action_trigger",
      "Action trigger guarded to be removed, because KeywordsRemove entry has been fulfilled"));
  // The log is not cleared between the cases. The two removals come from the two cases that set
  // "b".
  EXPECT_EQ(log_.Count("Action trigger guarded to be removed"), 2);
}

TEST_F(HOMActionTriggerTest, APopupTriggerFiresInALaterPassWithoutANewRequest) {
  hom::HOMPopupManager& popups = hom::HOMPopupManager::Instance();
  triggers_.Prime("after_popups");
  popups.pendingPopups = 1;
  EXPECT_TRUE(Pass(room_).empty());
  // A second pass with the popup still pending: the request has to outlast every wait, not just
  // the first.
  EXPECT_TRUE(Run(room_).empty());
  popups.pendingPopups = 0;
  EXPECT_EQ(Run(room_), Lines{"execute after_popups"});
  // With nothing left waiting, the request is not renewed.
  EXPECT_EQ(triggers_.GetChecksRequested(), 0);
}

TEST_F(HOMActionTriggerTest, ARoomTriggerWaitsForARunningRoom) {
  triggers_.Prime("ready");
  EXPECT_TRUE(Pass(room_, TriggerPass::kNormal, RoomReady::kNo).empty());
  // The pass with kNo left both the entry and the request standing, so Run is enough once the room
  // is ready.
  EXPECT_EQ(Run(room_), Lines{"execute ready"});
}

// The pass after a load fires only the triggers marked for it, and leaves the next normal pass
// asked for.
TEST_F(HOMActionTriggerTest, ThePostLoadPassFiresOnlyPostLoadTriggers) {
  triggers_.Prime("plain");
  triggers_.Prime("after_load");
  // kNo does not hold after_load back, because that entry does not set WaitForRoom.
  EXPECT_EQ(Pass(room_, TriggerPass::kPostLoad, RoomReady::kNo), Lines{"execute after_load"});
  EXPECT_EQ(Run(room_), Lines{"execute plain"});
  EXPECT_TRUE(Primed().empty());
}

TEST_F(HOMActionTriggerTest, ATriggerPrimedWhileFiringIsExaminedInALaterPass) {
  triggers_.Prime("chain");
  // ADD_TRIGGER itself leaves no "execute" line, so an empty result shows that "second" did not
  // run in the pass that primed it.
  EXPECT_TRUE(Pass(room_).empty());
  EXPECT_EQ(Primed(), Lines{"second"});
  EXPECT_EQ(Pass(room_), Lines{"execute second"});
}

// A pass forced from a firing trigger's own actions would walk the list being walked, where the
// firing trigger still stands, and fire it again without end: it waits for the next pass instead.
TEST_F(HOMActionTriggerTest, APassForcedWhileFiringWaitsForTheNextPass) {
  triggers_.Prime("forcing");
  triggers_.Prime("plain");
  // The forced check starts no inner pass. The walk goes on to "plain", which fires once.
  EXPECT_EQ(Pass(room_), Lines{"execute plain"});
  EXPECT_TRUE(Primed().empty());
  // The forced check is still pending as a request, although both triggers are gone.
  EXPECT_EQ(triggers_.GetChecksRequested(), 1);
}

TEST_F(HOMActionTriggerTest, TheRoomUpdateRunsAPassAndEnteringAsksForOne) {
  triggers_.Prime("ready");
  room_.OnEnter(nullptr);
  ProbeJournal().clear();
  // The first update after entering does not fire "ready" yet. The request made by OnEnter stays
  // for the updates that follow.
  room_.Update(0.0f);
  EXPECT_TRUE(TakeRuns().empty());
  // A room shown outside the story fires nothing.
  room_.SetStandalone(hom::Standalone::kViewOnly);
  room_.Update(0.1f);
  EXPECT_TRUE(TakeRuns().empty());
  room_.SetStandalone(hom::Standalone::kNo);
  // Nothing has asked for a pass since OnEnter, so the update in the standalone room did not use
  // the request up.
  room_.Update(0.1f);
  EXPECT_EQ(TakeRuns(), Lines{"execute ready"});
}

// FORCE_TRIGGER runs a pass at once, without a request of its own.
TEST_F(HOMActionTriggerTest, TheTriggerKeywords) {
  // The actions run from left to right: both names are primed, then "any" is taken out again.
  room_.RunActions("ADD_TRIGGER[plain], ADD_TRIGGER[any], REMOVE_TRIGGER[any]", nullptr, hom::ActionTiming::kNow, "");
  EXPECT_EQ(Primed(), Lines{"plain"});
  // Empties the journal, so the next look at it shows the forced pass alone.
  TakeRuns();
  room_.RunActions("FORCE_TRIGGER", nullptr, hom::ActionTiming::kNow, "");
  EXPECT_EQ(TakeRuns(), Lines{"execute plain"});

  const struct {
    const char* actions;
    Lines lines;
  } cases[] = {
      {"ADD_TRIGGER", {"ADD_TRIGGER Action trigger needs Var1 set!"}},
      {"FORCE_TRIGGER[Nowhere]", {"FORCE_TRIGGER[Nowhere] No active room 'Nowhere' found!!"}},
      {"ADD_SEQUENCE", {"ADD_SEQUENCE Add Sequencec needs at least Var1 set!"}},
      {"ADD_SEQUENCE[walk|Nowhere]",
       {"ADD_SEQUENCE[walk|Nowhere] Add Sequence could not find an open room 'Nowhere' !!",
        "ADD_SEQUENCE[walk|Nowhere] Add Sequence needs a valid room!"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.actions);
    // Every case starts with an empty log, so the last one has to produce both of its messages in
    // a single run.
    log_.Clear();
    room_.RunActions(c.actions, nullptr, hom::ActionTiming::kNow, "");
    for (const std::string& line : c.lines) {
      EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "hom_action_trigger_actions", line)) << line;
    }
  }
}

TEST_F(HOMActionTriggerTest, NothingPrimedSavesFortyBytes) {
  TriggerImage expected;
  // This 7 is the record's version, not the number of slots, which happens to be the same. Tag and
  // version take 8 bytes, seven counts 28 and the end tag 4, which makes 40.
  expected.U32(0x48415400).U32(7);
  for (int slot = 0; slot < HOMActionTriggers::kSlotCount; ++slot) expected.U32(0);
  expected.U32(0x48414547);
  EXPECT_EQ(Saved(), expected.Bytes());
  EXPECT_EQ(expected.Size(), 40u);
}

TEST_F(HOMActionTriggerTest, TheRecordKeepsEverySlotInPrimingOrder) {
  triggers_.Prime("any");
  triggers_.Prime("plain");
  SelectProfile(6);
  triggers_.Prime(kLongestName);
  const std::string bytes = Saved();
  TriggerImage expected;
  expected.U32(0x48415400).U32(7).U32(2).Name("any").Name("plain");
  // An empty slot still writes its count, so five zeros stand between the lists of slots 0 and 6.
  for (int slot = 1; slot < 6; ++slot) expected.U32(0);
  expected.U32(1).Name(kLongestName).U32(0x48414547);
  EXPECT_EQ(bytes, expected.Bytes());

  // Emptied first, so whatever is primed afterwards comes from the record.
  triggers_.ClearAll();
  ASSERT_TRUE(Load(bytes));
  // Profile 6 is still selected here: the record holds the lists, not the choice of profile.
  EXPECT_EQ(Primed(), Lines{kLongestName});
  SelectProfile(0);
  EXPECT_EQ(Primed(), (Lines{"any", "plain"}));
}

// A name the record cannot hold is refused when primed, so it cannot stop the profile's saves.
TEST_F(HOMActionTriggerTest, ANameTooLongForTheRecordIsRefusedWhenPrimed) {
  triggers_.Prime(kLongName);
  triggers_.Prime("plain");
  EXPECT_EQ(Primed(), Lines{"plain"});
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "hom_action_trigger",
                              "Unable to prime action trigger " + kLongName + ", name too long!!"));
  TriggerImage expected;
  expected.U32(0x48415400).U32(7).U32(1).Name("plain");
  for (int slot = 1; slot < 7; ++slot) expected.U32(0);
  expected.U32(0x48414547);
  EXPECT_EQ(Saved(), expected.Bytes());
}

TEST_F(HOMActionTriggerTest, UnknownNamesAreDroppedWhenLoaded) {
  // Has to be gone afterwards, because a load replaces the lists and does not add to them.
  triggers_.Prime("any");
  TriggerImage image;
  // The count of 3 includes the names that get dropped. They must still be read in full, or the
  // counts of the later slots would be read from the wrong place.
  image.U32(0x48415400).U32(7).U32(3).Name("gone").Name("plain").Name("").U32(0).U32(0).U32(0).U32(0).U32(0).U32(0)
      .U32(0x48414547);
  ASSERT_TRUE(Load(image.Bytes()));
  EXPECT_EQ(Primed(), Lines{"plain"});
}

TEST_F(HOMActionTriggerTest, DamagedRecordsFailTheLoad) {
  TriggerImage sound;
  sound.U32(0x48415400).U32(7).U32(1).Name("plain");
  for (int slot = 1; slot < 7; ++slot) sound.U32(0);
  sound.U32(0x48414547);
  const std::string bytes = sound.Bytes();
  // The tag is at 0, the version at 4, the count of slot 0 at 8 and its name from 12. The record
  // has 47 bytes, so the end tag starts at 43.
  const auto patched = [&](size_t at, uint32_t value) {
    std::string damaged = bytes;
    damaged.replace(at, 4, std::string(reinterpret_cast<const char*>(&value), 4));
    return damaged;
  };
  // Cutting two bytes damages the end tag, by which time the lists have been read. The huge count
  // is not refused up front: "plain" is read and kept, and the load fails later, as the remaining
  // bytes cannot hold that many names.
  const struct {
    const char* what;
    std::string bytes;
    // The lists are emptied once the tag is read; what was read before the fault stays.
    Lines left;
  } cases[] = {
      {"tag", patched(0, 0x48415401), {"any"}},
      {"version", patched(4, 6), {}},
      {"end tag", patched(bytes.size() - 4, 0x47454148), {"plain"}},
      {"short", bytes.substr(0, bytes.size() - 2), {"plain"}},
      {"huge count", patched(8, 0xFFFFFFFF), {"plain"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    triggers_.ClearAll();
    // Serves as a marker: it survives only where the load stops at the tag, before the lists are
    // emptied.
    triggers_.Prime("any");
    EXPECT_FALSE(Load(c.bytes));
    EXPECT_EQ(Primed(), c.left);
  }
}

TEST_F(HOMActionTriggerTest, ALengthAbove249FailsTheLoad) {
  TriggerImage image;
  // The 250 characters really follow, so the name itself is complete. The record ends right after
  // it and would fail anyway, which is why the logged message has to be checked too.
  image.U32(0x48415400).U32(7).U32(1).U8(250).Raw(kLongName + '\0');
  EXPECT_FALSE(Load(image.Bytes()));
  EXPECT_TRUE(log_.HasMessage(MSG_FATAL, "hom_action_trigger", "Error reading action trigger length 250, too long!!"));
}

TEST_F(HOMActionTriggerTest, DeletingAProfileMovesTheLaterSlotsDown) {
  // One name per slot, so each list can be recognised after the move.
  const char* names[] = {"plain", "any", "all", "guarded", "ready", "chain", "second"};
  for (int slot = 0; slot < 7; ++slot) {
    SelectProfile(slot);
    triggers_.Prime(names[slot]);
  }
  triggers_.RemoveProfile(2);
  // Slot 2 held "all". The lists of slots 3 to 6 move to 2 to 5, and slot 6 is left empty.
  const Lines expected[] = {{"plain"}, {"any"}, {"guarded"}, {"ready"}, {"chain"}, {"second"}, {}};
  for (int slot = 0; slot < 7; ++slot) {
    SCOPED_TRACE(slot);
    SelectProfile(slot);
    EXPECT_EQ(Primed(), expected[slot]);
  }
  triggers_.ClearProfile(0);
  SelectProfile(0);
  EXPECT_TRUE(Primed().empty());
}

TEST_F(HOMActionTriggerTest, TheDumpListsTheCurrentProfilesTriggers) {
  triggers_.Prime("plain");
  triggers_.Prime("any");
  log_.Clear();
  triggers_.Dump();
  Lines texts;
  for (const LogCapture::Line& line : log_.Lines()) {
    if (line.level == MSG_COMMENT) texts.push_back(line.text);
  }
  // The title has 23 characters with its leading space and is padded to the width of the 80 dashes
  // above it.
  const std::string title = " PRIMED ACTION TRIGGERS" + std::string(80 - 23, ' ');
  const Lines expected = {std::string(80, '-'), title, " ", "    * plain", "    * any", " ",
                          " Total Triggers Primed: 2", " "};
  // Has to stop the test on a mismatch, since the loop uses the positions of expected to index
  // texts.
  ASSERT_EQ(texts.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    // The log puts text of its own around the message. Matching the "> " before it and the spaces
    // and bracket after it pins both ends, so a wrong indent or padding is noticed.
    EXPECT_NE(texts[i].find("> " + expected[i] + "  ["), std::string::npos) << texts[i];
  }
}

}  // namespace
