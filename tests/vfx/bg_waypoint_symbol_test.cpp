// The background scenes' waypoint symbols: the red box of 3 pixels to each side and its label,
// the screen size kept from the first use until the run reset, and the scene's debug view
// drawing its waypoints after its paths.
#include "vfx/background/waypoint_symbol.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/spline2d.h"
#include "graphics/dd_man.h"
#include "tests/support/fake_background.h"
#include "tests/support/recording_graphics.h"
#include "tests/vfx/bg_fixture.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/keyboard_manager.h"
#include "vfx/background/bg_scene.h"
#include "vfx/run_state.h"

namespace {

constexpr uint32_t kSymbolRed = 0xFFFF0000u;

// The symbol drawn last: its half width and half height.
Vec2 LastSymbolHalfSize() {
  const auto& boxes = dd::DDMan::Instance().GetBoxes();
  // The size (-1, -1) cannot come from a drawn box, so an empty list fails the caller's comparison
  // instead of reading back() of an empty vector.
  if (boxes.empty()) return Vec2(-1.0f, -1.0f);
  return (boxes.back().b - boxes.back().a) * 0.5f;
}

TEST(WaypointSymbolTest, ABoxOfThreePixelsEachSideAndTheNumberFromZeroOn) {
  RecordingGraphics graphics(1024, 512);
  // The symbol's screen size, the box list and the print list outlive a single test, so all three
  // are emptied before exact counts and sizes are checked.
  vfx::ResetVfxState();
  dd::DDMan::Instance().Clear();
  FontManager::Instance().Shutdown();
  background::DrawWaypointSymbol(Vec2(0.5f, 0.25f), 0);
  // A negative number draws the box without a label, while 0 counts as a number. Two boxes and one
  // print are therefore expected.
  background::DrawWaypointSymbol(Vec2(0.75f, 0.5f), -1);
  const auto& boxes = dd::DDMan::Instance().GetBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].colour, kSymbolRed);
  EXPECT_FLOAT_EQ(boxes[0].a.x, 0.5f - 3.0f / 1024.0f);
  EXPECT_FLOAT_EQ(boxes[0].b.y, 0.25f + 3.0f / 512.0f);
  EXPECT_FALSE(boxes[0].filled);
  const auto& prints = FontManager::Instance().GetPrints();
  ASSERT_EQ(prints.size(), 1u) << "no label without a number";
  EXPECT_EQ(prints[0].text, "WP_0");
  EXPECT_FLOAT_EQ(prints[0].position.x, 0.5f);

  // A screen change keeps the first size until the run's reset.
  graphics.SetScreenSize(512, 256);
  // The screen is now 512 wide, yet the half width stays 3 / 1024 because the size from the first
  // draw is still in use.
  background::DrawWaypointSymbol(Vec2(0.5f, 0.5f), 1);
  EXPECT_FLOAT_EQ(LastSymbolHalfSize().x, 3.0f / 1024.0f);
  // The reset drops the kept size, so the next draw takes up 512 × 256 and the same 3 pixels
  // become 3 / 512 and 3 / 256.
  vfx::ResetVfxState();
  background::DrawWaypointSymbol(Vec2(0.5f, 0.5f), 1);
  EXPECT_FLOAT_EQ(LastSymbolHalfSize().x, 3.0f / 512.0f);
  EXPECT_FLOAT_EQ(LastSymbolHalfSize().y, 3.0f / 256.0f);
  dd::DDMan::Instance().Clear();
  FontManager::Instance().Shutdown();
  vfx::ResetVfxState();
}

class WaypointDebugViewTest : public BGTest {};

TEST_F(WaypointDebugViewTest, TheDebugViewLabelsTheWaypointsAfterThePathsAtTheirScreenPlaces) {
  background::BGScene scene;
  scene.SetGrid(4, 4, Vec2(0.5f, 0.5f));
  math::SplineCache2D path(0.001f);
  path.AddNode(Vec2(0.1f, 0.9f));
  path.AddNode(Vec2(0.9f, 0.9f));
  scene.AddPath(path, -1);
  // An id of -1 asks the scene to number the waypoint itself, which gives WP_1 here. The explicit
  // 7 is kept as it is.
  scene.AddWaypoint(Vec2(0.7f, 0.6f), -1);
  scene.AddWaypoint(Vec2(0.2f, 0.3f), 7);
  scene.SetCameraPos(Vec2(0.1f, 0.2f));
  editorHost_.cheat = true;
  input::KeyState f2;
  f2.code = background::BGScene::kEditorKey;
  f2.down = true;
  scene.OnKeyDown(f2);
  FakeBGEditor* editor = editorHost_.Editor();
  ASSERT_NE(editor, nullptr);

  // The lists start empty so that the check for no prints and the index of the label below count
  // this scene's output alone.
  dd::DDMan::Instance().Clear();
  FontManager::Instance().Shutdown();
  scene.RenderFront(1.0f);
  EXPECT_TRUE(FontManager::Instance().GetPrints().empty()) << "no debug view while the editor shows none";

  editor->debugView = true;
  scene.RenderFront(2.0f);
  std::vector<std::string> texts;
  for (const auto& print : FontManager::Instance().GetPrints()) texts.push_back(print.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"PATH_1", "WP_1", "WP_7"}));
  const auto& label = FontManager::Instance().GetPrints()[1];
  // The camera offset is taken off before the zoom: (0.7 - 0.1) × 2 = 1.2 and (0.6 - 0.2) × 2 =
  // 0.8.
  EXPECT_NEAR(label.position.x, (0.7f - 0.1f) * 2.0f, 1e-6f);
  EXPECT_NEAR(label.position.y, (0.6f - 0.2f) * 2.0f, 1e-6f);
  dd::DDMan::Instance().Clear();
  FontManager::Instance().Shutdown();
}

}  // namespace
