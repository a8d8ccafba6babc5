// The tangram grid editor over the two-base grid of the grid fixture (an 8-step grid): its
// handles, picking up and dropping them with any button, the wheel on the shapes' and the grid's
// rotation counts, the turning keys and letting go of the grid however it goes.
#include "editor/minigames/hom_tanagram_editor.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "editor/editor_main.h"
#include "editor/run_state.h"
#include "graphics/dd_man.h"
#include "platform/win32/win32_keyboard.h"
#include "ui/input/keyboard_manager.h"
#include "hom/minigame/hom_minigame_base.h"
#include "minigames/minigame_editors.h"
#include "minigames/tangram/hom_tanagram_grid.h"
#include "tests/minigames/tangram/tangram_grid_fixture.h"
#include "ui/fonts/font_manager.h"

namespace tangram_grid_editor_test {

using hom::HOMTanagramEditor;
using hom::HOMTanagramEditorHandle;

// Passed as the button of a press or release. The editor treats both alike, which the picking-up
// test shows by using each of them.
constexpr int kLeft = 0;
constexpr int kRight = 1;

// A parent that is no editor: the library's opener opens nothing under it.
class NoParent : public hom::HOMMinigameEditor {
 public:
  void Update(float) override {}
  void Render(const Vec2&, float) override {}
  void Close() override {}
};

class TanagramGridEditorTest : public ::testing::Test, public TangramGridFixture {
 protected:
  TanagramGridEditorTest() {
    editor::ResetEditorState();
    SDL_SetModState(KMOD_NONE);
    // The grid has to be loaded before the editor is made, because the editor builds its handles
    // from the elements it finds then.
    EXPECT_TRUE(grid_.Load("grids/two.lua"));
    // There is no parent editor here; only the test of F9 saving sets one up.
    editor_ = std::make_unique<HOMTanagramEditor>(nullptr, grid_);
  }
  ~TanagramGridEditorTest() override {
    // The editor works on grid_ and lets go of it when deleted, so it goes while the grid is still
    // alive.
    editor_.reset();
    minigames::MinigameEditors::Reset();
    FontManager::Instance().Shutdown();
    editor::ResetEditorState();
  }

  // The pointer at the point for one frame.
  void Hover(const Vec2& point) {
    // The move and the frame belong together: tests read GetHovered only after both. With a handle
    // held, the same pair drags it to the point.
    editor_->OnMouseMove(point, point);
    editor_->Update(0.02f);
  }
  // The editor's open dialog answers the path and notes what it was asked.
  void AnswerDialog(const std::string& path) {
    // The first argument is the save dialog, left unset, and the second the open dialog. The path
    // is captured by value because the function outlives this call.
    editor_->SetFileDialogs(nullptr, [this, path](const std::string& extension, const std::string& title,
                                                  const std::string& folder) {
      asked_.push_back(extension + "|" + title + "|" + folder);
      return path;
    });
  }
  // The text queued for the rotation count by the last Render.
  std::string RotationCountText() {
    editor_->Render(Vec2(), 1.0f);
    std::string shown;
    // The last match is kept, so a text from an earlier Render that is still queued does not hide
    // the newest one. With no match the result is empty.
    for (const FontManager::PrintEntry& entry : FontManager::Instance().GetPrints()) {
      // rfind with position 0 can match only at the start, which makes it a prefix test.
      if (entry.text.rfind("Rotation count", 0) == 0) shown = entry.text;
    }
    return shown;
  }
  // Every displacement handle of the element writes its own displacement: its offset from the
  // element's handle is the grid's displacement of its index.
  void ExpectHandlesMatchDisplacements(const hom::HOMTanagramElement* element) const {
    for (const std::unique_ptr<HOMTanagramEditorHandle>& handle : editor_->GetHandles()) {
      // Only displacement handles have an elementHandle, so the element's own handle is skipped
      // along with those of other elements.
      if (handle->element != element || !handle->elementHandle) continue;
      // For the first clone of element 0 this is (0.425, 0.4) - (0.3, 0.4) = (0.125, 0), the
      // displacement stored in the grid.
      const Vec2 offset = handle->sprite.GetPosition() - handle->elementHandle->sprite.GetPosition();
      const Vec2 stored = grid_.GetDisplacement(element, handle->displacementIndex);
      EXPECT_NEAR(offset.x, stored.x, 1e-6f) << handle->displacementIndex;
      EXPECT_NEAR(offset.y, stored.y, 1e-6f) << handle->displacementIndex;
    }
  }

  // at() throws on an index that is too large instead of reading past the end. The pointer holds
  // until that handle is deleted or the handles are rebuilt.
  HOMTanagramEditorHandle* Handle(size_t index) const { return editor_->GetHandles().at(index).get(); }
  hom::HOMTanagramElement* Element(size_t index) const { return grid_.GetElements().at(index).get(); }
  // Elements 0 and 2 share this base, so a change to its rotation count shows on both.
  hom::HOMTanagramElementBase* Square() const { return grid_.GetElementBases().at(0).get(); }

  // Declared before editor_, and so destroyed after it, since members go in reverse order.
  hom::HOMTanagramGrid grid_;
  std::unique_ptr<HOMTanagramEditor> editor_;
  std::vector<std::string> asked_;
};

TEST_F(TanagramGridEditorTest, EveryElementAndThenEveryDisplacementHasAHandleTurnedLikeItsElement) {
  // The elements' own handles, then (0.3, 0.4) + (0.125, 0) and + (0, -0.25), and (0.75, 0.5) +
  // (0.5, 0.5).
  struct Expected {
    size_t element;
    int index;
    Vec2 position;
    float turn;
  };
  // The element handles come first, then the displacement handles, element by element. An index of
  // -1 marks an element's own handle. The turn is the rotation step × 360 / 8, so steps 1, 6 and 2
  // give 45, 270 and 90 degrees. The triangle has no displacement, so nothing follows for element
  // 1.
  const std::vector<Expected> expected = {
      {0, -1, Vec2(0.3f, 0.4f), 45.0f},    {1, -1, Vec2(0.5f, 0.625f), 270.0f}, {2, -1, Vec2(0.75f, 0.5f), 90.0f},
      {0, 0, Vec2(0.425f, 0.4f), 45.0f},   {0, 1, Vec2(0.3f, 0.15f), 45.0f},    {2, 0, Vec2(1.25f, 1.0f), 90.0f},
  };
  ASSERT_EQ(editor_->GetHandles().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const HOMTanagramEditorHandle& handle = *Handle(i);
    EXPECT_EQ(handle.element, Element(expected[i].element));
    EXPECT_EQ(handle.displacementIndex, expected[i].index);
    // Because the element handles lead the list in element order, the owner of a displacement
    // handle sits at the element's own index.
    EXPECT_EQ(handle.elementHandle, expected[i].index < 0 ? nullptr : Handle(expected[i].element));
    EXPECT_NEAR(handle.sprite.GetPosition().x, expected[i].position.x, 1e-6f);
    EXPECT_NEAR(handle.sprite.GetPosition().y, expected[i].position.y, 1e-6f);
    EXPECT_FLOAT_EQ(handle.sprite.GetRotation(), expected[i].turn);
    EXPECT_NE(handle.sprite.GetMask(), nullptr);
  }
  const Vec2 square = SquareSize();
  EXPECT_NEAR(Handle(0)->sprite.GetSize().x, square.x, 1e-6f);
  EXPECT_NEAR(Handle(0)->sprite.GetSize().y, square.y, 1e-6f);

  // The triangle's transparent corner (turned by 270 degrees: bottom-right) is no part of it.
  Hover(Vec2(0.5f, 0.625f));
  EXPECT_EQ(editor_->GetHovered(), Handle(1));
  const Vec2 triangle = TriangleSize();
  // 0.4 of the size from the centre is still inside the picture's box, which reaches to 0.5, so
  // only a mask turned along with the sprite can rule this point out.
  Hover(Vec2(0.5f + triangle.x * 0.4f, 0.625f + triangle.y * 0.4f));
  EXPECT_EQ(editor_->GetHovered(), nullptr);
  Hover(Vec2(0.425f, 0.4f));
  EXPECT_EQ(editor_->GetHovered(), Handle(3));
}

TEST_F(TanagramGridEditorTest, TheEditorDrawsTheLatticeAndThenEveryHandle) {
  // The cells are built first, as an empty lattice would leave the count below saying nothing
  // about it.
  grid_.BuildCells();
  ASSERT_FALSE(grid_.GetCells().empty());
  // Forgets what was drawn so far, so that the count covers this one Render: one draw per cell and
  // one per handle.
  graphics.Clear();
  editor_->Render(Vec2(), 1.0f);
  EXPECT_EQ(graphics.Draws().size(), grid_.GetCells().size() + editor_->GetHandles().size());
}

TEST_F(TanagramGridEditorTest, AnyButtonPicksUpTheHoveredHandleAndTheReleaseWritesItsPlaceToTheGrid) {
  // Nothing under the cursor: a press holds nothing.
  Hover(Vec2(0.9f, 0.05f));
  // The press takes whatever was hovered at the last frame, which here is nothing.
  editor_->OnMouseClick(kLeft, Vec2(0.9f, 0.05f));
  EXPECT_EQ(editor_->GetHeld(), nullptr);

  Hover(Vec2(0.3f, 0.4f));
  editor_->OnMouseClick(kRight, Vec2(0.3f, 0.4f));
  ASSERT_EQ(editor_->GetHeld(), Handle(0));
  // Dragged over the triangle's handle: that one is not hovered, and a press keeps the held one.
  Hover(Vec2(0.5f, 0.625f));
  EXPECT_EQ(editor_->GetHovered(), nullptr);
  EXPECT_FLOAT_EQ(Handle(0)->sprite.GetPosition().x, 0.5f);
  editor_->OnMouseClick(kLeft, Vec2(0.5f, 0.625f));
  EXPECT_EQ(editor_->GetHeld(), Handle(0));
  EXPECT_FLOAT_EQ(Element(0)->position.x, 0.3f) << "the grid changes on the release";

  // Until now only the sprite has moved. The release copies its place to the element and marks the
  // grid dirty.
  editor_->OnMouseUp(kRight, Vec2(0.5f, 0.625f));
  EXPECT_EQ(editor_->GetHeld(), nullptr);
  EXPECT_FLOAT_EQ(Element(0)->position.x, 0.5f);
  EXPECT_FLOAT_EQ(Element(0)->position.y, 0.625f);
  EXPECT_TRUE(grid_.IsDirty());
  // Its displacement handles went with it; the displacements stay.
  EXPECT_FLOAT_EQ(Handle(3)->sprite.GetPosition().x, 0.625f);
  EXPECT_FLOAT_EQ(Handle(4)->sprite.GetPosition().y, 0.375f);
  EXPECT_FLOAT_EQ(grid_.GetDisplacement(Element(0), 0).x, 0.125f);

  // A displacement handle writes its offset from its element handle.
  Hover(Vec2(0.625f, 0.625f));
  editor_->OnMouseClick(kLeft, Vec2(0.625f, 0.625f));
  ASSERT_EQ(editor_->GetHeld(), Handle(3));
  // From the element at (0.5, 0.625) to the drop at (0.7, 0.6) the offset is (0.2, -0.025). That
  // is what the grid stores, not the place on the screen; the element and its other displacement
  // keep their values.
  Hover(Vec2(0.7f, 0.6f));
  editor_->OnMouseUp(kLeft, Vec2(0.7f, 0.6f));
  EXPECT_NEAR(grid_.GetDisplacement(Element(0), 0).x, 0.2f, 1e-6f);
  EXPECT_NEAR(grid_.GetDisplacement(Element(0), 0).y, -0.025f, 1e-6f);
  EXPECT_FLOAT_EQ(grid_.GetDisplacement(Element(0), 1).y, -0.25f);
  EXPECT_FLOAT_EQ(Element(0)->position.x, 0.5f);
  // A release with nothing held changes nothing.
  editor_->OnMouseUp(kLeft, Vec2(0.1f, 0.1f));
  EXPECT_FLOAT_EQ(Element(0)->position.x, 0.5f);
}

TEST_F(TanagramGridEditorTest, TheWheelOverAShapeWalksItsRotationCountThroughTheDivisorsOfTheGrids) {
  struct Case {
    int gridCount;
    int startCount;
    int step;
    std::vector<int> counts;
  };
  // The counts are those read after successive wheel steps. The divisors of 8 are 1, 2, 4 and 8,
  // those of 12 are 1, 2, 3, 4, 6 and 12. From 2 on an 8-step grid the wheel gives 4, then 8, and
  // stays at 8; downwards it stops at 1 in the same way.
  const std::vector<Case> cases = {
      {8, 2, 1, {4, 8, 8}},
      {8, 4, -1, {2, 1, 1}},
      {8, 8, -1, {4}},
      {12, 1, 1, {2, 3, 4, 6, 12, 12}},
      {12, 12, -1, {6, 4, 3, 2, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gridCount << " steps from " << c.startCount << " by " << c.step);
    grid_.SetRotationCount(c.gridCount);
    Square()->SetRotationCount(c.startCount);
    // Stops the case if the setter left another count, since the expected walk is only right from
    // this start.
    ASSERT_EQ(Square()->GetRotationCount(), c.startCount);
    Hover(Vec2(0.75f, 0.5f));
    ASSERT_EQ(editor_->GetHovered(), Handle(2));
    for (int expected : c.counts) {
      // No frame runs between the steps, so the handle hovered above stays the wheel's target.
      editor_->OnMouseWheel(c.step, Vec2(0.75f, 0.5f));
      EXPECT_EQ(Square()->GetRotationCount(), expected);
    }
    EXPECT_EQ(grid_.GetRotationCount(), c.gridCount) << "the grid's own count stays";
  }
}

TEST_F(TanagramGridEditorTest, TheWheelAwayFromEveryHandleStepsTheGridsCountAndTheHandlesTurnWithIt) {
  const Vec2 away(0.9f, 0.05f);
  Hover(away);
  ASSERT_EQ(editor_->GetHovered(), nullptr);
  // The grid's own count goes up and down by one, not through divisors: 8 to 7, then two steps up
  // to 9.
  editor_->OnMouseWheel(-1, away);
  EXPECT_EQ(grid_.GetRotationCount(), 7);
  editor_->OnMouseWheel(1, away);
  editor_->OnMouseWheel(1, away);
  EXPECT_EQ(grid_.GetRotationCount(), 9);
  grid_.SetRotationCount(4);
  // 4 becomes 3, so a step is now 360 / 3 = 120 degrees. Handle 4 is a clone of element 0 and
  // turns with it.
  editor_->OnMouseWheel(-1, away);
  // Element 0 stands at step 1: a third of a turn in 3 steps.
  EXPECT_FLOAT_EQ(Handle(0)->sprite.GetRotation(), 120.0f);
  EXPECT_FLOAT_EQ(Handle(4)->sprite.GetRotation(), 120.0f);

  // 1 and 12 are the ends of the range: a step beyond either leaves the count as it was.
  for (const auto& [count, step] : {std::pair<int, int>{12, 1}, std::pair<int, int>{1, -1}}) {
    grid_.SetRotationCount(count);
    editor_->OnMouseWheel(step, away);
    EXPECT_EQ(grid_.GetRotationCount(), count);
  }

  // A held handle hovers nothing, so the wheel during a drag steps the grid's count.
  grid_.SetRotationCount(8);
  Hover(Vec2(0.3f, 0.4f));
  editor_->OnMouseClick(kLeft, Vec2(0.3f, 0.4f));
  // The frame after the press clears the hovered handle. Without it the wheel might still act on
  // the square's count rather than the grid's.
  Hover(Vec2(0.3f, 0.4f));
  editor_->OnMouseWheel(-1, Vec2(0.3f, 0.4f));
  EXPECT_EQ(grid_.GetRotationCount(), 7);
  EXPECT_EQ(Square()->GetRotationCount(), 2);
}

TEST_F(TanagramGridEditorTest, TheTurningKeysTurnTheHoveredElementAndItsHandlesAndEClosesTheEditor) {
  Hover(Vec2(0.3f, 0.4f));
  editor_->OnKeyDown(HOMTanagramEditor::kKeyTurnOn);
  EXPECT_EQ(Element(0)->rotation, 2);
  // Handles 0, 3 and 4 are element 0 and its two clones. Step 2 of 8 is 90 degrees.
  for (size_t i : {0u, 3u, 4u}) EXPECT_FLOAT_EQ(Handle(i)->sprite.GetRotation(), 90.0f) << i;
  EXPECT_FLOAT_EQ(Handle(2)->sprite.GetRotation(), 90.0f);
  EXPECT_EQ(Element(2)->rotation, 2) << "the other elements stay";
  // Three steps back from 2 go through 1 and 0 to 7, so the rotation never turns negative. 7 × 45
  // = 315 degrees.
  for (int i = 0; i < 3; ++i) editor_->OnKeyDown(HOMTanagramEditor::kKeyTurnBack);
  EXPECT_EQ(Element(0)->rotation, 7) << "turning back wraps";
  EXPECT_FLOAT_EQ(Handle(3)->sprite.GetRotation(), 315.0f);

  // Without a hovered handle the keys turn nothing.
  Hover(Vec2(0.9f, 0.05f));
  editor_->OnKeyDown(HOMTanagramEditor::kKeyTurnOn);
  EXPECT_EQ(Element(0)->rotation, 7);
  EXPECT_EQ(Element(1)->rotation, 6);

  EXPECT_FALSE(editor_->IsClosing());
  // The key only marks the editor as closing. The object stays, which is why it can still be asked
  // afterwards.
  editor_->OnKeyDown(HOMTanagramEditor::kKeyClose);
  EXPECT_TRUE(editor_->IsClosing());
}

TEST_F(TanagramGridEditorTest, ALoadedGridFileGetsNewHandlesAndTheGridIsLetGoOfByCloseOrByDeletion) {
  Hover(Vec2(0.3f, 0.4f));
  // A handle is held on purpose while the grid is replaced, so the test can see that the selection
  // does not outlive the old elements.
  editor_->OnMouseClick(kLeft, Vec2(0.3f, 0.4f));
  dir.Write("grids/one.lua", R"(TangramGrid = { RotationCount = 4,
    ElementBases = { { Image = "shapes/square.png", RotationCount = 1 } },
    Elements = { { ElementBase = 0, Rotation = 1, Pos = { 0.2, 0.2 }, Displacements = { { x = 0.1, y = 0 } } } } })");
  ASSERT_TRUE(grid_.Load("grids/one.lua"));
  // The load replaced the elements, so the old handles no longer match the grid. This call drops
  // the held one and builds new handles: one for the element and one for its displacement.
  editor_->ClearSelection();
  EXPECT_EQ(editor_->GetHeld(), nullptr);
  ASSERT_EQ(editor_->GetHandles().size(), 2u);
  // Step 1 on a 4-step grid is 90 degrees.
  EXPECT_FLOAT_EQ(Handle(0)->sprite.GetRotation(), 90.0f);
  // The clone stands at 0.2 + 0.1 = 0.3.
  EXPECT_FLOAT_EQ(Handle(1)->sprite.GetPosition().x, 0.3f);

  // The grid counts an editor open once the opener reports one; closing and deleting the
  // editor both let go of it.
  NoParent parent;
  EXPECT_FALSE(hom::OpenTanagramGridEditor(grid_, parent));
  // This opener makes no editor and only reports success, which is enough for the grid to count
  // one as open. The editor already there can then be seen letting go of it.
  minigames::MinigameEditors::InstallTangramGridEditorOpener(
      [](hom::HOMTanagramGrid&, hom::HOMMinigameEditor&) { return true; });
  grid_.OpenEditor(parent);
  ASSERT_TRUE(grid_.IsEditorOpen());
  editor_->OnClose();
  EXPECT_FALSE(grid_.IsEditorOpen());
  grid_.OpenEditor(parent);
  ASSERT_TRUE(grid_.IsEditorOpen());
  // Here the destructor does the letting go, without OnClose having been called since the grid was
  // reopened.
  editor_.reset();
  EXPECT_FALSE(grid_.IsEditorOpen());
}

// The failed F10 load has emptied the grid: no handle of its elements is left, and a click and a
// frame after it read nothing freed (the sanitizers watch).
TEST_F(TanagramGridEditorTest, AFailedLoadLeavesNoHandleOfTheClearedGrid) {
  // Puts a handle under the cursor before the load, so that the editor has a hovered handle to
  // forget when the elements go.
  Hover(Vec2(0.3f, 0.4f));
  ASSERT_FALSE(editor_->GetHandles().empty());
  AnswerDialog("grids/missing.lua");
  // F10 asks the open dialog, which names a file that was never written.
  editor_->OnKeyDown(VK_F10);
  EXPECT_TRUE(grid_.GetElements().empty());
  EXPECT_TRUE(editor_->GetHandles().empty());
  EXPECT_EQ(editor_->GetHeld(), nullptr);
  // The cursor returns to where element 0 stood, so a stale handle would be found by the frame,
  // the press or the release.
  Hover(Vec2(0.3f, 0.4f));
  editor_->OnMouseClick(kLeft, Vec2(0.3f, 0.4f));
  editor_->OnMouseUp(kLeft, Vec2(0.3f, 0.4f));
  editor_->Update(0.02f);
  editor_->Render(Vec2(), 1.0f);
}

TEST_F(TanagramGridEditorTest, OneAddsAnElementOfTheChosenPictureAndTwoAClonesOfTheHoveredElement) {
  // The picture is known only by its path below the image folder, so the load works only if the
  // dialog's answer is cut down to that.
  graphics.AddImage("tangram/star.png", 40, 40, &square);
  AnswerDialog("/home/designer/game/img/tangram/star.png");
  const size_t handles = editor_->GetHandles().size();
  editor_->OnKeyDown(HOMTanagramEditor::kKeyAddElement);
  // The dialog was asked once, for png files and starting in the tangram folder.
  EXPECT_EQ(asked_, std::vector<std::string>{"png|Select image|tangram"});
  ASSERT_EQ(grid_.GetElements().size(), 4u);
  // The grid had three elements, so the new one is last, at index 3. Its base is new as well and
  // carries the chosen picture.
  hom::HOMTanagramElement* star = Element(3);
  ASSERT_NE(star->base, nullptr);
  EXPECT_EQ(star->base->GetImage(hom::HOMTanagramElementBase::kShapeImage).GetFileName(), "tangram/star.png");
  EXPECT_EQ(star->rotation, 0);
  ASSERT_EQ(editor_->GetHandles().size(), handles + 1);
  // New handles are added at the end. The list is therefore no longer sorted into elements first,
  // and a clone's owner has to be found through elementHandle, not by index.
  HOMTanagramEditorHandle* handle = Handle(handles);
  EXPECT_EQ(handle->element, star);
  EXPECT_EQ(handle->elementHandle, nullptr);

  // The element is hovered at the place the grid gave it, so the test does not depend on where new
  // elements appear.
  Hover(star->position);
  ASSERT_EQ(editor_->GetHovered(), handle);
  editor_->OnKeyDown(HOMTanagramEditor::kKeyAddDisplacement);
  ASSERT_EQ(star->displacements.size(), 1u);
  EXPECT_FLOAT_EQ(star->displacements[0].x, 0.05f);
  EXPECT_FLOAT_EQ(star->displacements[0].y, 0.05f);
  ASSERT_EQ(editor_->GetHandles().size(), handles + 2);
  // handle still points to the same object after the list has grown, because the list holds owning
  // pointers and not the handles themselves.
  EXPECT_EQ(Handle(handles + 1)->elementHandle, handle);
  EXPECT_EQ(Handle(handles + 1)->displacementIndex, 0);
  // Over a clone, "2" clones its element again.
  Hover(star->position + Vec2(0.05f, 0.05f));
  ASSERT_EQ(editor_->GetHovered(), Handle(handles + 1));
  editor_->OnKeyDown(HOMTanagramEditor::kKeyAddDisplacement);
  EXPECT_EQ(star->displacements.size(), 2u);
  // The new clone belongs to the element's handle and not to the clone under the cursor, so clones
  // never form chains.
  EXPECT_EQ(Handle(handles + 2)->elementHandle, handle);
  // Away from every handle nothing is cloned.
  Hover(Vec2(0.9f, 0.05f));
  editor_->OnKeyDown(HOMTanagramEditor::kKeyAddDisplacement);
  EXPECT_EQ(editor_->GetHandles().size(), handles + 3);
}

TEST_F(TanagramGridEditorTest, DialogsAnsweringNothingUsableOrPicturesThatDoNotLoadAddNoElement) {
  // Each answer leaves the grid at 3 elements and 6 handles. The last path has a picture folder to
  // cut at, but no such picture was added to the graphics.
  for (const char* answer : {"", "a.p", "/home/designer/img/tangram/none.png"}) {
    SCOPED_TRACE(answer);
    AnswerDialog(answer);
    editor_->OnKeyDown(HOMTanagramEditor::kKeyAddElement);
    EXPECT_EQ(grid_.GetElements().size(), 3u);
    EXPECT_EQ(editor_->GetHandles().size(), 6u);
  }
  // The error names the picture by its shortened path, so the answer was cut down before the load
  // was tried.
  EXPECT_TRUE(log.Contains(MSG_ERROR, "tangram/none.png"));
}

TEST_F(TanagramGridEditorTest, DeletingACloneRenumbersTheOthersDeletingAnElementDropsItAndCtrlDeleteEmptiesTheGrid) {
  // Element 0 has two clones; a third at (0.05, 0.05) makes three.
  Hover(Vec2(0.3f, 0.4f));
  // The new clone gets displacement index 2, after the two from the file.
  editor_->OnKeyDown(HOMTanagramEditor::kKeyAddDisplacement);
  ASSERT_EQ(Element(0)->displacements.size(), 3u);
  Hover(Vec2(0.425f, 0.4f));
  ASSERT_EQ(editor_->GetHovered(), Handle(3));
  // Deletes index 0 of 0, 1 and 2. The remaining handles must move down to 0 and 1, or they would
  // read and write the wrong displacement, the last one beyond the end.
  editor_->OnKeyDown(HOMTanagramEditor::kKeyDelete);
  ASSERT_EQ(Element(0)->displacements.size(), 2u);
  std::vector<int> indices;
  for (const std::unique_ptr<HOMTanagramEditorHandle>& handle : editor_->GetHandles()) {
    if (handle->element == Element(0) && handle->elementHandle) indices.push_back(handle->displacementIndex);
  }
  // Sorted because only the set of indices matters here, not the order of the handles.
  std::sort(indices.begin(), indices.end());
  EXPECT_EQ(indices, (std::vector<int>{0, 1}));
  // The right numbers alone could still be swapped between the two clones, so each handle's offset
  // is also compared with the displacement it points to.
  ExpectHandlesMatchDisplacements(Element(0));
  EXPECT_EQ(editor_->GetHandles().size(), 6u);

  // The triangle's element handle: the element goes, and its base with it.
  Hover(Vec2(0.5f, 0.625f));
  ASSERT_EQ(editor_->GetHovered(), Handle(1));
  editor_->OnKeyDown(HOMTanagramEditor::kKeyDelete);
  EXPECT_EQ(grid_.GetElements().size(), 2u);
  // No other element uses the triangle's base, so it goes too. The square's base stays, as
  // elements 0 and 2 still need it.
  EXPECT_EQ(grid_.GetElementBases().size(), 1u);
  EXPECT_EQ(editor_->GetHandles().size(), 5u);
  // Checked before another frame runs: the deletion itself has to clear the hovered handle, which
  // no longer exists.
  EXPECT_EQ(editor_->GetHovered(), nullptr);
  // Nothing hovered: Delete deletes nothing.
  Hover(Vec2(0.9f, 0.05f));
  editor_->OnKeyDown(HOMTanagramEditor::kKeyDelete);
  EXPECT_EQ(editor_->GetHandles().size(), 5u);

  // Ctrl comes from SDL's modifier state and not from the key call. Nothing is hovered at this
  // point, so clearing everything does not depend on the cursor.
  SDL_SetModState(KMOD_LCTRL);
  editor_->OnKeyDown(HOMTanagramEditor::kKeyDelete);
  SDL_SetModState(KMOD_NONE);
  EXPECT_TRUE(editor_->GetHandles().empty());
  EXPECT_TRUE(grid_.GetElements().empty());
}

TEST_F(TanagramGridEditorTest, ACloneDraggedWithCtrlStaysHorizontalOnTheSlopePlusOneDiagonalOrVertical) {
  // The clone handle 3 of the element at (0.3, 0.4).
  const Vec2 element(0.3f, 0.4f);
  struct Case {
    Vec2 cursor;
    Vec2 expected;
  };
  // Offsets are from the element. With y at 0.2 or 0.4 of x the clone goes horizontal and keeps x;
  // at 0.7 it goes diagonal and y becomes x, whatever sign y had, so (0.1, -0.07) gives (0.1,
  // 0.1). With y as long as x or longer it goes vertical and keeps y.
  const std::vector<Case> cases = {
      {Vec2(0.1f, 0.02f), Vec2(0.1f, 0.0f)},     {Vec2(-0.1f, 0.04f), Vec2(-0.1f, 0.0f)},
      {Vec2(0.1f, 0.07f), Vec2(0.1f, 0.1f)},     {Vec2(-0.1f, -0.07f), Vec2(-0.1f, -0.1f)},
      {Vec2(0.1f, -0.07f), Vec2(0.1f, 0.1f)},    {Vec2(-0.1f, 0.07f), Vec2(-0.1f, -0.1f)},
      {Vec2(0.02f, 0.1f), Vec2(0.0f, 0.1f)},     {Vec2(0.05f, -0.05f), Vec2(0.0f, -0.05f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cursor.x << ", " << c.cursor.y);
    // Each case leaves the clone somewhere else, so the cursor first goes to where the grid now
    // has it.
    Hover(element + grid_.GetDisplacement(Element(0), 0));
    // The point passed here is not the clone's place: the press takes the hovered handle, and the
    // release below likewise writes where the handle stands.
    editor_->OnMouseClick(kLeft, Vec2());
    ASSERT_EQ(editor_->GetHeld(), Handle(3));
    // Ctrl is down only for the move. The place is forced while dragging, so the release without
    // Ctrl still stores the aligned offset.
    SDL_SetModState(KMOD_LCTRL);
    Hover(element + c.cursor);
    SDL_SetModState(KMOD_NONE);
    editor_->OnMouseUp(kLeft, Vec2());
    const Vec2 offset = grid_.GetDisplacement(Element(0), 0);
    EXPECT_NEAR(offset.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(offset.y, c.expected.y, 1e-5f);
    // The diagonal never rises to the right.
    if (offset.x != 0.0f && offset.y != 0.0f) {
      // y grows downwards, so a positive product means the line falls to the right or rises to the
      // left.
      EXPECT_GT(offset.x * offset.y, 0.0f);
    }
  }
  // Without Ctrl the clone follows the cursor.
  Hover(element + grid_.GetDisplacement(Element(0), 0));
  editor_->OnMouseClick(kLeft, Vec2());
  Hover(element + Vec2(0.1f, -0.07f));
  editor_->OnMouseUp(kLeft, Vec2());
  EXPECT_NEAR(grid_.GetDisplacement(Element(0), 0).y, -0.07f, 1e-5f);
}

TEST_F(TanagramGridEditorTest, AHeldArrowMovesTheHoveredElementAndItsClonesEveryFrame) {
  input::KeyboardManager& keys = input::KeyboardManager::Instance();
  keys.KeyDown(VK_RIGHT);
  // Each Hover runs one frame of 0.02, so 50 of them make 1.0 of frame time and move the element
  // by 0.001 in all, far too little to slip from under the cursor.
  for (int frame = 0; frame < 50; ++frame) Hover(Vec2(0.75f, 0.5f));
  keys.KeyUp(VK_RIGHT);
  EXPECT_NEAR(Element(2)->position.x, 0.751f, 1e-5f);
  EXPECT_FLOAT_EQ(Element(2)->position.y, 0.5f);
  // 0.75 + 0.001 + 0.5 = 1.251: the clone moves only because its element does.
  EXPECT_NEAR(Handle(5)->sprite.GetPosition().x, 1.251f, 1e-5f);
  EXPECT_FLOAT_EQ(grid_.GetDisplacement(Element(2), 0).x, 0.5f) << "the clone keeps its displacement";

  // Left wins over Down; a clone's displacement moves.
  keys.KeyDown(VK_DOWN);
  keys.KeyDown(VK_LEFT);
  for (int frame = 0; frame < 50; ++frame) Hover(Vec2(0.425f, 0.4f));
  keys.KeyUp(VK_LEFT);
  keys.KeyUp(VK_DOWN);
  EXPECT_NEAR(grid_.GetDisplacement(Element(0), 0).x, 0.124f, 1e-5f);
  EXPECT_FLOAT_EQ(grid_.GetDisplacement(Element(0), 0).y, 0.0f);
  EXPECT_FLOAT_EQ(Element(0)->position.x, 0.3f);
  // Nothing hovered, nothing moves.
  keys.KeyDown(VK_UP);
  Hover(Vec2(0.9f, 0.05f));
  keys.KeyUp(VK_UP);
  EXPECT_FLOAT_EQ(Element(1)->position.y, 0.625f);
}

TEST_F(TanagramGridEditorTest, TheRotationCountShownIsTheHoveredImagesElseTheGridsAndTheMarksFollowTheHandles) {
  // The 2 is the square's own count and the 8 below the triangle's. The grid starts at 8 too, so
  // it is set to 4 before the cursor leaves the handles, to show that the text then follows the
  // grid.
  Hover(Vec2(0.3f, 0.4f));
  EXPECT_EQ(RotationCountText(), "Rotation count : 2\n");
  Hover(Vec2(0.5f, 0.625f));
  EXPECT_EQ(RotationCountText(), "Rotation count : 8\n");
  grid_.SetRotationCount(4);
  Hover(Vec2(0.9f, 0.05f));
  EXPECT_EQ(RotationCountText(), "Rotation count : 4\n");

  dd::DDMan& shapes = dd::DDMan::Instance();
  // RotationCountText renders as well and has queued marks of its own, so they are dropped before
  // the one Render that is counted.
  shapes.Clear();
  editor_->Render(Vec2(), 1.0f);
  size_t green = 0, blue = 0, cyan = 0;
  for (const dd::Box2D& box : shapes.GetBoxes()) {
    green += box.colour == 0xFF00FF00u ? 1 : 0;
    blue += box.colour == 0xFF0000C8u ? 1 : 0;
  }
  for (const dd::Line2D& line : shapes.GetLines()) cyan += line.colour == 0xFF00FFFFu ? 1 : 0;
  // One green box for each of the three elements.
  EXPECT_EQ(green, 3u);
  // The clone at (1.25, 1.0) lies off the screen: its box is not queued, its line is.
  EXPECT_EQ(blue, 2u);
  // One line for each of the three clones, including the one whose box is missing.
  EXPECT_EQ(cyan, 3u);
  // The shapes are shared by the whole process, so they are not left for the next test.
  shapes.Clear();
}

TEST_F(TanagramGridEditorTest, TheHelpTextAndF9SavingTheGridThroughTheParent) {
  // Tabs and trailing spaces are part of the text and are compared exactly; each line also ends in
  // a newline, the last one included.
  const std::vector<std::string> expected = {
      "Editor Help [H]: ",
      "(LMB dragging)\t: Move element (hold Ctrl to force 45 degree alignment) ",
      "(1)\t\t\t: Add new element (choose sprite)",
      "(2)\t\t\t: Add clone of element under mouse\t ",
      "(Del)\t\t\t: Delete element under mouse ",
      "(Ctrl+Del)\t\t: Clear all              ",
      "(<)        : Rotate right            ",
      "(>)        : Rotate left             ",
      "(arrows)   : Move element under mouse",
      "(wheel)    : Increase/decrease rotation count",
      "(F9)       : Save\t\t\t\t\t\t ",
      "(F10)      : Load\t\t\t\t\t\t ",
      "(E)        : Stop editing grid",
  };
  std::string help;
  for (const std::string& line : expected) help += line + "\n";
  EXPECT_EQ(editor_->GetHelpText(), help);
  EXPECT_EQ(editor_->GetFileFolder(), "tangram");

  // Writing any file there makes the tangram folder exist before the save goes into it.
  dir.Write("tangram/old.lua", "");
  editor::EditorMain parent(nullptr);
  // A second editor on the same grid, this time with a parent, since it is the parent that handles
  // the F9 key below.
  auto child = std::make_unique<HOMTanagramEditor>(&parent, grid_);
  std::vector<std::string> saved;
  child->SetFileDialogs(
      [&saved](const std::string& extension, const std::string& title, const std::string& folder) {
        saved.push_back(extension + "|" + title + "|" + folder);
        return std::string("tangram/saved.lua");
      },
      nullptr);
  // The parent takes ownership in SetChild, so the address is noted first for the checks that
  // follow.
  HOMTanagramEditor* opened = child.get();
  parent.SetChild(std::move(child));
  EXPECT_EQ(opened->GetAutosaveName(), "TngGrid");
  EXPECT_TRUE(opened->HandlesFiles());
  // F9, counted from F1. It goes to the parent, and the child's save dialog being asked shows that
  // the parent passed the saving on.
  parent.OnKeyDown(VK_F1 + 8);
  EXPECT_EQ(saved, std::vector<std::string>{"lua|Save level File|tangram"});
  hom::HOMTanagramGrid reloaded;
  // Reading the file into a fresh grid shows that the save wrote all three elements, not just that
  // a file appeared.
  ASSERT_TRUE(reloaded.Load("tangram/saved.lua"));
  EXPECT_EQ(reloaded.GetElements().size(), 3u);
  // Closes the child at once. Its save dialog refers to the local list saved, which is destroyed
  // before parent at the end of the test.
  parent.CloseChild(editor::EditorMain::ChildClose::kNow);
}

}  // namespace tangram_grid_editor_test
