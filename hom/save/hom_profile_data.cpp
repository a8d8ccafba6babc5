/*
 * Holds up to seven profiles in slot order and reads and writes them as one chunk. A profile owns
 * its modes and its item-state store; a mode owns its inventory and, when one was made, its
 * journal. After the current profile or its current mode changes, Activate has to run, because it
 * points the process-wide store and inventory slots at the new owners. Once the tag has matched,
 * reading destroys the profiles held and builds new ones, so earlier pointers to them or their
 * modes are dead.
 */
#include "hom/save/hom_profile_data.h"

#include <strings.h>

#include <cstring>
#include <utility>

#include "core/file_io.h"
#include "core/log.h"
#include "core/vfs.h"
#include "hom/hom_sys_opt.h"
#include "hom/save/hom_game_rms.h"
#include "hom/save/save_fields.h"

namespace {

using ProfileMode = HOMProfileData::ProfileMode;

std::unique_ptr<hom::HOMInventory> MakeInventory() {
  hom::HOMSysOpt* options = hom::HOMSysOpt::Instance();
  return options ? options->CreateInventory() : std::make_unique<hom::HOMInventory>();
}

std::unique_ptr<HOMJournal> MakeJournal() {
  hom::HOMSysOpt* options = hom::HOMSysOpt::Instance();
  return options ? options->CreateJournal() : std::make_unique<HOMJournal>();
}

bool SameText(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

template <typename T>
bool WriteValue(util::AbstractFile& file, T value) {
  return file.Write(&value, sizeof(value));
}

bool WriteField(util::AbstractFile& file, const std::string& text, const char* what) {
  return hom::save_fields::WriteField(file, text, HOMProfileData::kFieldSize, std::string("Profile ") + what);
}

bool ReadField(vfs::FileData& data, std::string* text) {
  return hom::save_fields::ReadField(data, HOMProfileData::kFieldSize, text);
}

bool ReadCount(vfs::FileData& data, int32_t* count) { return data.Read(count, sizeof(*count)); }

// The mode's journal record follows its inventory while the journal is switched on.
bool WriteJournal(util::AbstractFile& file, ProfileMode& mode) {
  HOMJournal* journal = mode.GetJournal();
  return !journal || journal->Write(file);
}

// Takes nothing from the data while the journal is off, so the switch must stand as it did when
// the chunk was written; otherwise the fields that follow are read from the wrong place.
bool ReadJournal(vfs::FileData& data, ProfileMode& mode) {
  HOMJournal* journal = mode.GetJournal();
  return !journal || journal->Read(data);
}

bool WriteMode(util::AbstractFile& file, ProfileMode& mode, bool current) {
  const std::string name = current ? HOMProfileData::kCurrentModeMark + mode.name : mode.name;
  return WriteField(file, name, "mode name") && WriteField(file, mode.previousRoom, "room") &&
         WriteField(file, mode.currentRoom, "room") && mode.inventory->Save(file) && WriteJournal(file, mode);
}

}  // namespace

HOMProfileData::ProfileMode::ProfileMode(std::string modeName)
    : name(std::move(modeName)), inventory(MakeInventory()) {
  GetJournal();
}

HOMJournal* HOMProfileData::ProfileMode::GetJournal() {
  if (!HOMJournal::IsEnabled()) return nullptr;
  if (!journal) journal = MakeJournal();
  return journal.get();
}

HOMProfileData::ProfileMode::~ProfileMode() = default;

HOMProfileData::Profile::Profile(std::string name)
    : name_(std::move(name)), itemStates_(std::make_unique<hom::HOMItemStateStore>()) {
  // No mode was current, so there is no one to tell.
  currentMode_ = FindOrMakeMode(MainModeName());
}

HOMProfileData::Profile::~Profile() {
  // Runs before the members go, so the store is still there to compare with. A slot that holds
  // another profile's store is left alone.
  if (hom::HOMItemStateStore::Current() == itemStates_.get()) hom::HOMItemStateStore::SetCurrent(nullptr);
}

HOMProfileData::ProfileMode* HOMProfileData::Profile::FindOrMakeMode(const std::string& name) {
  if (ProfileMode* mode = modes_.Find(name)) return mode;
  auto made = std::make_unique<ProfileMode>(name);
  ProfileMode* mode = made.get();
  modes_.Insert(name, std::move(made));
  return mode;
}

HOMProfileData::ProfileMode* HOMProfileData::Profile::SetMode(const std::string& name) {
  ProfileMode* found = modes_.Find(name);
  if (found && found == currentMode_) return currentMode_;
  ProfileMode* old = currentMode_;
  currentMode_ = found ? found : FindOrMakeMode(name);
  HOMProfileData& profiles = HOMProfileData::Instance();
  // The new mode's inventory is put in place before the save store hears of the change. In a
  // profile that is not current only its own pointer moves, and Activate picks the mode up once
  // that profile becomes current.
  if (profiles.GetCurrent() == this) profiles.Activate();
  if (old) {
    if (HOMGameRMS* rms = HOMGameRMS::Instance()) rms->OnModeChanged(old, currentMode_);
  }
  return currentMode_;
}

void HOMProfileData::Profile::SetCurrentRoom(const std::string& name, RoomChange change) {
  if (!currentMode_) return;
  if (change == RoomChange::kUnlessSame && SameText(name, currentMode_->currentRoom)) return;
  // A forced change to the same room loses the earlier one: previous Hall and current Attic,
  // forced to Attic, end with Attic in both.
  currentMode_->previousRoom = currentMode_->currentRoom;
  currentMode_->currentRoom = name;
}

int HOMProfileData::Profile::RenameRoom(const std::string& from, const std::string& to) {
  if (from.empty() || to.empty()) return 0;
  int moved = itemStates_->RenameRoom(from, to);
  for (const auto& entry : modes_) {
    for (std::string* room : {&entry.second->currentRoom, &entry.second->previousRoom}) {
      if (!SameText(*room, from)) continue;
      *room = to;
      ++moved;
    }
  }
  return moved;
}

bool HOMProfileData::Profile::Write(util::AbstractFile& file) const {
  if (!WriteField(file, name_, "name") || !WriteValue<int32_t>(file, static_cast<int32_t>(modes_.Count()))) {
    return false;
  }
  for (const auto& entry : modes_) {
    if (!WriteMode(file, *entry.second, entry.second == currentMode_)) return false;
  }
  return itemStates_->WriteChunk(file);
}

bool HOMProfileData::Profile::ReadBody(vfs::FileData& data) {
  int32_t modeCount = 0;
  if (!ReadCount(data, &modeCount)) return false;
  if (modeCount < 0) {
    LOG_ERROR("Profile " << name_ << " has a negative mode count: " << modeCount);
    return false;
  }
  for (int32_t i = 0; i < modeCount; ++i) {
    std::string name;
    if (!ReadField(data, &name)) return false;
    const bool marked = !name.empty() && name[0] == kCurrentModeMark;
    if (marked) name.erase(0, 1);
    // The constructor has already made the main mode, so a stored mode of that name is loaded into
    // it instead of being added beside it.
    ProfileMode* mode = FindOrMakeMode(name);
    if (!ReadField(data, &mode->previousRoom) || !ReadField(data, &mode->currentRoom) ||
        !mode->inventory->Load(data) || !ReadJournal(data, *mode)) {
      return false;
    }
    // The mode is switched to without telling the save store: nothing was played in it yet.
    if (marked || modeCount == 1) currentMode_ = mode;
  }
  return itemStates_->ReadChunk(data);
}

// Starts with one default profile so that there is a current one from the outset, but puts nothing
// in the process-wide slots; that waits for Activate.
HOMProfileData::HOMProfileData() {
  profiles_[0] = std::make_unique<Profile>(kDefaultProfileName);
  count_ = 1;
  current_ = profiles_[0].get();
}

HOMProfileData::~HOMProfileData() { Clear(); }

HOMProfileData& HOMProfileData::Instance() {
  static HOMProfileData instance;
  return instance;
}

std::string HOMProfileData::MainModeName() {
  hom::HOMSysOpt* options = hom::HOMSysOpt::Instance();
  return options ? options->GetMainModeName() : "main";
}

HOMProfileData::Profile* HOMProfileData::Get(int index) const {
  return index >= 0 && index < count_ ? profiles_[index].get() : nullptr;
}

// Without a current profile the stores in place are left alone: they are someone else's, since a
// profile's own store and inventories stop being current when they are destroyed.
void HOMProfileData::Activate() {
  if (!current_) return;
  ProfileMode* mode = current_->GetCurrentMode();
  hom::HOMItemStateStore::SetCurrent(&current_->GetItemStates());
  hom::HOMInventory::SetCurrent(mode ? mode->inventory.get() : nullptr);
}

bool HOMProfileData::Write(util::AbstractFile& file) {
  if (!WriteValue<uint32_t>(file, kTag) || !WriteValue<int32_t>(file, count_)) return false;
  for (int i = 0; i < count_; ++i) {
    if (!profiles_[i]->Write(file)) return false;
  }
  return true;
}

bool HOMProfileData::Read(vfs::FileData& data) {
  // A short read leaves the read position at the end.
  uint32_t tag = 0;
  if (!data.Read(&tag, sizeof(tag)) || tag != kTag) return false;
  Clear();
  int32_t count = 0;
  if (!ReadCount(data, &count)) return false;
  if (count < 0 || count > kMaxProfiles) {
    LOG_ERROR("Profile chunk holds " << count << " profiles; at most " << kMaxProfiles << " fit");
    return false;
  }
  for (int32_t i = 0; i < count; ++i) {
    std::string name;
    if (!ReadField(data, &name)) return false;
    // The index equals the count, so Put appends, and the count check above guarantees a slot.
    // After Clear there is no current profile, so the first one read becomes it; the chunk does
    // not say which was current.
    Profile* profile = Put(std::make_unique<Profile>(name), count_);
    const bool read = profile->ReadBody(data);
    // Needed again after Put's own call, since reading the body may have switched the mode. It
    // comes before the check so that a short read leaves the right inventory in place too.
    Activate();
    if (!read) return false;
  }
  return true;
}

HOMProfileData::Profile* HOMProfileData::SetCurrent(int index) {
  if (Profile* profile = Get(index)) {
    current_ = profile;
    Activate();
  }
  return current_;
}

HOMProfileData::Profile* HOMProfileData::Put(std::unique_ptr<Profile> profile, int index) {
  Profile* put = profile.get();
  if (Get(index)) {
    const bool wasCurrent = current_ == profiles_[index].get();
    // Emptied before the assignment destroys the old profile, so that current_ does not point at a
    // dead object; the test after the branches then makes the new profile current.
    if (wasCurrent) current_ = nullptr;
    profiles_[index] = std::move(profile);
  } else if (count_ < kMaxProfiles) {
    profiles_[count_++] = std::move(profile);
  } else {
    LOG_WARNING("No room for profile " << put->GetName() << ": " << kMaxProfiles << " are held");
    return current_;
  }
  if (!current_) current_ = put;
  Activate();
  return put;
}

void HOMProfileData::Remove(int index) {
  Profile* removed = Get(index);
  if (!removed) return;
  // With the current profile B of A, B, C removed, A becomes current and C moves to slot 1.
  // Removing a current profile in slot 0 leaves none current until SetCurrent or Put names one.
  if (current_ == removed) current_ = index > 0 ? profiles_[index - 1].get() : nullptr;
  for (int i = index; i + 1 < count_; ++i) profiles_[i] = std::move(profiles_[i + 1]);
  profiles_[--count_].reset();
  Activate();
}

void HOMProfileData::Reset(int index) {
  // The name is copied into the new profile before Put destroys the old one. The fresh profile
  // starts with just its main mode and no item records.
  if (Profile* old = Get(index)) Put(std::make_unique<Profile>(old->GetName()), index);
}

void HOMProfileData::Clear() {
  // Unlike the constructor, this leaves no profile at all, not even a default one.
  current_ = nullptr;
  for (int i = 0; i < count_; ++i) profiles_[i].reset();
  count_ = 0;
}
