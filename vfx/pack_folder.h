#pragma once

#include <string>

// The folder animation packs ("anim/mega.pak", "vanim/mega.pak") are written to. The game folder
// may be read-only, so packs go to the user folder, which only the application knows: it
// installs the folder at start-up. While none is installed, packs are not written. Main thread.
namespace vfx {

// The folder, with or without a trailing separator; "" uninstalls.
void SetPackFolder(const std::string& folder);
const std::string& GetPackFolder();

// The path a pack of that relative name ("anim/mega.pak") is written to, its sub-folder
// created; "" while no folder is installed or the sub-folder cannot be made.
std::string PreparePackWritePath(const std::string& name);

// The disk copy of a pack to read: the one written to the installed folder when it exists, else
// the one in the game folder when it exists; "" when there is neither.
std::string FindDiskPack(const std::string& name);

}  // namespace vfx
