#pragma once

#include "ui/over_ui_host.h"

// The UI manager as the touch scrollers see it: a panel covers every point or none, as the test
// says; installed for as long as the object lives. Counts the questions.
class FakeOverUIHost : public ui::OverUIHost {
 public:
  FakeOverUIHost() { Install(this); }
  ~FakeOverUIHost() override { Install(nullptr); }

  bool IsOverUI(const Vec2&) override {
    ++asked;
    return overUI;
  }

  bool overUI = false;
  int asked = 0;
};
