// The action sequences: step timing in a room, waiting on actions and dialogs, leaving and
// resuming, the record inside its chunk and the profile slots.
#include "hom/actions/hom_action_sequence.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/log.h"
#include "core/vfs.h"
#include "hom/actions/hom_action.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_registry.h"
#include "hom/data/action_data.h"
#include "hom/data/item_data.h"
#include "hom/data/room_data.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/byte_image.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_overlay.h"
#include "tests/support/fake_trigger_events.h"
#include "tests/support/keyword_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_actions.h"

namespace {

using hom::HOMActionSequences;
using hom::HOMRoom;
using Lines = std::vector<std::string>;

// Records of the same name are the steps of one sequence, in this order. A PROBE lives until it is
// finished or its time runs out and so holds the next step back; a PROBE_NOW is done at once.
// Instant steps are not waited for, Delay is in seconds, and "empty" has no action at all.
constexpr const char* kSequences = R"({
  { Name = "timed", Action = "PROBE[one]" },
  { Name = "timed", Action = "PROBE[two]", Delay = 2 },
  { Name = "timed", Action = "PROBE[three]" },
  { Name = "instant", Action = "PROBE[a]", Instant = true },
  { Name = "instant", Action = "PROBE[b]", Instant = true },
  { Name = "instant", Action = "PROBE[c]", Instant = true },
  { Name = "then_delay", Action = "PROBE_NOW[first]", Instant = true },
  { Name = "then_delay", Action = "PROBE_NOW[second]", Instant = true },
  { Name = "then_delay", Action = "PROBE_NOW[later]", Delay = 1.5 },
  { Name = "repeat", Action = "PROBE_NOW[r1]" },
  { Name = "repeat", Action = "PROBE[r2]", Repeat = true },
  { Name = "repeat", Action = "PROBE_NOW[r3]" },
  { Name = "nested", Action = "ADD_SEQUENCE[instant]" },
  { Name = "dialog", Action = "OPEN_DIALOG" },
  { Name = "dialog", Action = "PROBE_NOW[after_dialog]" },
  { Name = "empty" },
})";

// There is no "Cellar" here, so a saved state that names it cannot be restored.
constexpr const char* kRooms = R"({ { Name = "Hall", File = "hall.lua" }, { Name = "Attic", File = "attic.lua" } })";

// Queues a dialog overlay named "talk" and is done.
class OpenDialog : public hom::HOMAction {
 public:
  using HOMAction::HOMAction;
  // A static of the function, so the pointer given to the overlay stays good after the action is
  // gone.
  static std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
  }
  // The action is done at once and no longer holds the sequence back; what the next step waits for
  // is the dialog.
  void Execute() override {
    done = true;
    hom::HOMPopupManager::Instance().QueuePopup(std::make_unique<FakeOverlay>("talk", hom::kOverlayDialog, &Journal()),
                                                hom::OverlayPlace::kBack, "", "", "");
  }
};

// The sequence payload's bytes, built by hand.
class SequenceImage : public ByteWriter<SequenceImage> {
 public:
  // The length counts the closing zero: "timed" is written as 6 and six bytes. An empty name thus
  // has length 1, and a length of 0 is not a valid name.
  SequenceImage& Name(const std::string& name) { return U16(static_cast<uint16_t>(name.size() + 1)).Raw(name + '\0'); }
  // The order is the saved one: both names, the profile slot, the step counted from 0 and the rest
  // of the delay, where -1 stands for no delay running.
  SequenceImage& State(const std::string& sequence, const std::string& room, int32_t slot, int32_t step, float delay) {
    return Name(sequence).Name(room).I32(slot).I32(step).F32(delay);
  }
};

// The process's sequences over tables of the test's own, a keyword store on profile 0 and the
// room "Hall" with probe actions and the dialog keyword.
class HOMActionSequenceTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the tables exist when their raw pointers are
  // handed out. The room and item tables are set for the whole process, not for one object.
  HOMActionSequenceTest() {
    HOMRoom::UseRoomTable(rooms_.get());
    hom::HOMItem::UseItemTable(items_.get());
    sequences_.UseTable(table_.get());
    hom::HOMActionFactory& factory = hom::HOMActionFactory::Instance();
    RegisterProbes(factory);
    factory.Register(
        "OPEN_DIALOG",
        [](hom::HOMItem* item, const hom::ActionInfo* record, HOMRoom* room) -> std::unique_ptr<hom::HOMAction> {
          return std::make_unique<OpenDialog>(item, record, room);
        },
        hom::HOMActionFactory::Replace::kReplace);
    ProbeJournal().clear();
    Enter(hall_, "Hall");
  }
  // Unloading the hall hands its running sequences over as saved states, so it comes before the
  // reset that drops them. The table pointers are cleared at the end because the tables die with
  // the fixture.
  ~HOMActionSequenceTest() override {
    hall_.Unload();
    hom::HOMPopupManager::Instance().Reset();
    sequences_.Reset();
    hom::HOMActionFactory::Instance().Unregister("OPEN_DIALOG");
    hom::HOMItem::UseItemTable(nullptr);
    HOMRoom::UseRoomTable(nullptr);
  }

  // Sets name and record without the entry step, so nothing is resumed here; that is left to
  // Reenter.
  void Enter(HOMRoom& room, const std::string& name) {
    room.SetName(name);
    room.SetInfo(rooms_->Find(name));
  }
  // The room's entry step, which resumes its remembered sequences.
  void Reenter(HOMRoom& room) { room.OnLoaded(); }
  // One frame of the room: its actions, then its sequences.
  void Frame(float dt) {
    // Actions go first: a finished one is deleted here, so the sequence finds it gone and moves on
    // within the same frame.
    hall_.UpdateActions(dt);
    hall_.UpdateActionSequences(dt);
  }
  // The probes started since the last call.
  static Lines Started() {
    // Keeps the label behind "execute " (8 characters), so "execute one" gives "one", and drops
    // the "stop" lines. The journal is emptied too, which is why some tests call this just to
    // discard what has happened so far.
    Lines started;
    for (const std::string& line : ProbeJournal()) {
      if (line.rfind("execute ", 0) == 0) started.push_back(line.substr(8));
    }
    ProbeJournal().clear();
    return started;
  }
  // Finishes the live probe of that label; its runner deletes it in the next frame.
  static void Finish(const std::string& label) {
    // The registry lists live actions of other kinds too, so the cast may give null. Finish only
    // marks the probe; the deletion comes later, so the list does not change under the loop.
    for (hom::HOMAction* action : hom::HOMActionRegistry::Instance().GetActions()) {
      auto* probe = dynamic_cast<ProbeAction*>(action);
      if (probe && probe->Label() == label) probe->Finish();
    }
  }
  std::string Saved() {
    util::MemoryFile file;
    file.Open();
    EXPECT_TRUE(sequences_.Save(file));
    return WrittenBytes(file);
  }
  bool Load(const std::string& bytes) {
    vfs::FileData data;
    FillFileData(data, bytes);
    return sequences_.Load(data);
  }
  const hom::RoomInfo* Room(const std::string& name) { return rooms_->Find(name); }
  // Gives the table's own record, so the tests compare pointers: a restored state must refer to
  // the same record, not to one of equal name.
  const hom::ActionSequenceInfo* Sequence(const std::string& name) { return table_->Find(name); }

  LogCapture log_;
  DataFolder data_;
  // Stands after data_, which reads the three tables and must be built before them.
  std::unique_ptr<hom::ActionSequenceData> table_ = data_.Read<hom::ActionSequenceData>(kSequences);
  std::unique_ptr<hom::RoomData> rooms_ = data_.Read<hom::RoomData>(kRooms);
  std::unique_ptr<hom::ItemData> items_ = data_.Read<hom::ItemData>("{}");
  ScopedKeywordStore keywords_;
  RecordingItemStore itemStore_;
  FakeTriggerEvents events_;
  HOMActionSequences& sequences_ = HOMActionSequences::Instance();
  HOMRoom hall_;
};

TEST_F(HOMActionSequenceTest, StepsWaitForTheirActionsAndTheirDelays) {
  ASSERT_TRUE(hall_.AddActionSequence("timed"));
  // The first step runs inside AddActionSequence, without waiting for a frame.
  EXPECT_EQ(Started(), Lines{"one"});
  Frame(0.5f);
  Frame(0.5f);
  EXPECT_TRUE(Started().empty());
  // Once step 1's action has gone, step 2's delay runs two seconds.
  Finish("one");
  // This frame removes the action and starts the delay at its full 2 seconds. Its own 0.5 is not
  // taken off, or the next 1.9 would already have run step 2; the 0.2 after that brings the total
  // to 2.1.
  Frame(0.5f);
  Frame(1.9f);
  EXPECT_TRUE(Started().empty());
  Frame(0.2f);
  EXPECT_EQ(Started(), Lines{"two"});
  // Step 3 has no delay: it runs in the frame step 2's action goes.
  Frame(0.5f);
  EXPECT_TRUE(Started().empty());
  Finish("two");
  Frame(0.5f);
  EXPECT_EQ(Started(), Lines{"three"});
  Finish("three");
  Frame(0.5f);
  // The sequence ends when the action of its last step has gone, and a finished one leaves no
  // saved state.
  EXPECT_TRUE(hall_.GetActionSequences().empty());
  EXPECT_TRUE(sequences_.GetRunning().empty());
  EXPECT_TRUE(sequences_.GetSavedStates().empty());
}

TEST_F(HOMActionSequenceTest, InstantStepsRunInOneUpdateAndStartTheNextDelayInIt) {
  ASSERT_TRUE(hall_.AddActionSequence("instant"));
  // Even an instant first step runs alone when the sequence is added; the following ones wait for
  // the next update.
  EXPECT_EQ(Started(), Lines{"a"});
  Frame(0.1f);
  EXPECT_EQ(Started(), (Lines{"b", "c"}));
  // The last step is instant, so the sequence is over although its three probes are still alive.
  EXPECT_TRUE(hall_.GetActionSequences().empty());

  ASSERT_TRUE(hall_.AddActionSequence("then_delay"));
  EXPECT_EQ(Started(), Lines{"first"});
  Frame(0.1f);
  EXPECT_EQ(Started(), Lines{"second"});
  ASSERT_EQ(hall_.GetActionSequences().size(), 1u);
  // The delay starts in the update that ran "second" and keeps its full length: the 0.1 of that
  // frame is not taken off. It then runs out at 1.4 + 0.2 = 1.6 seconds.
  EXPECT_FLOAT_EQ(hall_.GetActionSequences()[0]->GetRemainingDelay(), 1.5f);
  Frame(1.4f);
  EXPECT_TRUE(Started().empty());
  Frame(0.2f);
  EXPECT_EQ(Started(), Lines{"later"});
}

TEST_F(HOMActionSequenceTest, LeavingDuringADelayRemembersItAndReenteringResumesIt) {
  ASSERT_TRUE(hall_.AddActionSequence("timed"));
  Finish("one");
  // The first frame removes "one" and starts the delay of 2 seconds, the second takes 0.5 off it,
  // which leaves the 1.5 that is remembered.
  Frame(0.5f);
  Frame(0.5f);
  Started();
  hall_.Deactivate();
  EXPECT_TRUE(hall_.GetActionSequences().empty());
  ASSERT_EQ(sequences_.GetSavedStates().size(), 1u);
  // Refers into the list that the re-entry empties, so it must not be used after Reenter.
  const HOMActionSequences::SavedState& state = sequences_.GetSavedStates()[0];
  EXPECT_EQ(state.sequence, Sequence("timed"));
  EXPECT_EQ(state.room, Room("Hall"));
  EXPECT_EQ(state.slot, 0);
  EXPECT_EQ(state.step, 1);
  EXPECT_FLOAT_EQ(state.remaining, 1.5f);

  // While remembered, the sequence cannot be added again.
  EXPECT_FALSE(hall_.AddActionSequence("timed"));
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "hom_action_sequence", "Action sequence 'timed' is already active in room Hall !!"));
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "hom_room", "Failed to add action sequence 'timed' to room!!"));

  // The delay goes on from 1.5 instead of starting over: 1.4 is too short, and 1.6 runs "two".
  Reenter(hall_);
  EXPECT_TRUE(sequences_.GetSavedStates().empty());
  ASSERT_EQ(hall_.GetActionSequences().size(), 1u);
  Frame(1.4f);
  EXPECT_TRUE(Started().empty());
  Frame(0.2f);
  EXPECT_EQ(Started(), Lines{"two"});
}

TEST_F(HOMActionSequenceTest, ARepeatStepRunsAgainOnReentry) {
  ASSERT_TRUE(hall_.AddActionSequence("repeat"));
  Frame(0.1f);
  EXPECT_EQ(Started(), (Lines{"r1", "r2"}));
  hall_.Deactivate();
  ASSERT_EQ(sequences_.GetSavedStates().size(), 1u);
  // A repeat step is remembered as itself, here "r2" at index 1. Without Repeat the next step is
  // remembered: "timed", left in its step 0, is saved as 1 in the round trip below.
  EXPECT_EQ(sequences_.GetSavedStates()[0].step, 1);
  EXPECT_LT(sequences_.GetSavedStates()[0].remaining, 0.0f);
  Reenter(hall_);
  // The step runs within the entry itself, before any frame.
  EXPECT_EQ(Started(), Lines{"r2"});
  Finish("r2");
  Frame(0.1f);
  EXPECT_EQ(Started(), Lines{"r3"});
}

TEST_F(HOMActionSequenceTest, ASequenceCannotBeAddedFromAStep) {
  // The add succeeds although its first step's action is refused: the outer sequence stays as the
  // one that is running, and no step is marked as running once the call has returned.
  ASSERT_TRUE(hall_.AddActionSequence("nested"));
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "hom_action_trigger_actions",
                              "ADD_SEQUENCE[instant] Add Sequence must not be spawned from another sequence!"));
  EXPECT_TRUE(Started().empty());
  EXPECT_EQ(sequences_.GetRunning().size(), 1u);
  EXPECT_FALSE(sequences_.IsStepRunning());
}

TEST_F(HOMActionSequenceTest, AStepThatOpensADialogWaitsUntilTheDialogIsRemoved) {
  hom::HOMPopupManager& popups = hom::HOMPopupManager::Instance();
  ASSERT_TRUE(hall_.AddActionSequence("dialog"));
  // Takes the dialog out of the queue. The action that asked for it is already done, so in the two
  // frames below only the dialog keeps "after_dialog" back.
  popups.Update(0.1f);
  Frame(0.1f);
  Frame(0.1f);
  EXPECT_TRUE(Started().empty());
  hom::HOMOverlay* talk = popups.FindPopup("talk", hom::kOverlayDialog, nullptr);
  ASSERT_NE(talk, nullptr);
  talk->Close("");
  popups.Update(0.1f);
  Frame(0.1f);
  EXPECT_EQ(Started(), Lines{"after_dialog"});
}

TEST_F(HOMActionSequenceTest, CreateRefusesWhatCannotRun) {
  const struct {
    const char* name;
    HOMRoom* room;
  } cases[] = {{"", &hall_}, {"unknown", &hall_}, {"empty", &hall_}, {"timed", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(sequences_.Create(c.name, c.room), nullptr);
  }
  EXPECT_FALSE(hall_.AddActionSequence("unknown"));
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "hom_room", "Failed to add action sequence 'unknown' to room!!"));
}

TEST_F(HOMActionSequenceTest, NoStatesSaveTwelveBytesAndStatesRoundTrip) {
  // Tag, a reserved zero and the number of states, four bytes each. The tag is written with its
  // lowest byte first, so 0x41534551 reads as "QESA" in the file.
  EXPECT_EQ(Saved(), SequenceImage().U32(0x41534551).U32(0).U32(0).Bytes());
  EXPECT_EQ(Saved().substr(0, 4), std::string("QESA"));

  ASSERT_TRUE(hall_.AddActionSequence("timed"));
  hall_.Deactivate();
  // The state of the hall already exists and keeps slot 0; the attic's sequence is added under
  // profile 4 and saved with that.
  keywords_.Store().GetHeader().currentProfile = 4;
  HOMRoom attic;
  Enter(attic, "Attic");
  ASSERT_TRUE(attic.AddActionSequence("repeat"));
  // Unloading a room remembers its sequences just as leaving it does.
  attic.Unload();
  const std::string bytes = Saved();
  const SequenceImage expected =
      SequenceImage().U32(0x41534551).U32(0).U32(2).State("timed", "Hall", 0, 1, -1.0f).State("repeat", "Attic", 4, 1, -1.0f);
  EXPECT_EQ(bytes, expected.Bytes());

  ASSERT_TRUE(Load(bytes));
  // Two and not four: loading replaces the states in memory instead of adding to them.
  ASSERT_EQ(sequences_.GetSavedStates().size(), 2u);
  EXPECT_EQ(sequences_.GetSavedStates()[1].sequence, Sequence("repeat"));
  EXPECT_EQ(sequences_.GetSavedStates()[1].room, Room("Attic"));
  EXPECT_EQ(sequences_.GetSavedStates()[1].slot, 4);
  EXPECT_EQ(Saved(), bytes);
}

TEST_F(HOMActionSequenceTest, StatesOfDataThatIsGoneOrBadAreDroppedWithTheirLines) {
  const std::string longest(1022, 'x');
  const SequenceImage image = SequenceImage()
                                  .U32(0x41534551)
                                  .U32(0)
                                  .U32(5)
                                  .State("timed", "Hall", 6, 2, 0.5f)
                                  .State("gone", "Hall", 0, 0, -1.0f)
                                  .State("timed", "Cellar", 0, 0, -1.0f)
                                  .State("", "Hall", 0, 0, -1.0f)
                                  .State(longest, "Hall", 7, 0, -1.0f);
  // The longest name (1023 bytes with its zero) is read; its state goes for its slot.
  ASSERT_TRUE(Load(image.Bytes()));
  ASSERT_EQ(sequences_.GetSavedStates().size(), 1u);
  // Slot 6 is accepted and slot 7 is not, which marks the upper end of the range.
  EXPECT_EQ(sequences_.GetSavedStates()[0].slot, 6);
  EXPECT_TRUE(log_.HasMessage(MSG_WARNING, "hom_action_sequence",
                              "Failed to restore action sequence gone,Hall due to data that may no longer exist!!"));
  EXPECT_TRUE(log_.HasMessage(MSG_WARNING, "hom_action_sequence",
                              "Failed to restore action sequence timed,Cellar due to data that may no longer exist!!"));
  // An empty name is an error in the payload itself, while an unknown one is a warning, since the
  // data may have changed after the save.
  EXPECT_TRUE(log_.HasMessage(MSG_ERROR, "hom_action_sequence", "Failed to restore action sequence ,Hall !!"));
}

// One state whose name the reader would refuse is left out, so the others still load.
TEST_F(HOMActionSequenceTest, AStateWithANameTooLongToReadBackIsNotSaved) {
  // With its zero this makes 1024 bytes, one more than the reader takes.
  const std::string tooLong(1023, 'x');
  std::string records;
  // Two steps each, so a sequence left during its first step has a next one to remember.
  for (const std::string& name : {std::string("timed"), tooLong}) {
    records += "{ Name = '" + name + "', Action = 'PROBE[one]' }, { Name = '" + name + "', Action = 'PROBE[two]', Delay = 2 },";
  }
  const std::unique_ptr<hom::ActionSequenceData> table = data_.Read<hom::ActionSequenceData>("{" + records + "}");
  sequences_.UseTable(table.get());
  ASSERT_TRUE(hall_.AddActionSequence("timed"));
  ASSERT_TRUE(hall_.AddActionSequence(tooLong));
  hall_.Deactivate();
  // Both states are kept in memory; the long name is held back when the payload is written.
  ASSERT_EQ(sequences_.GetSavedStates().size(), 2u);

  const std::string bytes = Saved();
  // The log's buffer takes the name in pieces: the line's end tells it.
  EXPECT_EQ(log_.Count(MSG_ERROR, ",Hall, name too long!!"), 1);
  // Loading works because the saved count covers just the states that were written.
  ASSERT_TRUE(Load(bytes));
  ASSERT_EQ(sequences_.GetSavedStates().size(), 1u);
  EXPECT_EQ(sequences_.GetSavedStates()[0].sequence, table->Find("timed"));
  // The local table dies with this test, so the sequences go back to the fixture's table first.
  sequences_.UseTable(table_.get());
}

TEST_F(HOMActionSequenceTest, DamagedPayloadsFailTheLoad) {
  // A good header that promises one state, so the cases built on it fail in the state and not
  // before.
  const std::string head = SequenceImage().U32(0x41534551).U32(0).U32(1).Bytes();
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"short", "QES"},
      {"tag", SequenceImage().U32(0x41534552).U32(0).U32(0).Bytes()},
      {"reserved", SequenceImage().U32(0x41534551).U32(1).U32(0).Bytes()},
      {"length 0", head + SequenceImage().U16(0).Bytes()},
      {"length 1024", head + SequenceImage().U16(1024).Raw(std::string(1024, 'x')).Bytes()},
      {"cut state", head + SequenceImage().State("timed", "Hall", 0, 1, 1.0f).Cut(20).Bytes()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    vfs::FileData data;
    FillFileData(data, c.bytes);
    // A damaged payload leaves no states behind, not even those read before the damage.
    EXPECT_FALSE(sequences_.Load(data));
    EXPECT_TRUE(sequences_.GetSavedStates().empty());
  }
  // Fewer than four bytes: the reader stands at the end.
  vfs::FileData data;
  FillFileData(data, "QES");
  sequences_.Load(data);
  EXPECT_EQ(data.Remaining(), 0u);
}

TEST_F(HOMActionSequenceTest, ProfileMaintenance) {
  const SequenceImage image = SequenceImage()
                                  .U32(0x41534551)
                                  .U32(0)
                                  .U32(4)
                                  .State("timed", "Hall", 1, 0, -1.0f)
                                  .State("timed", "Hall", 2, 0, -1.0f)
                                  .State("repeat", "Hall", 3, 0, -1.0f)
                                  .State("instant", "Attic", 6, 0, -1.0f);
  ASSERT_TRUE(Load(image.Bytes()));
  // Drops the states of slot 2 and moves the higher slots down by one: 1 stays, 3 becomes 2 and 6
  // becomes 5.
  sequences_.RemoveProfile(2);
  std::vector<int> slots;
  for (const HOMActionSequences::SavedState& state : sequences_.GetSavedStates()) slots.push_back(state.slot);
  EXPECT_EQ(slots, (std::vector<int>{1, 2, 5}));
  // Slot 5 is the former 6, the state of "instant".
  sequences_.ClearProfile(5);
  EXPECT_EQ(sequences_.GetSavedStates().size(), 2u);
  sequences_.ClearAll();
  EXPECT_TRUE(sequences_.GetSavedStates().empty());
}

}  // namespace
