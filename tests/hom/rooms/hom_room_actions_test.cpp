// A room's action strings: several names in one text, requests deferred to the next update or
// kept for the next visit, the "delayed_actions" text that carries kept requests in the save,
// and the room's update that runs them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hom/actions/hom_action_factory.h"
#include "hom/data/item_data.h"
#include "hom/data/room_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/rooms/hom_room.h"
#include "hom/story/hom_goal_manager.h"
#include "hom/save/hom_game_rms.h"
#include "hom/save/hom_item_state_store.h"
#include "ui/input/mouse_manager.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/keyword_store.h"
#include "tests/support/probe_actions.h"
#include "tests/support/recording_room_seams.h"

namespace {

using hom::ActionTiming;
using hom::HOMItem;
using hom::HOMRoom;
using hom::NextVisit;
using Lines = std::vector<std::string>;

// The entry is looked up under the room's name plus this key, so it must be the same key the room
// itself writes when it is left.
constexpr const char* kDelayedActions = "delayed_actions";

// Keeps the seams by reference, so they must outlive it; the fixture declares seams_ before
// options_ for that reason.
class SeamOptions : public hom::HOMSysOpt {
 public:
  explicit SeamOptions(RecordingRoomSeams& seams) : seams_(seams) {}
  std::unique_ptr<hom::HOMAmbientPlayer> CreateAmbientPlayer() override { return seams_.MakeAmbient(); }

 private:
  RecordingRoomSeams& seams_;
};

// A cellar whose entry runs "enter", probe actions, a keyword store whose string data keeps the
// room's text, and the room seams recording.
class HOMRoomActionsTest : public ::testing::Test {
 protected:
  // The tables are lent to the room and item classes as raw pointers, so they are read first and
  // stay owned by the fixture.
  HOMRoomActionsTest() {
    // Every load therefore queues PROBE_NOW[enter], which is why the tests expect it ahead of
    // their own requests.
    rooms_ = data_.Read<hom::RoomData>(R"({ { Name = "Cellar", File = "cellar.lua", OnEnter = "PROBE_NOW[enter]" } })");
    items_ = data_.Read<hom::ItemData>("{}");
    data_.Write("cellar.lua", "Info = { Width = 800, Height = 600 }\nLayers = {}");
    HOMRoom::UseRoomTable(rooms_.get());
    hom::HOMItem::UseItemTable(items_.get());
    // The journal is shared by all tests in the program, so lines left by an earlier one would
    // spoil the comparisons.
    ProbeJournal().clear();
    RegisterProbes(hom::HOMActionFactory::Instance());
  }
  ~HOMRoomActionsTest() override {
    // The body runs before any member is destroyed, so the room is unloaded while its tables,
    // actions and keyword store are still in place.
    room_.Unload();
    // The goal manager a keyword refresh of the room made goes with the test.
    HOMGoalManager::DestroyInstance();
    // What the items recorded of themselves stays out of the next test.
    hom::HOMItemStateStore::DefaultStore().Clear();
    hom::HOMActionFactory::Instance().Reset();
    // The lent tables are taken back here because rooms_ and items_ are freed right after this
    // body.
    hom::HOMItem::UseItemTable(nullptr);
    HOMRoom::UseRoomTable(nullptr);
  }

  // The room left and loaded again, as a later visit.
  void Revisit() {
    // Leaving writes the kept requests to the save and loading reads them back, so the order
    // matters. The ASSERT ends only this helper on failure; the calling test goes on.
    room_.Deactivate();
    room_.Unload();
    ASSERT_TRUE(room_.Load("Cellar"));
  }
  std::string Stored() {
    std::string text;
    keywords_.Store().GetStringData().GetString("Cellar", kDelayedActions, text, nullptr, nullptr, 2);
    return text;
  }
  // Plants a text as if an earlier visit had left it; it has to be there before the load that
  // should restore it.
  void Store(const std::string& text) { keywords_.Store().GetStringData().SetString("Cellar", kDelayedActions, text); }

  RecordingRoomSeams seams_;
  SeamOptions options_{seams_};
  DataFolder data_;
  std::unique_ptr<hom::RoomData> rooms_;
  std::unique_ptr<hom::ItemData> items_;
  ScopedKeywordStore keywords_;
  // Declared last and so destroyed first, before the store, tables and options it works with.
  HOMRoom room_;
};

TEST_F(HOMRoomActionsTest, NamesCutAtSpacesCommasAndSemicolonsRunInOrderWithTheirBrackets) {
  // The space inside the last pair of brackets does not cut, so this text holds four names and not
  // five. The room was never loaded, so no entry action shows up in the journal.
  room_.RunActions("PROBE_NOW[a] PROBE_NOW[b],PROBE_NOW[c];PROBE_NOW[d e]", nullptr, ActionTiming::kNow, "");
  EXPECT_EQ(ProbeJournal(), (Lines{"execute a", "stop a", "execute b", "stop b", "execute c", "stop c",
                                   "execute d e", "stop d e"}));
  ProbeJournal().clear();
  room_.RunActions("", nullptr, ActionTiming::kDeferred, "");
  // An unknown name is dropped without a journal line, and the empty text above queues nothing
  // although it asks to be deferred.
  room_.RunActions("NO_SUCH_ACTION", nullptr, ActionTiming::kNow, "");
  EXPECT_TRUE(room_.GetDeferredActions().empty());
  EXPECT_TRUE(ProbeJournal().empty());
}

TEST_F(HOMRoomActionsTest, ARequestKeptForTheNextVisitRunsOnlyAfterTheNextLoadAndOnlyThen) {
  ASSERT_TRUE(room_.Load("Cellar"));
  room_.RunActions("PROBE_NOW[later]", nullptr, ActionTiming::kDeferred, "", NextVisit::kKeep);
  // Three updates pass to show that the kept request stays in the list while the entry action runs
  // and goes.
  for (int frame = 0; frame < 3; ++frame) room_.UpdateActions(0.1f);
  EXPECT_EQ(ProbeJournal(), (Lines{"execute enter", "stop enter"}));
  EXPECT_EQ(room_.GetDeferredActions(), Lines{"PROBE_NOW[later]"});

  Revisit();
  // The entry action is queued ahead of what the save brings back.
  EXPECT_EQ(room_.GetDeferredActions(), (Lines{"PROBE_NOW[enter]", "PROBE_NOW[later]"}));
  // Restored, the text has left the save.
  EXPECT_EQ(Stored(), "");
  ProbeJournal().clear();
  room_.UpdateActions(0.1f);
  EXPECT_EQ(ProbeJournal(), (Lines{"execute enter", "stop enter", "execute later", "stop later"}));

  // Left with nothing pending, the next visit restores nothing again.
  Store("PROBE_NOW[stale]");
  // Leaving with an empty list overwrites the planted text before the load could read it, so only
  // the entry action is queued.
  Revisit();
  EXPECT_EQ(room_.GetDeferredActions(), Lines{"PROBE_NOW[enter]"});
}

TEST_F(HOMRoomActionsTest, ARequestKeptWhenTheRoomIsLeftComesBackWithItOnceAndLeavingAgainKeepsNothing) {
  ASSERT_TRUE(room_.Load("Cellar"));
  // Runs the entry action first, so that the kept request is the only one pending when the room is
  // left.
  room_.UpdateActions(0.1f);
  room_.RunActions("PROBE_NOW[later]", nullptr, ActionTiming::kDeferred, "", NextVisit::kKeep);
  room_.Deactivate();
  EXPECT_EQ(Stored(), "PROBE_NOW[later]");

  ProbeJournal().clear();
  // The room was not unloaded in between, yet the request comes back once, not once from memory
  // and once from the save.
  room_.Activate();
  EXPECT_EQ(room_.GetDeferredActions(), Lines{"PROBE_NOW[later]"});
  EXPECT_EQ(Stored(), "");
  // The second update shows that a request that has come back runs once and is then gone.
  room_.UpdateActions(0.1f);
  room_.UpdateActions(0.1f);
  EXPECT_EQ(ProbeJournal(), (Lines{"execute later", "stop later"}));

  room_.Deactivate();
  EXPECT_EQ(Stored(), "");
  room_.Activate();
  EXPECT_TRUE(room_.GetDeferredActions().empty());
}

TEST_F(HOMRoomActionsTest, TheSavedTextJoinsRequestsWithTheirTargetsAndLeavesOutTheEntryActions) {
  // Requests are joined with "@" and a target goes in braces only when there is one. The separator
  // after A is written before the entry action behind it is left out, hence "A@". The entry action
  // is recognised whatever its case.
  const struct Case {
    const char* what;
    Lines kept;
    Lines targets;
    std::string text;
  } cases[] = {
      {"a target, then none", {"A", "B"}, {"T", ""}, "A{T}@B"},
      {"the entry actions last", {"A", "PROBE_NOW[enter]"}, {"", ""}, "A@"},
      {"the entry actions only", {"probe_now[ENTER]"}, {""}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(room_.Load("Cellar"));
    // From the second case on, the load restores the text of the case before. This update empties
    // the list; otherwise A and B of the first case would be saved again with the second.
    room_.UpdateActions(0.0f);
    for (size_t i = 0; i < c.kept.size(); ++i) {
      room_.RunActions(c.kept[i], nullptr, ActionTiming::kDeferred, c.targets[i], NextVisit::kKeep);
    }
    room_.Deactivate();
    EXPECT_EQ(Stored(), c.text);
    room_.Unload();
  }
}

TEST_F(HOMRoomActionsTest, AStoredTextComesBackAsRequestsWithTheirTargets) {
  // The text is cut at "@" and empty pieces are dropped, so "A{T}@B@" gives A with target T, then
  // B. A brace counts as the start of a target only when a name stands before it and a closing
  // brace follows; otherwise the whole piece is the name.
  const struct Case {
    const char* what;
    std::string stored;
    Lines restored;
    // The requests written back when the room is left at once.
    std::string rewritten;
  } cases[] = {
      {"a target, then none, then a trailing separator", "A{T}@B@", {"A", "B"}, "A{T}@B"},
      {"separators only", "@", {}, ""},
      {"an opening brace without a closing one", "W{V", {"W{V"}, "W{V"},
      {"a brace as the first character", "{Z}", {"{Z}"}, "{Z}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Store(c.stored);
    ASSERT_TRUE(room_.Load("Cellar"));
    Lines expected{"PROBE_NOW[enter]"};
    expected.insert(expected.end(), c.restored.begin(), c.restored.end());
    EXPECT_EQ(room_.GetDeferredActions(), expected);
    // The list of names does not show targets, so writing the requests back is what proves that T
    // was kept. The entry action pending in front leaves neither its name nor a separator.
    room_.Deactivate();
    EXPECT_EQ(Stored(), c.rewritten);
    room_.Unload();
  }
}

TEST_F(HOMRoomActionsTest, AnUpdateWithoutTimeRunsNoRequestAndClearsThePointerItems) {
  ASSERT_TRUE(room_.Load("Cellar"));
  auto lamp = std::make_unique<FakeItem>(&room_);
  // As large as the room, so the pointer set below at its middle is over the lamp and only the
  // missing time can explain an empty pointer item.
  lamp->Init("lamp", "", 0, 0, 800, 600, 1, "");
  lamp->SetVisible(true);
  lamp->SetActive(true);
  // The room takes ownership of the lamp on the next line; this pointer stays for the comparisons.
  HOMItem* placed = lamp.get();
  room_.AddItem(std::move(lamp));
  input::MouseManager::Instance().MouseMove(0, Vec2(0.5f, 0.5f));
  // Set by hand, so that the update has something to clear.
  room_.SetPointerItem(0, placed);
  room_.SortItems(hom::SortTiming::kLater);
  room_.RunActions("PROBE_NOW[later]", nullptr, ActionTiming::kDeferred, "");

  room_.Update(0.0f);
  EXPECT_TRUE(ProbeJournal().empty());
  EXPECT_EQ(room_.GetDeferredActions(), (Lines{"PROBE_NOW[enter]", "PROBE_NOW[later]"}));
  EXPECT_EQ(room_.GetPointerItem(0), nullptr);
  EXPECT_FALSE(room_.IsSortPending());
  EXPECT_TRUE(room_.HasChanged());
  // Items are still updated without time: a deleted one is set aside.
  placed->SetDeleted(true);
  room_.Update(0.0f);
  EXPECT_EQ(room_.GetDeletedItems(), std::vector<HOMItem*>{placed});
  EXPECT_TRUE(room_.HasChanged());

  // The same requests run, in the order they were queued, as soon as time passes.
  room_.Update(0.1f);
  EXPECT_EQ(ProbeJournal(), (Lines{"execute enter", "stop enter", "execute later", "stop later"}));
  EXPECT_TRUE(room_.GetDeferredActions().empty());
  // The mouse manager is shared between tests, so its pointer is moved back.
  input::MouseManager::Instance().MouseMove(0, Vec2());
}

TEST_F(HOMRoomActionsTest, WithTimeEachPointerTakesTheItemUnderIt) {
  ASSERT_TRUE(room_.Load("Cellar"));
  auto lamp = std::make_unique<FakeItem>(&room_);
  // Covers the left 400 of 800 pixels, so a pointer at 0.25 is on the lamp and one at 0.75 is
  // beside it.
  lamp->Init("lamp", "", 0, 0, 400, 600, 1, "");
  lamp->SetVisible(true);
  lamp->SetActive(true);
  HOMItem* placed = lamp.get();
  room_.AddItem(std::move(lamp));
  input::MouseManager& mouse = input::MouseManager::Instance();
  mouse.MouseMove(0, Vec2(0.25f, 0.5f));
  room_.Update(0.1f);
  EXPECT_EQ(room_.GetPointerItem(0), placed);
  mouse.MouseMove(0, Vec2(0.75f, 0.5f));
  room_.Update(0.1f);
  EXPECT_EQ(room_.GetPointerItem(0), nullptr);
  mouse.MouseMove(0, Vec2());
}

}  // namespace
