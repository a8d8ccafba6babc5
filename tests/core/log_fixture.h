#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/log.h"
#include "tests/support/temp_dir.h"

// Every test starts and ends with the log closed and its settings at their defaults, and reads
// back what reached the file.
class LogFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    path_ = dir_.File("test.log");
  }
  void TearDown() override { Reset(); }

  static void Reset() {
    Log& log = Log::Instance();
    log.Close();
    log.SetCopyOnClose(false);
    log.SetHook1(nullptr);
    log.SetHook2(nullptr);
    log.SetHook3(nullptr);
    // Lines other tests logged while the log was closed wait for its next file: give them one.
    log.Open("/dev/null", false);
    log.Close();
    log.SetTags(true);
    log.SetAutoFlush(true);
    log.SetTimestamp(false);
    log.SetMuteHooks(false);
    log.SetQueueWhileClosed(true);
  }

  void Open() { log().Open(path_.c_str(), false); }
  // The file's text after the two banner entries.
  std::string CloseAndReadBody() {
    log().Close();
    const std::string all = ReadFileBytes(path_);
    const size_t date = all.find(" Date : ");
    EXPECT_NE(date, std::string::npos) << all;
    const std::string tag = "  [MSG_INIT]\n";
    return all.substr(all.find(tag, date) + tag.size());
  }
  static Log& log() { return Log::Instance(); }
  static void Entry(int level, const char* text) {
    log().SetContext(level, ".\\caller.cpp", 42).Write(text).EndEntry();
  }

  TempDir dir_;
  std::string path_;
};
