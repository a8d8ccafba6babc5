#pragma once

#include <string>

// Where a modal message box goes: the window's message box in the game, a recorder in tests.
class MessageBoxSink {
 public:
  virtual ~MessageBoxSink() = default;
  virtual void ShowMessageBox(const std::wstring& title, const std::wstring& text) = 0;
};
