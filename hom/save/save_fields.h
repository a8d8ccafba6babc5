#pragma once

#include <cstddef>
#include <string>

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

}  // namespace hom::save_fields
