/*
 * Carries the state of a drop game between the live pieces, the entries list and the payload
 * bytes. For saving, Capture fills the entries from the game and Write puts them into the file;
 * for loading, Read fills them from the payload and Restore applies them to the game. The entries
 * are all the two halves share, so Capture has to come before Write and Read before Restore.
 */
#include "hom/familybases/hom_minigame_colordrop_savedata.h"

#include <algorithm>
#include <cstdint>

#include "core/file_io.h"
#include "core/vfs.h"
#include "hom/familybases/hom_minigame_dropbase.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_save_store.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/save_fields.h"

namespace hom {

namespace {

constexpr size_t kColorDropTextField = HOMMinigameSaveStore::kTextFieldSize;

// The item comes before the colour, in the same order as in WriteColorDropEntry. An entry takes
// 500 bytes, so a payload with two entries has 4 + 2 * 500 = 1004. Reading stops at the first
// field that fails.
bool ReadColorDropEntry(vfs::FileData& data, HOMColorDropSaveData::ColorEntry* entry) {
  return save_fields::ReadTerminatedField(data, kColorDropTextField, &entry->item) &&
         save_fields::ReadTerminatedField(data, kColorDropTextField, &entry->colour);
}

bool WriteColorDropEntry(util::AbstractFile& file, const HOMColorDropSaveData::ColorEntry& entry) {
  return save_fields::WriteField(file, entry.item, kColorDropTextField, "Colour drop save item") &&
         save_fields::WriteField(file, entry.colour, kColorDropTextField, "Colour drop save colour");
}

const std::string& ColorDropItemName(const HOMMinigameDropBase::DropEntry& piece) {
  // The function returns a reference, so the empty name for a piece without an item has to outlive
  // the call.
  static const std::string none;
  const HOMItem* item = piece.item.Get();
  return item ? item->GetName() : none;
}

}  // namespace

std::unique_ptr<AbstractMinigameSave> HOMColorDropSaveData::Create(const std::string& type,
                                                                   MinigameSaveReader reader,
                                                                   MinigameSaveWriter writer) {
  return std::make_unique<HOMColorDropSaveData>(type, reader, writer);
}

bool HOMColorDropSaveData::Read(vfs::FileData& data, AbstractMinigameSave& record) {
  // A record of another class fails here, before any byte of the payload is consumed.
  auto* colorRecord = dynamic_cast<HOMColorDropSaveData*>(&record);
  return colorRecord && save_fields::ReadCountedEntries(data, &colorRecord->entries, &ReadColorDropEntry);
}

bool HOMColorDropSaveData::Write(util::AbstractFile& file, AbstractMinigameSave& record) {
  const auto* colorRecord = dynamic_cast<const HOMColorDropSaveData*>(&record);
  if (!colorRecord) return false;
  const auto count = static_cast<uint32_t>(colorRecord->entries.size());
  if (!file.Write(&count, sizeof(count))) return false;
  // Stops at the first entry that fails. An empty list succeeds, leaving a payload of the count
  // alone.
  return std::all_of(colorRecord->entries.begin(), colorRecord->entries.end(),
                     [&file](const ColorEntry& entry) { return WriteColorDropEntry(file, entry); });
}

bool HOMColorDropSaveData::Capture(HOMMinigameBase* minigame) {
  const auto* game = dynamic_cast<const HOMMinigameDropBase*>(minigame);
  if (!game) return false;
  entries.clear();
  for (const auto& piece : game->GetEntries()) {
    const std::string& item = ColorDropItemName(*piece);
    // Pieces without a name are left out, since Restore finds them by name only. A source is kept
    // with an empty colour, which Restore passes over.
    if (!item.empty()) entries.push_back({item, piece->isSource ? std::string() : piece->current});
  }
  return true;
}

bool HOMColorDropSaveData::Restore(HOMMinigameBase* minigame) {
  auto* game = dynamic_cast<HOMMinigameDropBase*>(minigame);
  HOMRoom* room = game ? game->GetRoom() : nullptr;
  if (!room) return false;
  // Has to come before the saved colours are applied, because it rebuilds the pieces that they are
  // given to.
  game->InitEntries();
  const auto& pieces = game->GetEntries();
  for (const ColorEntry& saved : entries) {
    const auto named = std::find_if(pieces.begin(), pieces.end(),
                                    [&saved](const auto& piece) { return ColorDropItemName(*piece) == saved.item; });
    // An entry that no longer fits is skipped and the rest still apply, so the result stays true
    // even if none could be used.
    if (named == pieces.end() || saved.colour.empty()) continue;
    if (!room->FindItem(saved.item, NeighbourSearch::kThisRoom)) continue;
    HOMMinigameDropBase::DropEntry* piece = named->get();
    game->ApplyKey(piece, saved.colour);
    // Whether the piece is right is not in the payload; it is worked out again from the saved key.
    piece->correct = game->KeysMatch(piece, saved.colour);
  }
  return true;
}

}  // namespace hom
