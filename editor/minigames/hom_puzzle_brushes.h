#pragma once

#include <string>

#include "core/vec.h"
#include "editor/editor_brush.h"
#include "editor/spline_brush.h"

class PuzObjBase;
class PuzzleVolume;

namespace hom {

class HOMPuzzleObjectEditor;

// The object editor's tools. Each works in puzzle space (the editor's pointer turned through the
// system's view) and holds objects and volumes of the edited system, which outlives the brush
// (the editor drops its brush before the system's content is replaced). Main thread only.

// Carries one object with the pointer; on the release an object that runs on paths is attached
// to the path under the pointer. Done after the release.
class PuzMoveObjectBrush : public editor::EditorBrush {
 public:
  PuzMoveObjectBrush(HOMPuzzleObjectEditor* editor, PuzObjBase* object);

  void Update(float dt) override;
  void Render(const Vec2& origin, float scale) override;
  void OnRelease() override;

 private:
  HOMPuzzleObjectEditor* puzzleEditor_;
  PuzObjBase* object_;
};

// Opens the kinds' list ("Bipeds"); the kind chosen is made (a sprite with the last sprite name
// chosen), follows the pointer and is put down by the release, on a path when it runs on paths.
class PuzCreateObjectBrush : public editor::EditorBrush {
 public:
  explicit PuzCreateObjectBrush(HOMPuzzleObjectEditor* editor);

  void Update(float dt) override;
  void Render(const Vec2& origin, float scale) override;
  void OnRelease() override;
  void SetSelection(const std::string& kind) override;

  PuzObjBase* GetCreated() const { return created_; }

 private:
  HOMPuzzleObjectEditor* puzzleEditor_;
  PuzObjBase* created_ = nullptr;
};

// A spline brush whose curve becomes a path of the system; it also draws the paths, and the
// right button deletes the path under the pointer (else a node of the curve).
class PuzPathBrush : public editor::SplineBrush {
 public:
  explicit PuzPathBrush(HOMPuzzleObjectEditor* editor);

  void Render(const Vec2& origin, float scale) override;
  bool OnRightClick(const Vec2& position) override;

 private:
  HOMPuzzleObjectEditor* puzzleEditor_;
};

// Makes volumes (Ctrl and press), adds rectangles to the selected one by dragging more than
// 0.01 in both directions (a shorter drag selects the volume under the pointer), deletes the
// rectangle under the pointer with the right button, and resizes (with Ctrl moves) the selected
// volume with the arrows.
class PuzzleVolumeBrush : public editor::EditorBrush {
 public:
  static constexpr float kMinDrag = 0.01f;
  static constexpr float kArrowStep = 0.0001f;

  PuzzleVolumeBrush(HOMPuzzleObjectEditor* editor, PuzzleVolume* selected);

  void Render(const Vec2& origin, float scale) override;
  void Apply() override;
  void OnRelease() override;
  bool OnRightClick(const Vec2& position) override;
  void MoveX(int step) override;
  void MoveY(int step) override;

  PuzzleVolume* GetSelected() const { return selected_; }
  bool IsDragging() const { return dragging_; }

 private:
  void Change(const Vec2& delta);

  HOMPuzzleObjectEditor* puzzleEditor_;
  PuzzleVolume* selected_;
  Vec2 dragStart_;
  bool dragging_ = false;
};

// Links target volumes to an object: the first release picks the object, then each release
// links the volume under the pointer (correct with Ctrl, else optional) and the right button
// unlinks it.
class PuzAssignVolumesBrush : public editor::EditorBrush {
 public:
  explicit PuzAssignVolumesBrush(HOMPuzzleObjectEditor* editor);

  void Render(const Vec2& origin, float scale) override;
  void OnRelease() override;
  bool OnRightClick(const Vec2& position) override;

  PuzObjBase* GetSelected() const { return selected_; }

 private:
  void RefreshHelp();

  HOMPuzzleObjectEditor* puzzleEditor_;
  PuzObjBase* selected_ = nullptr;
};

// Moves the pivot point of an object that has one with the arrows (0.4 a second, within 0..1);
// Ctrl puts it back to the default pivot.
class PuzObjectPivotBrush : public editor::EditorBrush {
 public:
  static constexpr float kPivotRate = 0.4f;

  explicit PuzObjectPivotBrush(HOMPuzzleObjectEditor* editor);

  void Render(const Vec2& origin, float scale) override;
  void OnRelease() override;
  void MoveX(int step) override;
  void MoveY(int step) override;
  void OnCtrlKey() override;

  PuzObjBase* GetSelected() const { return selected_; }

 private:
  void MovePivot(const Vec2& delta);

  HOMPuzzleObjectEditor* puzzleEditor_;
  PuzObjBase* selected_ = nullptr;
};

// Turns an object with Left and Right (10 degrees a second, within 0..360); for a pivot joint
// it sets the initial or the target rotation (Ctrl toggles which) and Up and Down its snap
// (within 0..180). Objects drawn as bipeds cannot be turned.
class PuzSetRotationBrush : public editor::EditorBrush {
 public:
  static constexpr float kTurnRate = 10.0f;
  static constexpr float kMaxSnap = 180.0f;

  explicit PuzSetRotationBrush(HOMPuzzleObjectEditor* editor);

  void Render(const Vec2& origin, float scale) override;
  void OnRelease() override;
  void MoveX(int step) override;
  void MoveY(int step) override;
  void OnCtrlKey() override;

  PuzObjBase* GetSelected() const { return selected_; }
  float GetRotation() const { return rotation_; }
  float GetSnap() const { return snap_; }
  bool EditsTarget() const { return editsTarget_; }

 private:
  // The pivot joint's initial or target rotation, as the toggle says, loaded and shown.
  void LoadPivotRotation();
  void ShowRotation();
  void RefreshHelp();

  HOMPuzzleObjectEditor* puzzleEditor_;
  PuzObjBase* selected_ = nullptr;
  float rotation_ = 0.0f;
  float snap_ = 0.0f;
  bool isPivot_ = false;
  bool editsTarget_ = false;
};

// Chooses how an object is drawn and its images: Ctrl cycles the visual (sprite, biped, item),
// Shift the animation slot, Enter opens the chooser of the visual's images; the name chosen
// becomes the image of the slot. The slot and the last names chosen are shared by every editor
// of the process (the editor library's run reset forgets them).
class PuzSetImageBrush : public editor::EditorBrush {
 public:
  static constexpr int kSlotCount = 6;

  explicit PuzSetImageBrush(HOMPuzzleObjectEditor* editor);

  void Render(const Vec2& origin, float scale) override;
  void OnRelease() override;
  void OnCtrlKey() override;
  void OnShiftKey() override;
  void OnEnterKey() override;
  void SetSelection(const std::string& name) override;

  PuzObjBase* GetSelected() const { return selected_; }

  static int GetSlot();
  static const char* GetSlotName(int slot);
  // The last name chosen for the visual ("sprite", "biped", "item"); "" for another.
  static std::string GetLastName(const std::string& visual);
  // The slot back to 0 and no names chosen.
  static void ResetChoices();

 private:
  std::string VisualOf() const;
  void RefreshHelp();

  HOMPuzzleObjectEditor* puzzleEditor_;
  PuzObjBase* selected_ = nullptr;
};

}  // namespace hom
