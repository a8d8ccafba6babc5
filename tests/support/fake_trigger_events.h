#pragma once

#include <string>
#include <vector>

#include "hom/actions/hom_action_trigger_events.h"
#include "hom/checkpoints/checkpoint_manager.h"
#include "hom/data/hint_data.h"

// The empty tables of FakeTriggerEvents, a base so that they are made before the tracker that
// refers to them.
struct FakeTriggerTables {
  hom::CheckpointManager checkpoints;
  hom::ChapterData chapters;
};

// Takes the place of the process's checkpoint events for the length of a scope, recording each
// event fired as "<type>:<value>" (with " queued" when the caller asked to queue it) instead of
// processing it.
class FakeTriggerEvents : private FakeTriggerTables, public hom::HOMActionTriggerEvents {
 public:
  FakeTriggerEvents() : HOMActionTriggerEvents(checkpoints, chapters) { SetInstance(this); }
  ~FakeTriggerEvents() override { SetInstance(nullptr); }

  void Fire(const std::string& type, const std::string& value, hom::HOMItem*, hom::HOMRoom*,
            hom::EventQueue queue) override {
    fired.push_back(type + ":" + value + (queue == hom::EventQueue::kAlways ? " queued" : ""));
  }

  std::vector<std::string> fired;
};
