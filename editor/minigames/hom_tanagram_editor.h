#pragma once

#include <memory>
#include <vector>

#include "core/vec.h"
#include "editor/sub_editor.h"
#include "ui/ui_sprite.h"

namespace hom {

class HOMMinigameEditor;
class HOMTanagramGrid;
struct HOMTanagramElement;

// What the designer drags in the grid editor: an element prototype of the grid, or one of its
// displacements. The sprite is the element base's shape at its native size, centred where the
// element (or the displacement from it) lies, turned like the element; its mask is the hover test.
struct HOMTanagramEditorHandle {
  HOMTanagramEditorHandle() = default;
  HOMTanagramEditorHandle(const HOMTanagramEditorHandle&) = delete;
  HOMTanagramEditorHandle& operator=(const HOMTanagramEditorHandle&) = delete;

  // Not owned: the grid's.
  HOMTanagramElement* element = nullptr;
  ui::UISprite sprite;
  // A displacement handle's element handle; null for an element's own handle.
  HOMTanagramEditorHandle* elementHandle = nullptr;
  // The displacement's index in the element's list; -1 for an element's own handle.
  int displacementIndex = -1;
};

// The grid editor a tangram grid opens on itself as the child of the editor that asked for it
// (HOMTanagramGrid::OpenEditor). A press of any button picks up the handle under the cursor, the
// release writes its place back to the grid (a displacement dragged with Ctrl stays horizontal,
// on the diagonal of slope +1 or vertical from its element); the held arrows move the hovered
// handle; the wheel steps the rotation count of the shape under the cursor through the divisors
// of the grid's count, or away from every handle the grid's own count; "<" and ">" turn the
// element under the cursor; "1" adds an element of a chosen picture, "2" a displacement of the
// hovered element, Delete removes the hovered element or displacement (Ctrl+Delete everything);
// "E" closes the editor. It takes the parent's frame, drawing, input and files (the grid's file
// under "tangram"). Closing it, or deleting it without closing, lets go of the grid, which must
// outlive it. Main thread only.
class HOMTanagramEditor : public editor::SubEditor {
 public:
  static constexpr int kKeyTurnBack = 188;
  static constexpr int kKeyTurnOn = 190;
  static constexpr int kKeyClose = 69;
  static constexpr int kKeyAddElement = 49;
  static constexpr int kKeyAddDisplacement = 50;
  static constexpr int kKeyDelete = 46;
  // How far a held arrow moves the hovered handle each frame.
  static constexpr float kArrowStep = 0.00002f;

  HOMTanagramEditor(editor::EditorMain* owner, HOMTanagramGrid& grid);
  ~HOMTanagramEditor() override;

  // The held handle follows the cursor; otherwise the handle under it is hovered and a held
  // arrow moves it.
  void Update(float dt) override;
  // The lattice, the framework's drawing, the rotation count, then the handles and their marks.
  void Render(const Vec2& origin, float scale) override;
  // The framework's keys first, then the editor's own.
  void OnKeyDown(int key) override;
  void OnMouseClick(int button, const Vec2& point) override;
  void OnMouseUp(int button, const Vec2& point) override;
  void OnMouseWheel(int step, const Vec2& point) override;
  void OnClose() override;
  bool HandleKey(int key) override;
  // After the grid file was loaded again: the handles made anew.
  void ClearSelection() override;

  bool IsExclusiveUpdate() const override { return true; }
  bool IsExclusiveRender() const override { return true; }
  bool ConsumesInput() const override { return true; }
  bool HandlesFiles() const override { return true; }

  HOMTanagramGrid& GetGrid() const { return grid_; }
  const std::vector<std::unique_ptr<HOMTanagramEditorHandle>>& GetHandles() const { return handles_; }
  HOMTanagramEditorHandle* GetHeld() const { return held_; }
  HOMTanagramEditorHandle* GetHovered() const { return hovered_; }

 private:
  void BuildHandles();
  HOMTanagramEditorHandle& AddHandle(HOMTanagramElement& element, HOMTanagramEditorHandle* elementHandle, int index);
  // The handle's sprite turned like its element in the grid's present count.
  void Turn(HOMTanagramEditorHandle& handle) const;
  // The element's handles, or every handle with none given.
  void TurnHandlesOf(const HOMTanagramElement* element);
  // The displacement handles of the element handle placed after it moved.
  void PlaceDisplacements(const HOMTanagramEditorHandle& elementHandle);
  void StepShapeRotationCount(const HOMTanagramEditorHandle& handle, int step);
  // The handle's place written to the grid: an element's position (its displacement handles
  // follow), or a displacement from the element's handle.
  void ApplyPosition(HOMTanagramEditorHandle& handle);
  // A dragged displacement kept horizontal, on the diagonal of slope +1 or vertical from its
  // element's handle.
  void AlignToElement(HOMTanagramEditorHandle& handle, const Vec2& cursor) const;
  void MoveHoveredByHeldArrow();
  void DeleteAll();
  void DeleteHovered();
  void DropHandles(const HOMTanagramElement* element);
  void AddElementFromDialog();
  void AddDisplacementToHovered();
  void RenderHandles() const;

  HOMTanagramGrid& grid_;
  std::vector<std::unique_ptr<HOMTanagramEditorHandle>> handles_;
  HOMTanagramEditorHandle* held_ = nullptr;
  HOMTanagramEditorHandle* hovered_ = nullptr;
};

// The opener the editor library installs for the grids: the grid editor as the parent's child
// (closing and deleting one still open); false for a parent that is no editor.
bool OpenTanagramGridEditor(HOMTanagramGrid& grid, HOMMinigameEditor& parent);

}  // namespace hom
