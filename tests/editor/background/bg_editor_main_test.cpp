// The background editor: opening and closing through the scenes' host in and out of developer
// mode, its help text and brush table with their panels, the waypoint, prefab and tile brushes,
// its own right click (element, waypoint, path), the snapshot before a right click, and what it
// leaves behind when it goes.
#include "editor/background/bg_editor_main.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/file_io.h"
#include "core/log.h"
#include "core/spline2d.h"
#include "editor/background/bg_element_brushes.h"
#include "editor/editor_dev_tools.h"
#include "editor/editor_panel.h"
#include "editor/spline_brush.h"
#include "editor/vfx_drop_brush.h"
#include "graphics/dd_man.h"
#include "hom/hom_dev_tools.h"
#include "minigames/run_state.h"
#include "platform/win32/win32_keyboard.h"
#include "tests/editor/background/bg_editor_fixture.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"
#include "vfx/background/bg_element.h"

namespace {

using background::BGEditorMain;

// Opaque red. The colour alone does not identify a waypoint, so the counting below compares the
// box width as well.
constexpr uint32_t kWaypointRed = 0xFFFF0000u;
// The virtual key code of F7, written as a number like the fixture's kF2.
constexpr int kBGEditorKeyF7 = 118;

// Takes a copy, so the caller's list keeps its order. Used where the order of folder listings or
// of the front and back lists is not part of what is tested.
std::vector<std::string> SortedNames(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// Red boxes 3 pixels to each side of their centre (the elements' debug boxes are red as well).
size_t CountWaypointSymbols(int screenWidth) {
  const auto& boxes = dd::DDMan::Instance().GetBoxes();
  return static_cast<size_t>(std::count_if(boxes.begin(), boxes.end(), [screenWidth](const auto& box) {
    // Widths are fractions of the screen, so 6 pixels on 1024 are about 0.00586. The tolerance is
    // far below one pixel and only absorbs the rounding of the subtraction.
    return box.colour == kWaypointRed && std::fabs(box.b.x - box.a.x - 6.0f / static_cast<float>(screenWidth)) < 1e-7f;
  }));
}

TEST_F(BGEditorTest, F2OpensAndClosesTheEditorInDeveloperModeOnly) {
  // Handed to nobody: that the object exists is enough for the host to find it. The test below
  // runs without one and gets no editor.
  DeveloperModeOptions options;
  // Installs more than the background host, which is why this test ends with resets that the
  // fixture does not do.
  editor::InstallEditorTools();
  ASSERT_NE(background::BGEditorHost::Current(), nullptr);

  scene_->OnKeyDown(Key(kF2));
  auto* opened = dynamic_cast<BGEditorMain*>(scene_->GetEditor());
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(BGEditorMain::Current(), opened);
  EXPECT_EQ(opened->GetScene(), scene_.get());
  EXPECT_EQ(BGEditorMain::GetAutosaveName(), "background");
  // The drop effect's kind offers its brush under key 7 as well; the editor's own entry wins.
  scene_->OnKeyDown(Key('7'));
  EXPECT_NE(dynamic_cast<editor::VFXDropBrush*>(opened->GetBrush()), nullptr);

  // The same key closes what it opened, and the editor is destroyed with it, so the pointer in
  // opened is not used after this.
  scene_->OnKeyDown(Key(kF2));
  EXPECT_EQ(scene_->GetEditor(), nullptr);
  EXPECT_EQ(BGEditorMain::Current(), nullptr);

  // The mode is asked at each key press, so switching it off takes effect without installing the
  // host again.
  options.developer = false;
  scene_->OnKeyDown(Key(kF2));
  EXPECT_EQ(scene_->GetEditor(), nullptr) << "a player never opens the editor";

  // The run's reset takes the host out.
  editor::ResetEditorState();
  EXPECT_EQ(background::BGEditorHost::Current(), nullptr);
  // The fixture resets only the editor's and the effects' state; these two would otherwise carry
  // over into later tests.
  hom::HOMDevTools::Reset();
  minigames::ResetMinigamesState();
}

TEST_F(BGEditorTest, WithoutSystemOptionsTheHostRefusesTheEditor) {
  editor::InstallBGEditorHost();
  // The host is installed and the key is right; only the system options are missing.
  scene_->OnKeyDown(Key(kF2));
  EXPECT_EQ(scene_->GetEditor(), nullptr);
}

TEST_F(BGEditorTest, TheHelpHasSeventeenLinesWithTheirTabsAndShowsWithoutBrush) {
  auto editor = MakeEditor();
  const std::string help = editor->GetHelpText();
  EXPECT_EQ(std::count(help.begin(), help.end(), '\n'), 17);
  // rfind with position 0 compares at the start only, so this checks that the text begins with
  // these lines, tabs included.
  EXPECT_EQ(help.rfind("Editor Help [H]:\t\t\t\t\t\t\n(1) : Edit Decals\t\t\t\t\t\t\n(2) : Edit Background Tiles\t\t\t\n", 0), 0u);
  EXPECT_NE(help.find("\n(5) : \tEdit spline\t\t\t\t\t\t\n"), std::string::npos);
  EXPECT_NE(help.find("\n(F8) : Load Background\t\t\t\t\t\n(F9) : Save\t\t\t\t\t\t\t\n(F10) : Load\t\t\t\t\t\t\t\n"),
            std::string::npos);
  // No brush has been chosen, so what is printed is the editor's own help.
  editor->Render(Vec2(), 1.0f);
  EXPECT_TRUE(Printed(help));
}

TEST_F(BGEditorTest, EveryKeyOfTheTableMakesItsBrushAndPanel) {
  // The panels' sources: a sprite script, and files with mixed-case extensions.
  for (const char* name : {"leaf", "moss"}) {
    // A decal entry needs both its image and a sprite in the set. The script below also names
    // 'unknown', which has neither, and the Decals panel must leave it out.
    graphics_.AddImage(std::string(name) + ".png", 16, 16);
    ui::SpriteDesc desc;
    desc.name = name;
    desc.imageFile = std::string(name) + ".png";
    ui::SpriteSet::Instance().AddSprite(desc);
  }
  dir_.Write("decals/sprites2.lua", "Sprites = { { Name = 'leaf' }, { Name = 'unknown' }, { Name = 'moss' } }");
  for (const char* file : {"effects/fire.p2d", "effects/Smoke.P2D", "effects/jelly.sbd", "effects/notes.txt",
                           "bganim/walker.sbp", "bganim/Crow.SBP", "backgrounds/hall.png", "backgrounds/sky.TGA",
                           "img/floor.jpg"}) {
    // The content is never valid: the panels list files by folder and extension and do not need to
    // load them.
    dir_.Write(file, "x");
  }
  auto editor = MakeEditor();
  struct Case {
    int key;
    const char* name;
    // A reference is enough, as the objects typeid yields live until the program ends.
    const std::type_info& type;
    const char* panel;
    std::vector<std::string> entries;
  };
  // An empty panel title stands for a brush without panel. Bipeds are listed without folder and
  // extension, the others by their path; "notes.txt" appears nowhere, and the backgrounds come
  // from two folders.
  const Case cases[] = {
      {'1', "Decal", typeid(background::DecalBrush), "Decals", {"leaf", "moss"}},
      {'2', "Background", typeid(background::BackgroundBrush), "Backgrounds",
       {"backgrounds/hall.png", "backgrounds/sky.TGA", "img/floor.jpg"}},
      {'3', "Part2D", typeid(background::PartBrush), "Particles", {"effects/Smoke.P2D", "effects/fire.p2d"}},
      {'4', "Biped", typeid(background::BipedBrush), "Bipeds", {"Crow", "walker"}},
      {'5', "Spline", typeid(editor::SplineBrush), "", {}},
      {'6', "Softbody", typeid(background::SoftbodyBrush), "Softbody", {"effects/jelly.sbd"}},
      {'7', "Drops", typeid(editor::VFXDropBrush), "", {}},
      {'W', "Waypoint", typeid(background::WayPointBrush), "", {}},
      {kBGEditorKeyF7, "Prefab", typeid(background::PrefabSaveBrush), "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor->OnKeyDown(' ');
    editor->OnKeyDown(c.key);
    editor::EditorBrush* brush = editor->GetBrush();
    ASSERT_NE(brush, nullptr);
    // Compares the exact type; a dynamic_cast would also accept a class derived from it.
    EXPECT_EQ(typeid(*brush), c.type);
    editor::EditorPanel* panel = editor->GetPanel();
    if (*c.panel == '\0') {
      // The panel of the case before must be gone as well: Spline follows Biped, which had one.
      EXPECT_EQ(panel, nullptr);
      continue;
    }
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetTitle(), c.panel);
    EXPECT_EQ(panel->GetOwner(), brush);
    EXPECT_EQ(SortedNames(panel->GetEntries()), SortedNames(c.entries));
  }
  // The drops' collection is missing: the brush says so and works without templates.
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Unable to load VFXDrop collection infos/vfx_drops.lua!"));
}

TEST_F(BGEditorTest, TheWaypointBrushAddsTheLowestFreeNumberAndTakesWaypointsAway) {
  // Takes out the fixture's waypoints 1 and 2, so numbering starts from 1.
  scene_->ClearContents();
  auto editor = MakeEditor();
  editor->OnKeyDown('W');
  ReleaseAt(*editor, Vec2(0.1f, 0.1f));
  EXPECT_EQ(WaypointIds(), (std::vector<int>{1}));
  ReleaseAt(*editor, Vec2(0.2f, 0.1f));
  ReleaseAt(*editor, Vec2(0.3f, 0.1f));
  EXPECT_EQ(WaypointIds(), (std::vector<int>{1, 2, 3}));
  // Removes the second waypoint and leaves a gap in the numbers for the last release to fill.
  RightClickAt(*editor, Vec2(0.2f, 0.1f));
  EXPECT_EQ(WaypointIds(), (std::vector<int>{1, 3}));
  ASSERT_NE(editor->GetBrush(), nullptr) << "the snapshot before the right click keeps the brush";
  RightClickAt(*editor, Vec2(0.6f, 0.6f));
  EXPECT_EQ(WaypointIds(), (std::vector<int>{1, 3})) << "nothing there";
  ReleaseAt(*editor, Vec2(0.5f, 0.5f));
  // The free number 2 is given before 4, and the new waypoint stands between 1 and 3 in the
  // scene's list, not at its end.
  EXPECT_EQ(WaypointIds(), (std::vector<int>{1, 2, 3}));
  // Tells the new waypoint from the removed one, which was at x = 0.2.
  EXPECT_FLOAT_EQ(scene_->GetWaypoints()[1]->position.x, 0.5f);
}

TEST_F(BGEditorTest, TheDebugViewMarksEveryWaypointAndTheBrushItsPointerWithoutNumber) {
  // Opened through the scene, which then holds the editor, so that RenderFront draws the editor's
  // marks too. An editor from MakeEditor would belong to the test.
  BGEditorMain* editor = OpenThroughScene();
  ASSERT_NE(editor, nullptr);
  // A third waypoint, with the number 0, to show that 0 is labelled like any other number.
  scene_->AddWaypoint(Vec2(0.25f, 0.25f), 0);
  editor->OnKeyDown('W');
  editor->OnMouseMove(Vec2(0.5f, 0.75f), Vec2(0.5f, 0.75f));
  // Drops what opening and moving may have queued, so the counts below belong to one drawing.
  ClearDrawn();
  ASSERT_TRUE(editor->IsDebugView());
  scene_->RenderFront(1.0f);
  EXPECT_TRUE(Printed("WP_0"));
  EXPECT_TRUE(Printed("WP_1"));
  EXPECT_TRUE(Printed("WP_2"));
  EXPECT_TRUE(Printed("PATH_1"));
  EXPECT_EQ(CountWaypointSymbols(kScreenWidth), 4u) << "three waypoints and the brush";
  const auto texts = PrintedTexts();
  // Four symbols but three labels: the brush's symbol carries no number.
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return t.rfind("WP_", 0) == 0; }), 3);
  // The brush's symbol: 3 pixels to each side of the pointer.
  const auto& boxes = dd::DDMan::Instance().GetBoxes();
  // Only a box spanning x = 0.5 can be the brush's; the waypoints are at 0.25, 0.7 and 0.9.
  const auto brushBox = std::find_if(boxes.begin(), boxes.end(), [](const auto& box) {
    return box.colour == kWaypointRed && box.a.x < 0.5f && box.b.x > 0.5f;
  });
  ASSERT_NE(brushBox, boxes.end());
  // Three pixels to each side are 6 / 1024 across but 6 / 512 down, so the symbol is square in
  // pixels and not in screen fractions.
  EXPECT_FLOAT_EQ(brushBox->b.x - brushBox->a.x, 6.0f / kScreenWidth);
  EXPECT_FLOAT_EQ(brushBox->b.y - brushBox->a.y, 6.0f / kScreenHeight);

  // D turns the debug view off.
  editor->OnKeyDown('D');
  ClearDrawn();
  scene_->RenderFront(1.0f);
  EXPECT_FALSE(Printed("WP_1"));
  // The symbol left over is the brush's, which does not depend on the debug view.
  EXPECT_EQ(CountWaypointSymbols(kScreenWidth), 1u);
}

TEST(BGWaypointHitTest, HitsAtThreePixelsAndMissesAtThreeAndAHalf) {
  // A plain test without the fixture, so it brings its own screen; the hit test needs the screen's
  // size to turn pixels into fractions.
  RecordingGraphics graphics(1024, 512);
  const background::BGWaypoint waypoint{Vec2(0.25f, 0.25f), 4};
  // Added to the waypoint's position: it is hit around 0.25 + 0.125 = 0.375, and the bare position
  // 0.25 misses.
  const Vec2 offset(0.125f, 0.0f);
  // Powers of two, so three pixels are exact in floats and the inclusive edge can be tested
  // without a tolerance.
  const float px = 1.0f / 1024.0f;
  const float py = 1.0f / 512.0f;
  const struct {
    Vec2 point;
    bool hit;
  } cases[] = {
      {Vec2(0.375f, 0.25f), true},
      {Vec2(0.375f + 3.0f * px, 0.25f), true},
      {Vec2(0.375f - 3.0f * px, 0.25f + 3.0f * py), true},
      {Vec2(0.375f + 3.5f * px, 0.25f), false},
      {Vec2(0.375f, 0.25f - 3.5f * py), false},
      {Vec2(0.25f, 0.25f), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(waypoint.HitTest(c.point, offset), c.hit) << c.point.x << ", " << c.point.y;
  }
}

TEST_F(BGEditorTest, APrefabHoldsTheElementsTouchingTheRectangleRelativeToTheSecondCorner) {
  auto editor = MakeEditor();
  editor->OnKeyDown(kBGEditorKeyF7);
  // The first release fixes one corner, the second the other and asks for a file name. The
  // rectangle (0.2, 0.2) to (0.6, 0.5) contains "a" and just touches "b" at its corner; "c" and
  // "d" lie outside.
  ReleaseAt(*editor, Vec2(0.2f, 0.2f));
  ReleaseAt(*editor, Vec2(0.6f, 0.5f));
  ASSERT_EQ(dialogs_.size(), 1u);
  // No answer was queued, so the dialog returned an empty path, which counts as cancelled.
  EXPECT_EQ(dialogs_[0], "Save Prefab File|lua|");
  auto* brush = dynamic_cast<background::PrefabSaveBrush*>(editor->GetBrush());
  ASSERT_NE(brush, nullptr) << "a cancelled dialog keeps the brush";
  EXPECT_TRUE(brush->IsFirstCornerFixed());
  EXPECT_FALSE(DiskFileExists("prefab.lua"));

  answers_ = {"prefab.lua"};
  // Only the second corner is given again, as the first one stayed fixed.
  ReleaseAt(*editor, Vec2(0.6f, 0.5f));
  EXPECT_EQ(dialogs_.size(), 2u) << "the next release asks again";
  EXPECT_TRUE(brush->IsFinished());
  // A finished brush is removed by the next update, not during the release itself. The pointer in
  // brush is dead after this line.
  editor->Update(0.02f);
  EXPECT_EQ(editor->GetBrush(), nullptr);

  background::BGScene prefab;
  ASSERT_TRUE(prefab.Load("prefab.lua"));
  std::vector<std::pair<std::string, Vec2>> placed;
  for (const auto& element : prefab.GetFrontElements()) placed.emplace_back(element->GetResourceName(), element->GetPos());
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(prefab.GetBackElements().size(), 0u);
  // Sorted by name, because the order in the file is not what is tested.
  std::sort(placed.begin(), placed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  EXPECT_EQ(placed[0].first, "a.missing");
  // Relative to the second corner: 0.3 − 0.6 = −0.3 and 0.3 − 0.5 = −0.2. "b" lies on that corner
  // and gets (0, 0).
  EXPECT_NEAR(placed[0].second.x, -0.3f, 1e-4f);
  EXPECT_NEAR(placed[0].second.y, -0.2f, 1e-4f);
  EXPECT_EQ(placed[1].first, "b.missing");
  EXPECT_NEAR(placed[1].second.x, 0.0f, 1e-4f);
  EXPECT_NEAR(placed[1].second.y, 0.0f, 1e-4f);
  EXPECT_EQ(ElementCount(), 4u) << "the scene keeps its own";
}

TEST_F(BGEditorTest, TheTileBrushStepsItsRotationFillsTilesAndClearsOneBeforeTheEditorsRightClick) {
  graphics_.AddImage("tiles/stone.png", 64, 64);
  auto editor = MakeEditor();
  editor->OnKeyDown('2');
  auto* brush = dynamic_cast<background::BackgroundBrush*>(editor->GetBrush());
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->GetHelpText(), "Toggle [CTRL] to replace all tiles");
  brush->SetSelection("tiles/stone.png");
  editor->OnKeyDown(VK_RIGHT);
  EXPECT_EQ(brush->GetRotationStep(), 1);
  // A held key steps just as a first press does.
  editor->OnKeyRepeat(VK_RIGHT);
  EXPECT_EQ(brush->GetRotationStep(), 2);
  // From 2, three steps left go through 1 and 0 and wrap to 3, so the rotation stays within 0 to
  // 3.
  editor->OnKeyDown(VK_LEFT);
  editor->OnKeyDown(VK_LEFT);
  editor->OnKeyDown(VK_LEFT);
  EXPECT_EQ(brush->GetRotationStep(), 3) << "0 wraps to 3";

  // The key toggles on press and need not be held. The help names the mode the next press would
  // bring, hence "single tile" while all are being replaced.
  editor->OnKeyDown(VK_CONTROL);
  EXPECT_EQ(brush->GetHelpText(), "Toggle [CTRL] to replace single tile");
  ReleaseAt(*editor, Vec2(0.1f, 0.1f));
  // One release inside tile (0, 0) filled all four, each with the rotation chosen before.
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 2; ++column) {
      EXPECT_EQ(scene_->GetTile(column, row)->imageName, "tiles/stone.png");
      EXPECT_EQ(scene_->GetTile(column, row)->rotation, 3);
    }
  }
  // Back to single tiles for the clicks that follow.
  editor->OnKeyDown(VK_CONTROL);
  // Decal "a" lies on tile (0, 0): the brush clears the tile, the editor deletes the decal.
  RightClickAt(*editor, Vec2(0.35f, 0.35f));
  EXPECT_EQ(scene_->GetTile(0, 0)->imageName, "");
  EXPECT_EQ(scene_->GetTile(1, 0)->imageName, "tiles/stone.png");
  // With a grid the brush does not use up the right click: the same click that cleared the tile
  // also reached the decal.
  EXPECT_EQ(SortedNames(ElementImages()), (std::vector<std::string>{"b.missing", "c.missing", "d.missing"}));
  ReleaseAt(*editor, Vec2(0.75f, 0.75f));
  EXPECT_EQ(scene_->GetTile(1, 1)->imageName, "tiles/stone.png");
  EXPECT_EQ(scene_->GetTile(0, 0)->imageName, "") << "one tile only";
  // Drawn at the tile's place with the image's pixel size, in a white box.
  ClearDrawn();
  // The pointer was last at (0.75, 0.75), so the preview starts at the origin of tile (1, 1),
  // (0.5, 0.5). Its width is the image's 64 / 1024 = 0.0625, not the tile's 0.5.
  editor->Render(Vec2(), 1.0f);
  const auto& boxes = dd::DDMan::Instance().GetBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_FLOAT_EQ(boxes[0].a.x, 0.5f);
  EXPECT_FLOAT_EQ(boxes[0].a.y, 0.5f);
  EXPECT_FLOAT_EQ(boxes[0].b.x, 0.5f + 64.0f / kScreenWidth);
}

TEST_F(BGEditorTest, WithoutTileGridTheTileBrushSetsAndClearsTheBackgroundImage) {
  graphics_.AddImage("tiles/stone.png", 64, 32);
  // Removes the fixture's 2 × 2 grid, so that GetTile finds no tile at all.
  scene_->SetGrid(0, 0, Vec2(0.5f, 0.5f));
  auto editor = MakeEditor();
  editor->OnKeyDown('2');
  auto* brush = dynamic_cast<background::BackgroundBrush*>(editor->GetBrush());
  ASSERT_NE(brush, nullptr);
  ReleaseAt(*editor, Vec2(0.1f, 0.1f));
  EXPECT_EQ(scene_->GetTile(0, 0), nullptr) << "no image chosen, nothing loads";
  // Without a grid, choosing an image is enough: it becomes the background at once, with no click
  // in the scene.
  brush->SetSelection("tiles/stone.png");
  ASSERT_NE(scene_->GetTile(0, 0), nullptr);
  EXPECT_EQ(scene_->GetTile(0, 0)->imageName, "tiles/stone.png");
  // The single tile takes the image's size in screen fractions, 64 / 1024 = 0.0625.
  EXPECT_FLOAT_EQ(scene_->GetTileSize().x, 64.0f / kScreenWidth);
  // Now the scene has a grid of one tile: the right click clears it and the editor goes on.
  RightClickAt(*editor, Vec2(0.01f, 0.01f));
  EXPECT_EQ(scene_->GetTile(0, 0)->imageName, "");

  scene_->SetGrid(0, 0, Vec2(0.5f, 0.5f));
  // This point lies on decal "d", which starts at (0.05, 0.05). It must survive, unlike decal "a"
  // in the test before, where a grid let the click pass on to the editor.
  RightClickAt(*editor, Vec2(0.06f, 0.06f));
  EXPECT_EQ(scene_->GetTile(0, 0), nullptr);
  EXPECT_EQ(ElementCount(), 4u) << "without grid the brush takes the right click";
  brush->SetSelection("missing.png");
  EXPECT_EQ(scene_->GetTile(0, 0), nullptr) << "an image that does not load leaves no grid";
  // Nothing is expected of the drawing itself; it only has to cope with a selection that has no
  // image.
  editor->Render(Vec2(), 1.0f);
}

TEST_F(BGEditorTest, InAScrolledSceneARightClickTakesTheWaypointUnderThePointer) {
  scene_->ClearContents();
  // Gives the camera room to move; the check two lines below makes sure the position was really
  // taken.
  scene_->SetMax(Vec2(2.0f, 2.0f));
  scene_->SetCameraPos(Vec2(0.3f, 0.2f));
  ASSERT_FLOAT_EQ(scene_->GetCamera().x, 0.3f);
  auto editor = MakeEditor();
  editor->Render(scene_->GetCamera(), 1.0f);  // the editor's origin follows the scene's camera
  editor->OnKeyDown('W');
  ReleaseAt(*editor, Vec2(0.1f, 0.1f));
  ASSERT_EQ(WaypointIds(), (std::vector<int>{1}));
  // The pointer's place is on the screen and the waypoint's in the scene, so the origin is added:
  // 0.3 + 0.1 = 0.4.
  EXPECT_NEAR(scene_->GetWaypoints()[0]->position.x, scene_->GetCamera().x + 0.1f, 1e-5f);
  // The same screen point finds it again only if hit testing adds the same origin as placing did.
  RightClickAt(*editor, Vec2(0.1f, 0.1f));
  EXPECT_TRUE(WaypointIds().empty());
}

TEST_F(BGEditorTest, TheEditorsRightClickDeletesAnElementElseAWaypointElseAPath) {
  auto editor = MakeEditor();
  // Empty ground: the answer is false and elements, waypoints and paths are untouched.
  EXPECT_FALSE(editor->OnRightClick(Vec2(0.5f, 0.7f)));
  EXPECT_EQ(ElementCount(), 4u);
  EXPECT_EQ(WaypointIds().size(), 2u);
  EXPECT_EQ(scene_->GetPaths().size(), 1u);

  // Each click from here on lies on one kind of thing only: decal "b", then waypoint 1, then the
  // path.
  EXPECT_TRUE(editor->OnRightClick(Vec2(0.62f, 0.52f)));
  EXPECT_EQ(SortedNames(ElementImages()), (std::vector<std::string>{"a.missing", "c.missing", "d.missing"}));
  EXPECT_TRUE(editor->OnRightClick(Vec2(0.7f, 0.2f)));
  EXPECT_EQ(WaypointIds(), (std::vector<int>{2}));
  // The path runs along y = 0.95; a point 0.005 beside it still counts as on it.
  EXPECT_TRUE(editor->OnRightClick(Vec2(0.5f, 0.955f)));
  EXPECT_TRUE(scene_->GetPaths().empty());
  EXPECT_EQ(ElementCount(), 3u);
  // The same point again finds nothing, so the answer changes to false.
  EXPECT_FALSE(editor->OnRightClick(Vec2(0.5f, 0.955f)));
}

TEST_F(BGEditorTest, ASplineBecomesTheNextPath) {
  auto editor = MakeEditor();
  math::SplineCache2D spline(0.001f);
  spline.AddNode(Vec2(0.1f, 0.1f));
  spline.AddNode(Vec2(0.2f, 0.4f));
  editor->AddSpline(spline);
  ASSERT_EQ(scene_->GetPaths().size(), 2u);
  // The fixture's path is number 1, so the new one gets 2.
  EXPECT_EQ(scene_->GetPaths()[1]->GetId(), 2);
  // Halfway between the two nodes, so the path is found along its course and not just at its ends.
  EXPECT_EQ(scene_->FindPathAt(Vec2(0.15f, 0.25f)), scene_->GetPaths()[1].get());
}

TEST_F(BGEditorTest, TheSnapshotBeforeARightClickLeavesOutTheHeldElementAndKeepsTheBrush) {
  auto editor = MakeEditor();
  editor->OnKeyDown('1');
  editor->OnKeyDown(' ');
  // A new decal brush brings an element of its own, which the scene counts while it is held: four
  // decals and one held make five.
  editor->SetBrush(std::make_unique<background::DecalBrush>(editor.get()));
  background::BGElement* held = editor->GetHeldElement();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(ElementCount(), 5u);
  RightClickAt(*editor, Vec2(0.45f, 0.15f));
  // Nothing but the held element lies there: it stays held and in the scene.
  EXPECT_EQ(editor->GetHeldElement(), held);
  EXPECT_EQ(ElementCount(), 5u);
  char snapshot[64];
  // The index is that of the next snapshot to write, so the latest one is one below it. The
  // relative path leads into the temporary folder.
  std::snprintf(snapshot, sizeof(snapshot), "autosave/background_%03i", BGEditorMain::GetAutosaveIndex() - 1);
  background::BGScene saved;
  ASSERT_TRUE(saved.Load(snapshot));
  // Loaded into a separate scene: the four decals without the held one, although the live scene
  // had five when the snapshot was taken.
  EXPECT_EQ(saved.GetFrontElements().size() + saved.GetBackElements().size(), 4u);
}

TEST_F(BGEditorTest, AnUndoBringsBackTheSnapshotsElementsUnderTheScenesOwnFileName) {
  const std::string file = "hall_bg.lua";
  ASSERT_TRUE(scene_->Save(file));
  // Loading gives the scene its file name, which the last check needs.
  ASSERT_TRUE(scene_->Load(file));
  auto editor = MakeEditor();
  const size_t before = ElementCount();
  // One snapshot without the extra decal and, after it is added, one with it. The two steps back
  // must pass the second and end at the first.
  editor->Autosave();
  scene_->AddElement(std::make_unique<background::BGDecal>(scene_.get()));
  editor->Autosave();
  ASSERT_EQ(ElementCount(), before + 1);
  editor->AutosaveBack();
  editor->AutosaveBack();
  EXPECT_EQ(ElementCount(), before);
  // The scene cache keys its scenes by this name; a snapshot's would lose the room's scene.
  EXPECT_EQ(scene_->GetFileName(), file);
}

TEST_F(BGEditorTest, ClosingTheEditorTurnsTheUIOnEvenWithAPanelOpen) {
  ui::UIManager& ui = ui::UIManager::Instance();
  // Switched off beforehand, so that finding it on at the end can only come from closing the
  // editor.
  ui.SetUIActive(false);
  {
    auto editor = MakeEditor();
    EXPECT_FALSE(ui.IsUIActive()) << "opening switches nothing";
    editor->OnKeyDown('3');
    ASSERT_NE(editor->GetPanel(), nullptr);
  }
  EXPECT_TRUE(ui.IsUIActive());
  EXPECT_EQ(BGEditorMain::Current(), nullptr);
}

TEST_F(BGEditorTest, KeysAfterTheSceneWasClearedKeepWorking) {
  // The scene holds this editor, so the pointer stays good through the whole test; clearing the
  // contents takes the brush away but not the editor.
  BGEditorMain* editor = OpenThroughScene();
  ASSERT_NE(editor, nullptr);
  editor->OnKeyDown('1');
  ASSERT_NE(editor->GetHeldElement(), nullptr);
  // The held element belongs to the scene and goes with the contents. A brush still in place would
  // be left pointing at it.
  scene_->ClearContents();
  EXPECT_EQ(editor->GetBrush(), nullptr) << "the scene lets go of the brush first";
  // Arrows and control follow the brushes that may react to them, and the last arrow comes after
  // the space, with other keys between.
  const int keys[] = {'1', VK_LEFT, VK_CONTROL, '2', VK_RIGHT, 'W', kBGEditorKeyF7, '4', '6', ' ', 'H', VK_LEFT};
  // Each key is followed by a repeat, an update, a drawing and both clicks, so every state the
  // keys lead to is used in full.
  for (int key : keys) {
    editor->OnKeyDown(key);
    editor->OnKeyRepeat(VK_UP);
    editor->Update(0.02f);
    editor->Render(Vec2(), 1.0f);
    ReleaseAt(*editor, Vec2(0.4f, 0.4f));
    RightClickAt(*editor, Vec2(0.4f, 0.4f));
  }
  // Getting this far is the real check; the help text shows that the editor still answers.
  EXPECT_FALSE(editor->GetHelpText().empty());
}

}  // namespace
