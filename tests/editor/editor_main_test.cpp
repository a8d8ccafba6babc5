// The editor framework: snapshots and their undo and redo, the order in which a key is offered,
// the built-in keys, snapping, the pointer's routing, held keys, child editors and the run reset.
#include "editor/editor_main.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "core/file_io.h"
#include "core/log.h"
#include "editor/sub_editor_registry.h"
#include "platform/win32/win32_keyboard.h"
#include "tests/editor/editor_test_fixture.h"
#include "ui/ui_manager.h"

namespace {

using editor::EditorMain;

// Function key codes run in sequence, so this is 120, the number the journal shows when a child is
// offered F9.
constexpr int kF9 = VK_F1 + 8;

// The return type is the brush base class because the makers given to RegisterBrush hand over
// brushes that way. The brush keeps the journal by pointer, so the journal has to outlive it.
std::unique_ptr<editor::EditorBrush> MakeProbeBrush(EditorMain* editor, ProbeJournal* journal) {
  return std::make_unique<ProbeBrush>(editor, journal);
}

class EditorMainTest : public EditorTest {
 protected:
  // The dialogs and the brush are set up before Open, which already writes the first snapshot. The
  // caller owns the editor, but its brush maker holds this fixture and its journal, so the editor
  // must go first.
  std::unique_ptr<ProbeEditor> OpenEditor(const std::string& name = "probe") {
    auto editor = std::make_unique<ProbeEditor>(&object_, &journal_, name);
    UseDialogs(*editor);
    editor->RegisterBrush("Probe", 'B', [this](EditorMain* owner) { return MakeProbeBrush(owner, &journal_); });
    editor->Open();
    return editor;
  }

  // The modifier state is global to SDL. It is cleared again after the key, or the plain keys that
  // follow in the test would count as Ctrl chords.
  static void CtrlKey(EditorMain& editor, int key) {
    SDL_SetModState(KMOD_LCTRL);
    editor.OnKeyDown(key);
    SDL_SetModState(KMOD_NONE);
  }

  // Answers null without a brush or with one of another class. The tests use the result unchecked,
  // so they press 'B' first.
  ProbeBrush* Brush(EditorMain& editor) { return dynamic_cast<ProbeBrush*>(editor.GetBrush()); }
};

// ---- snapshots --------------------------------------------------------------------------------

TEST_F(EditorMainTest, UndoAndRedoWalkTheSnapshotsClearingFirstAndNeverBelowTheEditorsFirst) {
  {
    // An earlier editor leaves the class-wide index where it ended.
    auto earlier = OpenEditor("earlier");
    // A right release writes a snapshot, which pushes the shared index further before the editor
    // under test opens.
    earlier->OnMouseUp(1, Vec2(0.5f, 0.5f));
  }
  // The index names the slot the next snapshot goes to, so the value read before opening is the
  // number of the new editor's opening snapshot.
  const int first = EditorMain::GetAutosaveIndex();
  object_.TakeCalls();
  auto editor = OpenEditor();
  EXPECT_EQ(object_.TakeCalls(), (std::vector<std::string>{"save " + Snapshot("probe", first)}));
  EXPECT_EQ(EditorMain::GetAutosaveName(), "probe");

  CtrlKey(*editor, 'Z');
  EXPECT_EQ(object_.TakeCalls(), (std::vector<std::string>{"clear", "load " + Snapshot("probe", first)}))
      << "right after opening, undo loads the opening snapshot";
  CtrlKey(*editor, 'Z');
  EXPECT_TRUE(object_.TakeCalls().empty()) << "nothing below the editor's first snapshot, whatever lies there";

  // The undo moved the index back to the opening snapshot, so these two releases write slots first
  // and first + 1, overwriting the opening one. With first at 2 they write 2 and 3 and leave index
  // and count at 4, not 5.
  editor->OnMouseUp(1, Vec2(0.5f, 0.5f));
  editor->OnMouseUp(1, Vec2(0.5f, 0.5f));
  EXPECT_EQ(EditorMain::GetAutosaveIndex(), first + 2);
  EXPECT_EQ(EditorMain::GetAutosaveCount(), first + 2);
  object_.TakeCalls();
  CtrlKey(*editor, 'Z');
  EXPECT_EQ(object_.TakeCalls(), (std::vector<std::string>{"clear", "load " + Snapshot("probe", first + 1)}));
  // The undo just loaded the newest snapshot, first + 1, and the count ends there, so there is no
  // later one to redo.
  CtrlKey(*editor, 'X');
  EXPECT_TRUE(object_.TakeCalls().empty()) << "redo waits for a further undo";
  // This undo steps to slot first, which leaves first + 1 ahead of it for the redo to load.
  CtrlKey(*editor, 'Z');
  CtrlKey(*editor, 'X');
  EXPECT_EQ(object_.TakeCalls(), (std::vector<std::string>{"clear", "load " + Snapshot("probe", first), "clear",
                                                           "load " + Snapshot("probe", first + 1)}));

  // A snapshot deleted behind the editor's back is skipped.
  ASSERT_EQ(std::remove(Snapshot("probe", first).c_str()), 0);
  // Neither "clear" nor "load" is recorded: the missing file is noticed before the content is
  // cleared, so a failed undo keeps what is being edited.
  CtrlKey(*editor, 'Z');
  EXPECT_TRUE(object_.TakeCalls().empty());
  EXPECT_TRUE(log_.Contains(MSG_WARNING, Snapshot("probe", first)));

  // With a brush current, Ctrl+Z and Ctrl+X are the brush's.
  editor->OnKeyDown('B');
  CtrlKey(*editor, 'X');
  CtrlKey(*editor, 'Z');
  EXPECT_TRUE(object_.TakeCalls().empty());
}

TEST_F(EditorMainTest, LoadingAFileKeepsTheSnapshotsButStartsTheIndexAgain) {
  auto editor = OpenEditor();
  // Opening wrote one snapshot and moved the index past it, so that snapshot is one below the
  // index.
  const int first = EditorMain::GetAutosaveIndex() - 1;
  answers_ = {"lvl/a.lua"};
  editor->OnKeyDown(VK_F10);
  EXPECT_EQ(EditorMain::GetAutosaveIndex(), 0);
  EXPECT_EQ(EditorMain::GetAutosaveCount(), 0);
  EXPECT_TRUE(DiskFileExists(Snapshot("probe", first).c_str()));
  // With the index at 0 the undo must not move it: the next snapshot still has to land in slot 0.
  // Whatever the undo did to the object is dropped, as only the save matters here.
  CtrlKey(*editor, 'Z');
  object_.TakeCalls();
  editor->OnMouseUp(1, Vec2(0.5f, 0.5f));
  EXPECT_EQ(object_.TakeCalls(), (std::vector<std::string>{"save " + Snapshot("probe", 0)}));
}

// ---- keys -------------------------------------------------------------------------------------

TEST_F(EditorMainTest, AKeyStopsAtTheBrushTheConsumingChildOrTheEditorsOwnHandling) {
  auto editor = OpenEditor();
  editor->OnKeyDown('B');
  Brush(*editor)->takenKey = 'G';
  editor->OnKeyDown('G');
  EXPECT_FALSE(editor->IsSnapping()) << "the brush took it";

  // No key has the code -1, so from here the brush still sees every key but takes none.
  Brush(*editor)->takenKey = -1;
  auto child = std::make_unique<ProbeChild>(editor.get(), &object_, &journal_);
  // SetChild takes the ownership, so the plain pointer is kept to change the child's switches
  // later. It is valid only until the child is closed.
  ProbeChild* probe = child.get();
  editor->SetChild(std::move(child));
  TakeJournal();
  editor->OnKeyDown('G');
  // 71 is 'G'. The brush writes "key 71" first and leaves the key, then the child consumes it, so
  // no "handle 71" follows.
  EXPECT_EQ(TakeJournal(), (ProbeJournal{"key 71", "child key 71"}));
  EXPECT_FALSE(editor->IsSnapping());

  probe->consumes = false;
  probe->ignoresKeys = true;
  editor->handledKey = 'G';
  editor->OnKeyDown('G');
  EXPECT_EQ(TakeJournal(), (ProbeJournal{"key 71", "handle 71"})) << "an ignoring child does not see the key";
  EXPECT_FALSE(editor->IsSnapping()) << "the editor's own handling took it";

  // With brush, child and own handling all passing the key on, it reaches the built-in snapping
  // switch at last.
  editor->handledKey = -1;
  editor->OnKeyDown('G');
  EXPECT_TRUE(editor->IsSnapping());
}

TEST_F(EditorMainTest, TheBuiltInKeysDoWhatTheTableSays) {
  ui::UIManager& ui = ui::UIManager::Instance();
  {
    auto editor = OpenEditor();
    // Set before the brush is dropped, since the snapshot on Space depends on this switch.
    editor->SetAutosaveAfterBrush(true);
    editor->OnKeyDown('B');
    object_.TakeCalls();
    editor->OnKeyDown(VK_SPACE);
    EXPECT_EQ(editor->GetBrush(), nullptr);
    EXPECT_EQ(object_.TakeCalls().size(), 1u) << "Space snapshots with the switch on";
  }
  {
    auto editor = OpenEditor();
    // The switches are compared with the values found here, so the test does not depend on how
    // they start out.
    const bool snapping = editor->IsSnapping();
    const bool viewport = editor->ShowsViewport();
    const bool debug = editor->IsDebugDrawOn();
    const bool help = editor->ShowsTexts();
    const bool uiActive = ui.IsUIActive();
    editor->OnKeyDown('G');
    // Ctrl+G belongs to the viewport alone. If it flipped snapping too, the plain G before it
    // would be undone and the snapping check would fail.
    CtrlKey(*editor, 'G');
    editor->OnKeyDown('D');
    editor->OnKeyDown('H');
    editor->OnKeyDown('U');
    EXPECT_NE(editor->IsSnapping(), snapping);
    EXPECT_NE(editor->ShowsViewport(), viewport);
    EXPECT_NE(editor->IsDebugDrawOn(), debug);
    EXPECT_NE(editor->ShowsTexts(), help);
    EXPECT_NE(ui.IsUIActive(), uiActive);
    // The UI manager is shared by the whole program, so the flag is put back for the tests that
    // follow.
    ui.SetUIActive(uiActive);
  }
}

TEST_F(EditorMainTest, F9AndF10TakeOnlyPathsLongerThanThreeCharactersAndReportFailures) {
  auto editor = OpenEditor();
  // One answer is used up by each dialog, in order. The empty path and "a.b", with exactly three
  // characters, are refused; only the third is written.
  answers_ = {"", "a.b", "lvl/a.lua"};
  object_.TakeCalls();
  for (int i = 0; i < 3; ++i) editor->OnKeyDown(kF9);
  EXPECT_EQ(object_.TakeCalls(), (std::vector<std::string>{"save lvl/a.lua"}));
  // The dialog opens on all three presses, so the refusal comes after the answer and not before
  // the question.
  EXPECT_EQ(titles_, (std::vector<std::string>(3, "Save level File")));
  EXPECT_EQ(TakeJournal().back(), "saved");

  answers_ = {"", "a.b", "lvl/a.lua"};
  for (int i = 0; i < 3; ++i) editor->OnKeyDown(VK_F10);
  EXPECT_EQ(object_.TakeCalls(), (std::vector<std::string>{"clear", "load lvl/a.lua"}));
  EXPECT_EQ(TakeJournal().back(), "cleared selection");

  // A failed save is logged and changes nothing else; a failed load has cleared the content, so
  // the selection of it goes as after a load that worked.
  object_.saveSucceeds = object_.loadSucceeds = false;
  answers_ = {"lvl/b.lua", "lvl/c.lua"};
  editor->OnKeyDown(kF9);
  // Taking the journal also empties it, so the "cleared selection" expected below can only come
  // from the load.
  for (const std::string& line : TakeJournal()) EXPECT_NE(line, "saved");
  editor->OnKeyDown(VK_F10);
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Could not save lvl/b.lua"));
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Could not load lvl/c.lua"));
  EXPECT_EQ(object_.TakeCalls(), (std::vector<std::string>{"save lvl/b.lua", "clear", "load lvl/c.lua"}));
  EXPECT_EQ(TakeJournal().back(), "cleared selection");
}

TEST_F(EditorMainTest, AKeyBoundTwiceMakesTheFirstEntrysBrushAndANameRegistersOnce) {
  auto editor = OpenEditor();
  // The name differs from "Probe" only in case and counts as the same, so the entry is turned away
  // and 'C' stays without a brush.
  editor->RegisterBrush("probe", 'C', nullptr);
  // This entry has no maker. If it replaced the first one bound to 'B', the key would give no
  // brush.
  editor->RegisterBrush("Second", 'B', nullptr);
  editor->RegisterBrush("Third", 'B', [this](EditorMain* owner) { return MakeProbeBrush(owner, &journal_); });
  editor->OnKeyDown('B');
  ASSERT_NE(editor->GetBrush(), nullptr);
  EXPECT_EQ(editor->GetBrush()->GetName(), "Probe");
  EXPECT_EQ(editor->CreateBrushForKey('C'), nullptr) << "the second \"probe\" was not added";
}

// ---- pointer ----------------------------------------------------------------------------------

TEST_F(EditorMainTest, SnappingTruncatesTowardTheGridOrigin) {
  auto editor = OpenEditor();
  editor->OnKeyDown('G');
  // The grid is ten pixels wide, expressed here as a part of the screen width because pointer
  // positions are given that way.
  const float step = 10.0f / kScreenWidth;
  editor->OnMouseMove(Vec2(), Vec2(2.5f * step, 0.0f));
  EXPECT_NEAR(editor->GetMousePosition().x, 2.0f * step, 1e-6f);
  // Truncation brings -2.5 steps to -2, where rounding down would give -3. Both sides therefore
  // snap toward zero.
  editor->OnMouseMove(Vec2(), Vec2(-2.5f * step, 0.0f));
  EXPECT_NEAR(editor->GetMousePosition().x, -2.0f * step, 1e-6f);
}

TEST_F(EditorMainTest, RightReleasesSnapshotBeforeTheBrushAndTheWheelMovesTheBrush) {
  auto editor = OpenEditor();
  editor->OnKeyDown('B');
  TakeJournal();
  object_.TakeCalls();
  editor->OnMouseUp(1, Vec2(0.5f, 0.5f));
  // The snapshot is written even though the brush takes the click, so a brush cannot keep a right
  // release out of the undo history.
  EXPECT_EQ(object_.TakeCalls().size(), 1u);
  EXPECT_EQ(TakeJournal(), (ProbeJournal{"right"}));
  Brush(*editor)->takesRightClick = false;
  editor->OnMouseUp(1, Vec2(0.5f, 0.5f));
  EXPECT_EQ(TakeJournal(), (ProbeJournal{"right", "right click"})) << "the editor gets what the brush leaves";
  editor->OnMouseWheel(2, Vec2());
  EXPECT_EQ(TakeJournal(), (ProbeJournal{"movex 10"}));
}

TEST_F(EditorMainTest, HeldFramesReachApplyOnlyForABrushThatWantsThem) {
  auto editor = OpenEditor();
  editor->OnKeyDown('B');
  TakeJournal();
  // A probe brush does not ask for held frames at first, so holding the left button reaches
  // nothing.
  editor->OnMouseDown(0, Vec2());
  EXPECT_TRUE(TakeJournal().empty());
  Brush(*editor)->wantsHeld = true;
  editor->OnMouseDown(0, Vec2());
  // The held right button goes to the brush's right-button handler and not to apply, even when the
  // brush wants held frames.
  editor->OnMouseDown(1, Vec2());
  EXPECT_EQ(TakeJournal(), (ProbeJournal{"apply", "right"}));
}

// ---- held keys --------------------------------------------------------------------------------

TEST_F(EditorMainTest, AHeldKeyActsAtMostOncePerRepeatIntervalAndInsertStepsTheValue) {
  auto editor = OpenEditor();
  editor->repeatInterval = 0.1f;
  // Starts the interval from zero, so time gathered earlier cannot give an extra repeat in the
  // count below.
  editor->ResetRepeatTimer();
  editor->OnKeyDown('B');
  TakeJournal();
  // Sixty frames of 1/60 s make one second, and an interval of 0.1 s spans about six of them,
  // which gives ten moves at most. Nine is accepted because summed float times can push the last
  // repeat past the end.
  for (int frame = 0; frame < 60; ++frame) {
    editor->Update(1.0f / 60.0f);
    editor->OnKeyRepeat(VK_RIGHT);
  }
  const ProbeJournal moves = TakeJournal();
  EXPECT_GE(moves.size(), 9u);
  EXPECT_LE(moves.size(), 10u) << "one second at 0.1 s";

  // A negative interval lets every repeat through, so the single call below acts without waiting.
  editor->repeatInterval = -1.0f;
  editor->GetBrush()->AdjustValue(-1.0f);
  // The repeat takes its time step from the last update: 0.2 x 0.5 s gives the 0.1 expected,
  // counted from a value that the line above brought down to 0.
  editor->Update(0.5f);
  editor->OnKeyRepeat(VK_INSERT);
  EXPECT_FLOAT_EQ(editor->GetBrush()->GetValue(), 0.1f) << "0.2 x dt";
}

// ---- child editors ----------------------------------------------------------------------------

TEST_F(EditorMainTest, AChildClosesAtTheNextUpdateOrAtOnceAndIsReplacedAfterItsOnClose) {
  auto editor = OpenEditor();
  editor->SetChild(std::make_unique<ProbeChild>(editor.get(), &object_, &journal_));
  EXPECT_EQ(TakeJournal(), (ProbeJournal{"child opened"}));
  // This only marks the child. It stays reachable through GetChild, and its closing code does not
  // run before an update.
  editor->CloseChild(EditorMain::ChildClose::kWhenUpdated);
  EXPECT_NE(editor->GetChild(), nullptr);
  EXPECT_TRUE(TakeJournal().empty());
  editor->Update(0.1f);
  editor->Update(0.1f);
  // Two updates ran but the child was updated once, and its closing code ran before it was
  // deleted.
  EXPECT_EQ(TakeJournal(), (ProbeJournal{"child update", "child closed", "child deleted"}));
  EXPECT_EQ(editor->GetChild(), nullptr);

  editor->SetChild(std::make_unique<ProbeChild>(editor.get(), &object_, &journal_));
  // The old child is closed and deleted before the new one opens, so two children are never open
  // together.
  editor->SetChild(std::make_unique<ProbeChild>(editor.get(), &object_, &journal_));
  EXPECT_EQ(TakeJournal(), (ProbeJournal{"child opened", "child closed", "child deleted", "child opened"}));
  editor->CloseChild(EditorMain::ChildClose::kNow);
  EXPECT_EQ(TakeJournal(), (ProbeJournal{"child closed", "child deleted"}));
}

TEST_F(EditorMainTest, AnExclusiveChildHidesTheParentsDrawingAndAFileChildTakesF9) {
  auto editor = OpenEditor();
  auto child = std::make_unique<ProbeChild>(editor.get(), &object_, &journal_);
  ProbeChild* probe = child.get();
  editor->SetChild(std::move(child));
  TakeJournal();
  editor->Render(Vec2(), 1.0f);
  // The child draws before the parent's content, and an exclusive child removes the content entry
  // entirely.
  EXPECT_EQ(TakeJournal(), (ProbeJournal{"child render", "content"}));
  probe->exclusiveRender = true;
  editor->Render(Vec2(), 1.0f);
  EXPECT_EQ(TakeJournal(), (ProbeJournal{"child render"}));

  // The child must leave the key for the built-in F9 to be reached at all; only there is the
  // saving handed to a child that handles files.
  probe->consumes = false;
  probe->handlesFiles = true;
  answers_ = {"lvl/a.lua"};
  object_.TakeCalls();
  editor->OnKeyDown(kF9);
  EXPECT_EQ(TakeJournal(), (ProbeJournal{"child key 120", "handle 120", "child save"}));
  // The parent's object sees no save, so one F9 never writes both the child's file and the level.
  EXPECT_TRUE(object_.TakeCalls().empty());
}

TEST_F(EditorMainTest, DeletingAParentClosesAndDeletesItsChild) {
  auto editor = OpenEditor();
  editor->SetChild(std::make_unique<ProbeChild>(editor.get(), &object_, &journal_));
  TakeJournal();
  editor.reset();
  EXPECT_EQ(TakeJournal(), (ProbeJournal{"child closed", "child deleted"}));
}

// ---- sub-editor registry and the run reset ----------------------------------------------------

editor::SubEditor* MakeRegisteredChild(EditorMain* parent, editor::GameBase* edited) {
  // Gives back a new object by plain pointer, so the caller has to take over its deletion.
  return new editor::SubEditor(parent, edited);
}

TEST_F(EditorMainTest, SubEditorsOpenByNameWithoutCaseAndTheRunResetForgetsThem) {
  auto editor = OpenEditor();
  editor::SubEditorRegistry::Register("puzzle", &MakeRegisteredChild);
  EXPECT_EQ(editor->OpenSubEditor("unknown"), nullptr);
  EXPECT_EQ(editor->GetChild(), nullptr);
  editor::SubEditor* child = editor->OpenSubEditor("PUZZLE");
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->GetOwner(), editor.get());
  EXPECT_EQ(child->GetEdited(), &object_);

  // The registry is shared by all editors and not kept per editor, so even one that is already
  // open can no longer find the name.
  editor::ResetEditorState();
  EXPECT_EQ(editor::SubEditorRegistry::Count(), 0u);
  EXPECT_EQ(editor->OpenSubEditor("puzzle"), nullptr);
  editor::SubEditorRegistry::Register("puzzle", &MakeRegisteredChild);
  EXPECT_NE(editor->OpenSubEditor("puzzle"), nullptr) << "the next start registers again";
}

// ---- bad input --------------------------------------------------------------------------------

TEST_F(EditorMainTest, AnEditorWithoutObjectTakesKeysAndClicksWithoutWriting) {
  // Built by hand because OpenEditor always passes the fixture's object.
  ProbeEditor editor(nullptr, &journal_);
  UseDialogs(editor);
  editor.Open();
  // Both dialogs get a path long enough to be accepted, so it is the absent object that stops the
  // writing and not a refused answer.
  answers_ = {"lvl/a.lua", "lvl/a.lua"};
  editor.OnKeyDown(kF9);
  editor.OnKeyDown(VK_F10);
  editor.OnMouseUp(1, Vec2(0.5f, 0.5f));
  CtrlKey(editor, 'Z');
  EXPECT_FALSE(DiskFileExists("lvl/a.lua"));
  // Opening and the right release would each write a snapshot if there were an object; without
  // one, neither leaves a file.
  EXPECT_FALSE(DiskFileExists(Snapshot("probe", 0).c_str()));
}

}  // namespace
