// The dialog overlay: its answers and input, the linked item's group hidden while it runs, the
// end actions after the runner has finished (also when cut short), replacement by a newer dialog,
// subtitles by voice-over time, and what a released room or a destroyed item leaves it.
#include "hom/story/hom_dialog_element.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/run_state.h"
#include "core/log.h"
#include "cutscene/cutscene_startup.h"
#include "cutscene/dialog/dialog.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_registry.h"
#include "hom/data/action_data.h"
#include "hom/data/item_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_actions.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using hom::HOMDialogElement;
using hom::HOMPopupManager;
using Names = std::vector<std::string>;

// Seconds handed to one manager update. Most tests count updates rather than time, but Settle's
// limit depends on it: 30 frames of 0.1 make 3 s.
constexpr float kDialogFrame = 0.1f;

// Calls made on the fake runners, in order, as "<scene> <call>".
Names& RunnerCalls() {
  // One list shared by all fake runners, so the order of calls across two dialogs can be compared.
  // It outlives a test, which is why the fixture clears it before each one.
  static Names calls;
  return calls;
}

// A dialog runner whose state the test sets. A scene whose name starts with "unknown" is one the
// runner does not know: it reports finished at once.
class FakeDialog : public cutscene::DialogRunner {
 public:
  // Runners are made inside the dialog overlay, out of the test's reach. Each one registers itself
  // here, so made.back() is the runner of the dialog started last.
  FakeDialog() { made.push_back(this); }
  ~FakeDialog() override {
    // The entry is set to null instead of being erased, so the other positions hold. The loop
    // takes a reference to the pointer because a copy would leave the list unchanged. After the
    // latest runner dies, made.back() is null until another is made.
    for (FakeDialog*& entry : made) {
      if (entry == this) entry = nullptr;
    }
  }

  void SetListener(std::unique_ptr<cutscene::DialogListener> newListener) override {
    listener = std::move(newListener);
  }
  void Start(const std::string& name, StartMode /*mode*/) override {
    // Set before Note, which puts the scene name in front of the call: starting "talk" gives "talk
    // start".
    scene = name;
    // rfind with position 0 can match only at the start, so this is a prefix test: "unknown_talk"
    // gives finished = true, "talk" gives false.
    finished = name.rfind("unknown", 0) == 0;
    Note("start");
  }
  void SetActionCallback(ActionCallback newCallback) override { callback = std::move(newCallback); }
  void SetPaused(bool isPaused) override { paused = isPaused; }
  void Update(float /*dt*/) override { Note(paused ? "paused update" : "update"); }
  // Answers from the flag the test sets. The dialog also asks IsIdle, and it ends only when both
  // are true.
  bool HasNoActors() const override { return finished; }
  bool IsIdle() const override { return idle; }
  // Notes the request but leaves `finished` alone, so a test can look at the dialog between the
  // request to end early and the runner's actual end.
  void End() override { Note("finish early"); }
  void Stop() override { Note("close ui"); }
  void Render(const Vec2& /*position*/, float /*scale*/) override { Note("render"); }
  float GetVoicePosition() const override { return voiceTime; }

  static std::unique_ptr<cutscene::DialogRunner> Make() { return std::make_unique<FakeDialog>(); }
  inline static std::vector<FakeDialog*> made;

  std::unique_ptr<cutscene::DialogListener> listener;
  ActionCallback callback;
  std::string scene;
  bool finished = false;
  bool idle = true;
  bool paused = false;
  float voiceTime = 0.0f;

 private:
  void Note(const std::string& call) { RunnerCalls().push_back(scene + " " + call); }
};

// Subtitles of any voice-over but "silent": nothing before 1 s, "Hello" until 2 s, then "Bye".
class FakeSubtitles : public cutscene::SubtitlePlayer {
 public:
  void Start(const std::string& voiceOver) override { lines_ = voiceOver != "silent"; }
  bool HasLines() const override { return lines_; }
  void Update(float time) override { time_ = time; }
  std::string GetCurrentLine() const override {
    // The ranges are half open: exactly 1.0 already gives "Hello" and exactly 2.0 gives "Bye". A
    // voice-over without lines gives an empty text at any time.
    if (!lines_ || time_ < 1.0f) return std::string();
    return time_ < 2.0f ? "Hello" : "Bye";
  }
  static std::unique_ptr<cutscene::SubtitlePlayer> Make() { return std::make_unique<FakeSubtitles>(); }

 private:
  bool lines_ = false;
  float time_ = 0.0f;
};

// Statue and bust share a group, so linking one must hide both. The vase is alone in its group and
// shows that other groups are left untouched. "lone" has no group at all.
constexpr const char* kDialogItems = R"({
  { Name = "statue", IsVisible = 1, IsActive = 1, Group = "figures" },
  { Name = "bust", IsVisible = 1, IsActive = 1, Group = "figures" },
  { Name = "vase", IsVisible = 1, IsActive = 1, Group = "pots" },
  { Name = "lone", IsVisible = 1, IsActive = 1 },
})";

// A room holding the four items of kDialogItems, the fake runner and subtitles installed, the base
// system options and probe actions.
class HOMDialogElementTest : public ::testing::Test {
 protected:
  // The members are initialized before this body runs, so popups_ is already bound when
  // ResetInstance is called. The tests also keep using it after further resets, so they rely on
  // ResetInstance keeping the same manager object.
  HOMDialogElementTest() {
    app::ResetRunState();
    HOMPopupManager::ResetInstance();
    RunnerCalls().clear();
    ProbeJournal().clear();
    FakeDialog::made.clear();
    RegisterProbes(hom::HOMActionFactory::Instance());
    cutscene::DialogMakers::Install(&FakeDialog::Make, &FakeSubtitles::Make);
    items_ = data_.Read<hom::ItemData>(kDialogItems);
    hom::HOMItem::UseItemTable(items_.get());
    for (const char* name : {"statue", "bust", "vase", "lone"}) Place(name);
  }
  // This body runs while room_, items_ and the placed items still exist. The manager is reset
  // first, so the dialogs go before the room and items they point to, and the item table is taken
  // out of use before items_ frees it.
  ~HOMDialogElementTest() override {
    HOMPopupManager::ResetInstance();
    app::ResetRunState();
    cutscene::DialogMakers::Install(nullptr, nullptr);
    hom::HOMActionRegistry::Instance().Reset();
    hom::HOMActionFactory::Instance().Reset();
    hom::HOMItem::UseItemTable(nullptr);
    ProbeJournal().clear();
  }

  // The room owns the item. The map and the returned pointer only refer to it, so a test that
  // removes an item from the room must also drop its entry from the map.
  FakeItem* Place(const std::string& name) {
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init(name, name + ".png", 0, 0, 100, 100, 5, "");
    FakeItem* raw = item.get();
    room_.AddItem(std::move(item));
    items[name] = raw;
    return raw;
  }
  // Queues a dialog over the room and starts it with one update; the overlay stays the manager's.
  HOMDialogElement* Queue(const std::string& dialog, const std::string& endActions, hom::HOMItem* linked = nullptr) {
    // The room, end actions, scene name and linked item are all set before the overlay is queued,
    // because the update below may already start it. The raw pointer is taken before the move and
    // is valid only while the manager keeps the overlay.
    auto overlay = hom::HOMSysOpt::Instance()->CreateDialogElement(&room_, endActions);
    overlay->SetDialog(dialog);
    overlay->SetLinkedItem(linked);
    HOMDialogElement* raw = overlay.get();
    popups_.QueuePopup(std::move(overlay), hom::OverlayPlace::kBack, "", "", "");
    popups_.Update(kDialogFrame);
    return raw;
  }
  // Names come out in the fixed order statue, bust, vase, lone, so results can be compared
  // directly. Every name must still be in the map: at() throws for an erased one, and a destroyed
  // item must not be asked.
  Names Hidden() const {
    Names hidden;
    for (const char* name : {"statue", "bust", "vase", "lone"}) {
      if (items.at(name)->IsHidden()) hidden.push_back(name);
    }
    return hidden;
  }
  int Runs(const std::string& label) const {
    int runs = 0;
    // The whole line has to match, so "end" does not count a run labelled "first_end". Each match
    // adds 1, and the count covers the whole test because the journal is cleared only by the
    // fixture.
    for (const std::string& line : ProbeJournal()) runs += line == "execute " + label;
    return runs;
  }

  hom::HOMSysOpt options_;
  DataFolder data_;
  LogCapture log_;
  std::unique_ptr<hom::ItemData> items_;
  hom::HOMRoom room_;
  std::map<std::string, FakeItem*> items;
  HOMPopupManager& popups_ = HOMPopupManager::Instance();
};

TEST_F(HOMDialogElementTest, ItAnswersAsADialogTakesClicksAndLetsKeysPass) {
  HOMDialogElement* dialog = Queue("talk", "");
  EXPECT_EQ(dialog->GetType(), hom::kOverlayDialog);
  EXPECT_EQ(dialog->GetName(), "talk");
  EXPECT_TRUE(popups_.IsOverlayOpen("talk", hom::StartedOnly::kYes));
  for (bool (hom::HOMOverlay::*no)() const :
       {&hom::HOMOverlay::IsFullScreen, &hom::HOMOverlay::IsExclusive, &hom::HOMOverlay::RunsBehind,
        &hom::HOMOverlay::TakesInputOverPopups, &hom::HOMOverlay::StaysInFront,
        &hom::HOMOverlay::HoldsTutorialTriggers}) {
    EXPECT_FALSE((dialog->*no)());
  }
  for (bool (hom::HOMOverlay::*yes)() const :
       {&hom::HOMOverlay::ReplacesSameType, &hom::HOMOverlay::PausesGame, &hom::HOMOverlay::CanDelete,
        &hom::HOMOverlay::AllowsHUDInput, &hom::HOMOverlay::ShowsHUD, &hom::HOMOverlay::AllowsRoomAudio}) {
    EXPECT_TRUE((dialog->*yes)());
  }
  EXPECT_EQ(dialog->GetScene(), nullptr);
  EXPECT_EQ(dialog->RequestHint(0), 2);
  EXPECT_TRUE(popups_.OnClick(Vec2(0.5f, 0.5f), hom::PointerButton::kPrimary));
  EXPECT_TRUE(popups_.OnUIClick(Vec2(0.5f, 0.5f), hom::PointerButton::kPrimary));
  EXPECT_TRUE(popups_.OnMouseMove(0, Vec2(0.5f, 0.5f)));
  EXPECT_FALSE(popups_.OnKeyDown(65));
  // With the base options an unnamed effect stays unnamed: no background effect.
  EXPECT_EQ(options_.GetDialogEffect(), "");
  // With the base options the runner draws in the scene pass.
  popups_.Render(Vec2(0.0f, 0.0f), 1.0f);
  // Only the last call is compared, so nothing that reaches the runner may come between the render
  // above and this line.
  EXPECT_EQ(RunnerCalls().back(), "talk render");
}

TEST_F(HOMDialogElementTest, TheLinkedItemsGroupIsHiddenWhileItRunsAndShownAgainHoweverItCloses) {
  struct Case {
    const char* how;
    void (*close)(HOMDialogElement& dialog, HOMPopupManager& popups);
  };
  // The three ways differ in what they need. A finished runner is noticed only by the next update.
  // Close asks the runner to end early, yet the items are back without any update. CloseNow ends
  // the dialog on the spot.
  const Case cases[] = {
      {"finished", [](HOMDialogElement&, HOMPopupManager& popups) {
         FakeDialog::made.back()->finished = true;
         popups.Update(kDialogFrame);
       }},
      {"cut short", [](HOMDialogElement& dialog, HOMPopupManager&) { dialog.Close(""); }},
      {"closed at once", [](HOMDialogElement& dialog, HOMPopupManager&) { dialog.CloseNow(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    HOMDialogElement* dialog = Queue("talk", "", items["statue"]);
    // Only the statue was linked; the bust is hidden through the group they share.
    EXPECT_EQ(Hidden(), (Names{"statue", "bust"}));
    c.close(*dialog, popups_);  // a finished dialog is gone afterwards
    EXPECT_EQ(Hidden(), Names{});
    // A dialog that was cut short is still waiting for its runner here. Left open, it would have
    // to be replaced first, and the single update in the next Queue would not start the new
    // dialog.
    HOMPopupManager::ResetInstance();
  }
  // An item without a group is hidden alone.
  HOMDialogElement* dialog = Queue("talk", "", items["lone"]);
  EXPECT_EQ(Hidden(), Names{"lone"});
  // Changing the link of a running dialog gives the old item back but does not hide the new one,
  // so nothing is hidden afterwards.
  dialog->SetLinkedItem(items["vase"]);
  EXPECT_EQ(Hidden(), Names{});
}

TEST_F(HOMDialogElementTest, CutShortTheEndActionsRunOnceAfterTheRunnerHasFinishedThenItCloses) {
  HOMDialogElement* dialog = Queue("talk", "PROBE_NOW[end]");
  // Taken while the runner lives; the test steers it through this pointer until the dialog is
  // removed.
  FakeDialog* runner = FakeDialog::made.back();
  dialog->Close("");
  EXPECT_EQ(RunnerCalls().back(), "talk finish early");
  EXPECT_FALSE(dialog->IsClosed());
  // The runner has not finished yet, so this update must not run the end actions even though
  // closing was requested.
  popups_.Update(kDialogFrame);
  EXPECT_EQ(Runs("end"), 0);
  runner->finished = true;
  popups_.Update(kDialogFrame);
  EXPECT_EQ(Runs("end"), 1);
  // A further update must not run the actions again, and it is the one after which the dialog is
  // gone from the manager. `dialog` and `runner` are not used from here on.
  popups_.Update(kDialogFrame);
  EXPECT_EQ(Runs("end"), 1);
  EXPECT_FALSE(popups_.IsOverlayOpen("talk", hom::StartedOnly::kNo));
}

TEST_F(HOMDialogElementTest, AFinishedRunnerThatIsNotIdleKeepsTheDialogOpen) {
  HOMDialogElement* dialog = Queue("talk", "PROBE_NOW[end]");
  FakeDialog* runner = FakeDialog::made.back();
  runner->finished = true;
  // No actors left but not idle: one of the two conditions is not enough, so the update neither
  // runs the end actions nor requests closing.
  runner->idle = false;
  popups_.Update(kDialogFrame);
  EXPECT_EQ(Runs("end"), 0);
  EXPECT_FALSE(dialog->IsCloseRequested());
  runner->idle = true;
  popups_.Update(kDialogFrame);
  EXPECT_EQ(Runs("end"), 1);
}

TEST_F(HOMDialogElementTest, ASecondDialogClosesTheFirstAtOnceWithoutItsEndActionsAndStarts) {
  Queue("first", "PROBE_NOW[first_end]");
  Queue("second", "PROBE_NOW[second_end]");
  // With another dialog open, the update inside Queue is spent on closing the old one. The new one
  // starts only here, which is why the list below ends with "second start" and has no "second
  // update".
  popups_.Update(kDialogFrame);
  EXPECT_EQ(Runs("first_end"), 0);
  // The replaced runner gets "close ui" but no "finish early": it is stopped at once instead of
  // being asked to end, so its end actions have no later moment to run.
  EXPECT_EQ(RunnerCalls(), (Names{"first start", "first update", "first close ui", "second start"}));
  EXPECT_FALSE(popups_.IsOverlayOpen("first", hom::StartedOnly::kNo));
  EXPECT_TRUE(popups_.IsOverlayOpen("second", hom::StartedOnly::kYes));
}

TEST_F(HOMDialogElementTest, ThePausedFrameHandsThePauseToTheRunner) {
  HOMDialogElement* dialog = Queue("talk", "");
  // Called on the dialog directly, so the manager has no say in which kind of update it gets.
  // UpdateIdle still updates the runner, but paused; the following Update lifts the pause again.
  dialog->UpdateIdle();
  dialog->Update(kDialogFrame);
  EXPECT_EQ(RunnerCalls(), (Names{"talk start", "talk paused update", "talk update"}));
}

TEST_F(HOMDialogElementTest, TheChoicesActionsRunOnTheRoom) {
  Queue("talk", "");
  // Invokes the callback the dialog installed on its runner, as a real runner would when the
  // player picks a choice. The true result says the actions were accepted.
  ASSERT_TRUE(FakeDialog::made.back()->callback("PROBE_NOW[choice]"));
  EXPECT_EQ(Runs("choice"), 1);
}

TEST_F(HOMDialogElementTest, TheSubtitleListenerReportsLineChangesByVoiceOverTimeAndFinishesWithoutLines) {
  Queue("talk", "");
  FakeDialog* runner = FakeDialog::made.back();
  // The runner owns the listener. The static_cast does not check the type, so the assertion below
  // catches only a missing listener, not one of another class.
  auto* listener = static_cast<hom::HOMDialogSubtitleListener*>(runner->listener.get());
  ASSERT_NE(listener, nullptr);
  EXPECT_FALSE(listener->Update(kDialogFrame)) << "no scene started yet";
  listener->OnText("greeting");
  EXPECT_FALSE(listener->IsFinished());
  struct Step {
    float time;
    bool changed;
    const char* text;
  };
  // Update answers true only when the line differs from the one before: at 0.5 s it is still
  // empty, at 1.2 s "Hello" appears, at 1.8 s it stays, at 2.5 s "Bye" replaces it.
  for (const Step& step : {Step{0.5f, false, ""}, Step{1.2f, true, "Hello"}, Step{1.8f, false, "Hello"},
                           Step{2.5f, true, "Bye"}}) {
    SCOPED_TRACE(step.time);
    // The time comes from the runner's voice position, not from adding up the frame steps: each
    // update passes 0.1, while the position jumps by 0.6 or 0.7.
    runner->voiceTime = step.time;
    EXPECT_EQ(listener->Update(kDialogFrame), step.changed);
    EXPECT_EQ(listener->GetText(), step.text);
  }
  // The previous text ended on "Bye"; a new text without lines must clear it as well as report
  // finished.
  listener->OnText("silent");
  EXPECT_TRUE(listener->IsFinished()) << "a text naming no subtitle group";
  EXPECT_EQ(listener->GetText(), "");

  // Without a subtitle player to be had, nothing can ever be shown in place of the text.
  cutscene::DialogMakers::Install(&FakeDialog::Make, nullptr);
  // Built after the subtitle maker was taken out, so no player can be had either at construction
  // or at the first text.
  hom::HOMDialogSubtitleListener bare(runner);
  bare.OnText("greeting");
  EXPECT_TRUE(bare.IsFinished());
}

TEST_F(HOMDialogElementTest, AReleasedRoomPassesToItsParentOrWithoutOneDropsTheActions) {
  hom::HOMRoom parent;
  room_.SetParentRoom(&parent);
  HOMDialogElement* dialog = Queue("talk", "PROBE_NOW[end]", items["statue"]);
  hom::HOMRoomManager::Instance().ReleaseRoom(&room_);  // held by nobody: only the listeners hear of it
  EXPECT_EQ(dialog->GetRoom(), &parent);
  // Without a parent the second release has no room to pass on to. It also keeps room_ from
  // pointing at the local `parent`, which is destroyed before the fixture.
  room_.SetParentRoom(nullptr);
  HOMPopupManager::ResetInstance();

  dialog = Queue("talk", "PROBE_NOW[end]", items["statue"]);
  EXPECT_EQ(Hidden(), (Names{"statue", "bust"}));
  hom::HOMRoomManager::Instance().ReleaseRoom(&room_);
  EXPECT_EQ(dialog->GetRoom(), nullptr);
  // Without a room the group is not looked up: the linked item alone comes back.
  dialog->CloseNow();
  // The bust was hidden through the group, and finding the group takes a room, so it stays hidden.
  EXPECT_EQ(Hidden(), Names{"bust"});
  // The runner is still there after CloseNow because the manager has not dropped the overlay yet.
  // The callback answers true without a room too, although no action is run.
  EXPECT_TRUE(FakeDialog::made.back()->callback("PROBE_NOW[choice]"));
  dialog->RunEndActions();
  // Counts cannot be negative, so a sum of 0 means that neither the choice nor the end actions
  // ran.
  EXPECT_EQ(Runs("choice") + Runs("end"), 0);
}

TEST_F(HOMDialogElementTest, ADestroyedLinkedItemIsForgotten) {
  // Owned by the test and never added to the room, so it can be destroyed at a chosen moment. It
  // shares its name with a placed item, but the dialog is linked to this object by pointer.
  auto doomed = std::make_unique<FakeItem>(&room_);
  doomed->Init("lone", "lone.png", 0, 0, 10, 10, 5, "");
  HOMDialogElement* dialog = Queue("talk", "", doomed.get());
  doomed.reset();
  EXPECT_EQ(dialog->GetLinkedItem(), nullptr);
  // Closing is when the linked item would be shown again, so a pointer kept past the item's end
  // would be used here.
  dialog->CloseNow();
  EXPECT_TRUE(dialog->IsClosed());
}

// The room deletes the linked item while the dialog plays: the dialog plays on, finishes, runs
// its end actions once and closes without reaching for the item.
TEST_F(HOMDialogElementTest, ALinkedItemTheRoomDeletesWhileTheDialogPlaysIsLeftAloneToTheEnd) {
  HOMDialogElement* dialog = Queue("talk", "PROBE_NOW[end]", items["lone"]);
  ASSERT_TRUE(items["lone"]->IsHidden());
  ASSERT_TRUE(room_.RemoveItem(items["lone"]));
  // The room has destroyed the item, so the map's pointer is dangling. Hidden() must not be called
  // after this, as it looks "lone" up.
  items.erase("lone");
  EXPECT_EQ(dialog->GetLinkedItem(), nullptr);
  // The process's action table is read on the first action run of the process: read here, so
  // that what its reading logs falls outside the stretch counted below when the test runs alone.
  hom::ActionData::Instance();
  const size_t logged = log_.Lines().size();
  // Three updates: one with the dialog still playing, one that sees the finished runner and runs
  // the end actions, and one more to show that they do not run twice.
  popups_.Update(kDialogFrame);
  FakeDialog::made.back()->finished = true;
  popups_.Update(kDialogFrame);
  popups_.Update(kDialogFrame);
  EXPECT_EQ(Runs("end"), 1);
  // Comparing the number of lines catches any new message, whatever its text or level.
  EXPECT_EQ(log_.Lines().size(), logged);
}

TEST_F(HOMDialogElementTest, ADialogTheRunnerDoesNotKnowClosesWhenTheRunnerReportsFinished) {
  Queue("unknown_talk", "PROBE_NOW[end]");
  // The fake was finished from its start and is idle by default, so the first update after
  // starting already runs the end actions.
  popups_.Update(kDialogFrame);
  EXPECT_EQ(Runs("end"), 1);
  popups_.Update(kDialogFrame);
  EXPECT_FALSE(popups_.IsOverlayOpen("unknown_talk", hom::StartedOnly::kNo));
}

TEST_F(HOMDialogElementTest, WithoutARunnerTheDialogAsksToCloseAtOnce) {
  // Takes out the makers the fixture installed; it has to come before Queue, whose update starts
  // the dialog.
  cutscene::DialogMakers::Install(nullptr, nullptr);
  HOMDialogElement* dialog = Queue("talk", "", items["statue"]);
  EXPECT_TRUE(dialog->IsCloseRequested());
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Dialog 'talk' cannot play: no dialog runner"));
  // After this update the statue's group must be visible, even though no runner ever existed to
  // report an end.
  popups_.Update(kDialogFrame);
  EXPECT_EQ(Hidden(), Names{});
}

// The cutscene library's own runner, installed by its start-up, over dialog files with two
// scenes of the character "hero", a dialog panel with a bubble and two options.
class HOMDialogElementRunnerTest : public HOMDialogElementTest {
 protected:
  // The base constructor has already installed the fakes, so StartUp comes last: its makers
  // replace them, and by then all the files below are written.
  HOMDialogElementRunnerTest() {
    cutscene::ResetCutsceneState();
    data_.Write("dialog/dialog_data.lua",
                "DialogData = { Panel = 'dialog', TextBubble = 'bubble', OptionWidget = 'option', OptionC = 2,"
                " SlotC = 1, Slot1 = {0.5, 0.9} }");
    // The option's action list mixes an action to run with the name of the next scene, "more".
    // That second scene defines no option of its own, which is the case where the first option
    // reads "CLOSE".
    data_.Write("dialog/dialog_scene.lua", R"(DialogScene = {
      { Name = 'talk', Slot1 = 'hero', Animation1 = 'Stand', TextBubble = 'Hello',
        OptionText1 = 'Tell me more', OptionAction1 = 'PROBE_NOW[action], more' },
      { Name = 'more', Slot1 = 'hero', Animation1 = 'Stand', TextBubble = 'That is all' },
    })");
    data_.Write("dialog/dialog_anim.lua", "DialogAnim = {}");
    data_.Write("character/hero.lua", "Character = { Idle = { 'Stand' }, Animations = { 'Stand' } }\n"
                                      "Stand = { Layers = { { Frames = { 'hero0.png', 'hero1.png' } } } }");
    data_.Write("ui/dialog.ui", R"(Panel = { Name = "dialog", Pos = {0, 0.7}, Size = {1, 0.3}, Children = {
      { Name = "bubble", Size = {0.8, 0.2}, Children = { { Name = "bubble_text", Size = {0.5, 0.1} } } },
      { Name = "option1", Pos = {0.1, 0.2}, Size = {0.2, 0.05}, Children = { { Name = "option1_label" } } },
      { Name = "option2", Pos = {0.4, 0.2}, Size = {0.2, 0.05}, Children = { { Name = "option2_label" } } },
    } })");
    cutscene::StartUp();
  }
  ~HOMDialogElementRunnerTest() override { cutscene::ResetCutsceneState(); }

  // Frames until the runner's actors stand still (at most 3 s).
  void Settle(HOMDialogElement* dialog) {
    // Unchecked cast: call this only for a dialog whose runner is the library's, which the test
    // asserts beforehand.
    auto* runner = static_cast<cutscene::Dialog*>(dialog->GetRunner());
    for (int frame = 0; frame < 30; ++frame) {
      bool moving = false;
      // An actor counts as moving while it has an animation. The check comes before the update, so
      // actors already standing still cost no frame.
      for (const auto& actor : runner->GetActors()) moving = moving || actor->GetAnimation();
      if (!moving) return;
      popups_.Update(kDialogFrame);
    }
    ADD_FAILURE() << "the actors never stood still";
  }
  static ui::UIWidget* Widget(const std::string& name) { return ui::UIManager::Instance().FindWidget(name); }
};

TEST_F(HOMDialogElementRunnerTest, StartDialogPlaysTheScenesRunsTheChosenActionsAndClosesAfterCloseOnce) {
  // Starts the dialog through the action instead of Queue: the part before the bar is the scene,
  // the part after it the end actions.
  room_.RunActions("START_DIALOG[talk|PROBE_NOW[end]]", nullptr, hom::ActionTiming::kNow, std::string());
  popups_.Update(kDialogFrame);
  auto* dialog = dynamic_cast<HOMDialogElement*>(popups_.FindPopup("talk", hom::kOverlayDialog, nullptr));
  // The cast of a null result is null too, so this covers both a dialog that was not found and an
  // overlay of another class.
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dynamic_cast<cutscene::Dialog*>(dialog->GetRunner()), nullptr) << "the library's runner";
  Settle(dialog);
  popups_.Update(kDialogFrame);
  EXPECT_TRUE(Widget("dialog")->IsVisible());
  EXPECT_EQ(Widget("bubble_text")->GetText(), "Hello") << "no subtitle group of that name";
  EXPECT_EQ(Widget("option1_label")->GetText(), "Tell me more");

  Widget("option1")->FireEvent(ui::UIWidget::kEventLmbRelease);
  // This run is counted under the action's name, while the end actions below are counted under
  // their bracketed text.
  EXPECT_EQ(Runs("PROBE_NOW"), 1) << "the option's action ran on the room";
  EXPECT_EQ(Widget("bubble_text")->GetText(), "That is all");
  EXPECT_EQ(Widget("option1_label")->GetText(), "CLOSE");
  Settle(dialog);
  EXPECT_EQ(Runs("end"), 0);

  Widget("option1")->FireEvent(ui::UIWidget::kEventLmbRelease);
  // Two seconds of frames leave room for the closing to play out; the end actions must have run
  // exactly once over all of them.
  for (int frame = 0; frame < 20; ++frame) popups_.Update(kDialogFrame);
  EXPECT_EQ(Runs("end"), 1);
  EXPECT_FALSE(popups_.IsOverlayOpen("talk", hom::StartedOnly::kNo));
  EXPECT_FALSE(Widget("dialog")->IsVisible());
}

}  // namespace
