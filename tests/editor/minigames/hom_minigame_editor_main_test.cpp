// The mini-game editor base over a probe mini-game that opens it through the mini-game library's
// editor slot: the opening key ignored, F1 closing it (not while the console is open), the game
// deleting it at its next tick, the listeners silent afterwards, and a child's pointer events.
#include "editor/minigames/hom_minigame_editor_main.h"

#include <gtest/gtest.h>

#include "minigames/minigame_editors.h"
#include "tests/editor/editor_test_fixture.h"
#include "ui/dev/console.h"
#include "ui/input/keyboard_manager.h"
#include "ui/input/mouse_manager.h"

namespace {

constexpr int kEditorKey = 112;
constexpr const char* kProbeGameKey = "probegame";

// A game whose editor comes from the slot; it journals "editor closed by the game".
class ProbeGame : public hom::HOMMinigameBase {
 public:
  explicit ProbeGame(ProbeJournal* journal) : HOMMinigameBase(nullptr), journal_(journal) {}
  std::string GetTypeName() const override { return kProbeGameKey; }
  bool HasEditor() const override { return true; }
  void ToggleEditor(bool open) override {
    if (!open) {
      if (editor_) editor_->RequestClose();
      return;
    }
    if (!editor_) editor_ = minigames::MinigameEditors::Make(GetTypeName(), *this);
  }
  void OnEditorClosed() override { journal_->push_back("editor closed by the game"); }
  hom::HOMMinigameEditor* GetEditor() const { return editor_.get(); }

 private:
  ProbeJournal* journal_;
};

// The editor journals the keys that reach the framework ("handle <key>") and its deletion.
class ProbeMinigameEditor : public hom::HOMMinigameEditorMain {
 public:
  ProbeMinigameEditor(hom::HOMMinigameBase& game, ProbeJournal* journal) : HOMMinigameEditorMain(game), journal_(journal) {
    SetAutosaveName("probe_minigame");
  }
  ~ProbeMinigameEditor() override { journal_->push_back("editor deleted"); }
  bool HandleKey(int key) override {
    journal_->push_back("handle " + std::to_string(key));
    return true;
  }

 private:
  ProbeJournal* journal_;
};

class MinigameEditorMainTest : public EditorTest {
 protected:
  MinigameEditorMainTest() : game_(&journal_) {
    minigames::MinigameEditors::Install(kProbeGameKey, [this](hom::HOMMinigameBase& game) {
      return hom::HOMMinigameEditorMain::Opened(std::make_unique<ProbeMinigameEditor>(game, &journal_));
    });
  }
  ~MinigameEditorMainTest() override { minigames::MinigameEditors::Reset(); }

  ProbeMinigameEditor* Open() {
    game_.ToggleEditor(true);
    return dynamic_cast<ProbeMinigameEditor*>(game_.GetEditor());
  }

  static void Press(int key) {
    input::KeyboardManager::Instance().KeyDown(key);
    input::KeyboardManager::Instance().KeyUp(key);
  }

  ProbeGame game_;
};

TEST_F(MinigameEditorMainTest, TheOpeningKeyIsIgnoredUntilTheNextUpdateOrAKeyRelease) {
  ProbeMinigameEditor* editor = Open();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->AreListenersEnabled());
  input::KeyboardManager& keys = input::KeyboardManager::Instance();
  keys.KeyDown(kEditorKey);
  EXPECT_FALSE(editor->IsClosing()) << "the key that opened it";
  keys.KeyDown('Q');
  EXPECT_TRUE(TakeJournal().empty());
  keys.KeyUp('Q');
  keys.KeyDown('Q');
  EXPECT_EQ(TakeJournal(), (ProbeJournal{"handle 81"})) << "a release ends the opening";
  keys.KeyUp('Q');

  Open();
  EXPECT_EQ(game_.GetEditor(), editor) << "one editor at a time";
  editor->ResetRepeatTimer();
  EXPECT_TRUE(editor->IsJustOpened());
  game_.Tick(0.1f);
  EXPECT_FALSE(editor->IsJustOpened()) << "an update ends it too";
  // The key table is the process's: a key left down would make the next test's press a repeat.
  keys.KeyUp(kEditorKey);
}

TEST_F(MinigameEditorMainTest, F1ClosesItUnlessTheConsoleIsOpenAndTheGameDeletesItAtItsNextTick) {
  ProbeMinigameEditor* editor = Open();
  ASSERT_NE(editor, nullptr);
  game_.Tick(0.1f);
  {
    console::Console console;
    console.SetOpen(true);
    Press(kEditorKey);
    EXPECT_FALSE(editor->IsClosing());
  }
  Press(kEditorKey);
  EXPECT_TRUE(editor->IsClosing());
  EXPECT_FALSE(editor->AreListenersEnabled());
  EXPECT_TRUE(game_.IsEditorOpen()) << "until the game's tick";
  TakeJournal();
  game_.Tick(0.1f);
  EXPECT_FALSE(game_.IsEditorOpen());
  EXPECT_EQ(TakeJournal(), (ProbeJournal{"editor deleted", "editor closed by the game"}));

  // Nothing listens any more.
  Press('Q');
  input::MouseManager::Instance().ButtonDown(0, 0);
  input::MouseManager::Instance().ButtonUp(0, 0);
  EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(MinigameEditorMainTest, WhileClosingThePointerDoesNothingAndAChildGetsPressesAndTheWheelsSign) {
  ProbeMinigameEditor* editor = Open();
  ASSERT_NE(editor, nullptr);
  editor->SetChild(std::make_unique<ProbeChild>(editor, &game_, &journal_));
  TakeJournal();
  input::MouseManager& mouse = input::MouseManager::Instance();
  mouse.MouseMove(0, Vec2(0.5f, 0.5f));
  mouse.ButtonDown(0, 1);
  mouse.ButtonUp(0, 1);
  editor->OnMouseWheel(3, Vec2(0.5f, 0.5f));
  EXPECT_EQ(TakeJournal(), (ProbeJournal{"child press 1", "child release 1", "child wheel 1"}));

  game_.ToggleEditor(false);
  EXPECT_TRUE(editor->IsClosing());
  editor->OnMouseClick(1, Vec2());
  editor->OnMouseUp(1, Vec2());
  editor->OnMouseWheel(-2, Vec2());
  EXPECT_TRUE(TakeJournal().empty());
  game_.Tick(0.1f);
  EXPECT_EQ(TakeJournal(),
            (ProbeJournal{"child update", "editor deleted", "child closed", "child deleted", "editor closed by the game"}));
}

}  // namespace
