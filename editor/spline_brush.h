#pragma once

#include "core/spline2d.h"
#include "editor/editor_brush.h"

namespace editor {

// The editors' path tool: the last node of a spline follows the pointer like a rubber band, a
// left release fixes it and starts the next (up to the spline's 50 nodes), a release on a middle
// node picks it up until the next release, and the right button deletes a node. When the brush
// ends, a spline of two or more nodes goes to the editor's AddSpline, which copies what it
// needs. The brush never ends itself. Main thread only.
class SplineBrush : public EditorBrush {
 public:
  explicit SplineBrush(EditorMain* editor);
  ~SplineBrush() override;

  void Render(const Vec2& origin, float scale) override;
  void OnRelease() override;
  bool OnRightClick(const Vec2& position) override;
  // The selected node to the pointer; the last node when none past the first is selected.
  virtual void DragNode();

  const math::SplineCache2D& GetSpline() const { return spline_; }
  int GetSelected() const { return selected_; }

 protected:
  void SetSelected(int index) { selected_ = index; }

 private:
  // The first node closer to the pointer than the spline's tolerance; -1 for none.
  int FindNode(const Vec2& point);
  void MoveNode(int index, const Vec2& point);

  math::SplineCache2D spline_;
  int selected_ = -1;
};

}  // namespace editor
