#pragma once

#include <string>
#include <vector>

#include "hom/actions/hom_action_trigger_events.h"

// Takes the action-trigger events for the length of a scope, recording each as "<event>:<name>",
// and empties the sink after.
class FakeTriggerEvents {
 public:
  FakeTriggerEvents() {
    hom::HOMActionTriggerEvents::SetSink(
        [this](const std::string& event, const std::string& name) { fired.push_back(event + ":" + name); });
  }
  ~FakeTriggerEvents() { hom::HOMActionTriggerEvents::SetSink(nullptr); }
  FakeTriggerEvents(const FakeTriggerEvents&) = delete;
  FakeTriggerEvents& operator=(const FakeTriggerEvents&) = delete;

  std::vector<std::string> fired;
};
