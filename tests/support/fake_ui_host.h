#pragma once

#include <string>
#include <vector>

#include "core/vec.h"
#include "ui/cursor_requests.h"
#include "ui/ui_host.h"

// The application as the UI manager sees it: a viewport and a version-replacer switch set by the
// test; installed for as long as the object lives (the host it replaced comes back after).
class FakeUIHost : public ui::UIHost {
 public:
  FakeUIHost() : previous_(Current()) { Install(this); }
  ~FakeUIHost() override { Install(previous_); }

  void GetViewport(Vec2* min, Vec2* max) override {
    *min = viewMin;
    *max = viewMax;
  }
  bool UsesVersionReplacer() override { return versionReplacer; }

  Vec2 viewMin{0.0f, 0.0f};
  Vec2 viewMax{1.0f, 1.0f};
  bool versionReplacer = false;

 private:
  ui::UIHost* previous_;
};

// The window cursor manager as the UI manager asks it: records every request; installed for as
// long as the object lives (the one it replaced comes back after).
class FakeCursorRequests : public ui::CursorRequests {
 public:
  struct Request {
    std::string name;
    bool force;
    bool immediate;
  };

  FakeCursorRequests() : previous_(Current()) { Install(this); }
  ~FakeCursorRequests() override { Install(previous_); }

  void RequestCursorByName(const std::string& name, bool force, bool immediate) override {
    requests.push_back({name, force, immediate});
  }

  std::vector<Request> requests;

 private:
  ui::CursorRequests* previous_;
};
