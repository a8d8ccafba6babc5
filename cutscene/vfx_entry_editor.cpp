/*
 * Keeps one editor maker per entry type key and uses it to open an editor on an entry. Keys are
 * lower-cased on install, removal and lookup alike, so letter case cannot split them.
 */
#include "cutscene/vfx_entry_editor.h"

#include <map>

#include "core/string_utils.h"
#include "cutscene/vfx_entry.h"

namespace cutscene {
namespace {

// Keyed by the lower-cased type key.
std::map<std::string, VFXEntryEditorMakers::Maker>& EntryEditorMakerTable() {
  // Built on first use, so makers can be installed during static initialisation.
  static std::map<std::string, VFXEntryEditorMakers::Maker> makers;
  return makers;
}

}  // namespace

void VFXEntryEditorMakers::Install(const std::string& typeKey, Maker maker) {
  if (maker) {
    EntryEditorMakerTable()[ToLower(typeKey)] = maker;
  } else {
    EntryEditorMakerTable().erase(ToLower(typeKey));
  }
}

std::unique_ptr<VFXEntryEditor> VFXEntryEditorMakers::Make(VFXEntry& entry) {
  const auto found = EntryEditorMakerTable().find(ToLower(entry.GetTypeKey()));
  if (found == EntryEditorMakerTable().end()) return nullptr;
  return found->second(entry);
}

void VFXEntryEditorMakers::Reset() { EntryEditorMakerTable().clear(); }

}  // namespace cutscene
