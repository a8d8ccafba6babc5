#pragma once

#include <string>

#include "core/vec.h"
#include "editor/minigames/hom_puzzle_object_editor.h"
#include "hom/scene_refs.h"

namespace hom {

class HOMRoom;

// The object editor as the layout editor opens it on a room's puzzles: PgUp and PgDn move it to
// the previous or next puzzle item of the room (in the room's item order, wrapping), dropping the
// brush; the current item's name shows at the top. The room is held weakly: once it is gone,
// nothing is browsed.
// Main thread only.
class HOMPuzzleBrowser : public HOMPuzzleObjectEditor {
 public:
  static constexpr int kKeyPrevious = 33;
  static constexpr int kKeyNext = 34;

  // The room may be null (a layout without a room): nothing is browsed then.
  HOMPuzzleBrowser(HOMRoom* room, editor::EditorMain* owner, PuzzleSystem& system);

  bool HandleKey(int key) override;
  // "Layer: <item>" at the top.
  void RenderOverlay(const Vec2& origin, float scale) override;

  // The puzzle item of the room after (step +1) or before (step −1) the current one; nothing
  // changes when the room holds no other puzzle, fewer than two items or not the edited one.
  void Browse(int step);

  const std::string& GetItemName() const { return itemName_; }

 private:
  RoomRef room_;
  std::string itemName_;
};

}  // namespace hom
