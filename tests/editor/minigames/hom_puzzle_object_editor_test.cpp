// The puzzle-object editor over a puzzle of two volumes, one path and three objects (a pivot, a
// pickup and a slider drawn as a biped): releases and right clicks without a brush, the move,
// create, volume, rotation and image brushes, the help texts, and the browser stepping through a
// room's puzzle items.
#include "editor/minigames/hom_puzzle_object_editor.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "editor/editor_panel.h"
#include "editor/minigames/hom_puzzle_browser.h"
#include "editor/minigames/hom_puzzle_brushes.h"
#include "hom/items/kinds/hom_item_puzzle.h"
#include "hom/rooms/hom_room.h"
#include "minigames/puzzle/puzobj_base.h"
#include "minigames/puzzle/puzobj_kinds.h"
#include "minigames/puzzle/puzzle.h"
#include "minigames/puzzle/puzzle_vis.h"
#include "platform/win32/win32_keyboard.h"
#include "tests/editor/editor_test_fixture.h"
#include "tests/editor/minigames/minigame_editor_helpers.h"
#include "tests/support/fake_items.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"

namespace puzzle_object_editor_test {

using hom::HOMPuzzleObjectEditor;

constexpr int kLeft = 0;
constexpr int kRight = 1;

// The order of Objects fixes the indexes used below: 0 pivot, 1 pickup, 2 slider. The pivot starts
// at 355 so that one step crosses 360, the pickup has no volume links yet, and the slider has no
// path, which leaves the tests something to attach.
constexpr const char* kPuzzle = R"(Volumes = {
  { ID = 0, Volumes = { { Min = { 0.6, 0.6 }, Max = { 0.8, 0.8 } } } },
  { ID = 1, Volumes = { { Min = { 0.1, 0.6 }, Max = { 0.2, 0.7 } }, { Min = { 0.2, 0.6 }, Max = { 0.3, 0.7 } } } } }
Paths = { { ID = 0, Spline = { { Pos = { 0.1, 0.1 } }, { Pos = { 0.9, 0.1 } } } } }
Objects = {
  { Type = "pivot", Pos = { 0.7, 0.3 }, Size = { 0.1, 0.1 }, Pivot = { 0.5, 0.5 }, InitialRotation = 355,
    TargetRotation = 90, SnapAngle = 45 },
  { Type = "pickup", Pos = { 0.3, 0.4 }, Size = { 0.1, 0.1 } },
  { Type = "slider", Pos = { 0.5, 0.4 }, Size = { 0.1, 0.1 }, Vis = "biped" } })";

// The panel is a Lua script that builds its rows in a loop: Entry1 at y = 0.04 down to Entry19 at
// 0.76, after the arrows, the exit and the slider.
constexpr const char* kSelectionPanelFile =
    "local children = { { Name = 'ArrowUp' }, { Name = 'ArrowDown' }, { Name = 'Exit' }, { Name = 'Slider' } }\n"
    "for i = 1, 19 do\n"
    "  children[#children + 1] = { Name = 'Entry' .. i, Pos = { 0.0, 0.04 * i }, Size = { 0.2, 0.04 } }\n"
    "end\n"
    "Panel = { Name = 'editor_selection', Pos = { 0.7, 0.0 }, Size = { 0.3, 1.0 }, Children = children }\n";

// The first three points are the centres of the objects in kPuzzle. kEmpty lies on no object,
// volume or path, and kOnPath is the middle of the path from 0.1 to 0.9. A change to the script
// has to be followed here.
const Vec2 kPivotAt(0.7f, 0.3f);
const Vec2 kPickupAt(0.3f, 0.4f);
const Vec2 kBipedAt(0.5f, 0.4f);
const Vec2 kEmpty(0.5f, 0.8f);
const Vec2 kOnPath(0.5f, 0.1f);

// Stands in for the skeletal visual: its whole box is hit.
class BipedStandIn : public PuzzleVis {
 public:
  explicit BipedStandIn(PuzObjBase* owner) : PuzzleVis(owner) {}
  bool HitTest(const Vec2&) override { return true; }
  // A state that IsState refuses is ignored and the earlier one stays.
  void SetState(int state) override {
    if (IsState(state)) state_ = state;
  }
};

class PuzzleObjectEditorTest : public EditorTest {
 protected:
  PuzzleObjectEditorTest() {
    RegisterPuzObjKinds(PuzObjFactory::Instance());
    PuzzleVisFactory& visuals = PuzzleVisFactory::Instance();
    visuals.Register(&PuzzleVisFactory::Make<PuzzleVisSprite>, PuzzleVisSprite::kKind);
    visuals.Register(&PuzzleVisFactory::Make<PuzzleVisItem>, PuzzleVisItem::kKind);
    visuals.Register(&PuzzleVisFactory::Make<BipedStandIn>, PuzzleVisBiped::kKind);
    dir_.Write("framework/editor_panel.ui", kMinigameSpritePanelFile);
    dir_.Write("framework/editor_selection.ui", kSelectionPanelFile);
    dir_.Write("puzzle/bench.lua", kPuzzle);
    EXPECT_TRUE(system_.Load("puzzle/bench.lua"));
    // The editor works on system_ itself, so it is made once the puzzle is loaded and must be
    // destroyed before the system.
    editor_ = std::make_unique<HOMPuzzleObjectEditor>(system_);
  }
  // The order runs from user to used: the editor, then the objects, then the panels and sprites,
  // and last the factories, which are shared with other tests.
  ~PuzzleObjectEditorTest() override {
    editor_.reset();
    // The objects' sprites go before the sprite set.
    system_.Clear();
    ui::UIManager::Instance().RemoveAllPanels();
    ui::SpriteSet::Instance().Reset();
    PuzObjFactory::Instance().Clear();
    PuzzleVisFactory::Instance().Clear();
  }

  PuzObjBase& Object(size_t index) const { return *system_.GetObjects().Items().at(index); }
  PuzObjPivot& Pivot() const { return dynamic_cast<PuzObjPivot&>(Object(0)); }
  PuzzleVolume& Volume(size_t index) const { return *system_.GetVolumes().Items().at(index); }
  // Both arguments get the same point. The system is not rendered in these tests, so no view
  // shifts the pointer and puzzle coordinates can be passed as they are.
  void Point(const Vec2& at) { editor_->OnMouseMove(at, at); }
  // The pointer is moved before the button goes up, so that the editor looks for objects at the
  // new place. No press is sent, since a release is enough to select.
  void Release(const Vec2& at) {
    Point(at);
    editor_->OnMouseUp(kLeft, at);
  }
  // The press marks the start of the drag at the first point; Release then moves the pointer and
  // ends the drag at the second.
  void Drag(const Vec2& from, const Vec2& to) {
    Point(from);
    editor_->OnMouseClick(kLeft, from);
    Release(to);
  }
  // A frame of one second: held keys change values by their rate.
  void Second() { editor_->Update(1.0f); }
  template <typename Brush>
  Brush* BrushFor(int key) {
    editor_->OnKeyDown(key);
    return dynamic_cast<Brush*>(editor_->GetBrush());
  }
  static Vec2 Size(const PuzzleVolume::Rect& rect) { return rect.max - rect.min; }

  // Declared before editor_, so that the system is still there when the editor is destroyed.
  PuzzleSystem system_;
  std::unique_ptr<HOMPuzzleObjectEditor> editor_;
};

TEST_F(PuzzleObjectEditorTest, WithoutABrushAReleasePicksUpAnObjectOrOpensAVolumeAndARightClickRemovesTheObject) {
  EXPECT_TRUE(editor_->IsExclusiveUpdate());
  EXPECT_TRUE(editor_->IsExclusiveRender());
  EXPECT_TRUE(editor_->HandlesFiles());
  // The blank lines and the trailing blanks are part of the comparison; a change to the help text
  // has to be repeated here exactly.
  EXPECT_EQ(HelpLines(editor_->GetHelpText()),
            (std::vector<std::string>{"Editor Help [H]:", "(1) : Create object", "(2) : Create paths",
                                      "(3) : Create and edit volumes", "", "(4) : assign volumes",
                                      "(5) : Set pivot point on object", "(6) : Set initial rotation of object",
                                      "(7) : Set Animations", "", "(F4) : Shutdown                   ", "(F9) : Save",
                                      "(F10) : Load"}));
  Release(kEmpty);
  EXPECT_EQ(editor_->GetBrush(), nullptr);
  Release(kOnPath);
  EXPECT_EQ(editor_->GetBrush(), nullptr) << "paths are the path brush's";

  // The pickup follows the pointer; it runs on no path, so the path does not take it.
  Release(kPickupAt);
  ASSERT_NE(dynamic_cast<hom::PuzMoveObjectBrush*>(editor_->GetBrush()), nullptr);
  Point(kOnPath);
  // The object's new place is checked after an update, the step in which the brush carries it to
  // the pointer.
  editor_->Update(0.02f);
  EXPECT_NEAR(Object(1).GetPosition().x, kOnPath.x, 1e-6f);
  EXPECT_NEAR(Object(1).GetPosition().y, kOnPath.y, 1e-6f);
  editor_->OnMouseUp(kLeft, kOnPath);
  // The release finishes the move brush, and after the next update the editor no longer holds it.
  editor_->Update(0.02f);
  EXPECT_EQ(editor_->GetBrush(), nullptr);

  // The slider runs on paths: released over one, it is attached.
  Release(kBipedAt);
  ASSERT_NE(dynamic_cast<hom::PuzMoveObjectBrush*>(editor_->GetBrush()), nullptr);
  Point(Vec2(0.4f, 0.1f));
  editor_->Update(0.02f);
  editor_->OnMouseUp(kLeft, Vec2(0.4f, 0.1f));
  // The path is attached by the release itself, before any further update.
  EXPECT_EQ(dynamic_cast<PuzObjSlider&>(Object(2)).GetPath(), system_.GetPaths().Items().at(0));
  // Lets the finished move brush go, so that the next release again meets an editor without a
  // brush.
  editor_->Update(0.02f);

  // The point lies inside volume 0, so the release opens the volume brush with that volume already
  // selected.
  Release(Vec2(0.65f, 0.65f));
  auto* volumes = dynamic_cast<hom::PuzzleVolumeBrush*>(editor_->GetBrush());
  ASSERT_NE(volumes, nullptr);
  EXPECT_EQ(volumes->GetName(), "PuzzleVolumeBrush");
  EXPECT_EQ(volumes->GetSelected(), &Volume(0));
  // Space puts the volume brush away; otherwise the right click below would go to the brush and
  // not to the object.
  editor_->OnKeyDown(VK_SPACE);

  // A right click flags the object under the pointer; the system's next update deletes it.
  Point(kPivotAt);
  editor_->OnMouseUp(kRight, kPivotAt);
  EXPECT_TRUE(Object(0).IsRemoved());
  EXPECT_EQ(system_.GetObjects().Items().size(), 3u);
  system_.Update(0.02f);
  EXPECT_EQ(system_.GetObjects().Items().size(), 2u);
  Point(kEmpty);
  // With nothing under the pointer the right click reports that it did nothing.
  EXPECT_FALSE(editor_->OnRightClick(kEmpty));
}

TEST_F(PuzzleObjectEditorTest, TheVolumeBrushAddsLongDragsSelectsOnShortOnesMakesVolumesWithCtrlAndResizes) {
  Release(Vec2(0.65f, 0.65f));
  auto* brush = dynamic_cast<hom::PuzzleVolumeBrush*>(editor_->GetBrush());
  ASSERT_NE(brush, nullptr);
  // 0.005 across: no rectangle, the volume under the pointer is selected.
  Drag(Vec2(0.15f, 0.45f), Vec2(0.155f, 0.65f));
  EXPECT_EQ(brush->GetSelected(), &Volume(1));
  EXPECT_EQ(Volume(0).GetRects().size(), 1u);
  EXPECT_EQ(Volume(1).GetRects().size(), 2u);
  EXPECT_FALSE(brush->IsDragging());
  // 0.1 by 0.05 is large enough, so the rectangle is added to the selected volume 1 although it
  // lies away from that volume's others.
  Drag(Vec2(0.3f, 0.2f), Vec2(0.4f, 0.25f));
  ASSERT_EQ(Volume(1).GetRects().size(), 3u);
  EXPECT_FLOAT_EQ(Volume(1).GetRects()[2].min.x, 0.3f);
  EXPECT_FLOAT_EQ(Volume(1).GetRects()[2].max.y, 0.25f);

  // Right held: every rectangle grows by 0.0001 about its centre.
  const std::vector<PuzzleVolume::Rect> before = Volume(1).GetRects();
  editor_->OnKeyRepeat(VK_RIGHT);
  for (size_t i = 0; i < before.size(); ++i) {
    const PuzzleVolume::Rect& rect = Volume(1).GetRects()[i];
    EXPECT_NEAR(Size(rect).x, Size(before[i]).x + 0.0001f, 1e-6f) << i;
    EXPECT_NEAR(Size(rect).y, Size(before[i]).y, 1e-6f) << i;
    // The sum of both edges is twice the centre, so an equal sum shows that the rectangle grew by
    // the same amount on both sides.
    EXPECT_NEAR(rect.min.x + rect.max.x, before[i].min.x + before[i].max.x, 1e-6f) << i;
  }
  // The brush reads Ctrl from SDL's global modifier state. It is reset straight after the key, or
  // the following keys and presses would count as Ctrl ones too.
  SDL_SetModState(KMOD_LCTRL);
  editor_->OnKeyRepeat(VK_DOWN);
  SDL_SetModState(KMOD_NONE);
  // A move shifts min.y by the whole 0.0001, whereas growing about the centre would shift it by
  // half of that the other way, so the check tells the two apart.
  EXPECT_NEAR(Volume(1).GetRects()[0].min.y, before[0].min.y + 0.0001f, 1e-6f) << "Ctrl moves";

  // Ctrl and a press make a new volume, which the next long drag fills.
  const size_t count = system_.GetVolumes().Items().size();
  SDL_SetModState(KMOD_LCTRL);
  Point(Vec2(0.85f, 0.2f));
  // This press is not released until further down. It makes the volume and also starts the drag,
  // which the release at (0.95, 0.3) ends as its first rectangle.
  editor_->OnMouseClick(kLeft, Vec2(0.85f, 0.2f));
  SDL_SetModState(KMOD_NONE);
  ASSERT_EQ(system_.GetVolumes().Items().size(), count + 1);
  // Volumes are appended, so the old count is the index of the new one.
  EXPECT_EQ(brush->GetSelected(), &Volume(count));
  // Before its first rectangle the arrows leave it alone: it would count as removed.
  editor_->OnKeyRepeat(VK_RIGHT);
  EXPECT_FALSE(Volume(count).IsRemoved());
  Release(Vec2(0.95f, 0.3f));
  EXPECT_EQ(Volume(count).GetRects().size(), 1u);

  // The right button deletes the selected volume's rectangle under the pointer.
  Point(Vec2(0.9f, 0.25f));
  editor_->OnMouseUp(kRight, Vec2(0.9f, 0.25f));
  // The volume itself is still in the list, now without rectangles, and the brush has let go of
  // it.
  EXPECT_TRUE(Volume(count).GetRects().empty());
  EXPECT_EQ(brush->GetSelected(), nullptr);
}

TEST_F(PuzzleObjectEditorTest, TheRotationBrushWrapsOnceKeepsTheSnapWithinItsRangeTogglesTargetAndRefusesBipeds) {
  auto* brush = BrushFor<hom::PuzSetRotationBrush>('6');
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->GetHelpText(), "Select an Object using the LMB. Note that bipeds can't be rotated.\n");
  Release(kPivotAt);
  ASSERT_EQ(brush->GetSelected(), &Object(0));
  EXPECT_FLOAT_EQ(brush->GetRotation(), 355.0f);
  // With a frame of one second each repeat turns by 10 degrees: 355 + 10 = 365, which wraps to 5.
  // Two steps back give -5, wrapped to 355, and then 345.
  Second();
  editor_->OnKeyRepeat(VK_RIGHT);
  EXPECT_FLOAT_EQ(brush->GetRotation(), 5.0f) << "past 360 once";
  EXPECT_FLOAT_EQ(Pivot().GetInitialRotation(), 5.0f);
  // The turn on show follows the edited value at once, so the object can be seen at the angle
  // being set.
  EXPECT_FLOAT_EQ(Pivot().GetTurn().angle, 5.0f);
  editor_->OnKeyRepeat(VK_LEFT);
  editor_->OnKeyRepeat(VK_LEFT);
  EXPECT_FLOAT_EQ(brush->GetRotation(), 345.0f) << "below 0 once";
  EXPECT_NE(brush->GetHelpText().find("Left/Right to change rotation : 345\n"), std::string::npos);

  // The snap starts at 45 from the script. Twenty repeats are more than enough to reach the limit
  // in either direction, so both loops test that it stops there.
  for (int i = 0; i < 20; ++i) editor_->OnKeyRepeat(VK_UP);
  EXPECT_FLOAT_EQ(brush->GetSnap(), 180.0f) << "Up raises the snap up to 180";
  EXPECT_FLOAT_EQ(Pivot().GetSnapAngle(), 180.0f);
  for (int i = 0; i < 20; ++i) editor_->OnKeyRepeat(VK_DOWN);
  EXPECT_FLOAT_EQ(brush->GetSnap(), 0.0f);
  EXPECT_NE(brush->GetHelpText().find("UP/DOWN: Setup snap to nearest degree : 0"), std::string::npos);

  EXPECT_NE(brush->GetHelpText().find("Initial and Target rotation :  initial"), std::string::npos);
  // Ctrl switches from the initial to the target rotation and turns the object to it. The next
  // step changes 90 to 100 and must leave the initial 345 alone.
  editor_->OnKeyDown(VK_CONTROL);
  EXPECT_TRUE(brush->EditsTarget());
  EXPECT_FLOAT_EQ(brush->GetRotation(), 90.0f);
  EXPECT_FLOAT_EQ(Pivot().GetTurn().angle, 90.0f);
  EXPECT_NE(brush->GetHelpText().find("Initial and Target rotation :  destination"), std::string::npos);
  editor_->OnKeyRepeat(VK_RIGHT);
  EXPECT_FLOAT_EQ(Pivot().GetTargetRotation(), 100.0f);
  EXPECT_FLOAT_EQ(Pivot().GetInitialRotation(), 345.0f);

  // Releasing over a biped also clears the earlier selection, so the help returns to its opening
  // text.
  Release(kBipedAt);
  EXPECT_EQ(brush->GetSelected(), nullptr);
  EXPECT_EQ(brush->GetHelpText(), "Select an Object using the LMB. Note that bipeds can't be rotated.\n");
  // Another object turns, and the toggle goes back to the initial rotation.
  Release(kPickupAt);
  EXPECT_EQ(brush->GetSelected(), &Object(1));
  EXPECT_FALSE(brush->EditsTarget());
  editor_->OnKeyRepeat(VK_RIGHT);
  // An object that is no pivot has no target to switch to, so its turn is changed directly, from 0
  // to 10, and the help does not offer CTRL.
  EXPECT_FLOAT_EQ(Object(1).GetTurn().angle, 10.0f);
  EXPECT_EQ(brush->GetHelpText().find("CTRL"), std::string::npos);
}

TEST_F(PuzzleObjectEditorTest, TheImageBrushCyclesVisualsAndSlotsAndOpensTheSpriteChooserOfSixScripts) {
  // The order counts: the chooser has to list the sprites script by script in this sequence, which
  // the comparison with names checks.
  const std::vector<std::string> scripts = {"sprites/sprites.lua", "img/sprites.lua",  "ui_img/sprites.lua",
                                            "decals/sprites.lua",  "swap/sprites.lua", "puzzle/sprites.lua"};
  std::vector<std::string> names;
  for (size_t i = 0; i < scripts.size(); ++i) {
    const std::string name = "pic" + std::to_string(i);
    graphics_.AddImage(name + ".png", 16, 16);
    ui::SpriteDesc desc;
    desc.name = name;
    desc.imageFile = name + ".png";
    // Each sprite exists twice, in the sprite set, where a visual finds it, and in a script, where
    // the chooser reads its name.
    ui::SpriteSet::Instance().AddSprite(desc);
    dir_.Write(scripts[i], "Sprites = { { Name = '" + name + "' } }");
    names.push_back(name);
  }
  auto* brush = BrushFor<hom::PuzSetImageBrush>('7');
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->GetHelpText(), "Select an Object using the LMB. \n");
  Release(kPickupAt);
  ASSERT_EQ(brush->GetSelected(), &Object(1));
  EXPECT_NE(brush->GetHelpText().find("Updating image:\n"), std::string::npos);

  std::vector<std::string> visuals;
  // Three kinds take turns, so the fourth press is there to show the cycle closing on "sprite".
  for (int i = 0; i < 4; ++i) {
    editor_->OnKeyDown(VK_CONTROL);
    visuals.push_back(Object(1).GetVisual()->GetKindName());
  }
  EXPECT_EQ(visuals, (std::vector<std::string>{"sprite", "biped", "item", "sprite"}));

  // Slots run from 0 to 5: five presses go from 0 to 5, and the sixth wraps. One more selects slot
  // 1, "idle", which the chooser below fills.
  for (int i = 0; i < 5; ++i) editor_->OnKeyDown(VK_SHIFT);
  EXPECT_EQ(hom::PuzSetImageBrush::GetSlot(), 5);
  editor_->OnKeyDown(VK_SHIFT);
  EXPECT_EQ(hom::PuzSetImageBrush::GetSlot(), 0) << "after 5 back to 0";
  editor_->OnKeyDown(VK_SHIFT);
  EXPECT_EQ(hom::PuzSetImageBrush::GetSlot(), 1);
  EXPECT_STREQ(hom::PuzSetImageBrush::GetSlotName(1), "idle");
  EXPECT_NE(brush->GetHelpText().find("currently setting: idle\n"), std::string::npos);

  editor_->OnKeyDown(VK_RETURN);
  ASSERT_NE(editor_->GetPanel(), nullptr);
  EXPECT_EQ(editor_->GetPanel()->GetTitle(), "Sprite");
  EXPECT_EQ(editor_->GetPanel()->GetEntries(), names);
  // Choose takes a position in the list; 2 is the third name, "pic2". It is written to the slot
  // selected when Return was pressed.
  ASSERT_TRUE(editor_->GetPanel()->Choose(2));
  EXPECT_EQ(Object(1).GetVisual()->GetAnimName(1), "pic2");
  EXPECT_NE(brush->GetHelpText().find("idle : pic2\n"), std::string::npos);
}

TEST_F(PuzzleObjectEditorTest, TheCreateBrushListsTheKindsAndAKindThatCannotBeMadeIsLogged) {
  auto* brush = BrushFor<hom::PuzCreateObjectBrush>('1');
  ASSERT_NE(brush, nullptr);
  ASSERT_NE(editor_->GetPanel(), nullptr);
  EXPECT_EQ(editor_->GetPanel()->GetTitle(), "Bipeds");
  std::vector<std::string> kinds;
  // The expected entries come from the factory, so newly registered kinds need no change here.
  PuzObjFactory::Instance().GetKindNames(kinds);
  EXPECT_EQ(editor_->GetPanel()->GetEntries(), kinds);

  // The name is passed directly because the list would not offer it. The failure is logged and
  // leaves neither a created object nor a new entry in the system.
  brush->SetSelection("teleporter");
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "unable to create physics object teleporter"));
  EXPECT_EQ(brush->GetCreated(), nullptr);
  EXPECT_EQ(system_.GetObjects().Items().size(), 3u);
  brush->OnRelease();
  EXPECT_FALSE(brush->IsFinished()) << "nothing to put down yet";

  Point(Vec2(0.4f, 0.12f));
  const auto slider = std::find(kinds.begin(), kinds.end(), "slider");
  ASSERT_NE(slider, kinds.end());
  // The panel chooses by position, so the place of "slider" among the kinds is worked out first.
  // The object joins the system at once, before it is put down.
  ASSERT_TRUE(editor_->GetPanel()->Choose(static_cast<int>(slider - kinds.begin())));
  ASSERT_NE(brush->GetCreated(), nullptr);
  EXPECT_EQ(system_.GetObjects().Items().size(), 4u);
  EXPECT_EQ(brush->GetCreated()->GetVisual()->GetKindName(), "sprite");
  Point(Vec2(0.45f, 0.1f));
  editor_->Update(0.02f);
  EXPECT_NEAR(brush->GetCreated()->GetPosition().x, 0.45f, 1e-6f);
  // The pointer is kept from before the release, so that the check on the path does not depend on
  // what the brush holds after it has finished.
  PuzObjBase* created = brush->GetCreated();
  editor_->OnMouseUp(kLeft, Vec2(0.45f, 0.1f));
  EXPECT_TRUE(brush->IsFinished());
  EXPECT_EQ(dynamic_cast<PuzObjSlider*>(created)->GetPath(), system_.GetPaths().Items().at(0));
}

TEST_F(PuzzleObjectEditorTest, TheAssignmentPivotAndPathBrushesLinkVolumesMovePivotsAndDeletePaths) {
  // Keys 4, 5 and 2 replace the brush, so the pointer to an earlier brush is not used after the
  // next BrushFor.
  auto* assign = BrushFor<hom::PuzAssignVolumesBrush>('4');
  ASSERT_NE(assign, nullptr);
  EXPECT_EQ(assign->GetHelpText(), "Assigning target volumes to Objects: \nSelect an Object using the LMB. \n");
  Release(kPickupAt);
  ASSERT_EQ(assign->GetSelected(), &Object(1));
  EXPECT_NE(assign->GetHelpText().find("CTRL+LMB to add a correct volume"), std::string::npos);
  // Whether a link counts as correct depends on Ctrl at the moment of release. (0.7, 0.7) is in
  // volume 0 and gets a correct link; (0.15, 0.65), without Ctrl, links volume 1 as a wrong one.
  SDL_SetModState(KMOD_LCTRL);
  Release(Vec2(0.7f, 0.7f));
  SDL_SetModState(KMOD_NONE);
  Release(Vec2(0.15f, 0.65f));
  ASSERT_EQ(Object(1).GetLinks().size(), 2u);
  EXPECT_EQ(Object(1).GetLinks()[0].volume, &Volume(0));
  EXPECT_TRUE(Object(1).GetLinks()[0].correct);
  EXPECT_FALSE(Object(1).GetLinks()[1].correct);
  Point(Vec2(0.7f, 0.7f));
  // The right button removes the link to the volume under the pointer, so the link to volume 1
  // moves up to index 0.
  editor_->OnMouseUp(kRight, Vec2(0.7f, 0.7f));
  ASSERT_EQ(Object(1).GetLinks().size(), 1u);
  EXPECT_EQ(Object(1).GetLinks()[0].volume, &Volume(1));

  // The pivot brush takes only a joint; another object keeps the joint selected.
  auto* pivot = BrushFor<hom::PuzObjectPivotBrush>('5');
  ASSERT_NE(pivot, nullptr);
  Release(kPickupAt);
  EXPECT_EQ(pivot->GetSelected(), nullptr);
  Release(kPivotAt);
  ASSERT_EQ(pivot->GetSelected(), &Object(0));
  // Unlike the rotation brush with a biped, a release over an unsuitable object does not clear the
  // selection here.
  Release(kPickupAt);
  EXPECT_EQ(pivot->GetSelected(), &Object(0));
  // One second makes a step of 0.4: x goes from 0.5 to 0.9, and the next step to 1.3 is cut to 1.
  // Up lowers y from 0.5 to 0.1, as y grows downwards.
  Second();
  editor_->OnKeyRepeat(VK_RIGHT);
  EXPECT_NEAR(Object(0).GetPivot().x, 0.9f, 1e-6f);
  editor_->OnKeyRepeat(VK_RIGHT);
  EXPECT_FLOAT_EQ(Object(0).GetPivot().x, 1.0f) << "kept within 0..1";
  editor_->OnKeyRepeat(VK_UP);
  EXPECT_NEAR(Object(0).GetPivot().y, 0.1f, 1e-6f);
  // In this brush Ctrl resets the pivot to the default point.
  editor_->OnKeyDown(VK_CONTROL);
  EXPECT_FLOAT_EQ(Object(0).GetPivot().x, PuzObjBase::kDefaultPivotX);
  EXPECT_FLOAT_EQ(Object(0).GetPivot().y, PuzObjBase::kDefaultPivotY);

  // The path brush deletes the path under the pointer with the right button.
  ASSERT_NE(BrushFor<hom::PuzPathBrush>('2'), nullptr);
  Point(kOnPath);
  editor_->OnMouseUp(kRight, kOnPath);
  // The path is flagged and still in the list, so it can be looked up here before any update of
  // the system.
  EXPECT_TRUE(system_.GetPaths().Items().at(0)->IsRemoved());
}

// ---- the browser -------------------------------------------------------------------------------

class PuzzleBrowserTest : public PuzzleObjectEditorTest {
 protected:
  // The maker has to be set before a test adds puzzle items, because their systems come from it.
  PuzzleBrowserTest() { hom::HOMItemPuzzle::SetSystemMaker(&PuzzleSystem::Make); }
  ~PuzzleBrowserTest() override {
    // The browser refers to the room and to a system inside it, so it goes before room_ does.
    browser_.reset();
    hom::HOMItemPuzzle::SetSystemMaker(nullptr);
  }

  void AddPuzzle(const std::string& name) {
    dir_.Write("puzzle/" + name + ".lua", "Objects = { { Type = 'pickup', Pos = { 0.5, 0.5 }, Size = { 0.2, 0.2 } } }");
    auto item = std::make_unique<hom::HOMItemPuzzle>(&room_);
    item->Init(name, std::string(), 0, 0, 100, 100, 5, std::string());
    room_.AddItem(std::move(item));
  }
  // An item without a puzzle, there to show that the browser steps over it.
  void AddPlain(const std::string& name) {
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init(name, std::string(), 0, 0, 10, 10, 0, std::string());
    room_.AddItem(std::move(item));
  }
  // The index counts every item of the room, plain ones too; asking for a plain one throws
  // std::bad_cast.
  PuzzleSystem& SystemOf(size_t index) const {
    return dynamic_cast<PuzzleSystem&>(*dynamic_cast<hom::HOMItemPuzzle&>(*room_.GetItems().at(index)).GetPuzzle());
  }
  void Open(size_t index) {
    browser_ = std::make_unique<hom::HOMPuzzleBrowser>(&room_, nullptr, SystemOf(index));
  }
  // Draws the overlay and returns the text printed last, or an empty string when nothing has been
  // printed.
  std::string LayerText() {
    browser_->RenderOverlay(Vec2(), 1.0f);
    const std::vector<FontManager::PrintEntry>& prints = FontManager::Instance().GetPrints();
    return prints.empty() ? std::string() : prints.back().text;
  }

  hom::HOMRoom room_;
  std::unique_ptr<hom::HOMPuzzleBrowser> browser_;
};

TEST_F(PuzzleBrowserTest, WithOnePuzzleItemPageDownKeepsIt) {
  AddPlain("lamp");
  AddPuzzle("shed");
  // Index 1 is the shed, as the lamp takes 0. Stepping on or back from the sole puzzle leads to
  // itself.
  Open(1);
  EXPECT_EQ(browser_->GetItemName(), "shed");
  browser_->OnKeyDown(hom::HOMPuzzleBrowser::kKeyNext);
  browser_->OnKeyDown(hom::HOMPuzzleBrowser::kKeyPrevious);
  EXPECT_EQ(&browser_->GetSystem(), &SystemOf(1));
  EXPECT_EQ(browser_->GetItemName(), "shed");
  const std::vector<std::string> lines = HelpLines(browser_->GetHelpText());
  ASSERT_GE(lines.size(), 3u);
  // The browser adds its two keys after the object editor's help, so the last three lines are
  // enough to check.
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
            (std::vector<std::string>{"", "(PgUp) : Prev Puzzle              ", "(PgDn) : Next Puzzle              "}));

  // Without a room nothing is browsed.
  hom::HOMPuzzleBrowser roomless(nullptr, nullptr, SystemOf(1));
  EXPECT_EQ(roomless.GetItemName(), "");
  roomless.OnKeyDown(hom::HOMPuzzleBrowser::kKeyNext);
  EXPECT_EQ(&roomless.GetSystem(), &SystemOf(1));

  // A room that went after the browser was opened on it is browsed no more.
  auto gone = std::make_unique<hom::HOMRoom>();
  // The system belongs to room_, not to the room about to be destroyed, so it stays valid while
  // the browser loses its room.
  hom::HOMPuzzleBrowser orphaned(gone.get(), nullptr, SystemOf(1));
  gone.reset();
  orphaned.Browse(1);
  EXPECT_EQ(&orphaned.GetSystem(), &SystemOf(1));
}

TEST_F(PuzzleBrowserTest, WithThreePuzzleItemsPageDownWalksOnAndPageUpBackDroppingTheBrush) {
  AddPuzzle("attic");
  AddPlain("lamp");
  AddPuzzle("shed");
  AddPuzzle("well");
  // The room holds attic 0, lamp 1, shed 2 and well 3, so stepping on from the attic must pass
  // over the lamp and land on 2.
  Open(0);
  EXPECT_EQ(LayerText(), "Layer: attic");
  browser_->OnKeyDown('3');
  ASSERT_NE(browser_->GetBrush(), nullptr);
  browser_->OnKeyDown(hom::HOMPuzzleBrowser::kKeyNext);
  // The brush was opened on the attic's system, so it may not stay active once another system is
  // edited.
  EXPECT_EQ(browser_->GetBrush(), nullptr);
  EXPECT_EQ(&browser_->GetSystem(), &SystemOf(2));
  // The object handed out for saving and loading has to change along with the system; the cast
  // gives both sides the same pointer type.
  EXPECT_EQ(browser_->GetEdited(), static_cast<editor::GameBase*>(&SystemOf(2)));
  EXPECT_EQ(LayerText(), "Layer: shed");
  browser_->OnKeyDown(hom::HOMPuzzleBrowser::kKeyNext);
  EXPECT_EQ(browser_->GetItemName(), "well");
  browser_->OnKeyDown(hom::HOMPuzzleBrowser::kKeyNext);
  EXPECT_EQ(browser_->GetItemName(), "attic") << "round past the last item";
  // Stepping back from the attic crosses the start of the list to the well, then goes on to the
  // shed.
  browser_->OnKeyDown(hom::HOMPuzzleBrowser::kKeyPrevious);
  EXPECT_EQ(browser_->GetItemName(), "well");
  browser_->OnKeyDown(hom::HOMPuzzleBrowser::kKeyPrevious);
  EXPECT_EQ(browser_->GetItemName(), "shed");
  EXPECT_EQ(&browser_->GetSystem(), &SystemOf(2));
}

}  // namespace puzzle_object_editor_test
