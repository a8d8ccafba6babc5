#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/log.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"

// A game folder of its own for tests of the framework's data tables: write a table's file, then
// read a fresh table from it (the process's tables are read only once, so tests make their own).
class DataTableTest : public ::testing::Test {
 protected:
  DataTableTest() { folder_.emplace(dir_.Path()); }
  ~DataTableTest() override { folder_.reset(); }

  void Write(const std::string& file, const std::string& text) { dir_.Write(file, text); }

  // A table of that kind read from the file its class names, written first as global = body.
  template <typename Table>
  std::unique_ptr<Table> Read(const std::string& body) {
    auto table = std::make_unique<Table>();
    Write(table->Source().file, std::string(table->Source().table) + " = " + body);
    table->Read();
    return table;
  }

  // Lines of the levels that report faults (bad data to warnings).
  int FaultLines() const {
    int count = 0;
    for (const LogCapture::Line& line : log_.Lines()) count += line.level <= MSG_WARNING ? 1 : 0;
    return count;
  }

  TempDir dir_;
  LogCapture log_;
  std::optional<ScopedWorkingFolder> folder_;
};
