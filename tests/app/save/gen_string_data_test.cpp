/*
 * Exercises the per-profile string store through a real GameRMS held by a fake application. The
 * store's header names the current profile, and that index picks the slot that SetString and
 * GetString work on, so a test switches slots by changing the header. Save and Load instead cover
 * all seven slots at once. Chunks are checked both as round trips and against byte images built by
 * hand.
 */
#include "app/save/gen_string_data.h"

#include <gtest/gtest.h>

#include "app/save/game_rms.h"
#include "core/file_io.h"
#include "core/vfs.h"
#include "tests/support/byte_image.h"
#include "tests/support/fake_message_box.h"
#include "tests/support/log_capture.h"
#include "tests/support/app_fakes.h"
#include "tests/support/temp_dir.h"

namespace {

using Texts = std::vector<std::string>;

// Members are destroyed in reverse order: strings_ goes first, then the application with its
// store, and only then the message box and folder that the store was given. store_ is a borrowed
// pointer into app_.
class GenStringDataTest : public ::testing::Test {
 protected:
  // The message box sink is set before Load so that anything the load reports reaches the fake.
  GenStringDataTest() {
    app_.SetGameRMS(std::make_unique<GameRMS>(dir_.Path(), "sd.rms"));
    store_ = app_.GetGameRMS();
    store_->SetMessageBoxSink(&boxes_);
    store_->Load();
    SetProfile(0);
  }
  // Writes the header field directly with no range check, which lets tests select -1 or 7.
  void SetProfile(int index) { store_->GetHeader().currentProfile = index; }

  // The default mode 2 only reads; modes 0 and 1 also remove, so calling this with them changes
  // the store.
  std::string Get(const std::string& set, const std::string& key, int mode = 2) {
    std::string value;
    return strings_.GetString(set, key, value, nullptr, nullptr, mode) ? value : "<none>";
  }
  std::string Saved(GenStringData& strings) {
    util::MemoryFile file;
    file.Open();
    // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and can't be
    // used in a function that returns a string.
    EXPECT_TRUE(strings.Save(file));
    return WrittenBytes(file);
  }
  bool LoadBytes(GenStringData& strings, const std::string& bytes) {
    vfs::FileData data;
    FillFileData(data, bytes);
    return strings.Load(data);
  }

  TempDir dir_;
  LogCapture log_;
  FakeMessageBox boxes_;
  FakeGameApp app_{new FakeWindowHandler(800, 600, 800, 600)};
  GameRMS* store_ = nullptr;
  GenStringData strings_;
};

TEST_F(GenStringDataTest, SetAndGetIgnoreCase) {
  strings_.SetString("Story", "Chapter", "3");
  EXPECT_EQ(Get("story", "CHAPTER"), "3");
  strings_.SetString("STORY", "chapter", "4");
  EXPECT_EQ(Get("Story", "Chapter"), "4");
  // A count of 1 shows that the second spelling overwrote the first set instead of adding another.
  EXPECT_EQ(strings_.GetSlot(0)->Count(), 1u);
  EXPECT_EQ(Get("Story", "missing"), "<none>");
  EXPECT_EQ(Get("missing", "Chapter"), "<none>");
  SetProfile(1);
  EXPECT_EQ(Get("Story", "Chapter"), "<none>");
}

TEST_F(GenStringDataTest, EmptyValueRemovesTheEntryAndKeepsTheSet) {
  strings_.SetString("s", "k", "v");
  strings_.SetString("s", "k", "");
  EXPECT_EQ(Get("s", "k"), "<none>");
  ASSERT_NE(strings_.GetSlot(0)->Find("s"), nullptr);
  EXPECT_TRUE(strings_.GetSlot(0)->Find("s")->entries.IsEmpty());
  strings_.SetString("new", "k", "");  // an empty value still makes the set
  EXPECT_NE(strings_.GetSlot(0)->Find("new"), nullptr);
  // An empty set name or key is ignored, so the count stays at 2: "s" and "new".
  strings_.SetString("", "k", "v");
  strings_.SetString("s", "", "v");
  EXPECT_EQ(strings_.GetSlot(0)->Count(), 2u);
}

TEST_F(GenStringDataTest, NothingHappensWithoutAProfile) {
  // The values just outside the valid slots 0 to 6.
  for (int index : {-1, 7}) {
    SetProfile(index);
    strings_.SetString("s", "k", "v");
    EXPECT_EQ(Get("s", "k"), "<none>");
  }
  // Looks into the slots directly, because a write that landed in a wrong slot would not show
  // through Get.
  for (int i = 0; i < GenStringData::kSlots; ++i) EXPECT_TRUE(strings_.GetSlot(i)->IsEmpty());
}

TEST_F(GenStringDataTest, GetModesAndFurtherValues) {
  strings_.SetString("s", "a", "va", {"x", "y"});
  strings_.SetString("s", "b", "vb");

  std::string value;
  Texts values{"old"};
  // The count goes in as the most further values wanted and comes out as the number delivered: 5
  // becomes 2 here, and 1 stays 1 with only "x" copied. Mode 7 reads like mode 2, leaving the
  // entry for the next call.
  int count = 5;
  ASSERT_TRUE(strings_.GetString("s", "a", value, &values, &count, 7));
  EXPECT_EQ(value, "va");
  EXPECT_EQ(values, (Texts{"x", "y"}));
  EXPECT_EQ(count, 2);
  count = 1;
  ASSERT_TRUE(strings_.GetString("s", "a", value, &values, &count, 7));
  EXPECT_EQ(values, (Texts{"x"}));
  EXPECT_EQ(count, 1);
  // A limit of 0 still succeeds and clears the "x" left from the call before.
  count = 0;
  ASSERT_TRUE(strings_.GetString("s", "a", value, &values, &count, 7));
  EXPECT_TRUE(values.empty());

  // Mode 1 removes the entry only.
  EXPECT_EQ(Get("s", "a", 1), "va");
  EXPECT_EQ(Get("s", "a"), "<none>");
  EXPECT_EQ(Get("s", "b"), "vb");
  // Mode 0 removes the whole set.
  strings_.SetString("s", "a", "again");
  EXPECT_EQ(Get("s", "a", 0), "again");
  EXPECT_EQ(Get("s", "a", 0), "<none>");
  EXPECT_EQ(Get("s", "b"), "<none>");
  // Unlike mode 1 or an empty value, mode 0 leaves no empty set behind.
  EXPECT_EQ(strings_.GetSlot(0)->Find("s"), nullptr);
}

TEST_F(GenStringDataTest, TooLongTextsAreRefused) {
  const std::string longest(GenStringData::kMaxTextLength, 'v');
  strings_.SetString("s", "fits", longest);
  strings_.SetString("s", "value", longest + "v");
  // One further text over the limit refuses the whole entry, even though its main value "v" is
  // short.
  strings_.SetString("s", "further", "v", {longest + "v"});
  EXPECT_EQ(Get("s", "fits"), longest);
  EXPECT_EQ(Get("s", "value"), "<none>");
  EXPECT_EQ(Get("s", "further"), "<none>");
  GenStringData loaded;
  ASSERT_TRUE(LoadBytes(loaded, Saved(strings_)));
  std::string value;
  EXPECT_TRUE(loaded.GetString("s", "fits", value, nullptr, nullptr, 2));
  EXPECT_EQ(value, longest);
}

TEST_F(GenStringDataTest, RemovingSlotTwoMovesTheLaterSlotsDown) {
  for (int i = 0; i < 7; ++i) {
    SetProfile(i);
    strings_.SetString("slot", "n", std::to_string(i));
  }
  strings_.RemoveProfile(2);
  // Slots 0 and 1 keep their values and each later one takes its neighbour's: slot 2 reads "3" and
  // slot 5 reads "6".
  for (int i = 0; i < 6; ++i) {
    SetProfile(i);
    EXPECT_EQ(Get("slot", "n"), std::to_string(i < 2 ? i : i + 1)) << i;
  }
  EXPECT_TRUE(strings_.GetSlot(6)->IsEmpty());
  // Clearing empties the slot in place; had the others moved down, slot 0 would now hold the "1"
  // of slot 1.
  strings_.ClearProfile(0);
  EXPECT_TRUE(strings_.GetSlot(0)->IsEmpty());
  EXPECT_FALSE(strings_.GetSlot(1)->IsEmpty());
  strings_.ClearAll();
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(strings_.GetSlot(i)->IsEmpty());
}

TEST_F(GenStringDataTest, SaveWritesTheChunkLayout) {
  SetProfile(1);
  strings_.SetString("Set", "Key", "val", {"", "xy"});
  strings_.SetString("Empty", "k", "");
  // Profile 0 is current while the data sits in slot 1, so saving must not depend on the current
  // profile.
  SetProfile(0);
  const std::string bytes = Saved(strings_);

  ByteImage expected;
  expected.U32(0x67736400).U32(7).U32(0).U32(2);
  ByteImage set;
  // The length leaves out the terminator but the bytes include it: "Set" is 3 followed by four
  // bytes.
  set.U16(3).Raw(std::string("Set\0", 4)).U32(1);
  set.U16(3).Raw(std::string("Key\0", 4)).U16(3).Raw(std::string("val\0", 4)).U32(2);
  // An empty text is a zero length alone, with no terminator byte.
  set.U16(0).U16(2).Raw(std::string("xy\0", 3));
  ByteImage empty;
  empty.U16(5).Raw(std::string("Empty\0", 6)).U32(0);
  // The two sets may come in either order.
  const std::string tail = [] {
    ByteImage rest;
    for (int i = 2; i < 7; ++i) rest.U32(0);
    rest.U32(0x0466C880);
    return rest.Bytes();
  }();
  const std::string head = expected.Bytes();
  EXPECT_TRUE(bytes == head + set.Bytes() + empty.Bytes() + tail ||
              bytes == head + empty.Bytes() + set.Bytes() + tail);
  // Literal bytes pin the little-endian order independently of ByteImage. The explicit length is
  // needed because the first byte is zero.
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x00\x64\x73\x67", 4));
  EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\x80\xC8\x66\x04", 4));
}

TEST_F(GenStringDataTest, SaveAndLoadRoundTripEverySlot) {
  for (int i = 0; i < 7; ++i) {
    SetProfile(i);
    // Slot i gets i + 1 sets, and set s carries s further texts. For slot 3, set2 therefore holds
    // "v32" and two "w".
    for (int s = 0; s <= i; ++s) {
      strings_.SetString("set" + std::to_string(s), "key", "v" + std::to_string(i * 10 + s),
                         Texts(s, "w"));
    }
  }
  SetProfile(3);
  const std::string bytes = Saved(strings_);
  GenStringData loaded;
  ASSERT_TRUE(LoadBytes(loaded, bytes));
  EXPECT_EQ(Saved(loaded), bytes);
  std::string value;
  Texts values;
  int count = 10;
  ASSERT_TRUE(loaded.GetString("set2", "key", value, &values, &count, 2));
  EXPECT_EQ(value, "v32");
  EXPECT_EQ(values, Texts(2, "w"));
}

TEST_F(GenStringDataTest, LoadDropsEmptyValuesAndNames) {
  ByteImage chunk;
  chunk.U32(0x67736400).U32(7);
  chunk.U32(2);
  chunk.U16(1).Raw(std::string("S\0", 2)).U32(2);
  chunk.U16(1).Raw(std::string("a\0", 2)).U16(0).U32(0);                       // empty value
  chunk.U16(1).Raw(std::string("b\0", 2)).U16(1).Raw(std::string("B\0", 2)).U32(0);
  // The nameless set is dropped, but its entry must still be read through or the slot counts after
  // it would be misread.
  chunk.U16(0).U32(1).U16(1).Raw(std::string("c\0", 2)).U16(1).Raw(std::string("C\0", 2)).U32(0);
  for (int i = 1; i < 7; ++i) chunk.U32(0);
  chunk.U32(0x0466C880);
  ASSERT_TRUE(LoadBytes(strings_, chunk.Bytes()));
  EXPECT_EQ(Get("S", "a"), "<none>");
  EXPECT_EQ(Get("S", "b"), "B");
  EXPECT_EQ(strings_.GetSlot(0)->Count(), 1u);
  // After the load the current profile is the target again.
  SetProfile(1);
  strings_.SetString("after", "k", "v");
  EXPECT_EQ(strings_.GetSlot(1)->Count(), 1u);
}

TEST_F(GenStringDataTest, BadChunksFail) {
  auto chunk = [](uint32_t tag, uint32_t slots, uint32_t endTag) {
    ByteImage image;
    image.U32(tag).U32(slots).U32(1);
    image.U16(1).Raw(std::string("S\0", 2)).U32(1);
    image.U16(1).Raw(std::string("k\0", 2)).U16(1).Raw(std::string("v\0", 2)).U32(1);
    image.U16(2).Raw(std::string("fv\0", 3));
    // Writes as many slots as the header announces, so the chunk with 6 is consistent in itself
    // and fails for its count alone.
    for (uint32_t i = 1; i < slots; ++i) image.U32(0);
    image.U32(endTag);
    return image.Bytes();
  };
  const std::string whole = chunk(0x67736400, 7, 0x0466C880);
  // The intact chunk must load first, otherwise the failures below would prove nothing.
  ASSERT_TRUE(LoadBytes(strings_, whole));
  EXPECT_FALSE(LoadBytes(strings_, chunk(0x67736400, 6, 0x0466C880)));
  EXPECT_FALSE(LoadBytes(strings_, chunk(0x67736400, 7, 0x0466C881)));
  EXPECT_FALSE(LoadBytes(strings_, chunk(0x67736401, 7, 0x0466C880)));
  // Cuts the chunk at each possible length, from empty to one byte short, so the end falls inside
  // each kind of field once.
  for (size_t length = 0; length < whole.size(); ++length) {
    GenStringData strings;
    ASSERT_FALSE(LoadBytes(strings, whole.substr(0, length))) << length;
  }
}

}  // namespace
