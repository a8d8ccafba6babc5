/*
 * Moves texts between strings and fixed-size, zero-terminated fields. Writing shortens a text to
 * fit, while the two readers differ only in how they treat a field without a zero.
 */
#include "hom/save/save_fields.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/file_io.h"
#include "core/log.h"
#include "core/vfs.h"

namespace hom::save_fields {

std::string FitText(const std::string& text, size_t limit, const std::string& what) {
  if (text.size() <= limit) return text;
  // text[end] is the first byte to be cut; while it is a UTF-8 continuation byte, the cut moves
  // back. With limit 4, "abcé" (5 bytes) has a continuation byte at 4 and the lead byte at 3, so
  // "abc" remains.
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  LOG_WARNING(what << " cut to " << end << " bytes: " << text);
  return text.substr(0, end);
}

bool WriteField(util::AbstractFile& file, const std::string& text, size_t size, const std::string& what) {
  // The size must be at least 1, as one byte is kept for the zero.
  std::vector<char> field(size, '\0');
  const std::string fitted = FitText(text, size - 1, what);
  fitted.copy(field.data(), fitted.size());
  return file.Write(field.data(), static_cast<uint32_t>(field.size()));
}

bool ReadField(vfs::FileData& data, size_t size, std::string* text) {
  std::vector<char> field(size);
  // A short read returns before the output is touched, so the caller's text keeps its old value.
  if (!data.Read(field.data(), static_cast<uint32_t>(field.size()))) return false;
  field.back() = '\0';
  *text = field.data();
  return true;
}

bool ReadTerminatedField(vfs::FileData& data, size_t size, std::string* text) {
  std::vector<char> field(size);
  if (!data.Read(field.data(), static_cast<uint32_t>(field.size()))) return false;
  const auto end = std::find(field.begin(), field.end(), '\0');
  if (end == field.end()) return false;
  text->assign(field.begin(), end);
  return true;
}

bool ReadCount(vfs::FileData& data, int32_t* count) { return data.Read(count, sizeof(*count)); }

}  // namespace hom::save_fields
