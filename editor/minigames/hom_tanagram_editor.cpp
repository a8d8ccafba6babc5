/*
 * Edits a tangram grid through a list of handles: one sprite for each element and one for each of
 * its displacements. Update finds the handle under the cursor, a press turns it from hovered_ into
 * held_, and the release passes its place to ApplyPosition, which writes it to the grid. held_,
 * hovered_ and elementHandle are plain pointers to objects in handles_, so code that drops handles
 * must also reset the pointers to them. The handles point in turn at the grid's elements, so they
 * go before the elements do.
 */
#include "editor/minigames/hom_tanagram_editor.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/log.h"
#include "editor/editor_brush.h"
#include "editor/editor_main.h"
#include "graphics/dd_man.h"
#include "hom/minigame/hom_minigame_base.h"
#include "minigames/tangram/hom_tanagram_element_base.h"
#include "minigames/tangram/hom_tanagram_grid.h"
#include "platform/win32/win32_keyboard.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/keyboard_manager.h"

namespace hom {

namespace {

constexpr uint32_t kTangramHandleColour = 0xFFFFFFFFu;
constexpr uint32_t kTangramHoveredColour = 0xFFFF8080u;
constexpr uint32_t kElementMarkColour = 0xFF00FF00u;
constexpr uint32_t kDisplacementLineColour = 0xFF00FFFFu;
constexpr uint32_t kDisplacementMarkColour = 0xFF0000C8u;
constexpr float kMarkHalfSize = 0.005f;
constexpr size_t kDialogMinPath = 4;
// Not zero: a new handle lying exactly on its element's would lose the hover test to it.
const Vec2 kNewDisplacement(0.05f, 0.05f);
const Vec2 kRotationCountPosition(0.0f, 0.0f);
constexpr const char* kTangramAutosave = "TngGrid";
constexpr const char* kTangramFolder = "tangram";
constexpr const char* kTangramExtension = "lua";

constexpr const char* kTangramHelp =
    "Editor Help [H]: \n"
    "(LMB dragging)\t: Move element (hold Ctrl to force 45 degree alignment) \n"
    "(1)\t\t\t: Add new element (choose sprite)\n"
    "(2)\t\t\t: Add clone of element under mouse\t \n"
    "(Del)\t\t\t: Delete element under mouse \n"
    "(Ctrl+Del)\t\t: Clear all              \n"
    "(<)        : Rotate right            \n"
    "(>)        : Rotate left             \n"
    "(arrows)   : Move element under mouse\n"
    "(wheel)    : Increase/decrease rotation count\n"
    "(F9)       : Save\t\t\t\t\t\t \n"
    "(F10)      : Load\t\t\t\t\t\t \n"
    "(E)        : Stop editing grid\n";

struct ArrowMove {
  int key;
  Vec2 step;
};

// Tested in this order: the first held one moves.
const ArrowMove kArrowMoves[] = {
    {VK_LEFT, Vec2(-HOMTanagramEditor::kArrowStep, 0.0f)},
    {VK_RIGHT, Vec2(HOMTanagramEditor::kArrowStep, 0.0f)},
    {VK_UP, Vec2(0.0f, -HOMTanagramEditor::kArrowStep)},
    {VK_DOWN, Vec2(0.0f, HOMTanagramEditor::kArrowStep)},
};

}  // namespace

HOMTanagramEditor::HOMTanagramEditor(editor::EditorMain* owner, HOMTanagramGrid& grid)
    : SubEditor(owner, &grid), grid_(grid) {
  SetAutosaveName(kTangramAutosave);
  SetFileFolder(kTangramFolder);
  SetFileExtension(kTangramExtension);
  SetHelpText(kTangramHelp);
  BuildHandles();
}

// A parent deleted with this editor still open may not close it first; the grid must not go on
// counting an editor that is gone.
HOMTanagramEditor::~HOMTanagramEditor() { grid_.DetachEditor(); }

// The destructor detaches once more later, so DetachEditor has to bear a second call.
void HOMTanagramEditor::OnClose() { grid_.DetachEditor(); }

void HOMTanagramEditor::ClearSelection() { BuildHandles(); }

void HOMTanagramEditor::BuildHandles() {
  held_ = nullptr;
  hovered_ = nullptr;
  handles_.clear();
  // Element handles come first: displacement handles need their addresses, and Update takes the
  // first hit, so an element wins over a displacement lying on it. The addresses in own stay good
  // while handles_ grows, as the vector moves only the unique_ptrs.
  std::vector<HOMTanagramEditorHandle*> own;
  for (const std::unique_ptr<HOMTanagramElement>& element : grid_.GetElements()) {
    own.push_back(&AddHandle(*element, nullptr, -1));
  }
  for (HOMTanagramEditorHandle* elementHandle : own) {
    const int count = static_cast<int>(elementHandle->element->displacements.size());
    for (int index = 0; index < count; ++index) AddHandle(*elementHandle->element, elementHandle, index);
  }
}

// Adds a handle at the place the grid holds now, so the grid must be written before the call. The
// reference returned survives later additions, since the handle itself is on the heap.
HOMTanagramEditorHandle& HOMTanagramEditor::AddHandle(HOMTanagramElement& element,
                                                     HOMTanagramEditorHandle* elementHandle, int index) {
  auto handle = std::make_unique<HOMTanagramEditorHandle>();
  handle->element = &element;
  handle->elementHandle = elementHandle;
  handle->displacementIndex = index;
  if (element.base) {
    const std::string shape = element.base->GetImage(HOMTanagramElementBase::kShapeImage).GetFileName();
    if (handle->sprite.Load(shape, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false)) handle->sprite.BuildMask();
  }
  handle->sprite.SetPosition(element.position + grid_.GetDisplacement(&element, index));
  Turn(*handle);
  handles_.push_back(std::move(handle));
  return *handles_.back();
}

// Spreads a full turn over the grid's count: with 8 steps, rotation 3 gives 3 * 45 = 135 degrees.
// A count of 0 leaves the sprite unturned instead of dividing by zero.
void HOMTanagramEditor::Turn(HOMTanagramEditorHandle& handle) const {
  const int count = grid_.GetRotationCount();
  const float step = count > 0 ? 360.0f / static_cast<float>(count) : 0.0f;
  handle.sprite.SetRotation(static_cast<float>(handle.element->rotation) * step);
}

void HOMTanagramEditor::TurnHandlesOf(const HOMTanagramElement* element) {
  for (const std::unique_ptr<HOMTanagramEditorHandle>& handle : handles_) {
    if (!element || handle->element == element) Turn(*handle);
  }
}

// Works from element->position and not from the sprite, so SetElementPos must have run before.
void HOMTanagramEditor::PlaceDisplacements(const HOMTanagramEditorHandle& elementHandle) {
  const HOMTanagramElement* element = elementHandle.element;
  for (const std::unique_ptr<HOMTanagramEditorHandle>& handle : handles_) {
    if (handle->elementHandle != &elementHandle) continue;
    handle->sprite.SetPosition(element->position + grid_.GetDisplacement(element, handle->displacementIndex));
  }
}

void HOMTanagramEditor::Update(float dt) {
  EditorMain::Update(dt);
  const Vec2 cursor = GetMousePosition();
  if (held_) {
    // While dragging, only this sprite moves; the grid and the element's displacement handles keep
    // their old places until the release.
    held_->sprite.SetPosition(cursor);
    if (held_->elementHandle && editor::EditorBrush::IsCtrlDown()) AlignToElement(*held_, cursor);
    hovered_ = nullptr;
    return;
  }
  hovered_ = nullptr;
  for (const std::unique_ptr<HOMTanagramEditorHandle>& handle : handles_) {
    if (handle->sprite.HitTestMask(cursor, true, 0.0f)) {
      hovered_ = handle.get();
      break;
    }
  }
  MoveHoveredByHeldArrow();
}

// Compares the cursor's distances from the element on both axes. With the element at (0.5, 0.5), a
// cursor at (0.7, 0.55) has dx 0.2, more than twice dy 0.05, and goes to (0.7, 0.5); one at (0.6,
// 0.58) has dx 0.1, between 0.08 and 0.16, and goes to (0.6, 0.6); one at (0.55, 0.7) goes to
// (0.5, 0.7).
void HOMTanagramEditor::AlignToElement(HOMTanagramEditorHandle& handle, const Vec2& cursor) const {
  const Vec2 p = handle.elementHandle->sprite.GetPosition();
  const float dx = std::fabs(p.x - cursor.x);
  const float dy = std::fabs(p.y - cursor.y);
  Vec2 aligned = cursor;
  if (dx > 2.0f * dy) {
    aligned.y = p.y;
  } else if (dx > dy) {
    // Slope +1 on screen, whichever side of the element the cursor is.
    aligned.y = p.y + (cursor.x - p.x);
  } else {
    aligned.x = p.x;
  }
  handle.sprite.SetPosition(aligned);
}

// One direction a frame: with Left and Down both held, only Left counts. The grid is written on
// each such frame, without waiting for a release.
void HOMTanagramEditor::MoveHoveredByHeldArrow() {
  if (!hovered_) return;
  const input::KeyboardManager& keys = input::KeyboardManager::Instance();
  for (const ArrowMove& move : kArrowMoves) {
    if (!keys.IsKeyDown(move.key)) continue;
    hovered_->sprite.SetPosition(hovered_->sprite.GetPosition() + move.step);
    ApplyPosition(*hovered_);
    return;
  }
}

// A displacement handle dropped at (0.5, 0.35) with its element at (0.4, 0.3) is stored as (0.1,
// 0.05). For an element's own handle the position goes in first, because PlaceDisplacements reads
// it back.
void HOMTanagramEditor::ApplyPosition(HOMTanagramEditorHandle& handle) {
  const Vec2 position = handle.sprite.GetPosition();
  if (!handle.elementHandle) {
    grid_.SetElementPos(handle.element, position);
    PlaceDisplacements(handle);
    return;
  }
  grid_.SetDisplacement(handle.element, position - handle.elementHandle->sprite.GetPosition(),
                        handle.displacementIndex);
}

void HOMTanagramEditor::OnMouseClick(int /*button*/, const Vec2& /*point*/) {
  // A second button pressed during a drag must not replace the held handle: Update has set
  // hovered_ to null by then, and the drag would be lost.
  if (!held_) held_ = hovered_;
}

// Writes where the sprite stands and not the release point, so the alignment made by the last
// Update is kept.
void HOMTanagramEditor::OnMouseUp(int /*button*/, const Vec2& /*point*/) {
  HOMTanagramEditorHandle* released = held_;
  held_ = nullptr;
  if (released) ApplyPosition(*released);
}

void HOMTanagramEditor::OnMouseWheel(int step, const Vec2& /*point*/) {
  const int d = step > 0 ? 1 : -1;
  if (hovered_) {
    StepShapeRotationCount(*hovered_, d);
    return;
  }
  grid_.SetRotationCount(grid_.GetRotationCount() + d);
  // The handles stand as the lattice drawn with the new count.
  TurnHandlesOf(nullptr);
}

// Walks from the present count to the next divisor of the grid's count: with 12 in the grid, a
// step up from 4 passes over 5 and ends at 6, and the next one ends at 12.
void HOMTanagramEditor::StepShapeRotationCount(const HOMTanagramEditorHandle& handle, int step) {
  HOMTanagramElementBase* base = handle.element->base;
  if (!base) return;
  const int steps = grid_.GetRotationCount();
  int count = base->GetRotationCount() + step;
  if (count < 1 || count > steps) return;
  // Ends at 1 or at the grid's count at the latest.
  while (steps % count != 0) count += step;
  base->SetRotationCount(count);
}

bool HOMTanagramEditor::HandleKey(int key) {
  switch (key) {
    case kKeyTurnBack:
    case kKeyTurnOn:
      if (hovered_) {
        grid_.RotateElement(hovered_->element, key == kKeyTurnOn ? 1 : -1);
        TurnHandlesOf(hovered_->element);
      }
      return true;
    case kKeyClose:
      RequestClose();
      return true;
    default:
      return false;
  }
}

void HOMTanagramEditor::OnKeyDown(int key) {
  EditorMain::OnKeyDown(key);
  switch (key) {
    case kKeyDelete:
      if (editor::EditorBrush::IsCtrlDown()) {
        DeleteAll();
      } else {
        DeleteHovered();
      }
      return;
    case kKeyAddElement:
      AddElementFromDialog();
      return;
    case kKeyAddDisplacement:
      AddDisplacementToHovered();
      return;
    default:
      return;
  }
}

void HOMTanagramEditor::DeleteAll() {
  held_ = nullptr;
  hovered_ = nullptr;
  handles_.clear();
  grid_.Clear();
}

// Matching on the element takes its own handle and its displacement handles together, so no
// elementHandle is left pointing at a deleted one.
void HOMTanagramEditor::DropHandles(const HOMTanagramElement* element) {
  held_ = nullptr;
  hovered_ = nullptr;
  handles_.erase(std::remove_if(handles_.begin(), handles_.end(),
                                [element](const std::unique_ptr<HOMTanagramEditorHandle>& handle) {
                                  return handle->element == element;
                                }),
                 handles_.end());
}

void HOMTanagramEditor::DeleteHovered() {
  HOMTanagramEditorHandle* gone = hovered_;
  if (!gone) return;
  // Copied now, because DropHandles deletes the handle that gone points to.
  HOMTanagramElement* element = gone->element;
  if (!gone->elementHandle) {
    DropHandles(element);
    grid_.RemoveElement(element);
    return;
  }
  // The grid's list has no gaps: the displacements left are written again, taking new indices.
  const Vec2 origin = gone->elementHandle->sprite.GetPosition();
  // The offsets are worked out again from the sprites, so emptying the grid's list loses none of
  // them. Each handle left takes the index SetDisplacement returns, which keeps its later moves on
  // the right entry.
  grid_.ClearDisplacements(element);
  for (auto it = handles_.rbegin(); it != handles_.rend(); ++it) {
    HOMTanagramEditorHandle& handle = **it;
    if (&handle == gone || handle.element != element || !handle.elementHandle) continue;
    handle.displacementIndex = grid_.SetDisplacement(element, handle.sprite.GetPosition() - origin, -1);
  }
  held_ = nullptr;
  hovered_ = nullptr;
  const auto isGone = [gone](const std::unique_ptr<HOMTanagramEditorHandle>& handle) { return handle.get() == gone; };
  handles_.erase(std::find_if(handles_.begin(), handles_.end(), isGone));
}

void HOMTanagramEditor::AddElementFromDialog() {
  const std::string path = ShowLoadDialog("Select image", kTangramFolder, "png");
  if (path.size() < kDialogMinPath) return;
  const std::string name = TangramDataName(path);
  ui::UISprite sprite;
  if (!sprite.Load(name, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false) || !sprite.HasImage()) {
    LOG_ERROR("Cannot load sprite " << name);
    return;
  }
  if (HOMTanagramElement* element = grid_.AddElement(sprite, 0)) AddHandle(*element, nullptr, -1);
}

// With a displacement hovered, the new one still hangs from the element, so handles are not
// chained. A negative index means the grid took none, and no handle is made.
void HOMTanagramEditor::AddDisplacementToHovered() {
  if (!hovered_) return;
  HOMTanagramElement* element = hovered_->element;
  HOMTanagramEditorHandle* elementHandle = hovered_->elementHandle ? hovered_->elementHandle : hovered_;
  const int index = grid_.SetDisplacement(element, kNewDisplacement, -1);
  if (index >= 0) AddHandle(*element, elementHandle, index);
}

void HOMTanagramEditor::Render(const Vec2& origin, float scale) {
  // The tangram editor dropped its layout: the lattice under the handles is drawn here.
  grid_.DrawCells(origin, 1.0f);
  EditorMain::Render(origin, scale);
  const HOMTanagramElementBase* hoveredBase = hovered_ ? hovered_->element->base : nullptr;
  FontManager::Instance().Print(kRotationCountPosition, "Rotation count : %i\n",
                                hoveredBase ? hoveredBase->GetRotationCount() : grid_.GetRotationCount());
  RenderHandles();
}

// Colours are set afresh on each call, so the highlight goes by itself when the pointer moves on.
// held_ needs its own test because Update keeps hovered_ null during a drag.
void HOMTanagramEditor::RenderHandles() const {
  dd::DDMan& shapes = dd::DDMan::Instance();
  const Vec2 half(kMarkHalfSize, kMarkHalfSize);
  for (const std::unique_ptr<HOMTanagramEditorHandle>& handle : handles_) {
    const bool marked = handle.get() == hovered_ || handle.get() == held_;
    handle->sprite.SetColour(marked ? kTangramHoveredColour : kTangramHandleColour);
    handle->sprite.RenderRotated();
    const Vec2 at = handle->sprite.GetPosition();
    if (!handle->elementHandle) {
      shapes.AddBox2D(at - half, at + half, kElementMarkColour, false);
      continue;
    }
    shapes.AddLine2D(at, handle->elementHandle->sprite.GetPosition(), kDisplacementLineColour, false);
    shapes.AddBox2D(at - half, at + half, kDisplacementMarkColour, false);
  }
}

// The parent comes as a mini-game editor and need not be an EditorMain; if it is not, nothing is
// changed. Otherwise the parent owns the new editor, which must not outlive the grid.
bool OpenTanagramGridEditor(HOMTanagramGrid& grid, HOMMinigameEditor& parent) {
  auto* owner = dynamic_cast<editor::EditorMain*>(&parent);
  if (!owner) return false;
  owner->SetChild(std::make_unique<HOMTanagramEditor>(owner, grid));
  return true;
}

}  // namespace hom
