#pragma once

#include <string>

// The system clipboard's text, always as Unicode: UTF-8 on our side in both directions.
namespace win32 {

// What opening the clipboard found.
enum class ClipboardRead {
  kUnavailable,  // the clipboard cannot be opened (no display)
  kNoText,       // it holds no text
  kText,
};

// Reads the clipboard's text into text, which is left alone unless text was found.
ClipboardRead GetClipboardUtf8(std::string* text);
// Puts text on the clipboard in place of what was there; false when it cannot be opened.
bool SetClipboardUtf8(const std::string& text);

}  // namespace win32
