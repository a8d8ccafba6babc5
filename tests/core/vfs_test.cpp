/*
 * Exercises the lookup of game files by name, from the path helpers up to reads through mounted
 * archives and the disk. A request is turned into an archive key, tried in the mounted archives
 * and then looked for on disk, and the returned FileData tells under which name it was found. The
 * file system object is shared by the process, so the fixture unmounts everything before and after
 * each test and works inside a temporary folder. The FileData tests need no fixture, since they
 * touch nothing but their own buffers.
 */
#include "core/vfs.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

#include "core/archive.h"
#include "core/archive_writer.h"
#include "tests/support/working_folder.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {


// Takes the length from size, so the text does not depend on a terminating zero in the buffer.
std::string Text(const vfs::FileData& data) {
  return std::string(reinterpret_cast<const char*>(data.data), data.size);
}

TEST(PathHelpers, ArchiveKeysAndPathParts) {
  struct Case {
    const char* path;
    // The key keeps the last folder and the name, with backslashes turned to slashes. A last
    // folder called data, in any case, is dropped when something stands before it:
    // "./data/config.ini" gives "config.ini", but "data/x.lua" stays whole.
    const char* key;
    // Lower case and cut to three letters, so "Photo.JPEG" gives "jpe". A dot in a folder name
    // does not count: "a.b/c" has none.
    const char* extension;
    // Lower case too, with separators as given. A path without an extension gives an empty string,
    // not the path itself.
    const char* stripped;
    const char* title;
    // A bare name gives "./", while a file directly under the root slash gives an empty string.
    const char* directory;
    const char* name;
    // The last folder, a slash and the name. Unlike the archive key it keeps a data folder, and a
    // bare name gains a leading slash.
    const char* sibling;
  } cases[] = {
      {"ui/loading.ui", "ui/loading.ui", "ui", "ui/loading", "loading", "ui", "loading.ui", "ui/loading.ui"},
      {"ui\\loading.ui", "ui/loading.ui", "ui", "ui\\loading", "loading", "ui", "loading.ui", "ui/loading.ui"},
      {"./data/config.ini", "config.ini", "ini", "./data/config", "config", "./data", "config.ini", "data/config.ini"},
      {"a/b/c.png", "b/c.png", "png", "a/b/c", "c", "a/b", "c.png", "b/c.png"},
      {"x/DATA/y.lua", "y.lua", "lua", "x/data/y", "y", "x/DATA", "y.lua", "DATA/y.lua"},
      {"data/x.lua", "data/x.lua", "lua", "data/x", "x", "data", "x.lua", "data/x.lua"},
      {"Photo.JPEG", "Photo.JPEG", "jpe", "photo", "Photo", "./", "Photo.JPEG", "/Photo.JPEG"},
      {"x.png", "x.png", "png", "x", "x", "./", "x.png", "/x.png"},
      {"noext", "noext", "", "", "noext", "./", "noext", "/noext"},
      {"a.b/c", "a.b/c", "", "", "c", "a.b", "c", "a.b/c"},
      {"/c.png", "/c.png", "png", "/c", "c", "", "c.png", "/c.png"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.key, vfs::VFS::MakeArchiveKey(c.path)) << c.path;
    EXPECT_EQ(c.extension, GetFileExtension(c.path)) << c.path;
    EXPECT_EQ(c.stripped, StripExtension(c.path)) << c.path;
    EXPECT_EQ(c.title, GetFileTitle(c.path)) << c.path;
    EXPECT_EQ(c.directory, GetFileDirectory(c.path)) << c.path;
    EXPECT_EQ(c.name, GetFileName(c.path)) << c.path;
    EXPECT_EQ(c.sibling, MakeSiblingPath(c.path)) << c.path;
  }
}

// A reader with nothing to copy passes an empty vector's data, which may be null; so may the
// file's own data when the file is empty.
TEST(FileData, AnEmptyReadIntoNothingSucceedsAndMovesNothing) {
  vfs::FileData data;
  std::memcpy(data.Allocate(3), "abc", 3);
  data.position = 1;
  EXPECT_TRUE(data.Read(nullptr, 0));
  EXPECT_EQ(1u, data.position);
  vfs::FileData empty;
  // A fresh FileData has a null pointer, unlike one filled from an empty file on disk.
  ASSERT_EQ(nullptr, empty.data);
  EXPECT_TRUE(empty.Read(nullptr, 0));
  EXPECT_EQ(0u, empty.position);
}

TEST(FileData, ShortReadFailsAndLeavesThePositionAtTheEnd) {
  vfs::FileData data;
  std::memcpy(data.Allocate(10), "0123456789", 10);
  data.name = "x";
  data.position = 8;
  char out[4] = {'-', '-', '-', '-'};
  // Two bytes are left at position 8 and four are asked for. Nothing is copied, not even those
  // two, and the position jumps to the end at 10.
  EXPECT_FALSE(data.Read(out, 4));
  EXPECT_EQ(10u, data.position);
  EXPECT_EQ('-', out[0]);
  EXPECT_FALSE(data.Read(out, 1));
  EXPECT_TRUE(data.Read(out, 0));

  data.position = 2;
  ASSERT_TRUE(data.Read(out, 4));
  EXPECT_EQ(0, std::memcmp(out, "2345", 4));
  data.Release();
  EXPECT_EQ(nullptr, data.data);
  EXPECT_EQ(0u, data.size);
  EXPECT_EQ("", data.name);
  // Release drops the bytes and the name but leaves the position where the last read put it, 2 + 4
  // = 6.
  EXPECT_EQ(6u, data.position);

  std::memcpy(data.Allocate(2), "ab", 2);
  data.name = "y";
  data.position = 1;
  // ReleaseData is the other way round: it keeps the name and sets the position back to zero.
  data.ReleaseData();
  EXPECT_EQ("y", data.name);
  EXPECT_EQ(0u, data.position);
  EXPECT_EQ(nullptr, data.data);
}

// Runs each test in a temporary working folder with nothing mounted, so relative names resolve to
// files the test wrote itself.
class VfsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    here_ = std::make_unique<ScopedWorkingFolder>(folder_);
    vfs::VFS::Instance().UnmountAll();
  }
  void TearDown() override {
    vfs::VFS::Instance().UnmountAll();
    here_.reset();
  }

  // Builds an archive from pairs of stored name and contents. A failed ASSERT in here leaves just
  // this helper, not the calling test, which then goes on without the archive.
  static void Pack(const std::string& path,
                   const std::vector<std::pair<std::string, std::string>>& files) {
    vfs::ArchiveWriter writer;
    for (const auto& file : files) {
      ASSERT_TRUE(writer.AddFile(file.first, file.second.data(),
                                 static_cast<uint32_t>(file.second.size())));
    }
    ASSERT_TRUE(writer.Write(path));
  }

  TempDir dir_;
  // Refers into dir_, so it has to be declared after it.
  const std::string& folder_ = dir_.Path();
  std::unique_ptr<ScopedWorkingFolder> here_;
};

TEST_F(VfsTest, ArchivesInMountOrderThenDisk) {
  Pack("mf.arc", {{"ui/loading.ui", "main"}, {"config.ini", "cfg"}, {"b/c.png", "png"}});
  Pack("ce_mf.arc", {{"ui/loading.ui", "ce"}, {"ui/extra.ui", "extra"}});
  vfs::VFS& fs = vfs::VFS::Instance();
  ASSERT_NE(nullptr, fs.Mount("mf.arc", 0).archive);
  // The file was written as "ce_mf.arc"; mounting finds it whatever the case of the name.
  vfs::Archive* second = fs.Mount("CE_MF.ARC", 3).archive;
  ASSERT_NE(nullptr, second);
  EXPECT_EQ(3, second->GetPriority());
  dir_.Write("ui/disk.ui", "disk");
  // The second archive holds this name as well, so these contents must not turn up below.
  dir_.Write("ui/extra.ui", "disk copy");

  struct Case {
    const char* name;
    const char* contents;
    // A hit in an archive reports the key, a hit on disk the path as asked for:
    // "./data/config.ini" becomes "config.ini", while "./ui/disk.ui" keeps its prefix.
    const char* foundAs;
  } cases[] = {
      {"ui/loading.ui", "main", "ui/loading.ui"},
      {"ui\\loading.ui", "main", "ui/loading.ui"},
      {"./data/config.ini", "cfg", "config.ini"},
      {"a/b/c.png", "png", "b/c.png"},
      {"ui/extra.ui", "extra", "ui/extra.ui"},
      {"ui/disk.ui", "disk", "ui/disk.ui"},
      {"./ui/disk.ui", "disk", "./ui/disk.ui"},
  };
  for (const Case& c : cases) {
    vfs::FileData data;
    ASSERT_TRUE(fs.ReadFile(c.name, data)) << c.name;
    EXPECT_EQ(c.contents, Text(data)) << c.name;
    EXPECT_EQ(c.foundAs, data.name) << c.name;
  }
  vfs::FileData data;
  EXPECT_FALSE(fs.ReadFile("ui/none.ui", data));
  EXPECT_FALSE(fs.ReadFile("", data));
  EXPECT_TRUE(fs.FileExists("UI/Extra.ui"));
  EXPECT_TRUE(fs.FileExists("ui/disk.ui"));
  EXPECT_FALSE(fs.FileExists("ui/none.ui"));
  // A folder that exists is still not a file.
  EXPECT_FALSE(fs.FileExists("ui"));

  std::vector<std::string> found;
  // Copies of one name are not merged: ui/loading.ui counts once per archive, which gives the 2
  // below. With ui/extra.ui that makes 3 here, leaving out the files on disk.
  EXPECT_EQ(3, fs.ListFiles(found, "ui", "ui"));
  EXPECT_EQ(2, fs.FindFiles(found, "loading", "ui"));
}

TEST_F(VfsTest, CapitalsAreCorrectedWithAWarningAndDiskLookupsIgnoreCase) {
  dir_.Write("Scripts/Intro.LUA", "intro");
  LogCapture log;
  vfs::FileData data;
  ASSERT_TRUE(vfs::VFS::Instance().ReadFile("Scripts\\Intro.lua", data));
  EXPECT_EQ("intro", Text(data));
  // The name handed back is the corrected one, in lower case but still with its backslash,
  // although the file on disk has capitals.
  EXPECT_EQ("scripts\\intro.lua", data.name);
  ASSERT_EQ(1u, log.Lines().size());
  EXPECT_NE(std::string::npos,
            log.Lines()[0].text.find("> Case sensitivity error! The filename you're using is case "
                                "sensitive. Use lowercase only! : Scripts\\Intro.lua corrected "
                                "to scripts\\intro.lua  [MSG_ERROR]"));
  log.Clear();
  ASSERT_TRUE(vfs::VFS::Instance().ReadFile("scripts/intro.lua", data));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(VfsTest, NamesLeavingTheGameFolderAreRefused) {
  dir_.Write("secret.txt", "secret");
  ASSERT_EQ(0, ::mkdir("inner", 0755));
  // From here on secret.txt lies one level above the working folder, so the relative names below
  // would reach it if they were followed.
  ScopedWorkingFolder inside(folder_ + "/inner");
  const std::string absolute = folder_ + "/secret.txt";
  // The forms differ on purpose: a plain climb, a climb hidden behind a folder, one with a
  // backslash, an absolute path and a drive letter.
  for (const std::string& name : {std::string("../secret.txt"), std::string("a/../../secret.txt"),
                                  std::string("..\\secret.txt"), absolute,
                                  std::string("c:\\secret.txt")}) {
    // A new capture for each name, so that a line logged for an earlier one cannot satisfy the
    // check.
    LogCapture log;
    vfs::FileData data;
    EXPECT_FALSE(vfs::VFS::Instance().ReadFile(name, data)) << name;
    EXPECT_FALSE(vfs::VFS::Instance().FileExists(name)) << name;
    EXPECT_TRUE(log.Contains("> Refusing to read " + name +
                             " : the path leaves the game folder (read files in the user folder "
                             "with vfs::ReadDiskFile)"))
        << name;
  }
  // The function the line names reads the same absolute path.
  vfs::FileData data;
  ASSERT_TRUE(vfs::ReadDiskFile(absolute, data, 0));
  EXPECT_EQ("secret", Text(data));
}

TEST_F(VfsTest, FailedMountsAreNotAddedAndStatsSumTheCaches) {
  Pack("one.arc", {{"a.txt", "aaaa"}, {"big.bin", std::string(20000, 'b')}});
  Pack("two.arc", {{"b.txt", "bb"}});
  dir_.Write("bad.arc", "not an archive at all, not at all, really not");
  vfs::VFS& fs = vfs::VFS::Instance();
  // Creates a folder with an archive's name, which exists but cannot be opened as a file.
  dir_.Write("folder.arc/inside.txt", "x");
  const struct {
    const char* name;
    vfs::ArchiveOpenResult result;
  } failures[] = {{"bad.arc", vfs::ArchiveOpenResult::kDamaged},
                  {"missing.arc", vfs::ArchiveOpenResult::kAbsent},
                  {"folder.arc", vfs::ArchiveOpenResult::kUnreadable}};
  for (const auto& failure : failures) {
    const vfs::MountResult mounted = fs.Mount(failure.name, 0);
    EXPECT_EQ(nullptr, mounted.archive) << failure.name;
    EXPECT_EQ(failure.result, mounted.result) << failure.name;
  }
  ASSERT_NE(nullptr, fs.Mount("one.arc", 0).archive);
  ASSERT_NE(nullptr, fs.Mount("two.arc", 0).archive);
  EXPECT_EQ(2u, fs.GetArchives().size());
  vfs::FileData data;
  for (const char* name : {"a.txt", "b.txt", "big.bin", "a.txt"}) ASSERT_TRUE(fs.ReadFile(name, data));
  uint32_t entries = 0;
  uint64_t bytes = 0;
  fs.GetArchiveStats(entries, bytes);
  // The caches hold a.txt and b.txt, 4 + 2 = 6 bytes. Reading a.txt again adds no entry, and the
  // 20000 bytes of big.bin are not kept.
  EXPECT_EQ(2u, entries);
  EXPECT_EQ(6u, bytes);
}

TEST_F(VfsTest, LanguagePacksFollowTheStringTablesOnDisk) {
  dir_.Write("Localization/English.bin", "");
  dir_.Write("Localization/german.bin", "");
  dir_.Write("Localization/french.bin", "");
  Pack("english.arc", {{"lang.txt", "en"}});
  Pack("german.arc", {{"lang.txt", "de"}});
  vfs::VFS& fs = vfs::VFS::Instance();
  // French has a string table but no archive, so two of three languages are mounted. The 4 becomes
  // the priority of the packs.
  EXPECT_EQ(2, fs.MountLanguagePacks(".arc", 4));
  ASSERT_EQ(2u, fs.GetArchives().size());
  EXPECT_EQ("english", fs.GetArchives()[0]->GetLanguage());
  EXPECT_EQ("german", fs.GetArchives()[1]->GetLanguage());
  EXPECT_EQ(4, fs.GetArchives()[1]->GetPriority());
  vfs::FileData data;
  ASSERT_TRUE(fs.ReadFile("lang.txt", data));
  EXPECT_EQ("en", Text(data));
}

TEST_F(VfsTest, ReadDiskFileKeepsTheGivenPathAndRefusesFolders) {
  dir_.Write("Empty.DAT", "");
  vfs::FileData data;
  ASSERT_TRUE(vfs::ReadDiskFile("empty.dat", data, 0));
  EXPECT_EQ("empty.dat", data.name);
  EXPECT_EQ(0u, data.size);
  // An empty file still gets a buffer with a zero byte in it, so code that reads the contents as a
  // C string finds an end.
  ASSERT_NE(nullptr, data.data);
  EXPECT_EQ(0, data.data[0]);
  EXPECT_FALSE(vfs::ReadDiskFile(".", data, 0));
  EXPECT_FALSE(vfs::ReadDiskFile("missing", data, 0));
}

}  // namespace
