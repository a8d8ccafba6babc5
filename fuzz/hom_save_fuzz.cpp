// libFuzzer target: the framework's save records (profiles with their modes, inventories and
// journals, item states, keywords, mini-game records of a probe type, of the find-list games and
// of the families (colour drops, swaps, links, sequences, trace lines), tutorial progress, string
// data, triggers, checkpoints and sequences). The input is a save file in the form of
// ExpandSaveInput, its checksum stamped so that the records themselves are read;
// the framework's store loads it, the game then uses what was loaded (reusable items, journal
// pages), and the store writes it back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_hom_save.h"
#include "fuzz/support/fuzz_save_store.h"
#include "fuzz/support/fuzz_support.h"
#include "hom/data/item_data.h"
#include "hom/items/hom_inventory.h"
#include "hom/journal/hom_journal.h"
#include "hom/save/hom_profile_data.h"

namespace {

// Every loaded inventory entry used once, and every journal entry leafed, as play would.
void UseLoadedProfiles() {
  HOMProfileData& profiles = HOMProfileData::Instance();
  for (int index = 0; index < profiles.GetCount(); ++index) {
    HOMProfileData::Profile* profile = profiles.Get(index);
    if (!profile) continue;
    for (const auto& [hash, mode] : profile->GetModes()) {
      hom::HOMInventory& inventory = *mode->inventory;
      for (int entry = inventory.GetEntryCount() - 1; entry >= 0; --entry) {
        const hom::HOMInventory::INVENTORY_ENTRY* held = inventory.GetEntry(entry);
        if (held && held->item) inventory.Remove(held->item->Name, hom::HOMInventory::Units::kOne,
                                                 hom::HOMInventory::Reuse::kCounted);
      }
      if (HOMJournal* journal = mode->journal.get()) {
        for (const auto& page : journal->GetEntries()) page->CountNewPages();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterHomSaveStage();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static const std::string folder = fuzz::ScratchFolder("hom_save_fuzz_user");
  fuzz::EnterHomSaveStage();
  fuzz::EmptyFolder(folder);
  const std::vector<uint8_t> file = fuzz::ExpandSaveInput(bytes, size);
  if (FILE* out = std::fopen((folder + "/save.rms").c_str(), "wb")) {
    std::fwrite(file.data(), 1, file.size(), out);
    std::fclose(out);
  }
  {
    std::unique_ptr<HOMGameRMS> store = fuzz::MakeHomSaveStore(folder);
    store->Load();
    if (!store->WasRecreated()) {
      UseLoadedProfiles();
      store->Save();
    }
  }
  fuzz::ResetHomSaveState();
  return 0;
}
