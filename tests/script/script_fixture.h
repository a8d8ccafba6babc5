#pragma once

#include <gtest/gtest.h>
#include <optional>

#include <string>
#include <vector>

#include "core/log.h"
#include "script/state_cache.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"

// Runs each test inside a fresh folder (data names are relative to the working folder) with a
// fresh script cache, and captures the log.
class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetScriptCache();
    folder_.emplace(dir_.Path());
  }
  void TearDown() override {
    folder_.reset();
    ResetScriptCache();
  }

  static void ResetScriptCache() {
    script::StateCache::Instance().Reset();
    script::StateCache::SetShutdownRegistrar(nullptr);
    script::StateCache::SetProgressHook(nullptr);
  }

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
  std::optional<ScopedWorkingFolder> folder_;
};
