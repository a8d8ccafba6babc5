// The dialog runner: scenes started and queued, actors entering, sliding and leaving, options and
// their actions, the end, pausing, the listener, the bubble's growth, the voice-over with its
// talking, and bad data that must not hold a dialog open.
#include "cutscene/dialog/dialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/log.h"
#include "cutscene/actors/character.h"
#include "cutscene/dialog/dialog_panel_motion.h"
#include "tests/audio/audio_manager_fixture.h"
#include "tests/cutscene/dialog/dialog_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/quad_bounds.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"

namespace {

using cutscene::Dialog;
using cutscene::DialogRunner;
using dialogtest::DialogFiles;
using dialogtest::PanelSettings;

// A queued start runs at once when the dialog is idle and otherwise waits for the running scene to
// finish. StartMode::kNow replaces the running scene immediately.
constexpr DialogRunner::StartMode kQueuedStart = DialogRunner::StartMode::kQueued;

class DialogRunnerTest : public dialogtest::DialogTest {
 protected:
  // Finds widgets by name in the panel registered with the UI manager. The tests call it after a
  // Dialog has been constructed, and it also works once that dialog is gone, because the panel
  // stays loaded.
  ui::UIWidget* Widget(const std::string& name) const {
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("dialog");
    return panel ? panel->FindWidget(name) : nullptr;
  }
  // Fires the same event that the dialog binds its options to, so a test chooses an option as a
  // mouse release would. It returns void because ASSERT_NE needs that.
  static void Release(ui::UIWidget* widget) {
    ASSERT_NE(widget, nullptr);
    widget->FireEvent(ui::UIWidget::kEventLmbRelease);
  }
  static std::string Current(const Dialog& dialog) {
    return dialog.GetCurrentScene() ? dialog.GetCurrentScene()->name : "none";
  }
  // Keeps the order of the dialog's actor list, which the priority test compares with the
  // ascending priorities.
  static std::vector<std::string> ActorNames(const Dialog& dialog) {
    std::vector<std::string> names;
    for (const auto& actor : dialog.GetActors()) names.push_back(actor->GetName());
    return names;
  }

  LogCapture log_;
};

TEST_F(DialogRunnerTest, ScenesWithoutAWayOnEndTheDialogWhenTheirOneWayIsTaken) {
  struct Case {
    const char* label;
    const char* settings;
    const char* scene;
    const char* released;  // the widget released once the actors stand
    const char* optionText;
  };
  const Case cases[] = {
      {"no options: CLOSE", "", "{ Name = 'a', Slot1 = 'hero', TextBubble = 'Hi' }", "option1", "CLOSE"},
      {"_END in capitals", "", "{ Name = 'a', Slot1 = 'hero', OptionText1 = 'Bye', OptionAction1 = '_END' }", "option1",
       "Bye"},
      {"OptionC 0, click anywhere", "OptionC = 0, ClickAnywhere = true",
       "{ Name = 'a', Slot1 = 'hero', OptionText1 = 'never read', OptionAction1 = 'a' }", "dialog", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Use({PanelSettings(c.settings), std::string("DialogScene = { ") + c.scene + " }"});
    Dialog dialog;
    dialog.Start("a", kQueuedStart);
    // The texts are in place right after Start, while the actors are still entering and before the
    // panel is shown.
    EXPECT_EQ(Widget("option1_label")->GetText(), c.optionText);
    EXPECT_EQ(Widget("option2_label")->GetText(), "");
    // Five frames of 0.1 s mean that the entrance takes about half a second. Settle returns -1
    // when the actors keep animating, which fails this check as well.
    EXPECT_GE(Settle(dialog), 5);
    EXPECT_TRUE(Widget("dialog")->IsVisible()) << "shown once the actors stand";
    Release(Widget(c.released));
    EXPECT_EQ(Current(dialog), "a") << "the scene stays while its actors leave";
    ASSERT_EQ(dialog.GetActors().size(), 1u);
    // typeid of a dereferenced null pointer throws std::bad_typeid, so an actor without any
    // animation fails the test too.
    EXPECT_EQ(typeid(*dialog.GetActors()[0]->GetAnimation()), typeid(cutscene::DialogAnimExit));
    EXPECT_TRUE(RunToEnd(dialog));
    EXPECT_FALSE(Widget("dialog")->IsVisible()) << "closed once idle";
  }
}

TEST_F(DialogRunnerTest, OptionsRunTheirActionsAndStartTheirFirstScene) {
  // An option's action is a comma-separated list whose entries carry their kind in brackets. An
  // entry without brackets names a scene, so the first option holds two scenes, sceneB and sceneC,
  // with an action and a sound beside them.
  Use({PanelSettings(), R"(DialogScene = {
    { Name = 'a', Slot1 = 'hero', OptionText1 = 'Go', OptionAction1 = 'sceneB, mark[action], sceneC[scene], other[sound]',
      OptionText2 = 'Stay', OptionAction2 = 'mark[action], nowhere' },
    { Name = 'sceneB', Slot1 = 'hero' },
    { Name = 'sceneC', Slot1 = 'maid' },
  })"});
  Dialog dialog;
  std::vector<std::string> actions;
  // The callback receives the bare name: 'mark[action]' arrives as "mark".
  dialog.SetActionCallback([&actions](const std::string& action) {
    actions.push_back(action);
    return true;
  });
  dialog.Start("a", kQueuedStart);
  Settle(dialog);

  // The action runs although 'nowhere' matches no scene. Running the actions does not depend on
  // finding a scene to go to, and without one the current scene stays.
  Release(Widget("option2"));
  EXPECT_EQ(actions, std::vector<std::string>{"mark"});
  EXPECT_TRUE(log_.Contains(
      MSG_BADDATA, "Warning!! Dialog option 'mark[action], nowhere' did not result in any new scene!!"));
  EXPECT_EQ(Current(dialog), "a");
  EXPECT_EQ(Widget("option2_label")->GetText(), "Stay") << "the scene keeps its options";

  Release(Widget("option1"));
  EXPECT_EQ(actions, (std::vector<std::string>{"mark", "mark"}));
  EXPECT_EQ(Current(dialog), "sceneB");
  // One warning, for sceneC[scene], the second scene entry. The first entry wins, so the dialog is
  // in sceneB.
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Warning!! Multiple instances of 'scene' parameter encountered!! Ignoring 2nd "
                                    "and subsequent instances..."),
            1);
  EXPECT_EQ(Widget("option1_label")->GetText(), "CLOSE");

  // A failed start is not simply ignored: the running sceneB is given up and the dialog is idle at
  // once, while its actor still needs updates to leave.
  dialog.Start("nowhere", kQueuedStart);
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Unable to start dialog scene nowhere !!!"));
  EXPECT_TRUE(dialog.IsIdle());
  EXPECT_TRUE(RunToEnd(dialog));
}

TEST_F(DialogRunnerTest, ActorsSlideLeaveEnterOrStayBetweenScenesAndDrawByPriority) {
  // From 'a' to 'b' the hero moves from slot 1 to slot 2, the maid has no place, the cook is new
  // and the guard keeps slot 3. Guard and cook have no character file in the test folder, yet they
  // take part as actors.
  Use({PanelSettings(), R"(DialogScene = {
    { Name = 'a', Slot1 = 'hero', Slot2 = 'maid', Slot3 = 'guard', Animation3 = 'Watch',
      OptionText1 = 'On', OptionAction1 = 'b' },
    { Name = 'b', Slot1 = 'cook', Priority1 = 5, Slot2 = 'HERO', Priority2 = 1, Slot3 = 'guard', Animation3 = 'Nod',
      Priority3 = -1 },
  })"});
  Dialog dialog;
  dialog.Start("a", kQueuedStart);
  Settle(dialog);
  // These pointers are kept across the scene change to show that an actor who appears in both
  // scenes is the same object and not a new one.
  const cutscene::DialogActor* hero = ActorNamed(dialog, "hero");
  const cutscene::DialogActor* guard = ActorNamed(dialog, "guard");
  ASSERT_TRUE(hero && guard);

  Release(Widget("option1"));
  EXPECT_EQ(ActorNamed(dialog, "hero"), nullptr) << "renamed as the new scene writes it";
  EXPECT_EQ(ActorNamed(dialog, "HERO"), hero) << "the same actor";
  // Slots count from 0 in the code and from 1 in the data, so Slot2 is 1 here and Animation3 is
  // slotAnimations[2] below.
  EXPECT_EQ(hero->GetSlot(), 1);
  EXPECT_EQ(typeid(*hero->GetAnimation()), typeid(cutscene::DialogAnimSlide));
  EXPECT_EQ(ActorNamed(dialog, "guard"), guard);
  EXPECT_EQ(guard->GetAnimation(), nullptr) << "same slot: no move";
  EXPECT_EQ(guard->GetScene()->slotAnimations[2], "Nod");
  EXPECT_EQ(typeid(*ActorNamed(dialog, "maid")->GetAnimation()), typeid(cutscene::DialogAnimExit));
  EXPECT_EQ(typeid(*ActorNamed(dialog, "cook")->GetAnimation()), typeid(cutscene::DialogAnimEnter));
  // Ascending priority: guard -1, then the leaving maid, who has none written, HERO 1 and cook 5.
  // The list is sorted as soon as the scene changes, while the actors still move.
  EXPECT_EQ(ActorNames(dialog), (std::vector<std::string>{"guard", "maid", "HERO", "cook"}));

  Settle(dialog);
  // Settle returns as soon as no actor animates, so one more update is given for removing the
  // maid, whose exit has ended.
  dialog.Update(0.1f);
  EXPECT_EQ(ActorNames(dialog), (std::vector<std::string>{"guard", "HERO", "cook"})) << "the maid has gone";
}

TEST_F(DialogRunnerTest, ActorsDrawInAscendingPriorityWhereTheyStandWhateverTheOwnersPlace) {
  Use({PanelSettings(), R"(DialogScene = {
    { Name = 'a', Slot1 = 'hero', Animation1 = 'Stand', Priority1 = 2, Slot2 = 'maid', Animation2 = 'Stand', Priority2 = 1 },
  })"});
  Dialog dialog;
  dialog.Start("a", kQueuedStart);
  Settle(dialog);
  // Drops the draws recorded so far, so the indices below count from this Render.
  graphics_.Clear();
  // The owner's position and scale are chosen so that they would show: a factor of 2 would double
  // the 100 × 200 pictures, and the offset would move the feet off their slots.
  dialog.Render(Vec2(0.3f, 0.2f), 2.0f);
  ASSERT_EQ(DrawnTextures(), (std::vector<std::string>{"maid.png", "hero.png"}));
  // Feet on the slots (0.5, 0.9) and (0.25, 0.9) of the 1000 × 500 screen, at their own size.
  ExpectQuadBox(QuadBoundsOf(graphics_.Draws()[0].vertices, 0, false), 450.0f, 250.0f, 550.0f, 450.0f, 1.0f);
  // The slot (0.25, 0.9) is pixel (250, 450). Half of the 100 pixel width to either side and 200
  // pixels upwards give x 200 to 300 and y 250 to 450.
  ExpectQuadBox(QuadBoundsOf(graphics_.Draws()[1].vertices, 0, false), 200.0f, 250.0f, 300.0f, 450.0f, 1.0f);
}

TEST_F(DialogRunnerTest, OnlyTheLastQueuedSceneStartsOnceEveryActorHasLeft) {
  Use({PanelSettings(), R"(DialogScene = {
    { Name = 'a', Slot1 = 'hero' }, { Name = 'b', Slot1 = 'maid' }, { Name = 'c', Slot2 = 'maid' }, { Name = 'empty' },
  })"});
  Dialog dialog;
  dialog.Start("a", kQueuedStart);
  dialog.Start("b", kQueuedStart);
  // There is a single place in the queue: 'c' replaces 'b', which therefore does not run.
  dialog.Start("c", kQueuedStart);
  EXPECT_EQ(Current(dialog), "a");
  EXPECT_EQ(dialog.GetQueuedScene()->name, "c");
  Settle(dialog);
  // End sends the actors away but 'a' stays current until the hero has gone, and then the queued
  // 'c' starts. The loop allows 2 s for that and stops at the change of scene.
  dialog.End();
  for (int frame = 0; frame < 20 && Current(dialog) == "a"; ++frame) dialog.Update(0.1f);
  EXPECT_EQ(Current(dialog), "c");
  EXPECT_EQ(ActorNames(dialog), std::vector<std::string>{"maid"});
  EXPECT_EQ(dialog.GetQueuedScene(), nullptr);

  // A scene without characters ends on the next update, or hands over to the queued one.
  dialog.Start("empty", DialogRunner::StartMode::kNow);
  // 'empty' is current now, so 'b' waits in the queue although the scene has no characters of its
  // own. The maid of 'c' has to leave first.
  dialog.Start("b", kQueuedStart);
  Settle(dialog);
  dialog.Update(0.1f);
  EXPECT_EQ(Current(dialog), "b");
  // The same scene with nothing queued: once the maid has left, the dialog becomes idle.
  dialog.Start("empty", DialogRunner::StartMode::kNow);
  Settle(dialog);
  dialog.Update(0.1f);
  EXPECT_TRUE(dialog.IsIdle());
  EXPECT_TRUE(dialog.HasNoActors());
}

TEST_F(DialogRunnerTest, PausedNothingMovesButReleasesAreTakenOnceNothingAnimates) {
  Use({PanelSettings(), R"(DialogScene = {
    { Name = 'a', Slot1 = 'hero', OptionText1 = 'On', OptionAction1 = 'b' }, { Name = 'b', Slot1 = 'hero' },
  })"});
  Dialog dialog;
  dialog.Start("a", kQueuedStart);
  dialog.Update(0.1f);
  // A copy, so the later comparison is with the place held before the pause and not with the
  // actor's live position.
  const Vec2 entering = dialog.GetActors()[0]->GetPosition();
  Release(Widget("option1"));
  EXPECT_EQ(Current(dialog), "a") << "ignored while the hero enters";

  dialog.SetPaused(true);
  for (int frame = 0; frame < 10; ++frame) dialog.Update(0.1f);
  EXPECT_EQ(dialog.GetActors()[0]->GetPosition(), entering);
  dialog.SetPaused(false);
  Settle(dialog);
  // This pause begins with the hero standing, so the release is taken. What blocked the earlier
  // release was the entrance, not a pause.
  dialog.SetPaused(true);
  Release(Widget("option1"));
  EXPECT_EQ(Current(dialog), "b");
  EXPECT_FALSE(dialog.IsPaused()) << "a new scene starts unpaused";
}

// Shows its own line for the text "sub"; any other text names no group, so it reports finished.
class BubbleTextListener : public cutscene::DialogListener {
 public:
  explicit BubbleTextListener(std::vector<std::string>* journal) : journal_(journal) {}
  void OnText(const std::string& text) override {
    journal_->push_back("text " + text);
    // Finishing inside OnText tells the dialog that the listener has nothing for this text. The
    // dialog then removes it and shows the scene's own text.
    if (text != "sub") SetFinished();
  }
  // Returns true when the text has changed. That happens on the second update alone, which is when
  // GetText switches to the other line.
  bool Update(float /*dt*/) override { return ++updates == 2; }
  std::string GetText() const override { return updates >= 2 ? "second line" : "first line"; }
  void OnRemoved() override { journal_->push_back("removed"); }

  int updates = 0;

 private:
  std::vector<std::string>* journal_;
};

TEST_F(DialogRunnerTest, AFinishedListenerIsDeletedAndTheBubbleTextsShowUnchanged) {
  Use({PanelSettings(), R"(DialogScene = {
    { Name = 'a', Slot1 = 'hero', TextBubble = 'sub', OptionText1 = 'On', OptionAction1 = 'b' },
    { Name = 'b', Slot1 = 'hero', TextBubble = 'plain', OptionText1 = 'On', OptionAction1 = 'c' },
    { Name = 'c', Slot1 = 'hero', TextBubble = 'sub' },
  })"});
  Dialog dialog;
  std::vector<std::string> journal;
  // The dialog takes ownership of the listener, so the test looks at it through the journal and
  // GetListener.
  dialog.SetListener(std::make_unique<BubbleTextListener>(&journal));
  dialog.Start("a", kQueuedStart);
  EXPECT_EQ(Widget("bubble_text")->GetText(), "first line");
  // The first update makes the count 1 and returns false; the second makes it 2 and returns true,
  // and the bubble takes the new line.
  dialog.Update(0.1f);
  dialog.Update(0.1f);
  EXPECT_EQ(Widget("bubble_text")->GetText(), "second line") << "the listener's change shows";
  Settle(dialog);
  Release(Widget("option1"));
  // The listener hears "plain" before it is removed, so "removed" comes last, and it comes once.
  EXPECT_EQ(journal, (std::vector<std::string>{"text sub", "text plain", "removed"}));
  EXPECT_EQ(dialog.GetListener(), nullptr);
  EXPECT_EQ(Widget("bubble_text")->GetText(), "plain");
  Settle(dialog);
  Release(Widget("option1"));
  EXPECT_EQ(Widget("bubble_text")->GetText(), "sub") << "no listener any more";

  // A listener given while a scene runs hears its text at once.
  dialog.SetListener(std::make_unique<BubbleTextListener>(&journal));
  EXPECT_EQ(journal.back(), "text sub");
  EXPECT_NE(dialog.GetListener(), nullptr);
}

TEST_F(DialogRunnerTest, TheBubbleGrowsToItsTextAndEachSceneStartsFromTheRecordedLayouts) {
  // The bubble grows by the measured height of its text, so the test needs a font.
  AddTestFont();
  Use({PanelSettings("ResizeBubble = true"), R"(DialogScene = {
    { Name = 'long', Slot1 = 'hero', TextBubble = 'ab ab ab ab ab ab ab ab ab ab ab ab',
      OffsetY = 50, OptionText1 = 'On', OptionAction1 = 'short' },
    { Name = 'short', Slot1 = 'hero', TextBubble = 'ab' },
  })"});
  ui::UIWidget* bubble = nullptr;
  Vec2 bubbleSize;
  Vec2 bubblePos;
  Vec2 optionPos;
  {
    // The block ends the dialog's life before the last checks, which look at widgets that outlive
    // it. Sizes and places are read before the first Start, while the layouts are still untouched.
    Dialog dialog;
    bubble = Widget("bubble");
    ui::UIWidget* text = Widget("bubble_text");
    ui::UIWidget* option = Widget("option2");
    bubbleSize = bubble->GetSize();
    bubblePos = bubble->GetPos();
    optionPos = option->GetPos();
    const Vec2 textSize = text->GetSize();
    dialog.Start("long", kQueuedStart);
    // The text widget grows first. The bubble must gain the same height, and the options below it
    // move down by the same amount, including option2, which this scene does not use.
    const float growth = text->GetSize().y - textSize.y;
    ASSERT_GT(growth, 0.0f);
    EXPECT_NEAR(bubble->GetSize().y, bubbleSize.y + growth, 1e-5f);
    EXPECT_NEAR(option->GetPos().y, optionPos.y + growth, 1e-5f);
    EXPECT_NEAR(bubble->GetPos().y, bubblePos.y + 0.1f, 1e-5f) << "50 pixels of 500";

    Settle(dialog);
    // 'short' has one short word and no OffsetY, so the widgets return to their recorded layouts.
    // If a scene started from the previous scene's layout, growth and offset would add up.
    Release(Widget("option1"));
    EXPECT_NEAR(bubble->GetSize().y, bubbleSize.y, 1e-5f);
    EXPECT_NEAR(option->GetPos().y, optionPos.y, 1e-5f);
    EXPECT_NEAR(bubble->GetPos().y, bubblePos.y, 1e-5f);
    // Grows the bubble again, so that the dialog's destructor has something to put back.
    dialog.Start("long", DialogRunner::StartMode::kNow);
  }
  // The dialog's end puts the widgets back as it found them.
  EXPECT_NEAR(bubble->GetSize().y, bubbleSize.y, 1e-5f);
  EXPECT_NEAR(bubble->GetPos().y, bubblePos.y, 1e-5f);
  EXPECT_NEAR(Widget("option2")->GetPos().y, optionPos.y, 1e-5f);
}

TEST_F(DialogRunnerTest, StopUnbindsAndHidesThePanelAndDeletesEveryActorAtOnce) {
  Use({PanelSettings("ClickAnywhere = true"), "DialogScene = { { Name = 'a', Slot1 = 'hero', Slot2 = 'maid' } }"});
  // Held by pointer so that the test can delete the dialog while the panel lives on.
  auto dialog = std::make_unique<Dialog>();
  ui::UIWidget* panel = Widget("dialog");
  dialog->Start("a", kQueuedStart);
  Settle(*dialog);
  // ClickAnywhere binds the panel itself in addition to the options, so Stop has two kinds of
  // binding to undo.
  EXPECT_TRUE(panel->HasEventCallback(ui::UIWidget::kEventLmbRelease));
  EXPECT_TRUE(Widget("option1")->HasEventCallback(ui::UIWidget::kEventLmbRelease));
  // Unlike End, Stop plays no exit: the actors are gone when it returns, without an update in
  // between.
  dialog->Stop();
  EXPECT_FALSE(panel->IsVisible());
  EXPECT_FALSE(panel->HasEventCallback(ui::UIWidget::kEventLmbRelease));
  EXPECT_TRUE(dialog->HasNoActors());
  dialog.reset();
  // The panel outlives the dialog: its options must not call a deleted dialog.
  EXPECT_FALSE(Widget("option1")->HasEventCallback(ui::UIWidget::kEventLmbRelease));
}

TEST_F(DialogRunnerTest, BadDataNeverHoldsTheDialogOpen) {
  // A leave kind nobody knows: the actor leaves at once.
  Use({PanelSettings(), "DialogScene = { { Name = 'a', Slot1 = 'hero' } }",
       "DialogAnim = { { Name = 'hero', Leave = 'vanish' } }"});
  {
    // Each part runs its Dialog in a block of its own, so that dialog is gone before the next Use
    // drops the data it was built from.
    Dialog dialog;
    dialog.Start("a", kQueuedStart);
    Settle(dialog);
    Release(Widget("option1"));
    // The warning has to name both the unknown kind and the actor, so that the faulty entry can be
    // found in the data.
    EXPECT_TRUE(log_.Contains(MSG_BADDATA, "'vanish'"));
    EXPECT_TRUE(log_.Contains(MSG_BADDATA, "hero"));
    // One update is enough, since the actor has no exit animation to wait for. A normal exit takes
    // several frames.
    dialog.Update(0.1f);
    EXPECT_TRUE(dialog.IsIdle() && dialog.HasNoActors());
  }

  // No panel: scenes still run and end.
  Use({"DialogData = { Panel = 'missing', SlotC = 1, Slot1 = {0.5, 0.9} }",
       "DialogScene = { { Name = 'a', Slot1 = 'hero', OptionText1 = 'On', OptionAction1 = 'b' }, { Name = 'b', Slot1 = "
       "'maid' } }"});
  {
    Dialog dialog;
    EXPECT_EQ(dialog.GetPanel(), nullptr);
    EXPECT_EQ(dialog.GetPanelMotion(), nullptr);
    dialog.Start("a", kQueuedStart);
    Settle(dialog);
    // Without a panel there is no widget to release, so the option is chosen by its index, counted
    // from 0.
    dialog.ChooseOption(0);
    EXPECT_EQ(Current(dialog), "b");
    dialog.End();
    EXPECT_TRUE(RunToEnd(dialog));
  }

  // No scenes file: every start is refused and the dialog is over.
  Use({PanelSettings()});
  // This must follow Use, which writes all three files, and precede the Dialog, which would
  // otherwise find an existing but empty scene table.
  std::remove(dir_.File("dialog/dialog_scene.lua").c_str());
  {
    Dialog dialog;
    dialog.Start("a", kQueuedStart);
    EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Unable to start dialog scene a !!!"));
    EXPECT_TRUE(dialog.IsIdle() && dialog.HasNoActors());
  }

  // Options from a list: the list is emptied and nothing placed in it; the scene still runs.
  Use({"DialogData = { Panel = 'dialog_list', TextBubble = 'bubble', OptionType = 'LIST', OptionWidget = 'option', "
       "OptionC = 3 }",
       "DialogScene = { { Name = 'a', Slot1 = 'hero', OptionText1 = 'Yes', OptionAction1 = 'a' } }"});
  // The test loads the panel before the Dialog exists, so that it can put a stale row into the
  // list for the dialog to clear.
  ui::UIWidget* panel = ui::UIManager::Instance().LoadPanel("ui/dialog_list.ui");
  ASSERT_NE(panel, nullptr);
  auto* list = static_cast<ui::UIListWidget*>(panel->FindList("option"));
  ASSERT_NE(list, nullptr);
  list->AddTextItem("stale", -1);
  // The expected count comes from a newly built list instead of a fixed zero, so the test does not
  // depend on what an empty list reports.
  const int emptyRows = [] {
    ui::UIListWidget blank;
    return blank.GetRowCount();
  }();
  {
    Dialog dialog;
    // The stale row is already gone after construction, before any scene starts.
    EXPECT_EQ(list->GetRowCount(), emptyRows);
    dialog.Start("a", kQueuedStart);
    EXPECT_EQ(list->GetRowCount(), emptyRows);
    Settle(dialog);
    dialog.End();
    EXPECT_TRUE(RunToEnd(dialog));
  }
}

// The voice-over of a scene on the dummy sound device: "vo/line.ogg" lasts 15 s.
class DialogVoiceTest : public DialogRunnerTest {
 protected:
  DialogVoiceTest() {
    // Static, so the long recording is encoded once and shared by the tests of this fixture.
    static const std::string line = audiotest::Ogg(15.0f, 11025);
    dir_.Write("vo/line.ogg", line);
    audiotest::ResetBackend();
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a constructor. The
    // provider is created with a bare new because kManagerDeletes hands it over to the manager.
    EXPECT_TRUE(manager_.Init(new FakeAudioProvider(), audio::AudioManager::ProviderOwnership::kManagerDeletes, false));
  }
  ~DialogVoiceTest() override {
    // The manager is a process-wide singleton, so it is released here for the next test. This
    // happens before the members, host_ among them, are destroyed.
    manager_.Release();
    audiotest::ResetBackend();
  }

  // The cast is unchecked, so pass actors whose visual is a Character, as the hero and the maid
  // are.
  static const cutscene::Character& Visual(const cutscene::DialogActor& actor) {
    return static_cast<const cutscene::Character&>(*actor.GetVisual());
  }
  static std::string Playing(const cutscene::DialogActor& actor) {
    const cutscene::CharacterAnimInfo* animation = Visual(actor).GetCurrentAnimation();
    return animation ? animation->name : "none";
  }

  FakeAudioHost host_;
  audio::AudioManager& manager_ = audio::AudioManager::Instance();
};

TEST_F(DialogVoiceTest, WithDelayedVOTheLineAndTheTalkingStartOnceNobodyAnimates) {
  // The number in 'line[2]' names the speaker's slot, so the maid in slot 2 talks and not the
  // hero. Scene 'b' gives no number and its one actor speaks.
  Use({PanelSettings("DelayedVO = true"), R"(DialogScene = {
    { Name = 'a', Slot1 = 'hero', Slot2 = 'maid', Animation2 = 'Curtsy', Voiceover = 'line[2]' },
    { Name = 'b', Slot1 = 'hero', Animation1 = 'Stand', Voiceover = 'line' },
  })"});
  Dialog dialog;
  dialog.Start("a", kQueuedStart);
  // The reference is valid while the maid is in the dialog, and its last use comes before scene
  // 'b' sends her away.
  const cutscene::DialogActor& maid = *ActorNamed(dialog, "maid");
  dialog.Update(0.1f);
  EXPECT_FALSE(manager_.IsVOPlaying()) << "the actors still enter";
  EXPECT_FALSE(maid.IsTalking());
  Settle(dialog);
  // The delayed line starts inside Update once nobody animates, so a further update follows
  // Settle.
  dialog.Update(0.1f);
  EXPECT_TRUE(manager_.IsVOPlaying());
  EXPECT_TRUE(maid.IsTalking());
  // Her slot animation is Curtsy, so she plays "Curtsy" + "_talk", and returns to Curtsy when the
  // voice stops.
  EXPECT_EQ(Playing(maid), "Curtsy_talk") << "she has no Talk set";
  EXPECT_FALSE(ActorNamed(dialog, "hero")->IsTalking()) << "not the speaker";

  manager_.StopVO();
  dialog.Update(0.1f);
  EXPECT_FALSE(maid.IsTalking());
  EXPECT_EQ(Playing(maid), "Curtsy");

  // A speaker with a Talk set talks by it.
  dialog.Start("b", DialogRunner::StartMode::kNow);
  Settle(dialog);
  dialog.Update(0.1f);
  const cutscene::DialogActor& hero = *ActorNamed(dialog, "hero");
  EXPECT_TRUE(hero.IsTalking());
  EXPECT_TRUE(Visual(hero).IsTalking());
  // The Talk set decides here, not the slot animation: the hero plays Chat although Animation1 is
  // Stand.
  EXPECT_EQ(Playing(hero), "Chat");
  // End silences the voice and ends the talking right away, without waiting for an update or for
  // the hero to leave.
  dialog.End();
  EXPECT_FALSE(manager_.IsVOPlaying());
  EXPECT_FALSE(hero.IsTalking());
}

TEST_F(DialogVoiceTest, AutoAdvanceMovesOnWhenTheLineEndsUnlessThePlayerHasAChoice) {
  Use({PanelSettings("AutoAdvance = true"), R"(DialogScene = {
    { Name = 'one', Slot1 = 'hero', Voiceover = 'line', OptionText1 = 'On', OptionAction1 = 'two' },
    { Name = 'two', Slot1 = 'hero', Voiceover = 'line', OptionText1 = 'A', OptionAction1 = 'one',
      OptionText2 = 'B', OptionAction2 = 'one' },
  })"});
  Dialog dialog;
  dialog.Start("one", kQueuedStart);
  Settle(dialog);
  dialog.Update(0.1f);
  // Settle covers at most 3 s of updates and the line lasts 15 s, so it is still running and must
  // hold the scene.
  EXPECT_EQ(Current(dialog), "one") << "the line still plays";
  manager_.StopVO();
  // The update notices that the voice has ended and takes the scene's single option, which leads
  // to 'two'.
  dialog.Update(0.1f);
  EXPECT_EQ(Current(dialog), "two");
  // Without DelayedVO the line starts together with its scene, while DelayedVO would wait for the
  // actors to stand.
  EXPECT_TRUE(manager_.IsVOPlaying());
  Settle(dialog);
  manager_.StopVO();
  // Both options lead to 'one', yet the scene stays: the number of options counts, not where they
  // lead. Several updates make sure that the advance is not merely late.
  for (int frame = 0; frame < 5; ++frame) dialog.Update(0.1f);
  EXPECT_EQ(Current(dialog), "two") << "two choices wait for the player";
}

}  // namespace
