// The holder's input: the guard, keys, presses, the click routing and the hints.
#include <set>

#include "hom/data/item_data.h"
#include "hom/items/hom_drag_item.h"
#include "hom/items/hom_item_queue.h"
#include "hom/popups/hom_overlay_minigame.h"
#include "hom/save/hom_profile_data.h"
#include "tests/hom/minigame/hom_minigame_holder_fixture.h"
#include "tests/support/fake_click_mask.h"

namespace holder_test {
namespace {

using hom::ClickPhase;
using hom::HOMMinigameHolder;

// What the input probe answers; journaled calls go to the shared probe script as "game <call>".
struct InputAnswers {
  // Shared by OnItemClicked and ReleaseHeldItem. A positive value means the game took the click; 0
  // lets the holder pass it on to the room.
  int clicked = 0;
  int forward55 = 0;
  // What ShowHint returns: the tests use 1 for a hint shown, 3 for not now and 0 for none, where 0
  // lets the room be asked if roomHint allows it.
  int hint = 0;
  int event58 = 0;
  bool takesKey = false;
  bool hasEditor = false;
  bool canExit = true;
  bool canReset = true;
  bool allowedByUI = true;
  bool roomHint = false;
  bool refusesHint = false;
  // Names, not pointers, so a test can mark an item busy before the holder is opened.
  std::set<std::string> busyItems;
};

// A probe game that writes down the calls the holder makes and replies from the shared answers.
// The factory's creator receives nothing but the room, so both the answers and the script are
// static pointers and have to be set before a game is asked anything. Changing an answer in
// mid-test takes effect at the next call.
class InputProbeGame : public HolderProbeGame {
 public:
  inline static InputAnswers* answers = nullptr;

  explicit InputProbeGame(hom::HOMRoom* room) : HolderProbeGame(room) {}
  static hom::HOMMinigameBase* Make(hom::HOMRoom* room) { return new InputProbeGame(room); }

  void ShowHiddenItems() override { Note("show hidden"); }
  void HideFindItems() override { Note("hide find"); }
  int OnItemClicked(hom::HOMItem* item) override { return Answer("clicked " + item->GetName(), answers->clicked); }
  int ReleaseHeldItem(int pointer, hom::HOMItem* item) override {
    return Answer("released " + item->GetName() + " by " + std::to_string(pointer), answers->clicked);
  }
  int ForwardEvent55(hom::HOMItem* item, const hom::ItemInfo* held) override {
    return Answer("event55 " + item->GetName() + " with " + (held ? held->Name : "none"), answers->forward55);
  }
  int ForwardEvent56(hom::HOMItem* item, const hom::ItemInfo* held) override {
    // The answer is fixed at 0 and the call is only journaled, so no test can make the game take a
    // press this way.
    return Answer("event56 " + item->GetName() + " with " + (held ? held->Name : "none"), 0);
  }
  int OnItemMouseDown(hom::HOMItem* item) override { return Answer("down " + item->GetName(), 0); }
  int ReportWrong(hom::HOMItem* item, int flag) override {
    return Answer("wrong " + item->GetName() + " " + std::to_string(flag), 0);
  }
  void SkipEffects() override { Note("skip effects"); }
  // Journaled before the base acts. Tests can so tell an exit that came through this call from one
  // that reached the game by another way, which leaves no "game exit" line.
  void RequestExit() override {
    Note("exit");
    HolderProbeGame::RequestExit();
  }
  int ShowHint(std::unique_ptr<hom::HOMGameItem>*) override { return Answer("hint", answers->hint); }
  bool TryHint() override {
    Note("try hint");
    // A refusal by the probe cuts the base call off, so the base's hint-used flag stays unset.
    // Otherwise the base decides, and it says no when CanExit does.
    return !answers->refusesHint && HolderProbeGame::TryHint();
  }
  bool OnKey(int key) override {
    Note("key " + std::to_string(key));
    return answers->takesKey;
  }
  int HandleEvent58(int) override { return Answer("event58", answers->event58); }
  bool HasEditor() const override { return answers->hasEditor; }
  void ToggleEditor(bool open) override { Note(open ? "editor open" : "editor closed"); }
  bool CanExit(bool) override { return answers->canExit; }
  bool CanResetNow() const override { return answers->canReset; }
  void ResetGame(int flag) override { Note("reset " + std::to_string(flag)); }
  bool IsItemAllowedByUI(hom::HOMItem*) const override { return answers->allowedByUI; }
  bool IsItemBusy(hom::HOMItem* item, int) const override { return answers->busyItems.count(item->GetName()) > 0; }
  bool AllowsRoomHint() const override { return answers->roomHint; }

 private:
  // The base class keeps its own Note private, hence this one. It does not check the script
  // pointer, so the fixture's script must be in place.
  static void Note(const std::string& call) { script->journal.push_back("game " + call); }
  static int Answer(const std::string& call, int answer) {
    Note(call);
    return answer;
  }
};

// The room items the routing tells apart, a plain item with and one without its own "OnUse",
// in the own room of every record here.
constexpr const char* kInputRecords = R"({
  { Name = "input", Type = "probe", TriggerItem = "lever", ExitItem = "door", ResetItem = "reset_a",
    StatusItem = "lamp[default[off]]", OnHint = "" },
  { Name = "hinted", Type = "probe", OnHint = "BELL[hinted]" },
  { Name = "locked", Type = "probe", LockMouseItem = "key" },
})";

// Room items are matched to these by name. "key" is not placed in the room: it exists only as a
// record to be held on the cursor.
constexpr const char* kInputItemRecords = R"({
  { Name = "vase", OnMinigameClick = "BELL[vase_clicked]" },
  { Name = "box", OnUse = "BELL[box_used]", OnMinigameClick = "BELL[box_clicked]" },
  { Name = "door", OnUse = "BELL[door_used]" },
  { Name = "key" },
})";

// Builds on the holder fixture, whose constructor has already registered its probe game and record
// table. This one replaces both, adds items with records to the own room and counts the hint
// events.
class HolderInputTest : public HolderTest {
 protected:
  HolderInputTest() {
    // The lambda captures nothing, so the fixture reaches it as the listener pointer. The same
    // pointer removes the listener in the destructor.
    hom::HOMMinigameManager::Instance()
        .GetEvent(hom::HOMMinigameManager::kHintGiven)
        .SetListenerEx(this, [](hom::HOMMinigameBase*, hom::HOMMinigameBase*, void* listener,
                                void*) { ++static_cast<HolderInputTest*>(listener)->hintsUsed_; },
                       nullptr);
    InputProbeGame::answers = &answers_;
    hom::HOMMinigameFactory::Instance().Register("probe", &InputProbeGame::Make, true);
    // The assignment frees the base fixture's records while the holder class still points at them,
    // so the next line must follow before a holder is opened.
    records_ = data_.Read<hom::MinigameData>(kInputRecords);
    HOMMinigameHolder::UseMinigameTable(records_.get());
    itemRecords_ = data_.Read<hom::ItemData>(kInputItemRecords);
    for (const char* name : {"door", "vase", "box"}) {
      FakeItem* item = own_->AddNamedItem(name);
      if (const hom::ItemInfo* record = itemRecords_->Find(name)) item->UseRecord(record);
    }
    own_->SortItems();
  }
  ~HolderInputTest() override {
    hom::HOMMinigameManager::Instance().GetEvent(hom::HOMMinigameManager::kHintGiven).RemoveListener(this);
    // The drag item was given a record out of itemRecords_, which is destroyed as soon as this
    // body ends, so it is reset first.
    hom::HOMDragItem::ResetInstance();
    HOMProfileData::Instance().Clear();
    hom::HOMItemQueue::Instance().Clear();
    // The base destructor deletes the remaining holders after this, so deleting a game must not
    // read an answer.
    InputProbeGame::answers = nullptr;
  }

  // A started holder of the record with only the named item of the own room to be hit.
  HOMMinigameHolder& Playing(const std::string& record, const std::string& target) {
    // Everything that opening, starting and aiming wrote is thrown away at the end, so a test's
    // first look at the journals shows only its own input.
    HOMMinigameHolder& holder = MakeHolder();
    EXPECT_TRUE(holder.Open(record));
    holder.Start();
    Aim(target);
    TakeJournal();
    ProbeJournal().clear();
    catalogue_.journal.clear();
    return holder;
  }
  // The record of that name on the cursor; the held item is taken only with a profile.
  void Hold(const std::string& name) {
    // A second Hold in the same test finds the profile already there and keeps it.
    if (!HOMProfileData::Instance().GetCurrent()) {
      HOMProfileData::Instance().Put(std::make_unique<HOMProfileData::Profile>("player"), 0);
    }
    hom::HOMDragItem::Instance().Take(itemRecords_->Find(name));
  }
  // Only the named item can be hit (none for an empty name).
  void Aim(const std::string& target) {
    // All items get the same square from 0 to 0.1, and visibility alone picks the one kInside
    // hits. The cast needs each item in the room to be a FakeItem, so the click mask test adds its
    // mask only after Playing has aimed. An empty target matches no name and hides them all.
    for (hom::HOMItem* item : own_->GetItems()) {
      static_cast<FakeItem*>(item)->SetHomeRect(Vec2(0.0f, 0.0f), Vec2(0.1f, 0.1f));
      item->SetActive(true);
      item->SetVisible(item->GetName() == target);
    }
  }
  // The journal lines of the game calls, without the frame's checks.
  Lines GameCalls() {
    Lines calls;
    // Taking the journal empties it, so a second call returns just the lines written since the
    // first.
    for (const std::string& line : TakeJournal()) {
      if (line != "game check") calls.push_back(line);
    }
    return calls;
  }

  // Within every item of the own room once aimed at.
  const Vec2 kInside{0.05f, 0.05f};
  // The held item is taken only with an inventory.
  FakeInventory inventory_;
  InputAnswers answers_;
  // Counts hint events, not hints shown: a request that ends without a hint can raise the event as
  // well.
  int hintsUsed_ = 0;
  std::unique_ptr<hom::ItemData> itemRecords_;
};

// ---- the guard ----

TEST_F(HolderInputTest, WithoutAGameEveryInputIsTakenAndNothingHappens) {
  HOMMinigameHolder& holder = MakeHolder();
  EXPECT_TRUE(holder.IsInputBlocked());
  EXPECT_TRUE(holder.OnKeyDown(32));
  EXPECT_TRUE(holder.OnMouseMove(kInside, hom::MoveTaken::kNo));
  EXPECT_TRUE(holder.OnRightClick());
  EXPECT_TRUE(holder.OnMouseDown(hom::PointerButton::kPrimary, kInside));
  EXPECT_TRUE(holder.OnClick(kInside, ClickPhase::kRelease));
  EXPECT_TRUE(holder.OnPointerClick(2, kInside, ClickPhase::kRelease));
  EXPECT_EQ(holder.OnHint(kInside), hom::kHintNone);
  EXPECT_TRUE(holder.HintAt(kInside));
  EXPECT_TRUE(catalogue_.journal.empty());
  EXPECT_FALSE(holder.IsStatusItemDirty());
}

// ---- clicks outside the play area ----

TEST_F(HolderInputTest, AClickOutsideThePlayAreaAsksToExitUnlessAnItemIsHeld) {
  HOMMinigameHolder& holder = Playing("input", "vase");
  // The click at (0.1, 0.1) lies below 0.4 on both axes. The journal then holds the exit alone,
  // without the show and hide calls that frame a click inside the area.
  holder.GetMinigame()->SetPlayArea(Vec2(0.4f, 0.4f), Vec2(0.6f, 0.6f));
  holder.OnClick(Vec2(0.1f, 0.1f), ClickPhase::kRelease);
  EXPECT_EQ(GameCalls(), Lines{"game exit"});
  EXPECT_TRUE(holder.GetMinigame()->IsSkipRequested());
  EXPECT_TRUE(holder.IsStatusItemDirty());

  HOMMinigameHolder& other = Playing("hinted", "vase");
  other.GetMinigame()->SetPlayArea(Vec2(0.4f, 0.4f), Vec2(0.6f, 0.6f));
  Hold("key");
  other.OnClick(Vec2(0.1f, 0.1f), ClickPhase::kRelease);
  // With an item held the click is swallowed: no exit, and no routing inside the area either.
  EXPECT_EQ(GameCalls(), Lines{});
  EXPECT_FALSE(other.GetMinigame()->IsSkipRequested());
}

// ---- the routing ----

// Every click in the play area is routed between ShowHiddenItems and HideFindItems, whatever
// path it takes.
TEST_F(HolderInputTest, EveryPathOfAClickRunsBetweenShowHiddenAndHideFind) {
  // One way through the routing: arrange changes the answers before the holder opens, and middle
  // lists the game calls expected between the two framing ones. The lambdas capture nothing, which
  // lets them be stored as a plain function pointer.
  struct Case {
    const char* name;
    const char* target;
    ClickPhase phase;
    void (*arrange)(InputAnswers&);
    Lines middle;
  };
  // The rows follow the holder's choices. An item the UI refuses is reported wrong with flag 0, a
  // busy one is treated like no item, and the reset and trigger items are handled by the holder
  // without an item click. Skipping effects belongs to the release, so the press rows for no item
  // and for a busy item have an empty middle.
  const Case cases[] = {
      {"no item", "", ClickPhase::kRelease, [](InputAnswers&) {}, {"game skip effects"}},
      // The press of the same click skips nothing: one click, one skip.
      {"press on no item", "", ClickPhase::kPress, [](InputAnswers&) {}, {}},
      {"press on a busy item", "vase", ClickPhase::kPress, [](InputAnswers& a) { a.busyItems.insert("vase"); }, {}},
      {"refused by the UI", "vase", ClickPhase::kRelease, [](InputAnswers& a) { a.allowedByUI = false; },
       {"game wrong vase 0"}},
      {"busy item", "vase", ClickPhase::kRelease, [](InputAnswers& a) { a.busyItems.insert("vase"); },
       {"game skip effects"}},
      {"press", "vase", ClickPhase::kPress, [](InputAnswers&) {}, {"game down vase"}},
      {"plain item", "vase", ClickPhase::kRelease, [](InputAnswers&) {}, {"game clicked vase"}},
      {"reset item", "reset_a", ClickPhase::kRelease, [](InputAnswers&) {}, {"game reset 0"}},
      {"trigger item", "lever", ClickPhase::kRelease, [](InputAnswers&) {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Answers left by the previous row, such as a busy vase, would send this one down the wrong
    // path.
    answers_ = InputAnswers();
    // Needed for the "reset item" row, where the game has to be resettable before its reset is
    // called.
    script_.resettable = true;
    c.arrange(answers_);
    HOMMinigameHolder& holder = Playing("input", c.target);
    EXPECT_TRUE(holder.OnClick(kInside, c.phase));
    // For "plain item" this becomes show hidden, clicked vase, hide find. For "trigger item" only
    // the two framing lines remain.
    Lines expected{"game show hidden"};
    expected.insert(expected.end(), c.middle.begin(), c.middle.end());
    expected.push_back("game hide find");
    EXPECT_EQ(GameCalls(), expected);
    EXPECT_TRUE(holder.IsStatusItemDirty());
    // Leaves the room to the next row's holder. The "deleted" line this writes is dropped by the
    // next Playing.
    holders_.clear();
  }
}

TEST_F(HolderInputTest, TheHoldersOwnItemsDoTheirPartAndTheirUseRunsOnlyWithOnUse) {
  HOMMinigameHolder& holder = Playing("input", "lever");
  holder.OnClick(kInside, ClickPhase::kRelease);
  EXPECT_TRUE(holder.IsTriggerPressed());

  Aim("door");
  // The refusal stops the exit but not the door's own OnUse, which the next checks tell apart.
  answers_.canExit = false;
  holder.OnClick(kInside, ClickPhase::kRelease);
  EXPECT_FALSE(holder.GetMinigame()->IsSkipRequested());
  EXPECT_EQ(TakeExecutedProbes(), Lines{"door_used"});
  answers_.canExit = true;
  holder.OnClick(kInside, ClickPhase::kRelease);
  EXPECT_TRUE(holder.GetMinigame()->IsSkipRequested());
  // None of them goes to the game's item clicks, and the room is not clicked for them.
  for (const std::string& line : GameCalls()) EXPECT_EQ(line.find("clicked"), std::string::npos) << line;
  // A click passed on to the room would have left a "Hall click" line here.
  EXPECT_TRUE(catalogue_.journal.empty());
}

// The room's click mask may call an item an exit: the frame's exit button is one.
TEST_F(HolderInputTest, AnItemTheRoomsClickMaskCallsAnExitLeavesTheGame) {
  // With no target all the room's items are hidden, so the mask added below is the only thing the
  // click can hit.
  HOMMinigameHolder& holder = Playing("input", "");
  auto made = std::make_unique<RectClickMask>(own_);
  // The room takes ownership a few lines down; this pointer stays good as long as the mask is in
  // the room.
  RectClickMask* mask = made.get();
  mask->Init("frame_exit", std::string(), 0, 0, 10, 10, 5, std::string());
  mask->SetHomeRect(Vec2(0.0f, 0.0f), Vec2(0.1f, 0.1f));
  mask->SetActive(true);
  mask->SetVisible(true);
  own_->AddItem(std::move(made));
  own_->SortItems();
  own_->clickMask = mask;

  // A mask that is no exit button passes its own click to the game as any item's.
  holder.OnClick(kInside, ClickPhase::kRelease);
  EXPECT_EQ(GameCalls(), (Lines{"game show hidden", "game clicked frame_exit", "game hide find"}));
  EXPECT_FALSE(holder.GetMinigame()->IsSkipRequested());

  mask->SetExitButton(true);
  answers_.canExit = false;
  holder.OnClick(kInside, ClickPhase::kRelease);
  EXPECT_FALSE(holder.GetMinigame()->IsSkipRequested());
  answers_.canExit = true;
  holder.OnClick(kInside, ClickPhase::kRelease);
  EXPECT_TRUE(holder.GetMinigame()->IsSkipRequested());
  // Two clicks, one refused and one granted. Neither leaves an item click or a "game exit" line,
  // so this exit does not pass through RequestExit as a click outside the play area does.
  EXPECT_EQ(GameCalls(), (Lines{"game show hidden", "game hide find", "game show hidden", "game hide find"}));
  // The room owns the mask and will delete it, so the plain pointer is cleared before the fixture
  // takes the room down.
  own_->clickMask = nullptr;
}

TEST_F(HolderInputTest, APositiveAnswerRunsTheItemsMinigameClickActionsAndANoneGoesToTheRoom) {
  HOMMinigameHolder& holder = Playing("input", "vase");
  // A positive answer ends the click at the item: its OnMinigameClick actions run and the room
  // hears nothing. With 0 it is the other way round, and the room gets the click with pointer 0.
  answers_.clicked = 1;
  holder.OnClick(kInside, ClickPhase::kRelease);
  EXPECT_EQ(TakeExecutedProbes(), Lines{"vase_clicked"});
  EXPECT_TRUE(catalogue_.journal.empty());

  answers_.clicked = 0;
  holder.OnClick(kInside, ClickPhase::kRelease);
  EXPECT_TRUE(TakeExecutedProbes().empty());
  EXPECT_EQ(catalogue_.journal, Lines{"Hall click 0"});

  // A pointer's release lets go of the held item instead and reaches the room as that pointer's.
  catalogue_.journal.clear();
  TakeJournal();
  // The answer is still 0, so the release goes on to the room, this time with pointer number 3
  // instead of 0.
  holder.OnPointerClick(3, kInside, ClickPhase::kRelease);
  EXPECT_EQ(GameCalls(), (Lines{"game show hidden", "game released vase by 3", "game hide find"}));
  EXPECT_EQ(catalogue_.journal, Lines{"Hall click 3"});
}

TEST_F(HolderInputTest, AHeldItemGoesToEvent55AndWithLockMouseItemAnUnansweredOneIsClickedAsAnyOther) {
  HOMMinigameHolder& holder = Playing("input", "vase");
  Hold("key");
  holder.OnClick(kInside, ClickPhase::kRelease);
  // This record has no LockMouseItem, so event55 is the end of the road even when the game answers
  // 0: no "clicked" line follows.
  EXPECT_EQ(GameCalls(), (Lines{"game show hidden", "game event55 vase with key", "game hide find"}));

  HOMMinigameHolder& locked = Playing("locked", "vase");
  // Starting puts the held item away.
  Hold("key");
  locked.OnClick(kInside, ClickPhase::kRelease);
  EXPECT_EQ(GameCalls(),
            (Lines{"game show hidden", "game event55 vase with key", "game clicked vase", "game hide find"}));
  // Unanswered, the click went on to the room, which put the held item back.
  EXPECT_EQ(hom::HOMDragItem::Instance().GetItem(), nullptr);
  Hold("key");
  // An answered event55 stops the click there. The item's OnMinigameClick actions run as they do
  // after an answered click, and the game gets no "clicked" line.
  answers_.forward55 = 1;
  locked.OnClick(kInside, ClickPhase::kRelease);
  EXPECT_EQ(GameCalls(), (Lines{"game show hidden", "game event55 vase with key", "game hide find"}));
  EXPECT_EQ(TakeExecutedProbes(), Lines{"vase_clicked"});
}

TEST_F(HolderInputTest, APressGoesToTheRoomAndTheItemUnderItToEvent56WithTheHeldItem) {
  HOMMinigameHolder& holder = Playing("input", "vase");
  holder.OnMouseDown(hom::PointerButton::kPrimary, kInside);
  // OnMouseDown is a separate entry from OnClick with the press phase: it brings no show and hide
  // calls and no "down" line.
  EXPECT_EQ(GameCalls(), Lines{"game event56 vase with none"});
  // A busy item is left out before the game is told, so event56 does not come at all.
  answers_.busyItems.insert("vase");
  holder.OnMouseDown(hom::PointerButton::kPrimary, kInside);
  EXPECT_EQ(GameCalls(), Lines{});
}

// ---- keys, moves and the right button ----

TEST_F(HolderInputTest, TheEditorAndSkipKeysWorkOnlyInDeveloperModeOtherKeysGoToTheGame) {
  answers_.hasEditor = true;
  HOMMinigameHolder& holder = Playing("input", "vase");
  // Outside developer mode 112 and 32 are ordinary keys: both reach the game's OnKey, and neither
  // the editor nor the skip reacts although the game has an editor.
  holder.OnKeyDown(112);
  holder.OnKeyDown(32);
  EXPECT_EQ(GameCalls(), (Lines{"game key 112", "game key 32"}));
  EXPECT_FALSE(holder.GetMinigame()->IsEndedEarly());

  // Switched on with the holder already running, which works because the mode is asked for when a
  // key arrives.
  options_.developer = true;
  holder.OnKeyDown(112);
  EXPECT_EQ(GameCalls(), Lines{"game editor open"});
  holder.OnKeyDown(32);
  EXPECT_TRUE(holder.GetMinigame()->IsEndedEarly());
  // The skip key is used up by the holder. The empty list shows that it was not passed to OnKey as
  // well.
  EXPECT_EQ(GameCalls(), Lines{});
}

TEST_F(HolderInputTest, MovesAndRightClicksReachTheRoomOnlyWhenTheGameLeavesThem) {
  HOMMinigameHolder& holder = Playing("input", "vase");
  // A move someone else has already taken must not move the room too.
  holder.OnMouseMove(kInside, hom::MoveTaken::kYes);
  EXPECT_TRUE(catalogue_.journal.empty());
  holder.OnMouseMove(kInside, hom::MoveTaken::kNo);
  EXPECT_EQ(catalogue_.journal, Lines{"Hall move"});

  catalogue_.journal.clear();
  // A right click goes to HandleEvent58 first. An answer of 1 keeps it from the room, and 0 lets
  // it through as pointer 0.
  answers_.event58 = 1;
  holder.OnRightClick();
  EXPECT_TRUE(catalogue_.journal.empty());
  answers_.event58 = 0;
  holder.OnRightClick();
  EXPECT_EQ(catalogue_.journal, Lines{"Hall right click 0"});
}

// ---- hints ----

TEST_F(HolderInputTest, HintsComeFromTheGameThenTheRoomAndOnlyShownOnesAreCounted) {
  struct Case {
    const char* name;
    int gameAnswer;
    int expected;
    int counted;
  };
  // The "none anywhere" row stays without a hint because roomHint is false, so the room is not
  // allowed to step in after the game's 0.
  const Case cases[] = {
      {"shown by the game", 1, hom::kHintShown, 1},
      {"not now", 3, hom::kHintNone, 0},
      {"none anywhere", 0, hom::kHintNone, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answers_.hint = c.gameAnswer;
    HOMMinigameHolder& holder = Playing("input", "");
    // The counter belongs to the fixture and would add up over the rows, while the check below
    // expects one event per request.
    hintsUsed_ = 0;
    EXPECT_EQ(holder.OnHint(kInside), c.expected);
    EXPECT_EQ(holder.GetMinigame()->GetHintCount(), c.counted);
    // The event is raised once in all three rows, also when no hint came out; the game's hint
    // count is the one that follows what was shown.
    EXPECT_EQ(hintsUsed_, 1);
    holders_.clear();
  }
}

// The game is asked before its hint: refused, whether by its own answer or because it cannot be
// left now, no hint is shown, none counted, and neither the game nor the room shows one.
TEST_F(HolderInputTest, AGameThatRefusesTheHintGetsNoneAndNoneIsCounted) {
  struct Case {
    const char* name;
    bool refuses;
    bool canExit;
    int expected;
    Lines calls;
  };
  const Case cases[] = {
      {"refused by the game", true, true, hom::kHintNone, {"game try hint"}},
      {"the game cannot be left", false, false, hom::kHintNone, {"game try hint"}},
      {"allowed", false, true, hom::kHintShown, {"game try hint", "game hint"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answers_.hint = 1;
    answers_.refusesHint = c.refuses;
    answers_.canExit = c.canExit;
    // The room would be free to give a hint, so a refused request that still fell through to it
    // could show one and fail the check.
    answers_.roomHint = true;
    HOMMinigameHolder& holder = Playing("input", "");
    GameCalls();
    EXPECT_EQ(holder.OnHint(kInside), c.expected);
    EXPECT_EQ(GameCalls(), c.calls);
    EXPECT_EQ(holder.GetMinigame()->GetHintCount(), c.expected == hom::kHintShown ? 1 : 0);
    // The flag and the hint count differ in the second row: the base was asked and set the flag,
    // then refused because the game cannot be left, so the count stays 0.
    EXPECT_EQ(holder.GetMinigame()->IsHintUsed(), !c.refuses) << "the base sets the flag when asked";
    holders_.clear();
  }
}

TEST_F(HolderInputTest, TheRecordsOnHintActionsAreAHintWithoutAskingTheGame) {
  HOMMinigameHolder& holder = Playing("hinted", "");
  EXPECT_EQ(holder.OnHint(kInside), hom::kHintShown);
  EXPECT_EQ(TakeExecutedProbes(), Lines{"hinted"});
  EXPECT_EQ(holder.GetMinigame()->GetHintCount(), 1);
  // Not even "game try hint" appears: the record's actions come before the game's permission is
  // asked.
  EXPECT_EQ(GameCalls(), Lines{});
}

TEST_F(HolderInputTest, NoHintBeforeStartOrOnceStoppedAndNoHintUsedEventThen) {
  HOMMinigameHolder& holder = MakeHolder();
  // The "hinted" record would show a hint for any request that got through, so kHintNone can only
  // come from the game not running.
  ASSERT_TRUE(holder.Open("hinted"));
  EXPECT_EQ(holder.OnHint(kInside), hom::kHintNone);
  holder.Start();
  holder.GetMinigame()->Stop();
  EXPECT_EQ(holder.OnHint(kInside), hom::kHintNone);
  EXPECT_TRUE(TakeExecutedProbes().empty());
  EXPECT_EQ(hintsUsed_, 0);
}

// ---- the item queue ----

TEST_F(HolderInputTest, TheQueuesDeliveriesAreReleases) {
  HOMMinigameHolder& holder = Playing("input", "vase");
  // Without a phase argument the click is taken as a release, so "clicked" appears and not "down".
  // OnClickPointer does the same for a numbered pointer.
  holder.OnClick(kInside);
  holder.OnClickPointer(2, kInside);
  EXPECT_EQ(GameCalls(), (Lines{"game show hidden", "game clicked vase", "game hide find", "game show hidden",
                                "game released vase by 2", "game hide find"}));
}

// ---- the overlay ----

TEST_F(HolderInputTest, ThePopupManagerOffersPressesAndReleasesToTheMinigameOverlayBeforeTheRoom) {
  auto made = std::make_unique<hom::HOMOverlayMinigame>(own_);
  // Kept because the popup manager takes the overlay over below; the pointer is used only while
  // the popup is up.
  hom::HOMOverlayMinigame* overlay = made.get();
  ASSERT_TRUE(overlay->OpenMinigame("input"));
  hom::HOMPopupManager& popups = hom::HOMPopupManager::Instance();
  popups.QueuePopup(std::move(made), hom::OverlayPlace::kBack, "none", "none", std::string());
  // The overlay was opened by hand before it was queued; this update is what starts it, and input
  // sent earlier would meet a game that is not running.
  popups.Update(0.1f);
  ASSERT_TRUE(overlay->IsStarted());
  // The holder sits inside the overlay and Playing cannot be used, so aiming and clearing the
  // journals is done by hand, again after the start.
  Aim("vase");
  TakeJournal();
  catalogue_.journal.clear();

  // A press reaches the holder's press and its click with the press phase.
  EXPECT_TRUE(popups.OnMouseDown(kInside, hom::PointerButton::kPrimary));
  EXPECT_EQ(GameCalls(), (Lines{"game event56 vase with none", "game show hidden", "game down vase", "game hide find"}));
  EXPECT_TRUE(popups.OnClick(kInside, hom::PointerButton::kPrimary));
  EXPECT_EQ(GameCalls(), (Lines{"game show hidden", "game clicked vase", "game hide find"}));
  catalogue_.journal.clear();
  // The right button skips the click routing: the game sees event58 alone, and its default answer
  // of 0 hands the click to the room.
  EXPECT_TRUE(popups.OnClick(kInside, hom::PointerButton::kSecondary));
  EXPECT_EQ(GameCalls(), Lines{"game event58"});
  EXPECT_EQ(catalogue_.journal, Lines{"Hall right click 0"});
  answers_.takesKey = true;
  EXPECT_TRUE(popups.OnKeyDown(65));
  EXPECT_EQ(GameCalls(), Lines{"game key 65"});
}

}  // namespace
}  // namespace holder_test
