#pragma once

#include "core/vec.h"
#include "editor/editor_brush.h"

namespace hom {

class HOMLayout;
class HOMLayoutEditor;
class HOMLayoutPath;
class HOMLayoutWaypoint;
struct HOMLayoutVolume;

// The layout editor's tools. Each works directly on the editor's layout; positions are
// normalised screen units and the pointer is the brush's GetMousePosition unless said otherwise.
// A brush whose editor has no layout does nothing. Main thread only.

// Places waypoints of one type one after another (each release leaves the preview where it is
// and makes the next one at the pointer), or edits one existing waypoint until released. The
// preview follows the pointer, snapped to the editor's grid; with Shift held it keeps to the
// axis of the first movement; in radius mode the pointer sets the radius instead. The rotation
// is kept in the brush's number.
class HOMLayoutWaypointBrush : public editor::EditorBrush {
 public:
  static constexpr int kKeyRadius = 'R';

  // With a waypoint the brush edits it (its rotation, layer, alignment, custom type and position
  // taken over); without one it makes the first preview of the type.
  HOMLayoutWaypointBrush(HOMLayoutEditor* editor, int type, HOMLayoutWaypoint* waypoint);
  // A preview not placed yet goes with everything attached (an edited waypoint stays); every path
  // is rebuilt.
  ~HOMLayoutWaypointBrush() override;

  void Render(const Vec2& /*origin*/, float /*scale*/) override {}
  void Update(float dt) override;
  void OnRelease() override;
  // Deletes the waypoint of the brush's type at the pointer, never the brush's own.
  bool OnRightClick(const Vec2& position) override;
  // Shift: the type; Ctrl: the custom type; else the layer. No bounds.
  void MoveY(int step) override;
  // Toggles the alignment between centred and bottom-centre.
  void OnCtrlKey() override;
  // R radius mode; comma and period shift the layers of the brush's type.
  bool OnKeyDown(int key) override;
  // Shift: to the 45-degree step; else by the step; kept within 0..360.
  void MoveX(int step) override;

  HOMLayoutWaypoint* GetWaypoint() const { return waypoint_; }
  int GetType() const { return type_; }
  int GetLayer() const { return layer_; }
  int GetAlignment() const { return alignment_; }
  int GetCustomType() const { return customType_; }
  int GetRotation() const { return GetNumber(); }
  float GetRadius() const { return radius_; }
  const Vec2& GetAnchor() const { return anchor_; }
  bool IsEditing() const { return editing_; }
  bool IsRadiusMode() const { return radiusMode_; }
  bool IsVerticalLock() const { return verticalLock_; }
  bool IsHorizontalLock() const { return horizontalLock_; }

 private:
  HOMLayout* Layout() const;
  // The next waypoint of the brush's settings at the pointer.
  void CreatePreview();
  // The paths through the waypoint follow it, and so does the item placed on it.
  void ApplyToItem();

  HOMLayoutEditor* layoutEditor_;
  HOMLayoutWaypoint* waypoint_ = nullptr;
  Vec2 anchor_;
  // In units of the screen width; below 0 none.
  float radius_ = -1.0f;
  int type_;
  int layer_ = -1;
  int alignment_ = 0;
  int customType_ = -1;
  bool editing_ = false;
  bool verticalLock_ = false;
  bool horizontalLock_ = false;
  bool radiusMode_ = false;
};

// Links waypoints: clicks on waypoints chain links from the first one chosen; Ctrl+click toggles
// a link's one-way flag, Shift+click its tag. Picks use the mouse manager's pointer.
class HOMLayoutLinkBrush : public editor::EditorBrush {
 public:
  explicit HOMLayoutLinkBrush(HOMLayoutEditor* editor);

  // The hover circle at the first waypoint chosen.
  void Render(const Vec2& origin, float scale) override;
  void OnRelease() override;
  // The link near the position goes; true.
  bool OnRightClick(const Vec2& position) override;
  // Forgets the first waypoint.
  void OnCtrlKey() override { first_ = nullptr; }

  HOMLayoutWaypoint* GetFirst() const { return first_; }

 private:
  HOMLayout* Layout() const;
  // Links the first waypoint chosen to the one at the pointer, unless they are one and the same
  // or already linked either way; that one becomes the first.
  void LinkTo(HOMLayoutWaypoint* second);

  HOMLayoutEditor* layoutEditor_;
  HOMLayoutWaypoint* first_ = nullptr;
};

// Builds spline paths through waypoints: a release adds the waypoint at the pointer (or a new
// one there) to the current path, or starts one; a right click deletes a point of the current
// path or another path under the pointer.
class HOMLayoutPathBrush : public editor::EditorBrush {
 public:
  static constexpr int kKeyLinear = 'L';
  static constexpr int kKeyClosed = 'C';

  explicit HOMLayoutPathBrush(HOMLayoutEditor* editor);
  // A current path of fewer than two points is deleted; every path is rebuilt.
  ~HOMLayoutPathBrush() override;

  // A single point's line to the pointer and the hover circle at the waypoint under it.
  void Render(const Vec2& origin, float scale) override;
  // The current path's spline runs on to the pointer.
  void Update(float dt) override;
  void OnRelease() override;
  bool OnRightClick(const Vec2& position) override;
  // Left/Right the type, Up/Down the layer of new waypoints; L and C the path's switches.
  bool OnKeyDown(int key) override;

  HOMLayoutPath* GetPath() const { return path_; }
  int GetType() const { return type_; }
  int GetLayer() const { return layer_; }

 private:
  HOMLayout* Layout() const;
  // Toggles one of the current path's switches and rebuilds its spline.
  void TogglePathFlag(bool HOMLayoutPath::*flag);

  HOMLayoutEditor* layoutEditor_;
  HOMLayoutPath* path_ = nullptr;
  int type_ = 0;
  int layer_ = -1;
  Vec2 lastPointer_{-9999.0f, -9999.0f};
};

// Draws volumes (a click at each corner), selects one with Ctrl+click, moves it with the arrows
// and resizes it with Shift+arrows, and deletes volumes with right clicks.
class HOMLayoutVolumeBrush : public editor::EditorBrush {
 public:
  explicit HOMLayoutVolumeBrush(HOMLayoutEditor* editor);

  void Render(const Vec2& origin, float scale) override;
  void OnRelease() override;
  // Without Ctrl the last volume of a pick at the position goes, with Ctrl all of them; true.
  bool OnRightClick(const Vec2& position) override;
  // Back to create mode.
  void OnCtrlKey() override { selected_ = nullptr; }
  // Left/Right the type while nothing is selected.
  bool OnKeyDown(int key) override;
  // Half a pixel per step; with Shift the far corner only, while the volume stays wider (or
  // taller) than a pixel.
  void MoveX(int step) override;
  void MoveY(int step) override;

  HOMLayoutVolume* GetSelected() const { return selected_; }
  bool IsCreating() const { return creating_; }
  int GetType() const { return type_; }

 private:
  HOMLayout* Layout() const;
  // The first volume of a pick at the point; null when none.
  HOMLayoutVolume* PickAt(const Vec2& point) const;
  // Moves (or with Shift resizes) the selection along one axis by c, a pixel being pixel.
  void Shift(float Vec2::*axis, float c, float pixel);

  HOMLayoutEditor* layoutEditor_;
  Vec2 start_;
  int type_ = 0;
  bool creating_ = false;
  HOMLayoutVolume* selected_ = nullptr;
};

}  // namespace hom
