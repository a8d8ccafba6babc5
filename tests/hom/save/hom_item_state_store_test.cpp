// The item state store: record keys, lock levels, flag changes, the guards, restoring, the save
// trigger and the chunk with its older versions and its damaged or oversized input.
#include "hom/save/hom_item_state_store.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/log.h"
#include "core/vfs.h"
#include "hom/data/item_data.h"
#include "hom/data/room_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item_state.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/byte_image.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/item_state_chunk.h"
#include "tests/support/keyword_store.h"
#include "tests/support/log_capture.h"

namespace {

using hom::HOMItem;
using hom::HOMItemStateStore;
using hom::Placement;
using StateRecord = HOMItemStateStore::ItemStateRecord;

constexpr const char* kStoreItems = R"({
  { Name = "door", IsVisible = true, IsActive = true, Cursor = "hand" },
  { Name = "lamp", IsVisible = true, IsActive = true },
  { Name = "fresh", IsVisible = true, IsActive = true, ResetItem = true },
})";

// An item kind with a save text of its own.
class TextItem : public FakeItem {
 public:
  using FakeItem::FakeItem;
  // The store keeps this text in the record's extraText, apart from the stateText that
  // SetItemFlags changes.
  std::string GetSaveText() override { return text; }
  void RestoreSaveText(const std::string& restored) override { text = restored; }
  std::string text;
};

using ChunkBytes = ItemStateChunkBytes;

class HOMItemStateStoreTest : public ::testing::Test {
 protected:
  // The store and the table are set before any item exists, because Make relies on both. The atlas
  // room is marked localized for the test in which a restored item must keep its laid-out place.
  HOMItemStateStoreTest() {
    items_ = data_.Read<hom::ItemData>(kStoreItems);
    HOMItem::UseItemTable(items_.get());
    HOMItemStateStore::SetCurrent(&store_);
    hall_.Name = "hall";
    atlas_.Name = "atlas";
    atlas_.Localized = true;
    room_.SetInfo(&hall_);
    room_.SetPixelSize(800, 600);
  }
  // The items are still alive here. They are destroyed after this body, before the other members,
  // because made_ is declared last.
  ~HOMItemStateStoreTest() override {
    HOMItemStateStore::SetCurrent(nullptr);
    HOMItem::UseItemTable(nullptr);
  }

  template <typename Kind = FakeItem>
  Kind& Make(const std::string& name, hom::HOMRoom* room = nullptr) {
    auto item = std::make_unique<Kind>(room ? room : &room_);
    // The reference is taken before the move, since the pointer is empty afterwards. The item
    // stays at its address when the vector grows, so references returned earlier remain valid.
    Kind& made = *item;
    made_.push_back(std::move(item));
    // Init also restores: if the current store has a record under this room and name, the item
    // returned already carries it. Several tests make a second "door" for just this reason.
    // Without a record it stands at 0.1, 0.1 with size 0.2, 0.2 in an 800 by 600 room, on layer 5.
    made.Init(name, "", 80, 60, 160, 120, 5, "");
    return made;
  }

  // The chunk the store writes, read back into a fresh store.
  std::vector<uint8_t> Written(HOMItemStateStore& store) {
    util::MemoryFile file;
    file.Open();
    // A failed write is noted but doesn't stop the test, as an ASSERT isn't possible in a function
    // with a return value.
    EXPECT_TRUE(store.WriteChunk(file));
    return std::vector<uint8_t>(file.GetBuffer(), file.GetBuffer() + file.GetSize());
  }
  static void Load(vfs::FileData& data, const std::vector<uint8_t>& bytes) {
    FillFileData(data, std::string(bytes.begin(), bytes.end()));
  }

  hom::HOMSysOpt options_;
  DataFolder data_;
  LogCapture log_;
  ScopedKeywordStore keywords_;
  std::unique_ptr<hom::ItemData> items_;
  HOMItemStateStore store_;
  hom::RoomInfo hall_;
  hom::RoomInfo atlas_;
  hom::HOMRoom room_;
  std::vector<std::unique_ptr<FakeItem>> made_;
};

TEST_F(HOMItemStateStoreTest, RecordsAreKeyedByRoomAndItemOrUnderTheNameWithoutARoomRecord) {
  Make("door").SetVisible(false);
  // This room gets a size but no RoomInfo, so the store has no room name to build the key from.
  hom::HOMRoom bare;
  bare.SetPixelSize(800, 600);
  Make("door", &bare).SetCursor("grab");

  // Looking up ignores case, while the record keeps the spelling it was made with.
  const StateRecord* hall = store_.Find("HALL_door");
  ASSERT_NE(hall, nullptr);
  EXPECT_EQ(hall->key, "hall_door");
  EXPECT_EQ(hall->roomName, "hall");
  EXPECT_FALSE(hall->visible);
  // The item lies on layer 5, but that comes from its layout and not from a record, so it isn't
  // stored.
  EXPECT_EQ(hall->layer, HOMItemStateStore::kNoLayer);
  const StateRecord* unknown = store_.Find("door");
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(unknown->roomName, "UNKNOWN_ROOM");
  EXPECT_EQ(unknown->cursor, "grab");
  EXPECT_EQ(store_.Count(), 2u);

  // The room name is matched without regard to case as well. The record without a known room
  // belongs to another room and stays.
  store_.ForgetRoom("HALL");
  EXPECT_EQ(store_.Find("hall_door"), nullptr);
  EXPECT_NE(store_.Find("door"), nullptr);
}

TEST_F(HOMItemStateStoreTest, LockedOnceOnlyRestoringWorksLockedTwiceNothing) {
  FakeItem& door = Make("door");
  door.SetVisible(false);
  ASSERT_NE(store_.Find("hall_door"), nullptr);

  // From here the item may change, but the record must stay as it is: hidden and active. Each of
  // the next calls would alter or remove it if the lock were ignored.
  store_.lockCount = 1;
  door.SetVisible(true);
  HOMItemStateStore::FlagChange change;
  change.active = 0;
  store_.SetItemFlags(door, change);
  store_.RemoveItem(door);
  ASSERT_NE(store_.Find("hall_door"), nullptr);
  EXPECT_FALSE(store_.Find("hall_door")->visible);
  EXPECT_TRUE(store_.Find("hall_door")->active);
  // The item was made visible under the lock, so turning hidden again proves that the record was
  // applied.
  store_.RestoreItem(door);
  EXPECT_FALSE(door.IsVisible());

  store_.lockCount = 2;
  // Makes the item differ from its hidden record once more. Were the restore still working at two
  // locks, the item would end up hidden.
  door.SetVisible(true);
  store_.RestoreItem(door);
  EXPECT_TRUE(door.IsVisible());
}

TEST_F(HOMItemStateStoreTest, SetItemFlagsChangesSingleFields) {
  FakeItem& door = Make("door");
  HOMItemStateStore::FlagChange first;
  first.visible = 0;
  // Without a record the whole item is recorded instead, the given fields aside.
  store_.SetItemFlags(door, first);
  ASSERT_NE(store_.Find("hall_door"), nullptr);
  // The change asked for hidden, yet the captured item was visible. The record needed for the
  // cases below now exists.
  EXPECT_TRUE(store_.Find("hall_door")->visible);

  struct Case {
    const char* what;
    HOMItemStateStore::FlagChange change;
    bool visible;
    bool glow;
    std::string cursor;
    std::string state;
  };
  // The fields not set here keep the defaults of FlagChange, so the cases touch only these four.
  auto change = [](int visible, int glow, const char* cursor, const char* state) {
    HOMItemStateStore::FlagChange c;
    c.visible = visible;
    c.glow = glow;
    c.cursor = cursor;
    c.stateText = state;
    return c;
  };
  // The cases run in order on the same record, so each expected row builds on the one before. A
  // flag of 3 counts as true. As an empty text means "keep", a state text can only be emptied with
  // the special text "0", as the last row does.
  const Case cases[] = {
      {"set fields", change(0, 3, "grab", "open"), false, true, "grab", "open"},
      {"-1 and empty texts keep", change(-1, -1, "", ""), false, true, "grab", "open"},
      {"\"0\" empties the state text", change(1, 0, "", "0"), true, false, "grab", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store_.SetItemFlags(door, c.change);
    const StateRecord& record = *store_.Find("hall_door");
    EXPECT_EQ(record.visible, c.visible);
    EXPECT_EQ(record.glow, c.glow);
    EXPECT_EQ(record.cursor, c.cursor);
    EXPECT_EQ(record.stateText, c.state);
  }
}

TEST_F(HOMItemStateStoreTest, UnrecordedMovesLeaveTheRecordAndResetItemsAreNeverKept) {
  FakeItem& door = Make("door");
  door.SetPosition(Vec2(0.5f, 0.5f), Placement::kAbsolute);
  // The item moves to 0.7 while its record must keep 0.5, the last recorded place.
  door.SetPositionUnrecorded(Vec2(0.7f, 0.7f), Placement::kAbsolute);
  EXPECT_FLOAT_EQ(store_.Find("hall_door")->position.x, 0.5f);
  door.SetPosition(Vec2(0.2f, 0.3f), Placement::kAbsolute);
  EXPECT_FLOAT_EQ(store_.Find("hall_door")->position.x, 0.2f);
  // The unrecorded move must not leave a lock behind, or later changes of items would silently go
  // unrecorded.
  EXPECT_EQ(store_.lockCount, 0);

  // A record of a ResetItem item (from an older save) is not applied, and nothing is stored.
  ChunkBytes bytes;
  // One record in version 9 order: the head, an empty extra text and the marker for no layer. Its
  // head says hidden, with the cursor "cur".
  bytes.U32(HOMItemStateStore::kTag).U32(1).RecordHead("hall_fresh", "hall", "").Text("").I32(-999);
  vfs::FileData data;
  bytes.Into(data);
  ASSERT_TRUE(store_.ReadChunk(data));
  FakeItem& fresh = Make("fresh");
  EXPECT_TRUE(fresh.IsVisible());  // the record says hidden
  // 80 of 800 pixels: the laid-out place, not the one from the record.
  EXPECT_FLOAT_EQ(fresh.GetPosition(Placement::kAbsolute).x, 0.1f);
  fresh.SetCursor("grab");
  fresh.ResetToDefaults();
  // Reading the chunk emptied the store, so the door's record is gone and only this one is left.
  // Neither the new cursor nor the reset wrote to it, which is why the cursor is still "cur".
  EXPECT_EQ(store_.Count(), 1u);
  EXPECT_EQ(store_.Find("hall_fresh")->cursor, "cur");
}

TEST_F(HOMItemStateStoreTest, RestoringAppliesTheRecordAndALocalizedRoomKeepsItsLayout) {
  FakeItem& door = Make("door");
  door.SetRotation(45.0f, hom::RotationTarget::kItem);
  door.SetPosition(Vec2(0.5f, 0.4f), Placement::kAbsolute);
  door.SetVisible(false);

  // A second item of the same name in the same room finds the record the first one left, as the
  // key depends only on the two names.
  FakeItem& again = Make("door");
  EXPECT_FALSE(again.IsVisible());
  EXPECT_FLOAT_EQ(again.GetRotation(), 45.0f);
  EXPECT_FLOAT_EQ(again.GetPosition(Placement::kAbsolute).x, 0.5f);
  EXPECT_EQ(again.GetLayer(), 5);  // no stored layer: the laid-out one stays

  hom::HOMRoom localized;
  localized.SetInfo(&atlas_);
  localized.SetPixelSize(800, 600);
  FakeItem& there = Make("door", &localized);
  there.SetRotation(90.0f, hom::RotationTarget::kItem);
  there.SetPosition(Vec2(0.6f, 0.6f), Placement::kAbsolute);
  there.SetVisible(false);
  FakeItem& back = Make("door", &localized);
  EXPECT_FALSE(back.IsVisible());
  EXPECT_FLOAT_EQ(back.GetRotation(), 90.0f);
  // The moved item was recorded at 0.6, 0.6. In a localized room the new one still stands where it
  // was laid out, at 80/800 and 60/600, while its visibility and rotation do come from the record.
  EXPECT_FLOAT_EQ(back.GetPosition(Placement::kAbsolute).x, 0.1f);
  EXPECT_FLOAT_EQ(back.GetPosition(Placement::kAbsolute).y, 0.1f);
  EXPECT_FLOAT_EQ(back.GetSize().x, 0.2f);
}

TEST_F(HOMItemStateStoreTest, AtParanoidAutosaveEachChangeSavesButRestoringInALoadingRoomNever) {
  FakeItem& door = Make("door");
  // Counted from after the item was made, so only what follows enters the numbers.
  const int before = keywords_.SaveCount();
  const auto saves = [&] { return keywords_.SaveCount() - before; };
  // Level 4 is the highest that doesn't save on a change; 5 is the first that does.
  keywords_.Hooks().autosaveLevel = 4;
  door.SetVisible(false);
  EXPECT_EQ(saves(), 0);

  keywords_.Hooks().autosaveLevel = 5;
  door.SetVisible(true);
  door.SetCursor("grab");
  // One save for each of the two changes; they aren't gathered into one.
  EXPECT_EQ(saves(), 2);
  room_.SetLoading(true);
  // The door has a record, so this restores it, but while the room loads that must not trigger a
  // save. The same call after loading adds exactly one.
  Make("door");
  EXPECT_EQ(saves(), 2);
  room_.SetLoading(false);
  Make("door");
  EXPECT_EQ(saves(), 3);
  // Removing a record changes the store too and so saves like a setter.
  store_.RemoveItem(door);
  EXPECT_EQ(saves(), 4);
}

TEST_F(HOMItemStateStoreTest, TheChunkRoundTripsAtVersionNine) {
  TextItem& lamp = Make<TextItem>("lamp");
  lamp.text = "lit";
  lamp.SetRotation(12.5f, hom::RotationTarget::kItem);
  // The door comes from a chunk because an item without a stored layer records none. This is how
  // the source gets a record with layer 7.
  ChunkBytes layered;
  layered.U32(HOMItemStateStore::kTag).U32(1).RecordHead("hall_door", "hall", "open").Text("x").I32(7);
  vfs::FileData first;
  layered.Into(first);
  HOMItemStateStore source;
  ASSERT_TRUE(source.ReadChunk(first));
  // The source is made current while it records the lamp. Afterwards store_ has to be current
  // again, since the door made at the end must be restored from the store that was read.
  HOMItemStateStore::SetCurrent(&source);
  source.RecordItem(lamp);
  HOMItemStateStore::SetCurrent(&store_);

  const std::vector<uint8_t> bytes = Written(source);
  // The tag is little-endian: the version 9 comes first and the highest byte, 0x49, comes fourth.
  EXPECT_EQ(bytes[0], 0x09);
  EXPECT_EQ(bytes[3], 0x49);
  vfs::FileData data;
  Load(data, bytes);
  ASSERT_TRUE(store_.ReadChunk(data));
  // The reader must take exactly what the writer wrote; a field missing on one side would leave
  // bytes over.
  EXPECT_EQ(data.Remaining(), 0u);
  ASSERT_EQ(store_.Count(), 2u);
  const StateRecord& door = *store_.Find("hall_door");
  EXPECT_EQ(door.cursor, "cur");
  // The sparkle byte in the chunk was 200. Only 1 reads as true, so the flag is false here and
  // stays so through writing and reading.
  EXPECT_EQ((std::vector<bool>{door.active, door.visible, door.hint, door.glint, door.deleted, door.glow}),
            (std::vector<bool>{true, false, true, false, false, false}));  // 200 is not true
  EXPECT_FLOAT_EQ(door.position.y, 0.5f);
  EXPECT_FLOAT_EQ(door.rotation, 30.0f);
  EXPECT_EQ(door.stateText, "open");
  EXPECT_EQ(door.extraText, "x");
  EXPECT_EQ(door.layer, 7);
  const StateRecord& stored = *store_.Find("hall_lamp");
  // The lamp's own save text, fetched through GetSaveText when the source recorded it.
  EXPECT_EQ(stored.extraText, "lit");
  EXPECT_FLOAT_EQ(stored.rotation, 12.5f);
  EXPECT_EQ(stored.layer, HOMItemStateStore::kNoLayer);

  // The stored layer is taken and kept as the item's own.
  FakeItem& restored = Make("door");
  EXPECT_EQ(restored.GetLayer(), 7);
  store_.RecordItem(restored);
  EXPECT_EQ(store_.Find("hall_door")->layer, 7);
}

TEST_F(HOMItemStateStoreTest, OlderVersionsLackTheExtraTextAndTheLayer) {
  struct Case {
    uint32_t version;
    const char* extra;
  };
  for (const Case& c : {Case{7, ""}, Case{8, "kind"}}) {
    SCOPED_TRACE(c.version);
    ChunkBytes bytes;
    // The version fills the empty low byte of the tag, giving 0x49545307 and 0x49545308.
    bytes.U32(0x49545300 | c.version).U32(1).RecordHead("hall_door", "hall", "open");
    if (c.version == 8) bytes.Text(c.extra);
    vfs::FileData data;
    bytes.Into(data);
    ASSERT_TRUE(store_.ReadChunk(data));
    const StateRecord& door = *store_.Find("hall_door");
    EXPECT_EQ(door.stateText, "open");
    EXPECT_EQ(door.extraText, c.extra);
    EXPECT_EQ(door.layer, HOMItemStateStore::kNoLayer);
    // With no layer in the record the item keeps the 5 it was laid out with.
    EXPECT_EQ(Make("door").GetLayer(), 5);
  }
}

TEST_F(HOMItemStateStoreTest, ForeignOrLaterChunksChangeNothingAndShortOnesKeepWhatWasRead) {
  Make("door").SetVisible(false);
  struct Case {
    const char* what;
    uint32_t tag;
  };
  // The second tag differs from the current one only in its low byte, 0x0A, which is version 10.
  for (const Case& c : {Case{"foreign tag", 0x6B776401}, Case{"version 10", 0x4954530A}}) {
    SCOPED_TRACE(c.what);
    ChunkBytes bytes;
    bytes.U32(c.tag).U32(0);
    vfs::FileData data;
    bytes.Into(data);
    EXPECT_FALSE(store_.ReadChunk(data));
    // Reading stops right after the four tag bytes; the count isn't touched and neither is the
    // store.
    EXPECT_EQ(data.position, 4u);
    EXPECT_NE(store_.Find("hall_door"), nullptr);
  }
  vfs::FileData tiny;
  // Two bytes can't make up a tag. They are used up, but the store is left as it was.
  ChunkBytes().U8(9).U8(0x53).Into(tiny);
  EXPECT_FALSE(store_.ReadChunk(tiny));
  EXPECT_EQ(tiny.Remaining(), 0u);
  EXPECT_NE(store_.Find("hall_door"), nullptr);

  // Two whole records (the second a duplicate, skipped), then one cut short, with a count
  // claiming far more: the store keeps the first.
  ChunkBytes bytes;
  // The count alone can't be trusted to end the loop or to size anything: here the data runs out
  // in the third record, long before 2147483647 is reached.
  bytes.U32(HOMItemStateStore::kTag).U32(0x7FFFFFFF);
  bytes.RecordHead("a_one", "a", "first").Text("").I32(1);
  bytes.RecordHead("A_ONE", "a", "second").Text("").I32(2);
  // The head is whole, but the extra text and the layer are missing, so the record is dropped and
  // the read fails.
  bytes.RecordHead("a_two", "a", "");
  vfs::FileData data;
  bytes.Into(data);
  EXPECT_FALSE(store_.ReadChunk(data));
  EXPECT_EQ(store_.Count(), 1u);
  EXPECT_EQ(store_.Find("a_one")->stateText, "first");
  // Unlike with the refused tags above, the tag was valid here, so the earlier content was emptied
  // before the first record was read.
  EXPECT_EQ(store_.Find("hall_door"), nullptr);
}

TEST_F(HOMItemStateStoreTest, OversizedTextsAreCutOnWriteAndUnterminatedFieldsOnRead) {
  // 248 bytes and a two-byte character: the cut at 249 bytes would split the character.
  const std::string longRoom = std::string(248, 'r') + "\xC3\xA9";
  hom::RoomInfo roomRecord;
  roomRecord.Name = longRoom;
  hom::HOMRoom room;
  room.SetInfo(&roomRecord);
  room.SetPixelSize(800, 600);
  FakeItem& door = Make("door", &room);
  door.SetCursor(std::string(300, 'c'));
  HOMItemStateStore::FlagChange change;
  change.stateText = std::string(300, 's');
  // The long cursor has already made a record, so this sets just the state text.
  store_.SetItemFlags(door, change);

  const std::vector<uint8_t> bytes = Written(store_);
  EXPECT_EQ(log_.Count(MSG_WARNING, "cut to"), 4);  // key, room, cursor, state text
  HOMItemStateStore read;
  vfs::FileData data;
  Load(data, bytes);
  ASSERT_TRUE(read.ReadChunk(data));
  ASSERT_EQ(read.Count(), 1u);
  // The key was the long room name followed by "_door". Cut like the room name, it loses the item
  // part and is left with the 248 letters.
  const StateRecord& record = *read.Find(std::string(248, 'r'));
  EXPECT_EQ(record.roomName, std::string(248, 'r'));
  EXPECT_EQ(record.cursor, std::string(249, 'c'));
  // The length byte counts the zero as well, so of its 255 at most 254 are text.
  EXPECT_EQ(record.stateText, std::string(254, 's'));
  EXPECT_EQ(record.layer, HOMItemStateStore::kNoLayer);

  // A field filled to its end without a zero reads as its first 249 bytes.
  ChunkBytes unterminated;
  unterminated.U32(HOMItemStateStore::kTag).U32(1);
  unterminated.RecordHead(std::string(250, 'k'), "a", "").Text("").I32(0);
  vfs::FileData raw;
  unterminated.Into(raw);
  ASSERT_TRUE(read.ReadChunk(raw));
  EXPECT_NE(read.Find(std::string(249, 'k')), nullptr);
}

// A room renamed after a save was written: its records take the new name, keep what they hold
// and restore an item of the renamed room; other rooms, also those whose names begin alike, stay
// as they were, and a record the new room already has is kept over the earlier one.
TEST_F(HOMItemStateStoreTest, RenamingARoomMovesItsRecordsToTheNewName) {
  // Six records that look alike by key. Which of them belong to the room is decided by the room
  // stored in the record, ignoring case, not by how the key begins: "cabinet_scene_lamp" is not
  // one of the room's, whereas "cabinet_scene_door" is.
  ChunkBytes bytes;
  bytes.U32(HOMItemStateStore::kTag).U32(6);
  bytes.Record("cabinet_door", "cabinet", "open");
  bytes.Record("Cabinet_lamp", "CABINET", "lit");
  bytes.Record("cabinet_scene_lamp", "cabinet_scene", "later");
  bytes.Record("cabinet_scene_door", "cabinet", "older");  // an item named "scene_door"
  bytes.Record("cabinets_door", "cabinets", "theirs");
  bytes.Record("hall_cabinet", "hall", "hall's");
  vfs::FileData data;
  bytes.Into(data);
  ASSERT_TRUE(store_.ReadChunk(data));
  ASSERT_EQ(store_.Count(), 6u);

  // Three records belong to the room. The door and the "scene_door" move and are counted; the lamp
  // finds "cabinet_scene_lamp" taken and is dropped, so it isn't. That turns six records into
  // five.
  EXPECT_EQ(store_.RenameRoom("cabinet", "cabinet_scene"), 2);
  EXPECT_EQ(store_.Count(), 5u) << "the earlier lamp gives way to the later one";
  const struct {
    const char* key;
    const char* room;
    const char* state;
  } kept[] = {{"cabinet_scene_door", "cabinet_scene", "open"},
              {"cabinet_scene_lamp", "cabinet_scene", "later"},
              {"cabinet_scene_scene_door", "cabinet_scene", "older"},
              {"cabinets_door", "cabinets", "theirs"},
              {"hall_cabinet", "hall", "hall's"}};
  // "cabinet_door" moves to "cabinet_scene_door", a key which the "older" record held until it
  // moved on to "cabinet_scene_scene_door". A record that is itself moving must not count as
  // already having the new name, or "open" would be lost.
  for (const auto& k : kept) {
    SCOPED_TRACE(k.key);
    const StateRecord* record = store_.Find(k.key);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->roomName, k.room);
    EXPECT_EQ(record->stateText, k.state);
    EXPECT_EQ(record->cursor, "cur");
    EXPECT_FLOAT_EQ(record->rotation, 30.0f);
  }
  EXPECT_EQ(store_.Find("cabinet_door"), nullptr);

  hom::RoomInfo renamed;
  renamed.Name = "cabinet_scene";
  hom::HOMRoom scene;
  scene.SetInfo(&renamed);
  scene.SetPixelSize(800, 600);
  // The key is built from the new room name, so the item is only found hidden and turned by 30 if
  // the record's key was changed and not just its room.
  FakeItem& door = Make("door", &scene);
  EXPECT_FALSE(door.IsVisible()) << "the moved record restores the item";
  EXPECT_FLOAT_EQ(door.GetRotation(), 30.0f);

  EXPECT_EQ(store_.RenameRoom("cabinet", "cabinet_scene"), 0) << "nothing is left under the earlier name";
  // An empty name on either side renames nothing, and the hall's record has to be there
  // afterwards.
  EXPECT_EQ(store_.RenameRoom("", "x"), 0);
  EXPECT_EQ(store_.RenameRoom("hall", ""), 0);
  EXPECT_NE(store_.Find("hall_cabinet"), nullptr);

  // Written and read again, only the new names are there.
  HOMItemStateStore read;
  vfs::FileData written;
  // Goes through the file format to show that the old names are gone from the written records too,
  // keys as well as rooms.
  Load(written, Written(store_));
  ASSERT_TRUE(read.ReadChunk(written));
  EXPECT_EQ(read.Count(), 5u);
  EXPECT_EQ(read.RenameRoom("cabinet", "cabinet_scene"), 0);
}

}  // namespace
