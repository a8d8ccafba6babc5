#pragma once

#include <memory>
#include <string>

#include "core/vec.h"

namespace util {
class FileIO;
}

// Writes Lua-table text files: files that, run as Lua, build global tables. The text goes to a
// temporary file beside the target, which replaces the target only when everything was written,
// so a failed save never destroys the previous file.
class WriteLua {
 public:
  WriteLua();
  ~WriteLua();
  WriteLua(const WriteLua&) = delete;
  WriteLua& operator=(const WriteLua&) = delete;

  // A writer opens at most one file in its life.
  bool Open(const std::string& path);
  // Finishes the file: the written text replaces the target. False when anything failed.
  bool Close();

  std::string Indent() const;
  void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void PrintLine(const char* format, ...) __attribute__((format(printf, 2, 3)));

  void BeginTable(const std::string& name);
  void EndTable(bool nested);
  void WriteString(const std::string& key, const std::string& value);
  void WriteWideString(const std::string& key, const std::wstring& value);
  // A text (shown text, Lua code) as a string literal that reads back byte for byte: unlike
  // WriteString, backslashes are kept.
  void WriteText(const std::string& key, const std::string& value);
  void WriteInt(const std::string& key, int value);
  void WriteFloat(const std::string& key, float value);
  void WriteVec2(const std::string& key, const Vec2& value);
  void WriteVec4(const std::string& key, const Vec4& value);

  // A number as "%f" writes it in the "C" locale; infinities and NaN as expressions that load.
  static std::string FormatNumber(float value);
  // Quotes and line breaks escaped Lua's way, other control bytes as decimal escapes, and
  // backslashes turned into forward slashes (stored paths rely on that).
  static std::string Escape(const std::string& text);
  // The text quoted as a Lua string literal that reads back byte for byte.
  static std::string Literal(const std::string& text);

 private:
  static std::string EscapeText(const std::string& text, bool keepBackslashes);
  bool IsOpen() const;
  void Write(const std::string& text);

  std::unique_ptr<util::FileIO> file_;
  std::string path_;
  std::string tempPath_;
  int indent_ = 0;
  bool failed_ = false;
};
