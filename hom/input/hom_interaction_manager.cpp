#include "hom/input/hom_interaction_manager.h"

#include "core/log.h"
#include "platform/win32/win32_cursor.h"
#include "script/scripthelper.h"
#include "ui/ui_manager.h"

namespace hom {
namespace {

struct BuiltInCursor {
  const char* name;
  const char* imageName;
  win32::SystemCursor systemCursor;
};

// In kind order. The platform has no help cursor: "magnify" and "text" show the arrow. The up
// arrow is drawn as the vertical sizing arrow by the platform.
const BuiltInCursor kBuiltInCursors[HOMInteractionManager::kFirstGameCursorKind] = {
    {"normal", "cursor_01", win32::SystemCursor::kArrow},  {"magnify", "cursor_02", win32::SystemCursor::kArrow},
    {"text", "cursor_12", win32::SystemCursor::kArrow},    {"up", "cursor_05", win32::SystemCursor::kUpArrow},
    {"down", "cursor_03", win32::SystemCursor::kSizeNS},   {"left", "cursor_06", win32::SystemCursor::kSizeWE},
    {"right", "cursor_07", win32::SystemCursor::kSizeWE},  {"hand", "cursor_04", win32::SystemCursor::kHand},
};

bool IsBuiltInKind(int kind) { return kind >= 0 && kind < HOMInteractionManager::kFirstGameCursorKind; }

// Indexes the table without a range check, so callers test IsBuiltInKind first.
void ShowBuiltInSystemCursor(int kind) { win32::SetSystemCursor(kBuiltInCursors[kind].systemCursor); }

}  // namespace

HOMInteractionManager& HOMInteractionManager::Instance() {
  static HOMInteractionManager manager;
  return manager;
}

HOMInteractionManager::HOMInteractionManager(WindowCursor& cursor) : WindowCursorManager(cursor) {}

HOMInteractionManager::HOMInteractionManager() = default;

bool HOMInteractionManager::CheckLockKind(int kind) {
  if (kind >= 0 && kind < kInputLockKinds) return true;
  LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
  return false;
}

void HOMInteractionManager::AddInputLock(int kind) {
  if (!CheckLockKind(kind)) return;
  // Only the step from 0 to 1 touches the UI. With two holders of kind 0 the count goes 1, 2, 1,
  // 0, and the UI input comes back at the last release alone.
  if (++locks_[kind] == 1 && kind == kLockUI) ui::UIManager::Instance().SetInputEnabled(false);
}

void HOMInteractionManager::RemoveInputLock(int kind) {
  // A surplus release stops here. A count of -1 would make the next lock raise it to 0 and hold
  // nothing.
  if (!CheckLockKind(kind) || locks_[kind] <= 0) return;
  if (--locks_[kind] == 0 && kind == kLockUI) ui::UIManager::Instance().SetInputEnabled(true);
}

int HOMInteractionManager::GetInputLockCount(int kind) const {
  return kind >= 0 && kind < kInputLockKinds ? locks_[kind] : 0;
}

void HOMInteractionManager::RegisterDefaultCursors() {
  for (int kind = 0; kind < kFirstGameCursorKind; ++kind) {
    const BuiltInCursor& cursor = kBuiltInCursors[kind];
    AddCursorMap(cursor.name, cursor.imageName, kind, "", kind);
  }
}

void HOMInteractionManager::LoadCursors(const std::string& file) {
  script::LuaState* state = script::CreateState(false);
  if (!state || !script::DoFile(state, file)) {
    script::DestroyState(state);
    LOG_ERROR("Unable to load script " << file << "!");
    return;
  }
  const script::LuaObject entries = script::GetGlobal(state, "Cursors");
  const int count = entries.IsTable() ? entries.GetCount() : 0;
  // Lua arrays start at 1, so the last index is the count itself.
  for (int i = 1; i <= count; ++i) {
    const script::LuaObject entry = entries.RawGetAt(i);
    if (!entry.IsTable()) continue;
    AddGameCursor(script::GetString(entry, "Name", ""), script::GetString(entry, "Cursor", ""),
                  script::GetString(entry, "System", ""));
  }
  script::DestroyState(state);
}

void HOMInteractionManager::AddGameCursor(const std::string& name, const std::string& imageName,
                                          const std::string& systemCursorName) {
  if (name.empty() || imageName.empty()) return;
  if (FindMap(name)) {
    LOG_WARNING("Warning!! Cursor " << name << " already exists!! Ignoring..");
    return;
  }
  // The kind number is used up only after the checks above, so skipped entries leave no gap: the
  // first cursor accepted gets 8, the next 9.
  AddCursorMap(name, imageName, nextGameKind_++, systemCursorName, -1);
}

void HOMInteractionManager::ApplyCursor(const WindowCursorMap* map) {
  if (!map) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return;
  }
  if (IsBuiltInKind(map->kind)) {
    ShowBuiltInSystemCursor(map->kind);
    return;
  }
  // A system name that no listed cursor has ends like an empty one, with the base showing the
  // cursor. A game cursor with the system name "hand" finds kind 7 here and shows the platform's
  // hand.
  const WindowCursorMap* standIn = map->systemCursorName.empty() ? nullptr : FindMap(map->systemCursorName);
  if (!standIn) {
    WindowCursorManager::ApplyCursor(map);
    return;
  }
  // Following a game cursor's own mapping could go round in a circle.
  if (!IsBuiltInKind(standIn->kind)) {
    LOG_BADDATA("Bad system cursor mapping: may cause soft lock due to infinite recursion!!");
    return;
  }
  ShowBuiltInSystemCursor(standIn->kind);
}

void HOMInteractionManager::Reset() {
  ClearCursorMaps();
  for (int& lock : locks_) lock = 0;
  nextGameKind_ = kFirstGameCursorKind;
}

}  // namespace hom
