#pragma once

#include <string>
#include <vector>

// Paths from data use '\' or '/' and any letter case; these helpers map them onto the disk.

// The names in a directory ("." and ".." included), sorted by byte value; empty when the
// directory cannot be read. An empty directory name means the working folder.
std::vector<std::string> ListDiskDirectory(const std::string& directory);

// The path with '\' turned into '/' and each component that does not exist as written replaced
// by the first entry of its directory that matches it ignoring case. Components that match
// nothing are kept as written, so the result of a missing file is still a usable path.
std::string ResolveDiskPath(const std::string& path);

// False for an absolute path ("/x", "\x", "c:x") or one with a ".." component: such a name
// would reach outside the game folder.
bool IsSafeRelativePath(const std::string& path);

// True for one file name of a folder: not empty, no separator, not "." or "..", no ".." within,
// no drive prefix and no control character. Names from settings must be of this kind before
// they are joined to a folder.
bool IsPlainFileName(const std::string& name);

// True when anything (file, folder, unreadable entry) stands at the path.
bool DiskPathExists(const std::string& path);
bool IsDiskDirectory(const std::string& path);
bool IsRegularDiskFile(const std::string& path);
