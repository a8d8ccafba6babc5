/*
 * Builds Lua source text line by line and puts it in place of the target by a rename. Calls run
 * from Open through BeginTable, the value writers and EndTable to Close. Everything written passes
 * through Write, which remembers a failure in failed_ until Close decides whether the temporary
 * file becomes the target or is removed. The indent count is shared by the table and value
 * methods.
 */
#include "script/write_lua.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "core/file_io.h"
#include "core/log.h"
#include "core/string_utils.h"

namespace {

// Numbers are written with '.' whatever the process locale: "%f" would follow LC_NUMERIC.
// Infinities and NaN are written as expressions: "inf" or "-nan" would not load.
std::string Fixed(float value) {
  if (std::isnan(value)) {
    return "0/0";
  }
  if (std::isinf(value)) {
    return value > 0 ? "1/0" : "-1/0";
  }
  // The largest float has 39 digits before the point; with sign, point and six decimals that is 47
  // characters, so 64 are enough.
  char text[64];
  const auto result =
      std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::fixed, 6);
  // to_chars writes no terminating zero, so the end has to come from result.ptr. 1.5 becomes
  // 1.500000.
  return std::string(text, result.ptr);
}

}  // namespace

WriteLua::WriteLua() = default;

// A writer dropped while open still replaces its target, but the result is lost; call Close to
// learn of a failure.
WriteLua::~WriteLua() { Close(); }

bool WriteLua::Open(const std::string& path) {
  // file_ is never reset, so a second Open is refused even after Close or a failed Open.
  if (file_) {
    LOG_WARNING("WriteLua file already open: unable to open at " << path);
    return false;
  }
  file_ = std::make_unique<util::FileIO>();
  path_ = path;
  tempPath_ = path + ".tmp";
  if (!file_->Open(tempPath_.c_str(), util::FILE_WRITE | util::FILE_TEXT)) {
    LOG_WARNING("Unable to open WriteLua file at " << path);
    return false;
  }
  return true;
}

bool WriteLua::Close() {
  if (!IsOpen()) {
    return false;
  }
  // Flush and close both run before either result is tested, so the file is closed by the time it
  // is renamed or removed, even if the flush failed.
  const bool flushed = file_->Flush();
  const bool closed = file_->CloseChecked();
  // The rename comes last in the condition: it is tried only when every write, the flush and the
  // close succeeded.
  if (failed_ || !flushed || !closed || std::rename(tempPath_.c_str(), path_.c_str()) != 0) {
    LOG_WARNING("Unable to write WriteLua file at " << path_);
    std::remove(tempPath_.c_str());
    return false;
  }
  return true;
}

bool WriteLua::IsOpen() const { return file_ && file_->IsOpen(); }

void WriteLua::Write(const std::string& text) {
  if (IsOpen() && !file_->WriteString(text.c_str())) {
    // Never cleared: one failed write spoils the whole file, even if later writes succeed.
    failed_ = true;
  }
}

std::string WriteLua::Indent() const { return std::string(3 * static_cast<size_t>(indent_), ' '); }

// Write ignores a closed file, so the formatters need no check of their own.
void WriteLua::Printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  Write(FormatStringV(format, args));
  va_end(args);
}

void WriteLua::PrintLine(const char* format, ...) {
  va_list args;
  va_start(args, format);
  Write(Indent() + FormatStringV(format, args) + "\n");
  va_end(args);
}

void WriteLua::BeginTable(const std::string& name) {
  if (!IsOpen()) {
    return;
  }
  // An empty name writes just the brace, which makes the table an array entry of the one around
  // it.
  if (!name.empty()) {
    Write(Indent() + name + " = \n");
  }
  Write(Indent() + "{ \n");
  ++indent_;
}

void WriteLua::EndTable(bool nested) {
  if (!IsOpen()) {
    return;
  }
  // The indent drops before the brace is written, so the brace lines up with its opening one. It
  // stops at 0 because Indent casts it to an unsigned size.
  if (indent_ > 0) {
    --indent_;
  }
  // A nested table needs the comma to separate it from the next entry; a global one ends its
  // statement and takes none.
  Write(Indent() + (nested ? "}, \n" : "}\n\n"));
}

void WriteLua::WriteString(const std::string& key, const std::string& value) {
  if (IsOpen()) {
    Write(Indent() + key + " = \"" + Escape(value) + "\",\n");
  }
}

void WriteLua::WriteWideString(const std::string& key, const std::wstring& value) {
  WriteString(key, WideToUtf8(value));
}

void WriteLua::WriteText(const std::string& key, const std::string& value) {
  if (IsOpen()) {
    Write(Indent() + key + " = " + Literal(value) + ",\n");
  }
}

void WriteLua::WriteInt(const std::string& key, int value) {
  if (IsOpen()) {
    Write(Indent() + key + " = " + std::to_string(value) + ",\n");
  }
}

void WriteLua::WriteFloat(const std::string& key, float value) {
  if (IsOpen()) {
    Write(Indent() + key + " = " + Fixed(value) + ",\n");
  }
}

void WriteLua::WriteVec2(const std::string& key, const Vec2& value) {
  if (IsOpen()) {
    Write(Indent() + key + " = { " + Fixed(value.x) + ", " + Fixed(value.y) + " },\n");
  }
}

void WriteLua::WriteVec4(const std::string& key, const Vec4& value) {
  if (IsOpen()) {
    Write(Indent() + key + " = { " + Fixed(value.x) + ", " + Fixed(value.y) + ", " +
          Fixed(value.z) + ", " + Fixed(value.w) + " },\n");
  }
}

std::string WriteLua::FormatNumber(float value) { return Fixed(value); }

std::string WriteLua::Escape(const std::string& text) { return EscapeText(text, false); }

std::string WriteLua::Literal(const std::string& text) { return "\"" + EscapeText(text, true) + "\""; }

std::string WriteLua::EscapeText(const std::string& text, bool keepBackslashes) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    // Bytes from 0x80 up can be negative as char. Compared unsigned they fall through to the last
    // branch, so UTF-8 text is copied unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"') {
      escaped += "\\\"";
    } else if (c == '\\') {
      // For a\b, Escape gives a/b and Literal gives "a\\b".
      escaped += keepBackslashes ? "\\\\" : "/";
    } else if (c == '\n') {
      escaped += "\\n";
    } else if (c == '\r') {
      escaped += "\\r";
    } else if ((byte < 0x20 && c != '\t') || byte == 0x7F) {
      char code[8];
      // Always three digits, since Lua reads up to three after a backslash: byte 1 followed by the
      // character 2 becomes \0012, where a short \12 would read back as byte 12. A zero byte
      // becomes \000, which also keeps it from ending the C string that Write passes on.
      std::snprintf(code, sizeof code, "\\%03u", byte);
      escaped += code;
    } else {
      escaped += c;
    }
  }
  return escaped;
}
