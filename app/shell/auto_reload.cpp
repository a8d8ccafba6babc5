/*
 * Maps two hotkeys to rebuilding fonts and unloading resources. The constructor fills the table
 * that OnKeyDown searches, and leaves listening off until SetEnabled turns it on.
 */
#include "app/shell/auto_reload.h"

#include <cstdint>

#include "graphics/resman.h"
#include "ui/fonts/font_manager.h"

namespace {

void RebuildFonts(int) { FontManager::Instance().RebuildAll(); }

void ReloadResources(int) { res::ResMan::Instance().ReleaseUnused(true); }

}  // namespace

AutoReload& AutoReload::Instance() {
  static AutoReload reload;
  return reload;
}

AutoReload::AutoReload(input::KeyboardManager& keyboard) : input::KeyboardListener(keyboard) {
  SetEnabled(false);
  Register('F', &RebuildFonts, 0);
  Register('I', &ReloadResources, 0);
}

void AutoReload::Register(int key, Callback callback, int userValue) {
  // The key code itself serves as the hash, so OnKeyDown must look entries up with the same cast
  // for a key to be found.
  const uint32_t hash = static_cast<uint32_t>(key);
  entries_.InsertHash(hash, std::make_unique<ReloadData>(ReloadData{key, callback, userValue}));
}

void AutoReload::OnKeyDown(const input::KeyState& key) {
  if (!input::IsAltDown() || !input::IsCtrlDown()) return;
  const ReloadData* entry = entries_.FindHash(static_cast<uint32_t>(key.code));
  if (entry && entry->callback) entry->callback(entry->userValue);
}
