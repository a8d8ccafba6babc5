// libFuzzer target: any bytes as a string table, loaded through the file layer and looked up.
// Data names are relative, so the table is the one entry of an archive the target mounts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/archive_writer.h"
#include "core/strman.h"
#include "core/vfs.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static const std::string archive = fuzz::ScratchFolder("strings_fuzz") + "/table.arc";
  fuzz::OpenQuietLog();
  vfs::ArchiveWriter writer;
  if (!writer.AddFile("table.bin", bytes, static_cast<uint32_t>(size), false) ||
      !writer.Write(archive) || !vfs::VFS::Instance().Mount(archive, 0).archive) {
    return 0;
  }
  lang::StrMan table;
  if (table.Load("table.bin")) {
    table.GetText("OK_TXT", L"");
    table.GetTextW(L"CANCEL_TXT", L"");
  }
  vfs::VFS::Instance().UnmountAll();
  return 0;
}
