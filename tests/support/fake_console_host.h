#pragma once

#include "ui/console_host.h"

// A debug console as the UI sees it, installed for as long as the object lives; closed until
// the test opens it.
class FakeConsoleHost : public ui::ConsoleHost {
 public:
  FakeConsoleHost() { Install(this); }
  ~FakeConsoleHost() override { Install(nullptr); }

  bool IsConsoleOpen() override { return open; }

  bool open = false;
};
