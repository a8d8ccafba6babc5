// The family save records: their payload bytes and damaged payloads, the swap pieces put back
// (and the ways that fails), the colour-drop keys, the sequencer step and links round with their
// family checks, and the trace-line segment.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/log.h"
#include "core/vfs.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/familybases/hom_family_save_kinds.h"
#include "hom/familybases/hom_minigame_colordrop_savedata.h"
#include "hom/familybases/hom_minigame_dropbase.h"
#include "hom/familybases/hom_minigame_int_savedata.h"
#include "hom/familybases/hom_minigame_timer_savedata.h"
#include "hom/familybases/hom_minigame_links_savedata.h"
#include "hom/familybases/hom_minigame_sequencer.h"
#include "hom/familybases/hom_minigame_sequencer_savedata.h"
#include "hom/familybases/hom_minigame_swap_savedata.h"
#include "hom/familybases/hom_minigame_traceline_savedata.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_save_kinds.h"
#include "hom/minigame/hom_minigame_save_store.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "tests/support/byte_image.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_item_anim.h"
#include "tests/support/probe_minigame_save.h"
#include "tests/support/probe_save_families.h"
#include "tests/support/recording_graphics.h"

namespace {

// The fixed width of a text in the saved bytes. One byte goes to the closing zero, so at most 249
// characters survive.
constexpr size_t kFamilyTextField = 250;
// The text a failed assertion leaves in the log; tests count it to see that a check fired.
constexpr const char* kProgrammerAssert = "--- PROGRAMMER ASSERT!!! ---";

using SwapEntry = hom::HOMSwapSaveData::SwapEntry;
using ColorEntry = hom::HOMColorDropSaveData::ColorEntry;

// Runs a payload writer on a memory file and returns the bytes. The check is an EXPECT because
// gtest's ASSERT macros cannot be used in a function that returns a value.
std::string WrittenBy(hom::MinigameSaveWriter write, hom::AbstractMinigameSave& record) {
  util::MemoryFile file;
  file.Open();
  EXPECT_TRUE(write(file, record));
  return WrittenBytes(file);
}

// Returns the reader's own verdict. After false the record may hold anything, so callers should
// not rely on its content.
bool ReadBy(hom::MinigameSaveReader read, const std::string& bytes, hom::AbstractMinigameSave& record) {
  vfs::FileData data;
  FillFileData(data, bytes);
  return read(data, record);
}

// Makes a record through its kind's creator, as the save code would, with a placeholder kind name.
template <typename Record>
std::unique_ptr<Record> Made(hom::MinigameSaveCreator create, hom::MinigameSaveReader read,
                             hom::MinigameSaveWriter write) {
  std::unique_ptr<hom::AbstractMinigameSave> made = create("kind", read, write);
  // The cast is unchecked: the caller must name the class that the creator really makes. Ownership
  // passes straight from one pointer to the other.
  return std::unique_ptr<Record>(static_cast<Record*>(made.release()));
}

std::unique_ptr<hom::HOMSwapSaveData> SwapRecord() {
  return Made<hom::HOMSwapSaveData>(&hom::HOMSwapSaveData::Create, &hom::HOMSwapSaveData::Read,
                                    &hom::HOMSwapSaveData::Write);
}

std::unique_ptr<hom::HOMColorDropSaveData> ColorRecord() {
  return Made<hom::HOMColorDropSaveData>(&hom::HOMColorDropSaveData::Create, &hom::HOMColorDropSaveData::Read,
                                         &hom::HOMColorDropSaveData::Write);
}

// The int records differ in their class and creator but share one reader and one writer.
template <typename Record>
std::unique_ptr<Record> IntRecord(int32_t value) {
  auto record = Made<Record>(&Record::Create, &hom::ReadIntSaveData, &hom::WriteIntSaveData);
  record->value = value;
  return record;
}

// One swap entry's 278 bytes.
ByteImage& SwapEntryBytes(ByteImage& image, const std::string& name, float x, float y, int32_t slot,
                          int32_t waypoint, float angle, int32_t step, int32_t home) {
  // 250 bytes of name and seven values of 4 bytes make 278. The order of the calls is the order in
  // the payload.
  return image.Field(name, kFamilyTextField).F32(x).F32(y).I32(slot).I32(waypoint).F32(angle).I32(step).I32(home);
}

// ---- payloads ----

TEST(FamilySavePayloadTest, IntRecordsWriteTheirValueAloneAndReadItBack) {
  // Four different bytes reveal the byte order: the lowest, 04, comes first.
  const auto links = IntRecord<hom::HOMLinksSaveData>(0x01020304);
  EXPECT_EQ(WrittenBy(&hom::WriteIntSaveData, *links), std::string("\x04\x03\x02\x01", 4));
  const auto sequencer = IntRecord<hom::HOMSequencerSaveData>(-2);
  EXPECT_EQ(WrittenBy(&hom::WriteIntSaveData, *sequencer), ByteImage().I32(-2).Bytes());

  const auto timer = IntRecord<hom::HOMTimerSaveData>(3);
  // The length is given because the text contains zero bytes, at which a plain conversion to a
  // string would stop.
  EXPECT_EQ(WrittenBy(&hom::WriteIntSaveData, *timer), std::string("\x03\x00\x00\x00", 4));
  // 258 is 02 01 00 00 in bytes, so a reader that took just the first byte would answer 2.
  EXPECT_TRUE(ReadBy(&hom::ReadIntSaveData, ByteImage().I32(258).Bytes(), *timer));
  EXPECT_EQ(timer->value, 258);
  // One byte short of an int.
  EXPECT_FALSE(ReadBy(&hom::ReadIntSaveData, std::string("\x01\x02\x03", 3), *timer));

  const auto traceLine = IntRecord<hom::HOMTraceLineSaveData>(0);
  EXPECT_TRUE(ReadBy(&hom::ReadIntSaveData, ByteImage().I32(77).Bytes(), *traceLine));
  EXPECT_EQ(traceLine->value, 77);
  EXPECT_FALSE(ReadBy(&hom::ReadIntSaveData, std::string("\x01\x02\x03", 3), *traceLine));
  // The int payload belongs to int records only.
  const auto swap = SwapRecord();
  // The four bytes are complete, so the refusal comes from the class of the record and not from
  // the data.
  EXPECT_FALSE(ReadBy(&hom::ReadIntSaveData, ByteImage().I32(1).Bytes(), *swap));
}

TEST(FamilySavePayloadTest, SwapEntriesAre278BytesEachAfterTheCount) {
  const auto record = SwapRecord();
  // Without entries the payload is the count alone, four zero bytes.
  EXPECT_EQ(WrittenBy(&hom::HOMSwapSaveData::Write, *record), std::string(4, '\0'));

  // Longer than the field: the writer keeps the first 249 characters and still closes the text
  // with a zero.
  const std::string longName(300, 'n');
  record->entries = {{"tile_a", Vec2(0.25f, 0.5f), 2, -1, 90.0f, 3, 1},
                     {longName, Vec2(-1.0f, 2.0f), 0, 7, -45.5f, -1, 4}};
  const std::string written = WrittenBy(&hom::HOMSwapSaveData::Write, *record);
  ByteImage expected;
  expected.U32(2);
  SwapEntryBytes(expected, "tile_a", 0.25f, 0.5f, 2, -1, 90.0f, 3, 1);
  SwapEntryBytes(expected, std::string(249, 'n'), -1.0f, 2.0f, 0, 7, -45.5f, -1, 4);
  // 4 + 2 * 278 = 560 bytes.
  ASSERT_EQ(written.size(), 4u + 2 * 278u);
  EXPECT_EQ(written, expected.Bytes());

  const auto read = SwapRecord();
  // An older entry that the reader must replace; if it appended, the size below would be 3.
  read->entries.push_back({});
  ASSERT_TRUE(ReadBy(&hom::HOMSwapSaveData::Read, written, *read));
  ASSERT_EQ(read->entries.size(), 2u);
  EXPECT_EQ(read->entries[0].name, "tile_a");
  EXPECT_EQ(read->entries[0].waypoint, -1);
  EXPECT_EQ(read->entries[1].name, std::string(249, 'n'));
  EXPECT_EQ(read->entries[1].position.x, -1.0f);
  EXPECT_EQ(read->entries[1].waypoint, 7);
  EXPECT_EQ(read->entries[1].baseAngle, -45.5f);
  EXPECT_EQ(read->entries[1].rotationStep, -1);
  EXPECT_EQ(read->entries[1].homeSlot, 4);
}

TEST(FamilySavePayloadTest, ColourEntriesAre500BytesEachAfterTheCount) {
  const auto record = ColorRecord();
  // An empty colour still takes up its full field, so each entry keeps its 500 bytes, and the long
  // colour is cut to 249 characters.
  record->entries = {{"pot", ""}, {"vase", std::string(260, 'r')}};
  const std::string written = WrittenBy(&hom::HOMColorDropSaveData::Write, *record);
  const std::string expected = ByteImage()
                                   .U32(2)
                                   .Field("pot", kFamilyTextField)
                                   .Field("", kFamilyTextField)
                                   .Field("vase", kFamilyTextField)
                                   .Field(std::string(249, 'r'), kFamilyTextField)
                                   .Bytes();
  // 4 + 2 * 500 = 1004 bytes.
  ASSERT_EQ(written.size(), 4u + 2 * 500u);
  EXPECT_EQ(written, expected);

  const auto read = ColorRecord();
  ASSERT_TRUE(ReadBy(&hom::HOMColorDropSaveData::Read, written, *read));
  ASSERT_EQ(read->entries.size(), 2u);
  EXPECT_EQ(read->entries[0].item, "pot");
  EXPECT_EQ(read->entries[0].colour, "");
  EXPECT_EQ(read->entries[1].colour, std::string(249, 'r'));
}

// Each reader starts from a record holding an older entry, which a successful read replaces.
TEST(FamilySavePayloadTest, DamagedListPayloadsFailTheirReader) {
  ByteImage oneSwap;
  oneSwap.U32(1);
  SwapEntryBytes(oneSwap, "tile", 0, 0, 0, -1, 0, 0, 0);
  // Fills the whole field with text and leaves no room for the closing zero, which the readers
  // insist on.
  const std::string unterminated(kFamilyTextField, 'x');
  const ByteImage twoColours =
      ByteImage().U32(2).Field("a", 250).Field("red", 250).Field("b", 250).Field("blue", 250);
  // The count is taken as signed: 0xFFFFFFFF is -1 and reads as an empty list, while 0x7FFFFFFF is
  // a huge positive number and fails once the data runs out. The first cut leaves 804 bytes: 504
  // for the count and the first entry, 250 for the second item and 50 of its colour. The entries
  // column counts for successful reads alone.
  const struct {
    const char* what;
    bool swap;
    std::string bytes;
    bool read;
    size_t entries;
  } cases[] = {
      {"colour: cut inside the second text field", false, ByteImage(twoColours).Cut(4 + 500 + 300).Bytes(), false, 0},
      {"colour: an item field without its zero", false, ByteImage().U32(1).Raw(unterminated).Field("red", 250).Bytes(),
       false, 0},
      {"colour: a colour field without its zero", false, ByteImage().U32(1).Field("a", 250).Raw(unterminated).Bytes(),
       false, 0},
      {"colour: a count far beyond the data", false, ByteImage().U32(0x7FFFFFFF).Field("a", 250).Bytes(), false, 0},
      {"colour: a negative count", false, ByteImage().U32(0xFFFFFFFF).Bytes(), true, 0},
      {"colour: a zero count", false, ByteImage().U32(0).Bytes(), true, 0},
      {"colour: no count", false, ByteImage().U16(1).Bytes(), false, 0},
      {"colour: two entries", false, twoColours.Bytes(), true, 2},
      {"swap: cut inside the home slot", true, ByteImage(oneSwap).Cut(oneSwap.Size() - 1).Bytes(), false, 0},
      {"swap: a name field without its zero", true,
       ByteImage().U32(1).Raw(unterminated).F32(0).F32(0).I32(0).I32(-1).F32(0).I32(0).I32(0).Bytes(), false, 0},
      {"swap: a negative count", true, ByteImage().U32(0x80000000).Bytes(), true, 0},
      {"swap: one entry", true, oneSwap.Bytes(), true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.swap) {
      const auto record = SwapRecord();
      // This older entry makes a successful read of a zero or negative count visible, since the
      // list must end up empty.
      record->entries.push_back({});
      EXPECT_EQ(ReadBy(&hom::HOMSwapSaveData::Read, c.bytes, *record), c.read);
      // After a failed read the entries are left unchecked, as the reader does not promise their
      // state.
      if (c.read) {
        EXPECT_EQ(record->entries.size(), c.entries);
      }
    } else {
      const auto record = ColorRecord();
      // Plays the same part as the older swap entry above.
      record->entries.push_back({"old", "old"});
      EXPECT_EQ(ReadBy(&hom::HOMColorDropSaveData::Read, c.bytes, *record), c.read);
      if (c.read) {
        EXPECT_EQ(record->entries.size(), c.entries);
      }
    }
  }
}

// A damaged family payload fails the whole mini-game section's load.
TEST(FamilySavePayloadTest, ACutColourPayloadFailsTheSectionLoad) {
  LogCapture log;
  hom::HOMMinigameSaveStore store;
  hom::HOMMinigameSaveKinds kinds;
  hom::AddFamilySaveKinds(kinds);
  // The store can read a kind's payload once that kind is registered with it, so this comes before
  // the first Load.
  ASSERT_TRUE(kinds.RegisterWith("colordrop", store));
  // The cut leaves 764 bytes: 504 for the count and the first entry, 250 for the second item, and
  // 10 of the 250 bytes of its colour.
  const std::string payload =
      ByteImage().U32(2).Field("a", 250).Field("red", 250).Field("b", 250).Field("bl", 250).Cut(4 + 500 + 260).Bytes();
  const std::string whole = ByteImage().U32(1).Field("a", 250).Field("red", 250).Bytes();
  // The damaged payload goes first, so the second pass also shows that the same store can load
  // after a failure. The record looked up below comes from that second pass.
  for (const auto& [bytes, loads] : {std::pair{payload, false}, std::pair{whole, true}}) {
    vfs::FileData data;
    MinigameSectionImage().Header(1).Record("colordrop", "paints", 0, bytes).Into(data);
    EXPECT_EQ(store.Load(data), loads);
    // The first entry of the cut payload was whole, yet no part of the record is kept.
    EXPECT_EQ(store.GetRecordCount(), loads ? 1u : 0u);
  }
  // The dynamic cast proves that the store made the class belonging to the kind, not just some
  // record under this key.
  auto* loaded = dynamic_cast<hom::HOMColorDropSaveData*>(store.FindRecord("colordrop_paints_1"));
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->entries.size(), 1u);
  EXPECT_EQ(loaded->entries[0].colour, "red");
}

// ---- the kinds ----

TEST(FamilySaveKindsTest, EachKindMakesItsRecordClassWithItsPayload) {
  hom::HOMMinigameSaveKinds kinds;
  hom::AddFamilySaveKinds(kinds);
  // Several kinds share a class: "musicnotes", "password" and "itemstates" save a sequencer step,
  // and "pictureswap" and "partswap" save swap pieces.
  const struct {
    const char* kind;
    hom::MinigameSaveCreator creator;
    hom::MinigameSaveReader reader;
  } cases[] = {
      {"colordrop", &hom::HOMColorDropSaveData::Create, &hom::HOMColorDropSaveData::Read},
      {"timer", &hom::HOMTimerSaveData::Create, &hom::ReadIntSaveData},
      {"traceline", &hom::HOMTraceLineSaveData::Create, &hom::ReadIntSaveData},
      {"musicnotes", &hom::HOMSequencerSaveData::Create, &hom::ReadIntSaveData},
      {"password", &hom::HOMSequencerSaveData::Create, &hom::ReadIntSaveData},
      {"itemstates", &hom::HOMSequencerSaveData::Create, &hom::ReadIntSaveData},
      {"untangle", &hom::HOMLinksSaveData::Create, &hom::ReadIntSaveData},
      {"pictureswap", &hom::HOMSwapSaveData::Create, &hom::HOMSwapSaveData::Read},
      {"partswap", &hom::HOMSwapSaveData::Create, &hom::HOMSwapSaveData::Read},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const hom::MinigameSaveRegistration* offered = kinds.Find(c.kind);
    ASSERT_NE(offered, nullptr);
    // Functions are compared by address, so a kind wired to another family's creator is noticed
    // without making a record.
    EXPECT_EQ(offered->creator, c.creator);
    EXPECT_EQ(offered->reader, c.reader);
  }
}

// ---- swap records ----

// A 800 × 600 room with the tiles "a", "b" and "c", the item list "tiles" of three slots and the
// layout "board" whose waypoint 7 turns by 90 degrees.
class SwapSaveTest : public ::testing::Test {
 protected:
  SwapSaveTest() {
    room_.SetPixelSize(800, 600);
    for (const char* name : {"a", "b", "c"}) {
      auto item = std::make_unique<FakeItem>(&room_);
      item->Init(name, "", 0, 0, 50, 50, 1, "");
      // Inactive from the start, so that an active tile after a restore was switched on by that
      // restore.
      item->SetActive(false);
      room_.AddItem(std::move(item));
    }
    lists_ = data_.Read<hom::ItemListData>(
        R"({ { Name = "tiles", Item = "a" }, { Name = "tiles", Item = "b" }, { Name = "tiles", Item = "c" } })");
    // The table is shared by the whole program through a raw pointer. It is installed before the
    // game is made, because the game takes its item list from it.
    hom::RoomTables::UseItemLists(lists_.get());
    // Writes the file without loading it; a test that needs waypoints calls LoadLayout("board")
    // itself.
    data_.Write("layouts/board.lua", "Waypoints = { { UID = 7, Pos = { 0.5, 0.5 }, Rot = 90 } }");
    record_.Name = "tiles";
    record_.ItemList = "tiles";
    game_ = std::make_unique<ProbeSwapGame>(&room_, &record_);
  }
  ~SwapSaveTest() override {
    // The game goes first, since its pieces point to entries of the list that is about to be
    // withdrawn.
    game_.reset();
    hom::RoomTables::UseItemLists(nullptr);
  }

  hom::HOMItem* Item(const std::string& name) const { return room_.FindItem(name, hom::NeighbourSearch::kThisRoom); }
  // Gives the address of the entry inside the game's list, which is what a piece stores. The index
  // is not checked; 0 to 2 are valid here.
  const hom::ItemListEntry* Slot(int index) const { return &game_->GetItemList()->Entries[index]; }

  RecordingGraphics graphics_{800, 600};
  LogCapture log_;
  RecordingItemStore store_;
  DataFolder data_;
  hom::HOMRoom room_;
  hom::MinigameInfo record_;
  std::unique_ptr<hom::ItemListData> lists_;
  std::unique_ptr<ProbeSwapGame> game_;
};

// Without a layout: an entry without a waypoint never needs one.
TEST_F(SwapSaveTest, RestoredPiecesStandInTheirSlotsAtTheirPositionsAndRotations) {
  ASSERT_EQ(game_->GetLayout(), nullptr);
  // A leftover piece that the restore has to drop, as two pieces and not three are expected.
  game_->pieces.push_back(std::make_unique<hom::HOMSwapPiece>());
  const auto record = SwapRecord();
  // The fields are name, position, slot, waypoint, angle, rotation step and home slot. "A" finds
  // the tile "a", because the room looks names up without regard to case.
  record->entries = {{"c", Vec2(0.25f, 0.5f), 0, -1, 30.0f, 2, 2}, {"A", Vec2(0.75f, 0.1f), 2, -1, 0.0f, 1, 0}};
  ASSERT_TRUE(record->Restore(game_.get()));
  ASSERT_EQ(game_->pieces.size(), 2u);
  const hom::HOMSwapPiece& first = *game_->pieces[0];
  EXPECT_EQ(first.item.Get(), Item("c"));
  // Tile "c" now stands in the first slot, which the list gives to "a". The entry tells where a
  // piece stands, and its slot number, 2, tells where it belongs.
  EXPECT_EQ(first.entry, Slot(0));
  EXPECT_EQ(first.waypoint, nullptr);
  EXPECT_EQ(first.slotAngle, 30.0f);
  EXPECT_EQ(first.rotationStep, 2);
  EXPECT_EQ(first.slot, 2);
  EXPECT_EQ(game_->pieces[1]->item.Get(), Item("a"));
  EXPECT_EQ(game_->pieces[1]->entry, Slot(2));
  EXPECT_TRUE(Item("c")->IsActive());
  EXPECT_TRUE(Item("a")->IsActive());
  // No saved entry names "b", so it is left as it was.
  EXPECT_FALSE(Item("b")->IsActive());
  EXPECT_EQ(Item("c")->GetPosition(hom::Placement::kAbsolute), Vec2(0.25f, 0.5f));
  EXPECT_EQ(Item("a")->GetPosition(hom::Placement::kAbsolute), Vec2(0.75f, 0.1f));
  // The game is told to turn each piece by its saved step, in the order of the entries.
  EXPECT_EQ(game_->journal, (std::vector<std::string>{"rotate c 2", "rotate a 1"}));

  // Captured again, the game gives the same entries.
  const auto captured = SwapRecord();
  ASSERT_TRUE(captured->Capture(game_.get()));
  ASSERT_EQ(captured->entries.size(), 2u);
  EXPECT_EQ(captured->entries[0].name, "c");
  EXPECT_EQ(captured->entries[0].slot, 0);
  EXPECT_EQ(captured->entries[0].position, Vec2(0.25f, 0.5f));
  // The name is taken from the item, so the saved "A" comes back as "a".
  EXPECT_EQ(captured->entries[1].name, "a");
  EXPECT_EQ(captured->entries[1].slot, 2);
  EXPECT_EQ(captured->entries[1].rotationStep, 1);
}

TEST_F(SwapSaveTest, AnEmptyRecordLeavesNoPieces) {
  game_->pieces.push_back(std::make_unique<hom::HOMSwapPiece>());
  const auto record = SwapRecord();
  // An empty list is a valid save: the old piece goes and the restore succeeds.
  EXPECT_TRUE(record->Restore(game_.get()));
  EXPECT_TRUE(game_->pieces.empty());
}

TEST_F(SwapSaveTest, APieceOnAWaypointKeepsItAndItsUID) {
  game_->LoadLayout("board");
  ASSERT_NE(game_->GetLayout(), nullptr);
  hom::HOMLayoutWaypoint* waypoint = game_->GetLayout()->FindWaypoint(7);
  ASSERT_NE(waypoint, nullptr);
  const auto record = SwapRecord();
  // The fourth field is the waypoint's UID and not an index; the layout has a single waypoint,
  // with UID 7.
  record->entries = {{"b", Vec2(0.5f, 0.5f), 1, 7, 90.0f, 0, 1}};
  ASSERT_TRUE(record->Restore(game_.get()));
  ASSERT_EQ(game_->pieces.size(), 1u);
  // The piece holds the layout's own waypoint object, so the layout must stay loaded while the
  // piece exists.
  EXPECT_EQ(game_->pieces[0]->waypoint, waypoint);
  const auto captured = SwapRecord();
  ASSERT_TRUE(captured->Capture(game_.get()));
  ASSERT_EQ(captured->entries.size(), 1u);
  // Capture turns the pointer back into the UID, which still has a meaning in a later session.
  EXPECT_EQ(captured->entries[0].waypoint, 7);
  EXPECT_EQ(captured->entries[0].baseAngle, 90.0f);
}

// A good entry comes first: its piece stays when the next one fails.
TEST_F(SwapSaveTest, AnEntryThatCannotBeFoundFailsTheRestore) {
  // With the layout loaded, the waypoint case fails because UID 99 is missing and not because
  // there is no layout.
  game_->LoadLayout("board");
  const SwapEntry good{"a", Vec2(0.1f, 0.1f), 0, -1, 0.0f, 0, 0};
  // The list has the slots 0 to 2, so 3 is the first one past its end. Each row is wrong in one
  // field alone, which ties the message to that field.
  const struct {
    const char* what;
    SwapEntry bad;
    std::string error;
  } cases[] = {
      {"a slot past the list", {"b", Vec2(), 3, -1, 0, 0, 0},
       "Failed to resume minigame due to invalid itemlist node index 3 !!"},
      {"a negative slot", {"b", Vec2(), -1, -1, 0, 0, 0},
       "Failed to resume minigame due to invalid itemlist node index -1 !!"},
      {"an item the room lacks", {"zz", Vec2(), 1, -1, 0, 0, 0},
       "Failed to resume minigame due to missing item 'zz' !!"},
      {"a waypoint the layout lacks", {"b", Vec2(), 1, 99, 0, 0, 0},
       "Failed to resume minigame due to missing waypoint 99 !!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log_.Clear();
    // The cases share one game, so its journal has to be emptied between them.
    game_->journal.clear();
    const auto record = SwapRecord();
    record->entries = {good, c.bad};
    EXPECT_FALSE(record->Restore(game_.get()));
    EXPECT_TRUE(log_.Contains(MSG_ERROR, c.error));
    // One piece in each round also shows that the restore dropped the piece left by the case
    // before.
    ASSERT_EQ(game_->pieces.size(), 1u);
    EXPECT_EQ(game_->pieces[0]->item.Get(), Item("a"));
    // The bad entry is refused before its piece is turned, so the journal holds the good one
    // alone.
    EXPECT_EQ(game_->journal, std::vector<std::string>{"rotate a 0"});
  }
}

TEST_F(SwapSaveTest, CaptureFailsForAPieceOutsideTheItemList) {
  // An entry outside the game's list has no index that could be saved, so the whole capture fails.
  const hom::ItemListEntry stranger;
  auto piece = std::make_unique<hom::HOMSwapPiece>();
  piece->item = Item("a");
  piece->entry = &stranger;
  game_->pieces.push_back(std::move(piece));
  const auto record = SwapRecord();
  EXPECT_FALSE(record->Capture(game_.get()));

  // A piece without an item or an entry is left out.
  game_->pieces.back()->entry = nullptr;
  auto placed = std::make_unique<hom::HOMSwapPiece>();
  placed->item = Item("b");
  placed->entry = Slot(1);
  game_->pieces.push_back(std::move(placed));
  // The first piece now has an item but no entry and is skipped, where the unknown entry before
  // made the capture fail.
  ASSERT_TRUE(record->Capture(game_.get()));
  ASSERT_EQ(record->entries.size(), 1u);
  EXPECT_EQ(record->entries[0].name, "b");
}

// ---- colour-drop records ----

// A drop family binding each piece to the room item of its entry's name; it journals the keys
// it applies as "apply <piece index> <key>".
class ProbeColorDropGame : public hom::HOMMinigameDropBase {
 public:
  // Setup is called here and not left to the base constructor: virtual calls made while a base is
  // being constructed would not reach the overrides of this class.
  ProbeColorDropGame(hom::HOMRoom* room, const hom::MinigameInfo* record) : HOMMinigameDropBase(room) {
    Setup(record);
  }

  // Entries with the same item name bind to the same room item, as both "t1" entries do. False
  // reports a name that the room lacks.
  bool BindItem(DropEntry* entry) override {
    entry->item = GetRoom()->FindItem(entry->listEntry->Item, hom::NeighbourSearch::kThisRoom);
    return entry->item.Get() != nullptr;
  }
  // Finds the piece's index by comparing addresses, since names are not unique. It sets the key
  // but does not judge it; whether a piece is correct is decided in the base class.
  void ApplyKey(DropEntry* entry, const std::string& key) override {
    entry->current = key;
    for (size_t i = 0; i < GetEntries().size(); ++i) {
      if (GetEntries()[i].get() == entry) journal.push_back("apply " + std::to_string(i) + " " + key);
    }
  }
  void RenderSelected(DropEntry*, const Vec2&, float) override {}

  std::vector<std::string> journal;
};

// Pieces: the red pot (a source), "t1" needing red, "t2" needing blue, and "t1" listed again
// needing green.
class ColorDropSaveTest : public ::testing::Test {
 protected:
  ColorDropSaveTest() {
    room_.SetPixelSize(800, 600);
    for (const char* name : {"redpot", "t1", "t2"}) {
      auto item = std::make_unique<FakeItem>(&room_);
      item->Init(name, "", 0, 0, 50, 50, 1, "");
      room_.AddItem(std::move(item));
    }
    // "src[red]" makes a source that gives out red; a plain colour makes a target that needs it.
    lists_ = data_.Read<hom::ItemListData>(R"({
      { Name = "paints", Item = "redpot", CustomData = "src[red]" },
      { Name = "paints", Item = "t1", CustomData = "red" },
      { Name = "paints", Item = "t2", CustomData = "blue" },
      { Name = "paints", Item = "t1", CustomData = "green" },
    })");
    hom::RoomTables::UseItemLists(lists_.get());
    record_.Name = "paints";
    record_.ItemList = "paints";
    game_ = std::make_unique<ProbeColorDropGame>(&room_, &record_);
  }
  ~ColorDropSaveTest() override {
    // The game goes before the list that its entries point to.
    game_.reset();
    hom::RoomTables::UseItemLists(nullptr);
    // The animation factory is shared between tests, so what was registered in it must not reach
    // the next one.
    hom::HOMMinigameItemAnimFactory::Instance().Reset();
    ResetProbeItemAnims();
  }

  const hom::HOMMinigameDropBase::DropEntry& Piece(size_t index) const { return *game_->GetEntries()[index]; }

  RecordingGraphics graphics_{800, 600};
  LogCapture log_;
  RecordingItemStore store_;
  DataFolder data_;
  hom::HOMRoom room_;
  hom::MinigameInfo record_;
  std::unique_ptr<hom::ItemListData> lists_;
  std::unique_ptr<ProbeColorDropGame> game_;
};

TEST_F(ColorDropSaveTest, CaptureTakesTheTargetsKeysAndNoneForASource) {
  ASSERT_EQ(game_->GetEntries().size(), 4u);
  game_->StartGame();
  // Gives the source a key of its own, so that the empty colour expected below shows that capture
  // leaves it out on purpose.
  game_->ApplyKey(game_->GetEntries()[0].get(), "mauve");
  // A wrong colour, since "t2" needs blue: capture saves what a piece has, correct or not.
  game_->ApplyKey(game_->GetEntries()[2].get(), "red");
  const auto record = ColorRecord();
  // Capture must replace older entries, otherwise five would be counted below.
  record->entries.push_back({"old", "old"});
  ASSERT_TRUE(record->Capture(game_.get()));
  ASSERT_EQ(record->entries.size(), 4u);
  EXPECT_EQ(record->entries[0].item, "redpot");
  EXPECT_EQ(record->entries[0].colour, "");
  EXPECT_EQ(record->entries[2].item, "t2");
  EXPECT_EQ(record->entries[2].colour, "red");
  EXPECT_EQ(record->entries[3].item, "t1");
}

TEST_F(ColorDropSaveTest, RestoreAppliesEachSavedColourToTheFirstPieceOfItsName) {
  const auto record = ColorRecord();
  // Six entries lead to three calls: the empty colour of the source applies nothing, both "t1"
  // entries go to piece 1, "t2" goes to piece 2, and "T2" and "gone" match no piece. Entries
  // without a piece do not fail the restore.
  record->entries = {{"redpot", ""}, {"t1", "blue"}, {"t1", "RED"}, {"t2", "red"}, {"T2", "blue"}, {"gone", "red"}};
  // Drops whatever was journalled while the game was being set up.
  game_->journal.clear();
  ASSERT_TRUE(record->Restore(game_.get()));
  ASSERT_EQ(game_->GetEntries().size(), 4u);
  // The names compare exactly: "T2" names no piece; the second "t1" piece is never reached.
  EXPECT_EQ(game_->journal, (std::vector<std::string>{"apply 1 blue", "apply 1 RED", "apply 2 red"}));
  // The restore also judges the pieces: "RED" meets the need for "red", so colours compare without
  // case although item names do not.
  EXPECT_TRUE(Piece(1).correct);
  EXPECT_EQ(Piece(1).current, "RED");
  EXPECT_FALSE(Piece(2).correct);
  EXPECT_EQ(Piece(3).current, "");
  EXPECT_EQ(Piece(0).current, "");
  EXPECT_FALSE(Piece(0).correct);
}

// ---- int records ----

// A sequencer family that counts how often it builds its pieces from the item list.
class ProbeSavedSequencer : public hom::HOMMinigameSequencer {
 public:
  // Calling Setup in this constructor lets it reach the counting InitEntries below; the first test
  // finds one build right after construction.
  ProbeSavedSequencer(hom::HOMRoom* room, const hom::MinigameInfo* record) : HOMMinigameSequencer(room) {
    Setup(record);
  }
  void InitEntries() override {
    ++builds;
    HOMMinigameSequencer::InitEntries();
  }
  bool CheckInput() override { return true; }
  bool IsSolved() override { return true; }

  int builds = 0;
};

// A room with two notes, the item list "notes" and a three-step tune; the untangle game's
// layout is "knots".
class IntSaveTest : public ::testing::Test {
 protected:
  IntSaveTest() {
    room_.SetPixelSize(800, 600);
    for (const char* name : {"do", "re"}) {
      auto item = std::make_unique<FakeItem>(&room_);
      item->Init(name, "", 0, 0, 50, 50, 1, "");
      room_.AddItem(std::move(item));
    }
    lists_ = data_.Read<hom::ItemListData>(R"({
      { Name = "notes", Item = "do", CustomData = "node[1]" },
      { Name = "notes", Item = "re", CustomData = "node[2]" },
    })");
    hom::RoomTables::UseItemLists(lists_.get());
    tune_.Name = "tune";
    tune_.ItemList = "notes";
    // Three rounds make the steps 0, 1 and 2 valid.
    tune_.Rounds = 3;
    knots_.Name = "knots";
    knots_.Layout = "knots";
  }
  // The games are locals of the tests and are gone by now, so nothing points into the list any
  // more.
  ~IntSaveTest() override { hom::RoomTables::UseItemLists(nullptr); }

  RecordingGraphics graphics_{800, 600};
  LogCapture log_;
  RecordingItemStore store_;
  DataFolder data_;
  hom::HOMRoom room_;
  hom::MinigameInfo tune_;
  hom::MinigameInfo knots_;
  std::unique_ptr<hom::ItemListData> lists_;
};

TEST_F(IntSaveTest, ASequencerRestoreRebuildsThePiecesAndSetsTheStepBack) {
  ProbeSavedSequencer game(&room_, &tune_);
  ASSERT_EQ(game.builds, 1);
  // The highest valid step of a tune with three rounds.
  const auto record = IntRecord<hom::HOMSequencerSaveData>(2);
  ASSERT_TRUE(record->Restore(&game));
  EXPECT_EQ(game.builds, 2);
  // Still two pieces after the second build: they are replaced and not added to the old ones.
  EXPECT_EQ(game.GetEntries().size(), 2u);
  EXPECT_EQ(game.GetStep(), 2);

  // Starts from another value, so the 2 below must come from the game.
  const auto captured = IntRecord<hom::HOMSequencerSaveData>(0);
  ASSERT_TRUE(captured->Capture(&game));
  EXPECT_EQ(captured->value, 2);
}

// A damaged step would have the game judge a step it does not have: it starts fresh instead.
TEST_F(IntSaveTest, ASequencerStepTheGameLacksStartsItFresh) {
  ProbeSavedSequencer game(&room_, &tune_);
  // 3 is the first step past the end and -1 the nearest below the start.
  for (const int step : {3, -1}) {
    SCOPED_TRACE(step);
    const auto record = IntRecord<hom::HOMSequencerSaveData>(step);
    EXPECT_FALSE(record->Restore(&game));
    // The refused step is not kept: the game stands at its first step, although the restore
    // reports failure.
    EXPECT_EQ(game.GetStep(), 0);
    EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Saved step " + std::to_string(step)));
  }
}

TEST_F(IntSaveTest, RecordsGivenAGameOfAnotherFamilyAssertAndFail) {
  ProbeSavedSequencer sequencer(&room_, &tune_);
  ProbeLinksGame links(&room_, &knots_);
  const auto sequencerRecord = IntRecord<hom::HOMSequencerSaveData>(1);
  const auto linksRecord = IntRecord<hom::HOMLinksSaveData>(1);
  const struct {
    const char* what;
    hom::AbstractMinigameSave* record;
    hom::HOMMinigameBase* game;
  } cases[] = {
      {"sequencer record, links game", sequencerRecord.get(), &links},
      {"sequencer record, no game", sequencerRecord.get(), nullptr},
      {"links record, sequencer game", linksRecord.get(), &sequencer},
      {"links record, no game", linksRecord.get(), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Restore and Capture each check the game on their own, so both are tried.
    for (const bool restore : {true, false}) {
      log_.Clear();
      EXPECT_FALSE(restore ? c.record->Restore(c.game) : c.record->Capture(c.game));
      // Exactly one assertion: the call gives up at the first check and does not run into a second
      // one.
      EXPECT_EQ(log_.Count(MSG_FATAL, kProgrammerAssert), 1);
    }
  }
  // The wrong games were left alone: the sequencer was not built again and the links game loaded
  // nothing.
  EXPECT_EQ(sequencer.builds, 1);
  EXPECT_TRUE(links.journal.empty());
}

TEST_F(IntSaveTest, AnUntangleRecordLoadsItsRoundOrStartsFresh) {
  ProbeLinksGame game(&room_, &knots_);
  // A round has to be at least 1 to be worth restoring; 0 and -1 are refused before any layout is
  // loaded.
  for (const int round : {0, -1}) {
    const auto record = IntRecord<hom::HOMLinksSaveData>(round);
    EXPECT_FALSE(record->Restore(&game));
  }
  EXPECT_TRUE(game.journal.empty());
  EXPECT_EQ(game.round, 0);

  // Cleared first, so that the inactive state seen below is the work of the restore.
  game.SetInactive(false);
  const auto record = IntRecord<hom::HOMLinksSaveData>(2);
  ASSERT_TRUE(record->Restore(&game));
  EXPECT_EQ(game.round, 2);
  EXPECT_TRUE(game.IsInactive());
  // Round 2 loads "knots_3": the name of the layout carries the round plus one.
  EXPECT_EQ(game.journal, std::vector<std::string>{"load knots_3"});

  // Differs from the restored round, so the captured 4 is the game's current value and is stored
  // without the added one.
  game.round = 4;
  ASSERT_TRUE(record->Capture(&game));
  EXPECT_EQ(record->value, 4);
}

// Any game with segments will do, whatever its family number.
TEST_F(IntSaveTest, ATraceLineRecordSetsTheSegmentBeforeTheGameSetsItselfUp) {
  ProbeTraceLineGame game(&room_, &knots_);
  // Gives the game an arbitrary family number, which the restore must not check.
  game.SetTag(14);
  const auto record = IntRecord<hom::HOMTraceLineSaveData>(3);
  ASSERT_TRUE(record->Restore(&game));
  // The entry shows the segment as it was when the game set itself up. Had the record set it
  // afterwards, the 3 would be missing here.
  EXPECT_EQ(game.journal, std::vector<std::string>{"init 3"});
  game.segment = 5;
  ASSERT_TRUE(record->Capture(&game));
  EXPECT_EQ(record->value, 5);
  EXPECT_EQ(log_.Count(MSG_FATAL, kProgrammerAssert), 0);

  ProbeLinksGame noSegments(&room_, &knots_);
  // A links game has no segments, so the record refuses it, as it refuses to capture from no game
  // at all.
  EXPECT_FALSE(record->Restore(&noSegments));
  EXPECT_FALSE(record->Capture(nullptr));
}

}  // namespace
