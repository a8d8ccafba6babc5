/*
 * Checks how archives are opened, read, searched and written, including how they fail. Damaged
 * files are put together by RawArchive, whose fields can be falsified one at a time, while
 * well-formed ones also come from ArchiveWriter and the folder packers. Most tests write the bytes
 * to a temporary folder, open them and read entries back by the hash of their names. The layout
 * they rely on is a 36-byte header, the entry data, and a compressed directory of 276-byte records
 * at the end.
 */
#include "core/archive.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <random>

#include <gtest/gtest.h>

#include "core/archive_writer.h"
#include "core/vfs.h"
#include "tests/core/archive_test_support.h"
#include "tests/support/file_permissions.h"
#include "tests/support/working_folder.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using archive_test::Deflate;
using archive_test::Le32;
using archive_test::RawArchive;

class ArchiveTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir_.File(name); }

  // Writes the bytes as an archive file and opens it.
  vfs::ArchiveOpenResult OpenBytes(vfs::Archive& archive, const std::string& bytes,
                                   const std::string& name = "t.arc") {
    // Reuses one default name, so a later call in the same test replaces the earlier file.
    dir_.Write(name, bytes);
    return archive.Open(Path(name));
  }

  // Goes through the hash, as the archive looks entries up. The marker text keeps a failed read
  // apart from an entry that is really empty.
  static std::string Read(vfs::Archive& archive, const std::string& name) {
    vfs::FileData data;
    if (!archive.ReadEntry(archive.HashOf(name), data)) return "<unreadable>";
    // Built from pointer and size, since entry data may hold zero bytes and need not end with one.
    return std::string(reinterpret_cast<const char*>(data.data), data.size);
  }

  TempDir dir_;
};

TEST_F(ArchiveTest, RejectsMalformedFilesWithOneErrorLine) {
  const std::string good = [] {
    RawArchive raw;
    raw.Add("a.lua", "return 1", true);
    return raw.Build();
  }();
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  std::vector<Case> cases;
  {
    RawArchive raw;
    raw.version = 2;
    // Both fields are wrong here, and the version is the one reported: it is checked first.
    // Setting it back to 1 below lets the magic number be reached.
    raw.magic = 0x12345678;
    cases.push_back({"version and magic wrong", raw.Build(), " : illegal version number"});
    raw.version = 1;
    cases.push_back({"magic wrong", raw.Build(), " : illegal magic number"});
  }
  // Twenty bytes are less than the 36 of the header.
  cases.push_back({"truncated header", good.substr(0, 20), " : truncated header"});
  cases.push_back({"empty file", "", " : truncated header"});
  {
    RawArchive raw;
    raw.Add("a.lua", "x", false);
    raw.overrideCount = true;
    raw.count = 0x80000000u;
    cases.push_back({"count of 2^31", raw.Build(), " : illegal entry count"});
    // A directory size computed in 32 bits would match this count, because 2^31 * 276 is a
    // multiple of 2^32. The count itself has to be refused before any such product is relied on.
    raw.overrideDirectorySize = true;
    raw.directorySize = 0x80000000u * 276u;  // wraps to 0 in 32 bits
    cases.push_back({"count of 2^31 with a wrapped size", raw.Build(), " : illegal entry count"});
  }
  {
    RawArchive raw;
    raw.Add("a.lua", "x", false);
    // Count and size agree with each other, 2 * 276 = 552 bytes, but the stream holds a single
    // record and inflates to 276.
    raw.overrideCount = raw.overrideDirectorySize = true;
    raw.count = 2;
    raw.directorySize = 2 * 276;
    cases.push_back({"directory inflates short", raw.Build(), " : damaged directory"});
  }
  {
    RawArchive raw;
    raw.Add("a.lua", "x", false);
    raw.overrideDirectoryStream = true;
    raw.directoryStream = Deflate(raw.Directory());
    // Flips bits in the middle of the compressed stream, leaving the header and its sizes intact.
    raw.directoryStream[raw.directoryStream.size() / 2] ^= 0x55;
    cases.push_back({"corrupt directory stream", raw.Build(), " : damaged directory"});
  }
  {
    std::string cut = good;
    // The directory is the last part of the file, so losing three bytes puts its end past the end
    // of the file.
    cut.resize(cut.size() - 3);
    cases.push_back({"directory past the end", cut, " : illegal directory position"});
  }
  {
    RawArchive raw;
    // 256 characters fill the name field completely and leave no room for the closing zero.
    raw.Add(std::string(256, 'n'), "x", false);
    cases.push_back({"name without a zero", raw.Build(), " : unterminated entry name"});
  }
  {
    RawArchive raw;
    // Add returns the entry it made, so a test can falsify a single field after the rest has been
    // filled in correctly.
    raw.Add("a.lua", "x", false).offset = 1000;
    cases.push_back({"entry past the end", raw.Build(), " : illegal entry a.lua"});
  }
  {
    RawArchive raw;
    // Five bytes of text claim to be 2^31 - 1. Deflate cannot expand data by much more than a
    // thousand times, so the claim can be refused without allocating for it.
    raw.Add("a.lua", "hello", true).size = 0x7FFFFFFF;
    cases.push_back({"entry size beyond any ratio", raw.Build(), " : illegal entry a.lua"});
  }

  for (const Case& c : cases) {
    LogCapture log;
    vfs::Archive archive;
    EXPECT_EQ(OpenBytes(archive, c.bytes), vfs::ArchiveOpenResult::kDamaged) << c.what;
    // Exactly one line per damaged file: a failure must not be reported again further up.
    EXPECT_EQ(1, log.Count("[MSG_ERROR]")) << c.what;
    EXPECT_TRUE(log.Contains("> Unable to load archive " + Path("t.arc") + c.reason + "  [MSG_ERROR]"))
        << c.what << ": " << (log.Lines().empty() ? "" : log.Lines()[0].text);
    // A refused archive must not keep a partly read directory.
    EXPECT_EQ(0u, archive.GetEntryCount()) << c.what;
  }
}

TEST_F(ArchiveTest, MissingFileLogsThePathAlone) {
  LogCapture log;
  vfs::Archive archive;
  EXPECT_EQ(archive.Open(Path("missing.arc")), vfs::ArchiveOpenResult::kAbsent);
  // A missing parent folder counts as an absent file too.
  EXPECT_EQ(archive.Open(Path("no_folder/missing.arc")), vfs::ArchiveOpenResult::kAbsent);
  EXPECT_TRUE(log.Contains("> Unable to load archive " + Path("missing.arc") + "  [MSG_ERROR]"));
}

// Something stands at the path that cannot be read as a file: neither absent nor damaged.
TEST_F(ArchiveTest, AFolderOrAFileThatMayNotBeReadIsUnreadable) {
  RawArchive raw;
  raw.Add("a.lua", "return 1", true);
  const std::string good = raw.Build();
  // Writing a file below this name makes folder.arc itself a folder.
  dir_.Write("folder.arc/inside.txt", "x");
  dir_.Write("locked.arc", good);
  ASSERT_EQ(::chmod(Path("locked.arc").c_str(), 0), 0);
  ScopedFilePermissions permissions;
  // Tries whether mode 0 really keeps this process out; a privileged user can open the file
  // regardless.
  const bool refused = permissions.IsActive() && !std::ifstream(Path("locked.arc")).is_open();
  struct Case {
    const char* name;
    const char* reason;
  };
  const Case cases[] = {{"folder.arc", " : not a file"}, {"locked.arc", " : Permission denied"}};
  for (const Case& c : cases) {
    if (std::string(c.name) == "locked.arc" && !refused) continue;  // reported below
    LogCapture log;
    vfs::Archive archive;
    EXPECT_EQ(archive.Open(Path(c.name)), vfs::ArchiveOpenResult::kUnreadable) << c.name;
    EXPECT_TRUE(log.Contains("> Unable to load archive " + Path(c.name) + c.reason + "  [MSG_ERROR]")) << c.name;
  }
  // Skipped only at the end, so the folder case has been checked by then.
  if (!refused) GTEST_SKIP() << "this process reads files whatever their permissions";
}

TEST_F(ArchiveTest, FirstEntryOfANameWinsAndRawEntriesIgnoreStoredSize) {
  RawArchive raw;
  raw.Add("ui/a.ui", "first", true);
  // The same key as the entry before, since case is ignored. It is dropped, which is why four
  // additions count as three entries.
  raw.Add("UI/A.UI", "second", false);
  // An uncompressed entry is measured by its size alone; this absurd stored size must neither
  // block opening nor reach the reader.
  raw.Add("raw.txt", "plain", false).storedSize = 0xFFFFFFF0;
  raw.Add("empty.txt", "", true);
  vfs::Archive archive;
  ASSERT_EQ(OpenBytes(archive, raw.Build()), vfs::ArchiveOpenResult::kOpened);
  EXPECT_EQ(3u, archive.GetEntryCount());
  EXPECT_EQ("first", Read(archive, "ui/a.ui"));
  EXPECT_EQ("first", Read(archive, "Ui/A.ui"));
  EXPECT_EQ("plain", Read(archive, "raw.txt"));
  EXPECT_EQ("", Read(archive, "empty.txt"));
  EXPECT_EQ("<unreadable>", Read(archive, "none.txt"));

  vfs::Archive::EntryInfo info;
  ASSERT_TRUE(archive.GetEntryInfo("RAW.TXT", info));
  // For an uncompressed entry the reported stored size is 0, whatever the directory says.
  EXPECT_EQ(0u, info.storedSize);
  EXPECT_EQ(5u, info.size);
  ASSERT_TRUE(archive.GetEntryInfo("ui/a.ui", info));
  EXPECT_EQ(raw.entries[0].storedSize, info.storedSize);
  EXPECT_EQ(raw.entries[0].offset, info.offset);
  EXPECT_FALSE(archive.GetEntryInfo("none", info));
}

TEST_F(ArchiveTest, OnlyEntriesUpTo16384BytesStayCached) {
  // One entry exactly at the limit and one a byte above it: the limit itself is still cached.
  const std::string small(16384, 's');
  const std::string large(16385, 'l');
  vfs::ArchiveWriter writer;
  ASSERT_TRUE(writer.AddFile("small.bin", small.data(), 16384));
  ASSERT_TRUE(writer.AddFile("large.bin", large.data(), 16385, false));
  ASSERT_TRUE(writer.Write(Path("c.arc")));
  vfs::Archive archive;
  ASSERT_EQ(archive.Open(Path("c.arc")), vfs::ArchiveOpenResult::kOpened);
  // The second pass reads the small entry again with the cache filled; contents and counts must
  // stay the same.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(small, Read(archive, "small.bin"));
    EXPECT_EQ(large, Read(archive, "large.bin"));
    EXPECT_EQ(1u, archive.GetCachedEntries());
    EXPECT_EQ(16384u, archive.GetCachedBytes());
  }
}

TEST_F(ArchiveTest, BrokenEntryDataFailsWithAnErrorAndLeavesOthersReadable) {
  RawArchive raw;
  raw.Add("good.lua", "return 'good'", true);
  RawArchive::Entry& corrupt = raw.Add("corrupt.lua", std::string(200, 'c'), true);
  // The data block starts after the 36-byte header, so the entry's offset is reduced by 36 to
  // index it; half the stored size then hits the middle of the compressed stream.
  raw.data[corrupt.offset - 36 + corrupt.storedSize / 2] ^= 0x5A;
  raw.Add("short.lua", "abc", true).size = 10;  // inflates to fewer bytes than it claims
  // The opposite case: the stream yields 100 bytes where 50 are claimed. Such sizes are plausible
  // enough for the archive to open, so the mismatch shows only on reading.
  raw.Add("long.lua", std::string(100, 'q'), true).size = 50;
  vfs::Archive archive;
  ASSERT_EQ(OpenBytes(archive, raw.Build()), vfs::ArchiveOpenResult::kOpened);
  for (const char* name : {"corrupt.lua", "short.lua", "long.lua"}) {
    LogCapture log;
    vfs::FileData data;
    // The read is given a buffer that already holds data, as a caller reusing one would.
    std::memcpy(data.Allocate(3), "old", 3);
    EXPECT_FALSE(archive.ReadEntry(archive.HashOf(name), data)) << name;
    EXPECT_TRUE(log.Contains(std::string("> Unable to read ") + name + " from archive " +
                             Path("t.arc") + "  [MSG_ERROR]"))
        << name;
    // Data that failed to inflate must not enter the cache, where a later read would find it.
    EXPECT_EQ(0u, archive.GetCachedEntries());
  }
  EXPECT_EQ("return 'good'", Read(archive, "good.lua"));
}

TEST_F(ArchiveTest, ListFilesMatchesTheDirectFolderAndExtensionIgnoringCase) {
  RawArchive raw;
  for (const char* name : {"ui/a.ui", "ui/sub/b.ui", "UI/c.ui", "ui/d.lua", "ui/.hidden", "ui/noext",
                           "/ui.ui", "xui/e.ui", "ui"}) {
    raw.Add(name, "x", false);
  }
  vfs::Archive archive;
  ASSERT_EQ(OpenBytes(archive, raw.Build()), vfs::ArchiveOpenResult::kOpened);
  std::vector<std::string> found;
  EXPECT_EQ(2, archive.ListFiles(found, "ui", "UI"));
  // Sorted, so the test does not depend on the order in which entries are listed.
  std::sort(found.begin(), found.end());
  EXPECT_EQ((std::vector<std::string>{"UI/c.ui", "ui/a.ui"}), found);
  found.clear();
  // With no extension, files directly in the folder count, including .hidden and noext. Left out
  // are the subfolder's file, the one with an empty folder name, xui, whose name merely ends in
  // ui, and the plain file ui.
  EXPECT_EQ(5, archive.ListFiles(found, "ui", ""));
  found.clear();
  EXPECT_EQ(1, archive.ListFiles(found, "ui/sub", "ui"));
  EXPECT_EQ("ui/sub/b.ui", found[0]);
}

TEST_F(ArchiveTest, FindFilesComparesCutLowerCaseExtensionsExactly) {
  RawArchive raw;
  for (const char* name : {"a.png", "b.PNG", "c.jpeg", "d.jpg", "e.lua", "x/pic.png"}) {
    raw.Add(name, "x", false);
  }
  vfs::Archive archive;
  ASSERT_EQ(OpenBytes(archive, raw.Build()), vfs::ArchiveOpenResult::kOpened);
  // The list may be split by semicolons or bars, with spaces around the parts. An entry's
  // extension is lowered and cut before comparing, while the list is taken as written: PNG matches
  // nothing, and jpeg does not find c.jpeg. The substring is compared with case, and an empty one
  // finds nothing.
  struct Case {
    const char* substring;
    const char* extensions;
    std::vector<std::string> expected;
  } cases[] = {
      {".", "png;jpg", {"a.png", "b.PNG", "d.jpg", "x/pic.png"}},
      {".", " png | jpeg ", {"a.png", "b.PNG", "x/pic.png"}},
      {".", "PNG", {}},
      {"pic", "", {"x/pic.png"}},
      {"PIC", "", {}},
      {"", "png", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> found;
    EXPECT_EQ(static_cast<int>(c.expected.size()), archive.FindFiles(found, c.substring, c.extensions));
    std::sort(found.begin(), found.end());
    EXPECT_EQ(c.expected, found) << c.substring << " / " << c.extensions;
  }
}

TEST_F(ArchiveTest, WriterRefusesClashingAndOverlongNames) {
  LogCapture log;
  vfs::ArchiveWriter writer;
  EXPECT_TRUE(writer.AddFile("a/b.lua", "x", 1));
  EXPECT_FALSE(writer.AddFile("A/B.LUA", "y", 1));
  // 255 characters are the most that fit the name field with a closing zero, so 256 is refused and
  // the next line is accepted.
  EXPECT_FALSE(writer.AddFile(std::string(256, 'n'), "y", 1));
  EXPECT_TRUE(writer.AddFile(std::string(255, 'n'), "y", 1));
  // One error for the clash and one for the long name; the accepted files log none.
  EXPECT_EQ(2, log.Count("[MSG_ERROR]"));
  EXPECT_FALSE(writer.Write(Path("no/such/folder.arc")));
  EXPECT_TRUE(log.Contains("Unable to write archive " + Path("no/such/folder.arc")));
}

TEST_F(ArchiveTest, PackFolderStoresFilesUnderTheirKeys) {
  const std::string source = Path("data");
  dir_.Write("data/config.ini", "Config = {}");
  dir_.Write("data/ui/loading.ui", std::string(5000, 'u'));
  dir_.Write("data/a/b/c.png", "\x89PNG");
  EXPECT_EQ(3, vfs::PackFolder(source, Path("data.arc")));
  vfs::Archive archive;
  ASSERT_EQ(archive.Open(Path("data.arc")), vfs::ArchiveOpenResult::kOpened);
  EXPECT_EQ("Config = {}", Read(archive, "config.ini"));
  EXPECT_EQ(std::string(5000, 'u'), Read(archive, "ui/loading.ui"));
  // The key keeps just the last folder and the file name, so a/b/c.png is found as b/c.png.
  EXPECT_EQ("\x89PNG", Read(archive, "b/c.png"));
  // A missing source folder gives -1, which differs from 0 files packed.
  EXPECT_EQ(-1, vfs::PackFolder(Path("missing"), Path("x.arc")));
}

TEST_F(ArchiveTest, PackFoldersJoinsFoldersLeavesOutSkippedPathsAndRefusesClashes) {
  dir_.Write("data/config.ini", "Config = {}");
  dir_.Write("data/localization/english.txt", "OK_TXT=OK");
  dir_.Write("data/ui/loading.ui", "Panel = {}");
  dir_.Write("media/ui_img/logo.png", "\x89PNG");
  // Of the four files two remain: a skipped path can name a single file or a folder with
  // everything in it.
  EXPECT_EQ(2, vfs::PackFolders({Path("data"), Path("media")}, Path("game.arc"), {"config.ini", "localization"}));
  vfs::Archive archive;
  ASSERT_EQ(archive.Open(Path("game.arc")), vfs::ArchiveOpenResult::kOpened);
  EXPECT_EQ("Panel = {}", Read(archive, "ui/loading.ui"));
  EXPECT_EQ("\x89PNG", Read(archive, "ui_img/logo.png"));
  EXPECT_FALSE(archive.HasEntry("config.ini"));
  EXPECT_FALSE(archive.HasEntry("localization/english.txt"));

  // Two files under one key: the second could never be read, so nothing is written.
  dir_.Write("more/ui/LOADING.ui", "Panel = { Name = 'x' }");
  LogCapture log;
  EXPECT_EQ(-1, vfs::PackFolders({Path("data"), Path("more")}, Path("clash.arc"), {}));
  EXPECT_TRUE(log.Contains("clashes with an earlier entry"));
  // The clash must be noticed before the output file is created, so no partial archive is left
  // behind.
  EXPECT_FALSE(DiskFileExists(Path("clash.arc").c_str()));
}

// Random damage to a valid archive: opening and reading must fail cleanly or succeed, never
// crash or read out of bounds (the sanitizer build checks the latter).
TEST_F(ArchiveTest, RandomCorruptionFailsCleanly) {
  RawArchive raw;
  for (int i = 0; i < 8; ++i) {
    // Texts of 100 to 2200 bytes; entries 0, 3 and 6 are stored uncompressed, so damage meets both
    // ways of reading.
    raw.Add("dir/file" + std::to_string(i) + ".lua", std::string(100 + i * 300, 'a' + i), i % 3 != 0);
  }
  const std::string clean = raw.Build();
  // A fixed seed: the generator's sequence is set by the standard, so a failing round can be
  // repeated.
  std::mt19937 random(42);
  int opened = 0;
  for (int round = 0; round < 250; ++round) {
    std::string bytes = clean;
    const int flips = 1 + static_cast<int>(random() % 4);
    for (int k = 0; k < flips; ++k) {
      // Aim half of the damage at the header and directory fields that steer the reader.
      const size_t at = random() % 2 ? random() % 36 : random() % bytes.size();
      bytes[at] = static_cast<char>(random());
    }
    // About a quarter of the rounds also cut the file, possibly down to nothing.
    if (random() % 4 == 0) bytes.resize(random() % bytes.size());
    LogCapture log;
    vfs::Archive archive;
    const vfs::ArchiveOpenResult result = OpenBytes(archive, bytes);
    if (result != vfs::ArchiveOpenResult::kOpened) {
      // The file exists and can be read, so damage is the one acceptable reason for refusing it.
      EXPECT_EQ(result, vfs::ArchiveOpenResult::kDamaged);
      EXPECT_GE(log.Count("[MSG_ERROR]"), 1);
      continue;
    }
    ++opened;
    // The results are ignored, because changed bytes may give an error or different text; what
    // counts is that the reads return.
    for (const RawArchive::Entry& entry : raw.entries) Read(archive, entry.name);
  }
  // Makes sure that some rounds got past opening; otherwise the reads would not have been tested.
  EXPECT_GT(opened, 0);
}

}  // namespace
