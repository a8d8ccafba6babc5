/*
 * Each call appends its title and text as one entry, so call order is kept.
 */
#pragma once

#include <string>
#include <vector>

#include "app/shell/message_box_sink.h"

// Records message boxes instead of showing them.
class FakeMessageBox : public MessageBoxSink {
 public:
  struct Box {
    std::wstring title;
    std::wstring text;
  };

  void ShowMessageBox(const std::wstring& title, const std::wstring& text) override {
    boxes.push_back({title, text});
  }

  // Nothing here clears it, so entries add up.
  std::vector<Box> boxes;
};
