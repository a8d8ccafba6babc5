#pragma once

#include <string>
#include <vector>

#include "platform/bass/bass.h"

// Collects the audio library's own log lines while it exists.
struct BassLogCapture {
  std::vector<std::string> lines;
  static void Receive(int /*level*/, const char* text, void* self) {
    static_cast<BassLogCapture*>(self)->lines.emplace_back(text);
  }
  BassLogCapture() { bass::SetLogCallback(Receive, this); }
  ~BassLogCapture() { bass::SetLogCallback(nullptr, nullptr); }
};
