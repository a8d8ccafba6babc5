#pragma once

#include <memory>

#include "core/vec.h"
#include "editor/sub_editor.h"
#include "minigames/puzzle/puzzle.h"

class PuzObjBase;
class PuzzlePath;
class PuzzleVolume;
namespace math {
class Spline2D;
class SplineCache2D;
}  // namespace math

namespace hom {

// The object editor over one physics-puzzle system, as the puzzle editor's child or held by the
// system itself: while it is open the system keeps no selection and its pieces stand still. Its
// brushes (keys 1-7) make objects, paths and volumes, link volumes to objects and set pivots,
// turns and images; without a brush a left release picks up the object under the pointer (else
// opens the volume under it) and a right release deletes the object. It takes its parent's
// frame, drawing, input and files (the system's file). It draws, with the view of the system's
// last Render, the overlays its brushes show over the puzzle; curves the path brush finishes
// become paths of the system. The system outlives it; when it goes it tells the system. Main
// thread only.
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
  // The framework's release, then without a brush the left one picks up the object under the
  // pointer (a move brush), else opens the volume under it (a volume brush).
  void OnMouseUp(int button, const Vec2& position) override;
  // Without a brush: the object under the pointer is flagged removed (the system's next update
  // deletes it); false when there is none.
  bool OnRightClick(const Vec2& position) override;
  // Opening leaves the held keys as they are.
  void ResetRepeatTimer() override {}
  bool IsExclusiveUpdate() const override { return true; }
  bool IsExclusiveRender() const override { return true; }
  bool ConsumesInput() const override { return true; }
  bool HandlesFiles() const override { return true; }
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

  PuzzleSystem& GetSystem() const { return *system_; }
  // The pointer in puzzle space.
  Vec2 GetPuzzlePointer() const { return system_->ToPuzzle(GetMousePosition()); }
  // What lies at a point of puzzle space: the first object in list order, the first volume
  // holding it, the first path near it; null when none.
  PuzObjBase* FindObjectAt(const Vec2& point) const;
  PuzzleVolume* FindVolumeAt(const Vec2& point) const;
  PuzzlePath* FindPathAt(const Vec2& point) const;

 protected:
  // Edits another system from now on (the brush dropped first).
  void SwitchSystem(PuzzleSystem& system);

 private:
  Vec2 ToScreen(const Vec2& point) const;
  void RenderVolumes() const;
  void RenderPaths() const;

  PuzzleSystem* system_;
};

}  // namespace hom
