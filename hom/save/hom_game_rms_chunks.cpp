// The framework save store's progress chunks and its profile hooks.
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "app/screens/achievements.h"
#include "app/screens/game_settings.h"
#include "app/screens/ui_popup.h"
#include "app/shell/game_app.h"
#include "core/chunk.h"
#include "core/file_io.h"
#include "core/log.h"
#include "core/vfs.h"
#include "hom/actions/hom_deferred_room_actions.h"
#include "hom/data/hint_data.h"
#include "hom/data/item_data.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/save/hom_game_rms.h"
#include "hom/save/hom_profile_data.h"
#include "hom/save/hom_save_chunk_store.h"
#include "hom/story/hom_chapter.h"
#include "hom/tutorial/hom_tutorial_progress.h"

namespace {

using hom::HOMSaveChunkStore;
using hom::SaveChunkSlot;

// Runs the action on each filled chunk-store slot, in chunk order.
void ForEachChunkStore(const std::function<void(HOMSaveChunkStore&)>& action) {
  for (int i = 0; i < hom::kSaveChunkSlotCount; ++i) {
    if (HOMSaveChunkStore* store = hom::GetSaveChunkStore(static_cast<SaveChunkSlot>(i))) action(*store);
  }
}

using SaveStep = std::function<bool(util::AbstractFile&)>;
using LoadStep = std::function<bool(vfs::FileData&)>;

// A store that is absent writes and reads nothing.
SaveStep SaveStore(SaveChunkSlot slot) {
  // The store is looked up when the step runs, not when the table of steps is built, and an absent
  // one counts as success so that the following chunks are still written.
  return [slot](util::AbstractFile& file) {
    HOMSaveChunkStore* store = hom::GetSaveChunkStore(slot);
    return !store || store->Save(file);
  };
}

LoadStep LoadStore(SaveChunkSlot slot) {
  return [slot](vfs::FileData& data) {
    // An absent store leaves the read position where it is, so the next step starts on the same
    // bytes. The slots filled when a file is loaded therefore have to match those filled when it
    // was saved.
    HOMSaveChunkStore* store = hom::GetSaveChunkStore(slot);
    return !store || store->Load(data);
  };
}

// The sequences are written inside a chunk frame, unlike the steps in the SaveChunks table,
// because LoadSequences relies on the frame's end to get past sequences it cannot read. Without a
// store not even an empty frame is written.
bool SaveSequences(util::AbstractFile& file) {
  HOMSaveChunkStore* sequences = hom::GetSaveChunkStore(SaveChunkSlot::kActionSequences);
  if (!sequences) return true;
  ChunkWriter chunk(file);
  if (!chunk.Begin()) {
    LOG_ERROR("Error marking action sequence chunk!");
    return false;
  }
  if (!sequences->Save(file)) {
    LOG_ERROR("Error saving action sequence data!");
    return false;
  }
  if (!chunk.End()) {
    LOG_ERROR("Error writing action sequence chunk data!");
    return false;
  }
  return true;
}

// Unreadable sequences are skipped and the load stands; only a damaged chunk header, or a
// chunk that cannot be skipped, fails it.
bool LoadSequences(vfs::FileData& data) {
  HOMSaveChunkStore* sequences = hom::GetSaveChunkStore(SaveChunkSlot::kActionSequences);
  // A file that ends before the sequences is accepted as it is. Without a store the remaining
  // bytes stay unread, which disturbs nothing here because LoadChunks reads no chunk after this
  // one.
  if (!sequences || data.Remaining() == 0) return true;
  ChunkReader chunk(data);
  // The answer has three cases: below 0 fails the load, 0 means the data has no frame, and
  // anything above 0 means a frame was opened and has to be closed with End.
  const int begun = chunk.Begin();
  if (begun < 0) return false;
  const bool loaded = sequences->Load(data);
  if (!loaded) LOG_ERROR("Error loading action sequence data!");
  if (begun == 0) {
    // Without a chunk frame there is no end to skip to but the data's.
    if (!loaded) data.position = data.size;
    return true;
  }
  // End runs after a failed load too. The sequences may have stopped reading anywhere inside the
  // frame, and closing it is what brings the position to a known place.
  if (!chunk.End()) {
    LOG_ERROR("Failed to skip action sequence chunk!");
    return false;
  }
  return true;
}

// The cursor is set without a profile index, so there is one for the whole game, and each hook
// that starts a profile afresh has to rewind it.
void MakeFirstGlobalHintCurrent() { hom::GlobalHintData::Instance().SetCursor(0); }

// Another profile's chapter presentation and hint must not carry over; a manager never built
// has nothing to forget and is not built here.
void ForgetChapterState() {
  hom::HOMChapter::ResetInstance();
  MakeFirstGlobalHintCurrent();
}

}  // namespace

// Runs the steps in table order and stops at the first that answers false; the sequences always
// come last. The order is the file format: LoadChunks lists the same chunks in the same order, so
// a chunk added, moved or removed here must change there as well.
bool HOMGameRMS::SaveChunks(util::MemoryFile& file) {
  Achievements* achievements = GameApp::CurrentAchievements();
  const struct {
    const char* what;
    SaveStep save;
  } chunks[] = {
      {"HOMProfileData", [](util::AbstractFile& f) { return HOMProfileData::Instance().Write(f); }},
      {"Keywords", [this](util::AbstractFile& f) { return keywords_.Save(f); }},
      {"Minigame Data", SaveStore(SaveChunkSlot::kMinigames)},
      {"Tutorial Data", [](util::AbstractFile& f) { return hom::HOMTutorialProgress::Instance().Save(f); }},
      {"Achievements", [achievements](util::AbstractFile& f) { return !achievements || achievements->Save(f); }},
      {"string data", [this](util::AbstractFile& f) { return stringData_.Save(f); }},
      {"action trigger data", SaveStore(SaveChunkSlot::kActionTriggers)},
      {"checkpoint data", SaveStore(SaveChunkSlot::kCheckpoints)},
  };
  for (const auto& chunk : chunks) {
    if (!chunk.save(file)) {
      LOG_ERROR("Error saving " << chunk.what << "!");
      return false;
    }
  }
  return SaveSequences(file);
}

// A false answer makes the engine's store reset everything and turn to the backup.
bool HOMGameRMS::LoadChunks(vfs::FileData& data) {
  // What was read before a failing chunk stays in the stores when this answers false. Nothing is
  // undone here, so the caller's reset is needed before another file is loaded.
  Achievements* achievements = GameApp::CurrentAchievements();
  const struct {
    const char* what;
    LoadStep load;
    // The chunks from the string data on may be missing at the end of an older file.
    bool optional;
  } chunks[] = {
      {"HOMProfileData", [](vfs::FileData& d) { return HOMProfileData::Instance().Read(d); }, false},
      {"Keywords", [this](vfs::FileData& d) { return keywords_.Load(d); }, false},
      {"Minigame Data", LoadStore(SaveChunkSlot::kMinigames), false},
      {"Tutorial Data", [](vfs::FileData& d) { return hom::HOMTutorialProgress::Instance().Load(d); }, false},
      {"Achievements", [achievements](vfs::FileData& d) { return !achievements || achievements->Load(d); }, false},
      {"string data", [this](vfs::FileData& d) { return stringData_.Load(d); }, true},
      {"action trigger data", LoadStore(SaveChunkSlot::kActionTriggers), true},
      {"checkpoint data", LoadStore(SaveChunkSlot::kCheckpoints), true},
  };
  for (const auto& chunk : chunks) {
    // Only the end of the data lets a chunk be skipped. In a file that stops after the
    // achievements nothing remains, so the string, trigger and checkpoint steps are passed over
    // and LoadSequences accepts the end too. A required chunk is still asked to load from empty
    // data and decides the result itself.
    if (chunk.optional && data.Remaining() == 0) continue;
    if (!chunk.load(data)) {
      LOG_ERROR("Error loading " << chunk.what << "!");
      return false;
    }
  }
  if (!LoadSequences(data)) return false;
  // The renames work on the loaded profiles, so they have to wait until the profile data has been
  // read.
  RenameSavedRooms();
  const int current = GetCurrentProfileIndex();
  // The profile data and the checkpoints each keep a selection of their own, which is brought in
  // line with the engine's current index here.
  HOMProfileData::Instance().SetCurrent(current);
  if (HOMSaveChunkStore* checkpoints = hom::GetSaveChunkStore(SaveChunkSlot::kCheckpoints)) {
    checkpoints->SelectProfile(current);
  }
  return true;
}

// Renames are applied to each profile in list order, so they can chain: with "a" to "b" followed
// by "b" to "c", an entry kept under "a" ends under "c". In the opposite order it would stop at
// "b".
void HOMGameRMS::RenameSavedRooms() {
  HOMProfileData& profiles = HOMProfileData::Instance();
  int moved = 0;
  for (int i = 0; i < profiles.GetCount(); ++i) {
    for (const RoomRename& rename : roomRenames_) moved += profiles.Get(i)->RenameRoom(rename.from, rename.to);
  }
  if (moved == 0) return;
  std::string renames;
  // The message lists every configured rename, including those that matched nothing, while the
  // number is the total over all profiles and renames.
  for (const RoomRename& rename : roomRenames_) {
    renames += (renames.empty() ? "" : ", ") + rename.from + " -> " + rename.to;
  }
  LOG_INIT("Saved progress moved to the renamed rooms: " << renames << " (" << moved << " entries)");
}

// Clears the set directly because ClearTemporaryKeywords does nothing in mode 4. SetKeyword only
// ever raises the reached level, so it has to be rebuilt here, or the dropped keywords would go on
// implying earlier levels. No listener is told.
void HOMGameRMS::DropTemporaryKeywords() {
  temporaryKeywords_.Clear();
  UpdateReachedLevel();
}

bool HOMGameRMS::OnProfileAdded(int index) {
  const std::string name = GetProfileName(index);
  // The name is checked before any store is touched, so a refused profile leaves everything as it
  // was.
  if (name.empty()) return false;
  HOMProfileData& profiles = HOMProfileData::Instance();
  profiles.Put(std::make_unique<HOMProfileData::Profile>(name), index);
  profiles.SetCurrent(index);
  DropTemporaryKeywords();
  hom::HOMStrKeywordSets::Instance().Clear();
  ForgetChapterState();
  hom::HOMTutorialProgress::Instance().ClearProfile(index);
  if (HOMSaveChunkStore* checkpoints = hom::GetSaveChunkStore(SaveChunkSlot::kCheckpoints)) {
    checkpoints->SelectProfile(index);
  }
  // Called last, so that an override finds the new profile selected and the state of the previous
  // one already dropped.
  OnProfileChanged();
  return true;
}

void HOMGameRMS::OnProfileSelected(int index) {
  HOMProfileData::Instance().SetCurrent(index);
  DropTemporaryKeywords();
  // The mode ends without a commit: the keywords held under it were dropped above, not written
  // into the profile now selected.
  keywordMode_ = 0;
  hom::HOMStrKeywordSets::Instance().Clear();
  ForgetChapterState();
  if (HOMSaveChunkStore* checkpoints = hom::GetSaveChunkStore(SaveChunkSlot::kCheckpoints)) {
    checkpoints->SelectProfile(index);
  }
  OnProfileChanged();
}

// Empties the profile's contents in every store but keeps its slot, whereas OnProfileDeleted
// removes the slot itself.
void HOMGameRMS::OnProfileCleared(int index) {
  ResetProfileRecords(index);
  HOMProfileData::Instance().Reset(index);
  // The last argument says whether marked keywords go as well. It is true for an ordinary clear
  // and false while ResetProfileKeepingMarked is running.
  keywords_.ClearProfile(index, !keepMarked_);
  stringData_.ClearProfile(index);
  if (Achievements* achievements = GameApp::CurrentAchievements()) achievements->ClearProfile(index);
  ForEachChunkStore([index](HOMSaveChunkStore& store) { store.ClearProfile(index); });
  MakeFirstGlobalHintCurrent();
  hom::HOMTutorialProgress::Instance().ClearProfile(index);
}

void HOMGameRMS::ResetProfileKeepingMarked(int index) {
  // The choice travels in a member because OnProfileCleared is a virtual hook that takes only the
  // index. The earlier value is put back, rather than false, so that a call made while the flag is
  // already set does not end the outer one's effect.
  const bool wasKeeping = keepMarked_;
  keepMarked_ = true;
  OnProfileCleared(index);
  keepMarked_ = wasKeeping;
}

// Every store that keeps data by profile index has to drop the same index here, or its slots would
// no longer line up with the engine's.
void HOMGameRMS::OnProfileDeleted(int index) {
  HOMProfileData::Instance().Remove(index);
  keywords_.RemoveProfile(index);
  stringData_.RemoveProfile(index);
  if (Achievements* achievements = GameApp::CurrentAchievements()) achievements->RemoveProfile(index);
  ForEachChunkStore([index](HOMSaveChunkStore& store) { store.RemoveProfile(index); });
  hom::HOMTutorialProgress::Instance().DeleteProfile(index);
}

void HOMGameRMS::OnReset() {
  HOMProfileData::Instance().Clear();
  keywords_.ClearAll(!keepMarked_);
  stringData_.ClearAll();
  if (Achievements* achievements = GameApp::CurrentAchievements()) achievements->ClearAll();
  // This has to follow the clearing of the permanent keywords, since the reached level is rebuilt
  // by testing them and would otherwise still reflect the old progress.
  DropTemporaryKeywords();
  hom::HOMStrKeywordSets::Instance().Clear();
  ForEachChunkStore([](HOMSaveChunkStore& store) { store.ClearAll(); });
}

void HOMGameRMS::ReportError(int code) {
  static const wchar_t* const kNameErrors[] = {L"ERROR_NAME_EMPTY", L"ERROR_NAME_TOO_LONG", L"ERROR_NAME_ALLSPACE",
                                               L"ERROR_NAME_DUPLICATE"};
  constexpr int kFirstNameError = 11;
  // The code becomes an index into the table, whose order must follow the codes: 13 gives 2, the
  // all-space message, while 10 gives -1 and 15 gives 4, both outside the table and ignored.
  const int error = code - kFirstNameError;
  if (error < 0 || error >= static_cast<int>(std::size(kNameErrors))) return;
  // The store may be gone by the time the box closes: reach it afresh.
  auto refocus = [](int, ui::UIWidget*) {
    if (HOMGameRMS* rms = HOMGameRMS::Instance()) rms->RefocusProfileName();
  };
  hom::HOMPopupManager::Instance().ShowPrompt(L"NAME_ERROR", kNameErrors[error], L"OK_TXT", refocus,
                                              gameflow::PopupTiming::kAnimated, gameflow::PopupLayer::kNormal);
}

void HOMGameRMS::RefocusProfileName() {
  if (GameSettings* settings = GameApp::Current ? GameApp::Current->GetSettings() : nullptr) {
    settings->FocusCreateProfileBox(true);
  }
}

bool HOMGameRMS::SetCheatFlag(bool on) {
  // The engine's answer tells a real change from setting the same value again, so repeated calls
  // do not trigger the notification.
  if (!GameRMS::SetCheatFlag(on)) return false;
  OnProfileChanged();
  return true;
}

void HOMGameRMS::DumpInfo() {
  LOG_COMMENT("RMS INFO :");
  LOG_COMMENT("----------");
  const int index = GetCurrentProfileIndex();
  LOG_COMMENT("    Current Profile Idx : " << index);
  if (index >= 0 && index < kMaxProfiles) {
    // An index can be within the slot limit and still have no profile, so the name is asked for
    // only below the profile count.
    if (index < GetProfileCount()) LOG_COMMENT("    Current Profile     : " << GetProfileName(index));
    LOG_COMMENT("    Game Difficulty     : " << GetDifficulty());
  }
  if (const HOMProfileData::Profile* profile = HOMProfileData::Instance().GetCurrent()) {
    for (const auto& entry : profile->GetModes()) {
      const HOMProfileData::ProfileMode& mode = *entry.second;
      LOG_COMMENT("    SubGame\t\t\t : " << mode.name);
      LOG_COMMENT("    Current Room        : " << mode.currentRoom);
      LOG_COMMENT("    Prev Room           : " << mode.previousRoom);
    }
    if (const HOMProfileData::ProfileMode* mode = profile->GetCurrentMode()) {
      const hom::HOMInventory& inventory = *mode->inventory;
      LOG_COMMENT("    Inventory Items     : ");
      for (int i = 0; i < inventory.GetEntryCount(); ++i) {
        const hom::InventoryEntry* item = inventory.GetEntry(i);
        // A skipped entry still uses up its number, so the printed number is always the entry's
        // index plus 1: with entries 0 and 2 filled, the list shows 1 and 3.
        if (!item->item) continue;
        LOG_COMMENT("        " << i + 1 << ") " << item->item->Name << "    " << item->count << "/"
                    << item->item->MaxQuantity << "    (Uses: " << item->uses << "/" << item->item->ReuseQuantity
                    << ")");
      }
    }
  }
  if (!temporaryKeywords_.IsEmpty()) {
    LOG_COMMENT("    Temporary keywords     : ");
    int number = 0;
    for (const auto& entry : temporaryKeywords_) {
      // The level is printed in the syntax SetKeyword reads, so "key" at level 2 appears as
      // "key[2]". The leading number only counts the lines of this dump.
      LOG_COMMENT("        " << ++number << ") " << entry.second->name << "[" << entry.second->level << "]");
    }
  }
  keywords_.Dump();
  if (Achievements* achievements = GameApp::CurrentAchievements()) achievements->Dump();
}
