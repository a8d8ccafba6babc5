#pragma once

#include <memory>
#include <string>
#include <utility>

#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"

// Writes the table's source file in the folder (its global set to luaTable) and reads a fresh
// table, made with the arguments given. The folder must be the working folder.
template <typename Table, typename... Args>
std::unique_ptr<Table> WriteAndReadTable(const TempDir& dir, const std::string& luaTable, Args&&... args) {
  auto table = std::make_unique<Table>(std::forward<Args>(args)...);
  const auto& source = table->Source();
  dir.Write(source.file, std::string(source.table) + " = " + luaTable);
  table->Read();
  return table;
}

// A game folder of its own, the working folder while it lives, for tests that read "infos"
// tables: write a table's file, then read a fresh table from it.
class DataFolder {
 public:
  DataFolder() : folder_(dir_.Path()) {}

  void Write(const std::string& file, const std::string& text) const { dir_.Write(file, text); }
  const TempDir& Dir() const { return dir_; }

  // A table made and read now, not the process's one.
  template <typename Table>
  static std::unique_ptr<Table> Read() {
    auto table = std::make_unique<Table>();
    table->Read();
    return table;
  }

  // Writes the table's source file (its global set to luaTable) and reads a fresh table, made
  // with the arguments given.
  template <typename Table, typename... Args>
  std::unique_ptr<Table> Read(const std::string& luaTable, Args&&... args) const {
    return WriteAndReadTable<Table>(dir_, luaTable, std::forward<Args>(args)...);
  }

 private:
  TempDir dir_;
  ScopedWorkingFolder folder_;
};
