#pragma once

#include <string>

// The save files of the sample game's runs, as the whole-program tests damage them.

// The store's checksum over the image, taken with its own checksum field zeroed, written into
// that field: the file then passes the checksum and only its records can show the damage.
void ResealSave(std::string& image);

// Where the store keeps a damaged save: the save's name with the extension ".crc".
std::string DamagedSaveName(const std::string& save);

// The bytes written over the file; false when it cannot be written.
bool WriteSaveFile(const std::string& path, const std::string& bytes);
