#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/log.h"
#include "hom/hom_sys_opt.h"
#include "tests/support/data_folder.h"
#include "tests/support/log_capture.h"

// Tests of the framework's data tables: a game folder of their own to read fresh tables from,
// and the log lines written meanwhile.
class DataTableTest : public ::testing::Test {
 protected:
  // Lines of the levels that report faults (bad data to warnings); the readers write none.
  int FaultLines() const {
    int count = 0;
    for (const LogCapture::Line& line : log_.Lines()) count += IsFault(line) ? 1 : 0;
    return count;
  }

  // Reads a fresh table from luaTable (see DataFolder::Read) and expects the reading to write no
  // fault line; the log then holds that reading's lines alone.
  template <typename Table>
  std::unique_ptr<Table> ReadWithoutFaults(const std::string& luaTable) {
    log_.Clear();
    auto table = data_.Read<Table>(luaTable);
    for (const LogCapture::Line& line : log_.Lines()) EXPECT_FALSE(IsFault(line)) << line.text;
    return table;
  }

  DataFolder data_;
  LogCapture log_;

 private:
  static bool IsFault(const LogCapture::Line& line) { return line.level <= MSG_WARNING; }
};

// For tables whose readers ask the system options (numbered names, the main mode): the options'
// defaults while the test runs, which a test may replace with options of its own.
class SysOptDataTableTest : public DataTableTest {
 protected:
  std::unique_ptr<hom::HOMSysOpt> options_ = std::make_unique<hom::HOMSysOpt>();
};
