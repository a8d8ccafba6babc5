#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace util {
class AbstractFile;
}
namespace vfs {
class FileData;
}

// Texts in the framework's save chunks, which keep names in fixed fields with a terminating zero.
// Main thread only (the save store's thread).
namespace hom::save_fields {

// The longest start of text of at most limit bytes that splits no UTF-8 sequence; when it cuts,
// logs a WARNING naming what was cut, since the format has no room for more.
std::string FitText(const std::string& text, size_t limit, const std::string& what);

// Writes text into a zero-filled field of size bytes, cut to leave room for the zero.
bool WriteField(util::AbstractFile& file, const std::string& text, size_t size, const std::string& what);

// Reads a field of size bytes; one that lacks its terminating zero is read up to its last byte,
// which is taken as the zero.
bool ReadField(vfs::FileData& data, size_t size, std::string* text);

// Reads a field of size bytes that must hold its terminating zero; false for a short read or a
// field without one.
bool ReadTerminatedField(vfs::FileData& data, size_t size, std::string* text);

// Reads a signed 32-bit count; false on a short read.
bool ReadCount(vfs::FileData& data, int32_t* count);

// Reads a count and that many entries with read (data, Entry*) → bool into the emptied list; a count
// of 0 or less reads none. The count sizes nothing: a damaged one ends at the first short read.
template <typename Entry, typename ReadEntry>
bool ReadCountedEntries(vfs::FileData& data, std::vector<Entry>* list, ReadEntry read) {
  list->clear();
  int32_t count = 0;
  if (!ReadCount(data, &count)) return false;
  for (int32_t i = 0; i < count; ++i) {
    Entry entry;
    if (!read(data, &entry)) return false;
    list->push_back(std::move(entry));
  }
  return true;
}

}  // namespace hom::save_fields
