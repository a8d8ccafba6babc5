/*
 * Scans a small folder tree on disk with wildcard patterns and checks which names come back, in
 * what order, and with which title, extension, size and time. The fixture builds the tree afresh
 * for each test. Relative patterns depend on the working folder, so the tests that use them switch
 * to the tree first, while the time test passes a full path.
 */
#include "core/directory_list.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/support/working_folder.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {


class DirectoryListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"b.ani", "a.ANI", "c.cur", "noext", "d.cur"}) {
      dir_.Write(std::string("Cursors/") + name, "1234");
    }
    // A folder whose name matches *.ani, so the scan has to list folders next to files.
    ASSERT_EQ(0, ::mkdir(dir_.File("Cursors/sub.ani").c_str(), 0755));
  }
  TempDir dir_;
  const std::string& root_ = dir_.Path();
};

TEST_F(DirectoryListTest, ScansAppendSortedMatchesIgnoringCase) {
  ScopedWorkingFolder here(root_);
  util::DirectoryList list;
  // The folder on disk is "Cursors": it is found regardless of case, but the returned paths keep
  // the pattern's own spelling and slash.
  list.Scan("cursors/*.ani");
  // Sorting stays within one scan; these matches land after the three from the first.
  list.Scan("cursors\\*.CUR");
  ASSERT_EQ(5, list.GetCount());
  const char* expected[] = {"cursors/a.ANI", "cursors/b.ani", "cursors/sub.ani", "cursors\\c.cur",
                            "cursors\\d.cur"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(expected[i], list.GetPath(i));
  EXPECT_EQ(util::DirectoryList::ATTR_DIRECTORY, list.GetEntry(2)->attributes);
  EXPECT_EQ(0, list.GetEntry(0)->attributes & util::DirectoryList::ATTR_DIRECTORY);
  EXPECT_EQ(4u, list.GetEntry(0)->size);
}

TEST_F(DirectoryListTest, PatternWithoutFolderAndWildcards) {
  ScopedWorkingFolder here(root_ + "/Cursors");
  util::DirectoryList list;
  list.Scan("?.cur");
  ASSERT_EQ(2, list.GetCount());
  EXPECT_EQ("c.cur", list.GetPath(0));
  util::DirectoryList all;
  // SetUp made six entries here, which the two dot names bring to 8.
  all.Scan("*.*");
  // "*.*" takes names without a '.' too, and the folder's own "." and "..".
  EXPECT_EQ(8, all.GetCount());
  util::DirectoryList none;
  none.Scan("missing/*.cur");
  none.Scan("*.xyz");
  EXPECT_EQ(0, none.GetCount());
}

TEST_F(DirectoryListTest, TitleExtensionAndOutOfRange) {
  ScopedWorkingFolder here(root_);
  dir_.Write("a.b/c", "");
  dir_.Write("a.b/arial.ttf", "");
  util::DirectoryList list;
  list.Scan("a.b/*");
  ASSERT_EQ(4, list.GetCount());  // ".", "..", "arial.ttf", "c"
  EXPECT_EQ("a.b/arial.ttf", list.GetPath(2));
  EXPECT_EQ("arial", list.GetTitle(2));
  EXPECT_EQ("ttf", list.GetExtension(2));
  // The dot in the folder name must not be taken for the start of an extension.
  EXPECT_EQ("a.b/c", list.GetPath(3));
  EXPECT_EQ("c", list.GetTitle(3));
  EXPECT_EQ("", list.GetExtension(3));
  for (int index : {-1, 4}) {
    EXPECT_EQ("", list.GetPath(index));
    EXPECT_EQ("", list.GetTitle(index));
    EXPECT_EQ("", list.GetExtension(index));
  }
}

TEST_F(DirectoryListTest, TimeTextPadsEachFieldWithBlanks) {
  const std::string path = root_ + "/Cursors/c.cur";
  // 5 March 2013, 09:07:30 UTC.
  const timespec times[2] = {{1362474450, 0}, {1362474450, 0}};
  ASSERT_EQ(0, ::utimensat(AT_FDCWD, path.c_str(), times, 0));
  util::DirectoryList list;
  list.Scan(root_ + "/cursors/c.cur");
  ASSERT_EQ(1, list.GetCount());
  // Day, month, hour and minute are two wide with a blank in front; the 30 seconds do not show.
  EXPECT_EQ(" 5: 3:2013- 9 7", list.GetEntry(0)->timeText);
  EXPECT_EQ((1362474450ULL + 11644473600ULL) * 10000000ULL, list.GetEntry(0)->time);
}

}  // namespace
