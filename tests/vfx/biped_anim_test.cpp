/*
 * Checks how biped animations get from bytes or scripts into a BipedAnimationSet, back out to a
 * pack, and into sampled poses. Most tests build records or packs in memory with the biped_bytes
 * helpers, feed them to ReadBinary, ReadSbp, LoadPak or LoadAll, and then look at Find and at the
 * captured log lines. The loading tests share process-wide state, namely the mounted archives, the
 * pack folder and the export flag, so their fixture resets it before and after each test. The
 * sampling tests need no set: they fill one bone by hand and read it on a screen of known size.
 */
#include "vfx/bones/biped_anim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/archive_writer.h"
#include "core/file_io.h"
#include "core/hash_name.h"
#include "core/log.h"
#include "core/vfs.h"
#include "graphics/texture_loading.h"
#include "tests/core/archive_test_support.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "tests/vfx/biped_bytes.h"
#include "ui/ui_manager.h"
#include "vfx/pack_folder.h"
#include "vfx/run_state.h"

namespace {

using bones::BipedAnimation;
using bones::BipedAnimationSet;
using bones::BipedBone;
using bones::BipedFrame;

// The same text is expected for a wrong magic, word or version and for input that ends before a
// whole header.
constexpr const char* kRefused = "+Animation file has invalid magic or version ID";

// Two bones of three frames: rotations, positions and visibility all differ.
biped_bytes::Record TwoBoneRecord() {
  // Fields ending in Milli hold thousandths: 100 reads back as a duration of 0.1 and 30500 as a
  // bound of 30.5. The values in each frame are rotation, x, y and visibility, and are not scaled.
  biped_bytes::Record record;
  record.durationMilli = 100;
  record.boundsMilli[0] = -50000;
  record.boundsMilli[1] = -60000;
  record.boundsMilli[2] = 30500;
  record.boundsMilli[3] = 70000;
  record.frameCount = 3;
  record.bones.push_back({"Torso",
                          40500,
                          "torso.png",
                          2,
                          5,
                          {{330.0f, 10.0f, -20.0f, true},
                           {320.0f, 30.5f, 40.0f, true},
                           {90.0f, -50.0f, 0.0f, false}}});
  record.bones.push_back(
      {"Head",
       -1250,
       "",
       -3,
       7,
       {{0.0f, 0.0f, -60.0f, true}, {0.0f, 0.0f, 0.0f, false}, {10.0f, 5.0f, 70.0f, true}}});
  return record;
}

// A valid record of one bone with one frame.
std::string SmallRecord(float x = 1.0f) {
  // The x parameter lets two otherwise equal records differ in their bytes.
  biped_bytes::Record record;
  record.frameCount = 1;
  record.bones.push_back({"Root", 1000, "root.png", 0, 0, {{0.0f, x, 2.0f, true}}});
  return record.Build();
}

// The torso bone both fixtures describe, read from either file kind.
void ExpectTorso(const BipedBone& torso) {
  EXPECT_STREQ("Torso", torso.name);
  // The odd casing shows that the stored hash ignores case, as lookups by bone name rely on.
  EXPECT_EQ(HashName("tOrSo", true), torso.hash);
  EXPECT_STREQ("torso.png", torso.defaultImage);
  EXPECT_FLOAT_EQ(40.5f, torso.height);
  EXPECT_EQ(2, torso.sortLeft);
  EXPECT_EQ(5, torso.sortRight);
  // A fatal failure returns from this helper alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE
  // before they index frames[2].
  ASSERT_EQ(3, torso.GetFrameCount());
}

vfs::FileData DataOf(const std::string& bytes) {
  vfs::FileData data;
  // Empty input leaves the data without a buffer, so the reader gets the case of no bytes at all.
  if (!bytes.empty())
    std::memcpy(data.Allocate(static_cast<uint32_t>(bytes.size())), bytes.data(), bytes.size());
  return data;
}

std::string Written(const BipedAnimation& animation) {
  util::MemoryFile file;
  file.Open("Memfile");
  EXPECT_TRUE(BipedAnimationSet::WriteBinary(animation, file));
  // The length is passed explicitly because the record contains zero bytes, at which a plain C
  // string would end.
  return std::string(reinterpret_cast<const char*>(file.GetBuffer()), file.GetSize());
}

void PutArchive(const std::string& path, const std::map<std::string, std::string>& files) {
  vfs::ArchiveWriter writer;
  for (const auto& [key, bytes] : files) {
    // ASSERT macros need a function returning void, and a failure here leaves this helper without
    // ending the calling test.
    ASSERT_TRUE(writer.AddFile(key, bytes.data(), static_cast<uint32_t>(bytes.size())));
  }
  ASSERT_TRUE(writer.Write(path));
  ASSERT_NE(nullptr, vfs::VFS::Instance().Mount(path, 0).archive);
}

std::string PakOf(const std::vector<std::pair<std::string, std::string>>& entries) {
  // Entries keep the order of the vector, which the cut-off test needs in order to know which
  // record loses its end.
  biped_bytes::Pak pak;
  pak.entries = entries;
  return pak.Build();
}

std::string SbpWithBones(const std::string& name) {
  // The single frame leaves out Rot and Visible, and the bone leaves out all its other keys, so
  // their defaults apply.
  return "AnimationData = { { Name = '" + name + "', Frames = { { Pos = { 1, 2 } } } } }\n";
}

class BipedAnimTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetState(); }
  void TearDown() override { ResetState(); }

  static void ResetState() {
    // Archives left mounted, a pack folder or an export flag from another test would change what
    // LoadAll finds and writes.
    vfs::VFS::Instance().UnmountAll();
    vfx::SetPackFolder("");
    BipedAnimationSet::SetExportPak(false);
    vfx::ResetVfxState();
  }

  // Lines logged at the level that contain the text.
  int CountAt(int level, const std::string& text) const {
    int count = 0;
    for (const LogCapture::Line& line : log_.Lines()) {
      // The comparison yields 0 or 1, so each matching line adds one. The text may stand anywhere
      // in the line, which lets callers pass just the start of a message.
      count += line.level == level && line.text.find(text) != std::string::npos;
    }
    return count;
  }

  // The order of these members matters: folder_ is built from dir_.Path(), and members are
  // destroyed in reverse, so the working folder is left before the directory object goes.
  TempDir dir_;
  ScopedWorkingFolder folder_{dir_.Path()};
  LogCapture log_;
  BipedAnimationSet set_;
};

// ---------------------------------------------------------------------------------------------
// Formats

TEST_F(BipedAnimTest, NameFieldsKeepTheLast63Characters) {
  // Seven a's and 63 b's make 70 characters, so keeping the last 63 leaves nothing but b's.
  const std::string seventy = std::string(7, 'a') + std::string(63, 'b');
  struct Case {
    std::string text;
    std::string kept;
  } cases[] = {{"", ""},
               {"walk", "walk"},
               {std::string(63, 'x'), std::string(63, 'x')},
               {"1" + std::string(63, 'x'), std::string(63, 'x')},
               {seventy, std::string(63, 'b')}};
  for (const Case& c : cases) {
    char field[64];
    // Filling the field with '?' first exposes any byte the copy does not write. For "walk", bytes
    // 4 to 63 must all become zero, not just the terminator, because the whole field goes into the
    // file.
    std::memset(field, '?', sizeof field);
    bones::CopyName64(field, c.text);
    EXPECT_EQ(c.kept, std::string(field)) << c.text;
    for (size_t i = c.kept.size(); i < 64; ++i) EXPECT_EQ(0, field[i]) << c.text << " at " << i;
  }

  // A record named by a 70-character title, and an ".sbp" bone with a 70-character name.
  vfs::FileData data = DataOf(SmallRecord());
  // The path has 5 + 70 + 4 = 79 characters, so its last 63 are 59 b's and ".bpp". The name is cut
  // separately, after the folder and extension are removed, and keeps 63 b's. Find still accepts
  // the full title.
  set_.ReadBinary("anim/" + seventy + ".bpp", data);
  const BipedAnimation* animation = set_.Find(seventy);
  ASSERT_NE(nullptr, animation);
  EXPECT_EQ(std::string(63, 'b'), animation->name);
  EXPECT_EQ(std::string(59, 'b') + ".bpp", std::string(animation->path));

  dir_.Write("anim/long.sbp", SbpWithBones(seventy));
  set_.ReadSbp("anim/long.sbp");
  const BipedAnimation* sbp = set_.Find("long");
  ASSERT_NE(nullptr, sbp);
  EXPECT_EQ(std::string(63, 'b'), sbp->bones[0].name);
  // The hash is taken from the shortened name. Hashing all 70 characters would give a bone that
  // cannot be found by the name it carries.
  EXPECT_EQ(HashName(std::string(63, 'B'), true), sbp->bones[0].hash);
  // The header takes 40 bytes, and the first bone starts with its 64-byte name field.
  EXPECT_EQ(biped_bytes::Field(std::string(63, 'b')), Written(*sbp).substr(40, 64));
}

TEST_F(BipedAnimTest, RecordReadsEveryFieldAndWritesTheSameBytes) {
  const std::string bytes = TwoBoneRecord().Build();
  vfs::FileData data = DataOf(bytes);
  set_.ReadBinary("anim/Walk.bpp", data);
  const BipedAnimation* walk = set_.Find("WALK");
  ASSERT_NE(nullptr, walk);
  EXPECT_STREQ("Walk", walk->name);
  EXPECT_STREQ("anim/Walk.bpp", walk->path);
  EXPECT_FLOAT_EQ(0.1f, walk->duration);
  EXPECT_EQ(Vec2(-50.0f, -60.0f), walk->boundsMin);
  EXPECT_EQ(Vec2(30.5f, 70.0f), walk->boundsMax);
  EXPECT_EQ(3, walk->frameCount);
  ASSERT_EQ(2u, walk->bones.size());

  const BipedBone& torso = walk->bones[0];
  ASSERT_NO_FATAL_FAILURE(ExpectTorso(torso));
  // Frame values are stored as floats and must come back exactly, so they are compared with
  // EXPECT_EQ. Values kept in thousandths are compared with a tolerance.
  EXPECT_EQ(320.0f, torso.frames[1].rotation);
  EXPECT_EQ(30.5f, torso.frames[1].x);
  EXPECT_EQ(40.0f, torso.frames[1].y);
  EXPECT_TRUE(torso.frames[1].IsVisible());
  EXPECT_FALSE(torso.frames[2].IsVisible());
  // FindBone returns a pointer into the animation's own bone list, or null for a hash that no bone
  // has.
  EXPECT_EQ(&walk->bones[1], walk->FindBone(HashName("head", true)));
  EXPECT_FLOAT_EQ(-1.25f, walk->bones[1].height);
  EXPECT_STREQ("", walk->bones[1].defaultImage);
  EXPECT_EQ(nullptr, walk->FindBone(HashName("tail", true)));

  // Byte equality also covers what the field checks miss, such as padding and the order of the
  // fields.
  EXPECT_EQ(bytes, Written(*walk));
}

TEST_F(BipedAnimTest, PackWrittenAndReadAgainIsByteIdentical) {
  biped_bytes::Record other = TwoBoneRecord();
  other.durationMilli = 1234;  // a value whose thousandths a float does not hold exactly
  // As with the duration above, writing has to round to the nearest thousandth: 1.234 is held as
  // about 1.23399997, and cutting off the fraction could write 1233.
  other.bones[0].heightMilli = 12345;
  const std::vector<std::pair<std::string, std::string>> entries = {
      {"walk", TwoBoneRecord().Build()}, {"run", other.Build()}, {"idle", SmallRecord()}};
  dir_.Write("anim/mega.pak", PakOf(entries));
  ASSERT_TRUE(set_.LoadPak("anim/mega.pak"));
  ASSERT_EQ(3u, set_.Count());

  ASSERT_TRUE(set_.SavePak(dir_.File("first.pak")));
  const std::string first = ReadFileBytes(dir_.File("first.pak"));
  // The pack begins with 8 bytes of magic and version, followed by the entry count in 4 bytes.
  EXPECT_EQ(biped_bytes::Pak().Build().substr(0, 8), first.substr(0, 8));
  EXPECT_EQ(biped_bytes::Le32(3), first.substr(8, 4));
  const auto written = biped_bytes::SplitPak(first);
  EXPECT_EQ(entries.size(), written.size());
  for (const auto& [name, record] : written) {
    // Records are matched by name because the pack may be written in another order than it was
    // read. The equal sizes above rule out dropped entries.
    const auto original = std::find_if(entries.begin(), entries.end(),
                                       [&](const auto& entry) { return entry.first == name; });
    ASSERT_NE(entries.end(), original) << name;
    EXPECT_EQ(original->second, record) << name;
  }
  EXPECT_FALSE(DiskFileExists(dir_.File("first.pak.tmp").c_str()));

  dir_.Write("copy/mega.pak", first);
  BipedAnimationSet again;
  ASSERT_TRUE(again.LoadPak("copy/mega.pak"));
  ASSERT_TRUE(again.SavePak(dir_.File("second.pak")));
  // Here the order counts too: reading a written pack and saving it again must reproduce the file
  // exactly.
  EXPECT_EQ(first, ReadFileBytes(dir_.File("second.pak")));
}

TEST_F(BipedAnimTest, WrongMagicOrVersionIsRefusedWithItsMessage) {
  struct RecordCase {
    const char* what;
    // Each case changes one of the three values and keeps the other two valid, so a missing check
    // shows up as its own failure.
    uint32_t magic, word, version;
  } records[] = {
      {"magic", 0x62697063, 8, 2}, {"word", 0x62697062, 9, 2}, {"version", 0x62697062, 8, 1}};
  for (const RecordCase& c : records) {
    // The log is emptied for each case so that a count of 1 refers to this record and not to an
    // earlier one.
    log_.Clear();
    biped_bytes::Record record = TwoBoneRecord();
    record.magic = c.magic;
    record.word = c.word;
    record.version = c.version;
    vfs::FileData data = DataOf(record.Build());
    set_.ReadBinary("anim/walk.bpp", data);
    EXPECT_EQ(0u, set_.Count()) << c.what;
    EXPECT_EQ(1, CountAt(MSG_ERROR, kRefused)) << c.what;
  }

  struct PakCase {
    uint32_t magic, version;
    // Unlike records, packs report a bad magic and a bad version with different messages.
    const char* message;
  } paks[] = {{0x42494743, 2, "Error in PAK File Magic #"},
              {0x42494742, 3, "Error in PAK Version #"}};
  for (const PakCase& c : paks) {
    log_.Clear();
    biped_bytes::Pak pak;
    pak.magic = c.magic;
    pak.version = c.version;
    pak.entries = {{"walk", SmallRecord()}};
    dir_.Write("anim/mega.pak", pak.Build());
    EXPECT_FALSE(set_.LoadPak("anim/mega.pak")) << c.message;
    EXPECT_EQ(1, CountAt(MSG_ERROR, c.message));
    EXPECT_EQ(0u, set_.Count());
  }
}

TEST_F(BipedAnimTest, DamagedRecordsAreRefusedWholeAndLaterRecordsStillLoad) {
  vfs::FileData first = DataOf(SmallRecord());
  // A good record goes in first, to show at the end that the refusals leave loaded animations in
  // place.
  set_.ReadBinary("anim/first.bpp", first);

  const std::string good = TwoBoneRecord().Build();
  // The count written in the header changes while the bytes of the two real bones stay, so header
  // and content disagree.
  auto withCounts = [](int32_t bones, int32_t frames) {
    biped_bytes::Record record = TwoBoneRecord();
    record.overrideBoneCount = true;
    record.boneCount = bones;
    record.frameCount = frames;
    return record.Build();
  };
  // Counts that do not fit the bytes are named in a BADDATA line.
  const std::string misfit = "Animation anim/damaged.bpp refused: ";
  // Each bone takes 136 bytes plus 16 per frame. The intact record therefore needs 2 × (136 + 3 ×
  // 16) = 368 bytes after its header, and cutting 4 leaves the 364 named in the message. Three
  // bones would need 552.
  struct Case {
    const char* what;
    std::string bytes;
    int level;
    std::string message;
  } cases[] = {
      {"empty", "", MSG_ERROR, kRefused},
      {"cut-off header", good.substr(0, 20), MSG_ERROR, kRefused},
      {"cut-off frames", good.substr(0, good.size() - 4), MSG_BADDATA,
       misfit + "2 bones of 3 frames do not fit in its 364 bytes"},
      {"negative bone count", withCounts(-1, 3), MSG_BADDATA, misfit + "-1 bones of 3 frames"},
      {"negative frame count", withCounts(2, -3), MSG_BADDATA, misfit + "2 bones of -3 frames"},
      {"bone count past the end", withCounts(3, 3), MSG_BADDATA, misfit + "3 bones of 3 frames"},
      {"huge bone count", withCounts(0x7FFFFFFF, 3), MSG_BADDATA, misfit + "2147483647 bones"},
      {"huge frame count", withCounts(2, 0x7FFFFFFF), MSG_BADDATA, misfit + "2 bones of 2147483647"},
      // bones × (136 + 16 × frames) is 2⁶⁵ + 8: in 64 bits it wrapped to 8 bytes, which fit.
      {"counts whose byte size wraps", withCounts(2147418113, 1073774584), MSG_BADDATA,
       misfit + "2147418113 bones of 1073774584 frames"},
  };
  for (const Case& c : cases) {
    log_.Clear();
    vfs::FileData data = DataOf(c.bytes);
    set_.ReadBinary("anim/damaged.bpp", data);
    EXPECT_EQ(nullptr, set_.Find("damaged")) << c.what;
    EXPECT_EQ(1, CountAt(c.level, c.message)) << c.what;
    // The log must hold this one line and no other, so a refusal is reported once.
    EXPECT_EQ(1, static_cast<int>(log_.Lines().size())) << c.what;
  }
  EXPECT_NE(nullptr, set_.Find("first"));
  vfs::FileData later = DataOf(good);
  set_.ReadBinary("anim/later.bpp", later);
  EXPECT_NE(nullptr, set_.Find("later"));
}

// A record of bones without frames once copied its empty frame list through a null pointer.
TEST_F(BipedAnimTest, ARecordWithoutFramesLoadsItsBonesWithoutFrames) {
  biped_bytes::Record record;
  // With no frames a bone is just its 136 fixed bytes. Finding "Tail" in the second place shows
  // that the reader steps by exactly that size.
  record.bones.push_back({"Root", 1000, "root.png", 1, 2, {}});
  record.bones.push_back({"Tail", 500, "", 0, 0, {}});
  vfs::FileData data = DataOf(record.Build());
  set_.ReadBinary("anim/still.bpp", data);
  const BipedAnimation* still = set_.Find("still");
  ASSERT_NE(nullptr, still);
  ASSERT_EQ(2u, still->bones.size());
  EXPECT_STREQ("Tail", still->bones[1].name);
  EXPECT_EQ(0, still->bones[1].GetFrameCount());
  EXPECT_EQ(0, still->frameCount);
}

TEST_F(BipedAnimTest, CutOffPackKeepsTheEntriesBeforeTheCut) {
  const std::string whole = PakOf({{"one", SmallRecord()}, {"two", TwoBoneRecord().Build()}});
  // The missing 10 bytes belong to "two", the last entry. A pack with a valid header still counts
  // as loaded when one of its records is refused.
  dir_.Write("anim/mega.pak", whole.substr(0, whole.size() - 10));
  EXPECT_TRUE(set_.LoadPak("anim/mega.pak"));
  EXPECT_NE(nullptr, set_.Find("one"));
  EXPECT_EQ(nullptr, set_.Find("two"));
  EXPECT_EQ(1, CountAt(MSG_ERROR, kRefused));

  // More entries announced than present: reading stops at the end, with one message.
  log_.Clear();
  biped_bytes::Pak pak;
  pak.overrideCount = true;
  // The count claims a million entries where one exists. Reading has to stop at the first failure
  // past the end, or the log would fill with the same line.
  pak.count = 1000000;
  pak.entries = {{"three", SmallRecord()}};
  dir_.Write("more/mega.pak", pak.Build());
  EXPECT_TRUE(set_.LoadPak("more/mega.pak"));
  EXPECT_NE(nullptr, set_.Find("three"));
  EXPECT_EQ(1, CountAt(MSG_ERROR, kRefused));
}

TEST_F(BipedAnimTest, SecondRecordOfATitleIsRefusedWhateverItsCase) {
  vfs::FileData first = DataOf(SmallRecord(1.0f));
  set_.ReadBinary("anim/walk.bpp", first);
  vfs::FileData second = DataOf(SmallRecord(2.0f));
  // The title is the file name without folder and extension, compared without case, so this record
  // collides with the first one. The first stays, and the message names the refused path and the
  // title already held.
  set_.ReadBinary("bganim/WALK.bpp", second);
  EXPECT_EQ(1u, set_.Count());
  EXPECT_STREQ("anim/walk.bpp", set_.Find("walk")->path);
  EXPECT_EQ(1, CountAt(MSG_ERROR, "+Animation bganim/WALK.bpp already exists as walk"));
}

TEST_F(BipedAnimTest, WritingPadsShortBonesToTheFrameCount) {
  BipedAnimation animation;
  bones::CopyName64(animation.name, "mixed");
  animation.frameCount = 3;
  animation.bones.resize(3);
  BipedFrame frame;
  for (float i : {0.0f, 1.0f, 2.0f}) {
    frame.rotation = i;
    frame.x = 10.0f * i;
    frame.flags = BipedFrame::kVisible;
    animation.bones[0].frames.push_back(frame);
  }
  // After the loop, frame still holds the last values, x = 20 and visible. Bone 1 gets that single
  // frame and bone 2 none, so both are shorter than frameCount.
  animation.bones[1].frames.push_back(frame);
  const std::string bytes = Written(animation);
  // 40 + 3 × (136 + 48) = 592 bytes: every bone occupies three frames in the file, whatever it
  // holds in memory.
  EXPECT_EQ(40u + 3u * (136u + 3u * 16u), bytes.size());

  vfs::FileData data = DataOf(bytes);
  set_.ReadBinary("mixed", data);
  const BipedAnimation* read = set_.Find("mixed");
  ASSERT_NE(nullptr, read);
  // The short bone is filled up by repeating its last frame, so it stays where it was instead of
  // vanishing.
  for (const BipedFrame& padded : read->bones[1].frames) {
    EXPECT_EQ(20.0f, padded.x);
    EXPECT_TRUE(padded.IsVisible());
  }
  ASSERT_EQ(3, read->bones[2].GetFrameCount());
  // A bone without frames has nothing to repeat and is padded with invisible frames.
  for (const BipedFrame& padded : read->bones[2].frames) EXPECT_FALSE(padded.IsVisible());
}

TEST_F(BipedAnimTest, BinaryLoadsMoveTheLoadingBarEveryTenthRecord) {
  // The callback is a plain function pointer and its lambda can capture nothing, so the counter is
  // static and is set back to zero by hand.
  static int calls;
  calls = 0;
  ui::UIManager::Instance().SetPanelLoadCallback([](void*) { ++calls; }, nullptr);
  for (int i = 0; i < 25; ++i) {
    vfs::FileData data = DataOf(SmallRecord());
    set_.ReadBinary("anim/a" + std::to_string(i) + ".bpp", data);
  }
  // Records 10 and 20 move the bar. The last five do not complete another ten.
  EXPECT_EQ(2, calls);

  calls = 0;
  // During a data check the tenth record leaves the bar alone, but the records are still loaded.
  g_textureLoadingSuspended.dataCheck = true;
  BipedAnimationSet checked;
  for (int i = 0; i < 10; ++i) {
    vfs::FileData data = DataOf(SmallRecord());
    checked.ReadBinary("anim/b" + std::to_string(i) + ".bpp", data);
  }
  EXPECT_EQ(0, calls);
  EXPECT_EQ(10u, checked.Count());
}

// ---------------------------------------------------------------------------------------------
// ".sbp" files

TEST_F(BipedAnimTest, SbpBonesTakeTheirKeysAndDefaults) {
  static int hookCalls;
  hookCalls = 0;
  ui::UIManager::Instance().SetPanelLoadCallback([](void*) { ++hookCalls; }, nullptr);
  dir_.Write(
      "anim/walk.sbp",
      "AnimationData = {\n"
      "  { Name = 'Torso', Height = 40.5, DefaultImg = 'torso.png', DefaultsortL = 2,\n"
      "    DefaultsortR = 5, Frames = {\n"
      "      { Pos = { 10, -20 }, Rot = -30, Visible = true },\n"
      "      { Pos = { 30, 40 }, Rot = -400 },\n"
      "      { Pos = { -50, 0 }, Rot = 90, Visible = false } } },\n"
      "  { Name = 'Head', DefaultsortL = 3,\n"
      "    Frames = { { Pos = { 0, -60 } }, 'not a frame', { Pos = { 5, 70 }, Rot = 10 } } },\n"
      "  { Name = 'Tail' },\n"
      "}\n");
  set_.ReadSbp("anim/walk.sbp");
  const BipedAnimation* walk = set_.Find("walk");
  ASSERT_NE(nullptr, walk);
  EXPECT_STREQ("anim/walk.sbp", walk->path);
  EXPECT_EQ(3, walk->frameCount);
  // A script gives no duration, so it follows from the longest bone: 3 frames of 1/30 second each,
  // about 0.1.
  EXPECT_FLOAT_EQ(3 * 0.033333335f, walk->duration);
  // The bounds span the frame positions of all bones: x runs from the torso's -50 to its 30, y
  // from the head's -60 to its 70.
  EXPECT_EQ(Vec2(-50.0f, -60.0f), walk->boundsMin);
  EXPECT_EQ(Vec2(30.0f, 70.0f), walk->boundsMax);
  ASSERT_EQ(3u, walk->bones.size());

  const BipedBone& torso = walk->bones[0];
  ASSERT_NO_FATAL_FAILURE(ExpectTorso(torso));
  EXPECT_FLOAT_EQ(330.0f, torso.frames[0].rotation);
  // A negative rotation gets one full turn added and is not wrapped any further: -30 becomes 330,
  // but -400 becomes -40.
  EXPECT_FLOAT_EQ(-40.0f, torso.frames[1].rotation);
  EXPECT_TRUE(torso.frames[1].IsVisible());
  EXPECT_FALSE(torso.frames[2].IsVisible());

  const BipedBone& head = walk->bones[1];
  EXPECT_EQ(3, head.sortLeft);
  // A missing DefaultsortR takes the value of DefaultsortL.
  EXPECT_EQ(3, head.sortRight);
  EXPECT_FLOAT_EQ(0.0f, head.height);
  EXPECT_STREQ("", head.defaultImage);
  // The entry that is not a table keeps its place as an invisible frame at the origin, so the
  // frames after it do not shift.
  ASSERT_EQ(3, head.GetFrameCount());
  EXPECT_EQ(Vec2(0.0f, 0.0f), Vec2(head.frames[1].x, head.frames[1].y));
  EXPECT_FALSE(head.frames[1].IsVisible());
  EXPECT_TRUE(head.frames[0].IsVisible());

  // A bone without frames is kept with a warning, so the positions of the bones still match the
  // script.
  EXPECT_EQ(0, walk->bones[2].GetFrameCount());
  EXPECT_EQ(1, CountAt(MSG_WARNING, "Bone Tail in animation walk has no animations!"));
  // A script moves the bar once per file, without the count of ten used for binary records.
  EXPECT_EQ(1, hookCalls);
}

TEST_F(BipedAnimTest, SbpFailuresAndBinaryTwinsAreHandled) {
  static int hookCalls;
  hookCalls = 0;
  ui::UIManager::Instance().SetPanelLoadCallback([](void*) { ++hookCalls; }, nullptr);
  // The unclosed table makes the script fail to load. The bar does not move for it, as the total
  // of 1 after the next file shows.
  dir_.Write("anim/broken.sbp", "AnimationData = {");
  set_.ReadSbp("anim/broken.sbp");
  EXPECT_EQ(1, CountAt(MSG_ERROR, "Unable to load biped data anim/broken.sbp!"));
  EXPECT_EQ(0u, set_.Count());

  // Without the table nothing is added, but the loading bar still moves.
  dir_.Write("anim/empty.sbp", "Other = {}\n");
  set_.ReadSbp("anim/empty.sbp");
  EXPECT_EQ(0u, set_.Count());
  EXPECT_EQ(1, hookCalls);

  vfs::FileData data = DataOf(SmallRecord());
  set_.ReadBinary("anim/walk.bpp", data);
  dir_.Write("anim/WALK.sbp", SbpWithBones("Other"));
  // The line count is taken just before the call, because the script twin of a loaded binary
  // record has to be skipped silently.
  const size_t lines = log_.Lines().size();
  set_.ReadSbp("anim/WALK.sbp");
  EXPECT_EQ(lines, log_.Lines().size());
  EXPECT_STREQ("anim/walk.bpp", set_.Find("walk")->path);
  EXPECT_EQ(1, hookCalls);
}

// ---------------------------------------------------------------------------------------------
// Loading order

TEST_F(BipedAnimTest, PackOnDiskIsReadBeforeTheArchiveOne) {
  // Both packs have the same path and differ in their one entry, so the title that is found tells
  // which of them was read.
  PutArchive(dir_.File("data.arc"), {{"anim/mega.pak", PakOf({{"fromarchive", SmallRecord()}})}});
  dir_.Write("anim/mega.pak", PakOf({{"fromdisk", SmallRecord()}}));
  set_.LoadAll();
  EXPECT_NE(nullptr, set_.Find("fromdisk"));
  EXPECT_EQ(nullptr, set_.Find("fromarchive"));
  EXPECT_EQ(1, CountAt(MSG_INIT, "Loaded animations from PAK file"));

  ASSERT_EQ(0, std::remove(dir_.File("anim/mega.pak").c_str()));
  // A new set is needed, since set_ already holds the disk pack's animation.
  BipedAnimationSet archived;
  archived.LoadAll();
  EXPECT_NE(nullptr, archived.Find("fromarchive"));
}

TEST_F(BipedAnimTest, ValidPackHeaderStopsFileLoadingEvenWithEveryEntryRefused) {
  biped_bytes::Record bad = TwoBoneRecord();
  // The wrong version sits in the record while the pack's own header stays valid. That header
  // alone decides that loose files are not read, so neither run nor jump appears and the set stays
  // empty.
  bad.version = 7;
  PutArchive(dir_.File("data.arc"),
             {{"anim/mega.pak", PakOf({{"walk", bad.Build()}})}, {"anim/run.bpp", SmallRecord()}});
  dir_.Write("anim/jump.sbp", SbpWithBones("Root"));
  set_.LoadAll();
  EXPECT_EQ(0u, set_.Count());
  EXPECT_EQ(1, CountAt(MSG_ERROR, kRefused));
  EXPECT_EQ(1, CountAt(MSG_INIT, "Loaded animations from PAK file"));
}

TEST_F(BipedAnimTest, WithoutPackBinaryRecordsLoadBeforeScriptsAndWin) {
  PutArchive(dir_.File("data.arc"), {{"anim/walk.bpp", SmallRecord(1.0f)},
                                     {"bganim/walk.bpp", SmallRecord(2.0f)},
                                     {"bganim/tree.bpp", SmallRecord(3.0f)},
                                     {"anim/walk.sbp", SbpWithBones("Other")},
                                     {"bganim/bush.sbp", SbpWithBones("Leaf")}});
  // Disk scripts are read only when the archives list none.
  dir_.Write("anim/disk.sbp", SbpWithBones("Disk"));
  set_.LoadAll();
  // The missing pack is logged as an error, yet loading goes on with the loose files.
  EXPECT_EQ(1, CountAt(MSG_ERROR, "Unable to load pak file anim/mega.pak from archive!"));
  EXPECT_EQ(0, CountAt(MSG_INIT, "Loaded animations from PAK file"));
  // The three are walk, tree and bush. Binary records come first, anim before bganim, so
  // anim/walk.bpp takes the title from both its bganim namesake and its script.
  ASSERT_EQ(3u, set_.Count());
  EXPECT_STREQ("anim/walk.bpp", set_.Find("walk")->path);
  EXPECT_EQ(1, CountAt(MSG_ERROR, "+Animation bganim/walk.bpp already exists as walk"));
  EXPECT_STREQ("bganim/tree.bpp", set_.Find("tree")->path);
  EXPECT_STREQ("bganim/bush.sbp", set_.Find("bush")->path);
  EXPECT_EQ(nullptr, set_.Find("disk"));
  // The script twin of a binary record is skipped without a word.
  EXPECT_EQ(1, CountAt(MSG_ERROR, "already exists"));
}

TEST_F(BipedAnimTest, ScriptsAreFoundOnDiskWhenTheArchivesListNone) {
  // The archive lists a binary record but no script, and it is the lack of scripts that sends the
  // search to the disk folders.
  PutArchive(dir_.File("data.arc"), {{"anim/walk.bpp", SmallRecord()}});
  dir_.Write("anim/Jump.sbp", SbpWithBones("Root"));
  dir_.Write("bganim/tree.sbp", SbpWithBones("Trunk"));
  set_.LoadAll();
  EXPECT_EQ(3u, set_.Count());
  // The path keeps the file's own spelling, while Find ignores case.
  EXPECT_STREQ("anim/Jump.sbp", set_.Find("jump")->path);
  EXPECT_STREQ("bganim/tree.sbp", set_.Find("tree")->path);
}

TEST_F(BipedAnimTest, UnreadableRecordIsLoggedAndLoadingGoesOn) {
  archive_test::RawArchive raw;
  // The flag has the entry read as deflated data, which its plain text is not, so the archive
  // mounts but this entry cannot be unpacked.
  raw.Add("anim/bad.bpp", "this is not deflated data", false).flags = 1;
  raw.Add("bganim/good.bpp", SmallRecord(), true);
  dir_.Write("data.arc", raw.Build());
  ASSERT_NE(nullptr, vfs::VFS::Instance().Mount(dir_.File("data.arc"), 0).archive);
  dir_.Write("anim/script.sbp", SbpWithBones("Root"));
  set_.LoadAll();
  EXPECT_EQ(1, CountAt(MSG_ERROR, "+Unable to load Animation anim/bad.bpp!"));
  EXPECT_NE(nullptr, set_.Find("good"));
  EXPECT_NE(nullptr, set_.Find("script"));
  EXPECT_EQ(nullptr, set_.Find("bad"));
}

// ---------------------------------------------------------------------------------------------
// Writing the pack

TEST_F(BipedAnimTest, ExportWritesToThePackFolderOrNowhere) {
  // The flag is static, so it also holds for the sets created further down.
  BipedAnimationSet::SetExportPak(true);
  dir_.Write("anim/walk.sbp", SbpWithBones("Root"));
  set_.LoadAll();
  EXPECT_EQ(
      1, CountAt(MSG_WARNING, "No user folder to write anim/mega.pak to; the pack is not saved"));
  // Without a pack folder the relative path must not be used either, as it would put the pack
  // among the game's own files.
  EXPECT_FALSE(DiskFileExists("anim/mega.pak"));

  TempDir user;
  vfx::SetPackFolder(user.Path());
  BipedAnimationSet exporting;
  exporting.LoadAll();
  // The folder anim did not exist under the new user folder, so exporting has to create it.
  ASSERT_TRUE(DiskFileExists(user.File("anim/mega.pak").c_str()));
  EXPECT_FALSE(DiskFileExists("anim/mega.pak"));

  // The written pack is read at the next start, before the game folder's files.
  log_.Clear();
  dir_.Write("anim/later.sbp", SbpWithBones("Root"));
  BipedAnimationSet next;
  next.LoadAll();
  EXPECT_EQ(1, CountAt(MSG_INIT, "Loaded animations from PAK file"));
  EXPECT_NE(nullptr, next.Find("walk"));
  // later.sbp was added after the export, and the pack's valid header keeps loose files from being
  // read.
  EXPECT_EQ(nullptr, next.Find("later"));
}

TEST_F(BipedAnimTest, PackThatCannotBeWrittenLeavesNothing) {
  vfs::FileData data = DataOf(SmallRecord());
  set_.ReadBinary("anim/walk.bpp", data);
  // The folder "missing" does not exist and SavePak does not create it, so the file cannot be
  // opened.
  const std::string path = dir_.File("missing/mega.pak");
  EXPECT_FALSE(set_.SavePak(path));
  EXPECT_EQ(1, CountAt(MSG_ERROR, "unable to save Pak file " + path));
  EXPECT_FALSE(DiskFileExists(path.c_str()));
}

// ---------------------------------------------------------------------------------------------
// Sampling

class BipedSampleTest : public ::testing::Test {
 protected:
  BipedSampleTest() {
    BipedFrame frame;
    frame.flags = BipedFrame::kVisible;
    // Each frame moves by (100, 50) pixels and turns by 45 degrees, so values between frames are
    // easy to work out by hand.
    const float positions[3][2] = {{0.0f, 0.0f}, {100.0f, 50.0f}, {200.0f, 100.0f}};
    const float rotations[3] = {0.0f, 45.0f, 90.0f};
    for (int i = 0; i < 3; ++i) {
      frame.x = positions[i][0];
      frame.y = positions[i][1];
      frame.rotation = rotations[i];
      bone_.frames.push_back(frame);
    }
  }

  // Positions are divided by the screen size, so a screen of known size has to exist while the
  // bone is read.
  RecordingGraphics graphics_{1000, 500};
  BipedBone bone_;
};

TEST_F(BipedSampleTest, FramesAreInBipedSpace) {
  Vec2 position;
  float rotation = 0.0f;
  ASSERT_TRUE(bone_.GetFrame(2, false, &position, &rotation));
  // x / W × H / W and y / H on a 1000 × 500 screen.
  EXPECT_FLOAT_EQ(200.0f / 1000.0f * 0.5f, position.x);
  EXPECT_FLOAT_EQ(100.0f / 500.0f, position.y);
  EXPECT_EQ(90.0f, rotation);
  // With looping, frame 4 of 3 wraps to 4 - 3 = 1, at 45 degrees. Without it, the index stops at
  // the last frame, at 90.
  ASSERT_TRUE(bone_.GetFrame(4, true, &position, &rotation));
  EXPECT_EQ(45.0f, rotation);
  ASSERT_TRUE(bone_.GetFrame(4, false, &position, &rotation));
  EXPECT_EQ(90.0f, rotation);
}

TEST_F(BipedSampleTest, SamplingBetweenTheLastFrameAndTheNext) {
  Vec2 position, direction;
  ASSERT_TRUE(bone_.Sample(2.5f, true, &position, &direction));
  EXPECT_NEAR(0.05f, position.x, 1e-6f);  // halfway to frame 0: 100 px
  EXPECT_NEAR(0.1f, position.y, 1e-6f);   // 50 px
  // Halfway between up (0°) and left (90°), at unit length; angles turn with the program's own
  // degree factor 0.01745, a little short of π / 180.
  EXPECT_NEAR(-std::sqrt(0.5f), direction.x, 1e-3f);
  EXPECT_NEAR(-std::sqrt(0.5f), direction.y, 1e-3f);
  // A plain average of the two directions would be just 0.707 long, so the length is checked on
  // its own.
  EXPECT_NEAR(1.0f, direction.Length(), 1e-6f);

  // Without looping there is no frame after the last one, so 2.5 holds frame 2: (200, 100) pixels,
  // which is (0.1, 0.2), pointing left.
  ASSERT_TRUE(bone_.Sample(2.5f, false, &position, &direction));
  EXPECT_NEAR(0.1f, position.x, 1e-6f);
  EXPECT_NEAR(0.2f, position.y, 1e-6f);
  EXPECT_NEAR(-1.0f, direction.x, 1e-3f);
  EXPECT_NEAR(0.0f, direction.y, 1e-3f);

  ASSERT_TRUE(bone_.Sample(0.25f, false, &position, &direction));
  // A quarter of the way from frame 0 to frame 1 is 25 pixels: 25 / 1000 × 0.5 = 0.0125.
  EXPECT_NEAR(0.0125f, position.x, 1e-6f);
}

TEST_F(BipedSampleTest, BoneWithoutFramesHasNoPose) {
  BipedBone empty;
  // The 7s and the 3 are marker values: a refused call must leave the caller's variables
  // untouched, which the last two checks confirm.
  Vec2 position(7.0f, 7.0f), direction;
  float rotation = 3.0f;
  EXPECT_FALSE(empty.GetFrame(0, true, &position, &rotation));
  EXPECT_FALSE(empty.Sample(2.5f, true, &position, &direction));
  EXPECT_EQ(Vec2(7.0f, 7.0f), position);
  EXPECT_EQ(3.0f, rotation);
}

}  // namespace
