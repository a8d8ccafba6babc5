#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"

// A copy of the sample game the build made ($RVL_SAMPLE_GAME, set by CTest) in a folder of its
// own, made the working folder for the object's life, with the user folder ($XDG_DATA_HOME)
// beside it. Nothing is copied when no sample game is named.
class SampleGameFolder {
 public:
  SampleGameFolder();
  ~SampleGameFolder();
  SampleGameFolder(const SampleGameFolder&) = delete;
  SampleGameFolder& operator=(const SampleGameFolder&) = delete;

  // False when no sample game is named: the test skips.
  bool IsNamed() const { return named_; }
  // True when the copy is the working folder.
  bool IsReady() const { return folder_ != nullptr; }
  // $XDG_DATA_HOME of the copy's runs.
  std::string UserData() const { return dir_.File("user"); }

 private:
  TempDir dir_;
  bool named_ = false;
  ScopedEnv user_;
  std::unique_ptr<ScopedWorkingFolder> folder_;
};

// A whole-program test over a copy of the sample game: skipped when run outside CTest, which names
// the game, and failed when the copy cannot be made. Message boxes only log while it runs, even
// when the test stops at a failed assertion.
class SampleGameFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  SampleGameFolder game_;
};
