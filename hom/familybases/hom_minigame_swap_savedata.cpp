/*
 * Moves a swap game's pieces between the running game, a list of plain entries and the save file's
 * bytes. Capture turns live pointers into names, indices and uids, which Write puts out behind a
 * count. Read fills the entries again, and Restore looks each one up in the room, the item list
 * and the layout to build new pieces. The game is reached by dynamic_cast to HOMSwapPieces, so
 * another kind of game answers false. The field order in ReadSwapEntry and WriteSwapEntry is the
 * file format, and the two must change together.
 */
#include "hom/familybases/hom_minigame_swap_savedata.h"

#include <algorithm>

#include "core/file_io.h"
#include "core/log.h"
#include "core/vfs.h"
#include "hom/data/minigame_side_data.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_save_store.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/save_fields.h"

namespace hom {

namespace {

constexpr size_t kSwapNameField = HOMMinigameSaveStore::kTextFieldSize;

// Copies raw bytes, so the C++ type of the field decides how many bytes it takes in the file: an
// int32_t or a float takes 4.
template <typename Number>
bool ReadSwapNumber(vfs::FileData& data, Number* value) {
  return data.Read(value, sizeof(*value));
}

template <typename Number>
bool WriteSwapNumber(util::AbstractFile& file, Number value) {
  return file.Write(&value, sizeof(value));
}

// The && chain reads strictly left to right and stops at the first failure, leaving the entry
// partly filled.
bool ReadSwapEntry(vfs::FileData& data, HOMSwapSaveData::SwapEntry* entry) {
  return save_fields::ReadTerminatedField(data, kSwapNameField, &entry->name) &&
         ReadSwapNumber(data, &entry->position.x) && ReadSwapNumber(data, &entry->position.y) &&
         ReadSwapNumber(data, &entry->slot) && ReadSwapNumber(data, &entry->waypoint) &&
         ReadSwapNumber(data, &entry->baseAngle) && ReadSwapNumber(data, &entry->rotationStep) &&
         ReadSwapNumber(data, &entry->homeSlot);
}

bool WriteSwapEntry(util::AbstractFile& file, const HOMSwapSaveData::SwapEntry& entry) {
  return save_fields::WriteField(file, entry.name, kSwapNameField, "Swap save item") &&
         WriteSwapNumber(file, entry.position.x) && WriteSwapNumber(file, entry.position.y) &&
         WriteSwapNumber(file, entry.slot) && WriteSwapNumber(file, entry.waypoint) &&
         WriteSwapNumber(file, entry.baseAngle) && WriteSwapNumber(file, entry.rotationStep) &&
         WriteSwapNumber(file, entry.homeSlot);
}

// The index of the slot among the list's entries; -1 when it is none of them.
int32_t SwapSlotIndex(const ItemListInfo& list, const ItemListEntry* slot) {
  // Compares addresses, not contents: the pointer must point into this very list, and an equal
  // copy elsewhere gives -1. A pointer to the third entry gives 2.
  const auto& slots = list.Entries;
  const auto found =
      std::find_if(slots.begin(), slots.end(), [slot](const ItemListEntry& entry) { return &entry == slot; });
  return found == slots.end() ? -1 : static_cast<int32_t>(found - slots.begin());
}

// The piece of one saved entry, in place and shown; false (logged) when its slot, item or
// waypoint is missing.
bool RestoreSwapPiece(HOMMinigameBase& game, HOMSwapPieces& swaps, HOMRoom& room, const ItemListInfo& list,
                      const HOMSwapSaveData::SwapEntry& saved) {
  // With 12 list entries, slots 0 to 11 pass; -1 and 12 are refused before the index is used.
  if (saved.slot < 0 || static_cast<size_t>(saved.slot) >= list.Entries.size()) {
    LOG_ERROR("Failed to resume minigame due to invalid itemlist node index " << saved.slot << " !!");
    return false;
  }
  HOMItem* item = room.FindItem(saved.name, NeighbourSearch::kThisRoom);
  if (!item) {
    LOG_ERROR("Failed to resume minigame due to missing item '" << saved.name << "' !!");
    return false;
  }
  std::unique_ptr<HOMSwapPiece> piece = swaps.CreatePiece();
  if (!piece) return false;
  piece->item = item;
  // Points into the list's own storage, so the piece relies on those entries staying where they
  // are.
  piece->entry = &list.Entries[static_cast<size_t>(saved.slot)];
  piece->waypoint = nullptr;
  // Capture writes -1 for a piece without a waypoint. For any other uid, a game without a layout
  // counts as a missing waypoint.
  if (saved.waypoint != -1) {
    const HOMLayout* layout = game.GetLayout();
    piece->waypoint = layout ? layout->FindWaypoint(saved.waypoint) : nullptr;
    if (!piece->waypoint) {
      LOG_ERROR("Failed to resume minigame due to missing waypoint " << saved.waypoint << " !!");
      return false;
    }
  }
  piece->slotAngle = saved.baseAngle;
  piece->rotationStep = saved.rotationStep;
  piece->slot = saved.homeSlot;
  // The move below empties the unique_ptr, so the raw pointer is taken first. Every lookup has
  // succeeded by now, so a refused entry adds no piece and leaves its item untouched.
  HOMSwapPiece* placed = piece.get();
  swaps.GetPieces().push_back(std::move(piece));
  item->SetActive(true);
  item->SetPosition(saved.position, Placement::kAbsolute);
  swaps.UpdatePieceRotation(placed);
  return true;
}

}  // namespace

std::unique_ptr<AbstractMinigameSave> HOMSwapSaveData::Create(const std::string& type, MinigameSaveReader reader,
                                                              MinigameSaveWriter writer) {
  return std::make_unique<HOMSwapSaveData>(type, reader, writer);
}

bool HOMSwapSaveData::Read(vfs::FileData& data, AbstractMinigameSave& record) {
  auto* swapRecord = dynamic_cast<HOMSwapSaveData*>(&record);
  return swapRecord && save_fields::ReadCountedEntries(data, &swapRecord->entries, &ReadSwapEntry);
}

bool HOMSwapSaveData::Write(util::AbstractFile& file, AbstractMinigameSave& record) {
  const auto* swapRecord = dynamic_cast<const HOMSwapSaveData*>(&record);
  // The count goes first because the reader needs it to know how many entries follow.
  if (!swapRecord || !WriteSwapNumber(file, static_cast<uint32_t>(swapRecord->entries.size()))) return false;
  return std::all_of(swapRecord->entries.begin(), swapRecord->entries.end(),
                     [&file](const SwapEntry& entry) { return WriteSwapEntry(file, entry); });
}

bool HOMSwapSaveData::Capture(HOMMinigameBase* minigame) {
  auto* swaps = dynamic_cast<HOMSwapPieces*>(minigame);
  const ItemListInfo* list = swaps ? minigame->GetItemList() : nullptr;
  if (!list) return false;
  // Cleared only once the game has proved to have a list, so an earlier refusal keeps the old
  // entries.
  entries.clear();
  for (const auto& piece : swaps->GetPieces()) {
    const HOMItem* item = piece->item.Get();
    if (!item || !piece->entry) continue;
    SwapEntry saved;
    saved.name = item->GetName();
    saved.position = item->GetPosition(Placement::kAbsolute);
    saved.slot = SwapSlotIndex(*list, piece->entry);
    if (saved.slot < 0) return false;
    saved.waypoint = piece->waypoint ? piece->waypoint->uid : -1;
    saved.baseAngle = piece->slotAngle;
    saved.rotationStep = piece->rotationStep;
    // Goes back into piece->slot as it is, while saved.slot picks the list entry.
    saved.homeSlot = piece->slot;
    entries.push_back(std::move(saved));
  }
  return true;
}

bool HOMSwapSaveData::Restore(HOMMinigameBase* minigame) {
  auto* swaps = dynamic_cast<HOMSwapPieces*>(minigame);
  HOMRoom* room = swaps ? minigame->GetRoom() : nullptr;
  // Each step yields null when the one before did, so the single test below covers game, room and
  // list.
  const ItemListInfo* list = room ? minigame->GetItemList() : nullptr;
  if (!list) return false;
  // Existing pieces go only after those checks; all_of then stops at the first entry that fails.
  swaps->GetPieces().clear();
  return std::all_of(entries.begin(), entries.end(), [&](const SwapEntry& saved) {
    return RestoreSwapPiece(*minigame, *swaps, *room, *list, saved);
  });
}

}  // namespace hom
