/*
 * Drives whole background scenes through their public calls and checks them against recorded
 * draws, debug shapes, log lines and a fake editor. Lua text goes through Load or ReadFromState
 * into tiles, back and front element lists, paths and waypoints, and Save writes it out again.
 * Rendering also carries state: RenderBack notes the zoom that the camera clamp works with, so
 * several cases render before they move the camera. The last cases cover BGSceneCache, a single
 * shared pool that hands out scenes by file name and takes them back.
 */
#include "vfx/background/bg_scene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/log.h"
#include "graphics/dd_man.h"
#include "script/scripthelper.h"
#include "tests/support/fake_over_ui_host.h"
#include "tests/support/quad_bounds.h"
#include "tests/vfx/bg_fixture.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/keyboard_manager.h"
#include "ui/input/mouse_manager.h"
#include "vfx/background/bg_decal.h"
#include "vfx/background/bg_element.h"
#include "vfx/background/bg_scene_cache.h"

namespace {

using background::BGDecal;
using background::BGElement;
using background::BGScene;
using background::BGSceneCache;
using background::BGWaypoint;

constexpr float kSceneWidth = 1366.0f;
constexpr float kSceneHeight = 768.0f;

// What one tile draw showed: its texture and its top-left corner, normalised.
struct TileDraw {
  std::string texture;
  Vec2 corner;
};

// Keeps the order of the list, so one comparison checks both which kinds are there and how they
// are sorted. The codes are those of the Type names: 0 partsys, 1 decal, up to 8 softbody, and 10
// for a custom component.
std::vector<int> KindsOf(const std::vector<std::unique_ptr<BGElement>>& list) {
  std::vector<int> kinds;
  for (const auto& element : list) kinds.push_back(element->GetKind());
  return kinds;
}

std::vector<int> WaypointIds(const BGScene& scene) {
  std::vector<int> ids;
  for (const auto& waypoint : scene.GetWaypoints()) ids.push_back(waypoint->id);
  return ids;
}

input::KeyState Key(int code) {
  input::KeyState key;
  key.code = code;
  key.down = true;
  return key;
}

input::PointerState Pointer(Vec2 position) {
  input::PointerState pointer;
  pointer.position = position;
  return pointer;
}

class BGSceneTest : public BGTest {
 protected:
  // The draws of one RenderBack, as tiles.
  std::vector<TileDraw> RenderTiles(BGScene& scene, float zoom) {
    // Clears first so that only this pass is counted. Back elements drawn by RenderBack would land
    // in the result too, so the scenes passed in here have none.
    graphics_.Clear();
    scene.RenderBack(zoom);
    std::vector<TileDraw> tiles;
    for (const RecordingGraphics::Draw& draw : graphics_.Draws()) {
      const QuadBox box = QuadBoundsOf(draw.vertices, 0, false);
      // Vertices are in pixels and lie half a pixel up and left of the screen grid: a left edge of
      // -0.5 gives corner 0, one of 682.5 gives 683 / 1366 = 0.5.
      tiles.push_back({draw.texture, Vec2((box.left + 0.5f) / kSceneWidth, (box.top + 0.5f) / kSceneHeight)});
    }
    return tiles;
  }

  // Draw order counts. The size check returns from this helper before an index can run past the
  // shorter list; places may differ by one pixel.
  static void ExpectTiles(const std::vector<TileDraw>& actual,
                          const std::vector<TileDraw>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
      EXPECT_EQ(actual[i].texture, expected[i].texture) << i;
      EXPECT_NEAR(actual[i].corner.x, expected[i].corner.x, 1.0f / kSceneWidth) << i;
      EXPECT_NEAR(actual[i].corner.y, expected[i].corner.y, 1.0f / kSceneHeight) << i;
    }
  }

  // A scene of 2 × 2 tiles of 0.5 showing t00, t10 (top row), t01, t11.
  static void FillGrid(BGScene& scene) {
    scene.SetGrid(2, 2, Vec2(0.5f, 0.5f));
    scene.SetTile(0, 0, "t00.png", 0);
    scene.SetTile(1, 0, "t10.png", 0);
    scene.SetTile(0, 1, "t01.png", 0);
    scene.SetTile(1, 1, "t11.png", 0);
  }

  // A decal of the image with the sort, loaded.
  static BGDecal* AddDecal(BGScene& scene, const std::string& image, float sort, Vec2 pos) {
    // The pointer is taken before the move, as the unique_ptr is empty after it; the scene owns
    // the decal from then on, and the pointer holds until the decal is removed. The sort is set
    // before AddElement, which needs it to choose the back or the front list and the place in it.
    auto decal = std::make_unique<BGDecal>(&scene);
    BGDecal* added = decal.get();
    decal->SetImage(image);
    decal->SetSort(sort);
    decal->SetPos(pos);
    decal->Update(0.0f);
    scene.AddElement(std::move(decal));
    return added;
  }
};

// ---------------------------------------------------------------------------------------------
// Reading and writing

TEST_F(BGSceneTest, TheSceneFileFillsTilesListsPathsAndWaypoints) {
  auto scene = LoadScene(kEveryKindScene);
  EXPECT_EQ(scene->GetFileName(), "scene.lua");
  EXPECT_EQ(scene->GetGridWidth(), 2);
  EXPECT_EQ(scene->GetOrigWidth(), 1366);
  EXPECT_EQ(scene->GetTile(0, 1)->imageName, "t01.png");
  // The fourth entry gives no x and y and still lands in column 1, row 1, after three entries for
  // the cells before it.
  EXPECT_EQ(scene->GetTile(1, 1)->rotation, 2);
  EXPECT_EQ(scene->GetTile(1, 1)->sprite.GetQuadKind(), 2);
  // Negative sorts behind, the others in front, each list in ascending order.
  EXPECT_EQ(KindsOf(scene->GetBackElements()), (std::vector<int>{8, 3, 5}));
  // Sort 0 belongs to the front, so the panning decal comes first. The string, the unknown type
  // and the entry without a type were skipped: ten of thirteen entries remain, three behind and
  // seven in front.
  EXPECT_EQ(KindsOf(scene->GetFrontElements()), (std::vector<int>{6, 1, 2, 4, 7, 0, 10}));
  ASSERT_EQ(scene->GetPaths().size(), 2u);
  // The second path of the file had no ID; it was given 1, the lowest free number, and so moved
  // ahead of path 4.
  EXPECT_EQ(scene->GetPaths()[0]->GetId(), 1);
  EXPECT_EQ(scene->GetPaths()[0]->GetSpline().GetNodeCount(), 2);
  EXPECT_EQ(scene->GetPaths()[1]->GetId(), 4);
  EXPECT_EQ(scene->GetPaths()[1]->GetSpline().GetNode(1)->position, Vec2(0.5f, 0.5f));
  // Waypoints 3, -1, -1 become 3, 1, 2, kept in ascending order.
  EXPECT_EQ(WaypointIds(*scene), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(scene->GetWaypoints()[2]->position, Vec2(0.1f, 0.2f));
  EXPECT_EQ(scene->GetWaypoints()[0]->position, Vec2(0.3f, 0.4f));
}

TEST_F(BGSceneTest, SavedAndReadBackTheSceneIsTheSame) {
  auto scene = LoadScene(kEveryKindScene);
  ASSERT_TRUE(scene->Save("copy.lua"));
  const std::string text = ReadFileBytes(dir_.File("copy.lua"));
  EXPECT_NE(text.find("{ 0.100000, 0.100000 }, \n"), std::string::npos) << text;
  EXPECT_LT(text.find("ID = 1,"), text.find("ID = 2,")) << text;
  EXPECT_LT(text.find("ID = 2,"), text.find("ID = 3,")) << text;

  auto copy = LoadScene(text, "copy.lua");
  EXPECT_EQ(KindsOf(copy->GetBackElements()), KindsOf(scene->GetBackElements()));
  EXPECT_EQ(KindsOf(copy->GetFrontElements()), KindsOf(scene->GetFrontElements()));
  for (size_t i = 0; i < scene->GetFrontElements().size(); ++i) {
    const BGElement& a = *scene->GetFrontElements()[i];
    const BGElement& b = *copy->GetFrontElements()[i];
    EXPECT_EQ(a.GetPos(), b.GetPos()) << i;
    EXPECT_EQ(a.GetSize(), b.GetSize()) << i;
    EXPECT_EQ(a.GetDir(), b.GetDir()) << i;
    EXPECT_EQ(a.GetResourceName(), b.GetResourceName()) << i;
    EXPECT_EQ(a.GetTypeName(), b.GetTypeName()) << i;
  }
  // Every tile keeps its image at its place in the grid.
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 2; ++column) {
      EXPECT_EQ(copy->GetTile(column, row)->imageName, scene->GetTile(column, row)->imageName);
      EXPECT_EQ(copy->GetTile(column, row)->rotation, scene->GetTile(column, row)->rotation);
    }
  }
  ASSERT_EQ(copy->GetPaths().size(), 2u);
  EXPECT_EQ(copy->GetPaths()[1]->GetId(), 4);
  EXPECT_EQ(copy->GetPaths()[1]->GetSpline().GetNode(2)->position, Vec2(0.9f, 0.1f));
  EXPECT_EQ(WaypointIds(*copy), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(copy->GetWaypoints()[2]->position, Vec2(0.1f, 0.2f));
}

TEST_F(BGSceneTest, TheGridSetsTheExtentWhateverMinAndMaxSay) {
  const char* text =
      "BGScene = { Info = { Min = { 0.2, 0.2 }, Max = { 9, 9 }, Width = 3, Height = 2, "
      "TileSize = { 0.5, 0.5 } } }";
  // The extent is columns and rows times the tile size, 3 * 0.5 by 2 * 0.5, from the origin;
  // columns count from 0, so column 3 is already outside and gives null.
  auto scene = LoadScene(text);
  EXPECT_EQ(scene->GetMin(), Vec2(0.0f, 0.0f));
  EXPECT_EQ(scene->GetMax(), Vec2(1.5f, 1.0f));
  EXPECT_NE(scene->GetTile(2, 1), nullptr);
  EXPECT_EQ(scene->GetTile(3, 0), nullptr);

  // Without the background the grid is not made and the extent is the file's.
  script::LuaState* state = script::CreateState(false);
  ASSERT_TRUE(state->DoString(text));
  BGScene bare;
  bare.ReadFromState(state, false);
  script::DestroyState(state);
  EXPECT_EQ(bare.GetMin(), Vec2(0.2f, 0.2f));
  EXPECT_EQ(bare.GetMax(), Vec2(9.0f, 9.0f));
  EXPECT_EQ(bare.GetTile(0, 0), nullptr);
}

TEST_F(BGSceneTest, AGridTooLargeForAnySceneIsRefusedWithABadDataLine) {
  // 100000 x 100000 is ten thousand million tiles, more than a 32-bit int can count. The load
  // itself succeeds, as LoadScene expects; the scene is left without a grid and with an empty
  // extent.
  auto scene = LoadScene("BGScene = { Info = { Width = 100000, Height = 100000 } }");
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Background grid 100000 x 100000 in scene.lua"), 1);
  EXPECT_EQ(scene->GetTile(0, 0), nullptr);
  EXPECT_EQ(scene->GetMax(), Vec2(0.0f, 0.0f));
  EXPECT_TRUE(RenderTiles(*scene, 1.0f).empty());
  scene->SetGrid(256, 256, Vec2(0.1f, 0.1f));
  EXPECT_NE(scene->GetTile(255, 255), nullptr);
}

TEST_F(BGSceneTest, ABackgroundImageAloneBecomesOneTileInsetByOneTexel) {
  // Width 0 gives no grid of its own, so the image supplies one tile in its pixel size over the
  // screen: 512 / 1366 = 0.375 by 384 / 768 = 0.5.
  auto scene = LoadScene("BGScene = { Info = { BackgroundImg = 'sky.png', Width = 0 } }");
  EXPECT_EQ(scene->GetGridWidth(), 1);
  EXPECT_EQ(scene->GetGridHeight(), 1);
  const Vec2 size(512.0f / kSceneWidth, 384.0f / kSceneHeight);
  EXPECT_EQ(scene->GetTileSize(), size);
  EXPECT_EQ(scene->GetMax(), size);
  const background::BGTile* tile = scene->GetTile(0, 0);
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->imageName, "sky.png");

  ExpectTiles(RenderTiles(*scene, 1.0f), {{"sky.png", {0.0f, 0.0f}}});
  const QuadBox uv = QuadBoundsOf(graphics_.Draws()[0].vertices, 0, true);
  // One texel is left out on each side, u from 1/512 to 511/512, while the quad on the screen
  // keeps the full 512 pixels.
  ExpectQuadBox(uv, 1.0f / 512.0f, 1.0f / 384.0f, 1.0f - 1.0f / 512.0f, 1.0f - 1.0f / 384.0f,
                1e-6f);
  const QuadBox box = QuadBoundsOf(graphics_.Draws()[0].vertices, 0, false);
  EXPECT_NEAR(box.right - box.left, 512.0f, 0.5f);

  // An image that does not load leaves no tiles at all.
  auto missing = LoadScene("BGScene = { Info = { BackgroundImg = 'nowhere.png' } }", "b.lua");
  EXPECT_EQ(missing->GetTile(0, 0), nullptr);
  EXPECT_TRUE(RenderTiles(*missing, 1.0f).empty());
}

TEST_F(BGSceneTest, AFileThatDoesNotRunIsLoggedAndLeavesTheSceneEmpty) {
  dir_.Write("broken.lua", "BGScene = { Info = {\n");
  // One file is absent and one ends inside an open table; both take the same way out. The path
  // stands in the message, so each is counted on its own.
  for (const char* path : {"missing.lua", "broken.lua"}) {
    BGScene scene;
    EXPECT_FALSE(scene.Load(path));
    EXPECT_EQ(log_.Count(MSG_ERROR, std::string("Unable to load Background ") + path + "!"), 1);
    EXPECT_TRUE(scene.GetFrontElements().empty());
    EXPECT_EQ(scene.GetTile(0, 0), nullptr);
    EXPECT_EQ(scene.GetFileName(), path);
  }
}

TEST_F(BGSceneTest, ReadingReplacesTheContents) {
  auto scene = LoadScene(kEveryKindScene);
  script::LuaState* state = script::CreateState(false);
  ASSERT_TRUE(state->DoString("BGScene = { Waypoints = { { Pos = { 0.5, 0.5 }, ID = 9 } } }"));
  scene->ReadFromState(state, true);
  script::DestroyState(state);
  EXPECT_TRUE(scene->GetFrontElements().empty());
  EXPECT_TRUE(scene->GetBackElements().empty());
  EXPECT_TRUE(scene->GetPaths().empty());
  EXPECT_EQ(WaypointIds(*scene), std::vector<int>{9});
  EXPECT_FALSE(scene->GetTile(0, 0)->sprite.HasImage());
}

// ---------------------------------------------------------------------------------------------
// Camera

TEST_F(BGSceneTest, TheCameraStaysWhereOneScreenFitsIntoTheExtent) {
  struct Case {
    Vec2 gridTiles;  // columns and rows of 0.5
    bool wrap;
    Vec2 asked;
    Vec2 expected;
  } cases[] = {
      {{3, 2}, false, {5.0f, 5.0f}, {1.0f, 0.5f}},
      {{3, 2}, false, {-1.0f, -1.0f}, {0.0f, 0.0f}},
      {{3, 2}, false, {0.4f, 0.3f}, {0.4f, 0.3f}},
      {{0.6f, 0.6f}, false, {0.2f, 0.2f}, {0.0f, 0.0f}},  // an extent of 0.3 × 0.3
      {{3, 2}, true, {5.0f, -5.0f}, {5.0f, -5.0f}},
  };
  for (const Case& c : cases) {
    BGScene scene;
    scene.SetGrid(1, 1, Vec2(0.5f * c.gridTiles.x, 0.5f * c.gridTiles.y));
    scene.wrap = c.wrap;
    // SetCameraPos clamps with the zoom of the latest RenderBack. At zoom 2 the view is half a
    // screen, so an extent of 1.5 x 1.0 lets the camera go to 1.5 - 0.5 = 1.0 and 1.0 - 0.5 = 0.5.
    // The 0.3 x 0.3 extent is smaller than the view and pins it to 0; with wrap there is no limit.
    scene.RenderBack(2.0f);
    scene.SetCameraPos(c.asked);
    EXPECT_EQ(scene.GetCamera(), c.expected) << c.asked.x << "," << c.asked.y;
  }
  // Update clamps again after the zoom changed.
  BGScene scene;
  scene.SetGrid(3, 2, Vec2(0.5f, 0.5f));
  scene.RenderBack(2.0f);
  scene.SetCameraPos(Vec2(1.0f, 0.5f));
  // The view is a whole screen again, which leaves 1.5 - 1 = 0.5 across and 1.0 - 1 = 0 down.
  scene.RenderBack(1.0f);
  scene.Update(0.0f);
  EXPECT_EQ(scene.GetCamera(), Vec2(0.5f, 0.0f));
}

TEST_F(BGSceneTest, ThePointerAtAnEdgeScrollsTheCameraThatWay) {
  struct Case {
    Vec2 pointer;
    Vec2 moved;
  } cases[] = {
      {{0.01f, 0.99f}, {-0.08f, 0.08f}},
      {{0.99f, 0.01f}, {0.08f, -0.08f}},
      {{0.5f, 0.5f}, {0.0f, 0.0f}},
      {{0.02f, 0.98f}, {0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    BGScene scene;
    scene.SetGrid(4, 4, Vec2(0.5f, 0.5f));
    scene.SetCameraPos(Vec2(0.5f, 0.5f));
    // A step of 0.1 moves the camera by 0.08. The pointer must be nearer to the edge than 0.02:
    // 0.01 and 0.99 scroll, 0.02 and 0.98 do not. The result is true in all four cases, so it does
    // not tell whether the camera moved.
    EXPECT_TRUE(scene.EdgeScroll(c.pointer, 0.1f));
    EXPECT_EQ(scene.GetCamera(), Vec2(0.5f, 0.5f) + c.moved) << c.pointer.x << "," << c.pointer.y;
  }
}

// ---------------------------------------------------------------------------------------------
// Drawing

TEST_F(BGSceneTest, TilesInViewAreDrawnWithoutAlphaBlendingBeforeTheBackElements) {
  BGScene scene;
  FillGrid(scene);
  AddDecal(scene, "back.png", -1.0f, Vec2(0.2f, 0.2f));
  AddDecal(scene, "front.png", 0.0f, Vec2(0.4f, 0.4f));
  graphics_.Clear();
  scene.RenderBack(1.0f);
  const auto& draws = graphics_.Draws();
  // Four tiles and the back decal; the front decal waits for RenderFront, as sort 0 already counts
  // as front.
  ASSERT_EQ(draws.size(), 5u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(draws[i].alphaBlend, 0) << draws[i].texture;
  EXPECT_EQ(draws[4].texture, "back.png");
  EXPECT_EQ(draws[4].alphaBlend, 1);
  EXPECT_EQ(graphics_.RenderState(kRenderAlphaBlend), 1);

  graphics_.Clear();
  scene.RenderFront(1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  EXPECT_EQ(graphics_.Draws()[0].texture, "front.png");
}

TEST_F(BGSceneTest, TilesAreClippedToTheGridAndTheView) {
  BGScene scene;
  FillGrid(scene);
  ExpectTiles(RenderTiles(scene, 1.0f), {{"t00.png", {0.0f, 0.0f}},
                                         {"t10.png", {0.5f, 0.0f}},
                                         {"t01.png", {0.0f, 0.5f}},
                                         {"t11.png", {0.5f, 0.5f}}});
  // Zoomed in on the far corner: only the last tile, twice as large.
  scene.RenderBack(2.0f);
  // The order matters: the extent is one screen, so at zoom 1 the camera could not leave 0.
  // RenderBack at zoom 2 makes room up to 0.5.
  scene.SetCameraPos(Vec2(0.5f, 0.5f));
  ExpectTiles(RenderTiles(scene, 2.0f), {{"t11.png", {0.0f, 0.0f}}});
  const QuadBox box = QuadBoundsOf(graphics_.Draws()[0].vertices, 0, false);
  EXPECT_NEAR(box.right - box.left, kSceneWidth, 0.5f);
}

TEST_F(BGSceneTest, AWrappedGridRepeatsBeyondItsEdges) {
  BGScene scene;
  FillGrid(scene);
  scene.wrap = true;
  scene.SetCameraPos(Vec2(1.0f, 0.0f));
  ExpectTiles(RenderTiles(scene, 1.0f), {{"t00.png", {0.0f, 0.0f}},
                                         {"t10.png", {0.5f, 0.0f}},
                                         {"t01.png", {0.0f, 0.5f}},
                                         {"t11.png", {0.5f, 0.5f}}});
  // The first column in view is -0.25 / 0.5 rounded down, -1, which wraps to column 1 and is drawn
  // at -0.5 + 0.25 = -0.25. Three columns then reach across the screen, and row -1 wraps to row 1,
  // so six draws come from four tiles.
  scene.SetCameraPos(Vec2(-0.25f, -0.5f));
  ExpectTiles(RenderTiles(scene, 1.0f), {{"t11.png", {-0.25f, 0.0f}},
                                         {"t01.png", {0.25f, 0.0f}},
                                         {"t11.png", {0.75f, 0.0f}},
                                         {"t10.png", {-0.25f, 0.5f}},
                                         {"t00.png", {0.25f, 0.5f}},
                                         {"t10.png", {0.75f, 0.5f}}});

  // Left of a grid three tiles wide lies its last column, as everywhere else.
  BGScene wide;
  wide.SetGrid(3, 1, Vec2(0.5f, 1.0f));
  wide.SetTile(0, 0, "t00.png", 0);
  wide.SetTile(1, 0, "t10.png", 0);
  wide.SetTile(2, 0, "t20.png", 0);
  wide.wrap = true;
  // Column -1 has to become 2. A grid of two cannot tell wrapping from dropping the sign, as both
  // give 1 there; three columns can.
  wide.SetCameraPos(Vec2(-0.5f, 0.0f));
  ExpectTiles(RenderTiles(wide, 1.0f), {{"t20.png", {0.0f, 0.0f}}, {"t00.png", {0.5f, 0.0f}}});
}

TEST_F(BGSceneTest, OnlyVisibleElementsAreUpdatedAndDrawn) {
  BGScene scene;
  scene.SetGrid(4, 1, Vec2(0.5f, 1.0f));
  auto near = std::make_unique<background::BGRotDecal>(&scene);
  auto far = std::make_unique<background::BGRotDecal>(&scene);
  near->SetDir(Vec2(0.1f, 0.1f));
  far->SetDir(Vec2(0.1f, 0.1f));
  far->SetPos(Vec2(1.5f, 0.2f));
  BGElement* nearElement = near.get();
  BGElement* farElement = far.get();
  scene.AddElement(std::move(near));
  scene.AddElement(std::move(far));
  scene.Update(0.5f);
  EXPECT_EQ(nearElement->GetRotation(), 30.0f);
  EXPECT_EQ(farElement->GetRotation(), 0.0f);
  scene.SetCameraPos(Vec2(1.0f, 0.0f));
  scene.Update(0.5f);
  // The far decal turned by one step only: the time it spent out of view is not made up.
  EXPECT_EQ(farElement->GetRotation(), 30.0f);
}

TEST_F(BGSceneTest, ResetRestoresElementsRestartsAnimationsAndClosesTheEditor) {
  auto scene = LoadScene(kEveryKindScene);
  editorHost_.cheat = true;
  scene->OnKeyDown(Key(BGScene::kEditorKey));
  ASSERT_NE(editorHost_.Editor(), nullptr);
  for (int i = 0; i < 20; ++i) scene->Update(0.1f);
  // Sort 0 makes the panning decal the first of the front list. The reference stays good over
  // Reset, which puts elements back in place and does not make new ones.
  BGElement& pan = *scene->GetFrontElements()[0];
  ASSERT_EQ(pan.GetKind(), background::kKindPanDecal);
  EXPECT_NE(pan.GetPos(), Vec2(0.3f, 0.3f));
  scene->Reset();
  EXPECT_EQ(pan.GetPos(), Vec2(0.3f, 0.3f));
  EXPECT_EQ(scene->GetEditor(), nullptr);
  EXPECT_EQ(editorHost_.Editor(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Elements, paths and waypoints

TEST_F(BGSceneTest, PickingFindsTheTopmostEnabledElementUnderThePoint) {
  BGScene scene;
  scene.SetGrid(4, 4, Vec2(0.5f, 0.5f));
  BGDecal* back = AddDecal(scene, "back.png", -1.0f, Vec2(0.2f, 0.2f));
  BGDecal* front = AddDecal(scene, "front.png", 1.0f, Vec2(0.22f, 0.22f));
  // Both decals lie under the point and the front one wins. At 0.21 only the back decal is hit,
  // since the front one starts at 0.22.
  EXPECT_EQ(scene.PickElement(Vec2(0.23f, 0.23f)), front);
  EXPECT_EQ(scene.PickElement(Vec2(0.21f, 0.21f)), back);
  front->SetEnabled(false);
  EXPECT_EQ(scene.PickElement(Vec2(0.23f, 0.23f)), back);
  EXPECT_EQ(scene.PickElement(Vec2(0.9f, 0.9f)), nullptr);
  // The point is taken relative to the camera; the deletion takes it as it is.
  scene.SetCameraPos(Vec2(0.5f, 0.0f));
  EXPECT_EQ(scene.PickElement(Vec2(0.71f, 0.21f)), back);
  // PickElement turned 0.71 into 0.71 - 0.5 = 0.21 and hit the back decal; DeleteElementAt looks
  // at 0.71 itself and finds nothing.
  EXPECT_FALSE(scene.DeleteElementAt(Vec2(0.71f, 0.21f)));
  EXPECT_TRUE(scene.DeleteElementAt(Vec2(0.21f, 0.21f)));
  EXPECT_TRUE(scene.GetBackElements().empty());
  EXPECT_EQ(scene.RemoveElement(front)->GetResourceName(), "front.png");
  EXPECT_TRUE(scene.GetFrontElements().empty());
}

TEST_F(BGSceneTest, APrefabCopiesTheOverlappingElementsRelativeToTheFarCorner) {
  auto scene = LoadScene(kEveryKindScene);
  auto prefab = scene->ExtractPrefab(Vec2(0.0f, 0.0f), Vec2(0.35f, 0.35f));
  EXPECT_EQ(prefab->GetMax(), Vec2(0.0f, 0.0f));
  // The decal at (0.1, 0.1), the UV decal at (0.3, 0.1), the glow and panning decals at
  // (0.1, 0.3) and (0.3, 0.3).
  EXPECT_EQ(KindsOf(prefab->GetFrontElements()), (std::vector<int>{6, 1, 2}));
  EXPECT_EQ(KindsOf(prefab->GetBackElements()), std::vector<int>{5});
  const BGElement& decal = *prefab->GetFrontElements()[1];
  // The far corner of the rectangle becomes the prefab's origin: 0.1 - 0.35 = -0.25. Home moves
  // along, so that it fits the prefab's coordinates.
  EXPECT_EQ(decal.GetPos(), Vec2(-0.25f, -0.25f));
  EXPECT_EQ(decal.GetHome(), Vec2(-0.25f, -0.25f));
  EXPECT_EQ(decal.GetResourceName(), "front.png");
  EXPECT_EQ(decal.GetScene(), prefab.get());
}

TEST_F(BGSceneTest, PathsAreNumberedFoundNearTheirCurveAndDrawnForDebugging) {
  auto scene = LoadScene(kEveryKindScene);
  math::SplineCache2D spline(0.001f);
  spline.AddNode(Vec2(0.1f, 0.9f));
  spline.AddNode(Vec2(0.3f, 0.9f));
  // With 1 and 4 in use, -1 gives 5 here, the number after the highest. An explicit 2 is taken as
  // it is and sorted in between, so the order is 1, 2, 4, 5.
  EXPECT_EQ(scene->AddPath(spline, -1)->GetId(), 5);
  EXPECT_EQ(scene->AddPath(spline, 2)->GetId(), 2);
  EXPECT_EQ(scene->GetPaths()[1]->GetId(), 2);

  // Path 1 runs level at 0.8 from x 0.2 to 0.8. A point 0.01 off it counts as on the path, one
  // 0.05 off does not.
  EXPECT_EQ(scene->FindPathAt(Vec2(0.5f, 0.81f))->GetId(), 1);
  EXPECT_EQ(scene->FindPathAt(Vec2(0.5f, 0.85f)), nullptr);
  EXPECT_TRUE(scene->DeletePathAt(Vec2(0.5f, 0.79f)));
  EXPECT_EQ(scene->FindPathAt(Vec2(0.5f, 0.81f)), nullptr);
  EXPECT_EQ(scene->GetPaths().size(), 3u);

  dd::DDMan::Instance().Clear();
  // Draws 10 elements, 1 soft body outline and 3 waypoints as 14 boxes.
  scene->RenderDebug(Vec2(), 1.0f);
  EXPECT_EQ(dd::DDMan::Instance().GetSplines().size(), 3u);
  // One per element, the soft body's bounds, then one per waypoint.
  EXPECT_EQ(dd::DDMan::Instance().GetBoxes().size(), 14u);
  const auto& prints = FontManager::Instance().GetPrints();
  // Three path labels, then three waypoint labels. Paths 2, 4 and 5 are left, so index 2 is
  // PATH_5, printed at its first node.
  ASSERT_EQ(prints.size(), 6u);
  EXPECT_EQ(prints[2].text, "PATH_5");
  EXPECT_EQ(prints[2].position, Vec2(0.1f, 0.9f));
  EXPECT_EQ(prints[3].text, "WP_1");
  EXPECT_EQ(prints[5].text, "WP_3");
}

TEST_F(BGSceneTest, NewWaypointsTakeTheLowestFreeNumber) {
  BGScene scene;
  EXPECT_EQ(scene.AddWaypoint(Vec2(), 2)->id, 2);
  // 1 is free below the 2 already taken. Negative numbers ask for a free one, -5 just like -1.
  EXPECT_EQ(scene.AddWaypoint(Vec2(), -1)->id, 1);
  EXPECT_EQ(scene.AddWaypoint(Vec2(), -5)->id, 3);
  for (int i = 4; i <= 254; ++i) scene.AddWaypoint(Vec2(), i);
  EXPECT_EQ(scene.AddWaypoint(Vec2(), -1)->id, 254);  // every number is taken
  int index = -1;
  EXPECT_EQ(scene.FindWaypoint(7, &index)->id, 7);
  // The index is the place in the ascending list, from 0. For an unknown number it comes back as
  // the length of the list, 255.
  EXPECT_EQ(index, 6);
  EXPECT_EQ(scene.FindWaypoint(400, &index), nullptr);
  EXPECT_EQ(index, 255);
}

// Waypoints lie in the scene's own coordinates, where the editor's pointer is too: a scrolled
// camera changes nothing of where one is hit.
TEST_F(BGSceneTest, AWaypointIsFoundWithinThreePixelsOfItsPlaceWhereverTheCameraStands) {
  BGScene scene;
  scene.SetGrid(4, 4, Vec2(0.5f, 0.5f));
  scene.AddWaypoint(Vec2(0.5f, 0.5f), 4);
  scene.SetCameraPos(Vec2(0.1f, 0.0f));
  // Makes sure that the camera really moved and was not clamped to 0, or the rest would prove
  // nothing.
  ASSERT_FLOAT_EQ(scene.GetCamera().x, 0.1f);
  // 2.9 pixels off on both axes is 4.1 pixels along the diagonal and still a hit, so the limit of
  // 3 holds for x and y apart, not for the distance.
  EXPECT_EQ(scene.FindWaypointAt(Vec2(0.5f + 2.9f / kSceneWidth, 0.5f - 2.9f / kSceneHeight))->id, 4);
  EXPECT_EQ(scene.FindWaypointAt(Vec2(0.5f + 3.5f / kSceneWidth, 0.5f)), nullptr);
  EXPECT_EQ(scene.FindWaypointAt(Vec2(0.6f, 0.5f)), nullptr) << "the camera is not taken off again";
  std::unique_ptr<BGWaypoint> taken = scene.TakeWaypointAt(Vec2(0.5f, 0.5f));
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->id, 4);
  EXPECT_TRUE(scene.GetWaypoints().empty());
}

// ---------------------------------------------------------------------------------------------
// Editor and input

TEST_F(BGSceneTest, F2TogglesTheEditorOnlyForTheCheatProfile) {
  auto scene = LoadScene(kEveryKindScene);
  scene->OnKeyDown(Key(BGScene::kEditorKey));
  scene->OnChar('x');  // nobody to type into
  EXPECT_EQ(scene->GetEditor(), nullptr);
  EXPECT_EQ(editorHost_.opened, 0);

  editorHost_.cheat = true;
  scene->OnKeyDown(Key(BGScene::kEditorKey));
  FakeBGEditor* editor = editorHost_.Editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(scene->GetEditor(), editor);
  EXPECT_EQ(editor->scene, scene.get());
  // The press that opens the editor is passed on to it as well, as its first call.
  EXPECT_EQ(editor->calls, std::vector<std::string>{"key 113"});
  EXPECT_NE(std::find(editor->brushes.begin(), editor->brushes.end(), "VFXDrop 55"),
            editor->brushes.end());

  scene->OnKeyDown(Key(65));
  scene->OnKeyRepeat(Key(65));
  scene->OnChar('x');
  scene->Update(0.1f);
  scene->RenderFront(1.0f);
  EXPECT_EQ(editor->calls,
            (std::vector<std::string>{"key 113", "key 65", "repeat 65", "char 120", "update", "render"}));
  scene->OnKeyDown(Key(BGScene::kEditorKey));
  EXPECT_EQ(editorHost_.Editor(), nullptr);
  EXPECT_EQ(scene->GetEditor(), nullptr);

  // No host, no editor.
  background::BGEditorHost::Install(nullptr);
  // The cheat flag is still set, so it is the missing host alone that keeps the editor shut.
  // Install changes shared state, hence the host is put back afterwards.
  scene->OnKeyDown(Key(BGScene::kEditorKey));
  EXPECT_EQ(scene->GetEditor(), nullptr);
  background::BGEditorHost::Install(&editorHost_);
}

TEST_F(BGSceneTest, TheEditorMayHideFrontElementsAndShowTheDebugView) {
  BGScene scene;
  FillGrid(scene);
  AddDecal(scene, "front.png", 0.0f, Vec2(0.4f, 0.4f));
  editorHost_.cheat = true;
  scene.OnKeyDown(Key(BGScene::kEditorKey));
  FakeBGEditor* editor = editorHost_.Editor();
  ASSERT_NE(editor, nullptr);
  editor->hidesFront = true;
  editor->debugView = true;
  graphics_.Clear();
  dd::DDMan::Instance().Clear();
  scene.RenderFront(1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
  EXPECT_EQ(dd::DDMan::Instance().GetBoxes().size(), 1u);

  // Saving and clearing let go of the editor's brush first.
  editor->calls.clear();
  ASSERT_TRUE(scene.Save("edited.lua"));
  // ClearContents leaves the editor open, unlike Reset, so its calls can be read afterwards.
  scene.ClearContents();
  EXPECT_EQ(editor->calls, (std::vector<std::string>{"drop brush", "drop brush"}));
}

TEST_F(BGSceneTest, ButtonsOverAPanelDoNotReachTheEditor) {
  FakeOverUIHost panels;
  BGScene scene;
  editorHost_.cheat = true;
  scene.OnKeyDown(Key(BGScene::kEditorKey));
  FakeBGEditor* editor = editorHost_.Editor();
  ASSERT_NE(editor, nullptr);
  editor->calls.clear();
  const input::ButtonState button;
  // The first round, off the panel, brings five calls. In the second, the three button calls stop
  // while move and wheel still go through.
  for (bool over : {false, true}) {
    panels.overUI = over;
    scene.OnMouseDown(button, Pointer(Vec2(0.5f, 0.5f)));
    scene.OnMouseClick(button, Pointer(Vec2(0.5f, 0.5f)));
    scene.OnMouseUp(button, Pointer(Vec2(0.5f, 0.5f)));
    scene.OnMouseMove(Vec2(0.4f, 0.4f), Vec2(0.5f, 0.5f));
    scene.ForwardEditorInput(-1, Pointer(Vec2(0.5f, 0.5f)));
  }
  EXPECT_EQ(editor->calls, (std::vector<std::string>{"down", "click", "up", "move", "wheel -1",
                                                     "move", "wheel -1"}));
}

// ---------------------------------------------------------------------------------------------
// Scene cache

TEST_F(BGSceneTest, TheCacheLoadsAScenePerAcquireAndReusesReleasedOnesReset) {
  dir_.Write("scene.lua", kEveryKindScene);
  BGSceneCache& cache = BGSceneCache::Instance();
  std::unique_ptr<BGScene> first = cache.Acquire("scene.lua");
  std::unique_ptr<BGScene> second = cache.Acquire("scene.lua");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(second->GetFrontElements().size(), 7u);
  EXPECT_EQ(cache.GetFreeCount("scene.lua"), 0);

  // The reference reaches into the first scene and outlives its release, since the pool keeps the
  // same object.
  BGElement& pan = *first->GetFrontElements()[0];
  for (int i = 0; i < 20; ++i) first->Update(0.1f);
  ASSERT_NE(pan.GetPos(), Vec2(0.3f, 0.3f));
  BGScene* released = first.get();
  cache.Release(std::move(first));
  EXPECT_EQ(cache.GetFreeCount("scene.lua"), 1);
  // The reset happens on release, not on the next acquire: nobody has asked for the scene yet.
  EXPECT_EQ(pan.GetPos(), Vec2(0.3f, 0.3f));

  // The file is not read again for a pooled scene; names are compared without case.
  dir_.Write("scene.lua", "BGScene = {}");
  std::unique_ptr<BGScene> third = cache.Acquire("SCENE.LUA");
  EXPECT_EQ(third.get(), released);
  EXPECT_EQ(cache.GetFreeCount("scene.lua"), 0);

  const size_t loads = graphics_.LoadRequests().size();
  cache.Release(std::move(third));
  cache.ReloadResources("Scene.lua");
  EXPECT_GT(graphics_.LoadRequests().size(), loads);

  // A scene of no cached file is deleted.
  cache.Release(std::make_unique<BGScene>());
  EXPECT_EQ(cache.GetFreeCount(""), 0);
  EXPECT_EQ(cache.Acquire(""), nullptr);
  // Deletes the pooled scene, so pan and released are dead from here on; second was handed out and
  // still belongs to its holder.
  cache.Clear();
  EXPECT_EQ(cache.GetFreeCount("scene.lua"), 0);
}

TEST_F(BGSceneTest, TheCacheRefusesAFileThatFailedToLoadFromThenOn) {
  BGSceneCache& cache = BGSceneCache::Instance();
  EXPECT_EQ(cache.Acquire("later.lua"), nullptr);
  EXPECT_EQ(log_.Count(MSG_ERROR, "Unable to load Background later.lua!"), 1);
  dir_.Write("later.lua", kEveryKindScene);
  EXPECT_EQ(cache.Acquire("later.lua"), nullptr);
  // Still one line in the log: the second call was turned down from memory, without trying the
  // file that now exists.
  EXPECT_EQ(log_.Count(MSG_ERROR, "Unable to load Background later.lua!"), 1);

  // A scene of that file given back is deleted, not pooled.
  auto scene = std::make_unique<BGScene>();
  // Load goes around the cache and works, so the refusal to pool rests on the remembered name and
  // not on the state of the scene.
  ASSERT_TRUE(scene->Load("later.lua"));
  cache.Release(std::move(scene));
  EXPECT_EQ(cache.GetFreeCount("later.lua"), 0);
}

TEST_F(BGSceneTest, ReleasingAFileByNameDropsItsPoolAndForgetsItsFailure) {
  dir_.Write("kept.lua", kEveryKindScene);
  dir_.Write("gone.lua", kEveryKindScene);
  BGSceneCache& cache = BGSceneCache::Instance();
  std::unique_ptr<BGScene> kept = cache.Acquire("kept.lua");
  std::unique_ptr<BGScene> gone = cache.Acquire("gone.lua");
  std::unique_ptr<BGScene> out = cache.Acquire("gone.lua");
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(out, nullptr);
  cache.Release(std::move(kept));
  cache.Release(std::move(gone));

  cache.ReleaseScene("GONE.lua");
  EXPECT_EQ(cache.GetFreeCount("gone.lua"), 0);
  EXPECT_EQ(cache.GetFreeCount("kept.lua"), 1);
  // A scene handed out before the release is not pooled when it comes back.
  cache.Release(std::move(out));
  EXPECT_EQ(cache.GetFreeCount("gone.lua"), 0);

  // A file that failed is tried again after its release.
  EXPECT_EQ(cache.Acquire("fixed.lua"), nullptr);
  dir_.Write("fixed.lua", kEveryKindScene);
  // Without this call the next Acquire would still give null, although the file exists by now.
  cache.ReleaseScene("fixed.lua");
  EXPECT_NE(cache.Acquire("fixed.lua"), nullptr);
  // The cache outlives the case and still holds the scene of kept.lua.
  cache.Clear();
}

}  // namespace
