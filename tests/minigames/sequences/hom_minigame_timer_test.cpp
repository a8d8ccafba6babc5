// The timer game: its dials and videos, the clicks they time, the round's items, the hint and the
// outside win, the bad data it logs and its round snapshot.
#include "minigames/sequences/hom_minigame_timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/familybases/hom_family_save_kinds.h"
#include "hom/items/kinds/hom_item_vfxentry.h"
#include "hom/minigame/hom_minigame_save_kinds.h"
#include "hom/minigame/hom_minigame_save_store.h"
#include "hom/save/hom_game_rms.h"
#include "hom/save/keyword_data.h"
#include "tests/minigames/sequences/selection_fixture.h"
#include "tests/support/app_fakes.h"

namespace selection_test {
namespace {

using Timer = hom::HOMMinigameTimer;

// A video item whose current frame the test sets; it counts its resets.
class FakeVideoItem : public hom::HOMItemVFXEntry {
 public:
  explicit FakeVideoItem(hom::HOMRoom* room) : HOMItemVFXEntry(room, "video") {}
  // Returns the frame a test has set, so a target range can be checked at its exact edges without
  // playing a video.
  int GetCurrentFrame() const override { return frame; }
  void ResetToDefaults() override { ++resets; }
  int frame = 0;
  int resets = 0;
};

// Items "a" … "e", the dials "d1", "d2" and the video "v"; the record "clock" of one item per
// round over three rounds.
class TimerTest : public ::testing::Test {
 protected:
  // Sets up the room and the record but no game, since each test first lists its entries. The
  // random seed is fixed here so that the sets drawn are the same in every run.
  TimerTest() {
    room_.SetPixelSize(800, 600);
    record_.Name = "clock";
    record_.Type = "timer";
    record_.ItemList = "clocks";
    record_.ItemC = 1;
    record_.Rounds = 3;
    CRandSeed(1);
    ResetProbeItemAnims();
    for (const char* name : {"a", "b", "c", "d1", "d2"}) AddItem(name);
    auto video = std::make_unique<FakeVideoItem>(&room_);
    video->Init("v", "", 700, 100, 60, 60, 2, "");
    // The room takes ownership on the next line, so the plain pointer is kept first. It is valid
    // as long as the item stays in the room.
    video_ = video.get();
    room_.AddItem(std::move(video));
  }
  ~TimerTest() override {
    if (game_) {
      // The game is detached, ended and destroyed first, while the UI, the room and the item lists
      // are still there.
      game_->SetUI(nullptr);
      game_->EndGame();
    }
    game_.reset();
    // The room tables hold a plain pointer to lists_, which dies with this fixture, so it is
    // withdrawn before the next test.
    hom::RoomTables::UseItemLists(nullptr);
    ResetProbeItemAnims();
  }
  void AddItem(const std::string& name) {
    auto item = std::make_unique<FakeItem>(&room_);
    // Items stand in a row 80 pixels apart and 60 wide, so they do not overlap: with three items
    // already in the room the next one starts at 20 + 240 = 260.
    item->Init(name, "", 20 + 80 * static_cast<int>(room_.GetItems().size()), 100, 60, 60, 2, "");
    item->SetActive(true);
    // Each record is allocated on its own, so the pointer given to the item stays valid when the
    // vector grows.
    records_.push_back(std::make_unique<hom::ItemInfo>());
    records_.back()->Name = name;
    item->UseRecord(records_.back().get());
    room_.AddItem(std::move(item));
  }
  void ListEntries(const std::vector<std::string>& fields) {
    std::string table = "{";
    // Each entry gets the list name "clocks", which the record's ItemList asks for.
    for (const std::string& entry : fields) table += " { Name = \"clocks\", " + entry + " },";
    lists_ = data_.Read<hom::ItemListData>(table + " }");
    // Each read makes a new object, so the pointer in the tables is set again every time.
    hom::RoomTables::UseItemLists(lists_.get());
  }
  // Two dials on target from 0° to 180° and the selectables a (timed by d1) and b (by d2).
  void ListDials() {
    // The second dial writes its kind in capitals, which shows that case does not matter.
    ListEntries({"Item = \"d1\", Params = \"Timer['rotate'],Angle1[0],Angle2[180],Time[4]\"",
                 "Item = \"d2\", Params = \"Timer['ROTATE'],Angle1[0],Angle2[180],Time[4]\"",
                 "Item = \"a\", Params = \"UseTimer['d1']\"", "Item = \"b\", Params = \"UseTimer['d2']\""});
  }
  // Stops after Setup, so that a test can look at the game, for example at a restored round,
  // before it starts. A game left from an earlier call is ended first.
  Timer& Make(const std::string& parameters = std::string()) {
    record_.Parameters.Parse(parameters, true);
    if (game_) {
      game_->SetUI(nullptr);
      game_->EndGame();
    }
    game_ = std::make_unique<Timer>(&room_);
    holder_.game = game_.get();
    game_->SetHolder(&holder_);
    game_->SetUI(&ui_);
    game_->Setup(&record_);
    return *game_;
  }
  Timer& Start(const std::string& parameters = std::string()) {
    Make(parameters);
    game_->StartGame();
    // A tick of no length lets the game do its first frame's work while the dials stay where they
    // are.
    game_->Tick(0.0f);
    return *game_;
  }
  hom::HOMItem* Find(const std::string& name) const { return room_.FindItem(name, hom::NeighbourSearch::kThisRoom); }
  Entry* EntryOf(const std::string& name) const { return game_->FindEntry(Find(name)); }
  // Matches by item, since a timer belongs to a dial or a video. It gives null for an item without
  // a timer, so tests that read through the result must have listed one.
  Timer::TIMER* TimerOf(const std::string& name) const {
    for (const auto& timer : game_->GetTimers()) {
      if (timer->item.Get() == Find(name)) return timer.get();
    }
    return nullptr;
  }
  int Click(const std::string& name) { return game_->OnItemClicked(Find(name)); }
  void SetCorrect(const std::vector<std::string>& names) {
    std::vector<Entry*> set;
    for (const std::string& name : names) set.push_back(EntryOf(name));
    // Overwrites the drawn set in place, which takes chance out of the test. The names must belong
    // to entries, because EntryOf gives null for the others.
    const_cast<std::vector<Entry*>&>(game_->GetCorrectSet()) = set;
  }
  void Turn(const std::string& dial, float degrees) { Find(dial)->SetRotation(degrees, hom::RotationTarget::kItem); }
  // A timer kind over a list entry with those Params, standing alone.
  std::unique_ptr<Timer::TIMER> MakeTimer(const std::string& kind, const std::string& params, hom::HOMItem* item) {
    // The timer is created from a plain pointer to this entry, so a member keeps the entry alive.
    // The next call replaces it, so a test should be done with one timer before it makes another.
    standalone_ = std::make_unique<hom::ItemListEntry>();
    standalone_->Params.Parse(params, false);
    return Timer::TIMER_KINDS::Instance().Create(kind, standalone_.get(), item);
  }

  // Declared first, so it is built before the room and destroyed after it.
  RecordingGraphics graphics_{800, 600};
  LogCapture log_;
  RecordingItemStore store_;
  DataFolder data_;
  SelectionRoom room_;
  MessageUI ui_{&room_};
  RoundHolder holder_;
  hom::MinigameInfo record_;
  std::unique_ptr<hom::ItemListData> lists_;
  std::vector<std::unique_ptr<hom::ItemInfo>> records_;
  std::unique_ptr<hom::ItemListEntry> standalone_;
  // Not owned: the room holds the item.
  FakeVideoItem* video_ = nullptr;
  std::unique_ptr<Timer> game_;
};

TEST_F(TimerTest, TheDialSectorCountsAcrossZero) {
  // From 300 to 30 the sector runs across zero, so 310 and 10 are in it and 180 is not. A start of
  // -60 takes in 310 as 300 does. With -900 the end still holds: 20 is in and 31 is out.
  const struct {
    const char* params;
    float rotation;
    bool onTarget;
  } cases[] = {{"Angle1[90],Angle2[90]", 90.0f, true},   {"Angle1[90],Angle2[90]", 0.0f, true},
               {"Angle1[90],Angle2[90]", 200.0f, false}, {"Angle1[300],Angle2[30]", 310.0f, true},
               {"Angle1[300],Angle2[30]", 10.0f, true},  {"Angle1[300],Angle2[30]", 180.0f, false},
               {"Angle1[-60],Angle2[30]", 310.0f, true}, {"Angle1[-900],Angle2[30]", 20.0f, true},
               {"Angle1[-900],Angle2[30]", 31.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.params) + " at " + std::to_string(c.rotation));
    std::unique_ptr<Timer::TIMER> timer = MakeTimer("rotate", c.params, Find("d1"));
    ASSERT_NE(timer, nullptr);
    // The timer was never started; being on target depends only on how the item stands.
    Turn("d1", c.rotation);
    EXPECT_EQ(timer->IsOnTarget(), c.onTarget);
  }
}

TEST_F(TimerTest, ADialWithoutATimeTurnsOncePerFiveSeconds) {
  // A time of zero and a missing time both fall back to five seconds, so one second turns the dial
  // by 360 / 5 = 72 degrees.
  for (const char* params : {"Time[0]", ""}) {
    SCOPED_TRACE(params);
    Turn("d1", 0.0f);
    std::unique_ptr<Timer::TIMER> timer = MakeTimer("Rotate", params, Find("d1"));
    timer->Update(1.0f);
    // Before Start an update must not move the dial, and the same holds again after Stop.
    EXPECT_EQ(Find("d1")->GetRotation(), 0.0f);
    timer->Start();
    timer->Update(1.0f);
    EXPECT_NEAR(Find("d1")->GetRotation(), 72.0f, 0.01f);
    timer->Stop();
    timer->Update(1.0f);
    EXPECT_NEAR(Find("d1")->GetRotation(), 72.0f, 0.01f);
  }
  // An unknown kind gives null, so callers have to check before they use the timer.
  EXPECT_EQ(MakeTimer("sundial", "", Find("d1")), nullptr);
}

TEST_F(TimerTest, AVideoTimerPausesAndResumesItsItemAndCountsInItsFrames) {
  std::unique_ptr<Timer::TIMER> timer = MakeTimer("VIDEO", "Frames['10-20']", video_);
  // Paused by hand, so that Start has something to resume.
  video_->SetPaused(true);
  timer->Start();
  EXPECT_FALSE(video_->IsPaused());
  EXPECT_TRUE(timer->running);
  // Both ends belong to the range: 10 and 20 are on target, 9 and 21 are not.
  for (const auto& [frame, onTarget] : std::vector<std::pair<int, bool>>{{9, false}, {10, true}, {20, true}, {21, false}}) {
    video_->frame = frame;
    EXPECT_EQ(timer->IsOnTarget(), onTarget) << frame;
  }
  timer->Stop();
  EXPECT_TRUE(video_->IsPaused());
  EXPECT_EQ(video_->resets, 0);
  timer->resetOnStop = true;
  // The timer is already stopped, and a further Stop still resets the item once the switch is set.
  timer->Stop();
  EXPECT_EQ(video_->resets, 1);
  // A timer over an item that is no video is never on target.
  std::unique_ptr<Timer::TIMER> plain = MakeTimer("video", "Frames['0-1000']", Find("d1"));
  EXPECT_FALSE(plain->IsOnTarget());
}

TEST_F(TimerTest, AClickCountsOnlyWhileTheVideoShowsATargetFrame) {
  ListEntries({"Item = \"v\", Params = \"Timer['video'],Frames['10-20']\"", "Item = \"a\", Params = \"UseTimer['v']\""});
  // Frame 20 is the last one on target and frame 21 the first one past it, so the two passes
  // differ by a single frame.
  for (const auto& [frame, correct] : std::vector<std::pair<int, bool>>{{20, true}, {21, false}}) {
    SCOPED_TRACE(frame);
    Start("ResetOnStop");
    video_->frame = frame;
    // The click is handled in both cases; what differs is whether the round counts as won. A win
    // moves the round index at once, and a loss leaves it at 0.
    EXPECT_EQ(Click("a"), 1);
    EXPECT_TRUE(game_->IsRoundChangePending());
    EXPECT_EQ(game_->IsRoundWon(), correct);
    EXPECT_EQ(game_->GetPendingMessage(), correct ? "TIMER_CORRECT_MSG" : "TIMER_WRONG_MSG");
    EXPECT_EQ(game_->GetRoundIndex(), correct ? 1 : 0);
    // A correct click stops the linked video, which resets its item.
    EXPECT_EQ(TimerOf("v")->running, !correct);
  }
}

TEST_F(TimerTest, OrderedSetsMustBeClickedInOrder) {
  ListDials();
  record_.ItemC = 2;
  Start("Ordered");
  SetCorrect({"a", "b"});
  // Both dials are put on target, so the order of the clicks is the only thing that can lose the
  // round.
  Turn("d1", 90.0f);
  Turn("d2", 90.0f);
  EXPECT_EQ(Click("b"), 1);
  EXPECT_TRUE(game_->IsRoundChangePending());
  EXPECT_FALSE(game_->IsRoundWon());

  // The first game has a lost round pending, so the right order is tried on a new one.
  Start("Ordered");
  SetCorrect({"a", "b"});
  Turn("d1", 90.0f);
  Turn("d2", 90.0f);
  EXPECT_EQ(Click("a"), 1);
  // One of two members is found, so the round is neither won nor lost yet.
  EXPECT_FALSE(game_->IsRoundChangePending());
  EXPECT_EQ(Click("b"), 1);
  EXPECT_TRUE(game_->IsRoundWon());
}

TEST_F(TimerTest, ActiveTimersMakeTheDialAnEntryCorrectOnlyOnTarget) {
  ListEntries({"Item = \"d1\", Params = \"Timer['rotate'],Angle1[0],Angle2[90]\""});
  Start("ActiveTimers");
  ASSERT_NE(EntryOf("d1"), nullptr);
  SetCorrect({"d1"});
  Turn("d1", 120.0f);
  // At 120 degrees the dial is outside its sector of 0 to 90, so it is not correct although it is
  // in the set, and it keeps turning.
  EXPECT_FALSE(game_->IsCorrect(EntryOf("d1")));
  EXPECT_TRUE(TimerOf("d1")->running);
  Turn("d1", 45.0f);
  EXPECT_TRUE(game_->IsCorrect(EntryOf("d1")));
  // Asking whether the dial is correct has an effect: a yes stops its timer. Code that calls
  // IsCorrect just to look would freeze the dial.
  EXPECT_FALSE(TimerOf("d1")->running);
  // Without the switch a dial is no entry.
  Start();
  EXPECT_EQ(EntryOf("d1"), nullptr);
}

TEST_F(TimerTest, ACorrectClickStopsTheLinkedTimersAndALostRoundRestartsThem) {
  ListDials();
  record_.ItemC = 2;
  // Without a message to wait for, the round change is carried out by a single short tick.
  Start("DisableMessage");
  SetCorrect({"a", "b"});
  Turn("d1", 90.0f);
  EXPECT_EQ(Click("a"), 1);
  EXPECT_FALSE(TimerOf("d1")->running);
  EXPECT_TRUE(TimerOf("d2")->running);
  // 270 degrees lies outside the sector of 0 to 180, so the click on "b" loses the round although
  // "b" is in the set.
  Turn("d2", 270.0f);
  EXPECT_EQ(Click("b"), 1);
  EXPECT_TRUE(game_->IsRoundChangePending());
  game_->Tick(0.01f);
  // The first click had stopped this dial. Losing the round sets it turning again, clears the
  // selection and keeps the round index.
  EXPECT_TRUE(TimerOf("d1")->running);
  EXPECT_EQ(game_->GetRoundIndex(), 0);
  EXPECT_TRUE(game_->GetSelected().empty());
}

// The found flags of a listing UI must not freeze the dials a click did not time.
TEST_F(TimerTest, TheUIListStopsNoTimer) {
  ui_.hasFindList = true;
  ListDials();
  record_.ItemC = 2;
  Start();
  SetCorrect({"a", "b"});
  Turn("d1", 90.0f);
  Turn("d2", 90.0f);
  EXPECT_EQ(Click("a"), 1);
  ASSERT_EQ(ui_.listed.size(), 2u);
  EXPECT_TRUE(ui_.listed[1].found);
  EXPECT_FALSE(TimerOf("d1")->running);
  EXPECT_TRUE(TimerOf("d2")->running);
  // The running flag alone could mislead, so the test also checks that half a second of play
  // really moves the dial.
  const float before = Find("d2")->GetRotation();
  game_->Tick(0.5f);
  EXPECT_NE(Find("d2")->GetRotation(), before);
}

TEST_F(TimerTest, AWonRoundShowsTheNextRoundsItems) {
  // Each value names the round its item belongs to, "a" in the first, "b" and "c" in the second.
  // The dial only needs to exist; no item is linked to it.
  ListEntries({"Item = \"d1\", Params = \"Timer['rotate']\"", "Item = \"a\", CustomData = \"1:1\"",
               "Item = \"b\", CustomData = \"2:1\"", "Item = \"c\", CustomData = \"2:2\""});
  Start("DisableMessage");
  EXPECT_TRUE(Find("a")->IsVisible());
  EXPECT_FALSE(Find("b")->IsVisible());
  EXPECT_FALSE(Find("c")->IsVisible());
  ASSERT_EQ(game_->GetCorrectSet().size(), 1u);
  EXPECT_EQ(Click("a"), 1);
  game_->Tick(0.01f);
  EXPECT_EQ(game_->GetRoundIndex(), 1);
  EXPECT_FALSE(Find("a")->IsVisible());
  EXPECT_TRUE(Find("b")->IsVisible());
  // Only one item is drawn as correct per round, but every item of the round is shown, so "b" and
  // "c" both appear.
  EXPECT_TRUE(Find("c")->IsVisible());
  // The holder is told the round counted from one, so round index 1 arrives as 2.
  EXPECT_EQ(holder_.shown.back(), 2);
}

TEST_F(TimerTest, TheItemAnimationMayTakeTheRoundsItems) {
  RegisterProbeItemAnim("probe");
  record_.ItemAnim = "probe";
  ListEntries({"Item = \"d1\", Params = \"Timer['rotate']\"", "Item = \"a\", CustomData = \"1:1\"",
               "Item = \"b\", CustomData = \"2:1\""});
  Start("DisableMessage");
  // Set only after the start, so the first round was still shown with the plain flags, "a" visible
  // and "b" hidden. From here on the animation claims the change of items.
  ProbeItemAnims().answersTrue = {"probe showat b", "probe hideat a"};
  Click("a");
  game_->Tick(0.01f);
  const auto& calls = ProbeItemAnims().calls;
  EXPECT_NE(std::find(calls.begin(), calls.end(), "probe showat b"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "probe hideat a"), calls.end());
  // The animation shows and hides them: the flags stay as they were.
  EXPECT_TRUE(Find("a")->IsVisible());
  EXPECT_FALSE(Find("b")->IsVisible());
}

TEST_F(TimerTest, AHintClicksTheFirstCorrectEntryAtTheNextTick) {
  ListDials();
  Start();
  SetCorrect({"b"});
  // The dial linked to "b" is put on target first, so that the hint's click counts as correct.
  Turn("d2", 90.0f);
  // The hint only notes that a click is due; the click itself is made by the next tick, even one
  // of no length.
  EXPECT_EQ(game_->ShowHint(nullptr), 2);
  EXPECT_TRUE(game_->IsHintPending());
  game_->Tick(0.0f);
  EXPECT_FALSE(game_->IsHintPending());
  EXPECT_EQ(NamesOf(game_->GetSelected()), (std::vector<std::string>{"b"}));
  EXPECT_EQ(game_->GetRoundIndex(), 1);
  // Asked again with no tick after the won round, the hint is refused.
  EXPECT_EQ(game_->ShowHint(nullptr), 0);
}

TEST_F(TimerTest, AnOutsideWinWalksTheEntriesAsTheyComeOnTarget) {
  ListDials();
  record_.ItemC = 2;
  // With a single round the walk through the set ends the whole game.
  record_.Rounds = 1;
  Start();
  SetCorrect({"a", "b"});
  game_->SkipGame();
  EXPECT_TRUE(game_->IsEndedEarly());
  EXPECT_FALSE(game_->IsHintPending());
  // After the outside win the player's clicks are no longer taken; the game selects the entries
  // itself.
  EXPECT_EQ(Click("a"), 0);
  // d1 turns at 0°, d2 stands still off target.
  TimerOf("d2")->Stop();
  Turn("d2", 270.0f);
  // The walk takes "a", whose dial is on target, and then waits at "b" because 270 degrees is off
  // target. The entry is neither skipped nor counted as wrong.
  game_->Tick(0.0f);
  EXPECT_EQ(NamesOf(game_->GetSelected()), (std::vector<std::string>{"a"}));
  EXPECT_FALSE(TimerOf("d1")->running);
  // Turned into its sector, the dial lets the next tick take the last entry.
  Turn("d2", 10.0f);
  game_->Tick(0.0f);
  EXPECT_EQ(NamesOf(game_->GetSelected()), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(game_->GetRoundIndex(), 1);
  EXPECT_TRUE(game_->IsLastRound());
}

TEST_F(TimerTest, WithoutTimersTheGamePlaysByTheCorrectSet) {
  // "sundial" is no known kind, so "b" gets no timer and stays an entry that can be clicked.
  ListEntries({"Item = \"a\"", "Item = \"b\", Params = \"Timer['sundial']\""});
  Start();
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "No timers found!"));
  EXPECT_TRUE(game_->GetTimers().empty());
  ASSERT_NE(EntryOf("b"), nullptr);
  EXPECT_EQ(ui_.messages, (std::vector<std::string>{"|TIMER_START_MSG"}));
  EXPECT_EQ(game_->GetWinMessage(), "");
  SetCorrect({"b"});
  // No timer is linked to the item, so being in the set is enough for the click to be correct.
  EXPECT_EQ(Click("b"), 1);
  EXPECT_TRUE(game_->IsRoundWon());
}

// The snapshot store over a profile save, "timer" registered as the framework registers it.
class TimerSaveTest : public TimerTest {
 protected:
  // Gives the app a profile save, registers the save kinds and lists one dial with three plain
  // items. The base constructor has already prepared the room and the record.
  TimerSaveTest() {
    data_.Write("infos/keywords.lua", "Keywords = {}");
    table_ = std::make_unique<KeywordData>();
    app_.SetGameRMS(std::make_unique<HOMGameRMS>(".", "minigames.rms", *table_));
    hom::HOMMinigameSaveKinds kinds;
    hom::AddFamilySaveKinds(kinds);
    kinds.RegisterWith("timer", hom::HOMMinigameSaveStore::Instance());
    ListEntries({"Item = \"d1\", Params = \"Timer['rotate']\"", "Item = \"a\"", "Item = \"b\"", "Item = \"c\""});
  }
  ~TimerSaveTest() override {
    if (game_) game_->EndGame();
    // The game is gone before the store is reset. The base destructor then finds no game and skips
    // its own ending.
    game_.reset();
    hom::HOMMinigameSaveStore::Instance().Reset();
    // The save is dropped here, while the table it was built from still exists. Left to the
    // members, table_ would go before app_.
    app_.SetGameRMS(nullptr);
  }
  hom::HOMTimerSaveData* Snapshot() {
    // The record's address is the key, so a later game finds the same snapshot only through the
    // same record_. The cast gives null if the snapshot is of another kind.
    return dynamic_cast<hom::HOMTimerSaveData*>(hom::HOMMinigameSaveStore::Instance().GetRecord(&record_));
  }

  FakeGameApp app_{new FakeWindowHandler(800, 600, 800, 600)};
  std::unique_ptr<KeywordData> table_;
};

TEST_F(TimerSaveTest, AGameSavedInRoundThreeComesBackInRoundThree) {
  record_.Rounds = 4;
  Start();
  game_->SetRoundIndex(2);
  ASSERT_TRUE(game_->CaptureSave(&record_));
  ASSERT_NE(Snapshot(), nullptr);
  // The snapshot keeps the index counted from zero, while GetRound counts from one, so the 2 saved
  // here comes back as round 3.
  EXPECT_EQ(Snapshot()->value, 2);
  game_->EndGame();
  // The old game is destroyed, so the new one can know the round only from the snapshot.
  game_.reset();
  Make();
  // Setup alone has restored the round; the game is not started yet.
  EXPECT_EQ(game_->GetRound(), 3);
  ASSERT_EQ(game_->GetCorrectSet().size(), 1u);
  Entry* chosen = game_->GetCorrectSet()[0];
  EXPECT_EQ(game_->GetTimers().size(), 1u);
  game_->StartGame();
  EXPECT_EQ(game_->GetRound(), 3);
  ASSERT_EQ(game_->GetCorrectSet().size(), 1u);
  // Starting must keep the restored set. Comparing the entry itself shows that no new set was
  // drawn.
  EXPECT_EQ(game_->GetCorrectSet()[0], chosen);
}

TEST_F(TimerSaveTest, ASavedRoundOutsideTheGameStartsFresh) {
  // With three rounds the valid indices are 0 to 2, so -1 and 3 are the nearest values outside and
  // 1000 is one far off.
  for (int32_t round : {-1, 3, 1000}) {
    SCOPED_TRACE(round);
    hom::HOMTimerSaveData* save = Snapshot();
    ASSERT_NE(save, nullptr);
    save->value = round;
    // Marks the record as filled, so that Setup looks at the round written into it.
    save->empty = false;
    // Cleared on each pass, so the message checked comes from this round value.
    log_.Clear();
    Make();
    EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Saved round " + std::to_string(round) + " of timer game clock"));
    game_->StartGame();
    EXPECT_EQ(game_->GetRound(), 1);
    EXPECT_FALSE(game_->IsLastRound());
    EXPECT_EQ(game_->GetCorrectSet().size(), 1u);
  }
}

}  // namespace
}  // namespace selection_test
