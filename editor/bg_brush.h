#pragma once

#include "editor/editor_brush.h"

namespace background {

// The background scenes name the brushes of their editor through this type (the element kinds'
// brush creators answer one); the background editor's brushes are editor brushes.
class BGBrush : public editor::EditorBrush {
 public:
  using EditorBrush::EditorBrush;
};

}  // namespace background
