// The particle-system editor: its set-up, the emitter's TAB cycle, the group keys, the centring
// switch, the status line, saving and loading (its own system and a host's), its drawing, the
// room's F3 and the cutscene entry's editor.
#include "editor/particles/part_editor.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "core/file_io.h"
#include "core/log.h"
#include "cutscene/particles/p2d_vfx.h"
#include "cutscene/vfx_entry_editor.h"
#include "editor/cutscene/entry_editor_host.h"
#include "editor/particles/part_editor_brushes.h"
#include "editor/particles/part_editor_hosts.h"
#include "hom/hom_sys_opt.h"
#include "hom/rooms/hom_room.h"
#include "tests/editor/particles/part_editor_fixture.h"
#include "ui/fonts/font_manager.h"

namespace {

using part2d::Part2DEmitter;
using part2d::Part2DGroup;
using part2d::Part2DSystem;
using part2d::PartEditor;

// The Windows virtual-key codes of F9 and F10, which save and load in the editor.
constexpr int kPartKeyF9 = 120;
constexpr int kPartKeyF10 = 121;

// Returns the file's bytes as they are on the disk: binary mode keeps the line ends from being
// translated. A file that cannot be opened gives an empty text, so two missing files would compare
// equal, and a caller has to make sure first that both were written.
std::string ReadPartFileText(const std::string& path) {
  std::string text;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return text;
  // The file is read in pieces of up to 4096 bytes, and each is appended with its length, so a
  // zero byte does not cut the text short.
  char buffer[4096];
  size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof(buffer), file)) > 0) text.append(buffer, read);
  std::fclose(file);
  return text;
}

TEST_F(PartEditorTest, ItStartsOnAnEmptySystemAtTheCentreAndTakesOneSnapshot) {
  {
    // The index is static and goes on counting across editors, so the test compares with the value
    // before opening and not with a fixed number.
    const int snapshots = PartEditor::GetAutosaveIndex();
    std::unique_ptr<PartEditor> editor = OpenEditor();
    EXPECT_EQ(PartEditor::GetCurrent(), editor.get());
    ASSERT_NE(editor->GetSystem(), nullptr);
    EXPECT_TRUE(editor->OwnsSystem());
    EXPECT_EQ(editor->GetSystem()->GetGroupCount(), 0);
    EXPECT_FLOAT_EQ(editor->GetSystem()->GetPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(editor->GetSystem()->GetPosition().y, 0.5f);
    ASSERT_NE(editor->GetEmitter(), nullptr);
    EXPECT_EQ(editor->GetEmitter()->GetKind(), Part2DEmitter::kContinuous);
    EXPECT_FLOAT_EQ(editor->GetEmitter()->GetGenTimeLim(), 0.01f);
    EXPECT_EQ(editor->GetCurrentGroup(), nullptr);
    EXPECT_EQ(PartEditor::GetAutosaveName(), "p2d");
    EXPECT_EQ(PartEditor::GetAutosaveIndex(), snapshots + 1) << "one snapshot";

    const std::string& help = editor->GetHelpText();
    EXPECT_EQ(std::count(help.begin(), help.end(), '\n'), 21);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the help begins with these lines.
    EXPECT_EQ(help.rfind("Editor Help [H]:\t\t\t\t\t\t\n(1) : Create/delete groups\t\t\t\t\n", 0), 0u);
    EXPECT_NE(help.find("\n\t\t\t\t\t\t\t\t\t\t\nTAB : Toggle continuous/burst generation \n"), std::string::npos);
    EXPECT_NE(help.find("\n(F9)\t: Save\t\t\t\t\t\t\t\n(F10)  : Load\t\t\t\t\t\t\t\n"), std::string::npos);

    // The brush table: each key makes its brush under its name.
    struct Entry {
      int key;
      const char* name;
    };
    // The brushes are created directly, without a key press, so the editor's current brush does
    // not change and each one is destroyed at the end of its round.
    for (const Entry& entry : {Entry{'1', "Groups"}, Entry{'3', "InitialForce"}, Entry{'4', "ParticleSize"},
                               Entry{'5', "Gravity"}, Entry{'6', "Lifespan"}, Entry{'7', "StretchPart"},
                               Entry{'0', "ColorRamp"}}) {
      std::unique_ptr<editor::EditorBrush> brush = editor->CreateBrushForKey(entry.key);
      ASSERT_NE(brush, nullptr) << entry.key;
      EXPECT_EQ(brush->GetName(), entry.name);
    }
    // Switched off by hand just before the editor is destroyed. If it were still on, the check
    // after the scope would pass even if closing the editor did nothing.
    ui::UIManager::Instance().SetUIActive(false);
  }
  EXPECT_EQ(PartEditor::GetCurrent(), nullptr);
  EXPECT_TRUE(ui::UIManager::Instance().IsUIActive()) << "the UI is back on";
}

TEST_F(PartEditorTest, TabStepsTheEmitterThroughFollowBurstAndContinuous) {
  std::unique_ptr<PartEditor> editor = OpenEditor();
  struct Step {
    Part2DEmitter::Kind kind;
    float interval;
  };
  // The editor starts on the continuous emitter, so the first TAB gives follow and the third is
  // back at the start. Each step must also bring its interval: burst waits 2 seconds, the other
  // two 0.01. The emitter is asked for again after each key, as a step may replace the object.
  for (const Step& step : {Step{Part2DEmitter::kFollow, 0.01f}, Step{Part2DEmitter::kBurst, 2.0f},
                           Step{Part2DEmitter::kContinuous, 0.01f}}) {
    editor->OnKeyDown(PartEditor::kKeyTab);
    EXPECT_EQ(editor->GetEmitter()->GetKind(), step.kind);
    EXPECT_FLOAT_EQ(editor->GetEmitter()->GetGenTimeLim(), step.interval);
  }
}

TEST_F(PartEditorTest, ARAndSToggleTheCurrentGroupAndFTheCentring) {
  std::unique_ptr<PartEditor> editor = OpenEditor();
  Part2DGroup* group = editor->GetSystem()->AddGroup();
  // A copy, not a reference, so it keeps the values from before the keys. It serves both halves:
  // equal while no group is current, different after one press of each key.
  const part2d::Part2DGroupSettings before = group->Settings();
  for (int key : {'A', 'R', 'S'}) editor->OnKeyDown(key);
  EXPECT_EQ(group->Settings().additive, before.additive) << "without a current group nothing changes";
  EXPECT_EQ(group->Settings().lockRect, before.lockRect);
  EXPECT_EQ(group->Settings().lockSize, before.lockSize);

  // AddGroup alone did not make the group current. From here on the same three keys must reach it.
  editor->SetCurrentGroup(group);
  for (int key : {'A', 'R', 'S'}) editor->OnKeyDown(key);
  EXPECT_NE(group->Settings().additive, before.additive);
  EXPECT_NE(group->Settings().lockRect, before.lockRect);
  EXPECT_NE(group->Settings().lockSize, before.lockSize);
  editor->OnKeyDown('F');
  EXPECT_TRUE(editor->IsCentringGroups());
  editor->OnKeyDown('F');
  EXPECT_FALSE(editor->IsCentringGroups());
}

TEST_F(PartEditorTest, WhileCentringAGroupMovedWithShiftIsBackAtTheCentreAfterTheFrame) {
  std::unique_ptr<PartEditor> editor = OpenEditor();
  Part2DGroup* group = AddCurrentGroup(*editor);
  editor->OnKeyDown('1');
  // The pointer is (0.2, 0.1) from the system's centre, which is the offset the group must take
  // while Shift is held.
  PointAt(*editor, Vec2(0.7f, 0.6f));
  SDL_SetModState(KMOD_LSHIFT);
  editor->Update(0.01f);
  EXPECT_NEAR(group->Settings().offset.x, 0.2f, 1e-5f) << "the group follows the pointer";
  EXPECT_NEAR(group->Settings().offset.y, 0.1f, 1e-5f);

  editor->OnKeyDown('F');
  // Shift is still held and the pointer still away from the centre, so the brush would move the
  // group again in this frame. The offset is exactly zero afterwards only if the centring comes
  // after the brush.
  editor->Update(0.01f);
  EXPECT_EQ(group->Settings().offset.x, 0.0f);
  EXPECT_EQ(group->Settings().offset.y, 0.0f);
}

TEST_F(PartEditorTest, TheStatusLineCountsPartsPerSecondAndZeroForARateThatIsOff) {
  std::unique_ptr<PartEditor> editor = OpenEditor();
  EXPECT_EQ(editor->FormatStatus(), "") << "no current group";
  Part2DGroup* group = AddCurrentGroup(*editor);
  struct Case {
    float genRate;
    const char* shown;
  };
  // The number shown is one divided by the rate, cut to a whole number: 1 / 0.03 = 33.3 gives 33.
  // Zero and negative rates are off and show 0 instead of being divided by. The tiny 0.000001
  // counts as off too, although its quotient would be a million.
  for (const Case& c : {Case{0.03f, "Parts / second\t        : 33\n"}, Case{0.0f, "Parts / second\t        : 0\n"},
                        Case{-1.0f, "Parts / second\t        : 0\n"}, Case{0.000001f, "Parts / second\t        : 0\n"}}) {
    group->Settings().genRate = c.genRate;
    EXPECT_NE(editor->FormatStatus().find(c.shown), std::string::npos) << c.genRate << "\n" << editor->FormatStatus();
  }
  group->SetCapacity(42);
  group->Settings().lockRect = true;
  group->Settings().lockSize = false;
  // Turns the centring on, which puts its words into the first line of the status.
  editor->OnKeyDown('F');
  const std::string status = editor->FormatStatus();
  // The centring words carry no line end of their own, so the count follows them directly. Tabs
  // and spaces are part of the expected text.
  EXPECT_EQ(status.rfind("Force offset\t\t\t: Forcing groups centeredMax PartC              : 42\n", 0), 0u) << status;
  EXPECT_NE(status.find("Sprite\t                : spark.png\n"), std::string::npos);
  EXPECT_NE(status.find("Stretch Speed\t\t\t: (0.00), Force Rectangular, "), std::string::npos);

  // Printed at the centre with the help, not without it.
  const size_t before = FontManager::Instance().GetPrints().size();
  editor->Update(0.01f);
  ASSERT_EQ(FontManager::Instance().GetPrints().size(), before + 1);
  EXPECT_EQ(FontManager::Instance().GetPrints().back().text, editor->FormatStatus());
  // H hides the help, and the status goes with it. The prints queued earlier stay in the list, so
  // an unchanged size means that this frame printed nothing.
  editor->OnKeyDown('H');
  editor->Update(0.01f);
  EXPECT_EQ(FontManager::Instance().GetPrints().size(), before + 1);
}

TEST_F(PartEditorTest, F9WritesTheSystemThatLoadsBackAndASystemWithoutGroupsWritesNothing) {
  std::unique_ptr<PartEditor> editor = OpenEditor();
  // The answers stand in for the file dialog: the next save or load takes its name from here, so
  // they must be set before the key is pressed.
  answers_ = {"empty.p2d"};
  editor->OnKeyDown(kPartKeyF9);
  EXPECT_FALSE(DiskFileExists("empty.p2d"));
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Could not save empty.p2d")) << "told, not passed for a save";

  ASSERT_TRUE(editor->LoadSystem(kTwoGroupsFile));
  answers_ = {"saved.p2d"};
  editor->OnKeyDown(kPartKeyF9);
  ASSERT_TRUE(DiskFileExists("saved.p2d"));
  // The name is part of the text searched for, because the error about empty.p2d may still be in
  // the log.
  EXPECT_FALSE(log_.Contains(MSG_ERROR, "Could not save saved.p2d"));
  Part2DSystem reread;
  ASSERT_TRUE(reread.Load("saved.p2d"));
  ASSERT_EQ(reread.GetGroupCount(), 2);
  // The 50 and the 0.03 come from the fixture's file with two groups: MaxC of the first and
  // GenRate of the second.
  EXPECT_EQ(reread.GetGroup(0)->GetCapacity(), 50);
  EXPECT_NEAR(reread.GetGroup(1)->Settings().genRate, 0.03f, 1e-6f);
  // The system that was read back is saved again and the two files are compared byte for byte.
  // This also covers the settings that are not checked one by one, as a value lost on the way
  // would change the text.
  ASSERT_TRUE(reread.SaveToFile("again.p2d"));
  EXPECT_EQ(ReadPartFileText("again.p2d"), ReadPartFileText("saved.p2d")) << "the same groups";
}

TEST_F(PartEditorTest, F10TakesOnlyAFileWithGroupsAndForgetsTheCurrentGroup) {
  std::unique_ptr<PartEditor> editor = OpenEditor();
  AddCurrentGroup(*editor);
  // Kept to compare addresses: after a failed load the editor must still hold the same object, not
  // an equal new one.
  const Part2DSystem* edited = editor->GetSystem();
  dir_.Write("broken.p2d", "Part2D = { { MaxC = ");
  dir_.Write("numbers.p2d", "Part2D = 5");
  // Four ways to fail: a table without groups, a script that breaks off in the middle, a value
  // that is not a table, and no file at all. After each one the edited group must still be there
  // and be current, so the file has to be judged before the old system is given up.
  for (const char* file : {kNoGroupsFile, "broken.p2d", "numbers.p2d", "missing.p2d"}) {
    answers_ = {file};
    editor->OnKeyDown(kPartKeyF10);
    EXPECT_EQ(editor->GetSystem(), edited) << file;
    EXPECT_EQ(editor->GetSystem()->GetGroupCount(), 1) << file;
    EXPECT_NE(editor->GetCurrentGroup(), nullptr) << file;
    EXPECT_TRUE(log_.Contains(MSG_ERROR, std::string("Could not load ") + file)) << file;
  }

  answers_ = {kTwoGroupsFile};
  editor->OnKeyDown(kPartKeyF10);
  EXPECT_FALSE(log_.Contains(MSG_ERROR, std::string("Could not load ") + kTwoGroupsFile));
  ASSERT_EQ(editor->GetSystem()->GetGroupCount(), 2);
  EXPECT_TRUE(editor->OwnsSystem());
  // The current group belonged to the system before the load, so keeping the pointer would leave
  // it on a group that is no longer edited.
  EXPECT_EQ(editor->GetCurrentGroup(), nullptr);
  EXPECT_FLOAT_EQ(editor->GetSystem()->GetPosition().x, 0.5f);
  // The emitter has to point at the loaded system. One still tied to the old system would feed the
  // wrong object and leave the new groups empty.
  EXPECT_EQ(editor->GetEmitter()->GetSystem(), editor->GetSystem());
  EXPECT_EQ(editor->GetEmitter()->GetKind(), Part2DEmitter::kContinuous);
  // A frame of 0.05 seconds is five of the emitter's 0.01 second intervals, long enough for
  // particles to appear.
  editor->Update(0.05f);
  EXPECT_TRUE(editor->GetSystem()->HasLiveParticles()) << "the new emitter feeds the loaded system";
}

TEST_F(PartEditorTest, WithoutAnEditorTheSceneNeitherSavesNorLoads) {
  // The fixture does not open an editor by itself, and this test does not call OpenEditor, so no
  // editor is current here. The three calls must then report failure, and the save must leave no
  // file behind.
  part2d::PartScene scene;
  EXPECT_FALSE(scene.Save("nothing.p2d"));
  EXPECT_FALSE(scene.Load(kTwoGroupsFile));
  EXPECT_FALSE(scene.Clear());
  EXPECT_FALSE(DiskFileExists("nothing.p2d"));
}

TEST_F(PartEditorTest, OnAnEntrysSystemALoadFillsTheEntrysObjectWhichItKeepsDrawing) {
  graphics_.AddImage("spark.png", 32, 32);
  cutscene::P2DVFX entry;
  Part2DSystem* system = entry.GetSystem();
  {
    // The host owns the editor, and the editor works on the entry's system without owning it. The
    // inner scope destroys both while the entry lives on.
    editor::EntryEditorHost host(entry, std::make_unique<PartEditor>(system));
    auto& editor = static_cast<PartEditor&>(host.GetEditor());
    UseDialogs(editor);
    EXPECT_EQ(editor.GetSystem(), system);
    EXPECT_FALSE(editor.OwnsSystem());
    answers_ = {kTwoGroupsFile};
    editor.OnKeyDown(kPartKeyF10);
    // An editor with its own system may exchange the object on a load. Here the entry keeps using
    // its own pointer, so the groups must be filled into the same object.
    EXPECT_EQ(editor.GetSystem(), system) << "the entry's object, filled";
    EXPECT_EQ(system->GetGroupCount(), 2);
    EXPECT_FALSE(editor.OwnsSystem());
  }
  // The editor gone, the entry goes on with the loaded groups.
  ASSERT_EQ(entry.GetSystem(), system);
  EXPECT_EQ(system->GetGroupCount(), 2);
  // Time now passes through the entry and not through the editor, so live particles show that the
  // entry can run the loaded groups alone.
  entry.Tick(0.1f, false);
  EXPECT_TRUE(system->HasLiveParticles());
}

TEST_F(PartEditorTest, TheP2DVFXMakerOpensTheEditorOnTheEntrysSystemOnly) {
  // Without an installed maker the entry has nothing to build its editor with. The fixture's
  // destructor resets the makers, so the entry made here does not reach other tests.
  cutscene::VFXEntryEditorMakers::Install(cutscene::P2DVFX::kTypeKey, &part2d::MakeP2DEntryEditor);
  cutscene::P2DVFX entry;
  entry.ToggleEditor();
  ASSERT_TRUE(entry.IsEditing());
  ASSERT_NE(PartEditor::GetCurrent(), nullptr);
  EXPECT_EQ(PartEditor::GetCurrent()->GetSystem(), entry.GetSystem());
  input::KeyState tab;
  tab.code = PartEditor::kKeyTab;
  tab.down = true;
  entry.OnKeyDown(tab);
  // A new editor starts on continuous, so a single TAB that has passed through the entry shows as
  // follow.
  EXPECT_EQ(PartEditor::GetCurrent()->GetEmitter()->GetKind(), Part2DEmitter::kFollow) << "keys reach the editor";
  entry.ToggleEditor();
  EXPECT_EQ(PartEditor::GetCurrent(), nullptr);
  // Closing destroys the editor, which did not own the system, so the entry must still have it.
  EXPECT_NE(entry.GetSystem(), nullptr) << "the entry's system stays the entry's";
}

TEST_F(PartEditorTest, AGroupRectangleIsTheBirthBoxGrownByTwentyPixels) {
  std::unique_ptr<PartEditor> editor = OpenEditor();
  Vec2 min, max;
  EXPECT_FALSE(editor->GetGroupRect(0, &min, &max));
  AddCurrentGroup(*editor, Vec2(0.1f, 0.0f), Vec2(0.05f, 0.02f));
  ASSERT_TRUE(editor->GetGroupRect(0, &min, &max));
  // The group's centre is 0.5 + 0.1 = 0.6. From it go the half birth box of 0.05 and 20 of 1000
  // pixels, 0.02, which gives 0.53. Downwards 20 of 500 pixels are 0.04, so the lower edge is 0.5
  // + 0.02 + 0.04 = 0.56.
  EXPECT_NEAR(min.x, 0.6f - 0.05f - 0.02f, 1e-6f);
  EXPECT_NEAR(max.y, 0.5f + 0.02f + 0.04f, 1e-6f);
  // There is one group, so 1 is just past the end and -1 just before the start. Both must be
  // refused and not used as an index.
  EXPECT_FALSE(editor->GetGroupRect(1, &min, &max));
  EXPECT_FALSE(editor->GetGroupRect(-1, &min, &max));
}

TEST_F(PartEditorTest, ItDrawsTheCurrentGroupsCircleAndTheCrossAtTheSystem) {
  std::unique_ptr<PartEditor> editor = OpenEditor();
  editor->Render(Vec2(), 1.0f);
  dd::DDMan& shapes = dd::DDMan::Instance();
  EXPECT_TRUE(shapes.GetCircles().empty()) << "no current group, no circle";
  ASSERT_EQ(shapes.GetLines().size(), 2u);
  // The first line is the level one, 4 pixels to each side (4 / 1000 = 0.004). The second is
  // upright, 5 pixels up and down (5 / 500 = 0.01).
  EXPECT_NEAR(shapes.GetLines()[0].from.x, 0.5f - 0.004f, 1e-6f);
  EXPECT_NEAR(shapes.GetLines()[0].to.x, 0.5f + 0.004f, 1e-6f);
  EXPECT_NEAR(shapes.GetLines()[1].from.y, 0.5f - 0.01f, 1e-6f);
  EXPECT_NEAR(shapes.GetLines()[1].to.y, 0.5f + 0.01f, 1e-6f);
  EXPECT_EQ(shapes.GetLines()[0].colour, 0xFFFF0000u);
  const FontManager::PrintEntry& label = FontManager::Instance().GetPrints().back();
  EXPECT_EQ(label.text, "System center");
  // The shapes pile up until they are cleared, so the count of circles below starts from an empty
  // list.
  shapes.Clear();

  AddCurrentGroup(*editor, Vec2(0.1f, 0.1f));
  editor->Render(Vec2(0.3f, 0.2f), 2.0f);
  ASSERT_EQ(shapes.GetCircles().size(), 1u);
  const dd::Circle2D& circle = shapes.GetCircles()[0];
  // The view's position is taken off first and the scale applied after. The group is at (0.6,
  // 0.6), so x is (0.6 - 0.3) * 2 = 0.6 and y is (0.6 - 0.2) * 2 = 0.8.
  EXPECT_NEAR(circle.centre.x, 0.6f, 1e-5f);
  EXPECT_NEAR(circle.centre.y, 0.8f, 1e-5f);
  EXPECT_NEAR(circle.radius, 0.06f, 1e-6f);
  EXPECT_EQ(circle.colour, 0xFFFF0000u);
}

// The rooms' F3, as the editor library installs it: a new empty system each time, drawn at the
// screen's centre with the room's overlay.
class PartRoomDeveloperOptions : public hom::HOMSysOpt {
 public:
  bool IsDeveloperMode() override { return true; }
};

TEST_F(PartEditorTest, F3InARoomOpensTheEditorOnANewSystemThatTheRoomDrawsAndF3ClosesIt) {
  // The options are not handed to the room. They are declared before it, so they exist when F3 is
  // pressed and are destroyed after it.
  PartRoomDeveloperOptions options;
  part2d::InstallParticleEditors();
  hom::HOMRoom room;
  room.OnEditorKeyDown(hom::HOMRoom::kKeyF3);
  ASSERT_NE(room.GetParticleEditor(), nullptr);
  PartEditor* first = PartEditor::GetCurrent();
  ASSERT_NE(first, nullptr);
  // Marks the first system with a group. The count of 0 after the editor is opened again then
  // proves that the system is a new one.
  first->GetSystem()->AddGroup();
  room.Update(0.01f);
  room.RenderOverlay(Vec2(), 1.0f);
  ASSERT_GE(dd::DDMan::Instance().GetLines().size(), 2u);
  EXPECT_NEAR(dd::DDMan::Instance().GetLines()[0].from.y, 0.5f, 1e-6f) << "the cross at the centre";
  room.OnEditorKeyDown(hom::HOMRoom::kKeyF3);
  EXPECT_EQ(room.GetParticleEditor(), nullptr);
  EXPECT_EQ(PartEditor::GetCurrent(), nullptr);
  room.OnEditorKeyDown(hom::HOMRoom::kKeyF3);
  ASSERT_NE(PartEditor::GetCurrent(), nullptr);
  EXPECT_EQ(PartEditor::GetCurrent()->GetSystem()->GetGroupCount(), 0) << "a new empty system";
  // Closes the second editor before the room and the options go out of scope.
  room.OnEditorKeyDown(hom::HOMRoom::kKeyF3);
}

}  // namespace
