/*
 * Turns each entry of the tangram table into a TangramInfo record and files it under its name.
 * Missing text fields become empty strings and a missing layer becomes -1.
 */
#include "minigames/tangram/tangram_data.h"

#include <memory>
#include <utility>

#include "core/string_utils.h"
#include "script/bounded_read.h"
#include "script/scripthelper.h"

namespace hom {

namespace {

// A list of names separated by "," or "|", the blanks around each trimmed.
std::vector<std::string> ReadImageSet(const script::LuaObject& entry, const char* key) {
  return Tokenize(script::GetString(entry, key, ""), ",|", true);
}

}  // namespace

void TangramData::ParseEntry(const script::LuaObject& entry) {
  auto info = std::make_unique<TangramInfo>();
  info->Name = script::GetString(entry, "Name", "");
  if (info->Name.empty()) return;
  info->File = script::GetString(entry, "File", "");
  info->BGScene = script::GetString(entry, "BGScene", "");
  // The source file and puzzle name go along as the place of the value.
  info->Layer = script::GetBoundedInt(entry, "Layer", -1, -num::kMaxDataId, num::kMaxDataId,
                                      {kSource.file, "tangram " + info->Name});
  info->OverlayImageSet = ReadImageSet(entry, "OverlayImageSet");
  info->ColorImageSet = ReadImageSet(entry, "ColorImageSet");
  // Copied first, because info may already be moved from when the other argument is evaluated.
  const std::string name = info->Name;
  AddRecord(name, std::move(info));
}

}  // namespace hom
