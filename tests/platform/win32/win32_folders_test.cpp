/*
 * Checks the XDG lookup of the data and documents folders, folder creation and write checks with
 * their error codes, and the user's language from the locale. The fixture points HOME at a
 * temporary folder and unsets the XDG variables; further ScopedEnv overrides last for a block,
 * after which the earlier value is back. The lookups must follow the environment and files as they
 * are at each call, since one test changes them several times.
 */
#include "platform/win32/win32_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "core/disk_path.h"
#include "platform/win32/win32_error.h"
#include "platform/win32/win32_system_info.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/support/file_permissions.h"

namespace {

// A home of its own, with no XDG variables set.
class Win32FoldersTest : public ::testing::Test {
 protected:
  // temp_ comes first because home_ takes its path, and it is removed last, after the variables
  // are restored.
  TempDir temp_;
  ScopedEnv home_{"HOME", temp_.Path()};
  ScopedEnv data_{"XDG_DATA_HOME", nullptr};
  ScopedEnv config_{"XDG_CONFIG_HOME", nullptr};
};

TEST_F(Win32FoldersTest, TheApplicationDataFolderFollowsXdgAndIsCreated) {
  EXPECT_EQ(Win32GetAppDataFolder(), temp_.Path() + "/.local/share");
  EXPECT_TRUE(IsDiskDirectory(temp_.Path() + "/.local/share"));
  {
    ScopedEnv data("XDG_DATA_HOME", temp_.File("data/deep/"));
    // Missing parent folders are created too, and the trailing slash is dropped.
    EXPECT_EQ(Win32GetAppDataFolder(), temp_.File("data/deep"));
    EXPECT_TRUE(IsDiskDirectory(temp_.File("data/deep")));
  }
  {
    // A relative value is not a valid XDG folder.
    ScopedEnv data("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(Win32GetAppDataFolder(), temp_.Path() + "/.local/share");
  }
  {
    temp_.Write("blocked", "a file");
    ScopedEnv data("XDG_DATA_HOME", temp_.File("blocked"));
    // A file stands where the folder should be, so it cannot be created and the answer is empty.
    EXPECT_EQ(Win32GetAppDataFolder(), "");
  }
  ScopedEnv noHome("HOME", nullptr);
  EXPECT_EQ(Win32GetAppDataFolder(), "");
}

TEST_F(Win32FoldersTest, TheDocumentsFolderComesFromTheUserDirsFile) {
  EXPECT_EQ(Win32GetDocumentsFolder(), temp_.Path() + "/Documents");
  temp_.Write(".config/user-dirs.dirs", "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                                        "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
  // $HOME in the entry is replaced by the home folder, and the desktop line before it is passed
  // over.
  EXPECT_EQ(Win32GetDocumentsFolder(), temp_.Path() + "/Dokumente");
  EXPECT_TRUE(IsDiskDirectory(temp_.Path() + "/Dokumente"));
  // The home itself is not a documents folder to fill.
  temp_.Write(".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/\"\n");
  EXPECT_EQ(Win32GetDocumentsFolder(), temp_.Path() + "/Documents");
  ScopedEnv config("XDG_CONFIG_HOME", temp_.File("elsewhere"));
  temp_.Write("elsewhere/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"" + temp_.File("docs") + "\"\n");
  EXPECT_EQ(Win32GetDocumentsFolder(), temp_.File("docs"));
}

TEST_F(Win32FoldersTest, CreatingAFolderSaysWhyItFailed) {
  const std::string folder = temp_.File("new");
  EXPECT_EQ(Win32CreateDirectory(folder), Win32CreateResult::kCreated);
  EXPECT_EQ(Win32CreateDirectory(folder), Win32CreateResult::kAlreadyExists);
  // Only the last part of a path is created; a missing parent is an error of its own.
  EXPECT_EQ(Win32CreateDirectory(temp_.File("missing/new")), Win32CreateResult::kPathNotFound);
  // Windows would call a file in the way "already exists"; the caller needs a folder.
  temp_.Write("file", "x");
  EXPECT_EQ(Win32CreateDirectory(temp_.File("file")), Win32CreateResult::kFailed);
  EXPECT_EQ(Win32GetLastError(), ENOTDIR);
  EXPECT_NE(Win32GetErrorText(ENOTDIR), Win32GetErrorText(ENOENT));
  EXPECT_FALSE(Win32GetErrorText(ENOTDIR).empty());
}

TEST_F(Win32FoldersTest, AFolderThatCannotBeWrittenIsToldWithTheReason) {
  EXPECT_TRUE(Win32CanWriteFolder(temp_.Path()));
  EXPECT_FALSE(Win32CanWriteFolder(temp_.File("missing")));
  EXPECT_EQ(Win32GetLastError(), ENOENT);
  const std::string locked = temp_.File("locked");
  ASSERT_EQ(mkdir(locked.c_str(), 0555), 0);
  // Asked in a child that has given up root's power over files, as a player has none.
  const pid_t pid = fork();
  // Rights are dropped in the child alone, so the test process keeps its own. _exit leaves without
  // running the parent's exit handlers a second time, and the status tells the result: 0 refused
  // with EACCES, 1 not, 2 rights could not be dropped.
  if (pid == 0) {
    if (!DropRootFileRights()) _exit(2);
    const bool refused = !Win32CanWriteFolder(locked) && Win32GetLastError() == EACCES;
    _exit(refused ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "root's rights over files cannot be dropped here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(Win32UserLanguageTest, ThePrimaryLanguageComesFromTheLocaleVariablesInOrder) {
  // LC_ALL wins over LC_MESSAGES and that over LANG; an empty value counts as unset, so an empty
  // LC_ALL with ja_JP.eucJP in LANG gives ja. The C and POSIX locales name no language.
  const struct {
    const char* all;
    const char* messages;
    const char* lang;
    const char* code;
  } cases[] = {
      {nullptr, nullptr, "de_DE.UTF-8", "de"},
      {nullptr, nullptr, "pt_BR", "pt"},
      {nullptr, "fr_FR.UTF-8", "en_US.UTF-8", "fr"},
      {"sv_SE", "fr_FR", "en_US", "sv"},
      {"", nullptr, "ja_JP.eucJP", "ja"},
      {nullptr, nullptr, "C.UTF-8", ""},
      {nullptr, nullptr, "POSIX", ""},
      {nullptr, nullptr, nullptr, ""},
  };
  for (const auto& c : cases) {
    ScopedEnv all("LC_ALL", c.all);
    ScopedEnv messages("LC_MESSAGES", c.messages);
    ScopedEnv lang("LANG", c.lang);
    EXPECT_EQ(Win32GetUserLanguage(), c.code) << (c.lang ? c.lang : "(no LANG)");
  }
}

}  // namespace
