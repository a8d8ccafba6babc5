/*
 * Lets the user pick up, create, link and delete the pieces of one puzzle system, and draws the
 * helper shapes for the active tool. Number keys start brushes through the registered creators,
 * while a left release without a brush starts one directly on whatever lies under the pointer.
 * Brushes call back here to find things at a point and to draw their overlays. Picking works in
 * puzzle space, and drawing goes through the system's origin and scale. Closing is only requested
 * by the key and carried out in the next update.
 */
#include "editor/minigames/hom_puzzle_object_editor.h"

#include <memory>

#include "core/spline2d.h"
#include "editor/editor_panel.h"
#include "editor/minigames/hom_puzzle_brushes.h"
#include "graphics/dd_man.h"
#include "graphics/screen.h"
#include "minigames/puzzle/puzobj_base.h"
#include "ui/ui_manager.h"

namespace hom {

namespace {

constexpr const char* kObjectEditorAutosave = "puzzle";
constexpr uint32_t kBrushCurveColour = 0xFFFFFF00u;
constexpr uint32_t kSelectedVolumeColour = 0xFFFFFF00u;
constexpr uint32_t kDraggedRectColour = 0xFFFF0000u;
constexpr uint32_t kPointerBoxColour = 0xFFFF0000u;
constexpr float kPointerBoxPixels = 5.0f;

constexpr const char* kObjectEditorHelp =
    "Editor Help [H]:\t\t\t\t\t\t\n"
    "(1) : Create object\t\t\t\t\t\n"
    "(2) : Create paths\t\t\t\t\t\n"
    "(3) : Create and edit volumes\t\t\t\t\n"
    "\t\t\t\t\t\t\t\t\n"
    "(4) : assign volumes\t\t\t\t\t\n"
    "(5) : Set pivot point on object\t\t\t\t\n"
    "(6) : Set initial rotation of object\t\t\t\n"
    "(7) : Set Animations\t\t\t\t\t\n"
    "\t\t\t\t\t\t\t\t\n"
    "(F4) : Shutdown                   \n"
    "(F9) : Save\t\t\t\t\t\t\n"
    "(F10) : Load\t\t\t\t\t\t\n";

// The framework's own argument is ignored because these brushes need the derived editor type,
// which the lambda captures. It fits only brushes constructible from the editor alone.
template <typename Brush>
editor::EditorMain::BrushCreator Creator(HOMPuzzleObjectEditor* editor) {
  return [editor](editor::EditorMain*) -> std::unique_ptr<editor::EditorBrush> {
    return std::make_unique<Brush>(editor);
  };
}

}  // namespace

HOMPuzzleObjectEditor::HOMPuzzleObjectEditor(PuzzleSystem& system, editor::EditorMain* owner)
    : SubEditor(owner, &system), system_(&system) {
  SetAutosaveName(kObjectEditorAutosave);
  SetHelpText(kObjectEditorHelp);
  RegisterBrush("PuzCreateObjectBrush", '1', Creator<PuzCreateObjectBrush>(this));
  RegisterBrush("CreatePath", '2', Creator<PuzPathBrush>(this));
  // This brush also takes a starting volume, so the shared creator does not fit. Key 3 starts with
  // none selected, whereas a release over a volume in OnMouseUp passes that volume in.
  RegisterBrush("PuzzleVolumeBrush", '3', [this](editor::EditorMain*) -> std::unique_ptr<editor::EditorBrush> {
    return std::make_unique<PuzzleVolumeBrush>(this, nullptr);
  });
  RegisterBrush("PuzAssignVolumesBrush", '4', Creator<PuzAssignVolumesBrush>(this));
  RegisterBrush("PuzObjectPivot", '5', Creator<PuzObjectPivotBrush>(this));
  RegisterBrush("PuzSetRotationBrush", '6', Creator<PuzSetRotationBrush>(this));
  RegisterBrush("PuzSetImageBrush", '7', Creator<PuzSetImageBrush>(this));
}

HOMPuzzleObjectEditor::~HOMPuzzleObjectEditor() {
  // The system may already hold a different editor, for instance one opened after this one;
  // closing without the comparison would shut that one instead.
  if (system_->GetEditor() == static_cast<PuzzleSystemEditor*>(this)) system_->CloseEditor();
}

void HOMPuzzleObjectEditor::Update(float dt) {
  // The base goes first, so a close requested while it runs is already seen by the test below.
  EditorMain::Update(dt);
  // Asked to close: the system lets go at once, so that its pieces move again. A system that
  // holds this editor deletes it after its update; a parent editor deletes its closing child.
  if (IsClosing() && system_->GetEditor() == static_cast<PuzzleSystemEditor*>(this)) system_->CloseEditor();
}

// The base is named explicitly: an unqualified call with these two arguments would reach the empty
// override below and draw nothing.
void HOMPuzzleObjectEditor::Render() { EditorMain::Render(system_->GetOrigin(), system_->GetScale()); }

void HOMPuzzleObjectEditor::Render(const Vec2& /*origin*/, float /*scale*/) {}

bool HOMPuzzleObjectEditor::HandleKey(int key) {
  if (key != kCloseKey) return false;
  // Nothing is destroyed here, so the caller can go on using this editor after the key; Update
  // sees the request and detaches from the system.
  RequestClose();
  return true;
}

void HOMPuzzleObjectEditor::OnMouseUp(int button, const Vec2& position) {
  EditorMain::OnMouseUp(button, position);
  // A release over the interface or a side panel is no pick.
  const bool panelShown = GetPanel() && GetPanel()->IsVisible();
  if (button != 0 || GetBrush() || panelShown || ui::UIManager::Instance().IsOverUI(position)) return;
  const Vec2 point = GetPuzzlePointer();
  // A path under the pointer is not picked: paths are the path brush's.
  if (PuzObjBase* object = FindObjectAt(point)) {
    // Objects are tried before volumes, so an object lying inside a volume is the one picked up.
    SetBrush(std::make_unique<PuzMoveObjectBrush>(this, object));
  } else if (PuzzleVolume* volume = FindVolumeAt(point)) {
    auto brush = std::make_unique<PuzzleVolumeBrush>(this, volume);
    // Made without the registered creator, so it is given the same name that key 3's brush is
    // registered under.
    brush->SetName("PuzzleVolumeBrush");
    SetBrush(std::move(brush));
  }
}

bool HOMPuzzleObjectEditor::OnRightClick(const Vec2& /*position*/) {
  // With a brush active the click is left unhandled here, so no object is deleted in the middle of
  // a tool's work.
  if (GetBrush()) return false;
  PuzObjBase* object = FindObjectAt(GetPuzzlePointer());
  if (!object) return false;
  object->SetRemoved(true);
  return true;
}

PuzObjBase* HOMPuzzleObjectEditor::FindObjectAt(const Vec2& point) const {
  for (PuzObjBase* object : system_->GetObjects()) {
    // Flagged objects stay in the list until the system's update deletes them, so they are skipped
    // here; otherwise a deleted object could still be picked. Where objects overlap, the earliest
    // in the list wins. The volume and path searches below follow the same two rules.
    if (!object->IsRemoved() && object->HitTest(point)) return object;
  }
  return nullptr;
}

PuzzleVolume* HOMPuzzleObjectEditor::FindVolumeAt(const Vec2& point) const {
  for (PuzzleVolume* volume : system_->GetVolumes()) {
    if (!volume->IsRemoved() && volume->Contains(point)) return volume;
  }
  return nullptr;
}

PuzzlePath* HOMPuzzleObjectEditor::FindPathAt(const Vec2& point) const {
  for (PuzzlePath* path : system_->GetPaths()) {
    if (!path->IsRemoved() && path->IsNear(point)) return path;
  }
  return nullptr;
}

void HOMPuzzleObjectEditor::SwitchSystem(PuzzleSystem& system) {
  // Brushes hold pointers to objects and volumes of the old system, so the brush goes before the
  // pointer to the system changes.
  SetBrush(nullptr);
  system_ = &system;
  SetEdited(&system);
}

void HOMPuzzleObjectEditor::AddPathFromSpline(const math::Spline2D& spline) {
  auto path = std::make_unique<PuzzlePath>(system_);
  path->AssignID();
  path->SetNodes(spline);
  // The path is complete, with its ID and nodes set, before it enters the list. The release hands
  // the raw pointer over, so this function no longer deletes it.
  system_->GetPaths().Add(path.release());
}

Vec2 HOMPuzzleObjectEditor::ToScreen(const Vec2& point) const {
  // Subtracts before scaling: with origin (0.1, 0.2) and scale 2, the point (0.4, 0.5) becomes
  // (0.6, 0.6). The overlays need this for points they pass to the shape drawer themselves; the
  // RenderDebug calls take the origin and scale instead.
  return (point - system_->GetOrigin()) * system_->GetScale();
}

void HOMPuzzleObjectEditor::RenderVolumes() const {
  for (const PuzzleVolume* volume : system_->GetVolumes()) {
    volume->RenderDebug(system_->GetOrigin(), system_->GetScale());
  }
}

void HOMPuzzleObjectEditor::RenderPaths() const {
  for (const PuzzlePath* path : system_->GetPaths()) path->RenderDebug(system_->GetOrigin(), system_->GetScale());
}

void HOMPuzzleObjectEditor::RenderPathsOverlay(const math::Spline2D* curve) const {
  if (curve) {
    dd::DDMan::Instance().AddSpline2(curve, kBrushCurveColour, true, system_->GetOrigin(), system_->GetScale());
  }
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
  // Converts pixels to fractions of the screen, separately for each axis. At a width of 1000 and a
  // scale of 2, the half width is 5 / 1000 * 2 = 0.01. The pointer is already converted, so the
  // result is added to it directly.
  const Vec2 half(kPointerBoxPixels / static_cast<float>(g_screen.width) * system_->GetScale(),
                  kPointerBoxPixels / static_cast<float>(g_screen.height) * system_->GetScale());
  shapes.AddBox2D(pointer - half, pointer + half, kPointerBoxColour, false);
}

void HOMPuzzleObjectEditor::RenderObjectOverlay(PuzObjBase* selected) const {
  if (!selected) return;
  selected->RenderDebug(system_->GetOrigin(), system_->GetScale());
  if (selected->UsesPath()) RenderPaths();
}

void HOMPuzzleObjectEditor::RenderAssignmentOverlay(PuzObjBase*& selected) const {
  // The parameter is a reference to the caller's pointer, so clearing it here also ends the
  // brush's selection. The volumes are still drawn after that.
  if (selected && !selected->AcceptsVolumes()) selected = nullptr;
  if (selected) selected->RenderDebug(system_->GetOrigin(), system_->GetScale());
  RenderVolumes();
  if (selected) selected->RenderLinks(system_->GetOrigin(), system_->GetScale());
}

}  // namespace hom
