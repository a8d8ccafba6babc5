#include "editor/minigames/hom_tanagram_editor.h"

#include <utility>

#include "editor/editor_main.h"
#include "hom/minigame/hom_minigame_base.h"
#include "minigames/tangram/hom_tanagram_element_base.h"
#include "minigames/tangram/hom_tanagram_grid.h"

namespace hom {

namespace {

constexpr uint32_t kTangramHandleColour = 0xFFFFFFFFu;
constexpr uint32_t kTangramHoveredColour = 0xFFFF8080u;

}  // namespace

HOMTanagramEditor::HOMTanagramEditor(editor::EditorMain* owner, HOMTanagramGrid& grid)
    : SubEditor(owner, &grid), grid_(grid) {
  BuildHandles();
}

// A parent deleted with this editor still open may not close it first; the grid must not go on
// counting an editor that is gone.
HOMTanagramEditor::~HOMTanagramEditor() { grid_.DetachEditor(); }

void HOMTanagramEditor::OnClose() { grid_.DetachEditor(); }

void HOMTanagramEditor::ClearSelection() { BuildHandles(); }

void HOMTanagramEditor::BuildHandles() {
  held_ = nullptr;
  hovered_ = nullptr;
  handles_.clear();
  std::vector<HOMTanagramEditorHandle*> own;
  for (const std::unique_ptr<HOMTanagramElement>& element : grid_.GetElements()) {
    own.push_back(&AddHandle(*element, nullptr, -1));
  }
  for (HOMTanagramEditorHandle* elementHandle : own) {
    const int count = static_cast<int>(elementHandle->element->displacements.size());
    for (int index = 0; index < count; ++index) AddHandle(*elementHandle->element, elementHandle, index);
  }
}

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
    held_->sprite.SetPosition(cursor);
    hovered_ = nullptr;
    return;
  }
  hovered_ = nullptr;
  for (const std::unique_ptr<HOMTanagramEditorHandle>& handle : handles_) {
    if (handle->sprite.HitTestMask(cursor, true, 0.0f)) {
      hovered_ = handle.get();
      return;
    }
  }
}

void HOMTanagramEditor::OnMouseClick(int /*button*/, const Vec2& /*point*/) {
  if (!held_) held_ = hovered_;
}

void HOMTanagramEditor::OnMouseUp(int /*button*/, const Vec2& /*point*/) {
  HOMTanagramEditorHandle* released = held_;
  held_ = nullptr;
  if (!released) return;
  const Vec2 position = released->sprite.GetPosition();
  if (!released->elementHandle) {
    grid_.SetElementPos(released->element, position);
    PlaceDisplacements(*released);
    return;
  }
  grid_.SetDisplacement(released->element, position - released->elementHandle->sprite.GetPosition(),
                        released->displacementIndex);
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

void HOMTanagramEditor::RenderContent(const Vec2& origin, float /*scale*/) {
  // The tangram editor dropped its layout: the lattice under the handles is drawn here.
  grid_.DrawCells(origin, 1.0f);
  for (const std::unique_ptr<HOMTanagramEditorHandle>& handle : handles_) {
    const bool marked = handle.get() == hovered_ || handle.get() == held_;
    handle->sprite.SetColour(marked ? kTangramHoveredColour : kTangramHandleColour);
    handle->sprite.RenderRotated();
  }
}

bool OpenTanagramGridEditor(HOMTanagramGrid& grid, HOMMinigameEditor& parent) {
  auto* owner = dynamic_cast<editor::EditorMain*>(&parent);
  if (!owner) return false;
  owner->SetChild(std::make_unique<HOMTanagramEditor>(owner, grid));
  return true;
}

}  // namespace hom
