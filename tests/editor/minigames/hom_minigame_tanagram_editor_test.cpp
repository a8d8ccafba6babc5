// The tangram editor over the tangram fixture's game "Garden" (two pieces on the 8-step grid of
// two shapes), with the editor tools installed and fake dialogs: opening and closing through the
// game, the grid editor as its child, selecting lattice cells into pieces, the selection cycle,
// moving pictures, loading a grid and saving the result.
#include "editor/minigames/hom_minigame_tanagram_editor.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "editor/editor_dev_tools.h"
#include "editor/minigames/hom_tanagram_editor.h"
#include "editor/run_state.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "minigames/minigame_editors.h"
#include "platform/win32/win32_keyboard.h"
#include "tests/minigames/tangram/tangram_game_fixture.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/keyboard_manager.h"
#include "vfx/run_state.h"

namespace tangram_editor_test {

using hom::HOMMinigameTanagramEditor;
using hom::HOMTanagramCell;
using hom::HOMTanagramEditor;
using hom::HOMTanagramElementSet;

// The key opens the editor in the game and closes it again when pressed inside it.
constexpr int kKeyEditor = 112;
// These two codes reach the save and load commands, which ask the file dialogs for a path. The
// tests queue an answer before pressing them.
constexpr int kKeySave = 120;
constexpr int kKeyLoad = 121;
constexpr int kRightButton = 1;

// The game with its editor in sight.
class EditedTanagram : public hom::HOMMinigameTanagram {
 public:
  using HOMMinigameTanagram::HOMMinigameTanagram;
  // Makes the game's own editor pointer visible to the tests. It is null while no editor is open,
  // and the game remains the owner.
  hom::HOMMinigameEditor* GetEditor() const { return editor_.get(); }
  // As when the game goes without closing its editor first.
  void DropEditor() { editor_.reset(); }
};

// A grid editor that notes its closing and its deletion ("closed <n>", "deleted <n>").
class ProbeGridEditor : public HOMTanagramEditor {
 public:
  // The journal is borrowed and written to as late as the destructor, so it has to outlive the
  // editor. The number tells successive editors apart.
  ProbeGridEditor(editor::EditorMain* owner, hom::HOMTanagramGrid& grid, std::vector<std::string>* journal, int number)
      : HOMTanagramEditor(owner, grid), journal_(journal), number_(number) {}
  // Runs before the base class's destructor, so the note is made before the grid editor lets go of
  // the grid.
  ~ProbeGridEditor() override { journal_->push_back("deleted " + std::to_string(number_)); }
  // Notes the call and then passes it on. Without the base call the grid would go on counting this
  // editor as open.
  void OnClose() override {
    journal_->push_back("closed " + std::to_string(number_));
    HOMTanagramEditor::OnClose();
  }

 private:
  std::vector<std::string>* journal_;
  int number_;
};

// Fixture that adds the editor to the tangram game of its base class. Open builds the game, starts
// it, opens the editor and swaps in fake dialogs. The tests then send keys and clicks through the
// input managers and read the result from the game, its grid and the red frames.
class TanagramEditorTest : public tangram_test::TangramGameFixture {
 protected:
  TanagramEditorTest() {
    vfx::ResetVfxState();
    editor::ResetEditorState();
    SDL_SetModState(KMOD_NONE);
    editor::InstallEditorTools();
    // A second grid besides the one the game starts with, so that loading it shows as a changed
    // path.
    dir.Write("tangram/hex.lua", kTwoBaseGrid);
  }
  ~TanagramEditorTest() override {
    SDL_SetModState(KMOD_NONE);
    // A test that stops at a failed assertion may leave an arrow down, and the key table would
    // carry it into the next test.
    for (int key : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN}) Keys().KeyUp(key);
    // The game goes while the editor tools and fonts are still there, since it may still own an
    // open editor.
    End();
    minigames::MinigameEditors::Reset();
    FontManager::Instance().Shutdown();
    editor::ResetEditorState();
    vfx::ResetVfxState();
  }

  static input::KeyboardManager& Keys() { return input::KeyboardManager::Instance(); }
  static void Press(int key) {
    Keys().KeyDown(key);
    Keys().KeyUp(key);
  }
  // The modifier is set around the one press and cleared afterwards, so it cannot leak into the
  // next key.
  static void PressWith(SDL_Keymod modifier, int key) {
    SDL_SetModState(modifier);
    Press(key);
    SDL_SetModState(KMOD_NONE);
  }
  // A click of the left button at the point, Ctrl held when asked.
  static void ClickAt(const Vec2& point, bool ctrl) {
    SDL_SetModState(ctrl ? KMOD_LCTRL : KMOD_NONE);
    // The pointer is moved first so that the press and the release both happen at the point. The
    // modifier stays set until after the release, whichever of the two the editor acts on.
    Mouse().MouseMove(0, point);
    Mouse().ButtonDown(0, 0);
    Mouse().ButtonUp(0, 0);
    SDL_SetModState(KMOD_NONE);
  }

  // The cast is unchecked and relies on MakeEdited having built the game. Don't use it, or Editor,
  // on a game made in another way.
  EditedTanagram& Game() const { return static_cast<EditedTanagram&>(*game_); }
  // The game started, its editor opened and past the frame that swallows the opening key.
  // The game set up (not started), its editor in sight.
  void MakeEdited() {
    // Ends an earlier game before the new one is made, which lets a test call Open more than once.
    End();
    game_ = std::make_unique<EditedTanagram>(&room_);
    game_->Setup(&record_);
  }
  HOMMinigameTanagramEditor* Open() {
    MakeEdited();
    game_->StartGame();
    room_.SortItems();
    game_->ToggleEditor(true);
    // This tick ends the opening phase. Without it the first key a test pressed could be taken for
    // the opening key and ignored.
    Tick();
    HOMMinigameTanagramEditor* editor = Editor();
    // The dialogs are replaced before a test can press a key that asks for a file. An editor of
    // another type, or none, leaves the result null and the dialogs alone.
    if (editor) UseDialogs(*editor);
    return editor;
  }
  void Tick() { game_->Tick(0.02f); }
  HOMMinigameTanagramEditor* Editor() const {
    // Asks the game afresh each time instead of keeping a pointer, so it gives null as soon as the
    // game has deleted its editor.
    return game_ ? dynamic_cast<HOMMinigameTanagramEditor*>(Game().GetEditor()) : nullptr;
  }
  // Null while the tangram editor has no child, which is the case until the grid is edited and
  // again after the grid editor has closed.
  HOMTanagramEditor* GridEditor() const {
    HOMMinigameTanagramEditor* editor = Editor();
    return editor ? dynamic_cast<HOMTanagramEditor*>(editor->GetChild()) : nullptr;
  }
  hom::HOMTanagramGrid& Grid() const { return *game_->GetGrid(); }
  // The dialogs answer the queued paths, "" once they run out, and note "<extension> <title>
  // <folder>".
  void UseDialogs(editor::EditorMain& editor) {
    // Notes the question before looking for an answer, so a cancelled dialog is recorded too. An
    // empty string stands for cancelling.
    const auto dialog = [this](const std::string& extension, const std::string& title, const std::string& folder) {
      asked_.push_back(extension + " " + title + " " + folder);
      if (answers_.empty()) return std::string();
      const std::string answer = answers_.front();
      // The answers are used up from the front, in the order in which the dialogs are opened.
      answers_.erase(answers_.begin());
      return answer;
    };
    // One function serves both loading and saving, so the two share a single queue of answers.
    editor.SetFileDialogs(dialog, dialog);
  }
  // The pointers lead into the grid's own cells and must not be kept once a grid is loaded or its
  // lattice rebuilt.
  std::vector<HOMTanagramCell*> SelectedCells() const {
    std::vector<HOMTanagramCell*> cells;
    game_->CollectSelectedCells(cells);
    return cells;
  }
  // Lattice cells that no other cell overlaps at their middle, so a click there means them alone.
  std::vector<HOMTanagramCell*> LoneCells(size_t count) const {
    std::vector<HOMTanagramCell*> lone;
    for (const auto& cell : Grid().GetCells()) {
      size_t hits = 0;
      // The cell itself is among those tested, so a count of 1 means that nothing else lies at its
      // middle.
      for (const auto& other : Grid().GetCells()) hits += other->HitTest(cell->position, 0.0f) ? 1 : 0;
      if (hits == 1) lone.push_back(cell.get());
      // Stops once enough are found. A lattice with fewer gives a shorter list, so callers check
      // the size before indexing.
      if (lone.size() == count) break;
    }
    return lone;
  }
  // Which sets show the editor's red frame: "layout", "piece <n>" (from 0).
  std::vector<std::string> Framed() const {
    std::vector<std::string> framed;
    // The layout is missing while the grid is being edited and after a grid was loaded, hence the
    // check before asking it.
    if (game_->GetTangramLayout() && game_->GetTangramLayout()->IsEditorSelected()) framed.push_back("layout");
    const std::vector<hom::HOMTanagramPiece*> pieces = game_->GetPieces();
    for (size_t i = 0; i < pieces.size(); ++i) {
      if (pieces[i]->IsEditorSelected()) framed.push_back("piece " + std::to_string(i));
    }
    return framed;
  }
  // A file that cannot be opened gives an empty string, so a failed save shows up as missing text.
  static std::string Read(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  // Paths the fake dialogs will hand out, first one first. Tests set them just before the key that
  // asks.
  std::vector<std::string> answers_;
  // One entry per dialog opened, cancelled ones included, which lets a test check the file type,
  // title and folder asked for.
  std::vector<std::string> asked_;
};

TEST_F(TanagramEditorTest, OpenedThroughTheGameShowingTheLatticeAndClosedWithTheEditorKeyAtTheNextTick) {
  HOMMinigameTanagramEditor* editor = Open();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(game_->HasEditor());
  EXPECT_TRUE(game_->IsEditorOpen());
  EXPECT_EQ(editor->GetFileFolder(), "tangram");
  EXPECT_EQ(editor::EditorMain::GetAutosaveName(), "Tng");
  ASSERT_NE(game_->GetTangramLayout(), nullptr);
  EXPECT_TRUE(game_->GetTangramLayout()->IsShowingGrid());
  EXPECT_FALSE(Grid().GetCells().empty()) << "the lattice to select from";
  // The layout is the set selected on opening, so the frame is on it before any key is pressed.
  EXPECT_EQ(Framed(), (std::vector<std::string>{"layout"}));
  // The round's file again: the pieces at home.
  ASSERT_EQ(game_->GetPieces().size(), 2u);
  EXPECT_NEAR(Where(Piece(1)).x, Piece(1)->GetHomePosition().x, 1.0f / 1366.0f);
  EXPECT_FALSE(game_->IsHintUsed());

  Press(kKeyEditor);
  EXPECT_TRUE(editor->IsClosing());
  // The close is a request until the game ticks. Up to then the pointer is still good, and after
  // the tick it must not be used.
  EXPECT_EQ(Editor(), editor) << "deleted at the next tick";
  // A key while it closes does nothing.
  Press(HOMMinigameTanagramEditor::kKeySelectNext);
  // The key would have moved the frame on to piece 0, so a frame still on the layout shows that
  // the press was ignored.
  EXPECT_EQ(Framed(), (std::vector<std::string>{"layout"}));
  Tick();
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_FALSE(game_->IsEditorOpen());
  EXPECT_TRUE(Framed().empty()) << "closing takes the red frame away";
  // The hint was unused while the editor was open, as checked above, so it is closing that marks
  // it as used.
  EXPECT_TRUE(game_->IsHintUsed());
  // Keys after the editor went reach nothing.
  Press(HOMMinigameTanagramEditor::kKeySelectNext);
  // Editing the grid would have removed the pieces. Both of them still being there shows that no
  // listener was left behind.
  Press(HOMMinigameTanagramEditor::kKeyEditGrid);
  EXPECT_TRUE(Framed().empty());
  EXPECT_EQ(game_->GetPieces().size(), 2u);
}

TEST_F(TanagramEditorTest, OpeningInRoundTwoLoadsTheRoundsTangramFileAgain) {
  hom::HOMMinigameHolder holder;
  // Rounds count from 0, so index 1 is round two. Its tangram has one piece where the first has
  // two, which tells the files apart.
  holder.SetRoundIndex(1);
  MakeEdited();
  // The game needs the holder before it starts, since the round it loads comes from there.
  game_->SetHolder(&holder);
  game_->StartGame();
  ASSERT_EQ(game_->GetPieces().size(), 1u);
  // Moved away by the player, then back home with the editor.
  Piece(0)->SetPosition(Vec2(0.1f, 0.1f), hom::Placement::kAbsolute);
  game_->ToggleEditor(true);
  ASSERT_NE(Editor(), nullptr);
  ASSERT_EQ(game_->GetPieces().size(), 1u);
  // The piece is fetched again instead of kept from before, because loading the file anew may have
  // replaced it.
  EXPECT_NEAR(Where(Piece(0)).x, Piece(0)->GetHomePosition().x, 1.0f / 1366.0f);
  // The home position is the piece's left edge, so half the width is added to get its middle,
  // which lies at 0.6.
  EXPECT_NEAR(Piece(0)->GetHomePosition().x + Piece(0)->GetSize().x * 0.5f, 0.6f, 1.0f / 1366.0f);
  // The holder is a local of this test and goes before the fixture's game does, so the game must
  // let go of it here.
  game_->SetHolder(nullptr);
}

TEST_F(TanagramEditorTest, TheGridEditorIsTheChildThatTakesTheMouseAndAfterItClosesTheLayoutIsRebuiltEmpty) {
  HOMMinigameTanagramEditor* editor = Open();
  ASSERT_NE(editor, nullptr);
  Press(HOMMinigameTanagramEditor::kKeyEditGrid);
  // Pieces and layout are built from the grid's cells, so both go before the grid itself may
  // change.
  EXPECT_TRUE(game_->GetPieces().empty());
  EXPECT_EQ(game_->GetTangramLayout(), nullptr);
  ASSERT_NE(GridEditor(), nullptr);
  EXPECT_TRUE(Grid().IsEditorOpen());
  EXPECT_TRUE(editor->IsGridEdited());

  // A right press over element 0's handle reaches the grid editor and picks the handle up.
  Mouse().MouseMove(0, Vec2(0.3f, 0.4f));
  // What lies under the pointer is worked out during the tick and not when the mouse moves.
  // Without this tick the press would find no handle.
  Tick();
  ASSERT_EQ(GridEditor()->GetHovered(), GridEditor()->GetHandles().front().get());
  Mouse().ButtonDown(0, kRightButton);
  EXPECT_EQ(GridEditor()->GetHeld(), GridEditor()->GetHandles().front().get());
  Mouse().MouseMove(0, Vec2(0.35f, 0.4f));
  // The held handle follows the pointer in the tick as well, so the drag needs this one before the
  // button is released.
  Tick();
  Mouse().ButtonUp(0, kRightButton);
  EXPECT_EQ(GridEditor()->GetHeld(), nullptr);
  // The handle was picked up at its own position, x 0.3, so after the drag it sits exactly where
  // the pointer stopped, at 0.35.
  EXPECT_FLOAT_EQ(Grid().GetElements().front()->position.x, 0.35f);
  // The tangram editor's own keys wait while the grid editor is open.
  Press(HOMMinigameTanagramEditor::kKeyLayoutOnTop);
  EXPECT_FALSE(editor->IsLayoutOnTop());

  Press(HOMTanagramEditor::kKeyClose);
  // The child's close is carried out by the parent's next update, which also gives the game a new
  // layout.
  Tick();
  EXPECT_EQ(editor->GetChild(), nullptr);
  EXPECT_FALSE(Grid().IsEditorOpen());
  EXPECT_FALSE(editor->IsGridEdited());
  ASSERT_NE(game_->GetTangramLayout(), nullptr);
  // The cells of the old layout may no longer exist in the changed grid, so the new one starts
  // with no elements and shows the lattice to choose from.
  EXPECT_EQ(game_->GetTangramLayout()->GetElementCount(), 0);
  EXPECT_TRUE(game_->GetTangramLayout()->IsShowingGrid());
  // The same key that was ignored a moment ago works now, so it was the open child that held it
  // back.
  Press(HOMMinigameTanagramEditor::kKeyLayoutOnTop);
  EXPECT_TRUE(editor->IsLayoutOnTop());
}

TEST_F(TanagramEditorTest, ADeletedEditorLetsGoOfTheGridAndASecondOpeningReplacesTheGridEditorThroughTheParent) {
  ASSERT_NE(Open(), nullptr);
  Press(HOMMinigameTanagramEditor::kKeyEditGrid);
  ASSERT_NE(GridEditor(), nullptr);
  // Skips the normal close, so the grid editor's destructor alone has to tell the grid that it is
  // gone.
  Game().DropEditor();
  EXPECT_FALSE(Grid().IsEditorOpen()) << "no grid editor is left to count";
  // The grid builds its lattice while an editor is counted as open. Staying dirty after this
  // update shows that the count is back at zero.
  Grid().Update();
  EXPECT_TRUE(Grid().IsDirty()) << "no lattice is built for an editor that is gone";

  std::vector<std::string> journal;
  int made = 0;
  minigames::MinigameEditors::InstallTangramGridEditorOpener(
      [&journal, &made](hom::HOMTanagramGrid& grid, hom::HOMMinigameEditor& parent) {
        // The opener is handed the general editor type, but a child can be attached to an
        // EditorMain alone. Any other parent gets false and no editor.
        auto* owner = dynamic_cast<editor::EditorMain*>(&parent);
        if (!owner) return false;
        // The parent owns the child, and giving it a second one replaces the first. The counter
        // numbers them 1, 2 and so on for the journal.
        owner->SetChild(std::make_unique<ProbeGridEditor>(owner, grid, &journal, ++made));
        return true;
      });
  HOMMinigameTanagramEditor* editor = Open();
  ASSERT_NE(editor, nullptr);
  Press(HOMMinigameTanagramEditor::kKeyEditGrid);
  editor::SubEditor* first = editor->GetChild();
  ASSERT_NE(first, nullptr);
  // Opens a grid editor while one is already there. The old one is closed and then deleted, and
  // the grid has to count the new one as open even so. The pointer first is stale from here on.
  Grid().OpenEditor(*editor);
  EXPECT_EQ(journal, (std::vector<std::string>{"closed 1", "deleted 1"}));
  EXPECT_NE(editor->GetChild(), nullptr);
  EXPECT_TRUE(Grid().IsEditorOpen());

  // The game goes with both editors open: the grid editor lets go of a grid still there.
  journal.clear();
  // The game is ended inside the test because the journal that the grid editor writes to is a
  // local here.
  End();
  ASSERT_FALSE(journal.empty());
  // Just the last entry is fixed: whatever is noted before it, the second grid editor must be gone
  // by now.
  EXPECT_EQ(journal.back(), "deleted 2");
}

TEST_F(TanagramEditorTest, TheHelpTextLineByLine) {
  HOMMinigameTanagramEditor* editor = Open();
  ASSERT_NE(editor, nullptr);
  // The tabs and trailing blanks belong to the expected text, so an editor that trims spaces on
  // saving would break this test.
  const std::vector<std::string> expected = {
      "Editor Help [H]:\t\t\t\t\t\t     ",
      "(LMB)      : Toggle selection (hold ctrl for multiselect)",
      "(1)        : Create piece from selection\t     ",
      "(Del)      : Clear selection",
      "(Ctrl+Del) : Clear all",
      "(G)        : Load grid\t\t\t\t\t\t     ",
      "(S)        : Load sprite for selected piece ",
      "(N)        : Select next piece/layout ",
      "(arrows)   : Move sprite for piece/layout ",
      "(Shift+arrows)   : Slow move sprite for piece/layout ",
      "(V)\t\t: Toggle layout sprite visibility",
      "(E)        : Edit grid (current layout may become invalid)",
      "(F9)       : Save\t\t\t\t\t\t\t     ",
      "(F10)      : Load\t\t\t\t\t\t\t     ",
  };
  std::vector<std::string> lines;
  std::stringstream text(editor->GetHelpText());
  // Reading by lines swallows the final line break, which is why the last character is checked on
  // its own below.
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(editor->GetHelpText().back(), '\n');
}

TEST_F(TanagramEditorTest, NCyclesTheLayoutAndThePiecesInOrder) {
  ASSERT_NE(Open(), nullptr);
  // The layout is selected at the start, so the first press goes to piece 0. After the last piece
  // the cycle returns to the layout and starts over.
  const std::vector<std::vector<std::string>> cycle = {{"piece 0"}, {"piece 1"}, {"layout"}, {"piece 0"}};
  for (const std::vector<std::string>& expected : cycle) {
    Press(HOMMinigameTanagramEditor::kKeySelectNext);
    EXPECT_EQ(Framed(), expected);
  }
  // Selecting the set already selected changes nothing; without pieces the layout stays.
  game_->SelectNext(Piece(0));
  EXPECT_EQ(Framed(), (std::vector<std::string>{"piece 0"}));
  // With Ctrl the key clears the pieces whether or not cells are selected. The layout stays and
  // takes the frame, as no piece is left to hold it.
  PressWith(KMOD_LCTRL, HOMMinigameTanagramEditor::kKeyDelete);
  EXPECT_TRUE(game_->GetPieces().empty());
  EXPECT_EQ(Framed(), (std::vector<std::string>{"layout"}));
  Press(HOMMinigameTanagramEditor::kKeySelectNext);
  EXPECT_EQ(Framed(), (std::vector<std::string>{"layout"}));
}

TEST_F(TanagramEditorTest, CtrlClickedCellsBecomeAPieceTakenFromTheirOldPiecesAndEmptyPiecesGo) {
  ASSERT_NE(Open(), nullptr);
  // Cells that overlap others would all be hit by one click, so the counts below would not add up.
  // The lattice is not rebuilt in this test, so the pointers stay good.
  const std::vector<HOMTanagramCell*> cells = LoneCells(3);
  ASSERT_EQ(cells.size(), 3u);
  // Ctrl adds to the selection, so cells clicked one after another are selected together.
  const auto select = [&](const std::vector<size_t>& which) {
    for (size_t i : which) ClickAt(cells[i]->position, true);
  };
  // Pieces' element positions, one list per piece.
  const auto layoutOf = [&]() {
    std::vector<std::vector<Vec2>> pieces;
    for (const hom::HOMTanagramPiece* piece : game_->GetPieces()) {
      pieces.emplace_back();
      for (int e = 0; e < piece->GetElementCount(); ++e) pieces.back().push_back(piece->GetElement(e)->position);
    }
    return pieces;
  };
  // Taken before any piece is made. The checks that follow count the cells added to the layout
  // from here.
  const int layoutCells = game_->GetTangramLayout()->GetElementCount();

  select({0, 1, 2});
  EXPECT_EQ(SelectedCells(), cells);
  Press(HOMMinigameTanagramEditor::kKeyCreatePiece);
  std::vector<std::vector<Vec2>> pieces = layoutOf();
  // The two pieces of the file stay and the new one is added at the end, as index 2.
  ASSERT_EQ(pieces.size(), 3u);
  ASSERT_EQ(pieces[2].size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(pieces[2][i].x, cells[i]->position.x, 1e-5f);
    EXPECT_NEAR(pieces[2][i].y, cells[i]->position.y, 1e-5f);
  }
  EXPECT_EQ(Framed(), (std::vector<std::string>{"piece 2"}));
  EXPECT_TRUE(SelectedCells().empty());
  // The new piece's three cells join the layout too, so that the shape to fill still matches the
  // pieces.
  EXPECT_EQ(game_->GetTangramLayout()->GetElementCount(), layoutCells + 3);

  // Cell 2 moves into a piece of its own; then cells 0 and 1 leave their piece empty.
  select({2});
  Press(HOMMinigameTanagramEditor::kKeyCreatePiece);
  ASSERT_EQ(game_->GetPieces().size(), 4u);
  // Cell 2 has left this piece for the new one at index 3, so cells 0 and 1 remain. No cell
  // belongs to two pieces.
  EXPECT_EQ(Piece(2)->GetElementCount(), 2);
  const hom::HOMTanagramPiece* lone = Piece(3);
  EXPECT_EQ(lone->GetColour(), 3);
  select({0, 1});
  Press(HOMMinigameTanagramEditor::kKeyCreatePiece);
  ASSERT_EQ(game_->GetPieces().size(), 4u);
  // Taking cells 0 and 1 empties their old piece, which is removed. The piece with cell 2 moves
  // down from index 3 to 2 as the same object, and the new piece is added at index 3, so the count
  // stays at four.
  EXPECT_EQ(Piece(2), lone);
  EXPECT_EQ(Piece(3)->GetElementCount(), 2);
  // The colour follows the position in the list and has to be set again when a piece drops out:
  // the moved piece had colour 3 and now has 2.
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Piece(i)->GetColour(), static_cast<int>(i)) << "renumbered";
  EXPECT_EQ(game_->GetTangramLayout()->GetElementCount(), layoutCells + 3) << "no cell twice";

  // Without cells selected "1" makes nothing; Delete takes the selected cells out of everything.
  Press(HOMMinigameTanagramEditor::kKeyCreatePiece);
  EXPECT_EQ(game_->GetPieces().size(), 4u);
  select({2});
  // Cell 2 was the whole of its piece, so that piece goes and three are left. The layout loses the
  // cell as well, from three added cells to two.
  Press(HOMMinigameTanagramEditor::kKeyDelete);
  EXPECT_EQ(game_->GetPieces().size(), 3u);
  EXPECT_EQ(game_->GetTangramLayout()->GetElementCount(), layoutCells + 2);
  EXPECT_TRUE(SelectedCells().empty());

  // A click without Ctrl selects what lies under it and deselects the rest.
  select({0, 1});
  ClickAt(cells[2]->position, false);
  EXPECT_EQ(SelectedCells(), std::vector<HOMTanagramCell*>{cells[2]});
}

TEST_F(TanagramEditorTest, TheArrowsMoveTheSelectedPictureOnceAFrameSlowerWithShift) {
  graphics.AddImage("tangram/picture.png", 100, 100);
  HOMMinigameTanagramEditor* editor = Open();
  ASSERT_NE(editor, nullptr);
  // The first dialog is cancelled and the second gives a full path, from which the layout keeps
  // the last folder and the file name.
  answers_ = {"", "/far/away/tangram/picture.png"};
  Press(HOMMinigameTanagramEditor::kKeyLoadSprite);
  EXPECT_FALSE(game_->GetTangramLayout()->HasPicture()) << "a cancelled dialog gives no picture";
  Press(HOMMinigameTanagramEditor::kKeyLoadSprite);
  EXPECT_EQ(asked_, (std::vector<std::string>{"png Select image tangram", "png Select image tangram"}));
  HOMTanagramElementSet* layout = game_->GetTangramLayout();
  EXPECT_EQ(layout->GetImageName(), "tangram/picture.png");
  ASSERT_TRUE(layout->HasPicture());

  struct Case {
    SDL_Keymod modifier;
    int key;
    Vec2 moved;
  };
  // A hundred ticks moving 0.05 make 0.0005 a tick, and 0.0025 with Shift makes 0.000025, a
  // twentieth of it.
  const std::vector<Case> cases = {
      {KMOD_LSHIFT, VK_LEFT, Vec2(-0.0025f, 0.0f)},
      {KMOD_NONE, VK_LEFT, Vec2(-0.05f, 0.0f)},
      {KMOD_NONE, VK_DOWN, Vec2(0.0f, 0.05f)},
      {KMOD_LSHIFT, VK_UP, Vec2(0.0f, -0.0025f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The moves add up from case to case, so each is measured from where the last one ended.
    const Vec2 before = layout->GetSpriteOffset();
    SDL_SetModState(c.modifier);
    Keys().KeyDown(c.key);
    // The key is held down while the game ticks, since the move comes from the key's state in each
    // tick and not from the press.
    for (int frame = 0; frame < 100; ++frame) Tick();
    Keys().KeyUp(c.key);
    SDL_SetModState(KMOD_NONE);
    EXPECT_NEAR(layout->GetSpriteOffset().x - before.x, c.moved.x, 1e-5f);
    EXPECT_NEAR(layout->GetSpriteOffset().y - before.y, c.moved.y, 1e-5f);
  }
  // One arrow a frame: Left wins over Right.
  const Vec2 before = layout->GetSpriteOffset();
  // Right goes down before Left, yet one step to the left is expected. The two neither cancel out
  // nor add up.
  Keys().KeyDown(VK_RIGHT);
  Keys().KeyDown(VK_LEFT);
  Tick();
  EXPECT_NEAR(layout->GetSpriteOffset().x - before.x, -HOMMinigameTanagramEditor::kSpriteStep, 1e-7f);
  Keys().KeyUp(VK_LEFT);
  Keys().KeyUp(VK_RIGHT);

  // Drawn on top, the layout leaves its lattice out but keeps showing it afterwards.
  Press(HOMMinigameTanagramEditor::kKeyLayoutOnTop);
  // Drawing the layout on top switches its lattice off for the moment, and the setting has to be
  // back when Render returns.
  editor->Render(Vec2(), 1.0f);
  EXPECT_TRUE(game_->GetTangramLayout()->IsShowingGrid());
}

TEST_F(TanagramEditorTest, GLoadsTheChosenGridByItsFolderAndFileNameWhichF9ThenWrites) {
  for (const std::string& chosen : {std::string("/far/anywhere/tangram/hex.lua"),
                                    std::string("C:\\far\\anywhere\\tangram\\hex.lua")}) {
    SCOPED_TRACE(chosen);
    // Both rounds begin with a fresh game on its original grid, so the second path is not helped
    // by what the first one loaded.
    ASSERT_NE(Open(), nullptr);
    // A cancelled or short answer changes nothing.
    answers_ = {"", "a.l"};
    Press(HOMMinigameTanagramEditor::kKeyLoadGrid);
    Press(HOMMinigameTanagramEditor::kKeyLoadGrid);
    EXPECT_EQ(game_->GetPieces().size(), 2u);
    EXPECT_EQ(Grid().GetPath(), "grids/two.lua");

    answers_ = {chosen};
    // The two refused attempts have been noted already, so the list is emptied to check the next
    // question by itself.
    asked_.clear();
    Press(HOMMinigameTanagramEditor::kKeyLoadGrid);
    EXPECT_EQ(asked_, std::vector<std::string>{"lua Select grid tangram"});
    // Slashes and backslashes lead to the same result: the folders before the last one are
    // dropped, and the rest is a path relative to the working folder.
    EXPECT_EQ(Grid().GetPath(), "tangram/hex.lua");
    EXPECT_TRUE(game_->GetPieces().empty());
    EXPECT_EQ(game_->GetTangramLayout(), nullptr);

    // Through the grid editor to a layout and a piece of one cell, then saved.
    Press(HOMMinigameTanagramEditor::kKeyEditGrid);
    Tick();
    Press(HOMTanagramEditor::kKeyClose);
    Tick();
    const std::vector<HOMTanagramCell*> cells = LoneCells(1);
    ASSERT_EQ(cells.size(), 1u);
    ClickAt(cells[0]->position, true);
    Press(HOMMinigameTanagramEditor::kKeyCreatePiece);
    ASSERT_EQ(game_->GetPieces().size(), 1u);
    answers_ = {"tangram/out.lua"};
    Press(kKeySave);
    // The saved file must name the new grid. The text is shown on failure, and an empty one would
    // mean that nothing was written.
    EXPECT_NE(Read("tangram/out.lua").find("Grid = \"tangram/hex.lua\""), std::string::npos) << Read("tangram/out.lua");

    // F10 loads it back into the game.
    answers_ = {"tangram/garden.lua"};
    // The original tangram is loaded in between, so the one piece and the new grid seen afterwards
    // can come from the saved file alone.
    Press(kKeyLoad);
    EXPECT_EQ(game_->GetPieces().size(), 2u);
    EXPECT_EQ(Grid().GetPath(), "grids/two.lua");
    answers_ = {"tangram/out.lua"};
    Press(kKeyLoad);
    EXPECT_EQ(game_->GetPieces().size(), 1u);
    EXPECT_EQ(Grid().GetPath(), "tangram/hex.lua");
  }
}

TEST_F(TanagramEditorTest, AGridThatDoesNotLoadLeavesAClearedGameThatPlaysOnOnceTheEditorCloses) {
  dir.Write("tangram/broken.lua", "TangramGrid = { RotationCount = ");
  ASSERT_NE(Open(), nullptr);
  answers_ = {"x/tangram/broken.lua"};
  // Called directly with a dialog of its own, because the returned false would not be visible
  // through the key.
  EXPECT_FALSE(game_->LoadGridDialog([this](const std::string&, const std::string&, const std::string&) {
    const std::string answer = answers_.front();
    answers_.clear();
    return answer;
  }));
  // The old pieces and layout are gone even though no new grid came in, so everything below works
  // on an empty game.
  EXPECT_TRUE(game_->GetPieces().empty());
  EXPECT_EQ(game_->GetTangramLayout(), nullptr);
  // The editor's keys on the empty game.
  for (int key : {HOMMinigameTanagramEditor::kKeyCreatePiece, HOMMinigameTanagramEditor::kKeyDelete,
                  HOMMinigameTanagramEditor::kKeySelectNext, HOMMinigameTanagramEditor::kKeyLoadSprite}) {
    // With no layout or pieces these commands have nothing to act on and must simply return. The
    // sprite dialog finds its queue empty and so counts as cancelled.
    Press(key);
  }
  ClickAt(Vec2(0.5f, 0.5f), false);
  EXPECT_TRUE(Framed().empty());
  Press(kKeyEditor);
  Tick();
  ASSERT_EQ(Editor(), nullptr);
  // Three frames with the button down in the middle one put a press and its release through the
  // game's normal play.
  for (int frame = 0; frame < 3; ++frame) Frame(Vec2(0.5f, 0.5f), frame == 1);
  // A game without pieces has none out of place, yet that must not count as solved.
  EXPECT_FALSE(game_->IsComplete());
}

TEST_F(TanagramEditorTest, WithoutTheEditorToolsNeitherTheKeyNorToggleEditorOpensAnything) {
  // Takes out the makers that the fixture's constructor installed, which leaves the game as it is
  // without the editor library.
  minigames::MinigameEditors::Reset();
  Start();
  EXPECT_FALSE(game_->HasEditor());
  game_->ToggleEditor(true);
  EXPECT_FALSE(game_->IsEditorOpen());
  // Nor a grid editor: the grid counts none open.
  ASSERT_NE(game_->GetGrid(), nullptr);
  // An update with no editor counted must leave the grid as it is and not mark one as open.
  Grid().Update();
  EXPECT_FALSE(Grid().IsEditorOpen());
  // Closing without an open editor has to be harmless as well, and the pieces are still there
  // after the tick.
  game_->ToggleEditor(false);
  Tick();
  EXPECT_EQ(game_->GetPieces().size(), 2u);
}

}  // namespace tangram_editor_test
