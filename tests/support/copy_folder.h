#pragma once

#include <string>

// Copies a folder with everything below it; false when it could not.
bool CopyFolder(const std::string& from, const std::string& to);
