/*
 * Draws a path by keeping one unfixed node at the end of a spline and moving it to the pointer at
 * each Render. A release normally fixes that node by adding a new last one, or picks up a middle
 * node, which then follows the pointer instead. The destructor hands the result to the editor, so
 * the lifetime of the brush decides when the path is delivered.
 */
#include "editor/spline_brush.h"

#include "editor/editor_main.h"
#include "graphics/dd_man.h"
#include "graphics/screen.h"

namespace editor {

namespace {

constexpr float kSampleSpacing = 0.001f;
constexpr uint32_t kSplineColour = 0xFFFFFFFF;
constexpr uint32_t kCursorColour = 0xFFFF0000;
constexpr float kCursorPixels = 5.0f;
constexpr const char* kSplineBrushHelp =
    "Spline Editor\t\t\t\t\t\n"
    "LMB to create a spline node\t\n"
    "RMB to delete a node\t\t\t\n"
    "Space to exit and add spline\t\n";

// A screen size of 0 counts as 1, so that the cursor box never divides by zero.
float ScreenSize(uint32_t size) { return size > 0 ? static_cast<float>(size) : 1.0f; }

}  // namespace

SplineBrush::SplineBrush(EditorMain* editor) : EditorBrush(editor), spline_(kSampleSpacing) {
  SetHelpText(kSplineBrushHelp);
}

// One release already makes two nodes, the fixed one and the follower, so the path handed over
// ends where the follower was last put.
SplineBrush::~SplineBrush() {
  // The rubber-band node alone is no path.
  if (spline_.GetNodeCount() >= 2 && GetEditor()) GetEditor()->AddSpline(spline_);
}

// The cache is cleared with each node change, or the curve could be drawn from samples of the old
// position.
void SplineBrush::MoveNode(int index, const Vec2& point) {
  spline_.SetNodePos(index, point);
  spline_.ClearCache();
}

void SplineBrush::Render(const Vec2& origin, float scale) {
  const Vec2 pointer = GetMousePosition();
  if (spline_.GetNodeCount() == 0) spline_.AddNode(pointer);
  const bool selectedValid = selected_ >= 0 && selected_ < spline_.GetNodeCount();
  MoveNode(selectedValid ? selected_ : spline_.GetNodeCount() - 1, pointer);
  dd::DDMan& debug = dd::DDMan::Instance();
  debug.AddSpline2(&spline_, kSplineColour, false, origin, 1.0f);
  const Vec2 centre = (pointer - origin) * scale;
  // Half the box in screen fractions: at scale 1 and a width of 1000 pixels it is 0.005, so the
  // box is 10 pixels wide.
  const Vec2 half(kCursorPixels * scale / ScreenSize(g_screen.width), kCursorPixels * scale / ScreenSize(g_screen.height));
  debug.AddBox2D(centre - half, centre + half, kCursorColour, false);
}

void SplineBrush::OnRelease() {
  const Vec2 pointer = GetMousePosition();
  if (selected_ < 0) {
    // The first node starts the path and the last follows the pointer: neither is picked up.
    const int found = FindNode(pointer);
    if (found > 0 && found < spline_.GetNodeCount() - 1) {
      selected_ = found;
      return;
    }
    spline_.AddNode(pointer);
    spline_.ClearCache();
  }
  selected_ = -1;
}

bool SplineBrush::OnRightClick(const Vec2& /*position*/) {
  const int index = selected_ >= 0 && selected_ < spline_.GetNodeCount() ? selected_ : FindNode(GetMousePosition());
  if (index < 0) return false;
  spline_.RemoveNode(index);
  spline_.ClearCache();
  // Removal shifts the indices behind the node, so an old selection could name another node.
  selected_ = -1;
  return true;
}

void SplineBrush::DragNode() {
  if (spline_.GetNodeCount() == 0) return;
  const int index = selected_ > 0 && selected_ < spline_.GetNodeCount() ? selected_ : spline_.GetNodeCount() - 1;
  MoveNode(index, GetMousePosition());
}

int SplineBrush::FindNode(const Vec2& point) {
  int32_t index = -1;
  return spline_.FindNodeNear(point, &index, spline_.nodeTolerance) ? index : -1;
}

}  // namespace editor
