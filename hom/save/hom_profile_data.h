#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/named_set.h"
#include "hom/items/hom_inventory.h"
#include "hom/journal/hom_journal.h"
#include "hom/save/hom_item_state_store.h"

namespace util {
class AbstractFile;
}
namespace vfs {
class FileData;
}

// The framework's side of the player profiles: one profile per engine profile slot, in slot
// order, each with its modes (sub-games with their own inventory and rooms) and its store of
// saved item states. The current profile's store and its current mode's inventory are put in
// place as the process's current ones. Written as the first of the framework's progress chunks.
// Main thread only.
class HOMProfileData {
 public:
  static constexpr uint32_t kTag = 0x48505203;
  static constexpr int kMaxProfiles = 7;
  // Every text of the chunk fills a field of this size with its terminating zero.
  static constexpr uint32_t kFieldSize = 250;
  static constexpr const char* kDefaultProfileName = "YO!";
  // Marks the current mode's name in the chunk.
  static constexpr char kCurrentModeMark = '#';

  enum class RoomChange { kUnlessSame, kForced };

  struct ProfileMode {
    explicit ProfileMode(std::string modeName);
    ~ProfileMode();
    ProfileMode(const ProfileMode&) = delete;
    ProfileMode& operator=(const ProfileMode&) = delete;

    // The mode's journal while the journal is switched on (made now when the mode has none,
    // since the switch may have come on after the mode was made); null while it is off.
    HOMJournal* GetJournal();

    std::string name;
    std::string previousRoom;
    std::string currentRoom;
    // Goes after the inventory and before the texts.
    std::unique_ptr<HOMJournal> journal;
    // Declared last so that it goes first.
    std::unique_ptr<hom::HOMInventory> inventory;
  };

  class Profile {
   public:
    // Starts with the main mode current.
    explicit Profile(std::string name);
    ~Profile();
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    // Makes the named mode current, creating it when missing; tells the save store when another
    // mode was current. The current mode's name in any case changes nothing.
    ProfileMode* SetMode(const std::string& name);
    // Nothing without a current mode, nor for the current room's name in any case unless forced.
    void SetCurrentRoom(const std::string& name, RoomChange change);

    const std::string& GetName() const { return name_; }
    ProfileMode* GetCurrentMode() const { return currentMode_; }
    ProfileMode* FindMode(const std::string& name) const { return modes_.Find(name); }
    const num::NamedSet<ProfileMode>& GetModes() const { return modes_; }
    hom::HOMItemStateStore& GetItemStates() { return *itemStates_; }

    // Moves what the profile keeps under the earlier name of a renamed room to its new name: the
    // item states, and the modes' current and previous rooms. Answers how many entries moved.
    int RenameRoom(const std::string& from, const std::string& to);

    bool Write(util::AbstractFile& file) const;
    // Reads the modes and the item states that follow the profile's name field.
    bool ReadBody(vfs::FileData& data);

   private:
    ProfileMode* FindOrMakeMode(const std::string& name);

    std::string name_;
    num::NamedSet<ProfileMode> modes_;
    ProfileMode* currentMode_ = nullptr;
    // Declared after the modes so that it goes first.
    std::unique_ptr<hom::HOMItemStateStore> itemStates_;
  };

  HOMProfileData();
  virtual ~HOMProfileData();
  HOMProfileData(const HOMProfileData&) = delete;
  HOMProfileData& operator=(const HOMProfileData&) = delete;

  static HOMProfileData& Instance();
  // The system options' main mode, "main" without them.
  static std::string MainModeName();

  // False at the first failed write. Texts too long for their field are cut with a warning.
  virtual bool Write(util::AbstractFile& file);
  // False for a foreign tag (profiles untouched), a profile count outside 0..7, a negative mode
  // count or a short read (keeping what was read).
  virtual bool Read(vfs::FileData& data);

  // Answers the current profile, unchanged for an index out of range.
  Profile* SetCurrent(int index);
  // Replaces the profile at an index below the count, else appends while fewer than seven are
  // held (otherwise the profile is dropped and the current one answered). The given profile
  // becomes current when none was or the replaced one was.
  Profile* Put(std::unique_ptr<Profile> profile, int index);
  // Later profiles move down; the one before a removed current profile becomes current.
  void Remove(int index);
  // A fresh profile of the same name in its place.
  void Reset(int index);
  void Clear();

  Profile* GetCurrent() const { return current_; }
  Profile* Get(int index) const;
  int GetCount() const { return count_; }
  // Puts the current profile's item states and its current mode's inventory in place; called
  // whenever either changes. Nothing without a current profile.
  void Activate();

 private:
  std::unique_ptr<Profile> profiles_[kMaxProfiles];
  Profile* current_ = nullptr;
  int count_ = 0;
};
