// The keywords that play videos and cutscenes, open dialogs and stories and write the journal,
// the item that follows an object of a playing video, and every complaint of bad input.
#include "hom/actions/hom_actions_media.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/game_flow_manager.h"
#include "app/shell/run_state.h"
#include "core/log.h"
#include "cutscene/vfx_entry_manager.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_registry.h"
#include "hom/data/action_data.h"
#include "hom/journal/hom_journal.h"
#include "hom/popups/hom_overlay_video.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_profile_data.h"
#include "hom/story/hom_dialog_element.h"
#include "hom/story/hom_story_board_element.h"
#include "tests/hom/journal/journal_fixture.h"
#include "tests/hom/story/story_fixture.h"
#include "tests/support/action_steps.h"
#include "tests/support/fake_cutscene_video.h"
#include "tests/support/fake_dialog_runner.h"
#include "tests/support/fake_game_flow.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_journal_screen.h"
#include "tests/support/fake_media_kinds.h"
#include "tests/support/fake_overlay.h"
#include "tests/support/fake_video_state.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_actions.h"
#include "tests/support/queued_overlays.h"
#include "tests/support/recording_rooms.h"

namespace {

using hom::ActionInfo;
using hom::HOMAction;
using hom::HOMPopupManager;
using Lines = std::vector<std::string>;

// Sixty of these frames make 6 seconds, which is how the tests below get past the 4 second run
// timer.
constexpr float kFrame = 0.1f;

// A room noting its message line's calls and its journal hook's item names.
class MediaRoom : public MessageLineRoom {
 public:
  void OnJournalEntry(const std::string& itemName) override { journalItems.push_back(itemName); }
  Lines journalItems;
};

// Options with the fake video state (the game flow's state "video") and a fake journal screen.
class MediaOptions : public StoryOptions {
 public:
  HOMVideoState* GetVideoState() override { return videoState; }
  // The screen is handed to the caller, and a plain pointer is kept so the tests can read what was
  // opened. It stays null until a journal screen has been asked for.
  std::unique_ptr<hom::HOMJournalUI> CreateJournalUI() override {
    auto made = std::make_unique<FakeJournalScreen>();
    screen = made.get();
    return made;
  }
  FakeVideoState* videoState = nullptr;
  FakeJournalScreen* screen = nullptr;
};

// The story panel's folder (the story fixture), the room "Hall" with the items "lamp" (layer 5,
// a tenth of the screen at (0.2, 0.3)), "plain" and the video item "screen" whose video is made
// by the test; the game flow in the state "game" beside the video state "video"; the fake
// dialog runner, cutscene item and video overlay kinds, and the probes.
class HOMActionsMediaTest : public StoryFixture {
 protected:
  // The singletons are emptied before anything is registered, since an earlier test in the same
  // process may have left something in them. The game flow gets no transitions, so a change of
  // state happens at once. "game" is entered last, which makes it the state that a video returns
  // to.
  HOMActionsMediaTest() {
    app::ResetRunState();
    HOMPopupManager::ResetInstance();
    hom::HOMActionRegistry::Instance().Reset();
    ProbeJournal().clear();
    RegisterProbes(hom::HOMActionFactory::Instance());
    gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
    flow.SetTransitions(nullptr);
    flow.AddState("game", std::make_unique<FakeGameState>(&trace_));
    // The flow owns the state; options_ gets only a pointer to it, cast back to the fake's type so
    // the tests can set and read it.
    options_.videoState = static_cast<FakeVideoState*>(flow.AddState("video", std::make_unique<FakeVideoState>()));
    flow.JumpToState("game");
    room_.SetName("Hall");
    // On a screen of 1000 by 500 pixels this gives the position (200/1000, 150/500) = (0.2, 0.3)
    // and the size (100/1000, 50/500) = (0.1, 0.1), the numbers the cutscene cases expect.
    lamp_ = Place("lamp", "", 200, 150, 100, 50);
    plain_ = Place("plain", "", 0, 0, 100, 100);
    screen_ = Place("screen", "video", 0, 0, 1000, 500);
    queued_ = std::make_unique<QueuedOverlays>();
  }
  // The overlay recorder goes first, before the popup manager is reset, the reverse of the order
  // in the constructor. The factory is reset to take the probes out again.
  ~HOMActionsMediaTest() override {
    queued_.reset();
    HOMPopupManager::ResetInstance();
    app::ResetRunState();
    hom::HOMActionFactory::Instance().Reset();
    hom::HOMActionRegistry::Instance().Reset();
    ProbeJournal().clear();
  }

  FakeItem* Place(const std::string& name, const std::string& kind, int x, int y, int width, int height) {
    auto item = std::make_unique<FakeItem>(&room_, kind);
    item->Init(name, name + ".png", x, y, width, height, 5, "");
    FakeItem* raw = item.get();
    room_.AddItem(std::move(item));
    return raw;
  }
  void Run(const std::string& text) { room_.RunActions(text, nullptr, hom::ActionTiming::kNow, std::string()); }
  // The bad-data lines logged (tables read for the first time in the process log their own).
  int Complaints() const { return log_.Count(MSG_BADDATA, ""); }
  // A video of the entry manager, made the video item's visual.
  FakeVideo* GiveScreenAVideo() {
    // The entry manager makes the video, and whoever called this has to give it back with Release.
    // The item merely points to it, so its effectObject must not be used after that.
    auto* video = static_cast<FakeVideo*>(cutscene::VFXEntryManager::Instance().Create("video", "clip"));
    EXPECT_NE(video, nullptr);
    screen_->effectObject = static_cast<cutscene::VFXEntry*>(video);
    return video;
  }
  // Places what was queued and starts it.
  static void Frame() { HOMPopupManager::Instance().Update(kFrame); }

  FlowTrace trace_;
  MediaOptions options_;
  ScopedFakeVideoKind videoKind_;
  ScopedFakeDialogRunner dialogs_;
  ScopedFakeMediaKinds kinds_;
  LogCapture log_;
  MediaRoom room_;
  FakeItem* lamp_ = nullptr;
  FakeItem* plain_ = nullptr;
  FakeItem* screen_ = nullptr;
  // Held through a pointer so the constructor can make it after the popup manager was reset, and
  // the destructor can drop it before the next reset.
  std::unique_ptr<QueuedOverlays> queued_;
};

TEST_F(HOMActionsMediaTest, PlayVideoSwitchesToTheVideoStateAndRunsVar2AfterItOrAtOnceWhenRefused) {
  FakeVideoState& video = *options_.videoState;
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();

  // A refused video must not swallow what was to follow it: Var2 runs immediately and the flow
  // stays in "game".
  video.accepts = false;
  Run("PLAY_VIDEO[broken|PROBE_NOW[after]]");
  EXPECT_EQ(video.requests, Lines{"broken"});
  EXPECT_EQ(TakeExecutedProbes(), Lines{"after"});
  EXPECT_EQ(flow.GetCurrentStateName(), "game");

  video.accepts = true;
  // Var1 holds brackets of its own, and they have to reach the video state whole as
  // "intro[theora]". The follow-up now goes to the room's deferred actions and not into the
  // running ones.
  Run("PLAY_VIDEO[intro[theora]|PROBE_NOW[after]]");
  EXPECT_EQ(video.requests, (Lines{"broken", "intro[theora]"}));
  EXPECT_EQ(TakeExecutedProbes(), Lines{}) << "waits for the room's next update, after the video";
  EXPECT_EQ(room_.GetDeferredActions(), Lines{"PROBE_NOW[after]"});
  EXPECT_EQ(flow.GetCurrentStateName(), "video");
  EXPECT_EQ(video.entered, 1);
  EXPECT_EQ(video.GetReturnState(), "game");
  // Stands for the room's first update after the video, which runs the deferred text.
  room_.UpdateActions(kFrame);
  EXPECT_EQ(TakeExecutedProbes(), Lines{"after"});
}

TEST_F(HOMActionsMediaTest, SyncToVideoWaitsForTheVideoThenGivesTheItemTheObjectsAlphaRotationScaleAndPlace) {
  Run("SYNC_TO_VIDEO[$lamp|screen|moth]");
  ASSERT_EQ(lamp_->GetActionRunner().GetPending().size(), 1u);
  // The item's runner owns the action, so this pointer is good until the update that removes the
  // finished action at the end of the test. The assertion before it makes index 0 valid.
  auto* sync = static_cast<hom::HOMActionSyncToVideo*>(lamp_->GetActionRunner().GetPending()[0].get());
  EXPECT_EQ(sync->videoItem, screen_) << "the video item has no video yet";
  EXPECT_FALSE(sync->HasValue1());
  EXPECT_FALSE(sync->BlocksPlayer());
  EXPECT_TRUE(sync->IsPersistent());
  // With no video on the item yet the action just waits, and the lamp keeps its full alpha.
  lamp_->UpdateActions(kFrame);
  EXPECT_FLOAT_EQ(lamp_->GetAlpha(), 1.0f);

  FakeVideo* video = GiveScreenAVideo();
  cutscene::VideoObject& moth = video->Add("moth");
  // The top byte is the alpha: 0x80 is 128, so the lamp should end at 128/255, about 0.502.
  moth.colour = 0x80FFFFFFu;
  moth.rotation = 30.0f;
  moth.keyframeScale = 2.0f;
  moth.position = Vec2(0.4f, 0.3f);
  moth.size = Vec2(0.2f, 0.2f);
  // Taken before the update, because the update changes the lamp's scale and the place is worked
  // out from the unscaled size.
  const Vec2 lampSize = lamp_->GetSize();
  lamp_->UpdateActions(kFrame);
  // Once the object is found the action lets go of the item and holds the video object itself.
  EXPECT_EQ(sync->videoItem, nullptr);
  EXPECT_EQ(sync->videoObject, &moth);
  EXPECT_NEAR(lamp_->GetAlpha(), 128.0f / 255.0f, 1e-5f);
  EXPECT_NEAR(lamp_->GetRotation(), 30.0f, 1e-4f);
  EXPECT_NEAR(lamp_->GetScale(), 2.0f, 1e-5f);
  const Vec2 place = lamp_->GetPosition(hom::Placement::kAbsolute);
  // The lamp is centred on the object. With a lamp 0.1 wide, x is 0.4 + 0.5 * (0.2 - 0.1) = 0.45,
  // which puts both centres at 0.5; y comes to 0.3 + 0.05 = 0.35 in the same way.
  EXPECT_NEAR(place.x, 0.4f + 0.5f * (0.2f - lampSize.x), 1e-4f);
  EXPECT_NEAR(place.y, 0.3f + 0.5f * (0.2f - lampSize.y), 1e-4f);

  // It follows every frame for as long as the video plays, well past the run timer's 4 s.
  for (int frame = 0; frame < 60; ++frame) lamp_->UpdateActions(kFrame);
  // Changed only after the 6 seconds, so the new angle arrives only if the action is still
  // following.
  moth.rotation = 45.0f;
  lamp_->UpdateActions(kFrame);
  EXPECT_NEAR(lamp_->GetRotation(), 45.0f, 1e-4f);
  ASSERT_EQ(lamp_->GetActionRunner().GetPending().size(), 1u);

  // The video handed back: the action ends.
  cutscene::VFXEntryManager::Instance().Release(video);
  // The entry has gone back to its manager, so the item must not keep pointing to it. The action
  // notices by itself: it reports done before any further update, and the next one takes it off
  // the lamp.
  screen_->effectObject = nullptr;
  EXPECT_TRUE(sync->IsDone());
  EXPECT_FALSE(sync->HasOffset());
  lamp_->UpdateActions(kFrame);
  EXPECT_TRUE(lamp_->GetActionRunner().GetPending().empty());
}

TEST_F(HOMActionsMediaTest, SyncToVideoWhoseVideoItemGoesBeforeItsVideoFinishesWithoutMovingTheItem) {
  Run("SYNC_TO_VIDEO[$lamp|screen|moth]");
  ASSERT_EQ(lamp_->GetActionRunner().GetPending().size(), 1u);
  const Vec2 place = lamp_->GetPosition(hom::Placement::kAbsolute);
  lamp_->UpdateActions(kFrame);
  // The action is still waiting on this item when it leaves the room. The fixture's pointer is
  // cleared with it, and the next update has to end the action without using the item.
  ASSERT_TRUE(room_.RemoveItem(screen_));
  screen_ = nullptr;
  lamp_->UpdateActions(kFrame);
  EXPECT_TRUE(lamp_->GetActionRunner().GetPending().empty());
  EXPECT_FLOAT_EQ(lamp_->GetAlpha(), 1.0f);
  EXPECT_FLOAT_EQ(lamp_->GetRotation(), 0.0f);
  EXPECT_FLOAT_EQ(lamp_->GetScale(), 1.0f);
  // Compared exactly and not within a tolerance, because the place should never have been written
  // at all.
  EXPECT_EQ(lamp_->GetPosition(hom::Placement::kAbsolute).x, place.x);
  EXPECT_EQ(lamp_->GetPosition(hom::Placement::kAbsolute).y, place.y);
  EXPECT_EQ(Complaints(), 0);
}

// Lower layers are drawn in front: -2 lies before every item of the room, and 6 lies just behind
// the lamp on layer 5. Var2 matters only with a target, where "1" asks for the full screen and "0"
// or nothing puts the cutscene over the target's rectangle.
TEST_F(HOMActionsMediaTest, StartCutscenePutsAFullScreenCutsceneInFrontOrOneOverTheTargetJustBehindIt) {
  const struct {
    const char* text;
    Vec2 position;
    Vec2 size;
    int layer;
  } cases[] = {
      {"START_CUTSCENE[intro]", {0.0f, 0.0f}, {1.0f, 1.0f}, -2},
      {"START_CUTSCENE[$lamp|intro|1]", {0.0f, 0.0f}, {1.0f, 1.0f}, -2},
      {"START_CUTSCENE[$lamp|intro|0]", {0.2f, 0.3f}, {0.1f, 0.1f}, 6},
      {"START_CUTSCENE[$lamp|intro]", {0.2f, 0.3f}, {0.1f, 0.1f}, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const size_t before = room_.GetItems().size();
    Run(c.text);
    room_.SortItems();
    ASSERT_EQ(room_.GetItems().size(), before + 1);
    hom::HOMItem* cutscene = nullptr;
    for (hom::HOMItem* item : room_.GetItems()) {
      // Both the type and the name are checked, so none of the fixture's own items can be taken
      // for the cutscene.
      if (dynamic_cast<FakeCutsceneItem*>(item) && item->GetName() == "intro") cutscene = item;
    }
    ASSERT_NE(cutscene, nullptr);
    EXPECT_EQ(cutscene->GetImage(), "intro");
    EXPECT_EQ(cutscene->GetParams(), "intro");
    EXPECT_EQ(cutscene->GetLayer(), c.layer);
    const Vec2 position = cutscene->GetPosition(hom::Placement::kAbsolute);
    // The tolerance is one pixel of a height of 500, 1/500 = 0.002, as places may be rounded to
    // whole pixels.
    EXPECT_NEAR(position.x, c.position.x, 0.002f);
    EXPECT_NEAR(position.y, c.position.y, 0.002f);
    EXPECT_NEAR(cutscene->GetSize().x, c.size.x, 0.002f);
    EXPECT_NEAR(cutscene->GetSize().y, c.size.y, 0.002f);
    // Each case makes an item called "intro", so it is removed again; otherwise the next search
    // could find the old one.
    ASSERT_TRUE(room_.RemoveItem(cutscene));
  }
}

TEST_F(HOMActionsMediaTest, StartCutsceneMarksTheDrawOrderStaleAndKeepsTheItemOutOfTheStateStore) {
  RecordingItemStore store;
  Run("START_CUTSCENE[intro]");
  // Has to be asked before SortItems, which does the sorting that is pending.
  EXPECT_TRUE(room_.IsSortPending());
  room_.SortItems();
  for (hom::HOMItem* item : room_.GetItems()) item->RecordState();
  // Four items are in the room, but only the lamp, "plain" and "screen" record a line.
  EXPECT_EQ(store.lines.size(), 3u);
  EXPECT_EQ(std::count(store.lines.begin(), store.lines.end(), "record intro"), 0);
}

// The room given to the action wins over the target's room, the target's room is used when none is
// given, and with neither the overlay has no room. An empty Var2 means the type "video".
TEST_F(HOMActionsMediaTest, StartVideoOverlayLoadsTheVideoAndQueuesTheOverlayOverTheRoom) {
  hom::HOMRoom other;
  FakeItem elsewhere(&other);
  const struct {
    hom::ActionCreator create;
    const char* var2;
    hom::HOMItem* target;
    hom::HOMRoom* room;
    const char* loaded;
    hom::HOMRoom* over;
  } cases[] = {
      {&hom::CreateStartVideoOverlayAction, "", nullptr, &room_, "film video", &room_},
      {&hom::CreateStartVideoOverlayAction, "theora", &elsewhere, &room_, "film theora", &room_},
      {&hom::CreateStartVideoOverlayAction, "", &elsewhere, nullptr, "film video", &other},
      {&hom::CreateStartVideoOverlayAction, "", nullptr, nullptr, "film video", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.loaded);
    // Emptied for each case, so index 0 is the overlay that this case queued.
    queued_->overlays.clear();
    EXPECT_TRUE(StartedAction(c.create, StepRecord("film", c.var2), c.target, c.room)->done);
    ASSERT_EQ(queued_->overlays.size(), 1u);
    auto* overlay = dynamic_cast<FakeVideoOverlay*>(queued_->overlays[0]);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetType(), hom::kOverlayVideo);
    EXPECT_EQ(overlay->loaded, c.loaded);
    EXPECT_EQ(overlay->room, c.over);
  }
  EXPECT_EQ(Complaints(), 0);
}

TEST_F(HOMActionsMediaTest, StartDialogQueuesTheDialogWithItsEndActionsAndEffectAndTheHidingOneLinksTheTarget) {
  EXPECT_TRUE(StartedAction(&hom::CreateStartDialogAction, StepRecord("talk", "PROBE_NOW[end]", "fx"), lamp_, &room_)->done);
  ASSERT_EQ(queued_->overlays.size(), 1u);
  auto* dialog = dynamic_cast<hom::HOMDialogElement*>(queued_->overlays[0]);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetName(), "talk");
  EXPECT_EQ(dialog->GetDialogName(), "talk");
  EXPECT_EQ(dialog->GetRoom(), &room_);
  EXPECT_EQ(dialog->GetEndActions(), "PROBE_NOW[end]");
  EXPECT_EQ(dialog->GetLinkedItem(), nullptr);
  // Up to here the dialog is only queued. The frame places it, and only then does the manager have
  // an entry whose effect can be read and the runner a started dialog.
  Frame();
  ASSERT_EQ(HOMPopupManager::Instance().GetEntries().size(), 1u);
  EXPECT_EQ(HOMPopupManager::Instance().GetEntries()[0].effect, "fx");
  EXPECT_EQ(dialogs_.journal, Lines{"start talk"});

  // Uses another name because a dialog that is already showing would be refused. The recorder was
  // not emptied, so this one is the second overlay.
  EXPECT_TRUE(StartedAction(&hom::CreateStartDialogHideAction, StepRecord("chat"), lamp_, &room_)->done);
  ASSERT_EQ(queued_->overlays.size(), 2u);
  auto* hiding = dynamic_cast<hom::HOMDialogElement*>(queued_->overlays[1]);
  ASSERT_NE(hiding, nullptr);
  EXPECT_EQ(hiding->GetLinkedItem(), lamp_);
}

TEST_F(HOMActionsMediaTest, EndDialogCutsTheNamedDialogShortAndIgnoresOtherNames) {
  Run("START_DIALOG[talk]");
  Frame();
  Run("END_DIALOG[other]");
  EXPECT_EQ(dialogs_.journal, Lines{"start talk"});
  // The name is matched whatever its case. The other name before it had no effect and was not
  // treated as bad input either.
  Run("END_DIALOG[TALK]");
  EXPECT_EQ(dialogs_.journal, (Lines{"start talk", "finish early talk"}));
  EXPECT_EQ(Complaints(), 0);
}

TEST_F(HOMActionsMediaTest, ASecondStoryWaitsWhileAStoryShowsAndOpensOnceItHasGone) {
  Lines calls;
  auto showing = std::make_unique<FakeOverlay>("story", hom::kOverlayStory, &calls);
  // Ownership moves to the popup manager on the next line, so a plain pointer is kept for closing
  // the overlay later.
  FakeOverlay* first = showing.get();
  HOMPopupManager::Instance().QueuePopup(std::move(showing), hom::OverlayPlace::kBack, "", "", "");
  Frame();
  // Forgets the story that is showing, so whatever is recorded from here on was queued by the
  // action.
  queued_->overlays.clear();

  // The waiting action reads its record later.
  const ActionInfo record = StepRecord("intro", "PROBE_NOW[end]", "open,close");
  std::unique_ptr<HOMAction> action = StartedAction(&hom::CreateStartStoryAction, record, nullptr, &room_);
  EXPECT_FALSE(action->IsDone());
  EXPECT_TRUE(queued_->overlays.empty());
  // However long the first one shows.
  for (int frame = 0; frame < 60; ++frame) action->Tick(kFrame);
  EXPECT_FALSE(action->IsDone());
  EXPECT_TRUE(queued_->overlays.empty());
  EXPECT_TRUE(room_.messages.empty());

  // The order counts: closing only asks the overlay to go, the frame lets the manager drop it, and
  // the tick after that finds no story showing and queues the waiting one.
  first->Close(std::string());
  Frame();
  action->Tick(kFrame);
  EXPECT_TRUE(action->IsDone());
  ASSERT_EQ(queued_->overlays.size(), 1u);
  auto* story = dynamic_cast<hom::HOMStoryBoardElement*>(queued_->overlays[0]);
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(story->GetStorySpec(), "intro");
  EXPECT_EQ(story->GetEndActions(), "PROBE_NOW[end]");
  // Var3 is split at the comma into the opening and the closing animation.
  EXPECT_EQ(story->GetOpenAnim(), "open");
  EXPECT_EQ(story->GetCloseAnim(), "close");
  // The message line is touched only when the story really opens; the list was still empty during
  // the wait.
  EXPECT_EQ(room_.messages, Lines{"|0.1|9999"});
}

TEST_F(HOMActionsMediaTest, OnlyTheFadingStoryComesInThroughFadeToBlack) {
  const struct {
    const char* text;
    const char* effect;
  } cases[] = {{"START_STORY[intro]", ""}, {"START_STORY_FADE[outro]", "fadetoblack"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The first case leaves its story showing, and a second story would wait for it. The reset
    // lets the fading one open in the same frame.
    HOMPopupManager::Instance().Reset();
    Run(c.text);
    Frame();
    ASSERT_EQ(HOMPopupManager::Instance().GetEntries().size(), 1u);
    EXPECT_EQ(HOMPopupManager::Instance().GetEntries()[0].overlay->GetType(), hom::kOverlayStory);
    EXPECT_EQ(HOMPopupManager::Instance().GetEntries()[0].effect, c.effect);
  }
}

// The media fixture with the tests' journal table and a current profile whose journal is on.
class HOMActionsJournalTest : public HOMActionsMediaTest {
 protected:
  // The base fixture is ready by now and the journal table is already in place as a member. A
  // journal belongs to a profile, so profile 0 is filled after clearing whatever an earlier test
  // left.
  HOMActionsJournalTest() {
    HOMJournal::SetEnabled(true);
    HOMProfileData::Instance().Clear();
    HOMProfileData::Instance().Put(std::make_unique<HOMProfileData::Profile>("ann"), 0);
  }
  // Runs before the base destructor, so the journal screen goes while the options that made it
  // still exist.
  ~HOMActionsJournalTest() override {
    hom::HOMJournalUI::ResetInstance();
    HOMProfileData::Instance().Clear();
  }
  // Needs the profile put in by the constructor, as the journal is used without a null check.
  static HOMJournal& Journal() { return *HOMJournal::GetCurrent(); }
  // No screen is made until the journal is first opened, and until then the answer is an empty
  // list.
  Lines Opened() const { return options_.screen ? options_.screen->opened : Lines(); }

  ScopedJournalTable table_{dir_};
};

TEST_F(HOMActionsJournalTest, AddJournalAddsTheEntryAndTellsTheRoomOfTheRecordsItem) {
  // Var2 picks the page: with 2 the second page becomes new and the first stays locked. The room
  // is told the target's name, and the journal screen stays closed, unlike with SHOW_JOURNAL.
  Run("ADD_JOURNAL[$lamp|letter|2]");
  ASSERT_EQ(Journal().GetEntries().size(), 1u);
  EXPECT_EQ(Journal().GetEntries()[0]->GetId(), "letter");
  EXPECT_EQ(Journal().GetEntries()[0]->GetPageStates(), (std::vector<int32_t>{kPageLocked, kPageNew}));
  EXPECT_EQ(room_.journalItems, Lines{"lamp"});
  EXPECT_EQ(Opened(), Lines{});
  // An ID the table lacks adds nothing and tells nobody.
  Run("ADD_JOURNAL[$lamp|ghost]");
  EXPECT_EQ(Journal().GetEntries().size(), 1u);
  EXPECT_EQ(room_.journalItems, Lines{"lamp"});
}

TEST_F(HOMActionsJournalTest, ShowJournalOpensTheScreenForNewPagesAndWithoutAnEntryJustOpensIt) {
  Run("SHOW_JOURNAL[map]");
  EXPECT_EQ(Opened(), Lines{" -1"});
  EXPECT_EQ(room_.journalItems, Lines{""});
  // With every page read, the same command finds nothing new and does not open the screen again,
  // yet the room is still told of the entry, with an empty name as there is no target.
  Journal().SetAllRead();
  Run("SHOW_JOURNAL[map]");
  EXPECT_EQ(Opened(), Lines{" -1"}) << "nothing new to show";
  EXPECT_EQ(room_.journalItems, (Lines{"", ""}));
  // Without an entry the screen opens whether or not there is anything new, and the room hears
  // nothing: its list stays at two.
  Run("SHOW_JOURNAL");
  EXPECT_EQ(Opened(), (Lines{" -1", " -1"}));
  EXPECT_EQ(room_.journalItems.size(), 2u);
  EXPECT_EQ(Complaints(), 0);
}

TEST_F(HOMActionsMediaTest, EveryBadInputIsLoggedAndLeavesTheGameUnchanged) {
  // The screen item gets a working video with a "moth" in it. The sync rows can then fail only
  // through the field that each of them spoils.
  FakeVideo* video = GiveScreenAVideo();
  video->Add("moth");
  kinds_.brokenVideos.insert("broken");
  // Leaves the dialog "talk" showing, which the row about adding the same dialog twice needs.
  Run("START_DIALOG[talk]");
  Frame();
  queued_->overlays.clear();
  // The last two rows expect the complaint about a journal that is off, so they would mean nothing
  // with journals enabled.
  ASSERT_FALSE(HOMJournal::IsEnabled());
  const size_t items = room_.GetItems().size();
  // The messages are whole lines here, because the one for the broken overlay video comes without
  // the "Step" of the record in front.
  const BadActionInput cases[] = {
      {&hom::CreateTriggerSoundAction, nullptr, true, "", "", "Step Sound need at least Var1 set!"},
      {&hom::CreateStartCutsceneAction, nullptr, false, "intro", "", "Step Start cutscene needs valid room!"},
      {&hom::CreateStartCutsceneAction, nullptr, true, "", "", "Step Start cutscene need at least Var1 set!"},
      {&hom::CreatePlayVideoAction, nullptr, true, "", "PROBE_NOW[after]", "Step play_video action requires at least Var1 set!"},
      {&hom::CreateSyncToVideoAction, nullptr, true, "screen", "moth", "Step video sync action must have a valid ItemID!!"},
      {&hom::CreateSyncToVideoAction, lamp_, false, "screen", "moth", "Step video sync action must be in a valid room!!"},
      {&hom::CreateSyncToVideoAction, lamp_, true, "", "moth", "Step video sync action must have valid VAR1, VAR2!!"},
      {&hom::CreateSyncToVideoAction, lamp_, true, "screen", "", "Step video sync action must have valid VAR1, VAR2!!"},
      {&hom::CreateSyncToVideoAction, lamp_, true, "ghost", "moth", "Step video sync could not find item 'ghost' in room!!"},
      {&hom::CreateSyncToVideoAction, lamp_, true, "plain", "moth", "Step item 'plain' is not a valid video object!!"},
      {&hom::CreateSyncToVideoAction, lamp_, true, "screen", "ghost",
       "Step video sync could not find video object 'ghost' in the video!!"},
      {&hom::CreateStartVideoOverlayAction, nullptr, true, "", "", "Step start_video_overlay action requires at least Var1 set!"},
      {&hom::CreateStartVideoOverlayAction, nullptr, true, "broken", "", "Failed to start video overlay 'broken' !!"},
      {&hom::CreateStartDialogAction, nullptr, true, "", "", "Step Start dialog need at least Var1 to be set!"},
      {&hom::CreateStartDialogHideAction, lamp_, true, "talk", "", "Step Adding the same dialog twice."},
      {&hom::CreateStartStoryAction, nullptr, true, "", "PROBE_NOW[end]", "Step Start story needs at least Var1 to be set!"},
      {&hom::CreateStartStoryFadeAction, nullptr, true, "", "", "Step Start story needs at least Var1 to be set!"},
      {&hom::CreateAddJournalAction, lamp_, true, "", "", "Step Add Journal needs at least Var1 to be set!"},
      {&hom::CreateAddJournalAction, lamp_, true, "letter", "",
       "Step Journal not enabled! If you want journals for this game, please inform programmer to enable it."},
      {&hom::CreateShowJournalAction, lamp_, true, "letter", "",
       "Step Journal not enabled! If you want journals for this game, please inform programmer to enable it."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    log_.Clear();
    const ActionInfo record = StepRecord(c.var1, c.var2);
    std::unique_ptr<HOMAction> action = StartedAction(c.create, record, c.target, c.withRoom ? &room_ : nullptr);
    EXPECT_TRUE(action->IsDone());
    EXPECT_EQ(log_.Count(MSG_BADDATA, c.message), 1);
    // Together with the line before it this shows that the expected complaint is the only one: an
    // action must stop at the first fault and not go on to report others.
    EXPECT_EQ(Complaints(), 1);
    // One more tick after the failure must change nothing, so a finished action can be ticked
    // without harm.
    action->Tick(kFrame);
    EXPECT_FALSE(action->HasOffset());
  }
  EXPECT_TRUE(queued_->overlays.empty());
  EXPECT_EQ(room_.GetItems().size(), items);
  EXPECT_TRUE(room_.GetDeferredActions().empty());
  EXPECT_TRUE(ProbeJournal().empty());
  EXPECT_TRUE(room_.journalItems.empty());
  EXPECT_EQ(options_.videoState->requests, Lines{});
  EXPECT_EQ(dialogs_.journal, Lines{"start talk"});
  // The broken video is found out only after its overlay was made, so one overlay exists for a
  // moment but never reaches the queue.
  EXPECT_EQ(kinds_.overlaysMade, 1) << "the broken one, deleted";
  EXPECT_FLOAT_EQ(lamp_->GetAlpha(), 1.0f);
  // The refused second "talk" must not disturb the first, which is still showing and has not been
  // asked to close.
  EXPECT_EQ(HOMPopupManager::Instance().FindPopup("talk", hom::kOverlayDialog, nullptr)->IsCloseRequested(), false);
  // The video was made by this test and is given back only after the last row, since the sync rows
  // look it up through the item.
  cutscene::VFXEntryManager::Instance().Release(video);
}

}  // namespace
