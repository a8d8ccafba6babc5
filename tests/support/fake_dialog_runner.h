#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cutscene/dialog/dialog.h"

// A dialog runner that plays nothing: it writes "start <scene>" and "finish early <scene>" into
// the journal of the scope that installed it, and finishes only when the test says so.
class FakeDialogRunner : public cutscene::DialogRunner {
 public:
  explicit FakeDialogRunner(std::vector<std::string>* journal) : journal_(journal) {}

  void SetListener(std::unique_ptr<cutscene::DialogListener> /*listener*/) override {}
  void Start(const std::string& name, StartMode /*mode*/) override {
    scene_ = name;
    journal_->push_back("start " + name);
  }
  void SetActionCallback(ActionCallback /*callback*/) override {}
  void SetPaused(bool /*paused*/) override {}
  void Update(float /*dt*/) override {}
  bool HasNoActors() const override { return finished; }
  bool IsIdle() const override { return true; }
  void End() override { journal_->push_back("finish early " + scene_); }
  void Stop() override {}
  void Render(const Vec2& /*position*/, float /*scale*/) override {}
  float GetVoicePosition() const override { return 0.0f; }

  bool finished = false;

 private:
  std::vector<std::string>* journal_;
  std::string scene_;
};

// The fake runner is what dialogs are played with for as long as the scope lives; one scope at a
// time.
class ScopedFakeDialogRunner {
 public:
  ScopedFakeDialogRunner() {
    current_ = this;
    cutscene::DialogMakers::Install(&Make, nullptr);
  }
  ~ScopedFakeDialogRunner() {
    cutscene::DialogMakers::Install(nullptr, nullptr);
    current_ = nullptr;
  }
  ScopedFakeDialogRunner(const ScopedFakeDialogRunner&) = delete;
  ScopedFakeDialogRunner& operator=(const ScopedFakeDialogRunner&) = delete;

  std::vector<std::string> journal;

 private:
  static std::unique_ptr<cutscene::DialogRunner> Make() { return std::make_unique<FakeDialogRunner>(&current_->journal); }
  static inline ScopedFakeDialogRunner* current_ = nullptr;
};
