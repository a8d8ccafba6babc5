/*
 * Implements the brushes with which a designer edits a puzzle's objects, paths and volumes. They
 * ask the HOMPuzzleObjectEditor for the pointer in puzzle coordinates and for what lies under it,
 * change the found thing directly, and let the editor draw the matching overlay. Moving and
 * creating an object end with the release, while the volume, assignment, pivot, rotation and image
 * brushes keep a selection that later keys and clicks act on. Selections are plain pointers to
 * things the puzzle system holds. The image brush's slot and last names are shared by the whole
 * process, and the create brush reads the sprite name from them.
 */
#include "editor/minigames/hom_puzzle_brushes.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/log.h"
#include "editor/editor_main.h"
#include "editor/editor_panel.h"
#include "editor/minigames/hom_puzzle_object_editor.h"
#include "minigames/puzzle/puzobj_base.h"
#include "minigames/puzzle/puzobj_kinds.h"
#include "minigames/puzzle/puzzle.h"
#include "minigames/puzzle/puzzle_vis.h"

namespace hom {

namespace {

// Kind names as PuzzleVis reports them and SetVisual takes them; LastNameOf and the image brush
// choose their branch by comparing with these.
constexpr const char* kVisualSprite = "sprite";
constexpr const char* kVisualBiped = "biped";
constexpr const char* kVisualItem = "item";
constexpr const char* kPivotKind = "pivot";
constexpr float kPuzzleFullTurn = 360.0f;

constexpr const char* kSelectObjectHelp = "Select an Object using the LMB. \n";

constexpr const char* kPuzzleVolumeHelp =
    "Volume creator and editor\n"
    "LMB to select volume for edit\n"
    "LMB click-drag to add a sub-volume \n"
    "RMB to delete a sub-volume\n"
    "CTRL+LMB to create a new volume\n"
    "Arrows to resize selected volume\n"
    "CTRL+Arrows to move selected volume\n"
    "Space to exit volume creator\n";

constexpr const char* kAssignHelp = "Assigning target volumes to Objects: \n";
constexpr const char* kAssignSelectedHelp =
    "LMB to add an optional volume to the currently selected object \n"
    "CTRL+LMB to add a correct volume to the currently selected object \n"
    "RMB to remove a volume from the currently selected object\n";

constexpr const char* kPivotHelp =
    "Select an Object using the LMB. \n"
    "Use Up/Down and Left/Right to adjust the pivot-point of it\n"
    "Use Ctrl to center pivot\n";

constexpr const char* kRotationSelectHelp = "Select an Object using the LMB. Note that bipeds can't be rotated.\n";

// Indexed by slot; slots 0 and 1 carry the same label, so the help lists "idle" twice.
constexpr const char* kSlotNames[PuzSetImageBrush::kSlotCount] = {"idle",   "idle",    "start",
                                                                   "moving", "correct", "action"};

// The sprite chooser's scripts, appended in this order; the item chooser's.
constexpr const char* kSpriteScripts[] = {"sprites/sprites.lua", "img/sprites.lua",  "ui_img/sprites.lua",
                                          "decals/sprites.lua",  "swap/sprites.lua", "puzzle/sprites.lua"};
// Loaded without clearing, so the entries of later scripts join those of the earlier ones.
constexpr const char* kItemScripts[] = {"puzzle/sprites.lua", "swap/sprites.lua", "ui_img/sprites.lua"};
constexpr const char* kBipedPatterns[] = {"bganim/*.sbp", "anim/*.sbp"};

// The image brush's choices, shared by every editor of the process.
struct ImageChoices {
  // Stays within 0 and kSlotCount - 1, as OnShiftKey wraps it; it indexes kSlotNames.
  int slot = 0;
  std::string sprite;
  std::string biped;
  std::string item;
};

// Created at the first call and kept until the process ends, so the choices outlive the brush that
// made them.
ImageChoices& Choices() {
  static ImageChoices choices;
  return choices;
}

// Points into the shared choices, so a caller can also write the name through it; null for a kind
// other than the three, such as the empty one of an object without a visual.
std::string* LastNameOf(const std::string& visual) {
  ImageChoices& choices = Choices();
  if (visual == kVisualSprite) return &choices.sprite;
  if (visual == kVisualBiped) return &choices.biped;
  if (visual == kVisualItem) return &choices.item;
  return nullptr;
}

std::string VisualKind(const PuzObjBase& object) {
  const PuzzleVis* visual = object.GetVisual();
  return visual ? visual->GetKindName() : std::string();
}

// Compares the type name without regard to case and then casts; a null object gives null, so
// callers may pass an empty selection.
PuzObjPivot* AsPivot(PuzObjBase* object) {
  if (!object || strcasecmp(object->GetTypeName().c_str(), kPivotKind) != 0) return nullptr;
  return dynamic_cast<PuzObjPivot*>(object);
}

// The angle shown at once: the tracker does not turn it back.
void SetAngle(PuzObjBase& object, float degrees) {
  object.GetTurn().angle = degrees;
  object.GetTurn().target = degrees;
}

// The cast drops the fraction: 359.9 shows as 359, which matches the truncated values stored in a
// pivot.
std::string WholeDegrees(float degrees) { return std::to_string(static_cast<int>(degrees)); }

}  // namespace

// ---- PuzMoveObjectBrush ------------------------------------------------------------------------

PuzMoveObjectBrush::PuzMoveObjectBrush(HOMPuzzleObjectEditor* editor, PuzObjBase* object)
    : EditorBrush(editor), puzzleEditor_(editor), object_(object) {
  SetHelpText(kSelectObjectHelp);
}

void PuzMoveObjectBrush::Update(float /*dt*/) {
  // The object follows the pointer frame by frame; there is no separate place where a drag is
  // recorded.
  if (object_) object_->SetPosition(puzzleEditor_->GetPuzzlePointer());
}

void PuzMoveObjectBrush::Render(const Vec2& /*origin*/, float /*scale*/) {
  puzzleEditor_->RenderObjectOverlay(object_);
}

void PuzMoveObjectBrush::OnRelease() {
  const Vec2 point = puzzleEditor_->GetPuzzlePointer();
  // A path is looked for only at the release, and only for an object that uses one. Without a path
  // at the point the object stays where the last Update put it.
  if (object_ && object_->UsesPath()) {
    if (PuzzlePath* path = puzzleEditor_->FindPathAt(point)) object_->AttachToPath(path, point);
  }
  // Ends the brush whether or not a path was found.
  SetFinished();
}

// ---- PuzCreateObjectBrush ----------------------------------------------------------------------

PuzCreateObjectBrush::PuzCreateObjectBrush(HOMPuzzleObjectEditor* editor) : EditorBrush(editor), puzzleEditor_(editor) {
  std::vector<std::string> kinds;
  PuzObjFactory::Instance().GetKindNames(kinds);
  // The panel answers through SetSelection with one of the kind names listed here.
  editor->OpenSelectionPanel(this, "Bipeds")->SetList(kinds);
}

void PuzCreateObjectBrush::SetSelection(const std::string& kind) {
  PuzzleSystem& system = puzzleEditor_->GetSystem();
  // The factory logs a kind it cannot make.
  std::unique_ptr<PuzObjBase> object = PuzObjFactory::Instance().Create(kind, &system);
  // No object is made for an unknown kind; created_ keeps its value and the brush stays open.
  if (!object) return;
  object->SetPosition(puzzleEditor_->GetPuzzlePointer());
  // A new object starts as a sprite showing the last sprite name chosen in the image brush, placed
  // in slot 0.
  object->SetVisual(kVisualSprite);
  object->SetAnimName(0, Choices().sprite);
  object->AssignID();
  // Taken before release() empties the unique_ptr. From Add on the object is the system's, and
  // created_ merely points at it.
  created_ = object.get();
  system.GetObjects().Add(object.release());
}

void PuzCreateObjectBrush::Update(float /*dt*/) {
  if (created_) created_->SetPosition(puzzleEditor_->GetPuzzlePointer());
}

void PuzCreateObjectBrush::Render(const Vec2& /*origin*/, float /*scale*/) {
  puzzleEditor_->RenderObjectOverlay(created_);
}

void PuzCreateObjectBrush::OnRelease() {
  // A release before a kind has been chosen leaves the brush open.
  if (!created_) return;
  const Vec2 point = puzzleEditor_->GetPuzzlePointer();
  PuzObjBase* placed = puzzleEditor_->FindObjectAt(point);
  // The new object is the fallback when the editor finds nothing under the pointer.
  if (!placed) placed = created_;
  if (placed->UsesPath()) {
    if (PuzzlePath* path = puzzleEditor_->FindPathAt(point)) placed->AttachToPath(path, point);
  }
  SetFinished();
}

// ---- PuzPathBrush ------------------------------------------------------------------------------

PuzPathBrush::PuzPathBrush(HOMPuzzleObjectEditor* editor) : SplineBrush(editor), puzzleEditor_(editor) {}

void PuzPathBrush::Render(const Vec2& origin, float scale) {
  SplineBrush::Render(origin, scale);
  // Drawn after the base, so the puzzle's existing paths lie over the spline being made.
  puzzleEditor_->RenderPathsOverlay(nullptr);
}

bool PuzPathBrush::OnRightClick(const Vec2& position) {
  // An existing path under the pointer takes the right click and is marked as removed; the
  // spline's own handling runs only where there is none.
  if (PuzzlePath* path = puzzleEditor_->FindPathAt(puzzleEditor_->GetPuzzlePointer())) {
    path->SetRemoved(true);
    return true;
  }
  return SplineBrush::OnRightClick(position);
}

// ---- PuzzleVolumeBrush -------------------------------------------------------------------------

PuzzleVolumeBrush::PuzzleVolumeBrush(HOMPuzzleObjectEditor* editor, PuzzleVolume* selected)
    : EditorBrush(editor), puzzleEditor_(editor), selected_(selected) {
  SetHelpText(kPuzzleVolumeHelp);
}

void PuzzleVolumeBrush::Render(const Vec2& /*origin*/, float /*scale*/) {
  // The start point is passed only during a drag; null tells the overlay that there is no
  // rectangle to stretch.
  puzzleEditor_->RenderVolumeOverlay(selected_, dragging_ ? &dragStart_ : nullptr);
}

void PuzzleVolumeBrush::Apply() {
  // Ctrl makes an empty volume and selects it. The drag that begins with this same press then
  // gives it its first rectangle in OnRelease.
  if (IsCtrlDown()) {
    PuzzleSystem& system = puzzleEditor_->GetSystem();
    auto volume = std::make_unique<PuzzleVolume>(&system);
    volume->AssignID();
    // Kept before release() hands the volume over to the system's list.
    selected_ = volume.get();
    system.GetVolumes().Add(volume.release());
  }
  dragStart_ = puzzleEditor_->GetPuzzlePointer();
  dragging_ = true;
}

void PuzzleVolumeBrush::OnRelease() {
  const Vec2 point = puzzleEditor_->GetPuzzlePointer();
  const Vec2 drag = point - dragStart_;
  // Both sides must exceed kMinDrag, so a shaky click or a thin line adds no rectangle. Such a
  // release, or a drag with nothing selected, selects the volume under the pointer instead; where
  // there is none, the selection stays.
  if (selected_ && dragging_ && std::fabs(drag.x) > kMinDrag && std::fabs(drag.y) > kMinDrag) {
    selected_->AddRect(dragStart_, point);
  } else if (PuzzleVolume* found = puzzleEditor_->FindVolumeAt(point)) {
    selected_ = found;
  }
  dragging_ = false;
}

bool PuzzleVolumeBrush::OnRightClick(const Vec2& /*position*/) {
  if (selected_) {
    // Removes the one rectangle under the pointer. A right click beside the volume's rectangles
    // takes nothing away and just ends the selection.
    if (const PuzzleVolume::Rect* rect = selected_->FindRect(puzzleEditor_->GetPuzzlePointer())) {
      selected_->RemoveRect(rect);
    }
  }
  // A volume that lost its last rectangle goes at the system's next update.
  selected_ = nullptr;
  return true;
}

void PuzzleVolumeBrush::Change(const Vec2& delta) {
  // A volume without rectangles would count as removed once its bounds are recomputed, and the
  // system would delete it under the selection.
  if (!selected_ || selected_->GetRects().empty()) return;
  // Read at each arrow step, so pressing or letting go of Ctrl switches between moving and
  // resizing without a new selection.
  if (IsCtrlDown()) {
    selected_->Translate(delta);
  } else {
    selected_->Resize(delta);
  }
}

// A fixed distance per call, unlike the pivot and rotation brushes, whose steps are scaled by the
// frame time.
void PuzzleVolumeBrush::MoveX(int step) { Change(Vec2(static_cast<float>(step) * kArrowStep, 0.0f)); }

void PuzzleVolumeBrush::MoveY(int step) { Change(Vec2(0.0f, static_cast<float>(step) * kArrowStep)); }

// ---- PuzAssignVolumesBrush ---------------------------------------------------------------------

PuzAssignVolumesBrush::PuzAssignVolumesBrush(HOMPuzzleObjectEditor* editor)
    : EditorBrush(editor), puzzleEditor_(editor) {
  RefreshHelp();
}

void PuzAssignVolumesBrush::RefreshHelp() {
  // The text depends on whether an object is selected, so it has to be rebuilt whenever selected_
  // changes.
  SetHelpText(std::string(kAssignHelp) + (selected_ ? kAssignSelectedHelp : kSelectObjectHelp));
}

void PuzAssignVolumesBrush::Render(const Vec2& /*origin*/, float /*scale*/) {
  // Drawing the overlay may change the selection passed to it; the comparison rebuilds the help in
  // that case and spares it in other frames.
  PuzObjBase* before = selected_;
  puzzleEditor_->RenderAssignmentOverlay(selected_);
  if (selected_ != before) RefreshHelp();
}

void PuzAssignVolumesBrush::OnRelease() {
  const Vec2 point = puzzleEditor_->GetPuzzlePointer();
  // The first release picks an object, and later ones add volumes to it. A release beside the
  // volumes changes nothing and keeps the object selected.
  if (selected_) {
    // The Ctrl state marks the volume as a correct one; without it the volume is optional.
    if (PuzzleVolume* volume = puzzleEditor_->FindVolumeAt(point)) selected_->AddVolume(volume, IsCtrlDown());
    return;
  }
  selected_ = puzzleEditor_->FindObjectAt(point);
  RefreshHelp();
}

bool PuzAssignVolumesBrush::OnRightClick(const Vec2& /*position*/) {
  PuzzleVolume* volume = puzzleEditor_->FindVolumeAt(puzzleEditor_->GetPuzzlePointer());
  // Takes the volume off the object's list; the volume itself stays in the puzzle.
  if (selected_ && volume) selected_->RemoveVolume(volume);
  // The click counts as handled even when there was nothing to remove.
  return true;
}

// ---- PuzObjectPivotBrush -----------------------------------------------------------------------

PuzObjectPivotBrush::PuzObjectPivotBrush(HOMPuzzleObjectEditor* editor) : EditorBrush(editor), puzzleEditor_(editor) {
  SetHelpText(kPivotHelp);
}

void PuzObjectPivotBrush::Render(const Vec2& /*origin*/, float /*scale*/) {
  puzzleEditor_->RenderObjectOverlay(selected_);
}

void PuzObjectPivotBrush::OnRelease() {
  PuzObjBase* found = puzzleEditor_->FindObjectAt(puzzleEditor_->GetPuzzlePointer());
  // Only a joint turns about its pivot; any other object keeps the selection as it was.
  if (found && found->HasTargetRotation()) selected_ = found;
}

void PuzObjectPivotBrush::MovePivot(const Vec2& delta) {
  if (!selected_) return;
  // Scaled by the frame time, so a held arrow moves the pivot at the same speed at different frame
  // rates.
  const Vec2 pivot = selected_->GetPivot() + delta * (puzzleEditor_->GetFrameTime() * kPivotRate);
  // The pivot is kept within 0 and 1 on both axes: 0.98 moved by 0.05 would be 1.03 and becomes 1.
  selected_->SetPivot(Vec2(std::clamp(pivot.x, 0.0f, 1.0f), std::clamp(pivot.y, 0.0f, 1.0f)));
}

void PuzObjectPivotBrush::MoveX(int step) { MovePivot(Vec2(static_cast<float>(step), 0.0f)); }

void PuzObjectPivotBrush::MoveY(int step) { MovePivot(Vec2(0.0f, static_cast<float>(step))); }

void PuzObjectPivotBrush::OnCtrlKey() {
  // Back to the default pivot on both axes at once, whatever was set before.
  if (selected_) selected_->SetPivot(Vec2(PuzObjBase::kDefaultPivotX, PuzObjBase::kDefaultPivotY));
}

// ---- PuzSetRotationBrush -----------------------------------------------------------------------

PuzSetRotationBrush::PuzSetRotationBrush(HOMPuzzleObjectEditor* editor) : EditorBrush(editor), puzzleEditor_(editor) {
  RefreshHelp();
}

void PuzSetRotationBrush::Render(const Vec2& /*origin*/, float /*scale*/) {
  puzzleEditor_->RenderObjectOverlay(selected_);
}

void PuzSetRotationBrush::OnRelease() {
  selected_ = puzzleEditor_->FindObjectAt(puzzleEditor_->GetPuzzlePointer());
  // Cleared first, since the biped case leaves without setting it and the key handlers rely on it
  // to tell whether the selection is a pivot.
  isPivot_ = false;
  if (selected_ && VisualKind(*selected_) == kVisualBiped) {
    // A biped's turn is its animation's.
    selected_ = nullptr;
  } else if (PuzObjPivot* pivot = AsPivot(selected_)) {
    isPivot_ = true;
    // The snap is copied into the brush, where it can hold fractions of a degree between key
    // steps.
    snap_ = pivot->GetSnapAngle();
    // editsTarget_ is left as it was, so going from one pivot to another keeps editing the same
    // one of the two rotations.
    LoadPivotRotation();
  } else {
    // Other objects have just their current angle, so the target mode ends here; a click on empty
    // ground comes this way too.
    editsTarget_ = false;
    if (selected_) rotation_ = selected_->GetTurn().angle;
  }
  RefreshHelp();
}

void PuzSetRotationBrush::LoadPivotRotation() {
  PuzObjPivot* pivot = AsPivot(selected_);
  if (!pivot) return;
  // Reads the rotation being edited and turns the object to it at once, so the designer sees the
  // value that the arrows will change.
  rotation_ = editsTarget_ ? pivot->GetTargetRotation() : pivot->GetInitialRotation();
  SetAngle(*pivot, rotation_);
}

void PuzSetRotationBrush::ShowRotation() {
  // Needs a selection, which MoveX has checked. isPivot_ is set only when AsPivot succeeded for
  // this same object, so the pivot below is not tested again.
  SetAngle(*selected_, rotation_);
  if (!isPivot_) return;
  PuzObjPivot* pivot = AsPivot(selected_);
  // The pivot stores whole degrees while rotation_ keeps the fraction; otherwise small steps would
  // be lost. From 10.4, steps of 0.4 give 10.8 and 11.2, stored as 10 and then 11.
  const float whole = std::trunc(rotation_);
  if (editsTarget_) {
    pivot->SetTargetRotation(whole);
  } else {
    pivot->SetInitialRotation(whole);
  }
}

void PuzSetRotationBrush::MoveX(int step) {
  if (!selected_) return;
  rotation_ += static_cast<float>(step) * puzzleEditor_->GetFrameTime() * kTurnRate;
  // Brings the angle back into 0 to 360 by one turn, enough for steps below a full turn: 361.5
  // becomes 1.5 and -2 becomes 358, while exactly 360 stays.
  if (rotation_ > kPuzzleFullTurn) {
    rotation_ -= kPuzzleFullTurn;
  } else if (rotation_ < 0.0f) {
    rotation_ += kPuzzleFullTurn;
  }
  ShowRotation();
  RefreshHelp();
}

void PuzSetRotationBrush::MoveY(int step) {
  // Snapping exists only for pivots; for other objects the vertical arrows do nothing.
  PuzObjPivot* pivot = isPivot_ ? AsPivot(selected_) : nullptr;
  if (!pivot) return;
  // Up (step −1) raises the snap.
  snap_ = std::clamp(snap_ - static_cast<float>(step) * puzzleEditor_->GetFrameTime() * kTurnRate, 0.0f, kMaxSnap);
  // As with the rotation, the pivot gets whole degrees and snap_ keeps the fraction for the next
  // step.
  pivot->SetSnapAngle(std::trunc(snap_));
  RefreshHelp();
}

void PuzSetRotationBrush::OnCtrlKey() {
  if (!isPivot_ || !AsPivot(selected_)) return;
  editsTarget_ = !editsTarget_;
  // Loads the other rotation in place of the one shown. The old one is not lost, because
  // ShowRotation stored it at each step.
  LoadPivotRotation();
  RefreshHelp();
}

void PuzSetRotationBrush::RefreshHelp() {
  if (!selected_) {
    SetHelpText(kRotationSelectHelp);
    return;
  }
  // The current values are part of the text, so each handler that changes rotation, snap or mode
  // calls this again.
  std::string help =
      "Position/Rotation\n"
      "Note that bipeds can't be rotated, and that only pivot joints have a target rotation\n"
      "Left/Right to change rotation : " +
      WholeDegrees(rotation_) + "\n";
  if (isPivot_) {
    help += std::string("CTRL : Toggle between Initial and Target rotation :  ") +
            (editsTarget_ ? "destination" : "initial") + "\n";
    help += "UP/DOWN: Setup snap to nearest degree : " + WholeDegrees(snap_) + "\n";
  }
  SetHelpText(help);
}

// ---- PuzSetImageBrush --------------------------------------------------------------------------

PuzSetImageBrush::PuzSetImageBrush(HOMPuzzleObjectEditor* editor) : EditorBrush(editor), puzzleEditor_(editor) {
  RefreshHelp();
}

int PuzSetImageBrush::GetSlot() { return Choices().slot; }

// Answers an empty name for a slot out of range instead of reading past the table.
const char* PuzSetImageBrush::GetSlotName(int slot) { return slot >= 0 && slot < kSlotCount ? kSlotNames[slot] : ""; }

std::string PuzSetImageBrush::GetLastName(const std::string& visual) {
  const std::string* name = LastNameOf(visual);
  return name ? *name : std::string();
}

// Resets the slot to 0 and forgets the three names, for each open editor alike.
void PuzSetImageBrush::ResetChoices() { Choices() = ImageChoices(); }

std::string PuzSetImageBrush::VisualOf() const { return selected_ ? VisualKind(*selected_) : std::string(); }

void PuzSetImageBrush::Render(const Vec2& /*origin*/, float /*scale*/) {
  puzzleEditor_->RenderObjectOverlay(selected_);
}

void PuzSetImageBrush::OnRelease() {
  selected_ = puzzleEditor_->FindObjectAt(puzzleEditor_->GetPuzzlePointer());
  // Shows the object in the slot being edited, so a newly chosen image is visible at once.
  if (selected_) selected_->SetState(Choices().slot);
  RefreshHelp();
}

void PuzSetImageBrush::OnCtrlKey() {
  if (!selected_) return;
  ImageChoices& choices = Choices();
  // Ctrl goes round from sprite to biped to item and back to sprite; an object without a visual
  // starts at sprite.
  const std::string visual = VisualOf();
  std::string next;
  std::string name;
  if (visual == kVisualSprite) {
    next = kVisualBiped;
    name = choices.biped;
  } else {
    next = visual == kVisualBiped ? kVisualItem : kVisualSprite;
    // Items and sprites both start from the last sprite name. Going from biped to item therefore
    // replaces the remembered item name with it; LastNameOf cannot be null here, as next is one of
    // these two kinds.
    name = choices.sprite;
    *LastNameOf(next) = name;
  }
  selected_->SetVisual(next);
  // The name goes into slot 0, whichever slot is current.
  selected_->SetAnimName(0, name);
  RefreshHelp();
}

void PuzSetImageBrush::OnShiftKey() {
  ImageChoices& choices = Choices();
  // After the last slot comes 0 again. The slot advances even without a selection and is applied
  // to the next object picked.
  choices.slot = (choices.slot + 1) % kSlotCount;
  if (selected_) selected_->SetState(choices.slot);
  RefreshHelp();
}

void PuzSetImageBrush::OnEnterKey() {
  const std::string visual = VisualOf();
  editor::EditorMain* editor = GetEditor();
  // The visual's kind decides which chooser opens, because a biped needs animation files and the
  // others sprite names. Without a selection the sprite chooser opens, but SetSelection then
  // ignores the answer.
  if (visual == kVisualBiped) {
    editor::SelectionPanel* panel = editor->OpenSelectionPanel(this, "Bipeds");
    for (const char* pattern : kBipedPatterns) panel->AddFiles(pattern, editor::SelectionPanel::FileNames::kTitles);
    return;
  }
  if (visual == kVisualItem) {
    editor::SpriteSetPanel* panel = editor->OpenSpritePanel(this, "Items");
    for (const char* script : kItemScripts) panel->LoadFromScript(script, false);
    return;
  }
  editor::SpriteSetPanel* panel = editor->OpenSpritePanel(this, "Sprite");
  for (const char* script : kSpriteScripts) panel->LoadFromScript(script, false);
}

void PuzSetImageBrush::SetSelection(const std::string& name) {
  if (!selected_) return;
  // Remembered per kind of visual, so OnCtrlKey and the create brush can reuse it; for a kind
  // without a remembered name only the object changes.
  if (std::string* last = LastNameOf(VisualOf())) *last = name;
  // Fills the current slot and leaves the names of the other slots alone.
  selected_->SetAnimName(Choices().slot, name);
  RefreshHelp();
}

void PuzSetImageBrush::RefreshHelp() {
  if (!selected_) {
    SetHelpText(kSelectObjectHelp);
    return;
  }
  // May be null; the kind and the slot names in the help are then empty.
  const PuzzleVis* visual = selected_->GetVisual();
  std::string help = "Updating image:\nCTRL : Toggle between Biped Animation and Sprite  : " + VisualOf() +
                     "\nSHIFT : Toggle which animation you're currently setting: " + GetSlotName(Choices().slot) +
                     "\nEnter to set Image/Animation\n\n";
  for (int slot = 0; slot < kSlotCount; ++slot) {
    help += std::string(kSlotNames[slot]) + " : " + (visual ? visual->GetAnimName(slot) : std::string()) + "\n";
  }
  SetHelpText(help);
}

}  // namespace hom
