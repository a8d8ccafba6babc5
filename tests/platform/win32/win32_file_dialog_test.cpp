/*
 * Checks how Win32FileDialog picks zenity or, without it, kdialog, passes the request on as
 * arguments and turns the helper's output and exit status into a result. Show runs each request
 * against the shell scripts made by AddHelper, and the logs they leave tell which helper ran and
 * with what.
 */
#include "platform/win32/win32_file_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace {

// A folder that is the whole $PATH, holding stand-ins of the dialog helpers: each writes its
// arguments, one per line, to "<helper>.log", prints the answer the test gives and exits with
// the status given.
class Win32FileDialogTest : public ::testing::Test {
 protected:
  // The script may use shell builtins only, since PATH holds no other programs. The answer stands
  // in single quotes and so must not contain one. A second call for the same name replaces the
  // helper.
  void AddHelper(const std::string& name, const std::string& answer, int exitStatus) {
    const std::string script = "#!/bin/sh\n"
                               "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                               helpers_.File(name + ".log") + "'\n"
                               "printf '%s' '" + answer + "'\n"
                               "exit " + std::to_string(exitStatus) + "\n";
    chmod(helpers_.Write(name, script).c_str(), 0755);
  }
  std::string HelperLog(const std::string& name) const { return ReadFileBytes(helpers_.File(name + ".log")); }

  Win32FileDialogResult Show(const Win32FileDialogRequest& request) {
    // A stale value shows whether the dialog clears the path when nothing is chosen.
    path_ = "stale";
    return Win32FileDialog(request, &path_, &error_);
  }

  // The folder must come before the PATH override, which uses it; on the way out PATH is restored
  // before the folder goes.
  TempDir helpers_;
  ScopedEnv path{"PATH", helpers_.Path()};
  std::string path_;
  std::string error_;
};

TEST_F(Win32FileDialogTest, WithoutAHelperTheDialogCannotOpen) {
  EXPECT_EQ(Show({}), Win32FileDialogResult::kNoHelper);
  EXPECT_EQ(path_, "");
  EXPECT_EQ(error_, "No file dialog helper found (zenity, kdialog)");
}

TEST_F(Win32FileDialogTest, SavingAsksZenityWithEveryValueJoinedToItsOption) {
  AddHelper("zenity", "/home/me/levels/-odd name\n", 0);
  AddHelper("kdialog", "/never", 0);
  Win32FileDialogRequest request;
  request.save = true;
  request.title = "-Save Level";
  request.initialFolder = "levels";
  request.initialName = "Title";
  request.defaultExtension = "lua";
  ASSERT_EQ(Show(request), Win32FileDialogResult::kChosen) << error_;
  EXPECT_EQ(path_, "/home/me/levels/-odd name.lua");
  EXPECT_EQ(HelperLog("zenity"),
            "--file-selection\n--title=-Save Level\n--filename=levels/Title\n"
            "--file-filter=All Files (*.*) | *.*\n--save\n--confirm-overwrite\n");
  EXPECT_EQ(HelperLog("kdialog"), "");
}

TEST_F(Win32FileDialogTest, OpeningFallsBackToKdialogAndKeepsAnExtensionGiven) {
  AddHelper("kdialog", "/data/map.v2.txt\n", 0);
  Win32FileDialogRequest request;
  request.title = "Load Level";
  // As a separate argument a leading dash would look like an option, so the folder is passed as
  // ./-data/ instead.
  request.initialFolder = "-data/";
  request.defaultExtension = "lua";
  ASSERT_EQ(Show(request), Win32FileDialogResult::kChosen) << error_;
  EXPECT_EQ(path_, "/data/map.v2.txt");
  EXPECT_EQ(HelperLog("kdialog"), "--title=Load Level\n--getopenfilename\n./-data/\n*.*|All Files (*.*)\n");
}

TEST_F(Win32FileDialogTest, CancelAndFailureAnswerNoPath) {
  struct Case {
    const char* answer;
    int status;
    Win32FileDialogResult expected;
  };
  // Status 1 is a cancel even when a path was printed, and so is status 0 with no output; status 5
  // is a failure.
  const Case cases[] = {
      {"", 1, Win32FileDialogResult::kCancelled},
      {"/x", 1, Win32FileDialogResult::kCancelled},
      {"", 0, Win32FileDialogResult::kCancelled},
      {"/x", 5, Win32FileDialogResult::kFailed},
  };
  for (const Case& c : cases) {
    AddHelper("zenity", c.answer, c.status);
    EXPECT_EQ(Show({}), c.expected) << c.answer << " " << c.status;
    EXPECT_EQ(path_, "");
  }
  EXPECT_EQ(error_, "zenity failed with exit status 5");
}

}  // namespace
