/*
 * Copies a folder tree using the error-code forms of std::filesystem, so failures return false
 * instead of throwing.
 */
#include "tests/support/copy_folder.h"

#include <filesystem>
#include <system_error>

bool CopyFolder(const std::string& from, const std::string& to) {
  std::error_code error;
  const std::filesystem::path parent = std::filesystem::path(to).parent_path();
  // A bare name such as "copy" has an empty parent, leaving nothing to create.
  if (!parent.empty()) std::filesystem::create_directories(parent, error);
  if (error) return false;
  std::filesystem::copy(from, to,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                        error);
  return !error;
}
