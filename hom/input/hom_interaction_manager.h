#pragma once

#include <string>

#include "app/shell/window_cursor.h"

namespace hom {

// The kinds of input lock. While a kind's counter is above 0, the code named here holds back.
enum InputLockKind : int {
  // The UI manager takes no input.
  kLockUI = 0,
  // The game state passes no mouse input to the popups or the room; the pointer tracker cancels.
  kLockMouse = 1,
  // The game state passes no key to the popups or the room.
  kLockKeys = 2,
  // Rooms keep no hovered item; the mini-game holder and the hidden-object UI ignore input.
  kLockHover = 3,
  // Rooms take no item from the inventory.
  kLockInventoryTake = 4,
  // Rooms show no item hover cursor; mini-games ignore pointer input.
  kLockHoverCursor = 5,
  // Room and mini-game clicks are ignored; the pointer tracker cancels.
  kLockClicks = 6,
  // Read by the room's inventory and click handling.
  kLockRoomInventory = 7,
  kInputLockKinds = 8,
};

// The framework's cursor manager and its switchboard of input locks. Over the window cursor
// manager it keeps the eight built-in cursor kinds (0 to 7), the game's cursors from its cursor
// table (kinds from 8 up, in the order added), the system cursor each kind shows for players
// who chose the system cursor, and eight lock counters that letterbox sequences, game states
// and mini-games raise while they run; every lock taken is released by its holder.
//
// Life cycle: built on first use; the system options' second start-up phase calls
// RegisterDefaultCursors, the game's type registration LoadCursors with kCursorsFile; the
// system options' shutdown calls Reset, so that the next run starts without cursors or locks.
// Main thread only.
class HOMInteractionManager : public WindowCursorManager {
 public:
  static constexpr int kFirstGameCursorKind = 8;
  static constexpr const char* kCursorsFile = "infos/cursors.lua";

  // The process's manager, showing through the process's window cursor.
  static HOMInteractionManager& Instance();

  explicit HOMInteractionManager(WindowCursor& cursor);
  HOMInteractionManager();

  // Raises the kind's counter. Only the first lock of kind 0 switches the UI input (off).
  void AddInputLock(int kind);
  // Lowers the kind's counter; nothing when it is not held. Releasing the last lock of kind 0
  // switches the UI input on.
  void RemoveInputLock(int kind);
  // 0 for a kind outside 0 to 7.
  int GetInputLockCount(int kind) const;
  bool IsInputLocked(int kind) const { return GetInputLockCount(kind) > 0; }

  // Adds the built-in cursors, kinds 0 to 7, each listed at its own kind.
  void RegisterDefaultCursors();
  // Adds the entries of the script's table "Cursors" (Name, Cursor, System) as game cursors.
  // A script that does not run is logged and adds nothing; an entry without a name or an
  // image is skipped, one with a name already listed is logged and skipped.
  void LoadCursors(const std::string& file);
  // Shows the system cursor of a built-in kind; a cursor whose system cursor name names a
  // built-in cursor shows that one's. A name naming a game cursor is a bad mapping (logged,
  // nothing shown); any other cursor shows as the base shows it.
  void ApplyCursor(const WindowCursorMap* map) override;

  // Back to a new manager's state: no cursors, no locks. Locks still held are dropped without
  // touching the UI input, which the UI manager's own reset switches on.
  void Reset();

 private:
  // Logs the programmer assert for a kind outside 0 to 7.
  static bool CheckLockKind(int kind);
  void AddGameCursor(const std::string& name, const std::string& imageName, const std::string& systemCursorName);

  int locks_[kInputLockKinds] = {};
  int nextGameKind_ = kFirstGameCursorKind;
};

}  // namespace hom
