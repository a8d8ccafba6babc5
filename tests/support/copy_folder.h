#pragma once

#include <string>

// Copies a folder with everything below it, making the folders above the copy as needed; false
// when it could not.
bool CopyFolder(const std::string& from, const std::string& to);
