// libFuzzer target: the framework's data tables (every table of hom/data, the keyword and the
// checkpoint tables). The first byte picks the table; with the second byte even the rest is the
// table's Lua file as written (passed over unless it runs briefly as Lua), with it odd the rest is
// turned into entries of the keys the framework reads set to hostile values (see
// GenerateHostileLua). A fresh table is read from the file and queried as the game queries it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/support/fuzz_hom_tables.h"
#include "fuzz/support/fuzz_stage.h"
#include "fuzz/support/fuzz_support.h"
#include "hom/hom_sys_opt.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterDataStage("hom_tables_fuzz");
  // Numbered names are formatted by the system options, as in the game.
  static hom::HOMSysOpt options;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size < 2) return 0;
  fuzz::EnterDataStage("hom_tables_fuzz");
  const fuzz::HomTable& table = fuzz::HomTables()[bytes[0] % fuzz::HomTables().size()];
  const fuzz::TableInput form = bytes[1] % 2 == 1 ? fuzz::TableInput::kGenerated : fuzz::TableInput::kAsWritten;
  if (!fuzz::PutTableInput(form, table.file, table.global, fuzz::HomTableKeys(), bytes + 2, size - 2)) return 0;
  table.readAndQuery();
  std::remove(table.file);
  return 0;
}
