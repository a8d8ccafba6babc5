#pragma once

namespace hom {

class HOMMinigameSaveKinds;

// Offers the save kinds of the family records: "colordrop" with HOMColorDropSaveData,
// "traceline" with HOMTraceLineSaveData, "musicnotes", "password" and "itemstates" with
// HOMSequencerSaveData, "untangle" with HOMLinksSaveData, "pictureswap" and "partswap" with
// HOMSwapSaveData. The system options' switches decide which are registered.
void AddFamilySaveKinds(HOMMinigameSaveKinds& kinds);

}  // namespace hom
