// The physics-puzzle system: its file read and written, IDs, selection and raising, the object
// editor through the library's slot, solving, culling, and files that are broken.
#include "minigames/puzzle/puzzle.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/log.h"
#include "tests/minigames/puzzle/puzzle_fixture.h"

namespace {

using PuzzleJournal = std::vector<std::string>;

// Two volumes (the first with a rectangle swapped on x and one swapped on y), a path, a path of
// one node, and five probes: one without ID, two sharing ID 1, one that takes no volumes, links
// to a volume the file does not hold.
const char* const kPuzzleFile = R"(
Volumes = {
  { ID = 3, Volumes = {
      { Min = { 0.1, 0.1 }, Max = { 0.3, 0.3 } },
      { Min = { 0.5, 0.1 }, Max = { 0.4, 0.2 } },
      { Min = { 0.6, 0.5 }, Max = { 0.7, 0.4 } } } },
  { ID = 7, Volumes = { { Min = { 0.6, 0.6 }, Max = { 0.9, 0.9 } } } },
}
Paths = {
  { ID = 2, Spline = { { Pos = { 0.1, 0.5 } }, { Pos = { 0.5, 0.5 } }, { Pos = { 0.9, 0.6 } } } },
  { ID = 4, Spline = { { Pos = { 0.2, 0.2 } } } },
}
Objects = {
  { Type = "probe", ID = 1, Pos = { 0.2, 0.2 }, Size = { 0.05, 0.04 }, Pivot = { 0.2, 0.1 }, Rotation = 30,
    SnapDistance = 0.02, Weight = 5, Volumes = { { ID = 3, Correct = true }, { ID = 7 }, { ID = 99 } } },
  { Type = "PROBE", Pos = { 0.4, 0.4 }, Size = { 0.1, 0.1 } },
  { Type = "probe", ID = 1, Pos = { 0.6, 0.6 }, Size = { 0.1, 0.1 }, Volumes = { { ID = 7, Correct = 1 } } },
  { Type = "probe_fixed", Pos = { 0.7, 0.7 }, Size = { 0.1, 0.1 }, Volumes = { { ID = 7, Correct = true } } },
  { Type = "probe", ID = 4, Weight = -2 },
}
)";

// Everything the file gives, one line per element.
std::string DescribePuzzle(const PuzzleSystem& system) {
  // The stream prints six significant digits, so 0.1f comes out as "0.1" and two descriptions can
  // match although their floats differ slightly further down.
  std::ostringstream text;
  for (const PuzzleVolume* volume : system.GetVolumes()) {
    text << "volume " << volume->GetID();
    // Corners are printed as stored, without sorting them, so a rectangle swapped on x shows its
    // larger x first.
    for (const PuzzleVolume::Rect& rect : volume->GetRects()) {
      text << " [" << rect.min.x << "," << rect.min.y << " " << rect.max.x << "," << rect.max.y << "]";
    }
    text << "\n";
  }
  for (const PuzzlePath* path : system.GetPaths()) {
    text << "path " << path->GetID();
    for (int i = 0; i < path->GetCurve().GetNodeCount(); ++i) {
      const Vec2 p = path->GetCurve().GetNode(i)->position;
      text << " " << p.x << "," << p.y;
    }
    text << "\n";
  }
  for (const PuzObjBase* object : system.GetObjects()) {
    // The cast is unchecked: this function is only for systems whose objects all come from the
    // probe kinds.
    const auto& probe = static_cast<const PuzzleProbe&>(*object);
    // The turn is printed as angle/target, so "30/30" is an object that was loaded already
    // standing at its target angle.
    text << "object " << probe.GetTypeName() << " " << probe.GetID() << " " << probe.GetPosition().x << ","
         << probe.GetPosition().y << " " << probe.GetSize().x << "," << probe.GetSize().y << " "
         << probe.GetPivot().x << "," << probe.GetPivot().y << " " << probe.GetTurn().angle << "/"
         << probe.GetTurn().target << " " << probe.GetSnapDistance() << " w" << probe.weight;
    for (const PuzObjBase::VolumeLink& link : probe.GetLinks()) {
      // "+" marks a link whose volume is a correct place for the object, "-" one that is merely
      // allowed to be linked.
      text << " link " << link.volume->GetID() << (link.correct ? "+" : "-");
    }
    text << "\n";
  }
  return text.str();
}

class PuzzleSystemTest : public PuzzleFixture {};

TEST_F(PuzzleSystemTest, AFileReadWrittenAndReadAgainGivesTheSamePuzzle) {
  PuzzleSystem system;
  ASSERT_TRUE(LoadText(system, "gears", kPuzzleFile));
  const std::string loaded = DescribePuzzle(system);
  // The rectangle swapped on y is gone, the one swapped on x stays; unknown volumes and the
  // volumes of a kind that takes none are not linked; the file's numbers land where they belong.
  EXPECT_EQ(loaded,
            "volume 3 [0.1,0.1 0.3,0.3] [0.5,0.1 0.4,0.2]\n"
            "volume 7 [0.6,0.6 0.9,0.9]\n"
            "path 2 0.1,0.5 0.5,0.5 0.9,0.6\n"
            "path 4\n"
            "object probe 1 0.2,0.2 0.05,0.04 0.2,0.1 30/30 0.02 w5 link 3+ link 7-\n"
            "object PROBE 0 0.4,0.4 0.1,0.1 0,0 0/0 -1 w0\n"
            "object probe 1 0.6,0.6 0.1,0.1 0,0 0/0 -1 w0 link 7+\n"
            "object probe_fixed 2 0.7,0.7 0.1,0.1 0,0 0/0 -1 w0\n"
            "object probe 4 0,0 0,0 0,0 0/0 -1 w-2\n");

  // Save is given the full path inside the temporary folder, while Load below takes a path
  // relative to the game folder; both name the same file.
  ASSERT_TRUE(system.Save(dir_.File("puzzle/saved.lua")));
  const std::string saved = ReadFileBytes(dir_.File("puzzle/saved.lua"));
  // find() returns the first match, which matters because "Volumes = " also occurs inside volumes
  // and objects.
  const size_t volumes = saved.find("Volumes = ");
  const size_t paths = saved.find("Paths = ");
  const size_t objects = saved.find("Objects = ");
  // One check covers all three sections: npos is the largest size_t, so once objects is a real
  // position, the two comparisons below also fail if volumes or paths was not found.
  ASSERT_NE(objects, std::string::npos);
  EXPECT_LT(volumes, paths);
  EXPECT_LT(paths, objects);

  PuzzleSystem again;
  ASSERT_TRUE(again.Load("puzzle/saved.lua"));
  // The path without nodes is not written; the rest comes back as it was.
  std::string expected = loaded;
  // 7 is the length of "path 4\n", the line break included.
  expected.erase(expected.find("path 4\n"), 7);
  EXPECT_EQ(DescribePuzzle(again), expected);
}

TEST_F(PuzzleSystemTest, APathOfOneNodeAndAVolumeWithoutRectanglesAreNotSaved) {
  PuzzleSystem system;
  ASSERT_TRUE(LoadText(system, "gears", kPuzzleFile));
  // Path 4 had a single node in the file and was loaded with none, so this gives it exactly one,
  // still too few to be saved.
  system.FindPath(4)->GetCurve().AddNode(Vec2(0.3f, 0.3f));
  PuzzleVolume* seven = system.FindVolume(7);
  // Volume 7 has just this rectangle; taking the last one away marks the volume as removed but
  // does not delete it yet.
  seven->RemoveRect(&seven->GetRects().front());
  EXPECT_TRUE(seven->IsRemoved());
  // The objects let go of it at once.
  EXPECT_EQ(Probe(system, 0).GetLinks().size(), 1u);
  // Object 0 was linked to volumes 3 and 7 and keeps the first; object 2 was linked to 7 alone and
  // is left with nothing.
  EXPECT_TRUE(Probe(system, 2).GetLinks().empty());
  ASSERT_TRUE(system.Save(dir_.File("puzzle/saved.lua")));

  PuzzleSystem again;
  ASSERT_TRUE(again.Load("puzzle/saved.lua"));
  EXPECT_EQ(again.FindVolume(7), nullptr);
  EXPECT_EQ(again.FindPath(4), nullptr);
  EXPECT_NE(again.FindPath(2), nullptr);
  EXPECT_EQ(DescribePuzzle(again).find("link 7"), std::string::npos);
  // The system deletes the removed volume at its next update.
  system.Update(0.1f);
  // From this update on the pointer seven is dangling, so the volume is looked up by its ID
  // instead.
  EXPECT_EQ(system.FindVolume(7), nullptr);
  EXPECT_NE(system.FindVolume(3), nullptr);
}

TEST_F(PuzzleSystemTest, AnimationNamesAreWrittenPerStateAndTheSharedKeyReadsBackOnce) {
  PuzzleSystem system;
  ASSERT_TRUE(LoadText(system, "vis", R"(Objects = {
    { Type = "probe", ID = 0, Vis = "probevis", idle = "rest", moving = "run" } })"));
  PuzObjBase& object = Probe(system, 0);
  // The file named only states 0 ("rest") and 3 ("run"); this adds state 1, which shares its key
  // with state 0.
  object.SetAnimName(1, "lifted");
  ASSERT_TRUE(system.Save(dir_.File("puzzle/saved.lua")));
  const std::string saved = ReadFileBytes(dir_.File("puzzle/saved.lua"));
  // States 0 and 1 both write "idle"; states without a name write state 0's.
  EXPECT_NE(saved.find("idle = \"rest\""), std::string::npos);
  EXPECT_NE(saved.find("idle = \"lifted\""), std::string::npos);
  // "start" belongs to a state that was never named, so it is written with state 0's "rest".
  EXPECT_NE(saved.find("start = \"rest\""), std::string::npos);
  EXPECT_NE(saved.find("moving = \"run\""), std::string::npos);
  EXPECT_NE(saved.find("Vis = \"probevis\""), std::string::npos);

  PuzzleSystem again;
  ASSERT_TRUE(again.Load("puzzle/saved.lua"));
  const PuzzleVis* visual = Probe(again, 0).GetVisual();
  ASSERT_NE(visual, nullptr);
  EXPECT_EQ(visual->GetKindName(), "probevis");
  // A Lua table holds one value per key, so only one of the two "idle" entries survives the
  // reading. It is "lifted", and states 0 and 1 both get it: the "rest" of state 0 does not
  // survive a save once state 1 has another name.
  EXPECT_EQ(visual->GetAnimName(0), "lifted");
  EXPECT_EQ(visual->GetAnimName(1), "lifted");
  EXPECT_EQ(visual->GetAnimName(3), "run");
}

TEST_F(PuzzleSystemTest, ObjectsWithoutIDTakeTheFirstFreeNumber) {
  // The second case shows that a gap is filled: with 0 and 2 taken, the new object gets 1, not 3.
  // The third shows that a negative ID counts as none and becomes 0, while two objects that both
  // ask for 5 keep it.
  const struct {
    const char* objects;
    std::vector<int> ids;
  } cases[] = {
      {"{ Type = 'probe' }, { Type = 'probe' }", {0, 1}},
      {"{ Type = 'probe', ID = 0 }, { Type = 'probe', ID = 2 }, { Type = 'probe' }", {0, 2, 1}},
      {"{ Type = 'probe', ID = 5 }, { Type = 'probe', ID = 5 }, { Type = 'probe', ID = -3 }", {5, 5, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.objects);
    PuzzleSystem system;
    ASSERT_TRUE(LoadText(system, "ids", std::string("Objects = { ") + c.objects + " }"));
    EXPECT_EQ(IDs(system), c.ids);
  }
}

TEST_F(PuzzleSystemTest, PlacesFarOffTheScreenAndTurnsPastTheBoundAreClampedWithOneLineEach) {
  const struct {
    const char* text;
    // Only the component out of range changes: a position of (1e30, 0.5) becomes (10000, 0.5). An
    // infinite rotation is not clamped to the bound but becomes 0, while the finite 1e300 of the
    // snap distance becomes 10000.
    const char* described;
    // Just the start of the message in some cases. The number in it is the element's place in its
    // list, counted from 1, not its ID: the path with ID 2 is reported as "path 1".
    const char* line;
    // Two in the case with both a bad rotation and a bad snap distance, as each key is reported on
    // its own.
    int lines;
  } cases[] = {
      // Their items are made in whole pixels of the object's place.
      {"Objects = { { Type = 'probe', ID = 1, Pos = { 1e30, 0.5 }, Size = { 0.1, 0.1 } } }",
       "object probe 1 10000,0.5 0.1,0.1 0,0 0/0 -1 w0\n",
       "puzzle/hostile.lua: object 1: \"Pos\" (1e+30, 0.5) is outside -10000 to 10000; using (10000, 0.5)", 1},
      {"Objects = { { Type = 'probe', ID = 1, Rotation = -1/0, SnapDistance = 1e300 } }",
       "object probe 1 0,0 0,0 0,0 0/0 10000 w0\n", "puzzle/hostile.lua: object 1: \"Rotation\" -inf is outside", 2},
      {"Paths = { { ID = 2, Spline = { { Pos = { 0, 0 } }, { Pos = { 0, -1e30 } } } } }", "path 2 0,0 0,-10000\n",
       "puzzle/hostile.lua: path 1: \"Pos\" (0, -1e+30) is outside", 1},
      {"Volumes = { { ID = 3, Volumes = { { Min = { -1e30, 0 }, Max = { 1, 1 } } } } }", "volume 3 [-10000,0 1,1]\n",
       "puzzle/hostile.lua: volume 1: \"Min\"", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The capture lasts for the whole test, so without this the counts would include the lines of
    // earlier cases.
    log_.Clear();
    PuzzleSystem system;
    ASSERT_TRUE(LoadText(system, "hostile", c.text));
    EXPECT_EQ(DescribePuzzle(system), c.described);
    EXPECT_EQ(log_.Count(MSG_BADDATA, c.line), 1);
    // Together with the count above this shows that no further value was reported.
    EXPECT_EQ(log_.Count(MSG_BADDATA, "is outside"), c.lines);
  }
}

TEST_F(PuzzleSystemTest, APressSelectsTheTopObjectWhichTheUpdateRaisesToTheEnd) {
  PuzzleSystem system;
  ASSERT_TRUE(LoadText(system, "stack", R"(Objects = {
    { Type = "probe", ID = 0, Pos = { 0.5, 0.5 }, Size = { 0.2, 0.2 }, Vis = "probevis" },
    { Type = "probe", ID = 1, Pos = { 0.55, 0.5 }, Size = { 0.2, 0.2 }, Vis = "probevis" },
    { Type = "probe", ID = 2, Pos = { 0.1, 0.1 }, Size = { 0.1, 0.1 }, Vis = "probevis" } })"));
  // With every visual saying yes, the objects' own boxes must decide: object 2 is last in the list
  // and answers too, but lies away from the point that is pressed.
  for (PuzObjBase* object : system.GetObjects()) static_cast<PuzzleProbeVis*>(object->GetVisual())->answer = true;
  // The view: puzzle point = (0.1, 0) + screen point / 2.
  system.Render(Vec2(0.1f, 0.0f), 2.0f);
  // The press is converted with the view of the last Render, so that call has to come first. Here
  // (0.1, 0) + (0.9, 1.0) / 2 gives (0.55, 0.5), the centre of object 1 and also inside object 0,
  // which spans 0.4 to 0.6.
  system.OnMouseDown(left_, Vec2(0.9f, 1.0f));
  PuzObjBase* pressed = system.GetHeldObject();
  ASSERT_EQ(pressed, &Probe(system, 1));
  // The visual is asked about the puzzle point, 0.55, and not about the screen point, 0.9.
  EXPECT_FLOAT_EQ(static_cast<PuzzleProbeVis*>(pressed->GetVisual())->asked.back().x, 0.55f);
  // Removes the entries left by Render, so that only the update's order is compared.
  PuzzleProbeJournal().clear();
  system.Update(0.1f);
  // The objects update last to first; the selected one then goes to the top.
  EXPECT_EQ(PuzzleProbeJournal(), (PuzzleJournal{"update 2", "update 1", "update 0"}));
  EXPECT_EQ(IDs(system), (std::vector<int>{0, 2, 1}));
  // Probe() takes an index, not an ID: after the raising, index 2 is the selected object 1, in
  // state 1, and index 1 is object 2, still in state 0.
  EXPECT_EQ(Probe(system, 2).GetVisual()->GetState(), 1);
  EXPECT_EQ(Probe(system, 1).GetVisual()->GetState(), 0);
  // The search order of the seam: last to first finds the raised object first.
  EXPECT_EQ(system.FindObjectAt(Vec2(0.52f, 0.5f), PuzzleSystem::SearchOrder::kLastToFirst), pressed);
  // x = 0.52 lies in both boxes, 0.4 to 0.6 and 0.45 to 0.65, so the direction of the search alone
  // decides which object is returned.
  EXPECT_EQ(system.FindObjectAt(Vec2(0.52f, 0.5f), PuzzleSystem::SearchOrder::kFirstToLast), &Probe(system, 0));
  system.OnMouseUp(left_, Vec2(0.9f, 1.0f));
  EXPECT_EQ(system.GetHeldObject(), nullptr);
  // A press on nothing selects nothing.
  system.OnMouseDown(left_, Vec2(1.9f, 1.9f));
  // Through the same view the press at (1.9, 1.9) is (1.05, 0.95) in the puzzle, outside all three
  // boxes.
  EXPECT_EQ(system.GetHeldObject(), nullptr);
}

TEST_F(PuzzleSystemTest, KeyF4OpensTheObjectEditorThroughTheSlotAndTheOpenEditorTakesTheMouse) {
  int made = 0;
  // Declared before the system because an editor's destructor writes to it, and an editor still
  // open at the end is deleted together with the system.
  int deletions = 0;
  FakePuzzleObjectEditor* editor = nullptr;
  // The maker captures locals by reference and stays installed until the fixture's destructor
  // resets the slot, so nothing may open an editor after this test body ends.
  minigames::MinigameEditors::InstallPuzzleEditor([&](PuzzleSystem& system) {
    ++made;
    auto opened = std::make_unique<FakePuzzleObjectEditor>(system, deletions);
    // The system takes over the editor it is handed; this plain pointer is only for looking at the
    // counters while the editor is open.
    editor = opened.get();
    return opened;
  });
  PuzzleSystem system;
  AddProbe(system, 0, Vec2(0.5f, 0.5f), Vec2(0.2f, 0.2f));
  system.OnKeyDown(83);  // the letter S opens nothing
  EXPECT_EQ(made, 0);
  // Selects the object first, so that the check after the key shows that opening the editor drops
  // the selection.
  system.OnMouseDown(left_, Vec2(0.5f, 0.5f));
  ASSERT_NE(system.GetHeldObject(), nullptr);
  system.OnKeyDown(PuzzleSystem::kEditorKey);
  ASSERT_EQ(made, 1);
  EXPECT_EQ(system.GetEditor(), editor);
  EXPECT_EQ(system.GetHeldObject(), nullptr);

  // While it is open, presses, releases and the key change nothing.
  system.OnMouseDown(left_, Vec2(0.5f, 0.5f));
  EXPECT_EQ(system.GetHeldObject(), nullptr);
  // Selected directly, since a press no longer does it; the release that follows would clear the
  // selection if the editor were not open.
  system.SetSelected(&Probe(system, 0));
  system.OnMouseUp(left_, Vec2(0.5f, 0.5f));
  EXPECT_EQ(system.GetHeldObject(), &Probe(system, 0));
  system.OnKeyDown(PuzzleSystem::kEditorKey);
  EXPECT_EQ(made, 1);
  system.SetSelected(nullptr);

  system.Update(0.1f);
  system.Render(Vec2(), 1.0f);
  EXPECT_EQ(editor->updates, 1);
  EXPECT_EQ(editor->renders, 1);
  // Asked to close during its update, it is deleted once that update is over.
  editor->closeOnUpdate = true;
  system.Update(0.1f);
  // The editor is gone now and its pointer dangling, so only the counter outside it is read.
  // Exactly one deletion also shows that its destructor, which may call CloseEditor() itself, does
  // not cause a second one.
  EXPECT_EQ(deletions, 1);
  EXPECT_EQ(system.GetEditor(), nullptr);
  system.OnMouseDown(left_, Vec2(0.5f, 0.5f));
  // With the editor closed the mouse reaches the objects again.
  EXPECT_NE(system.GetHeldObject(), nullptr);
}

TEST_F(PuzzleSystemTest, AnEditorHandedOverIsTheCallersAndForgottenWhenItGoes) {
  int deletions = 0;
  PuzzleSystem system;
  EXPECT_EQ(system.OpenEditor(PuzzleSystem::EditorHolder::kCaller), nullptr);  // no maker: nothing
  minigames::MinigameEditors::InstallPuzzleEditor(
      [&](PuzzleSystem& owner) { return std::make_unique<FakePuzzleObjectEditor>(owner, deletions); });
  // With kCaller the editor comes back as the return value and belongs to the test, while the
  // system only remembers its address.
  std::unique_ptr<PuzzleSystemEditor> editor = system.OpenEditor(PuzzleSystem::EditorHolder::kCaller);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(system.GetEditor(), editor.get());
  system.Update(0.1f);
  // The system updates the editor although it does not own it.
  EXPECT_EQ(static_cast<FakePuzzleObjectEditor&>(*editor).updates, 1);
  // The destructor finds itself still registered and calls CloseEditor(), which must forget the
  // address without deleting the object a second time.
  editor.reset();
  EXPECT_EQ(deletions, 1);
  EXPECT_EQ(system.GetEditor(), nullptr);
  // One the system holds goes with the system.
  system.OpenEditor(PuzzleSystem::EditorHolder::kSystem);
  ASSERT_NE(system.GetEditor(), nullptr);
  // Takes the maker out of the slot, so that the next request has nothing to make an editor with.
  minigames::MinigameEditors::Reset();
  EXPECT_EQ(system.OpenEditor(PuzzleSystem::EditorHolder::kSystem), nullptr);
}

TEST_F(PuzzleSystemTest, SolvingGoesInListOrderAndStopsAtTheFirstFailure) {
  PuzzleSystem system;
  // An empty system counts as solved, yet SolveNext() returns false because there is no object
  // left for it to solve.
  EXPECT_TRUE(system.IsSolved());
  EXPECT_FALSE(system.SolveNext());
  // Already correct, so SolveNext() passes over it and the journal starts with "solve 1".
  AddProbe(system, 0, Vec2(), Vec2()).correct = true;
  AddProbe(system, 1, Vec2(), Vec2());
  AddProbe(system, 2, Vec2(), Vec2());
  EXPECT_FALSE(system.IsSolved());
  EXPECT_TRUE(system.SolveNext());
  EXPECT_EQ(PuzzleProbeJournal(), PuzzleJournal{"solve 1"});
  EXPECT_TRUE(Probe(system, 1).correct);
  // One call solves one object; the next incorrect one waits for another call.
  EXPECT_FALSE(Probe(system, 2).correct);

  PuzzleSystem stuck;
  AddProbe(stuck, 0, Vec2(), Vec2());
  AddProbe(stuck, 1, Vec2(), Vec2()).solvable = false;
  AddProbe(stuck, 2, Vec2(), Vec2());
  // The journal is shared by both systems and still holds "solve 1" from the first.
  PuzzleProbeJournal().clear();
  EXPECT_FALSE(stuck.SolveAll());
  // Object 1 is asked and refuses, which ends the run: object 2 is never asked although it could
  // be solved.
  EXPECT_EQ(PuzzleProbeJournal(), (PuzzleJournal{"solve 0", "solve 1"}));
  EXPECT_FALSE(Probe(stuck, 2).correct);
  EXPECT_FALSE(stuck.IsSolved());
  Probe(stuck, 1).solvable = true;
  // A failed run can be taken up again: object 0 kept its solved state, and now that object 1
  // gives way the rest follows.
  EXPECT_TRUE(stuck.SolveAll());
  EXPECT_TRUE(stuck.IsSolved());
}

TEST_F(PuzzleSystemTest, ObjectsFarOffTheViewAreNotDrawn) {
  PuzzleSystem system;
  // Positions are in screens, with the view covering 0 to 1. The objects about half a screen past
  // the left or the bottom edge are still drawn, those about one and a half screens past it are
  // not.
  AddProbe(system, 0, Vec2(-1.5f, 0.5f), Vec2(0.1f, 0.1f));
  AddProbe(system, 1, Vec2(-0.5f, 0.5f), Vec2(0.1f, 0.1f));
  AddProbe(system, 2, Vec2(0.5f, 2.6f), Vec2(0.1f, 0.1f));
  AddProbe(system, 3, Vec2(0.5f, 1.6f), Vec2(0.1f, 0.1f));
  system.Render(Vec2(), 1.0f);
  // The journal also shows that drawing follows the list from first to last, the opposite of the
  // update order.
  EXPECT_EQ(PuzzleProbeJournal(), (PuzzleJournal{"render 1", "render 3"}));
  // The view moved a screen to the left brings the first one within reach.
  PuzzleProbeJournal().clear();
  system.Render(Vec2(-1.0f, 0.0f), 1.0f);
  // Object 0 now stands at -0.5 of the view and is drawn. Object 3 has moved to 1.5, half a screen
  // past the right edge, and stays within reach, while object 2 is still too far down.
  EXPECT_EQ(PuzzleProbeJournal(), (PuzzleJournal{"render 0", "render 1", "render 3"}));
}

TEST_F(PuzzleSystemTest, ResetReloadsTheLastFile) {
  PuzzleSystem system;
  ASSERT_TRUE(LoadText(system, "gears", kPuzzleFile));
  // A moved object and an added one: the reset has to undo both changes.
  Probe(system, 0).SetPosition(Vec2(0.9f, 0.9f));
  AddProbe(system, 9, Vec2(), Vec2());
  system.Reset();
  // The IDs of the file's five objects in file order, the two given out while loading (0 and 2)
  // included; the added 9 is gone.
  EXPECT_EQ(IDs(system), (std::vector<int>{1, 0, 1, 2, 4}));
  EXPECT_EQ(Probe(system, 0).GetPosition().x, 0.2f);
  EXPECT_EQ(system.GetTypeName(), "puzzle");
}

TEST_F(PuzzleSystemTest, RemovedObjectsAreDeletedAndLeaveNoSelectionBehind) {
  PuzzleSystem system;
  AddProbe(system, 0, Vec2(0.5f, 0.5f), Vec2(0.2f, 0.2f));
  AddProbe(system, 1, Vec2(0.1f, 0.1f), Vec2(0.1f, 0.1f));
  system.OnMouseDown(left_, Vec2(0.5f, 0.5f));
  // This only sets a mark; the deletion comes with the update. The object is still held at that
  // moment, so the system has to drop its selection too or it would keep a pointer to a deleted
  // object.
  Probe(system, 0).SetRemoved(true);
  system.Update(0.1f);
  EXPECT_EQ(IDs(system), std::vector<int>{1});
  EXPECT_EQ(system.GetHeldObject(), nullptr);
}

TEST_F(PuzzleSystemTest, ALinkToAVolumeWithoutRectanglesGoesWithTheVolume) {
  PuzzleSystem system;
  ASSERT_TRUE(LoadText(system, "empty", R"(Volumes = { { ID = 5 }, { ID = 6, Volumes = { { Min = { 0, 0 }, Max = { 1, 1 } } } } }
    Objects = { { Type = "probe", Volumes = { { ID = 5, Correct = true }, { ID = 6 } } } })"));
  // Volume 5 was loaded without rectangles and is cleared away by the first update, not by the
  // load.
  system.Update(0.1f);
  EXPECT_EQ(system.FindVolume(5), nullptr);
  ASSERT_EQ(Probe(system, 0).GetLinks().size(), 1u);
  // The link is compared by address, so it must point to the very volume that the system still
  // holds.
  EXPECT_EQ(Probe(system, 0).GetLinks()[0].volume, system.FindVolume(6));
  EXPECT_TRUE(system.Save(dir_.File("puzzle/saved.lua")));
}

TEST_F(PuzzleSystemTest, BrokenFilesLoadWhatTheyCan) {
  PuzzleSystem system;
  // The text breaks off in the middle of a table, so the script does not even compile and the load
  // fails as a whole.
  EXPECT_FALSE(LoadText(system, "broken", "Objects = { { Type = "));
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "\t Error loading Puzzle system object puzzle/broken.lua"));
  EXPECT_FALSE(system.Load("puzzle/missing.lua"));
  // Neither the broken nor the missing file leaves an object behind.
  EXPECT_TRUE(system.GetObjects().Items().empty());

  ASSERT_TRUE(LoadText(system, "odd", R"(
    Volumes = { 5, "x", { ID = 1, Volumes = { 3, { Min = { 0, 0 }, Max = { 1, 1 } } } } }
    Paths = "none"
    Objects = { "stone", { Type = "lever" }, { Type = "probe", Vis = "hologram" }, 7,
                { Type = "probe", Volumes = { "x", { ID = 12 }, { Correct = true } } } })"));
  // An unknown object kind costs the whole object, whereas an unknown visual kind costs only the
  // visual and the object stays.
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "unable to create physics object lever"));
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "unable to create visual object hologram"));
  EXPECT_EQ(system.GetVolumes().Count(), 1u);
  // The 3 in the list is no table and is passed over; the rectangle after it still counts.
  EXPECT_EQ(system.GetVolumes().Items()[0]->GetRects().size(), 1u);
  EXPECT_EQ(system.GetPaths().Count(), 0u);
  // Of the five entries "stone" and 7 are no tables and "lever" is no known kind, which leaves the
  // two probes.
  ASSERT_EQ(system.GetObjects().Count(), 2u);
  EXPECT_EQ(Probe(system, 0).GetVisual(), nullptr);
  // None of its three entries makes a link: one is a string, one names a volume that does not
  // exist and one has no ID.
  EXPECT_TRUE(Probe(system, 1).GetLinks().empty());
}

}  // namespace
