// The item state store against its file format and rules, from golden chunks laid out byte by
// byte here: versions 7, 8 and 9, duplicate keys, the layer marker, capturing an item without a
// record and when a restore saves the game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/vfs.h"
#include "hom/data/item_data.h"
#include "hom/data/room_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_item_state_store.h"
#include "tests/support/byte_image.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/keyword_store.h"
#include "tests/support/log_capture.h"

namespace {

using hom::HOMItemStateStore;
using StateRecord = HOMItemStateStore::ItemStateRecord;

// A text in a fixed 250-byte field, zero-filled.
std::string Field(const std::string& text) { return text + std::string(250 - text.size(), '\0'); }
// A length byte counting the terminating zero, then the text and its zero; one zero byte when empty.
std::string Text(const std::string& text) {
  if (text.empty()) return std::string(1, '\0');
  // The length is a single byte, so a text may have at most 254 bytes here. "open" gives 05 6F 70
  // 65 6E 00.
  return std::string(1, static_cast<char>(text.size() + 1)) + text + std::string(1, '\0');
}

// One record of the given version: flags active, visible, hint, sparkle, removed, glow as
// 1 0 1 0 1 0; x 0.25, y 0.5, rotation 30; the parameters from version 8, the layer from 9.
std::string RecordBytes(int version, const std::string& key, const std::string& state, const std::string& params,
                        const std::string& layer) {
  // Three fields of 250 bytes put the flags at byte 750, the floats at 756 and the state text at
  // 768. A text must not exceed 250 bytes, or the fill count in Field would wrap round to a huge
  // number.
  std::string bytes = Field(key) + Field("hall") + Field("grab");
  // The explicit length keeps the zero bytes; without it the string would end after the first
  // flag.
  bytes += std::string("\x01\x00\x01\x00\x01\x00", 6);
  // Little-endian floats: 0x3E800000 is 0.25, 0x3F000000 is 0.5 and 0x41F00000 is 30.
  bytes += std::string("\x00\x00\x80\x3E", 4) + std::string("\x00\x00\x00\x3F", 4) + std::string("\x00\x00\xF0\x41", 4);
  bytes += Text(state);
  if (version >= 8) bytes += Text(params);
  if (version >= 9) bytes += layer;
  return bytes;
}

const std::string kLayerTwelve("\x0C\x00\x00\x00", 4);
// Little-endian 0xFFFFFC19, which is -999 as a signed 32-bit number.
const std::string kNoLayer("\x19\xFC\xFF\xFF", 4);  // -999

// The version is the lowest byte of the tag and the count is little-endian, so version 9 with two
// records gives 09 53 54 49 02 00 00 00. The count has to fit in one byte.
std::string Header(int version, int count) {
  return std::string(1, static_cast<char>(version)) + "STI" + std::string(1, static_cast<char>(count)) +
         std::string(3, '\0');
}

constexpr const char* kConformanceItems = R"({
  { Name = "door", IsVisible = true, IsActive = true },
  { Name = "lamp", IsVisible = true, IsActive = true, Cursor = "hand" },
})";

class HOMItemStateStoreConformanceTest : public ::testing::Test {
 protected:
  // The item table and the current store must be in place before Make runs, since initialising an
  // item looks up its record in the current store.
  HOMItemStateStoreConformanceTest() {
    items_ = data_.Read<hom::ItemData>(kConformanceItems);
    hom::HOMItem::UseItemTable(items_.get());
    HOMItemStateStore::SetCurrent(&store_);
    hall_.Name = "hall";
    room_.SetInfo(&hall_);
    room_.SetPixelSize(800, 600);
  }
  ~HOMItemStateStoreConformanceTest() override {
    // The items go first, while the store and the item table they were made with are still set.
    made_.clear();
    HOMItemStateStore::SetCurrent(nullptr);
    hom::HOMItem::UseItemTable(nullptr);
  }

  FakeItem& Make(const std::string& name) {
    made_.push_back(std::make_unique<FakeItem>(&room_));
    // In the 800 by 600 room these pixels come to position 0.1, 0.1 and size 0.2, 0.2. The 5 is
    // the laid-out layer, which a stored one may replace.
    made_.back()->Init(name, "", 80, 60, 160, 120, 5, "");
    return *made_.back();
  }
  bool Read(const std::string& bytes) {
    vfs::FileData data;
    FillFileData(data, bytes);
    return store_.ReadChunk(data);
  }
  std::string Written() {
    util::MemoryFile file;
    file.Open();
    // EXPECT and not ASSERT, because an ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(store_.WriteChunk(file));
    return std::string(reinterpret_cast<const char*>(file.GetBuffer()), file.GetSize());
  }

  hom::HOMSysOpt options_;
  DataFolder data_;
  LogCapture log_;
  ScopedKeywordStore keywords_;
  std::unique_ptr<hom::ItemData> items_;
  HOMItemStateStore store_;
  hom::RoomInfo hall_;
  hom::HOMRoom room_;
  std::vector<std::unique_ptr<FakeItem>> made_;
};

TEST_F(HOMItemStateStoreConformanceTest, GoldenChunksOfVersionsSevenToNineReadAsLaidOutAndTheFirstOfAKeyStays) {
  for (int version : {7, 8, 9}) {
    SCOPED_TRACE(version);
    // The two keys differ only in case and so name the same record. The second has another state,
    // parameter text and layer, so a later record overwriting the first would show in the checks
    // below.
    const std::string chunk = Header(version, 2) + RecordBytes(version, "hall_door", "open", "kind", kLayerTwelve) +
                              RecordBytes(version, "HALL_DOOR", "shut", "other", kNoLayer);
    ASSERT_TRUE(Read(chunk));
    ASSERT_EQ(store_.Count(), 1u);
    const StateRecord& door = *store_.Find("hall_door");
    EXPECT_EQ(door.key, "hall_door");
    EXPECT_EQ(door.roomName, "hall");
    EXPECT_EQ(door.cursor, "grab");
    // The flags alternate, so two neighbours read in the wrong order would fail here. The fourth
    // byte lands in glint and the fifth in deleted.
    EXPECT_EQ((std::vector<bool>{door.active, door.visible, door.hint, door.glint, door.deleted, door.glow}),
              (std::vector<bool>{true, false, true, false, true, false}));
    EXPECT_FLOAT_EQ(door.position.x, 0.25f);
    EXPECT_FLOAT_EQ(door.position.y, 0.5f);
    EXPECT_FLOAT_EQ(door.rotation, 30.0f);
    EXPECT_EQ(door.stateText, "open");
    // Version 7 has no parameter bytes, so the text is empty, and below version 9 the layer is the
    // "none" marker.
    EXPECT_EQ(door.extraText, version >= 8 ? "kind" : "");
    EXPECT_EQ(door.layer, version >= 9 ? 12 : HOMItemStateStore::kNoLayer);
  }
  // What version 9 reads it writes back byte for byte.
  const std::string single = Header(9, 1) + RecordBytes(9, "hall_door", "open", "kind", kLayerTwelve);
  ASSERT_TRUE(Read(single));
  EXPECT_EQ(Written(), single);
}

TEST_F(HOMItemStateStoreConformanceTest, ForeignOrLaterChunksTouchNothingAndAShortOneKeepsWhatWasRead) {
  ASSERT_TRUE(Read(Header(9, 1) + RecordBytes(9, "hall_lamp", "", "", kNoLayer)));
  // The first header has a version one above the newest, the second a wrong last tag letter. Both
  // must be refused before the store is emptied, so the lamp read above has to survive.
  for (const std::string& header : {Header(10, 0), std::string("\x09STJ\x00\x00\x00\x00", 8)}) {
    EXPECT_FALSE(Read(header));
    EXPECT_NE(store_.Find("hall_lamp"), nullptr);
  }
  const std::string whole = RecordBytes(9, "hall_door", "open", "", kLayerTwelve);
  // Byte 700 lies inside the cursor field, which runs from 500 to 749, so the key and the room are
  // complete but the record is not.
  const std::string cut = RecordBytes(9, "hall_gate", "open", "", kLayerTwelve).substr(0, 700);
  EXPECT_FALSE(Read(Header(9, 2) + whole + cut));
  // The header promised two records. The whole one stays although the read reports failure, and
  // the cut one leaves no entry.
  EXPECT_EQ(store_.Count(), 1u);
  EXPECT_NE(store_.Find("hall_door"), nullptr);
  EXPECT_EQ(store_.Find("hall_lamp"), nullptr);  // emptied once the tag was valid
}

TEST_F(HOMItemStateStoreConformanceTest, ChangingFieldsOfAnItemWithoutARecordCapturesTheWholeItem) {
  FakeItem& lamp = Make("lamp");
  // Making the item may not leave a record behind for this test, because with one SetItemFlags
  // would change its fields instead of capturing the item.
  store_.Clear();
  HOMItemStateStore::FlagChange change;
  change.visible = 0;
  change.cursor = "other";
  change.stateText = "lit";
  store_.SetItemFlags(lamp, change);
  const StateRecord* record = store_.Find("hall_lamp");
  ASSERT_NE(record, nullptr);
  // The change asked for hidden, "other" and "lit", but the record shows the item as it stands:
  // visible, with its own cursor and no state text.
  EXPECT_TRUE(record->visible);
  EXPECT_EQ(record->cursor, lamp.GetCursor());
  EXPECT_EQ(record->stateText, "");
  EXPECT_EQ(record->roomName, "hall");
  EXPECT_FLOAT_EQ(record->position.x, lamp.GetPosition(hom::Placement::kAbsolute).x);
  EXPECT_EQ(record->layer, HOMItemStateStore::kNoLayer);
}

TEST_F(HOMItemStateStoreConformanceTest, AStoredLayerIsTheItemsOwnFromThenOnAndTheMarkerLeavesItAlone) {
  const struct {
    // A reference is enough, as both layer strings are constants of the namespace and outlive the
    // table.
    const std::string& layer;
    int expected;
    int32_t recorded;
  } cases[] = {{kNoLayer, 5, HOMItemStateStore::kNoLayer}, {kLayerTwelve, 12, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    ASSERT_TRUE(Read(Header(9, 1) + RecordBytes(9, "hall_door", "", "", c.layer)));
    FakeItem& door = Make("door");
    EXPECT_EQ(door.GetLayer(), c.expected);
    // Recording again shows whether the item took the layer over. With the marker it stays on 5
    // and the record still says "none"; with 12 the item itself now supplies the 12.
    store_.RecordItem(door);
    EXPECT_EQ(store_.Find("hall_door")->layer, c.recorded);
  }
}

TEST_F(HOMItemStateStoreConformanceTest, RestoringSavesOnlyAboveLevelFourAndNeverWhileTheRoomLoads) {
  const struct {
    int level;
    bool loading;
    int saves;
  } cases[] = {{5, true, 0}, {5, false, 1}, {4, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // Without a record there would be nothing to restore, and the save counts would say nothing
    // about restoring.
    ASSERT_TRUE(Read(Header(9, 1) + RecordBytes(9, "hall_door", "", "", kNoLayer)));
    keywords_.Hooks().autosaveLevel = c.level;
    room_.SetLoading(c.loading);
    // Taken after the read, so that only saves caused by making the item are counted.
    const int before = keywords_.SaveCount();
    Make("door");
    EXPECT_EQ(keywords_.SaveCount() - before, c.saves);
  }
  room_.SetLoading(false);
}

}  // namespace
