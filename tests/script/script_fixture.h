#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "core/log.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

// Runs each test inside a fresh folder (data names are relative to the working folder) and
// captures the log.
class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    previous_ = previous;
    ASSERT_EQ(chdir(dir_.Path().c_str()), 0);
  }
  void TearDown() override { ASSERT_EQ(chdir(previous_.c_str()), 0); }

  void Write(const std::string& name, const std::string& text) { dir_.Write(name, text); }

  // The messages logged at one level, without the level tag.
  std::vector<std::string> At(int level) const {
    std::vector<std::string> messages;
    for (const LogCapture::Line& line : log_.Lines()) {
      if (line.level == level) {
        messages.push_back(Message(line.text));
      }
    }
    return messages;
  }

  // Every message in order as "LEVEL:text" (levels by number), tags and source prefixes cut.
  std::vector<std::string> All() const {
    std::vector<std::string> messages;
    for (const LogCapture::Line& line : log_.Lines()) {
      messages.push_back(std::to_string(line.level) + ":" + Message(line.text));
    }
    return messages;
  }

  static std::string Message(std::string text) {
    const size_t tag = text.rfind("  [MSG_");
    if (tag != std::string::npos) {
      text.erase(tag);
    }
    const size_t source = text.find(")> ");
    if (source != std::string::npos && text.compare(0, 2, ".\\") == 0) {
      text.erase(0, source + 3);
    }
    return text;
  }

  TempDir dir_;
  LogCapture log_;
  std::string previous_;
};
