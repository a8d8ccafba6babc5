#include "editor/minigames/hom_puzzle_object_editor.h"

#include <memory>

#include "core/spline2d.h"
#include "graphics/dd_man.h"
#include "graphics/screen.h"
#include "minigames/puzzle/puzobj_base.h"

namespace hom {

namespace {

constexpr const char* kObjectEditorAutosave = "puzzle";
constexpr uint32_t kBrushCurveColour = 0xFFFFFF00u;
constexpr uint32_t kSelectedVolumeColour = 0xFFFFFF00u;
constexpr uint32_t kDraggedRectColour = 0xFFFF0000u;
constexpr uint32_t kPointerBoxColour = 0xFFFF0000u;
constexpr float kPointerBoxPixels = 5.0f;

}  // namespace

HOMPuzzleObjectEditor::HOMPuzzleObjectEditor(PuzzleSystem& system, editor::EditorMain* owner)
    : SubEditor(owner, &system), system_(system) {
  SetAutosaveName(kObjectEditorAutosave);
}

HOMPuzzleObjectEditor::~HOMPuzzleObjectEditor() {
  if (system_.GetEditor() == static_cast<PuzzleSystemEditor*>(this)) system_.CloseEditor();
}

void HOMPuzzleObjectEditor::Update(float dt) {
  EditorMain::Update(dt);
  // Asked to close: the system lets go at once, so that its pieces move again. A system that
  // holds this editor deletes it after its update; a parent editor deletes its closing child.
  if (IsClosing() && system_.GetEditor() == static_cast<PuzzleSystemEditor*>(this)) system_.CloseEditor();
}

void HOMPuzzleObjectEditor::Render() { EditorMain::Render(system_.GetOrigin(), system_.GetScale()); }

void HOMPuzzleObjectEditor::Render(const Vec2& /*origin*/, float /*scale*/) {}

bool HOMPuzzleObjectEditor::HandleKey(int key) {
  if (key != kCloseKey) return false;
  RequestClose();
  return true;
}

void HOMPuzzleObjectEditor::AddPathFromSpline(const math::Spline2D& spline) {
  auto path = std::make_unique<PuzzlePath>(&system_);
  path->AssignID();
  path->SetNodes(spline);
  system_.GetPaths().Add(path.release());
}

Vec2 HOMPuzzleObjectEditor::ToScreen(const Vec2& point) const {
  return (point - system_.GetOrigin()) * system_.GetScale();
}

void HOMPuzzleObjectEditor::RenderVolumes() const {
  for (const PuzzleVolume* volume : system_.GetVolumes()) volume->RenderDebug(system_.GetOrigin(), system_.GetScale());
}

void HOMPuzzleObjectEditor::RenderPaths() const {
  for (const PuzzlePath* path : system_.GetPaths()) path->RenderDebug(system_.GetOrigin(), system_.GetScale());
}

void HOMPuzzleObjectEditor::RenderPathsOverlay(const math::Spline2D* curve) const {
  if (curve) dd::DDMan::Instance().AddSpline2(curve, kBrushCurveColour, true, system_.GetOrigin(), system_.GetScale());
  RenderPaths();
}

void HOMPuzzleObjectEditor::RenderVolumeOverlay(const PuzzleVolume* selected, const Vec2* dragStart) const {
  RenderVolumes();
  dd::DDMan& shapes = dd::DDMan::Instance();
  if (selected) {
    shapes.AddBox2D(ToScreen(selected->GetBoundsMin()), ToScreen(selected->GetBoundsMax()), kSelectedVolumeColour,
                    false);
  }
  const Vec2 pointer = ToScreen(GetPuzzlePointer());
  if (dragStart) shapes.AddBox2D(ToScreen(*dragStart), pointer, kDraggedRectColour, false);
  const Vec2 half(kPointerBoxPixels / static_cast<float>(g_screen.width) * system_.GetScale(),
                  kPointerBoxPixels / static_cast<float>(g_screen.height) * system_.GetScale());
  shapes.AddBox2D(pointer - half, pointer + half, kPointerBoxColour, false);
}

void HOMPuzzleObjectEditor::RenderObjectOverlay(PuzObjBase* selected) const {
  if (!selected) return;
  selected->RenderDebug(system_.GetOrigin(), system_.GetScale());
  if (selected->UsesPath()) RenderPaths();
}

void HOMPuzzleObjectEditor::RenderAssignmentOverlay(PuzObjBase*& selected) const {
  if (selected && !selected->AcceptsVolumes()) selected = nullptr;
  if (selected) selected->RenderDebug(system_.GetOrigin(), system_.GetScale());
  RenderVolumes();
  if (selected) selected->RenderLinks(system_.GetOrigin(), system_.GetScale());
}

}  // namespace hom
