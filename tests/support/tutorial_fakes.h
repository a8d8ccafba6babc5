#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tutorial/tutorial_event.h"
#include "tutorial/tutorial_trigger.h"

namespace tutorial {
class Tutorial;
}

// Records the tutorial's four notifications while it lives, one line each: "started <step>",
// "stopped", "event started <step>", "event triggered <step>".
class TutorialNoticeRecorder {
 public:
  TutorialNoticeRecorder();
  ~TutorialNoticeRecorder();
  TutorialNoticeRecorder(const TutorialNoticeRecorder&) = delete;
  TutorialNoticeRecorder& operator=(const TutorialNoticeRecorder&) = delete;

  // The lines that begin with the text.
  int Count(const std::string& prefix) const;

  std::vector<std::string> lines;
};

// The tutorial action "count" while it lives: each run is recorded as "<data>" or, with a
// target, "<data>><target>".
class CountingAction {
 public:
  static constexpr const char* kName = "count";
  CountingAction();
  ~CountingAction();
  CountingAction(const CountingAction&) = delete;
  CountingAction& operator=(const CountingAction&) = delete;

  std::vector<std::string> runs;
};

// A condition test registered under a name while it lives, answering `answer` and counting
// how often it was asked.
class SettableCondition {
 public:
  explicit SettableCondition(const std::string& name, bool answer = false);
  ~SettableCondition();
  SettableCondition(const SettableCondition&) = delete;
  SettableCondition& operator=(const SettableCondition&) = delete;

  bool answer;
  int asked = 0;
  // The data of every test, in order.
  std::vector<std::string> data;

 private:
  std::string name_;
};

// A trigger whose answers the test sets: it is complete while `complete` is set, a step can
// trigger while its name is in `ready`, was triggered while its name is in `triggered`, and
// Fire records the step's name in `fired`, runs `onFire` (when set) and answers `fireAnswer`.
class FakeTutorialTrigger : public tutorial::TutorialTrigger {
 public:
  using tutorial::TutorialTrigger::TutorialTrigger;

  bool IsComplete() const override { return complete; }
  bool CanTrigger(const tutorial::TutorialInfo* info) override;
  bool Fire(const tutorial::TutorialInfo* info) override;
  bool WasTriggered(const tutorial::TutorialInfo* info) const override;

  bool complete = false;
  bool fireAnswer = true;
  std::set<std::string> ready;
  std::set<std::string> triggered;
  std::vector<std::string> fired;
  std::function<void(const tutorial::TutorialInfo* info)> onFire;
};

// A message kind as the framework builds them, registered as "test_message" by Register: it
// updates and fires through the message support; ShowMessage records the text and opens the
// message, which stays open while `open` is set.
class FakeMessageEvent : public tutorial::TutorialEvent {
 public:
  static constexpr const char* kKind = "test_message";
  using tutorial::TutorialEvent::TutorialEvent;
  // Adds the kind to the process's event factory.
  static void Register();

  void Update(float dt) override { UpdateWithMessage(dt); }
  void Trigger() override { TriggerWithMessage(); }
  void ShowMessage(const std::string& text) override;
  bool IsMessageOpen() const override { return open; }

  bool open = false;
  // Every text shown, in order.
  std::vector<std::string> shown;
};
