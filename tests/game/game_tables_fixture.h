#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/mf2_game_rms.h"
#include "tests/support/app_fakes.h"
#include "tests/support/fake_keyword_hooks.h"
#include "tests/support/fake_message_box.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"

class KeywordData;

// The game's code over a copy of the sample game's data folder (its tables, panels and
// scripts), the working folder while the test runs, with the game's save store. Many tables are
// read once per process, and the whole-program tests of this program read them too: whichever
// test reads one first reads the sample's. A test may change "infos/constants.lua" (UseConstants);
// the sample's constants are read again afterwards. Without the sample game's data (the program
// run outside CTest) the test is skipped.
//
// The store (an MF2GameRMS of the fake application, under the application's save name) is
// loaded from the folder, with no profile; the map areas are the sample's: "manor_area" first,
// then "tower_area".
class GameTablesTest : public ::testing::Test {
 protected:
  static constexpr const char* kFirstArea = "manor_area";
  static constexpr const char* kSecondArea = "tower_area";
  static constexpr const char* kSaveFile = "morrowfane2_kestrix.rms";

  GameTablesTest();
  ~GameTablesTest() override;

  void SetUp() override;

  // Replaces the constants by the entries given (Lua entries inside "Constants = { ... }") and
  // reads them.
  void UseConstants(const std::string& entries) const;
  // Writes the file below the game folder.
  void Write(const std::string& file, const std::string& text) const;
  // Adds a player; the new profile becomes the current one.
  void AddPlayer(const std::string& name);
  // No profile is current.
  void DeselectPlayer() { store_->GetHeader().currentProfile = -1; }
  const std::string& GameFolder() const { return game_; }

  TempDir dir_;
  LogCapture log_;
  FakeKeywordHooks hooks_;
  FakeMessageBox boxes_;
  FakeGameApp app_{new FakeWindowHandler(800, 600, 800, 600)};
  std::unique_ptr<KeywordData> keywords_;
  MF2GameRMS* store_ = nullptr;

 private:
  std::string sampleData_;
  std::string game_;
  std::unique_ptr<ScopedWorkingFolder> folder_;
};
