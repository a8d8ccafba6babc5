// The player profiles: modes and rooms, the slot operations and the profile chunk with its
// damaged input and its oversized texts.
#include "hom/save/hom_profile_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/file_io.h"
#include "core/log.h"
#include "core/vfs.h"
#include "hom/data/item_data.h"
#include "hom/items/hom_item.h"
#include "hom/save/hom_game_rms.h"
#include "hom/save/keyword_data.h"
#include "tests/support/app_fakes.h"
#include "tests/support/byte_image.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_keyword_hooks.h"
#include "tests/support/log_capture.h"

namespace {

using Profile = HOMProfileData::Profile;
using ProfileMode = HOMProfileData::ProfileMode;
using RoomChange = HOMProfileData::RoomChange;

// A store that records the mode changes it is told of, by the modes' names.
class ModeRecordingRMS : public SaveCountingRMS {
 public:
  using SaveCountingRMS::SaveCountingRMS;
  // Both modes are read here, so a call needs an old and a new one. The names are copied, which
  // keeps the list valid after the modes are gone.
  void OnModeChanged(ProfileMode* oldMode, ProfileMode* newMode) override {
    changes.emplace_back(oldMode->name, newMode->name);
  }
  std::vector<std::pair<std::string, std::string>> changes;
};

// A profile chunk as the format lays it out, built byte by byte.
class ProfileBytes : public ByteWriter<ProfileBytes> {
 public:
  // The base class must be named: this one-argument Field hides the two-argument one it calls.
  ProfileBytes& Field(const std::string& text) { return ByteWriter::Field(text, HOMProfileData::kFieldSize); }
  // An inventory record holding the items with their counts.
  ProfileBytes& Inventory(const std::vector<std::pair<std::string, int>>& items) {
    // The record is its tag and the number of entries, then for each entry the name field, the
    // count and two zero numbers of four bytes.
    U32(hom::HOMInventory::kRecordTag).U32(static_cast<uint32_t>(items.size()));
    for (const auto& [name, count] : items) Field(name).I32(count).I32(0).U32(0);
    return *this;
  }
  // A "#" before the name marks the mode as current. The field between the name and the room stays
  // empty, and the inventory follows directly.
  ProfileBytes& Mode(const std::string& name, const std::string& room,
                     const std::vector<std::pair<std::string, int>>& items = {}) {
    return Field(name).Field("").Field(room).Inventory(items);
  }
  // An empty item state store.
  ProfileBytes& ItemStates() { return U32(hom::HOMItemStateStore::kTag).U32(0); }
};

// The profile data emptied, with an item table of one item and a store recording mode changes.
class HOMProfileDataTest : public ::testing::Test {
 protected:
  // A single item, "gear", is known, and the tests use no other in the inventories. The profiles
  // are emptied last because a fresh HOMProfileData starts with a default profile, which would
  // shift the positions the tests count on.
  HOMProfileDataTest() {
    items_ = data_.Read<hom::ItemData>(R"({ { Name = "gear" } })");
    hom::HOMItem::UseItemTable(items_.get());
    data_.Write("infos/keywords.lua", "Keywords = {}");
    keywords_ = std::make_unique<KeywordData>();
    auto rms = std::make_unique<ModeRecordingRMS>(".", "profiles.rms", *keywords_);
    // The plain pointer is taken before the app becomes the owner; the tests use it to look at the
    // recorded changes.
    rms_ = rms.get();
    app_.SetGameRMS(std::move(rms));
    profiles().Clear();
  }
  // The profiles live in one shared instance, so they are emptied for the next test as well. The
  // app gives up its store here because the store was made with *keywords_, and that member is
  // destroyed before app_.
  ~HOMProfileDataTest() override {
    profiles().Clear();
    app_.SetGameRMS(nullptr);
    hom::HOMItem::UseItemTable(nullptr);
  }

  static HOMProfileData& profiles() { return HOMProfileData::Instance(); }
  // Appends profiles of the names; the first becomes current.
  static void Add(std::initializer_list<const char*> names) {
    // Put takes the limit as an argument. With the largest number allowed, the names are added in
    // order until the profiles are full.
    for (const char* name : names) profiles().Put(std::make_unique<Profile>(name), HOMProfileData::kMaxProfiles);
  }
  static std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int i = 0; i < profiles().GetCount(); ++i) names.push_back(profiles().Get(i)->GetName());
    return names;
  }
  static std::string Written() {
    util::MemoryFile file;
    file.Open();
    EXPECT_TRUE(profiles().Write(file));
    return WrittenBytes(file);
  }
  static bool Read(const ProfileBytes& bytes) {
    vfs::FileData data;
    bytes.Into(data);
    return profiles().Read(data);
  }
  static bool Read(const std::string& bytes) {
    vfs::FileData data;
    FillFileData(data, bytes);
    return profiles().Read(data);
  }

  DataFolder data_;
  LogCapture log_;
  FakeKeywordHooks hooks_;
  FakeGameApp app_{new FakeWindowHandler(800, 600, 800, 600)};
  std::unique_ptr<hom::ItemData> items_;
  std::unique_ptr<KeywordData> keywords_;
  ModeRecordingRMS* rms_ = nullptr;
};

TEST_F(HOMProfileDataTest, ModesAndRooms) {
  // Being the first profile, "ann" becomes current without a call to SetCurrent.
  Add({"ann"});
  Profile* ann = profiles().GetCurrent();
  ASSERT_NE(ann, nullptr);
  EXPECT_EQ(ann->GetCurrentMode()->name, "main");
  // The inventory reached through Instance is the one of the current mode, so it changes with the
  // mode. The item states belong to the profile and are shared by its modes.
  EXPECT_EQ(&hom::HOMInventory::Instance(), ann->GetCurrentMode()->inventory.get());
  EXPECT_EQ(&hom::HOMItemStateStore::Instance(), &ann->GetItemStates());
  // An empty name stands for the main mode: true here, and false further down once "attic" is
  // current.
  EXPECT_TRUE(HOMGameRMS::IsCurrentMode("", false));
  EXPECT_EQ(HOMGameRMS::GetCurrentModeName(), "main");

  // The current mode's name in other letters changes nothing and tells no one.
  EXPECT_EQ(ann->SetMode("MAIN"), ann->FindMode("main"));
  EXPECT_TRUE(rms_->changes.empty());

  // The profile has no such mode yet, so SetMode creates it with an inventory of its own, makes it
  // current and reports the change once.
  ProfileMode* attic = ann->SetMode("attic");
  EXPECT_EQ(ann->GetCurrentMode(), attic);
  EXPECT_EQ(&hom::HOMInventory::Instance(), attic->inventory.get());
  EXPECT_NE(attic->inventory.get(), ann->FindMode("main")->inventory.get());
  EXPECT_EQ(rms_->changes, (std::vector<std::pair<std::string, std::string>>{{"main", "attic"}}));
  EXPECT_FALSE(HOMGameRMS::IsCurrentMode("", false));
  EXPECT_TRUE(HOMGameRMS::IsCurrentMode("ATTIC", false));
  // A mode the profile lacks is not current while one is.
  EXPECT_FALSE(HOMGameRMS::IsCurrentMode("cellar", false));

  ann->SetCurrentRoom("hall", RoomChange::kUnlessSame);
  // The same room in other letters is no change: the previous room stays empty and the spelling
  // stays "hall". Forced, the same call moves "hall" to the previous room and takes over "HALL".
  ann->SetCurrentRoom("HALL", RoomChange::kUnlessSame);
  EXPECT_EQ(attic->previousRoom, "");
  EXPECT_EQ(attic->currentRoom, "hall");
  ann->SetCurrentRoom("HALL", RoomChange::kForced);
  EXPECT_EQ(attic->previousRoom, "hall");
  EXPECT_EQ(attic->currentRoom, "HALL");

  // Without a current profile the name falls back to "main", and IsCurrentMode gives back its
  // second argument, whatever name is asked for in these two calls.
  profiles().Clear();
  EXPECT_EQ(HOMGameRMS::GetCurrentModeName(), "main");
  EXPECT_TRUE(HOMGameRMS::IsCurrentMode("attic", true));
  EXPECT_FALSE(HOMGameRMS::IsCurrentMode("", false));
}

TEST_F(HOMProfileDataTest, RemovingProfiles) {
  const struct {
    int current;
    int removed;
    std::string currentAfter;  // empty for none
    std::vector<std::string> names;
  } cases[] = {
      {0, 0, "", {"b", "c", "d"}},
      {2, 2, "b", {"a", "b", "d"}},
      {3, 1, "d", {"a", "c", "d"}},
      {1, 7, "b", {"a", "b", "c", "d"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.removed);
    profiles().Clear();
    Add({"a", "b", "c", "d"});
    profiles().SetCurrent(c.current);
    profiles().Remove(c.removed);
    EXPECT_EQ(Names(), c.names);
    Profile* current = profiles().GetCurrent();
    EXPECT_EQ(current ? current->GetName() : "", c.currentAfter);
  }
}

TEST_F(HOMProfileDataTest, PutResetAndTheDefaultProfile) {
  // A separate object, so the shared profiles stay empty. It shows the default profile that a new
  // instance begins with.
  HOMProfileData fresh;
  ASSERT_EQ(fresh.GetCount(), 1);
  EXPECT_EQ(fresh.GetCurrent()->GetName(), "YO!");

  Add({"a", "b", "c", "d", "e", "f", "g"});
  Profile* current = profiles().GetCurrent();
  // Seven are there already and the limit is 7, so the new profile is not taken and the current
  // one is returned.
  EXPECT_EQ(profiles().Put(std::make_unique<Profile>("h"), 7), current);
  EXPECT_EQ(profiles().GetCount(), 7);

  current->SetMode("attic");
  // Resetting puts a new profile with the same name in the same place. The added mode is gone, and
  // the inventory instance must follow to the new profile's main mode. The old pointer serves only
  // for comparing addresses from here on.
  profiles().Reset(0);
  Profile* reset = profiles().GetCurrent();
  EXPECT_NE(reset, current);
  EXPECT_EQ(reset->GetName(), "a");
  EXPECT_EQ(reset->GetModes().Count(), 1u);
  EXPECT_EQ(&hom::HOMInventory::Instance(), reset->GetCurrentMode()->inventory.get());
  // A position outside the list keeps the current profile and returns it.
  EXPECT_EQ(profiles().SetCurrent(9), reset);
  EXPECT_EQ(profiles().SetCurrent(3)->GetName(), "d");
}

TEST_F(HOMProfileDataTest, FreshProfileChunk) {
  Add({"ann"});
  const std::string expected = [] {
    ProfileBytes bytes;
    // The number of profiles, then for this one its name, the number of modes, the marked main
    // mode and an empty item state record. No position of the current profile is among the bytes.
    bytes.U32(HOMProfileData::kTag).I32(1).Field("ann").I32(1).Mode("#main", "").ItemStates();
    vfs::FileData data;
    bytes.Into(data);
    return std::string(reinterpret_cast<const char*>(data.data), data.size);
  }();
  EXPECT_EQ(Written(), expected);
}

TEST_F(HOMProfileDataTest, ChunkRoundTrip) {
  Add({"ann", "bob"});
  Profile* ann = profiles().Get(0);
  ann->SetCurrentRoom("hall", RoomChange::kUnlessSame);
  // The mode change comes before the item and the second room, so both belong to "attic", while
  // "hall" stays with the main mode.
  ann->SetMode("attic")->inventory->Add("gear", hom::HOMInventory::Arrival::kArrived, 2);
  ann->SetCurrentRoom("loft", RoomChange::kUnlessSame);
  profiles().SetCurrent(1);
  const std::string written = Written();

  ASSERT_TRUE(Read(written));
  ASSERT_EQ(Names(), (std::vector<std::string>{"ann", "bob"}));
  // Reading replaces the profiles, so the pointer from before must not be used again.
  ann = profiles().Get(0);
  EXPECT_EQ(ann->GetCurrentMode()->name, "attic");
  EXPECT_EQ(ann->GetCurrentMode()->currentRoom, "loft");
  EXPECT_EQ(ann->FindMode("main")->currentRoom, "hall");
  EXPECT_EQ(ann->GetCurrentMode()->inventory->GetCount("gear"), 2);
  // Writing what was read has to give the same bytes, which also covers parts not checked one by
  // one, such as the mark and the order of modes.
  EXPECT_EQ(Written(), written);
}

TEST_F(HOMProfileDataTest, CurrentModeFromTheChunk) {
  // One mode without a mark is current; of main and #attic, attic is, and main keeps its items.
  ProfileBytes single;
  // No "#" here, and still the only mode must become current.
  single.U32(HOMProfileData::kTag).I32(1).Field("ann").I32(1).Mode("attic", "loft").ItemStates();
  ASSERT_TRUE(Read(single));
  EXPECT_EQ(profiles().GetCurrent()->GetCurrentMode()->name, "attic");

  ProfileBytes two;
  two.U32(HOMProfileData::kTag).I32(1).Field("ann").I32(2);
  two.Mode("main", "hall", {{"gear", 3}}).Mode("#attic", "loft").ItemStates();
  ASSERT_TRUE(Read(two));
  Profile* ann = profiles().GetCurrent();
  EXPECT_EQ(ann->GetCurrentMode()->name, "attic");
  EXPECT_EQ(&hom::HOMInventory::Instance(), ann->GetCurrentMode()->inventory.get());
  EXPECT_EQ(ann->FindMode("main")->inventory->GetCount("gear"), 3);
  // Each mode reads its own inventory: the 3 gears of "main" must not turn up in "attic".
  EXPECT_EQ(ann->GetCurrentMode()->inventory->GetCount("gear"), 0);
  // Choosing the current mode while reading is not a mode change, so the store isn't told.
  EXPECT_TRUE(rms_->changes.empty());
}

TEST_F(HOMProfileDataTest, DamagedChunks) {
  ProfileBytes good;
  good.U32(HOMProfileData::kTag).I32(1).Field("ann").I32(1).Mode("#main", "hall").ItemStates();
  // Cut keeps the given number of bytes from the start: three of the four tag bytes in one case,
  // all but the last byte in another. Seven profiles are the most a chunk may hold, so eight is
  // refused like the negative counts.
  const struct {
    const char* what;
    ProfileBytes bytes;
    bool keepsProfiles;  // a foreign tag leaves the profiles as they were
  } cases[] = {
      {"wrong tag", ProfileBytes().U32(0x48505202).I32(0), true},
      {"short tag", ProfileBytes().U32(HOMProfileData::kTag).Cut(3), true},
      {"short read", ProfileBytes(good).Cut(good.Size() - 1), false},
      {"eight profiles", ProfileBytes().U32(HOMProfileData::kTag).I32(8), false},
      {"negative profile count", ProfileBytes().U32(HOMProfileData::kTag).I32(-1), false},
      {"negative mode count", ProfileBytes().U32(HOMProfileData::kTag).I32(1).Field("ann").I32(-1), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case from one known profile, since a case before it may have left none.
    profiles().Clear();
    Add({"old"});
    EXPECT_FALSE(Read(c.bytes));
    // The list is checked for being empty first, because after a failed read there may be no first
    // name to look at.
    EXPECT_EQ(!Names().empty() && Names()[0] == "old", c.keepsProfiles);
  }
}

TEST_F(HOMProfileDataTest, LongTextsAreCut) {
  const std::string name(300, 'n');
  Add({name.c_str()});
  Profile* profile = profiles().GetCurrent();
  // This mode is current, so it is written with a "#" in front. That makes 250 bytes, one more
  // than fits beside the zero, and the name comes back with 248.
  profile->SetMode(std::string(249, 'm'));
  profile->SetCurrentRoom(std::string(249, 'r'), RoomChange::kUnlessSame);
  ASSERT_TRUE(Read(Written()));
  profile = profiles().GetCurrent();
  EXPECT_EQ(profile->GetName(), std::string(249, 'n'));
  EXPECT_EQ(profile->GetCurrentMode()->name, std::string(248, 'm'));
  EXPECT_EQ(profile->GetCurrentMode()->currentRoom, std::string(249, 'r'));
  // One warning for the profile name and one for the marked mode. The room has exactly 249 bytes,
  // fits and comes back whole.
  EXPECT_EQ(log_.Count(MSG_WARNING, "cut to 249 bytes"), 2);
}

}  // namespace
