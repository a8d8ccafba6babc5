/*
 * Ties each kind name to the functions that create, read and write its save record. Several kinds
 * share the int reader and writer and differ in the record class that Create makes, or in their
 * name alone.
 */
#include "hom/familybases/hom_family_save_kinds.h"

#include "hom/familybases/hom_minigame_colordrop_savedata.h"
#include "hom/familybases/hom_minigame_int_savedata.h"
#include "hom/familybases/hom_minigame_links_savedata.h"
#include "hom/familybases/hom_minigame_sequencer_savedata.h"
#include "hom/familybases/hom_minigame_swap_savedata.h"
#include "hom/familybases/hom_minigame_timer_savedata.h"
#include "hom/familybases/hom_minigame_traceline_savedata.h"
#include "hom/minigame/hom_minigame_save_kinds.h"

namespace hom {

void AddFamilySaveKinds(HOMMinigameSaveKinds& kinds) {
  // Brings its own Read and Write, because its payload is a counted list of text pairs.
  kinds.Add("colordrop", &HOMColorDropSaveData::Create, &HOMColorDropSaveData::Read, &HOMColorDropSaveData::Write);
  kinds.Add("timer", &HOMTimerSaveData::Create, &ReadIntSaveData, &WriteIntSaveData);
  kinds.Add("traceline", &HOMTraceLineSaveData::Create, &ReadIntSaveData, &WriteIntSaveData);
  // These names share one record class and one payload form, so a change to either affects all
  // three.
  for (const char* kind : {"musicnotes", "password", "itemstates"}) {
    kinds.Add(kind, &HOMSequencerSaveData::Create, &ReadIntSaveData, &WriteIntSaveData);
  }
  kinds.Add("untangle", &HOMLinksSaveData::Create, &ReadIntSaveData, &WriteIntSaveData);
  for (const char* kind : {"pictureswap", "partswap"}) {
    kinds.Add(kind, &HOMSwapSaveData::Create, &HOMSwapSaveData::Read, &HOMSwapSaveData::Write);
  }
}

}  // namespace hom
