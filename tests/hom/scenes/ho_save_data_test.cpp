// The find-list games' save records: the payload's byte layout, damaged payloads, the capture of a
// game's entries and their restore into a room, and the subset game's lists.
#include "hom/scenes/ho_save_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/vfs.h"
#include "hom/data/item_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/minigame/hom_minigame_save_kinds.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "tests/support/byte_image.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"

namespace {

using hom::HOFindEntry;
using hom::HOFindGroup;
using hom::HOSaveData;
using hom::HOSubsetLists;
using hom::HOSubsetSaveData;
using SubsetList = HOSubsetLists::SubsetList;

// Width in bytes of every name in the payload. An item entry is the name plus two flag bytes, so
// 252 bytes.
constexpr size_t kNameField = 250;

// A subset game's two lists, as names: "item <name>" or "group <name>".
class ProbeSubsetGame : public hom::HOMMinigameHO, public HOSubsetLists {
 public:
  using HOMMinigameHO::HOMMinigameHO;
  // Hands out a copy of the list, but its elements still point at the game's own item and group
  // entries, which must outlive it.
  std::vector<Entry> GetSubsetEntries(SubsetList list) const override {
    return list == SubsetList::kPool ? pool : drawn;
  }
  void ClearSubsetEntries() override {
    pool.clear();
    drawn.clear();
  }
  void AppendSubsetEntry(SubsetList list, HOFindEntry* item, HOFindGroup* group) override {
    (list == SubsetList::kPool ? pool : drawn).push_back({item, group});
  }
  // An entry without an item is taken to be a group, so one with both pointers null must not reach
  // this.
  static std::vector<std::string> Names(const std::vector<Entry>& entries) {
    std::vector<std::string> names;
    for (const Entry& entry : entries) {
      names.push_back(entry.item ? "item " + entry.item->info->Name : "group " + entry.group->group->name);
    }
    return names;
  }

  std::vector<Entry> pool;
  std::vector<Entry> drawn;
};

// Item and group tables plus a room holding "cup", "coin" and both keys. "ring" has a record but
// no item in the room, which makes it the external entry of these tests.
class HOSaveDataTest : public ::testing::Test {
 protected:
  HOSaveDataTest() {
    items_ = data_.Read<hom::ItemData>(R"({
      { Name = "cup" }, { Name = "coin" }, { Name = "ring" },
      { Name = "key_1", Groups = "keys" }, { Name = "key_2", Groups = "keys" },
    })");
    groups_ = data_.Read<hom::GroupData>(R"({ { Name = "keys" }, { Name = "gems" } })");
    hom::HOMItem::UseItemTable(items_.get());
    hom::RoomTables::UseGroups(groups_.get());
    for (const char* name : {"cup", "coin", "key_1", "key_2"}) {
      auto item = std::make_unique<FakeItem>(&room_);
      item->Init(name, std::string(), 0, 0, 10, 10, 0, std::string());
      item->UseRecord(items_->Find(name));
      room_.AddItem(std::move(item));
    }
  }
  // The tables were installed as plain pointers to what items_ and groups_ own. This body runs
  // before the members are destroyed, so the shared pointers are cleared while their targets still
  // exist.
  ~HOSaveDataTest() override {
    hom::HOMItem::UseItemTable(nullptr);
    hom::RoomTables::Reset();
    hom::HOMMinigameManager::Instance().Reset();
  }

  hom::HOMItem* Item(const std::string& name) { return room_.FindItem(name, hom::NeighbourSearch::kThisRoom); }

  // Two item entries (cup found, ring external) and a group of keys: key_1 found, key_2 not,
  // and a member of another room pending.
  void FillGame(hom::HOMMinigameHO& game) {
    game.AddItemEntry(Item("cup"), items_->Find("cup")).found = true;
    game.AddItemEntry(nullptr, items_->Find("ring"));
    // Three are required, while found and total are set by hand to values that differ from it and
    // from each other, so swapped fields would show up in the bytes.
    HOFindGroup& keys = game.AddGroupEntry(groups_->Find("keys"), 3);
    keys.found = 2;
    keys.total = 4;
    keys.items = {Item("key_1"), Item("key_2")};
    keys.foundInfos = {items_->Find("key_1")};
    // "key_1" is also in foundInfos; the capture must write it once, giving the two found names
    // "key_1" and "far_key".
    keys.pendingFound = {"far_key", "key_1"};
    game.SetListCounts({1, 2, 3, 4});
  }

  // The bytes expected for FillGame: item count, then name, found and external flag per item;
  // group count, then name, found, required and total, the member names and the found names, each
  // list behind its own count; last the four list counts. That makes 4 + 504 + 4 + 262 + 504 + 504
  // + 16 = 1798 bytes.
  static ByteImage FindListPayload() {
    return ByteImage()
        .I32(2)
        .Field("cup", kNameField).U8(1).U8(0)
        .Field("ring", kNameField).U8(0).U8(1)
        .I32(1)
        .Field("keys", kNameField).I32(2).I32(3).I32(4)
        .I32(2).Field("key_1", kNameField).Field("key_2", kNameField)
        .I32(2).Field("key_1", kNameField).Field("far_key", kNameField)
        .I32(1).I32(2).I32(3).I32(4);
  }

  static std::string Written(hom::MinigameSaveWriter write, hom::AbstractMinigameSave& record) {
    util::MemoryFile file;
    file.Open();
    EXPECT_TRUE(write(file, record));
    return WrittenBytes(file);
  }
  // Returns the reader's result without expecting success, and reports the position after a
  // failure too, so the damaged-payload cases can use it.
  static bool ReadInto(hom::MinigameSaveReader read, const std::string& bytes, hom::AbstractMinigameSave& record,
                       uint32_t* position = nullptr) {
    vfs::FileData data;
    FillFileData(data, bytes);
    const bool read_ok = read(data, record);
    if (position) *position = data.position;
    return read_ok;
  }

  // Members are destroyed in reverse order: the room and its items go first, while the item
  // records and the item store they were built with are still there.
  LogCapture log_;
  RecordingItemStore store_;
  DataFolder data_;
  std::unique_ptr<hom::ItemData> items_;
  std::unique_ptr<hom::GroupData> groups_;
  hom::HOMRoom room_;
};

TEST_F(HOSaveDataTest, ACapturedGameIsWrittenInTheRecordLayoutAndReadBack) {
  hom::HOMMinigameHO game(&room_);
  FillGame(game);
  HOSaveData record("ho_normal", &HOSaveData::Read, &HOSaveData::Write);
  ASSERT_TRUE(record.Capture(&game));
  const std::string bytes = Written(&HOSaveData::Write, record);
  EXPECT_EQ(bytes, FindListPayload().Bytes());

  HOSaveData back("ho_normal", &HOSaveData::Read, &HOSaveData::Write);
  uint32_t position = 0;
  ASSERT_TRUE(ReadInto(&HOSaveData::Read, bytes, back, &position));
  // The reader must consume exactly the payload, as data of a derived record may follow it.
  EXPECT_EQ(position, bytes.size());
  ASSERT_EQ(back.items.size(), 2u);
  // "ring" was added with a null item, which the capture stores as the external flag.
  EXPECT_TRUE(back.items[1].noItem);
  ASSERT_EQ(back.groups.size(), 1u);
  EXPECT_EQ(back.groups[0].foundNames, (std::vector<std::string>{"key_1", "far_key"}));
  EXPECT_EQ(back.counts.groupSlots, 4);
  // Writing the loaded record again, with no game involved, shows that no field was lost in
  // reading.
  EXPECT_EQ(Written(&HOSaveData::Write, back), bytes);
}

// The flag behaves like a signed byte compared with zero: 127 is set, while 128 reads as -128 and
// 255 as -1, both not set.
TEST_F(HOSaveDataTest, AFlagByteOfOneTo127ReadsAsSet) {
  const struct {
    uint8_t flag;
    bool set;
  } cases[] = {{0, false}, {1, true}, {2, true}, {127, true}, {128, false}, {255, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.flag));
    const std::string bytes =
        ByteImage().I32(1).Field("cup", kNameField).U8(c.flag).U8(0).I32(0).I32(0).I32(0).I32(0).I32(0).Bytes();
    HOSaveData record("ho_normal", &HOSaveData::Read, &HOSaveData::Write);
    ASSERT_TRUE(ReadInto(&HOSaveData::Read, bytes, record));
    ASSERT_EQ(record.items.size(), 1u);
    EXPECT_EQ(record.items[0].found, c.set);
  }
}

// Every cut of a valid payload fails the reader and leaves the position at the end; counts
// claim nothing they cannot read.
TEST_F(HOSaveDataTest, ShortOrDamagedPayloadsFailTheReader) {
  const std::string whole = FindListPayload().Bytes();
  // Cuts at each byte up to 300 cover the item count, the whole first entry (bytes 4 to 255) and
  // the start of the second; from there on the step is 97.
  for (size_t cut = 0; cut < whole.size(); cut += (cut < 300 ? 1 : 97)) {
    HOSaveData record("ho_normal", &HOSaveData::Read, &HOSaveData::Write);
    uint32_t position = 0;
    EXPECT_FALSE(ReadInto(&HOSaveData::Read, whole.substr(0, cut), record, &position)) << cut;
    EXPECT_EQ(position, cut) << cut;
  }
  // A count near 2^31 with one entry's bytes behind it.
  HOSaveData huge("ho_normal", &HOSaveData::Read, &HOSaveData::Write);
  // One complete entry follows the announced 2147483647, so the read must report failure rather
  // than accept the part that did fit.
  EXPECT_FALSE(ReadInto(&HOSaveData::Read, ByteImage().I32(0x7FFFFFFF).Field("cup", kNameField).U8(0).U8(0).Bytes(),
                        huge));
  // Negative counts read no entries.
  HOSaveData negative("ho_normal", &HOSaveData::Read, &HOSaveData::Write);
  // Put in beforehand so that the empty list below proves the reader drops old entries even when
  // it reads none.
  negative.items.push_back({"stale", true, false});
  // With -3 items and -1 groups no entry bytes are expected, so the four list counts follow at
  // once and 7 lands in extendedGroups.
  ASSERT_TRUE(ReadInto(&HOSaveData::Read, ByteImage().I32(-3).I32(-1).I32(7).I32(0).I32(0).I32(0).Bytes(), negative));
  EXPECT_TRUE(negative.items.empty());
  EXPECT_TRUE(negative.groups.empty());
  EXPECT_EQ(negative.counts.extendedGroups, 7);
  // A name field without a zero byte is read whole, and no further.
  HOSaveData full("ho_normal", &HOSaveData::Read, &HOSaveData::Write);
  // Fills all 250 bytes. Reading on to a zero byte would take the found flag, a 1, into the name
  // and fail the comparison.
  const std::string longName(kNameField, 'x');
  ASSERT_TRUE(ReadInto(&HOSaveData::Read,
                       ByteImage().I32(1).Raw(longName).U8(1).U8(0).I32(0).I32(0).I32(0).I32(0).I32(0).Bytes(), full));
  EXPECT_EQ(full.items[0].name, longName);
}

TEST_F(HOSaveDataTest, RestoreRebuildsTheEntriesHidingFoundItemsAndSkippingUnknownRecords) {
  HOSaveData record("ho_normal", &HOSaveData::Read, &HOSaveData::Write);
  // Unknown names are planted at three levels: the item "vanished", the group member "gone" and
  // the group "no_such_group". "KEYS" differs from the table's name only in case.
  ASSERT_TRUE(ReadInto(&HOSaveData::Read,
                       ByteImage()
                           .I32(4)
                           .Field("cup", kNameField).U8(1).U8(0)
                           .Field("coin", kNameField).U8(0).U8(0)
                           .Field("ring", kNameField).U8(0).U8(1)
                           .Field("vanished", kNameField).U8(1).U8(0)
                           .I32(2)
                           .Field("KEYS", kNameField).I32(2).I32(3).I32(4)
                           .I32(3).Field("key_1", kNameField).Field("key_2", kNameField).Field("gone", kNameField)
                           .I32(2).Field("key_1", kNameField).Field("far_key", kNameField)
                           .Field("no_such_group", kNameField).I32(0).I32(1).I32(1).I32(0).I32(0)
                           .I32(5).I32(6).I32(7).I32(8)
                           .Bytes(),
                       record));
  // Both visibilities start opposite to what the restore should leave, so neither check can pass
  // by doing nothing.
  Item("cup")->SetVisible(true);
  Item("coin")->SetVisible(false);
  hom::HOMMinigameHO game(&room_);
  // An entry from before the restore. It must be gone afterwards, or the count of three below
  // would be four.
  game.AddItemEntry(Item("key_2"), items_->Find("key_2"));
  ASSERT_TRUE(record.Restore(&game));

  const auto& entries = game.GetItemEntries();
  // Four were stored; "vanished" has no record and is dropped, which moves no other entry out of
  // order.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0]->item.Get(), Item("cup"));
  EXPECT_TRUE(entries[0]->found);
  EXPECT_FALSE(Item("cup")->IsVisibleFlagSet());
  EXPECT_TRUE(Item("cup")->AreKeywordsFrozen());
  EXPECT_FALSE(entries[1]->found);
  EXPECT_TRUE(Item("coin")->IsVisibleFlagSet());
  // An external entry keeps its record but gets no item.
  EXPECT_EQ(entries[2]->item.Get(), nullptr);
  EXPECT_EQ(entries[2]->info, items_->Find("ring"));

  ASSERT_EQ(game.GetGroupEntries().size(), 1u);
  const HOFindGroup& keys = *game.GetGroupEntries()[0];
  EXPECT_EQ(keys.group, groups_->Find("keys"));
  // The three numbers come from the payload as they are: total stays 4 although only two members
  // are found in the room.
  EXPECT_EQ(keys.found, 2);
  EXPECT_EQ(keys.required, 3);
  EXPECT_EQ(keys.total, 4);
  ASSERT_EQ(keys.items.size(), 2u);
  EXPECT_EQ(keys.items[1].Get(), Item("key_2"));
  EXPECT_EQ(keys.foundInfos, (std::vector<const hom::ItemInfo*>{items_->Find("key_1")}));
  // "key_1" resolves to its record, while "far_key" has neither a record nor an item here and so
  // stays pending by name.
  EXPECT_EQ(keys.pendingFound, (std::vector<std::string>{"far_key"}));
  const hom::HOFindListCounts& counts = game.GetListCounts();
  EXPECT_EQ((std::vector<int32_t>{counts.extendedGroups, counts.externalCount, counts.groupsAnnounced,
                                  counts.groupSlots}),
            (std::vector<int32_t>{5, 6, 7, 8}));

  // Pending names must survive another save, or a find made in another room would be lost after
  // one load. Resolved names are written first, then the pending ones.
  HOSaveData again("ho_normal", &HOSaveData::Read, &HOSaveData::Write);
  ASSERT_TRUE(again.Capture(&game));
  EXPECT_EQ(again.groups[0].foundNames, (std::vector<std::string>{"key_1", "far_key"}));

  // Items are looked up through the game's room, so a game without one cannot be restored.
  hom::HOMMinigameHO roomless(nullptr);
  EXPECT_FALSE(record.Restore(&roomless));
}

TEST_F(HOSaveDataTest, TheSubsetRecordKeepsThePoolAndTheDrawnEntriesByName) {
  ProbeSubsetGame game(&room_);
  FillGame(game);
  // The lists refer to entries FillGame has already added to the game; they own nothing
  // themselves.
  game.pool = {{game.GetItemEntries()[1].get(), nullptr}};
  game.drawn = {{nullptr, game.GetGroupEntries()[0].get()}, {game.GetItemEntries()[0].get(), nullptr}};
  HOSubsetSaveData record("ho_subset", &HOSubsetSaveData::Read, &HOSubsetSaveData::Write);
  ASSERT_TRUE(record.Capture(&game));
  const std::string bytes = Written(&HOSubsetSaveData::Write, record);
  // The find list comes first, then one count for both lists together, 1 pool entry + 2 drawn = 3.
  // After each name the first byte is 1 for a group and the second is 1 for a drawn entry.
  EXPECT_EQ(bytes, FindListPayload()
                       .I32(3)
                       .Field("ring", kNameField).U8(0).U8(0)
                       .Field("keys", kNameField).U8(1).U8(1)
                       .Field("cup", kNameField).U8(0).U8(1)
                       .Bytes());

  // Names in any case; an unknown name is skipped.
  HOSubsetSaveData back("ho_subset", &HOSubsetSaveData::Read, &HOSubsetSaveData::Write);
  // The last entry names "cup" but is flagged as a group. No group has that name, so it is skipped
  // like "lost", and two of the four remain.
  ASSERT_TRUE(ReadInto(&HOSubsetSaveData::Read,
                       FindListPayload()
                           .I32(4)
                           .Field("RING", kNameField).U8(0).U8(1)
                           .Field("Keys", kNameField).U8(1).U8(0)
                           .Field("lost", kNameField).U8(0).U8(0)
                           .Field("cup", kNameField).U8(1).U8(0)
                           .Bytes(),
                       back));
  ProbeSubsetGame restored(&room_);
  // A leftover that the restore must clear before appending; Names could not even read it.
  restored.pool = {{nullptr, nullptr}};
  ASSERT_TRUE(back.Restore(&restored));
  EXPECT_EQ(ProbeSubsetGame::Names(restored.pool), (std::vector<std::string>{"group keys"}));
  EXPECT_EQ(ProbeSubsetGame::Names(restored.drawn), (std::vector<std::string>{"item ring"}));

  // A plain find-list game does not implement HOSubsetLists, so the subset record has nothing to
  // capture and refuses.
  hom::HOMMinigameHO plain(&room_);
  EXPECT_FALSE(record.Capture(&plain));
}

TEST_F(HOSaveDataTest, TheKindsOfferTheFindListAndSubsetRecords) {
  hom::HOMMinigameSaveKinds kinds;
  hom::AddHOSaveKinds(kinds);
  for (const char* kind : {"ho_normal", "ho_extgroups", "ho_pair", "ho_reverse", "ho_reverse_uiset", "ho_slave"}) {
    ASSERT_NE(kinds.Find(kind), nullptr) << kind;
    EXPECT_EQ(kinds.Find(kind)->reader, &HOSaveData::Read) << kind;
  }
  // "HO_Sequence" shares the subset record, so its saves have the same layout as those of
  // "ho_subset".
  for (const char* kind : {"ho_subset", "HO_Sequence"}) {
    ASSERT_NE(kinds.Find(kind), nullptr) << kind;
    EXPECT_EQ(kinds.Find(kind)->reader, &HOSubsetSaveData::Read) << kind;
    // The reader alone does not show which object is made, so the creator is run and the record's
    // real type checked.
    EXPECT_NE(dynamic_cast<HOSubsetSaveData*>(kinds.Find(kind)->creator(kind, nullptr, nullptr).get()), nullptr);
  }
}

}  // namespace
