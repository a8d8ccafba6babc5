#pragma once

#include "core/vec.h"
#include "editor/sub_editor.h"
#include "minigames/puzzle/puzzle.h"

class PuzObjBase;
class PuzzleVolume;
namespace math {
class Spline2D;
class SplineCache2D;
}  // namespace math

namespace hom {

// The object editor over one physics-puzzle system, as the puzzle editor's child or held by the
// system itself: while it is open the system keeps no selection and its pieces stand still. It
// draws, with the view of the system's last Render, the overlays its brushes show over the
// puzzle; curves the path brush finishes become paths of the system. The system outlives it;
// when it goes it tells the system. Main thread only.
class HOMPuzzleObjectEditor : public editor::SubEditor, public PuzzleSystemEditor {
 public:
  static constexpr int kCloseKey = 115;

  // The owner is the editor that opened it; null when it was made through the system's slot.
  explicit HOMPuzzleObjectEditor(PuzzleSystem& system, editor::EditorMain* owner = nullptr);
  // The system forgets it (unless it opened another since).
  ~HOMPuzzleObjectEditor() override;

  // Closing, the system forgets it.
  void Update(float dt) override;
  // The system draws it after its pieces; the parent's drawing adds nothing.
  void Render() override;
  void Render(const Vec2& origin, float scale) override;
  // F4 asks it to close and is taken; nothing else is.
  bool HandleKey(int key) override;
  // A finished curve of the path brush.
  void AddSpline(const math::SplineCache2D& spline) override { AddPathFromSpline(spline); }
  // A new path with the lowest free ID and the spline's nodes, appended to the system's paths.
  void AddPathFromSpline(const math::Spline2D& spline);

  // ---- the brushes' overlays, drawn at (p − origin) × scale ----
  // The brush's curve (when there is one), then every path in yellow.
  void RenderPathsOverlay(const math::Spline2D* curve) const;
  // Every volume; the selected one's bounds in yellow; the rectangle dragged from the start (when
  // one is) to the pointer in red; a red box 5 pixels × scale to each side of the pointer.
  void RenderVolumeOverlay(const PuzzleVolume* selected, const Vec2* dragStart) const;
  // The selected object's debug drawing and, when it runs on a path, every path.
  void RenderObjectOverlay(PuzObjBase* selected) const;
  // A selected object that takes no volumes is dropped; otherwise its debug drawing, every volume
  // and its links to them.
  void RenderAssignmentOverlay(PuzObjBase*& selected) const;

  PuzzleSystem& GetSystem() const { return system_; }
  // The pointer in puzzle space.
  Vec2 GetPuzzlePointer() const { return system_.ToPuzzle(GetMousePosition()); }

 private:
  Vec2 ToScreen(const Vec2& point) const;
  void RenderVolumes() const;
  void RenderPaths() const;

  PuzzleSystem& system_;
};

}  // namespace hom
