#pragma once

#include <algorithm>
#include <vector>

#include "ui/dev/ui_notify_app_host.h"

// The application as the notification panel sees it: keeps the shutdown callbacks, which the
// test runs with Shutdown; installed for as long as the object lives.
class FakeNotifyAppHost : public UINotifyAppHost {
 public:
  FakeNotifyAppHost() { UINotifyAppHost::Install(this); }
  ~FakeNotifyAppHost() override { UINotifyAppHost::Install(nullptr); }

  void AddShutdownCallback(ShutdownCallback callback) override { callbacks.push_back(callback); }
  void RemoveShutdownCallback(ShutdownCallback callback) override {
    callbacks.erase(std::remove(callbacks.begin(), callbacks.end(), callback), callbacks.end());
  }
  // Runs the callbacks as the application's shutdown does.
  void Shutdown() const {
    for (ShutdownCallback callback : callbacks) callback();
  }

  std::vector<ShutdownCallback> callbacks;
};
