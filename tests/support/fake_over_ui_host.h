#pragma once

#include "ui/over_ui_host.h"

// The UI manager as the touch scrollers see it: a panel covers every point or none, as the test
// says; installed for as long as the object lives (the host it replaced comes back after).
// Counts the questions.
class FakeOverUIHost : public ui::OverUIHost {
 public:
  FakeOverUIHost() : previous_(Current()) { Install(this); }
  ~FakeOverUIHost() override { Install(previous_); }

  bool IsOverUI(const Vec2&) override {
    ++asked;
    return overUI;
  }

  bool overUI = false;
  int asked = 0;

 private:
  ui::OverUIHost* previous_;
};
