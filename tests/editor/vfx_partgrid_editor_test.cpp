// The particle-grid editor over a grid set: the line brush's clicks in both modes, its deleting
// and timings, the editor's grid keys, continuous mode and its rate, the file dialogs and the
// sprite brush's side panel.
#include "editor/vfx_partgrid_editor.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/editor_brush.h"
#include "editor/editor_dev_tools.h"
#include "editor/editor_panel.h"
#include "platform/win32/win32_keyboard.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "ui/fonts/font_manager.h"
#include "vfx/effects/vfx_partgrid.h"
#include "vfx/particles/particle.h"
#include "vfx/particles/particle_system.h"
#include "vfx/run_state.h"

namespace {

using vfx::LineJoin;
using vfx::VFXGridSet;
using vfx::VFXPartGrid;
using vfx::VFXPartGridBrush;
using vfx::VFXPartGridEditor;

// Unequal sides make a mixed-up axis show: a pixel is 0.001 across and 0.002 down.
constexpr int kScreenWidth = 1000;
constexpr int kScreenHeight = 500;

// One resting group on "spark.png" that lives long enough to count what was born.
constexpr const char* kEditorGlowSystem =
    "Part2D = { { Image = 'spark.png', MaxC = 1000, Lifespan = { 5, 5 }, MaxSpeed = { 0, 0 }, GenRate = 0.1 } }";

// The spawn callback is a plain function with a data pointer, so the count is reached through that
// pointer. It must outlive any update that can still emit.
struct BirthCount {
  int born = 0;
  static void Born(part2d::Part2DParticle*, void* data) { ++static_cast<BirthCount*>(data)->born; }
};

// A grid set of two grids with lines on a 1000 × 500 screen, in a game folder holding
// "effects/glow.p2d"; the editor's dialogs answer the paths queued and note their titles.
class PartGridEditorTest : public ::testing::Test {
 protected:
  // Modifier keys and vfx state are process-wide and start clean. The system file is written
  // before the working folder changes, because the grids open it by a relative path.
  PartGridEditorTest() {
    vfx::ResetVfxState();
    SDL_SetModState(KMOD_NONE);
    graphics_.AddImage("spark.png", 32, 32);
    dir_.Write("effects/glow.p2d", kEditorGlowSystem);
    folder_.emplace(dir_.Path());
    for (int index = 0; index < 2; ++index) {
      VFXPartGrid* grid = set_.AddGrid();
      // Grid 0 gets a line at height 0.1 and grid 1 one at 0.4, both from x = 0.1 to 0.5. They lie
      // 150 pixels apart, so no click near one can touch the other.
      grid->AddLine(Vec2(0.1f, 0.1f + 0.3f * index), Vec2(0.5f, 0.1f + 0.3f * index), LineJoin::kAppend);
      // A line's share of the whole comes from this call, not from adding the line.
      grid->ComputeLengths();
    }
  }
  ~PartGridEditorTest() override {
    SDL_SetModState(KMOD_NONE);
    // The mode texts are queued in a singleton and would otherwise pile up across tests.
    FontManager::Instance().Shutdown();
    folder_.reset();
    vfx::ResetVfxState();
  }

  // The dialogs capture the fixture, and the editor keeps a pointer to the set, so neither may go
  // before the editor; the tests hold it in a local.
  std::unique_ptr<VFXPartGridEditor> OpenEditor(VFXGridSet* set) {
    auto editor = std::make_unique<VFXPartGridEditor>(set);
    const auto dialog = [this](const std::string& extension, const std::string& title, const std::string& folder) {
      dialogs_.push_back(title + "|" + folder + "|" + extension);
      // With no answer queued the dialog behaves as cancelled and returns an empty path; its title
      // is noted all the same.
      if (answers_.empty()) return std::string();
      const std::string answer = answers_.front();
      answers_.erase(answers_.begin());
      return answer;
    };
    // One function serves both opening and saving; the noted title tells them apart.
    editor->SetFileDialogs(dialog, dialog);
    return editor;
  }

  // A click of the left button at the point.
  static void Click(VFXPartGridEditor& editor, const Vec2& point) {
    // The full sequence of a real click is needed: the press decides whether a drag begins, and
    // the line point is placed on the release.
    editor.OnMouseMove(point, point);
    editor.OnMouseClick(0, point);
    editor.OnMouseUp(0, point);
  }

  // A held key for one frame of dt.
  static void Hold(VFXPartGridEditor& editor, int key, float dt) {
    // The key repeat carries no time of its own: it uses the dt of the last update, which
    // therefore has to come first.
    editor.Update(dt);
    editor.OnKeyRepeat(key);
  }

  RecordingGraphics graphics_{kScreenWidth, kScreenHeight};
  TempDir dir_;
  std::optional<ScopedWorkingFolder> folder_;
  LogCapture log_;
  // Outlives every editor opened on it, because those are locals of the tests.
  VFXGridSet set_;
  std::vector<std::string> answers_;
  std::vector<std::string> dialogs_;
};

// ---- line brush -------------------------------------------------------------------------------

TEST_F(PartGridEditorTest, ThreeClicksGiveTwoJoinedLinesInContinuousModeAndOneLineInDiscreteMode) {
  struct Case {
    bool discrete;
    size_t lines;
  };
  // The first click only sets a start and the second ends a line. The third goes on from there in
  // continuous mode, giving two lines; in discrete mode it starts a separate line, so one remains.
  for (const Case& c : {Case{false, 2}, Case{true, 1}}) {
    // Ctrl toggles the mode and lines add up, so each case gets its own set and editor.
    VFXGridSet set;
    auto editor = OpenEditor(&set);
    editor->OnKeyDown('1');
    auto* brush = dynamic_cast<VFXPartGridBrush*>(editor->GetBrush());
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->GetName(), "NewGrid");
    if (c.discrete) editor->OnKeyDown(VK_CONTROL);
    Click(*editor, Vec2(0.1f, 0.1f));
    Click(*editor, Vec2(0.4f, 0.1f));
    Click(*editor, Vec2(0.4f, 0.6f));
    const std::vector<VFXPartGrid::LINE>& lines = editor->GetCurrentGrid()->GetLines();
    ASSERT_EQ(lines.size(), c.lines) << c.discrete;
    EXPECT_FALSE(brush->IsStartingNewLine());
    EXPECT_FLOAT_EQ(brush->GetLastPoint().y, 0.6f) << "the last click is where the next line starts";
    EXPECT_FLOAT_EQ(lines[0].to.x, 0.4f);
    if (!c.discrete) {
      EXPECT_FLOAT_EQ(lines[1].from.x, lines[0].to.x);
      EXPECT_FLOAT_EQ(lines[1].from.y, lines[0].to.y);
      EXPECT_FLOAT_EQ(lines[0].share + lines[1].share, 1.0f) << "the lengths are computed";
    }
  }
}

TEST_F(PartGridEditorTest, ARightClickDeletesTheLinesWithinTenPixelsElseStartsANewLine) {
  auto editor = OpenEditor(&set_);
  editor->OnKeyDown('1');
  auto* brush = dynamic_cast<VFXPartGridBrush*>(editor->GetBrush());
  ASSERT_NE(brush, nullptr);
  // One click leaves a line begun, so that the right click has something to break off.
  Click(*editor, Vec2(0.7f, 0.7f));
  ASSERT_FALSE(brush->IsStartingNewLine());

  // 20 pixels below the middle of grid 0's line, twice the reach: nothing is deleted, and the next
  // click begins a new line.
  const Vec2 far(0.3f, 0.1f + 20.0f / kScreenHeight);
  editor->OnMouseMove(far, far);
  editor->OnMouseUp(1, far);
  EXPECT_EQ(set_.GetGrid(0)->GetLines().size(), 1u);
  EXPECT_TRUE(brush->IsStartingNewLine());

  // 5 pixels is 0.01 of the height, within the reach of ten. The pointer is not moved first, so
  // the point given with the release is what counts.
  const Vec2 near(0.3f, 0.1f + 5.0f / kScreenHeight);
  editor->OnMouseUp(1, near);
  EXPECT_TRUE(set_.GetGrid(0)->GetLines().empty());
  EXPECT_EQ(set_.GetGrid(1)->GetLines().size(), 1u) << "only the current grid is edited";
}

TEST_F(PartGridEditorTest, ShiftDragMovesTheLineEndsUnderTheCursor) {
  auto editor = OpenEditor(&set_);
  editor->OnKeyDown('1');
  editor->OnKeyDown('G');  // snapping: the ends jump to the grid point under the cursor
  // 3 pixels right of and 2 below the line's end at (0.5, 0.1), about 3.6 pixels off: close enough
  // to grab it, while the other end is 400 pixels away.
  const Vec2 grab(0.5f + 3.0f / kScreenWidth, 0.1f + 2.0f / kScreenHeight);
  // Shift is read from SDL's state, so it must be set before the press that starts the drag.
  SDL_SetModState(KMOD_LSHIFT);
  editor->OnMouseMove(grab, grab);
  editor->OnMouseClick(0, grab);
  ASSERT_TRUE(dynamic_cast<VFXPartGridBrush*>(editor->GetBrush())->IsMoving());
  const Vec2 drop(0.5f + 7.0f / kScreenWidth, 0.1f + 8.0f / kScreenHeight);
  editor->OnMouseMove(grab, drop);
  editor->OnMouseUp(0, drop);
  SDL_SetModState(KMOD_NONE);
  const VFXPartGrid::LINE& line = set_.GetGrid(0)->GetLines()[0];
  // Compared with the editor's own pointer rather than the drop point, as snapping moves the
  // pointer to the grid.
  EXPECT_NEAR(line.to.x, editor->GetMousePosition().x, 1e-6f);
  EXPECT_NEAR(line.to.y, editor->GetMousePosition().y, 1e-6f);
  EXPECT_FLOAT_EQ(line.from.x, 0.1f) << "the far end stays";
  EXPECT_EQ(set_.GetGrid(0)->GetLines().size(), 1u) << "the release after a drag places nothing";
}

TEST_F(PartGridEditorTest, HeldArrowsChangeTimingsAndTheRateWithinTheirLimits) {
  auto editor = OpenEditor(&set_);
  editor->OnKeyDown('1');
  VFXPartGrid* grid = editor->GetCurrentGrid();
  grid->GetMovement() = math::Counter(0.6f);
  // A tenth of a second takes 1 s off, which would turn 0.6 into -0.4; the duration stops at its
  // minimum, and a second press leaves it there.
  Hold(*editor, VK_DOWN, 0.1f);
  Hold(*editor, VK_DOWN, 0.1f);
  EXPECT_FLOAT_EQ(grid->GetMovement().duration, VFXPartGridBrush::kMinDuration);
  // The remaining time is set along with the duration, so the movement starts over at its new
  // length.
  EXPECT_FLOAT_EQ(grid->GetMovement().remaining, VFXPartGridBrush::kMinDuration);
  // 0.05 s at 10 s a second adds 0.5 to the minimum of 0.5.
  Hold(*editor, VK_UP, 0.05f);
  EXPECT_FLOAT_EQ(grid->GetMovement().duration, 1.0f) << "Up lengthens by 10 s a second";

  // 19.5 + 1 would pass the maximum and is held at it; one step back then gives 19, for the
  // remaining time as well.
  grid->GetDelay() = math::Counter(19.5f);
  Hold(*editor, VK_RIGHT, 0.1f);
  EXPECT_FLOAT_EQ(grid->GetDelay().duration, VFXPartGridBrush::kMaxDelay);
  Hold(*editor, VK_LEFT, 0.1f);
  EXPECT_FLOAT_EQ(grid->GetDelay().duration, 19.0f);
  EXPECT_FLOAT_EQ(grid->GetDelay().remaining, 19.0f);

  // Without a brush the arrows have no timing to change, and the rate must still wait for
  // continuous mode.
  editor->SetBrush(nullptr);
  Hold(*editor, VK_UP, 0.1f);
  EXPECT_FLOAT_EQ(editor->GetRate(), 100.0f) << "the rate changes in continuous mode only";
  editor->OnKeyDown('C');
  // The rate moves by 10 a second, so 25 held seconds would add 250 and the 40 below take 400
  // away; the limits stop both.
  for (int frame = 0; frame < 25; ++frame) Hold(*editor, VK_UP, 1.0f);
  EXPECT_FLOAT_EQ(editor->GetRate(), VFXPartGridEditor::kMaxRate);
  for (int frame = 0; frame < 40; ++frame) Hold(*editor, VK_DOWN, 1.0f);
  EXPECT_FLOAT_EQ(editor->GetRate(), VFXPartGridEditor::kMinRate);
}

// ---- the editor's keys --------------------------------------------------------------------------

TEST_F(PartGridEditorTest, ContinuousModeTogglesRestartsEveryGridAndSetsTheSpawnCount) {
  auto editor = OpenEditor(&set_);
  // The first press turns the mode on and the second off, and both have to restart the grids.
  for (bool expected : {true, false}) {
    for (int index = 0; index < 2; ++index) {
      // Both counters are run down before each press, the delay even below zero, so that the
      // restart shows in either direction.
      set_.GetGrid(index)->GetMovement().remaining = 0.1f;
      set_.GetGrid(index)->GetDelay() = math::Counter(2.0f, -1.0f);
    }
    editor->OnKeyDown('C');
    EXPECT_EQ(editor->IsContinuous(), expected);
    for (int index = 0; index < 2; ++index) {
      EXPECT_FLOAT_EQ(set_.GetGrid(index)->GetMovement().remaining, set_.GetGrid(index)->GetMovement().duration);
      EXPECT_FLOAT_EQ(set_.GetGrid(index)->GetDelay().remaining, 2.0f);
    }
    const size_t queued = FontManager::Instance().GetPrints().size();
    // The key only flips the mode; the next update hands the count to the set, 100 when on and -1
    // when off, and queues the text only when on.
    editor->Update(0.1f);
    EXPECT_EQ(set_.GetSpawnCount(), expected ? 100 : -1);
    EXPECT_EQ(FontManager::Instance().GetPrints().size(), queued + (expected ? 1 : 0));
    if (expected) {
      EXPECT_EQ(FontManager::Instance().GetPrints().back().text, "Continuous Mode : 100 / sec");
    }
    // Only the current grid is marked as selected, in either mode.
    EXPECT_TRUE(set_.GetGrid(0)->IsSelected());
    EXPECT_FALSE(set_.GetGrid(1)->IsSelected());
  }
}

TEST_F(PartGridEditorTest, AtRateOneHundredEveryGridEmitsOneHundredAndOneTimesAFrame) {
  auto editor = OpenEditor(&set_);
  BirthCount births[2];
  for (int index = 0; index < 2; ++index) {
    VFXPartGrid* grid = set_.GetGrid(index);
    grid->SetParticleSystem("effects/glow.p2d");
    ASSERT_NE(grid->GetParticleSystem(), nullptr);
    // Each grid reports to its own counter, so one grid emitting for both could not pass.
    grid->GetParticleSystem()->SetSpawnCallback(&BirthCount::Born, &births[index]);
  }
  editor->OnKeyDown('C');
  // The editor updates first because it sets the spawn count that the set's update then uses.
  editor->Update(0.01f);
  set_.Update(0.01f);
  // One more than the count of 100 handed over, and the same for each grid rather than shared
  // between them.
  EXPECT_EQ(births[0].born, 101);
  EXPECT_EQ(births[1].born, 101);
}

TEST_F(PartGridEditorTest, GridKeysAddDeleteAndWrapTheCurrentGrid) {
  auto editor = OpenEditor(&set_);
  editor->OnKeyDown('1');
  // A new grid is appended and becomes current at once, at index 2 of three.
  editor->OnKeyDown('0');
  EXPECT_EQ(set_.GetGridCount(), 3);
  EXPECT_EQ(editor->GetCurrentIndex(), 2);
  EXPECT_EQ(editor->GetCurrentGrid(), set_.GetGrid(2));
  EXPECT_EQ(editor->GetBrush(), nullptr) << "a change of grid drops the brush";

  struct Step {
    int key;
    int index;
  };
  // From index 2 of three grids, plus wraps to 0 and goes on to 1; minus returns to 0 and wraps to
  // 2.
  for (const Step& step : {Step{VK_ADD, 0}, Step{VK_ADD, 1}, Step{VK_SUBTRACT, 0}, Step{VK_SUBTRACT, 2}}) {
    editor->OnKeyDown(step.key);
    EXPECT_EQ(editor->GetCurrentIndex(), step.index) << step.key;
    EXPECT_EQ(editor->GetCurrentGrid(), set_.GetGrid(step.index));
  }

  // Taken before the deletion: when the last of the three goes, the one before it must become
  // current, and it must be the same object.
  VFXPartGrid* second = set_.GetGrid(1);
  editor->OnKeyDown(VK_DELETE);
  EXPECT_EQ(set_.GetGridCount(), 2);
  EXPECT_EQ(editor->GetCurrentIndex(), 1);
  EXPECT_EQ(editor->GetCurrentGrid(), second);
  // The first of these leaves one grid and moves the index to 0; the second is refused.
  editor->OnKeyDown(VK_DELETE);
  editor->OnKeyDown(VK_DELETE);
  EXPECT_EQ(set_.GetGridCount(), 1) << "the last grid stays";
  EXPECT_EQ(editor->GetCurrentIndex(), 0);
  EXPECT_EQ(editor->GetCurrentGrid(), set_.GetGrid(0));

  editor->OnKeyDown('L');
  EXPECT_FALSE(set_.IsLooping());
}

TEST_F(PartGridEditorTest, AnEmptySetGetsAGridAndKeysDoNothingWithoutGrids) {
  VFXGridSet empty;
  auto editor = OpenEditor(&empty);
  ASSERT_EQ(empty.GetGridCount(), 1);
  EXPECT_EQ(editor->GetCurrentGrid(), empty.GetGrid(0));

  VFXGridSet none;
  auto bare = OpenEditor(&none);
  // The editor gave the empty set a grid on opening; removing it directly through the set leaves
  // the editor without any.
  none.RemoveGrid(0);
  // Each of these keys would add, select, toggle or ask for a file, so the checks below cover one
  // effect for each.
  for (int key : {int{'0'}, int{VK_ADD}, int{'C'}, int{'L'}, int{'9'}}) bare->OnKeyDown(key);
  EXPECT_EQ(none.GetGridCount(), 0);
  EXPECT_FALSE(bare->IsContinuous());
  EXPECT_TRUE(none.IsLooping());
  EXPECT_TRUE(dialogs_.empty());
}

TEST_F(PartGridEditorTest, EightSyncsEveryGridAndNineLoadsTheChosenSystem) {
  auto editor = OpenEditor(&set_);
  // A very short answer counts as cancelled. The second path lies outside the test's folder, so
  // the system loads only because the path is cut down to start at "effects/".
  answers_ = {"abc", "/home/dev/game/effects/glow.p2d"};
  editor->OnKeyDown('9');
  EXPECT_TRUE(set_.GetGrid(0)->GetParticleSystemFile().empty()) << "a cancelled dialog changes nothing";
  editor->OnKeyDown('9');
  EXPECT_EQ(set_.GetGrid(0)->GetParticleSystemFile(), "effects/glow.p2d");
  EXPECT_NE(set_.GetGrid(0)->GetParticleSystem(), nullptr);
  ASSERT_EQ(dialogs_.size(), 2u);
  EXPECT_EQ(dialogs_[0], "Select Particle system|effects|p2d");

  set_.GetGrid(0)->GetDelay() = math::Counter(1.5f);
  set_.GetGrid(0)->GetMovement() = math::Counter(4.0f);
  // Run down first, so that the full 4 seconds after the sync show a restart and not just a copied
  // duration.
  set_.GetGrid(1)->GetMovement().remaining = 0.2f;
  // Copies the current grid's system file and timings to the others but leaves their lines alone.
  editor->OnKeyDown('8');
  const VFXPartGrid* other = set_.GetGrid(1);
  EXPECT_EQ(other->GetParticleSystemFile(), "effects/glow.p2d");
  EXPECT_FLOAT_EQ(other->GetDelay().duration, 1.5f);
  EXPECT_FLOAT_EQ(other->GetMovement().duration, 4.0f);
  EXPECT_FLOAT_EQ(other->GetMovement().remaining, 4.0f) << "restarted";
  EXPECT_EQ(other->GetLines().size(), 1u) << "its own lines stay";
}

TEST_F(PartGridEditorTest, F9AndF10SaveAndLoadTheSetThroughTheDialogs) {
  auto editor = OpenEditor(&set_);
  // The duration and the looping flag are changed before saving, so that reading them back shows
  // they went through the file.
  set_.GetGrid(1)->GetMovement() = math::Counter(3.5f);
  set_.SetLooping(false);
  const std::string path = dir_.File("effects/grids.lua");
  answers_ = {path};
  // The function keys' codes are consecutive, so F1 + 8 is F9.
  editor->OnKeyDown(VK_F1 + 8);
  ASSERT_EQ(dialogs_.size(), 1u);
  EXPECT_EQ(dialogs_[0], "Save level File|effects|lua");

  // After saving, the set gains a line and a third grid and the selection moves on; the load has
  // to undo all three.
  set_.GetGrid(0)->AddLine(Vec2(0.9f, 0.9f), Vec2(0.95f, 0.9f), LineJoin::kAppend);
  set_.AddGrid()->AddLine(Vec2(0.0f, 0.0f), Vec2(0.1f, 0.0f), LineJoin::kAppend);
  editor->OnKeyDown(VK_ADD);
  answers_ = {"x", path};
  editor->OnKeyDown(VK_F10);
  EXPECT_EQ(set_.GetGridCount(), 3) << "a cancelled load keeps the set";
  editor->OnKeyDown(VK_F10);
  ASSERT_EQ(set_.GetGridCount(), 2);
  EXPECT_FALSE(set_.IsLooping());
  EXPECT_EQ(set_.GetGrid(0)->GetLines().size(), 1u);
  EXPECT_FLOAT_EQ(set_.GetGrid(1)->GetMovement().duration, 3.5f);
  // The load replaces the grids, so a pointer from before it would be stale and has to be taken
  // again from the set.
  EXPECT_EQ(editor->GetCurrentGrid(), set_.GetGrid(0)) << "the selection starts at the first grid";
  EXPECT_EQ(editor->GetCurrentIndex(), 0);
}

// The failed load has emptied the set: the editor holds no grid of it, and a click and a frame
// after it read nothing freed (the sanitizers watch).
TEST_F(PartGridEditorTest, AFailedLoadLeavesTheEditorHoldingNoGridOfTheClearedSet) {
  auto editor = OpenEditor(&set_);
  editor->OnKeyDown('1');
  // Moves the selection off grid 0, so that both the index and the held grid are ones the emptied
  // set no longer has.
  editor->OnKeyDown(VK_ADD);
  ASSERT_EQ(editor->GetCurrentGrid(), set_.GetGrid(1));
  // Nothing was written under this name, so the load fails after the dialog has been answered.
  answers_ = {dir_.File("effects/missing.lua")};
  editor->OnKeyDown(VK_F10);
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Could not load "));
  EXPECT_EQ(set_.GetGridCount(), 0);
  EXPECT_EQ(editor->GetCurrentGrid(), nullptr);
  Click(*editor, Vec2(0.6f, 0.6f));
  editor->Update(0.02f);
  editor->Render(Vec2(), 1.0f);
}

TEST_F(PartGridEditorTest, TheGameStatesHostForwardsFrameKeysAndPointerToTheEditor) {
  auto owned = OpenEditor(&set_);
  // Kept because the host takes over the ownership on the next line; it is valid as long as the
  // host lives.
  VFXPartGridEditor* editor = owned.get();
  editor::DevEditorHost host(std::move(owned));
  host.OnKeyDown('1');
  for (const Vec2& point : {Vec2(0.6f, 0.6f), Vec2(0.8f, 0.6f)}) {
    host.OnMove(point, point);
    host.OnButtonDown(0, point);
    host.OnButtonUp(0, point);
  }
  // The fixture's own line and the one drawn by the two clicks.
  ASSERT_EQ(set_.GetGrid(0)->GetLines().size(), 2u);
  EXPECT_FLOAT_EQ(set_.GetGrid(0)->GetLines()[1].to.x, 0.8f);
  host.OnKeyDown('C');
  // The host's held key uses this frame's time too: 0.5 s at 10 a second raises the rate from 100
  // to 105.
  host.Update(0.5f);
  host.OnKeyHeld(VK_UP);
  EXPECT_FLOAT_EQ(editor->GetRate(), 105.0f);
  host.Render();
  EXPECT_EQ(editor->GetRenderScale(), 1.0f);
}

// ---- sprite brush -------------------------------------------------------------------------------

TEST_F(PartGridEditorTest, TheSpriteBrushListsTheSpriteSetsAndSetsOrClearsTheSprite) {
  auto editor = OpenEditor(&set_);
  editor->OnKeyDown('2');
  ASSERT_NE(editor->GetBrush(), nullptr);
  EXPECT_EQ(editor->GetBrush()->GetName(), "SetSprite");
  editor::EditorPanel* panel = editor->GetPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetTitle(), "Sprites");
  // The list's size is the first index past its end.
  EXPECT_FALSE(panel->Choose(static_cast<int>(panel->GetEntries().size()))) << "beyond the list";

  // Sets the choice directly instead of through the panel; the brush acts on it only at the next
  // update, which then drops the brush.
  editor->GetBrush()->SetSelection("spark.png");
  editor->Update(0.1f);
  EXPECT_EQ(editor->GetBrush(), nullptr) << "a chosen sprite finishes the brush";
  EXPECT_EQ(set_.GetGrid(0)->GetSpriteFile(), "spark.png");

  editor->OnKeyDown('2');
  // A right click clears the sprite and closes the panel at once, while the brush itself goes at
  // the next update.
  editor->OnMouseUp(1, Vec2(0.5f, 0.5f));
  EXPECT_EQ(editor->GetPanel(), nullptr);
  EXPECT_TRUE(set_.GetGrid(0)->GetSpriteFile().empty());
  editor->Update(0.1f);
  EXPECT_EQ(editor->GetBrush(), nullptr);
}

}  // namespace
