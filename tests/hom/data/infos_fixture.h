#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/log.h"
#include "hom/hom_sys_opt.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"

// A game folder of "infos" files for reading data tables made directly (not the process's
// tables), with the system options' default names. The readers of these tables report
// nothing, so ReadTable also checks that reading wrote no warning, error or bad-data line (the
// script loader's own progress lines aside).
class InfosTest : public ::testing::Test {
 protected:
  InfosTest() { folder_.emplace(dir_.Path()); }
  ~InfosTest() override { folder_.reset(); }

  // Writes the table's file defining its global as the Lua table given, and reads a fresh table
  // of type Table from it.
  template <typename Table>
  std::unique_ptr<Table> ReadTable(const std::string& lua) {
    auto read = std::make_unique<Table>();
    dir_.Write(read->Source().file, std::string(read->Source().table) + " = " + lua);
    log_.Clear();
    read->Read();
    for (const LogCapture::Line& line : log_.Lines()) {
      EXPECT_GT(line.level, MSG_WARNING) << line.text;
    }
    return read;
  }

  TempDir dir_;
  LogCapture log_;
  hom::HOMSysOpt options_;
  std::optional<ScopedWorkingFolder> folder_;
};
