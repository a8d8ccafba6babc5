/*
 * Keeps the pack folder in one process-wide string and derives pack paths from it: writing uses
 * that folder alone, while reading tries it before the plain relative name.
 */
#include "vfx/pack_folder.h"

#include "core/disk_path.h"
#include "core/file_io.h"
#include "core/vfs.h"

namespace vfx {

namespace {

std::string& Folder() {
  static std::string folder;
  return folder;
}

std::string InFolder(const std::string& name) {
  const std::string& folder = Folder();
  // back() needs a non-empty string, so callers test the folder first.
  const char last = folder.back();
  return last == '/' || last == '\\' ? folder + name : folder + "/" + name;
}

}  // namespace

void SetPackFolder(const std::string& folder) { Folder() = folder; }

const std::string& GetPackFolder() { return Folder(); }

std::string PreparePackWritePath(const std::string& name) {
  if (Folder().empty()) return "";
  const std::string path = InFolder(name);
  // Taking the directory from the joined path includes any sub-folder in the name, such as anim.
  return CreateDiskDirectory(GetFileDirectory(path).c_str()) ? path : "";
}

std::string FindDiskPack(const std::string& name) {
  if (!Folder().empty()) {
    const std::string written = ResolveDiskPath(InFolder(name));
    if (IsRegularDiskFile(written)) return written;
  }
  const std::string shipped = ResolveDiskPath(name);
  return IsRegularDiskFile(shipped) ? shipped : "";
}

}  // namespace vfx
