#pragma once

#include <memory>

#include "editor/editor_brush.h"
#include "vfx/background/bg_editor.h"

namespace background {

class BGElement;

// The background scenes name the brushes of their editor through this type (the element kinds'
// brush creators answer one); the background editor's brushes are editor brushes.
class BGBrush : public editor::EditorBrush {
 public:
  using EditorBrush::EditorBrush;

  // The element the brush is placing, which is already in the scene (not owned by the caller);
  // null when none. The editor keeps it out of its own deletions and snapshots.
  virtual BGElement* GetHeldElement() const { return nullptr; }
};

// A background brush handed to the scenes' creator slots, with the deletion they cannot name.
template <typename Brush>
BGBrushPtr AdoptBGBrush(std::unique_ptr<Brush> brush) {
  return BGBrushPtr(brush.release(), BGBrushDeleter{[](BGBrush* adopted) { delete adopted; }});
}

}  // namespace background
