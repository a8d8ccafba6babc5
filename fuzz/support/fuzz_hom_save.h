#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hom/save/hom_game_rms.h"

// The framework's save store as the fuzz targets see it.
namespace fuzz {

// The stage of the framework's save records, made once: the data stage, an item table with
// reusable and stacked items, keyword, journal and checkpoint tables, the journal switched on,
// and the process's checkpoint, trigger and sequence stores installed in the save store's slots.
void EnterHomSaveStage();

// The framework's store of "save.rms" in the folder; its message boxes go nowhere. AddProfile
// and the chunk writers work on it; the application does not know it.
std::unique_ptr<HOMGameRMS> MakeHomSaveStore(const std::string& folder);

// Forgets what a load filled: the profiles and the tutorial progress.
void ResetHomSaveState();

// Whole save files written through the save API: profiles with inventories (a reusable item
// part used), journals, keywords, string data and tutorial progress.
std::vector<std::vector<uint8_t>> MakeHomSaves(const std::string& folder);

}  // namespace fuzz
