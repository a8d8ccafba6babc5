// The particle cutscene editor on a two-group cutscene: opened through the entry's maker, its new
// groups and their names, picking and deleting groups with the pointer, the brush lock on its own
// keys, the frame the panel hands back to the cutscene, and a cutscene cleared under it.
#include "editor/cutscene/particle_cutscene_editor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cutscene/particles/particle_cutscene.h"
#include "cutscene/particles/particle_cutscene_group.h"
#include "editor/cutscene/entry_editor_host.h"
#include "editor/cutscene/particle_timeline_panel.h"
#include "tests/editor/cutscene/particle_cutscene_editor_fixture.h"
#include "ui/input/keyboard_manager.h"

namespace {

using cutscene::ParticleCutsceneEditor;
using cutscene::ParticleGroup;
using cutscene::ParticleTimelinePanel;

// The tests drive one particle cutscene editor in two ways. The tests of this class open it
// through the entry, so a key travels from the entry to the host, then to the editor and on to its
// timeline panel or current brush, and the helper hands back the editor behind the host for direct
// checks. The pointer tests build the editor straight on the loaded entry and call its mouse
// handlers, with the yes/no box answered by the test. Groups belong to the entry, while the editor
// and panel refer to them by address, so several tests check that selection, rows and brush keep
// up when groups come and go.
class ParticleCutsceneEditorOpenTest : public ParticleCutsceneEditorTest {
 protected:
  ParticleCutsceneEditor* Open() {
    entry_->ToggleEditor();
    auto* host = dynamic_cast<editor::EntryEditorHost*>(entry_->GetHost());
    return host ? dynamic_cast<ParticleCutsceneEditor*>(&host->GetEditor()) : nullptr;
  }
  void Key(int code) {
    input::KeyState key;
    key.code = code;
    key.down = true;
    entry_->OnKeyDown(key);
  }
};

TEST_F(ParticleCutsceneEditorOpenTest, TheMakerOpensItOnTheEntryWithARowPerGroup) {
  // The entry stands at frame 10 before the editor opens, so the panel's frame below can only come
  // from the entry's own time and not from a default.
  entry_->SetTime(10.0f * entry_->GetFrameTime());
  ParticleCutsceneEditor* editor = Open();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->GetHelpText(), ParticleCutsceneEditor::kHelp);
  EXPECT_EQ(editor->GetOwner(), nullptr);
  EXPECT_EQ(editor->GetEdited(), entry_.get());
  EXPECT_EQ(editor->GetSelectedGroup(), Group(0));
  ParticleTimelinePanel& panel = editor->GetTimelinePanel();
  ASSERT_EQ(panel.GetRows().size(), 2u);
  EXPECT_EQ(panel.GetRows()[0].name, "left");
  EXPECT_EQ(panel.GetRows()[1].group, Group(1));
  EXPECT_EQ(panel.GetCurrentFrame(), 10);
  EXPECT_TRUE(TimelineWidget("scrub")->IsVisible());

  // Closing rewinds the entry to time 0 and hides the panel without deleting it: the lookup must
  // still find it for the visibility check.
  entry_->ToggleEditor();
  EXPECT_FLOAT_EQ(entry_->GetTime(), 0.0f);
  EXPECT_FALSE(ui::UIManager::Instance().FindPanel(ParticleTimelinePanel::kPanelName)->IsVisible());
}

TEST_F(ParticleCutsceneEditorOpenTest, TheScrubLabelShowsTheWindowAndTheFrame) {
  ParticleCutsceneEditor* editor = Open();
  ASSERT_NE(editor, nullptr);
  // A tick of zero seconds refreshes the label without advancing the cutscene. The text is the
  // window's first and last frame, then the current frame after the colon.
  entry_->Tick(0.0f, false);
  EXPECT_EQ(TimelineWidget("ScrubTxt")->GetText(), "0..90\n:0");
  Key(ParticleTimelinePanel::kKeyRight);
  entry_->Tick(0.0f, false);
  EXPECT_EQ(TimelineWidget("ScrubTxt")->GetText(), "0..90\n:1");
}

TEST_F(ParticleCutsceneEditorOpenTest, NewGroupsAreNumberedForTheProcessAndSelected) {
  ParticleCutsceneEditor* editor = Open();
  ASSERT_NE(editor, nullptr);
  // The names expected below need the group counter at its start, so no group may have been
  // numbered before this point.
  Key(ParticleCutsceneEditor::kKeyNewGroup);
  Key(ParticleCutsceneEditor::kKeyNewGroup);
  ASSERT_EQ(entry_->GetGroups().size(), 4u);
  EXPECT_EQ(Group(2)->name, "GROUP_1");
  EXPECT_EQ(Group(3)->name, "GROUP_2");
  EXPECT_EQ(Group(3)->GetParticleCount(), ParticleGroup::kDefaultPoolSize);
  EXPECT_EQ(Group(3)->textureName, "effects/spark.png");
  EXPECT_EQ(editor->GetSelectedGroup(), Group(3));
  ParticleTimelinePanel& panel = editor->GetTimelinePanel();
  ASSERT_EQ(panel.GetRows().size(), 4u);
  EXPECT_EQ(panel.GetSelectedRow(), 3);
  EXPECT_EQ(panel.GetRows()[3].name, "GROUP_2");

  // A deleted group's number is not given again.
  editor->SetSelectedGroup(nullptr);
  // The row is found by the address of the group's tracks, so it has to go while the group still
  // exists. The selection was dropped first for the same reason.
  panel.RemoveRow(&Group(3)->GetTracks());
  EXPECT_TRUE(entry_->RemoveGroup(Group(3)));
  // With GROUP_2 gone three groups are left, so the new one takes index 3 again but the next
  // number.
  Key(ParticleCutsceneEditor::kKeyNewGroup);
  EXPECT_EQ(Group(3)->name, "GROUP_3");
}

TEST_F(ParticleCutsceneEditorOpenTest, WithABrushCurrentNewGroupIsIgnoredAndThePanelKeysLocked) {
  ParticleCutsceneEditor* editor = Open();
  ASSERT_NE(editor, nullptr);
  editor->SetBrush(std::make_unique<ProbeBrush>(editor, &journal_));
  // Both keys are the editor's own. The new-group key would raise the count to 3 if the brush did
  // not hold it back.
  Key(ParticleCutsceneEditor::kKeyNewGroup);
  Key(ParticleCutsceneEditor::kKeyTextureReport);
  EXPECT_EQ(entry_->GetGroups().size(), 2u);
  Key(ParticleTimelinePanel::kKeyDown);
  EXPECT_EQ(editor->GetTimelinePanel().GetSelectedRow(), 0);
  editor->SetBrush(nullptr);
  // No tick or update runs after the brush is dropped, so the lock must already be off when this
  // very key arrives.
  Key(ParticleTimelinePanel::kKeyDown);
  EXPECT_EQ(editor->GetTimelinePanel().GetSelectedRow(), 1);
}

TEST_F(ParticleCutsceneEditorOpenTest, TheNumberKeysOpenTheirBrushesOnTheSelectedGroup) {
  ParticleCutsceneEditor* editor = Open();
  ASSERT_NE(editor, nullptr);
  const std::pair<int, const char*> entries[] = {{'1', "SourceEmitter"},
                                                 {'2', "VelocityLife"},
                                                 {'3', "ParticleGravityBrush"},
                                                 {'4', "ParticleAutoBrush"},
                                                 {'5', "ParticleColorBrush"},
                                                 {'F', "CutsceneSettings"}};
  for (const auto& entry : entries) {
    // Starting each round without a brush means a key that opens nothing fails the null check,
    // instead of leaving the previous round's brush to be looked at.
    editor->SetBrush(nullptr);
    Key(entry.first);
    ASSERT_NE(editor->GetBrush(), nullptr) << entry.second;
    EXPECT_EQ(editor->GetBrush()->GetName(), entry.second);
  }
}

TEST_F(ParticleCutsceneEditorOpenTest, MWritesTheTextureReport) {
  ASSERT_NE(Open(), nullptr);
  // Only the heading is matched, so the test holds whatever textures happen to be loaded.
  Key(ParticleCutsceneEditor::kKeyTextureReport);
  EXPECT_TRUE(log_.Contains("TEX MEM DUMP"));
}

TEST_F(ParticleCutsceneEditorOpenTest, AClearedCutsceneLeavesTheEditorWithoutGroups) {
  ParticleCutsceneEditor* editor = Open();
  ASSERT_NE(editor, nullptr);
  editor->SetBrush(std::make_unique<ProbeBrush>(editor, &journal_));
  // The editor must hear of the clearing at once: selection, rows and brush are checked before any
  // tick could bring them up to date.
  entry_->Clear();
  EXPECT_EQ(editor->GetSelectedGroup(), nullptr);
  EXPECT_TRUE(editor->GetTimelinePanel().GetRows().empty());
  EXPECT_EQ(editor->GetBrush(), nullptr);
  // These two calls have no expectation of their own. They run the editor over a cutscene with no
  // groups, where a kept group address would be used after its group is gone.
  entry_->Tick(0.1f, false);
  entry_->Render(Vec2(0.0f, 0.0f), 1.0f);
  // The new group lands at index 0, which shows that the editor still edits this entry and that no
  // brush blocks its keys.
  Key(ParticleCutsceneEditor::kKeyNewGroup);
  EXPECT_EQ(editor->GetSelectedGroup(), Group(0));
}

TEST_F(ParticleCutsceneEditorOpenTest, TheFrameThePanelMovesToBecomesTheCutscenesTime) {
  ParticleCutsceneEditor* editor = Open();
  ASSERT_NE(editor, nullptr);
  // Moving the panel's frame sets the time as frame times frame length and also applies the frame
  // to the groups, all without a tick.
  editor->GetTimelinePanel().SetFrame(24);
  EXPECT_FLOAT_EQ(entry_->GetTime(), 24.0f * entry_->GetFrameTime());
  EXPECT_EQ(Group(0)->GetFrame(), 24);
}

// ---- picking with the pointer -------------------------------------------------------------------

class ParticleCutscenePickTest : public ParticleCutsceneEditorTest {
 protected:
  // Built after the base fixture has loaded the entry and destroyed before the base lets the entry
  // go, so the pointer it holds stays valid throughout.
  AnsweringCutsceneEditor editor_{entry_.get()};
};

TEST_F(ParticleCutscenePickTest, ALeftClickSelectsTheGroupUnderThePointer) {
  editor_.OnMouseClick(kLeft, Vec2(0.8f, 0.5f));
  EXPECT_EQ(editor_.GetSelectedGroup(), Group(1));
  // Nothing under the pointer changes nothing.
  editor_.OnMouseClick(kLeft, Vec2(0.5f, 0.1f));
  // The point (0.5, 0.1) is 0.3 across and 0.4 down from either group, a distance of 0.5 against a
  // source radius of 0.1.
  EXPECT_EQ(editor_.GetSelectedGroup(), Group(1));
  EXPECT_TRUE(editor_.questions.empty());
}

TEST_F(ParticleCutscenePickTest, ARightClickAnsweredYesDeletesTheGroupAndItsRow) {
  editor_.OnMouseClick(kRight, Vec2(0.8f, 0.5f));
  ASSERT_EQ(editor_.questions, std::vector<std::string>{"Delete Particle Group?"});
  ASSERT_EQ(entry_->GetGroups().size(), 1u);
  // The remaining group is still "left" at index 0, so the one under the pointer was deleted and
  // not the one selected at the start.
  EXPECT_EQ(Group(0)->name, "left");
  EXPECT_EQ(editor_.GetSelectedGroup(), nullptr);
  ASSERT_EQ(editor_.GetTimelinePanel().GetRows().size(), 1u);
  EXPECT_EQ(editor_.GetTimelinePanel().GetRows()[0].name, "left");
  // Update carries the editor's selection over to the panel. With no group selected the row
  // becomes -1, not the nearest one left.
  editor_.Update(0.0f);
  EXPECT_EQ(editor_.GetTimelinePanel().GetSelectedRow(), -1);
}

TEST_F(ParticleCutscenePickTest, ARightClickAnsweredNoKeepsTheGroupSelected) {
  editor_.answerYes = false;
  editor_.OnMouseClick(kRight, Vec2(0.8f, 0.5f));
  EXPECT_EQ(editor_.questions.size(), 1u);
  EXPECT_EQ(entry_->GetGroups().size(), 2u);
  // The editor starts on group 0, so finding group 1 here shows that a right click selects the
  // group before it asks.
  EXPECT_EQ(editor_.GetSelectedGroup(), Group(1));
  editor_.Update(0.0f);
  EXPECT_EQ(editor_.GetTimelinePanel().GetSelectedRow(), 1);
}

TEST_F(ParticleCutscenePickTest, WithABrushTheClickGoesToTheBrushAlone) {
  editor_.SetBrush(std::make_unique<ProbeBrush>(&editor_, &journal_));
  editor_.OnMouseClick(kRight, Vec2(0.8f, 0.5f));
  EXPECT_TRUE(editor_.questions.empty());
  // Group 0 is the selection made when the editor was built. The click would have moved it to
  // group 1 without the brush.
  EXPECT_EQ(editor_.GetSelectedGroup(), Group(0));
}

TEST_F(ParticleCutsceneEditorTest, ACutsceneWithoutGroupsSelectsNothing) {
  cutscene::ParticleCutscene empty;
  AnsweringCutsceneEditor editor(&empty);
  EXPECT_EQ(editor.GetSelectedGroup(), nullptr);
  // Button 1 is the one that asks before deleting, but with no group under the pointer there is
  // nothing to ask about.
  editor.OnMouseClick(1, Vec2(0.5f, 0.5f));
  editor.OnKeyDown(ParticleTimelinePanel::kKeyPageUp);
  editor.Update(0.0f);
  EXPECT_TRUE(editor.questions.empty());
  EXPECT_EQ(editor.GetTimelinePanel().GetSelectedRow(), -1);
}

}  // namespace
