#pragma once

#include "core/vec.h"

// What a table-top board asks of the editor that edits it. The editor library's table-board
// editor implements it; the board owns its editor, updates and draws it, and deletes it with
// itself.
class TableBaseEditor {
 public:
  virtual ~TableBaseEditor() = default;

  virtual void Update(float dt) = 0;
  virtual void Render(Vec2 origin, float scale) = 0;
  // Lets go of the current brush, taking its preview tile off the board.
  virtual void DropBrush() = 0;
  virtual void HidePreview() = 0;
  virtual void ShowPreview() = 0;
};
