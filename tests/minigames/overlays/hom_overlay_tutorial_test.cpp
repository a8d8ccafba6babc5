// The tutorial message overlay: the panel set up at Start and put back at Close, the presses and
// releases that dismiss it, the abort question, the keyword end conditions, and message steps run
// through the popup manager with the real maker.
#include "minigames/overlays/hom_overlay_tutorial.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/screens/ui_popup.h"
#include "graphics/screen.h"
#include "hom/data/item_data.h"
#include "hom/items/hom_item_queue.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/tutorial/hom_tutorial_messages.h"
#include "hom/tutorial/hom_tutorial_overlays.h"
#include "tests/hom/tutorial/hom_tutorial_fixture.h"
#include "tests/support/fake_inventory.h"
#include "ui/ui_autoresize.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using hom::HOMOverlayTutorial;
using hom::HOMPopupManager;
using hom::PointerButton;

// A tutorial whose game-blocking switch the test sets.
class TutorialWithBlockSwitch : public hom::HOMTutorial {
 public:
  using hom::HOMTutorial::HOMTutorial;
  // Read at every call, so a test can switch the blocking between cases without starting the
  // tutorial again.
  bool IsGameDisabled() const override { return blocking; }
  bool blocking = false;
};

// The bubble sits inside "main_panel"; "main_panel" grows downwards to fit the text.
std::string TutorialPanelText(const std::string& name, const std::string& resize) {
  // The resize text is placed among the fields of "main_panel" and has to bring its own trailing
  // comma; an empty one leaves the panel without an AutoResize field. The positions matter to the
  // points below: the panel covers 0 to 0.5 both ways and "main_panel" 0.1 to 0.4 across and 0.1
  // to 0.2 down.
  return "Panel = { Name = '" + name + "', Pos = { 0, 0 }, Size = { 0.5, 0.5 }, Children = {"
         "  { Name = 'main_panel', Pos = { 0.1, 0.1 }, Size = { 0.3, 0.1 }, " + resize + " Children = {"
         "      { Name = 'TextBubble', Pos = { 0.01, 0.01 }, Size = { 0.25, 0.05 } } } },"
         "  { Name = 'portrait', Pos = { 0, 0.3 }, Size = { 0.1, 0.1 } },"
         "  { Name = 'abort_btn', Pos = { 0.4, 0.4 }, Size = { 0.05, 0.05 } },"
         "} }";
}

// "free" has no targets and can be aborted; "aimed" has targets, forbids the abort and ends with a
// keyword. On the 1366 by 768 screen the first message goes to 683 / 1366 = 0.5 and 384 / 768 =
// 0.5. The second has a MessageX of -1, which leaves its panel where the file puts it, whatever
// MessageY says.
const char* const kTutorialSteps = R"({
  { Name = "free", Type = "message", Message = "Click anywhere", Image = "face.png", MessageX = 683, MessageY = 384,
    Next = "aimed" },
  { Name = "aimed", Type = "message", Message = "Find the key", WhiteList = "Key, hint_btn", MessageX = -1,
    MessageY = 200, DisableAbort = true, EndConditionType = "Keyword", EndConditionData = "key_found" },
})";

// Inside the panel but above and to the left of its children, so a press here meets the panel
// itself and no named widget in it.
const Vec2 kTutorialOnPanel(0.05f, 0.05f);
const Vec2 kTutorialOffPanel(0.9f, 0.9f);
// The abort button covers 0.4 to 0.45 both ways, so this point lies within it.
const Vec2 kTutorialOnAbort(0.42f, 0.42f);

class HOMOverlayTutorialTest : public HOMTutorialFixture {
 protected:
  // The screen size is global to the process. It is saved before the body changes it and written
  // back by the destructor.
  HOMOverlayTutorialTest() : savedWidth_(g_screen.width), savedHeight_(g_screen.height) {
    // The steps give their message positions in pixels, and the expected places hold for this size
    // alone.
    UpdateScreenGlobals(1366, 768);
    // The two message panels differ in their name and in the AutoResize field, which gives the
    // tests a panel that grows and one that does not.
    data_.Write("ui/tutorial.ui", TutorialPanelText("tutorial", "AutoResize = 'down',"));
    data_.Write("ui/tutorial_over.ui", TutorialPanelText("tutorial_over", ""));
    // A panel without children, for the case where the overlay finds none of its widgets.
    data_.Write("ui/bare.ui", "Panel = { Name = 'bare', Pos = { 0, 0 }, Size = { 0.5, 0.5 } }");
    data_.Write("ui/yesno.ui",
                "Panel = { Name = 'YesNo', Pos = { 0.6, 0.6 }, Size = { 0.3, 0.3 }, Children = {"
                " { Name = 'YesWidget', Size = { 0.1, 0.1 } }, { Name = 'NoWidget', Size = { 0.1, 0.1 } },"
                " { Name = 'YesNoText', Size = { 0.1, 0.1 } } } }");
    // Loads "tutorial" and "tutorial_over" hidden and registers the message steps.
    hom::HOMTutorialMessages::Register();
    // Hidden at once, so a test can tell that it is hidden again after the overlay has used and
    // closed it.
    ui::UIManager::Instance().LoadPanel("ui/bare.ui")->SetVisible(false);
    Load(kTutorialSteps);
  }
  ~HOMOverlayTutorialTest() override {
    // The overlay goes first, while the popup manager it works with still exists and the panels
    // have not been touched by the later steps.
    overlay_.reset();
    // The room's clicks subscribed the item queue to the popup manager's closing overlays.
    hom::HOMItemQueue::Instance().Shutdown();
    // The manager is shared, so its popups and the count of visible ones that tests write would
    // otherwise carry over.
    HOMPopupManager::ResetInstance();
    UpdateScreenGlobals(savedWidth_, savedHeight_);
  }

  // A name that is not among the loaded steps, such as "none", is how the tests open an overlay
  // without a step.
  const tutorial::TutorialInfo* Info(const std::string& name) const { return steps_->Find(name); }

  // A started overlay of the step on the panel, after the one opened before is closed.
  HOMOverlayTutorial& Open(const std::string& step, const std::string& panel = "tutorial") {
    // The overlays share the panels, and Close is what puts the widgets back. Without it the next
    // Start would take the moved widgets for the original layout. It has to come before the
    // assignment, because make_unique builds the new overlay before the old one is destroyed.
    if (overlay_) overlay_->Close("");
    overlay_ = std::make_unique<HOMOverlayTutorial>(Info(step), panel);
    // The overlay is given a transition name but reports that no animation was started.
    EXPECT_FALSE(overlay_->Start("zoomfadein", ""));
    // The reference is good until the next Open, which replaces the overlay behind it.
    return *overlay_;
  }

  static ui::UIWidget* Widget(const std::string& panel, const std::string& name) {
    // The panel has to be loaded, since the result of FindPanel is used without a check; a widget
    // that is not found is left to the caller.
    return ui::UIManager::Instance().FindPanel(panel)->FindWidget(name);
  }

  std::unique_ptr<HOMOverlayTutorial> overlay_;

 private:
  uint32_t savedWidth_;
  uint32_t savedHeight_;
};

TEST_F(HOMOverlayTutorialTest, StartFillsAndPlacesThePanelAndClosePutsItBack) {
  struct Case {
    const char* step;
    const char* panel;
    Vec2 placed;
    bool resized;
    bool abortShown;
  };
  // The first case moves, resizes and allows the abort; the second does none of these and keeps
  // the place from the panel file.
  const Case cases[] = {
      {"free", "tutorial", Vec2(0.5f, 0.5f), true, true},
      {"aimed", "tutorial_over", Vec2(0.1f, 0.1f), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    ui::UIWidget* text = Widget(c.panel, "main_panel");
    ui::UIWidget* bubble = Widget(c.panel, "TextBubble");
    ui::UIWidget* abort = Widget(c.panel, "abort_btn");
    // The sizes are read before Open, so they are those of the panel file and not ones the overlay
    // or the resizing has set.
    const Vec2 textSize = text->GetSize();
    const Vec2 bubbleSize = bubble->GetSize();
    HOMOverlayTutorial& overlay = Open(c.step, c.panel);
    EXPECT_EQ(overlay.GetName(), c.step);
    EXPECT_EQ(overlay.GetType(), hom::kOverlayTutorial);
    EXPECT_EQ(overlay.GetAnimation(), nullptr);
    EXPECT_TRUE(ui::UIManager::Instance().FindPanel(c.panel)->IsVisible());
    // Positions are compared with a small tolerance because they come out of a division by the
    // screen size and a sum over the parents.
    EXPECT_NEAR(text->GetAbsolutePos().x, c.placed.x, 1e-4f);
    EXPECT_NEAR(text->GetAbsolutePos().y, c.placed.y, 1e-4f);
    EXPECT_EQ(bubble->GetText(), Info(c.step)->message);
    EXPECT_EQ(ui::UIWidget::GetImageName(Widget(c.panel, "portrait")->GetImage(ui::UIWidget::kImageOff)),
              Info(c.step)->image);
    EXPECT_EQ(overlay.IsAutoResized(), c.resized);
    // The resize rule is looked up under the panel's name and ties the widget that grows to the
    // one whose text it follows. For the panel without AutoResize there is none, so the pointers
    // below are checked when a rule exists.
    const ui::UIAutoResize::UIResizeInfo* rule = ui::UIAutoResize::Instance().Find(c.panel);
    EXPECT_EQ(rule != nullptr, c.resized);
    if (rule) {
      EXPECT_EQ(rule->base.Get(), text);
      EXPECT_EQ(rule->text.Get(), bubble);
    }
    EXPECT_EQ(abort->IsVisible(), c.abortShown);
    // While the message is open the game may not be saved.
    EXPECT_EQ(overlay.GetSaveVerdict(0), hom::SaveVerdict::kRefused);

    // The widgets are moved and stretched meanwhile; Close puts them back.
    text->SetSize(Vec2(0.4f, 0.3f));
    bubble->SetSize(Vec2(0.35f, 0.2f));
    overlay.Close("zoomfadeout");
    EXPECT_TRUE(overlay.IsClosed());
    EXPECT_NEAR(text->GetAbsolutePos().x, 0.1f, 1e-4f);
    EXPECT_NEAR(text->GetAbsolutePos().y, 0.1f, 1e-4f);
    // Sizes are compared exactly, unlike the positions: they are put back from the saved values
    // and not calculated anew.
    EXPECT_EQ(text->GetSize(), textSize);
    EXPECT_EQ(bubble->GetSize(), bubbleSize);
    EXPECT_FALSE(ui::UIManager::Instance().FindPanel(c.panel)->IsVisible());
  }
}

TEST_F(HOMOverlayTutorialTest, TheAbortButtonAsksAndOnlyYesAbortsTheTutorial) {
  // The tutorial runs beside the overlay so that the test can see whether an answer stops it.
  TutorialWithBlockSwitch& tutorial = Start<TutorialWithBlockSwitch>("free");
  HOMOverlayTutorial& overlay = Open("free");
  ui::UIWidget* abort = Widget("tutorial", "abort_btn");
  ASSERT_TRUE(abort->IsVisible());
  // A release on the visible button is the button's: the overlay takes it without closing.
  EXPECT_TRUE(overlay.OnClick(kTutorialOnAbort, PointerButton::kPrimary));
  EXPECT_FALSE(overlay.IsCloseRequested());

  gameflow::UIPopupManager& shell = gameflow::UIPopupManager::Instance();
  // The order matters: "no" leaves the overlay open and the panel shown, so the same overlay can
  // ask again, whereas "yes" ends both the overlay and the tutorial.
  for (const char* answer : {"NoWidget", "YesWidget"}) {
    SCOPED_TRACE(answer);
    // The event is fired on the widget directly, so the button's handler runs without a pointer
    // position or a hit test.
    abort->FireEvent(ui::UIWidget::kEventLmbRelease);
    gameflow::UIPopup* box = shell.FindPopup(gameflow::UIPopupManager::kYesNoName);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->FindWidget("YesNoText")->GetText(), HOMOverlayTutorial::kConfirmAbortText);
    EXPECT_EQ(box->FindWidget("YesWidget")->GetText(), "YES_TXT");
    EXPECT_EQ(box->FindWidget("NoWidget")->GetText(), "NO_TXT");
    // While the box shows the tutorial panel is hidden and every release is taken.
    shell.Update(0.1f);
    HOMPopupManager::Instance().Update(0.1f);
    // The overlay was opened by the fixture and not queued in the popup manager, so the test has
    // to update it itself. It comes after the two managers, so that it sees the question box in
    // its current state.
    overlay.Update(0.1f);
    EXPECT_FALSE(ui::UIManager::Instance().FindPanel("tutorial")->IsVisible());
    // The point is off the panel, yet the release is taken, which keeps it from reaching the game
    // behind the question. Showing the box decides nothing by itself: neither the overlay nor the
    // tutorial has ended yet.
    EXPECT_TRUE(overlay.OnClick(kTutorialOffPanel, PointerButton::kPrimary));
    EXPECT_FALSE(overlay.IsCloseRequested());
    EXPECT_FALSE(tutorial.IsStopped());
    // The answer too comes as an event on the box's widget. The updates after it let the box go
    // away before the panel is looked at.
    box->FindWidget(answer)->FireEvent(ui::UIWidget::kEventLmbRelease);
    shell.Update(0.1f);
    HOMPopupManager::Instance().Update(0.1f);
    overlay.Update(0.1f);
    // Once the box has gone the panel shows again, unless yes dismissed the overlay.
    if (std::string(answer) == "NoWidget") {
      EXPECT_TRUE(ui::UIManager::Instance().FindPanel("tutorial")->IsVisible());
      EXPECT_FALSE(overlay.IsCloseRequested());
      EXPECT_FALSE(tutorial.IsStopped());
    }
  }
  // Checked after the loop, when "yes" has been the last answer.
  EXPECT_TRUE(overlay.IsCloseRequested());
  EXPECT_TRUE(tutorial.IsStopped());
}

TEST_F(HOMOverlayTutorialTest, TheAbortButtonIsHiddenWithoutAStepOrWhenTheStepForbidsAborting) {
  ui::UIWidget* abort = Widget("tutorial", "abort_btn");
  for (const char* step : {"aimed", "none"}) {
    SCOPED_TRACE(step);
    // Opening and closing a step that allows the abort leaves the button visible, so finding it
    // hidden afterwards is the work of the step under test and not a remainder of the case before.
    Open("free").Close("");
    ASSERT_TRUE(abort->IsVisible());
    Open(step);
    EXPECT_FALSE(abort->IsVisible());
    // A fired event does not depend on the button being visible, so this shows that hiding it is
    // not the whole protection: the question is not asked either.
    abort->FireEvent(ui::UIWidget::kEventLmbRelease);
    EXPECT_EQ(gameflow::UIPopupManager::Instance().FindPopup(gameflow::UIPopupManager::kYesNoName), nullptr);
  }
}

TEST_F(HOMOverlayTutorialTest, PressesDismissAStepWithoutTargetsOrOnAListedRoomItem) {
  EnterIn("hall");
  // The item is placed as "KEY" while the step lists "Key", so the match has to ignore letter
  // case.
  hom::HOMItem* key = Place("KEY");
  hom::HOMItem* lamp = Place("lamp");
  TutorialWithBlockSwitch& tutorial = Start<TutorialWithBlockSwitch>("free");
  struct Case {
    const char* step;
    bool blocking;
    // The item under the pointer is set by hand, independent of the position in the next field.
    // That lets a case combine any item with a point on or off the panel.
    hom::HOMItem* under;
    Vec2 at;
    // Taken and dismissed are separate answers: a press may dismiss the message and still go on to
    // the game, or be swallowed without dismissing anything.
    bool taken;
    bool dismissed;
  };
  const Case cases[] = {
      // Without targets: any press dismisses; only one on the panel is taken.
      {"free", false, nullptr, kTutorialOnPanel, true, true},
      {"free", false, lamp, kTutorialOffPanel, false, true},
      // With targets: only a listed item (any letter case) dismisses, and the press goes on to it.
      {"aimed", false, lamp, kTutorialOnPanel, false, false},
      {"aimed", false, nullptr, kTutorialOffPanel, false, false},
      {"aimed", false, key, kTutorialOffPanel, false, true},
      // While the tutorial blocks the game: taken on the panel, nothing dismissed.
      {"aimed", true, key, kTutorialOnPanel, true, false},
      {"free", true, nullptr, kTutorialOffPanel, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.step) + (c.blocking ? " blocking" : "") + (c.under ? " over " + c.under->GetName() : ""));
    tutorial.blocking = c.blocking;
    state_->GetRoom()->SetPointerItem(0, c.under);
    // Each case opens a new overlay, since a close request from the previous one would otherwise
    // still stand.
    HOMOverlayTutorial& overlay = Open(c.step);
    EXPECT_EQ(overlay.OnMouseDown(c.at, PointerButton::kPrimary), c.taken);
    EXPECT_EQ(overlay.IsCloseRequested(), c.dismissed);
  }
  // The room is left without an item under the pointer, as it was before the loop.
  state_->GetRoom()->SetPointerItem(0, nullptr);
}

TEST_F(HOMOverlayTutorialTest, ReleasesDismissOnThePanelWhenNothingOrAListedWidgetOrInventoryItemIsHit) {
  TutorialWithBlockSwitch& tutorial = Start<TutorialWithBlockSwitch>("free");
  FakeInventory inventory;
  hom::ItemInfo keyInfo;
  keyInfo.Name = "key";
  // The entry points to keyInfo, so both are kept as locals that last through the whole loop.
  hom::InventoryEntry keyEntry;
  keyEntry.item = &keyInfo;
  // A listed widget on the panel, and one the panel file does not list.
  ui::UIWidget* text = Widget("tutorial", "main_panel");
  text->SetVisible(true);
  struct Case {
    const char* step;
    bool blocking;
    bool popup;
    bool overKey;
    Vec2 at;
    bool taken;
    bool dismissed;
  };
  // Within "main_panel", which reaches down to 0.2, but below the text bubble, which ends at 0.1 +
  // 0.01 + 0.05 = 0.16. The widget hit is therefore "main_panel" itself.
  const Vec2 onText(0.15f, 0.18f);
  // Releases differ from presses. Off the panel, a release leaves "free" open where a press
  // dismisses it, and while the game is blocked it is taken where a press is not. For "aimed" a
  // release on the panel is taken even when it hits nothing listed, and the listed key under the
  // pointer dismisses it on the panel but not beside it.
  const Case cases[] = {
      {"free", false, false, false, kTutorialOnPanel, true, true},
      {"free", false, false, false, kTutorialOffPanel, false, false},
      {"free", true, false, false, kTutorialOffPanel, true, false},
      {"free", false, true, false, kTutorialOffPanel, true, false},
      {"aimed", false, false, false, kTutorialOnPanel, true, false},
      {"aimed", false, false, true, kTutorialOnPanel, true, true},
      {"aimed", false, false, false, onText, true, false},
      {"aimed", false, false, true, kTutorialOffPanel, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.step << " blocking " << c.blocking << " popup " << c.popup << " key "
                                      << c.overKey << " at " << c.at.x);
    tutorial.blocking = c.blocking;
    HOMOverlayTutorial& overlay = Open(c.step);
    // Written after Open, so the overlay starts normally and meets the popup at the release. A
    // visible popup makes the release off the panel count as taken and dismisses nothing.
    HOMPopupManager::Instance().visiblePopups = c.popup ? 1 : 0;
    inventory.entryUnderPoint = c.overKey ? &keyEntry : nullptr;
    EXPECT_EQ(overlay.OnUIClick(c.at, PointerButton::kPrimary), c.taken);
    EXPECT_EQ(overlay.IsCloseRequested(), c.dismissed);
  }
  // Put back by hand, because the overlay opened next would otherwise still see a popup.
  HOMPopupManager::Instance().visiblePopups = 0;

  // A listed widget of the panel dismisses a step with targets.
  ASSERT_TRUE(text->Rename("hint_btn"));
  HOMOverlayTutorial& overlay = Open("aimed");
  EXPECT_TRUE(overlay.OnUIClick(onText, PointerButton::kPrimary));
  EXPECT_TRUE(overlay.IsCloseRequested());
}

TEST_F(HOMOverlayTutorialTest, AKeywordEndConditionDismissesAtTheNextUpdateWhileAPopupHidesThePanel) {
  HOMOverlayTutorial& overlay = Open("aimed");
  // The keyword is not set yet, so this update shows that the condition is really tested and does
  // not hold from the start.
  overlay.Update(0.1f);
  EXPECT_FALSE(overlay.IsCloseRequested());
  // The count stands in for a real popup. The panel hides while it is above zero and shows again
  // at the first update after it is back to zero, without the message being dismissed.
  HOMPopupManager::Instance().visiblePopups = 1;
  overlay.Update(0.1f);
  EXPECT_FALSE(ui::UIManager::Instance().FindPanel("tutorial")->IsVisible());
  HOMPopupManager::Instance().visiblePopups = 0;
  overlay.Update(0.1f);
  EXPECT_TRUE(ui::UIManager::Instance().FindPanel("tutorial")->IsVisible());
  // Setting the keyword does nothing at once; the overlay asks for it in its next update.
  keywords_->Set("key_found");
  overlay.Update(0.1f);
  EXPECT_TRUE(overlay.IsCloseRequested());

  // Without a save store no condition is tested.
  keywords_.reset();
  // The keyword had been set in the store that is now gone, so the message stays open because
  // there is nothing to ask, not because the condition has yet to be met.
  HOMOverlayTutorial& later = Open("aimed");
  later.Update(0.1f);
  EXPECT_FALSE(later.IsCloseRequested());
}

TEST_F(HOMOverlayTutorialTest, MissingWidgetsAndAMissingPanelAreSkipped) {
  // "bare" is a loaded panel without children and "nowhere" was never loaded, so first the widgets
  // and then the panel itself cannot be found.
  for (const char* panel : {"bare", "nowhere"}) {
    SCOPED_TRACE(panel);
    HOMOverlayTutorial& overlay = Open("free", panel);
    EXPECT_TRUE(overlay.IsStarted());
    EXPECT_FALSE(overlay.IsAutoResized());
    // The press behaves as it does with a full panel: off the panel it is not taken, but it still
    // dismisses a step without targets.
    EXPECT_EQ(overlay.OnMouseDown(kTutorialOffPanel, PointerButton::kPrimary), false);
    EXPECT_TRUE(overlay.IsCloseRequested());
    // Close has no widgets to put back here and must still mark the overlay as closed.
    overlay.Close("");
    EXPECT_TRUE(overlay.IsClosed());
  }
  EXPECT_FALSE(ui::UIManager::Instance().FindPanel("bare")->IsVisible());
}

TEST_F(HOMOverlayTutorialTest, TwoMessageStepsRunThroughThePopupManagerWithTheRealMaker) {
  // With the real maker installed, the message steps open their overlays themselves, in place of
  // the fixture's Open.
  hom::HOMTutorialOverlays::Install(&HOMOverlayTutorial::Make);
  EnterIn("hall");
  hom::HOMItem* lamp = Place("lamp");
  Start<TutorialWithBlockSwitch>("free");
  HOMPopupManager& popups = HOMPopupManager::Instance();
  // One game frame: the tutorial goes first, so what it asks of the popup manager is already there
  // when the manager is updated.
  const auto frame = [&] {
    tutorial_->Update(kFrame);
    popups.Update(kFrame);
  };
  // The message is looked for after two frames, not after the first.
  frame();
  frame();
  ASSERT_NE(popups.FindPopup("free", hom::kOverlayTutorial, nullptr), nullptr);
  EXPECT_TRUE(ui::UIManager::Instance().FindPanel("tutorial")->IsVisible());
  // The first step's press anywhere dismisses it, and off the panel the game gets it.
  EXPECT_FALSE(popups.OnMouseDown(kTutorialOffPanel, PointerButton::kPrimary));
  // Several frames, because the dismissed overlay has to close, the tutorial has to move on to its
  // next step and that step's overlay has to open. The test checks the outcome and not the exact
  // frame.
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(Step(), "aimed");
  ASSERT_NE(popups.FindPopup("aimed", hom::kOverlayTutorial, nullptr), nullptr);
  // The second ignores a press on an item it does not list and goes with its keyword.
  state_->GetRoom()->SetPointerItem(0, lamp);
  // The lamp is not on the list, so the press is left to the game. The frame that follows gives a
  // wrongly requested close the chance to show before the message is looked up again.
  EXPECT_FALSE(popups.OnMouseDown(kTutorialOffPanel, PointerButton::kPrimary));
  state_->GetRoom()->SetPointerItem(0, nullptr);
  frame();
  EXPECT_NE(popups.FindPopup("aimed", hom::kOverlayTutorial, nullptr), nullptr);
  // With the keyword set, the overlay dismisses itself with no press at all.
  keywords_->Set("key_found");
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(popups.FindPopup("", hom::kOverlayTutorial, nullptr), nullptr);
  EXPECT_FALSE(ui::UIManager::Instance().FindPanel("tutorial")->IsVisible());
  // "aimed" names no next step, so the tutorial stops once its message has gone.
  EXPECT_TRUE(tutorial_->IsStopped());
}

}  // namespace
