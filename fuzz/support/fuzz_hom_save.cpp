/*
 * Makes whole save files through the save API, for use as fuzz inputs. EnterHomSaveStage sets up
 * tables and stores once; MakeHomSaves then builds one save with a single profile and one with
 * two, filling the profiles, loading mini-game records, saving, and reading the file back as
 * bytes. Profiles, mini-game records and tutorial progress live in process-wide instances, not in
 * the HOMGameRMS object, so ResetHomSaveState has to run between saves or one would leak into the
 * next.
 */
#include "fuzz/support/fuzz_hom_save.h"

#include <fstream>
#include <iterator>

#include "app/shell/message_box_sink.h"
#include "fuzz/support/fuzz_stage.h"
#include "fuzz/support/fuzz_support.h"
#include "hom/actions/hom_action_sequence.h"
#include "hom/actions/hom_action_trigger.h"
#include "hom/actions/hom_action_trigger_events.h"
#include "hom/items/hom_inventory.h"
#include "hom/familybases/hom_family_save_kinds.h"
#include "hom/journal/hom_journal.h"
#include "hom/minigame/hom_minigame_save_kinds.h"
#include "hom/minigame/hom_minigame_save_store.h"
#include "hom/save/hom_profile_data.h"
#include "hom/save/hom_save_chunk_store.h"
#include "hom/scenes/ho_save_data.h"
#include "hom/tutorial/hom_tutorial_progress.h"
#include "tests/support/byte_image.h"
#include "tests/support/probe_minigame_save.h"

namespace fuzz {
namespace {

class HomSaveSilentBoxes : public MessageBoxSink {
 public:
  void ShowMessageBox(const std::wstring&, const std::wstring&) override {}
};

void PutHomSaveText(const std::string& name, const std::string& text) { PutFile(name, text.data(), text.size()); }

// A find-list game's progress: one item found, one external, a group with a found member.
ByteImage FindListPayload() {
  constexpr size_t kField = 250;
  // The leading 2 counts the item entries that follow: rope with flags 1 and 0 is the found one,
  // key with 0 and 1 the external one. The next count, 1, covers the group "coins". A count has to
  // change together with its entries.
  return ByteImage()
      .I32(2)
      .Field("rope", kField).U8(1).U8(0)
      .Field("key", kField).U8(0).U8(1)
      .I32(1)
      .Field("coins", kField).I32(1).I32(2).I32(3)
      .I32(1).Field("coins", kField)
      .I32(1).Field("coins", kField)
      .I32(0).I32(1).I32(1).I32(1);
}

// A swap game's pieces: one on waypoint 3, one without a waypoint.
ByteImage SwapPayload() {
  // The pair after each position tells whether the piece has a waypoint and which: 1 and 3 for
  // tile_a, 0 and -1 for tile_b.
  return ByteImage()
      .U32(2)
      .Field("tile_a", 250).F32(0.25f).F32(0.5f).I32(1).I32(3).F32(90.0f).I32(2).I32(0)
      .Field("tile_b", 250).F32(0.75f).F32(0.5f).I32(0).I32(-1).F32(0.0f).I32(0).I32(1);
}

// A colour-drop game's source and a painted target.
ByteImage ColorDropPayload() {
  // The count 2 covers two records of two fields each: the source redpot first, then the target
  // vase with its colour red.
  return ByteImage().U32(2).Field("redpot", 250).Field("", 250).Field("vase", 250).Field("red", 250);
}

// The family kinds the fuzzed saves carry, registered as the system options register them.
constexpr const char* kHomSaveFamilyKinds[] = {"colordrop", "traceline", "musicnotes", "password",
                                               "itemstates", "untangle", "pictureswap", "partswap"};

// Each profile's probe, find-list and family mini-games, put into the store as a load would: the
// saves are made without an application, which the store asks for the current profile when it
// makes a record.
void PutHomSaveMinigames(int profiles) {
  MinigameSectionImage section;
  // The header states the number of records in advance: one probe and seven others per profile, so
  // 8 for one profile and 16 for two. A record added to the loop needs this factor raised.
  section.Header(static_cast<uint32_t>(8 * profiles));
  for (int slot = 0; slot < profiles; ++slot) {
    // The value is 10 for slot 0 and 20 for slot 1, so the profiles' probe records can be told
    // apart.
    section.Probe("gate", slot, 10 * (slot + 1));
    section.Record("ho_normal", "study", slot, FindListPayload().Bytes());
    // The subset record is the find-list payload with one more counted list behind it, holding
    // rope with its flags swapped.
    section.Record("ho_subset", "attic", slot, FindListPayload().I32(1).Field("rope", 250).U8(0).U8(1).Bytes());
    section.Record("colordrop", "paints", slot, ColorDropPayload().Bytes());
    section.Record("pictureswap", "tiles", slot, SwapPayload().Bytes());
    section.Record("untangle", "knots", slot, ByteImage().I32(2).Bytes());
    section.Record("musicnotes", "tune", slot, ByteImage().I32(1).Bytes());
    section.Record("traceline", "maze", slot, ByteImage().I32(3).Bytes());
  }
  vfs::FileData data;
  section.Into(data);
  // The kinds named above are registered by EnterHomSaveStage, which MakeHomSaves therefore calls
  // before anything else.
  hom::HOMMinigameSaveStore::Instance().Load(data);
}

}  // namespace

void EnterHomSaveStage() {
  // The static's initialiser does the work, so it runs once per process and later calls return at
  // once.
  static const bool made = [] {
    EnterDataStage("hom_save_fuzz");
    // MakeHomSaves draws on these limits: it uses up one of the rope's 3 uses and holds 3 coins of
    // at most 9.
    PutHomSaveText("infos/items.lua", R"(Items = {
  { Name = "rope", IsInventory = true, ReuseQuantity = 3 },
  { Name = "coins", IsInventory = true, IsMultiItem = true, MaxQuantity = 9 },
  { Name = "key", IsInventory = true },
})");
    PutHomSaveText("infos/keywords.lua", R"(Keywords = {
  { Name = "door_open", Level = 1 }, { Name = "met_guide", Global = 1 }, { Name = "chapter", Level = 2 },
})");
    // Rows repeat an ID to give an entry several pages; "map" has three, and MakeHomSaves adds its
    // page "2".
    PutHomSaveText("infos/journal.lua", R"(Journal = {
  { ID = "letter", Title = "Letter" }, { ID = "letter", Title = "Back" },
  { ID = "map", Title = "Map" }, { ID = "map", Title = "North" }, { ID = "map", Title = "South" },
})");
    PutHomSaveText("infos/checkpoints.lua", R"(Checkpoints = {
  { Name = "start", Group = "ch1" }, { Name = "gate", Group = "ch1" },
})");
    HOMJournal::SetEnabled(true);
    hom::SetSaveChunkStore(hom::SaveChunkSlot::kCheckpoints, &hom::HOMActionTriggerEvents::Instance());
    hom::SetSaveChunkStore(hom::SaveChunkSlot::kActionTriggers, &hom::HOMActionTriggers::Instance());
    hom::SetSaveChunkStore(hom::SaveChunkSlot::kActionSequences, &hom::HOMActionSequences::Instance());
    hom::HOMMinigameSaveStore& minigames = hom::HOMMinigameSaveStore::Instance();
    hom::SetSaveChunkStore(hom::SaveChunkSlot::kMinigames, &minigames);
    minigames.Register(ProbeMinigameSave::kType, &ProbeMinigameSave::Create, &ProbeMinigameSave::Read,
                       &ProbeMinigameSave::Write, hom::HOMMinigameSaveStore::RegisterMode::kKeep);
    minigames.Register("ho_normal", &hom::HOSaveData::Create, &hom::HOSaveData::Read, &hom::HOSaveData::Write,
                       hom::HOMMinigameSaveStore::RegisterMode::kKeep);
    minigames.Register("ho_subset", &hom::HOSubsetSaveData::Create, &hom::HOSubsetSaveData::Read,
                       &hom::HOSubsetSaveData::Write, hom::HOMMinigameSaveStore::RegisterMode::kKeep);
    hom::HOMMinigameSaveKinds familyKinds;
    hom::AddFamilySaveKinds(familyKinds);
    // Of the kinds gathered in familyKinds, just those on the list are handed to the mini-game
    // store.
    for (const char* kind : kHomSaveFamilyKinds) familyKinds.RegisterWith(kind, minigames);
    return true;
  }();
  (void)made;
}

std::unique_ptr<HOMGameRMS> MakeHomSaveStore(const std::string& folder) {
  // Static because the store is given its address and is returned to the caller, so the sink has
  // to outlive this call. All stores made here share it.
  static HomSaveSilentBoxes boxes;
  auto store = std::make_unique<HOMGameRMS>(folder, "save.rms");
  store->SetMessageBoxSink(&boxes);
  return store;
}

// Clears the mini-game records too, along with the profiles and every tutorial slot.
void ResetHomSaveState() {
  HOMProfileData::Instance().Clear();
  hom::HOMMinigameSaveStore::Instance().Clear();
  for (int slot = 0; slot < hom::HOMTutorialProgress::kSlotCount; ++slot) {
    hom::HOMTutorialProgress::Instance().ClearProfile(slot);
  }
}

// The folder is scratch space: its contents are deleted in each round. The result has two
// elements, the one-profile save first.
std::vector<std::vector<uint8_t>> MakeHomSaves(const std::string& folder) {
  EnterHomSaveStage();
  std::vector<std::vector<uint8_t>> saves;
  for (int profiles = 1; profiles <= 2; ++profiles) {
    // Without this, the second round's Load would find the save.rms of the first.
    EmptyFolder(folder);
    ResetHomSaveState();
    std::unique_ptr<HOMGameRMS> store = MakeHomSaveStore(folder);
    store->Load();
    for (int i = 0; i < profiles; ++i) {
      store->AddProfile("Player" + std::to_string(i), "english", "en");
      HOMProfileData::Profile* profile = HOMProfileData::Instance().GetCurrent();
      // Without a current profile or mode the room, inventory and journal are left out, but the
      // keyword, string and tutorial records below are still made.
      HOMProfileData::ProfileMode* mode = profile ? profile->GetCurrentMode() : nullptr;
      if (mode) {
        mode->currentRoom = "hall";
        mode->inventory->Add("rope", hom::HOMInventory::Arrival::kArrived, 1);
        mode->inventory->Add("coins", hom::HOMInventory::Arrival::kArrived, 3);
        // Takes one counted use from the rope just added, so the save holds a reusable item in a
        // partly used state.
        mode->inventory->Remove("rope", hom::HOMInventory::Units::kOne, hom::HOMInventory::Reuse::kCounted);
        if (HOMJournal* journal = mode->GetJournal()) journal->AddEntry("map", "2", HOMJournal::Select::kYes);
      }
      store->SetKeyword("door_open", HOMGameRMS::KeywordStorage::Permanent, 0, HOMGameRMS::KeywordNotify::Silent);
      store->GetStringData().SetString("chapter", "name", "one");
      hom::HOMTutorialProgress::Instance().Record("intro", "", hom::HOMTutorialProgress::Trigger::kIdle);
    }
    // Loads the records of all slots as one section, so it stands after the profile loop, and
    // before Save so that they are in the file.
    PutHomSaveMinigames(profiles);
    store->Save();
    std::ifstream in(folder + "/save.rms", std::ios::binary);
    // If no file can be read back, an empty save is added and the count of results stays the same.
    saves.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Leaves the shared stores empty for the caller, who would otherwise start with the two profiles
  // of the last round.
  ResetHomSaveState();
  return saves;
}

}  // namespace fuzz
