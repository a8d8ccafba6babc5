/*
 * The fakes plug into the tutorial library's process-wide registries and write down what it asks
 * of them. The recorder, the action and the condition register callbacks that point back at
 * themselves and withdraw them when they go, so a copy or a move would leave the registry with the
 * wrong address. The trigger answers from fields the test sets, and the message kind, once
 * registered, is not withdrawn here.
 */
#include "tests/support/tutorial_fakes.h"

#include <algorithm>
#include <cstdint>

#include "tutorial/tutorial_conditions.h"
#include "tutorial/tutorial_data.h"
#include "tutorial/tutorial_event.h"

namespace {

using tutorial::TutorialInfo;
using tutorial::TutorialNotice;
using tutorial::TutorialNotifiers;

constexpr TutorialNotice kNotices[] = {TutorialNotice::kStarted, TutorialNotice::kStopped,
                                       TutorialNotice::kEventStarted, TutorialNotice::kEventTriggered};

// The notice's number travels inside the userData pointer and picks the text, so kWhat must follow
// the enum's numeric order. Without a step the text stands alone, as in "stopped".
void Record(tutorial::Tutorial*, const TutorialInfo* info, void* listener, void* userData) {
  static const char* const kWhat[] = {"started", "stopped", "event started", "event triggered"};
  std::string line = kWhat[reinterpret_cast<intptr_t>(userData)];
  if (info) line += " " + info->name;
  static_cast<TutorialNoticeRecorder*>(listener)->lines.push_back(line);
}

}  // namespace

TutorialNoticeRecorder::TutorialNoticeRecorder() {
  for (TutorialNotice notice : kNotices) {
    // Passing this gives Record its destination and gives the destructor the key for
    // RemoveListener.
    TutorialNotifiers::Instance().Get(notice).SetListenerEx(this, &Record,
                                                            reinterpret_cast<void*>(static_cast<intptr_t>(notice)));
  }
}

TutorialNoticeRecorder::~TutorialNoticeRecorder() {
  for (TutorialNotice notice : kNotices) TutorialNotifiers::Instance().Get(notice).RemoveListener(this);
}

// A match counts only at position 0: "started" does not count "event started intro", while "event"
// counts both event kinds.
int TutorialNoticeRecorder::Count(const std::string& prefix) const {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&prefix](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
}

CountingAction::CountingAction() {
  tutorial::TutorialActionSet::Instance().Register(
      kName,
      [this](const std::string& data, const std::string& target, tutorial::TutorialEvent*) {
        // Data "5" with target "door" is recorded as "5>door".
        runs.push_back(target.empty() ? data : data + ">" + target);
      },
      tutorial::RegisterMode::kReplace);
}

CountingAction::~CountingAction() {
  // Overwrites the handler that captured this; a "count" action registered before this one does
  // not return.
  tutorial::TutorialActionSet::Instance().Register(kName, nullptr, tutorial::RegisterMode::kReplace);
}

SettableCondition::SettableCondition(const std::string& name, bool initial) : answer(initial) {
  tutorial::TutorialConditionSet::Instance().Register(
      name,
      [this](const std::string& text, tutorial::TutorialEvent*) {
        ++asked;
        data.push_back(text);
        // Read at the time of the call, so a test can change the answer between two checks.
        return answer;
      },
      tutorial::RegisterMode::kReplace);
  name_ = name;
}

SettableCondition::~SettableCondition() {
  tutorial::TutorialConditionSet::Instance().Register(name_, nullptr, tutorial::RegisterMode::kReplace);
}

bool FakeTutorialTrigger::CanTrigger(const TutorialInfo* info) { return ready.count(info->name) != 0; }

// The name is recorded before onFire runs, so the callback already finds it in fired. fireAnswer
// is read afterwards and may be changed by the callback. Nothing is added to triggered; the test
// does that itself.
bool FakeTutorialTrigger::Fire(const TutorialInfo* info) {
  fired.push_back(info->name);
  if (onFire) onFire(info);
  return fireAnswer;
}

bool FakeTutorialTrigger::WasTriggered(const TutorialInfo* info) const { return triggered.count(info->name) != 0; }

void FakeMessageEvent::Register() {
  tutorial::TutorialEventFactory::Instance().Register(&tutorial::TutorialEventFactory::Make<FakeMessageEvent>, kKind);
}

void FakeMessageEvent::ShowMessage(const std::string& text) {
  shown.push_back(text);
  open = true;
}
