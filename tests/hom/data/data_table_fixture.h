#pragma once

#include <gtest/gtest.h>

#include "core/log.h"
#include "tests/support/data_folder.h"
#include "tests/support/log_capture.h"

// Tests of the framework's data tables: a game folder of their own to read fresh tables from,
// and the log lines written meanwhile.
class DataTableTest : public ::testing::Test {
 protected:
  // Lines of the levels that report faults (bad data to warnings); the readers write none.
  int FaultLines() const {
    int count = 0;
    for (const LogCapture::Line& line : log_.Lines()) count += line.level <= MSG_WARNING ? 1 : 0;
    return count;
  }

  DataFolder data_;
  LogCapture log_;
};
