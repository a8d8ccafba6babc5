/*
 * Maps each chunk slot to an unowned pointer in a static array that starts out all null, indexed
 * directly by the enum's value.
 */
#include "hom/save/hom_save_chunk_store.h"

namespace hom {
namespace {

HOMSaveChunkStore* stores[kSaveChunkSlotCount] = {};

}  // namespace

void SetSaveChunkStore(SaveChunkSlot slot, HOMSaveChunkStore* store) { stores[static_cast<int>(slot)] = store; }

HOMSaveChunkStore* GetSaveChunkStore(SaveChunkSlot slot) { return stores[static_cast<int>(slot)]; }

}  // namespace hom
