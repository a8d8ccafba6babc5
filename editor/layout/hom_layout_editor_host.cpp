/*
 * Draws the room, its overlay and then the layout's debug drawing, which brings in the editor on
 * top; without a layout the editor is drawn directly.
 */
#include "editor/layout/hom_layout_editor_host.h"

#include <utility>

#include "editor/layout/hom_layout_editor.h"
#include "hom/minigame/hom_layout.h"
#include "hom/rooms/hom_room.h"

namespace editor {

// The reference comes from GetEditor() because the editor parameter is already empty after the
// move into the base.
LayoutEditorHost::LayoutEditorHost(std::unique_ptr<hom::HOMLayoutEditor> editor)
    : DevEditorHost(std::move(editor)), layoutEditor_(static_cast<hom::HOMLayoutEditor&>(GetEditor())) {}

void LayoutEditorHost::Render() {
  hom::HOMLayout* layout = layoutEditor_.GetLayout();
  if (!layout) {
    layoutEditor_.Render(Vec2(), 1.0f);
    return;
  }
  if (hom::HOMRoom* room = layout->GetRoom()) {
    room->Render(Vec2(), 1.0f);
    room->RenderOverlay(Vec2(), 1.0f);
  }
  layout->RenderDebug(Vec2(), 1.0f);
}

void LayoutEditorHost::RenderOverLayout(const Vec2& origin, float scale) { layoutEditor_.Render(origin, scale); }

bool LayoutEditorHost::ShowsLinkArrows() const { return layoutEditor_.ShowsLinkArrows(); }

}  // namespace editor
