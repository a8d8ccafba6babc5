// The physics-puzzle editors with the editor tools installed, over a puzzle game in a room of two
// puzzle items: opening with an object editor on the first system, F4 passing it from system to
// system, pieces that stand still while it is open, closing, keys after closing, paths from
// finished curves, and the overlays the object editor's brushes draw.
#include "editor/minigames/hom_puzzle_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/spline2d.h"
#include "editor/editor_dev_tools.h"
#include "editor/minigames/hom_puzzle_object_editor.h"
#include "graphics/dd_man.h"
#include "hom/data/minigame_data.h"
#include "hom/items/kinds/hom_item_puzzle.h"
#include "hom/rooms/hom_room.h"
#include "minigames/minigame_editors.h"
#include "minigames/puzzle/hom_minigame_puzzlebase.h"
#include "minigames/puzzle/puzobj_kinds.h"
#include "minigames/puzzle/puzzle.h"
#include "tests/editor/editor_test_fixture.h"
#include "ui/input/keyboard_manager.h"
#include "ui/input/mouse_manager.h"

namespace {

using hom::HOMMinigamePuzzleBase;
using hom::HOMPuzzleEditor;
using hom::HOMPuzzleObjectEditor;

// Codes as the tests send them. 115 is F4 and passes the object editor on; 112 closes an open
// puzzle editor, as the dragging test shows.
constexpr int kKeyEditor = 112;
constexpr int kKeyNext = 115;
constexpr float kFrame = 0.1f;

// Two volumes and two paths (IDs 0 and 2) around a pickup linked to both, a slider on path 0 and
// a pivot.
constexpr const char* kWorkshop = R"(Volumes = {
  { ID = 0, Volumes = { { Min = { 0.6, 0.6 }, Max = { 0.8, 0.8 } } } },
  { ID = 1, Volumes = { { Min = { 0.1, 0.6 }, Max = { 0.2, 0.7 } }, { Min = { 0.2, 0.6 }, Max = { 0.3, 0.7 } } } } }
Paths = { { ID = 0, Spline = { { Pos = { 0.1, 0.1 } }, { Pos = { 0.9, 0.1 } } } },
  { ID = 2, Spline = { { Pos = { 0.1, 0.9 } }, { Pos = { 0.9, 0.9 } } } } }
Objects = {
  { Type = "pickup", Pos = { 0.3, 0.5 }, Size = { 0.1, 0.1 }, Volumes = { { ID = 0, Correct = true }, { ID = 1 } } },
  { Type = "slider", Pos = { 0.5, 0.3 }, Size = { 0.1, 0.1 }, Path = { ID = 0 } },
  { Type = "pivot", Pos = { 0.7, 0.3 }, Size = { 0.1, 0.1 }, Pivot = { 0.7, 0.3 }, InitialRotation = 0, TargetRotation = 90 } })";

// The game "works" in a room of its own with the puzzle items "workshop" and "shed", on the
// 1000 × 500 screen.
class PuzzleEditorTest : public EditorTest {
 protected:
  // Order matters here: the object kinds, the system maker and both scripts are in place before
  // AddPuzzle creates the items that depend on them. The script names match the item names, so
  // "workshop" goes with puzzle/workshop.lua.
  PuzzleEditorTest() {
    RegisterPuzObjKinds(PuzObjFactory::Instance());
    hom::HOMItemPuzzle::SetSystemMaker(&PuzzleSystem::Make);
    dir_.Write("puzzle/workshop.lua", kWorkshop);
    dir_.Write("puzzle/shed.lua", "Objects = { { Type = 'pivot', Pos = { 0.5, 0.5 }, Size = { 0.2, 0.2 } } }");
    // The workshop is added first, which makes its system the one a freshly opened editor starts
    // on; the shed comes second.
    workshop_ = AddPuzzle("workshop");
    shed_ = AddPuzzle("shed");
    editor::InstallEditorTools();
    record_.Name = "works";
    record_.Type = "puzzle";
    // The game is given plain pointers to room_ and record_, so both have to outlive it.
    game_ = std::make_unique<HOMMinigamePuzzleBase>(&room_);
    game_->Setup(&record_);
  }
  // The mouse, the editor registry, the factory and the draw lists are singletons shared with
  // later tests, so each is put back here. The button is released and the pointer returned to the
  // origin first, then the game goes before the editor registry is reset.
  ~PuzzleEditorTest() override {
    Mouse().ButtonUp(0, 0);
    Mouse().MouseMove(0, Vec2(0.0f, 0.0f));
    game_.reset();
    minigames::MinigameEditors::Reset();
    hom::HOMItemPuzzle::SetSystemMaker(nullptr);
    PuzObjFactory::Instance().Clear();
    dd::DDMan::Instance().Clear();
  }

  static input::MouseManager& Mouse() { return input::MouseManager::Instance(); }
  // The room takes ownership of the item. The plain pointer is read before the move, because the
  // unique_ptr is empty afterwards, and it stays valid for as long as the room keeps the item.
  hom::HOMItemPuzzle* AddPuzzle(const std::string& name) {
    auto item = std::make_unique<hom::HOMItemPuzzle>(&room_);
    item->Init(name, std::string(), 0, 0, 100, 100, 5, std::string());
    hom::HOMItemPuzzle* added = item.get();
    room_.AddItem(std::move(item));
    return added;
  }
  // The cast is to a reference, so a puzzle of another type throws std::bad_cast and fails the
  // test at once.
  static PuzzleSystem& System(const hom::HOMItemPuzzle* item) { return dynamic_cast<PuzzleSystem&>(*item->GetPuzzle()); }
  PuzzleSystem& Workshop() const { return System(workshop_); }
  PuzzleSystem& Shed() const { return System(shed_); }
  // The index follows the order of Objects in kWorkshop: 0 is the pickup, 1 the slider, 2 the
  // pivot. A wrong index or a wrong Kind throws.
  template <typename Kind>
  Kind& Piece(size_t index) const {
    return dynamic_cast<Kind&>(*Workshop().GetObjects().Items().at(index));
  }
  // Null while the game has no editor, since a dynamic_cast of null gives null. The tests use that
  // to see that the editor has closed.
  HOMPuzzleEditor* Editor() const { return dynamic_cast<HOMPuzzleEditor*>(game_->GetEditor()); }
  HOMPuzzleObjectEditor* ObjectEditor() const {
    return Editor() ? dynamic_cast<HOMPuzzleObjectEditor*>(Editor()->GetChild()) : nullptr;
  }
  // The editor opened, past the frame that swallows the opening key.
  HOMPuzzleEditor* Open() {
    game_->ToggleEditor(true);
    game_->Tick(0.02f);
    return Editor();
  }
  // Down and up are sent together so that no key stays held in the shared keyboard manager.
  static void Press(int key) {
    input::KeyboardManager::Instance().KeyDown(key);
    input::KeyboardManager::Instance().KeyUp(key);
  }
  // The room's frames of the puzzle items.
  void Frames(int count) {
    // The items are updated directly, without the game's Tick. Tests can therefore step the pieces
    // and the editor separately, and have to call Tick themselves when the editor needs a frame.
    for (int frame = 0; frame < count; ++frame) {
      workshop_->Update(kFrame);
      shed_->Update(kFrame);
    }
  }
  static void ExpectAt(const PuzObjBase& object, const Vec2& point) {
    EXPECT_NEAR(object.GetPosition().x, point.x, 1e-4f);
    EXPECT_NEAR(object.GetPosition().y, point.y, 1e-4f);
  }

  // Members are destroyed in reverse order, so game_, declared last, would go before the room and
  // the record it points to.
  hom::HOMRoom room_;
  hom::MinigameInfo record_;
  hom::HOMItemPuzzle* workshop_ = nullptr;
  hom::HOMItemPuzzle* shed_ = nullptr;
  std::unique_ptr<HOMMinigamePuzzleBase> game_;
};

TEST_F(PuzzleEditorTest, OpeningGivesThePuzzleEditorAnObjectEditorOnTheFirstSystem) {
  ASSERT_NE(Open(), nullptr);
  // The tabs, the trailing blanks and the line break belong to the expected text; the comparison
  // is exact.
  EXPECT_EQ(Editor()->GetHelpText(), "Editor Help [H]:\t\t\t\t\t\t     \n");
  EXPECT_EQ(Editor()->GetFileFolder(), "Puzzle");
  EXPECT_EQ(editor::EditorMain::GetAutosaveName(), "puzzle");
  EXPECT_TRUE(Editor()->AreListenersEnabled());
  ASSERT_NE(ObjectEditor(), nullptr);
  EXPECT_EQ(&ObjectEditor()->GetSystem(), &Workshop());
  // The cast brings both sides to the same pointer type, so the check compares the base part that
  // the system holds. The shed having no editor shows that one system is edited at a time.
  EXPECT_EQ(Workshop().GetEditor(), static_cast<PuzzleSystemEditor*>(ObjectEditor()));
  EXPECT_EQ(Shed().GetEditor(), nullptr);
  // A second toggle while it is open changes nothing.
  HOMPuzzleEditor* first = Editor();
  game_->ToggleEditor(false);
  EXPECT_EQ(Editor(), first);
}

TEST_F(PuzzleEditorTest, F4MovesTheObjectEditorOnToTheNextSystemAndBackToTheFirst) {
  ASSERT_NE(Open(), nullptr);
  // With two systems the first press leads to the shed and the second wraps round to the workshop.
  // After each press the system left behind must have lost its editor.
  Press(kKeyNext);
  ASSERT_NE(ObjectEditor(), nullptr);
  EXPECT_EQ(&ObjectEditor()->GetSystem(), &Shed());
  EXPECT_EQ(Workshop().GetEditor(), nullptr);
  EXPECT_NE(Shed().GetEditor(), nullptr);
  game_->Tick(kFrame);
  Press(kKeyNext);
  ASSERT_NE(ObjectEditor(), nullptr);
  EXPECT_EQ(&ObjectEditor()->GetSystem(), &Workshop());
  EXPECT_EQ(Shed().GetEditor(), nullptr);
  EXPECT_EQ(Workshop().GetEditor(), static_cast<PuzzleSystemEditor*>(ObjectEditor()));
}

TEST_F(PuzzleEditorTest, APieceDraggedWhenTheObjectEditorOpensStaysUntilItCloses) {
  auto& pickup = Piece<PuzObjPickup>(0);
  // The pickup is grabbed at its centre, so it follows the pointer without an offset: moving the
  // pointer from 0.3 to 0.35 leaves the piece at 0.35. The press gets a frame of its own before
  // the move.
  Mouse().MouseMove(0, Vec2(0.3f, 0.5f));
  Mouse().ButtonDown(0, 0);
  Frames(1);
  Mouse().MouseMove(0, Vec2(0.35f, 0.5f));
  Frames(1);
  ExpectAt(pickup, Vec2(0.35f, 0.5f));
  ASSERT_NE(Open(), nullptr);
  // The button is still down here. Opening the editor has to drop the selection, or the move to
  // (0.45, 0.45) would carry the piece along during the three frames below.
  EXPECT_EQ(Workshop().GetSelected(), nullptr);
  Mouse().MouseMove(0, Vec2(0.45f, 0.45f));
  Frames(3);
  ExpectAt(pickup, Vec2(0.35f, 0.5f));

  // Closed with the editor key: no system keeps an editor and the pieces take the mouse again.
  Press(kKeyEditor);
  game_->Tick(kFrame);
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(Workshop().GetEditor(), nullptr);
  EXPECT_EQ(Shed().GetEditor(), nullptr);
  // The button held since before the opening is released and given a frame, so that the next
  // ButtonDown counts as a new press on the piece, now at (0.35, 0.5).
  Mouse().ButtonUp(0, 0);
  Frames(1);
  Mouse().MouseMove(0, Vec2(0.35f, 0.5f));
  Mouse().ButtonDown(0, 0);
  Frames(1);
  Mouse().MouseMove(0, Vec2(0.4f, 0.45f));
  Frames(1);
  ExpectAt(pickup, Vec2(0.4f, 0.45f));
  // Keys after the close reach no editor.
  Press(kKeyNext);
  Press(kKeyEditor);
  game_->Tick(kFrame);
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(Workshop().GetEditor(), nullptr);
}

TEST_F(PuzzleEditorTest, F4InAnObjectEditorOfItsOwnAsksItToCloseAndTheSystemLetsGo) {
  // For this holder OpenEditor returns null although an editor has been made. The system keeps it,
  // and the test reaches it through GetEditor.
  EXPECT_EQ(Workshop().OpenEditor(PuzzleSystem::EditorHolder::kSystem), nullptr);
  auto* editor = dynamic_cast<HOMPuzzleObjectEditor*>(Workshop().GetEditor());
  ASSERT_NE(editor, nullptr);
  // A key the object editor has no use for is reported as unhandled and does not start the
  // closing.
  EXPECT_FALSE(editor->HandleKey(65));
  EXPECT_FALSE(editor->IsClosing());
  // The key merely marks the editor as closing; the system lets go of it in its next Update. The
  // local pointer is therefore not used after that Update.
  editor->OnKeyDown(kKeyNext);
  EXPECT_TRUE(editor->IsClosing());
  Workshop().Update(kFrame);
  EXPECT_EQ(Workshop().GetEditor(), nullptr);
  // Key 115 over a system without editor opens one again.
  Workshop().OnKeyDown(kKeyNext);
  EXPECT_NE(dynamic_cast<HOMPuzzleObjectEditor*>(Workshop().GetEditor()), nullptr);
}

TEST_F(PuzzleEditorTest, AFinishedCurveBecomesAPathWithTheLowestFreeID) {
  // This editor stands directly over the workshop's system, without the game's editor. The script
  // uses path IDs 0 and 2, so the first new path fills the gap with 1, and the second, with 0 to 2
  // taken, gets 3.
  HOMPuzzleObjectEditor editor(Workshop());
  math::Spline2D spline(50);
  const Vec2 nodes[] = {Vec2(0.2f, 0.3f), Vec2(0.4f, 0.35f), Vec2(0.6f, 0.3f)};
  for (const Vec2& node : nodes) spline.AddNode(node);
  editor.AddPathFromSpline(spline);
  ASSERT_EQ(Workshop().GetPaths().Count(), 3u);
  const PuzzlePath& path = *Workshop().GetPaths().Items().back();
  EXPECT_EQ(path.GetID(), 1);
  ASSERT_EQ(path.GetCurve().GetNodeCount(), 3);
  // The nodes must arrive in order and at the same positions: the curve is already in puzzle
  // coordinates and no view is applied to it.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(path.GetCurve().GetNode(i)->position.x, nodes[i].x);
    EXPECT_FLOAT_EQ(path.GetCurve().GetNode(i)->position.y, nodes[i].y);
  }
  // The path brush's hand-over takes the next free ID.
  math::SplineCache2D curve(0.01f);
  curve.AddNode(Vec2(0.1f, 0.5f));
  curve.AddNode(Vec2(0.9f, 0.5f));
  editor.AddSpline(curve);
  EXPECT_EQ(Workshop().GetPaths().Items().back()->GetID(), 3);
}

// The overlays, drawn with the view of the system's last render: origin (0.1, 0.1), scale 1.2.
class PuzzleOverlayTest : public PuzzleEditorTest {
 protected:
  // Render leaves its origin and scale with the system, and the overlays read them from there.
  // Whatever that render drew is cleared, so the counts in the tests cover overlay shapes alone.
  PuzzleOverlayTest() {
    Workshop().Render(kOrigin, kScale);
    dd::DDMan::Instance().Clear();
  }
  // The expected mapping from puzzle to screen. For example 0.8 becomes (0.8 - 0.1) × 1.2 = 0.84,
  // while 0.6 happens to stay 0.6.
  static Vec2 Screen(const Vec2& point) { return (point - kOrigin) * kScale; }
  // Boxes and Lines return the live lists of the shared draw manager, so a Clear or another
  // overlay call changes what they show.
  static const std::vector<dd::Box2D>& Boxes() { return dd::DDMan::Instance().GetBoxes(); }
  static const std::vector<dd::Line2D>& Lines() { return dd::DDMan::Instance().GetLines(); }
  // Selection outlines, markers and links share one list of lines, so the tests tell them apart by
  // colour.
  static size_t Count(const std::vector<dd::Line2D>& lines, uint32_t colour) {
    return static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), [colour](const dd::Line2D& line) { return line.colour == colour; }));
  }
  static void ExpectBox(const dd::Box2D& box, uint32_t colour, const Vec2& a, const Vec2& b) {
    EXPECT_EQ(box.colour, colour);
    EXPECT_NEAR(box.a.x, a.x, 1e-5f);
    EXPECT_NEAR(box.a.y, a.y, 1e-5f);
    EXPECT_NEAR(box.b.x, b.x, 1e-5f);
    EXPECT_NEAR(box.b.y, b.y, 1e-5f);
  }

  static inline const Vec2 kOrigin{0.1f, 0.1f};
  static constexpr float kScale = 1.2f;
  // Initialised after the base constructor has built the workshop and before this fixture's
  // constructor body renders it.
  HOMPuzzleObjectEditor editor_{Workshop()};
};

TEST_F(PuzzleOverlayTest, TheVolumeOverlayShowsTheVolumesTheSelectionTheDragAndThePointer) {
  // The pointer at screen (0.5, 0.4), puzzle (0.5167, 0.4333).
  editor_.OnMouseMove(Vec2(), Vec2(0.5f, 0.4f));
  const Vec2 dragStart(0.15f, 0.1f);
  // Six boxes are due: one rectangle of volume 0, two of volume 1, then the selection, the drag
  // and the pointer.
  editor_.RenderVolumeOverlay(Workshop().FindVolume(1), &dragStart);
  ASSERT_EQ(Boxes().size(), 6u);
  ExpectBox(Boxes()[0], 0xFF323232u, Screen(Vec2(0.6f, 0.6f)), Screen(Vec2(0.8f, 0.8f)));
  ExpectBox(Boxes()[1], 0xFF323232u, Screen(Vec2(0.1f, 0.6f)), Screen(Vec2(0.2f, 0.7f)));
  ExpectBox(Boxes()[2], 0xFF323232u, Screen(Vec2(0.2f, 0.6f)), Screen(Vec2(0.3f, 0.7f)));
  // The selection is one box around both rectangles of volume 1, from the smallest corner (0.1,
  // 0.6) to the largest (0.3, 0.7).
  ExpectBox(Boxes()[3], 0xFFFFFF00u, Screen(Vec2(0.1f, 0.6f)), Screen(Vec2(0.3f, 0.7f)));
  // The drag start is a puzzle point and is mapped, (0.15, 0.1) to (0.06, 0), while the other
  // corner is the pointer, already on the screen.
  ExpectBox(Boxes()[4], 0xFFFF0000u, Screen(dragStart), Vec2(0.5f, 0.4f));
  // 5 pixels × scale to each side: 0.006 across, 0.012 down on the 1000 × 500 screen.
  ExpectBox(Boxes()[5], 0xFFFF0000u, Vec2(0.494f, 0.388f), Vec2(0.506f, 0.412f));

  dd::DDMan::Instance().Clear();
  editor_.RenderVolumeOverlay(nullptr, nullptr);
  // Without a selection or a drag, the three volume rectangles and the pointer remain.
  ASSERT_EQ(Boxes().size(), 4u);
  EXPECT_EQ(Boxes()[3].colour, 0xFFFF0000u);
}

TEST_F(PuzzleOverlayTest, ThePathsOverlayShowsTheBrushCurveThenEveryPath) {
  math::Spline2D curve(50);
  curve.AddNode(Vec2(0.2f, 0.2f));
  curve.AddNode(Vec2(0.5f, 0.5f));
  editor_.RenderPathsOverlay(&curve);
  const std::vector<dd::Spline2>& splines = dd::DDMan::Instance().GetSplines();
  ASSERT_EQ(splines.size(), 3u);
  // The draw list keeps the address of the curve, not a copy, so the curve has to live until the
  // list has been checked or cleared.
  EXPECT_EQ(splines[0].spline, &curve);
  EXPECT_EQ(splines[1].spline, &Workshop().FindPath(0)->GetCurve());
  EXPECT_EQ(splines[2].spline, &Workshop().FindPath(2)->GetCurve());
  for (const dd::Spline2& spline : splines) {
    EXPECT_EQ(spline.colour, 0xFFFFFF00u);
    EXPECT_FLOAT_EQ(spline.scale, kScale);
    EXPECT_FLOAT_EQ(spline.offset.x, kOrigin.x);
  }
  dd::DDMan::Instance().Clear();
  editor_.RenderPathsOverlay(nullptr);
  EXPECT_EQ(dd::DDMan::Instance().GetSplines().size(), 2u);
}

TEST_F(PuzzleOverlayTest, TheObjectOverlayShowsTheSelectionAndForASliderThePaths) {
  // Each piece gets four white lines. The slider adds both paths and one red line, the pivot one
  // red line without paths, the pickup neither.
  const struct {
    size_t piece;
    size_t splines;
    size_t redLines;
  } cases[] = {{1, 2, 1}, {2, 0, 1}, {0, 0, 0}};  // the slider, the pivot, the pickup
  for (const auto& c : cases) {
    SCOPED_TRACE(c.piece);
    dd::DDMan::Instance().Clear();
    editor_.RenderObjectOverlay(Workshop().GetObjects().Items()[c.piece]);
    EXPECT_EQ(Count(Lines(), 0xFFFFFFFFu), 4u);
    EXPECT_EQ(dd::DDMan::Instance().GetSplines().size(), c.splines);
    EXPECT_EQ(Count(Lines(), 0xFFFF0000u), c.redLines);
  }
  dd::DDMan::Instance().Clear();
  editor_.RenderObjectOverlay(nullptr);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(PuzzleOverlayTest, TheAssignmentOverlayDropsAPieceWithoutVolumesAndShowsTheLinksOfAnother) {
  // The overlay takes the pointer by reference and may set it to null, so the test passes a local
  // variable. The pivot has no volume links and is dropped; the pickup has two and is kept.
  PuzObjBase* pivot = Workshop().GetObjects().Items()[2];
  editor_.RenderAssignmentOverlay(pivot);
  EXPECT_EQ(pivot, nullptr);
  EXPECT_EQ(Count(Lines(), 0xFFFFFFFFu), 0u);
  EXPECT_EQ(Boxes().size(), 3u);

  dd::DDMan::Instance().Clear();
  PuzObjBase* pickup = Workshop().GetObjects().Items()[0];
  editor_.RenderAssignmentOverlay(pickup);
  EXPECT_EQ(pickup, Workshop().GetObjects().Items()[0]);
  EXPECT_EQ(Count(Lines(), 0xFFFFFFFFu), 4u);
  EXPECT_EQ(Boxes().size(), 3u);
  // The link to volume 0 is correct (green), the one to volume 1 not (red), each from the
  // volume's centre to the piece.
  ASSERT_EQ(Count(Lines(), 0xFF00FF00u), 1u);
  ASSERT_EQ(Count(Lines(), 0xFFFF0000u), 1u);
  const auto green = std::find_if(Lines().begin(), Lines().end(), [](const dd::Line2D& l) { return l.colour == 0xFF00FF00u; });
  // Volume 0 runs from 0.6 to 0.8, so its centre is 0.7 and the line starts at x = 0.72 on the
  // screen. The piece at 0.3 gives the end, x = 0.24.
  EXPECT_NEAR(green->from.x, Screen(Vec2(0.7f, 0.7f)).x, 1e-5f);
  EXPECT_NEAR(green->to.x, Screen(Vec2(0.3f, 0.5f)).x, 1e-5f);
}

}  // namespace
