#pragma once

#include <functional>
#include <string>

namespace hom {

// The entry through which framework parts raise action-trigger events (such as "invitem" with an
// item's name) for the action triggers and the checkpoint events. Those fill the sink at start-up;
// the system options' shutdown empties it; without a sink an event goes nowhere. Main thread only.
class HOMActionTriggerEvents {
 public:
  using Sink = std::function<void(const std::string& event, const std::string& name)>;

  // An empty sink empties the slot.
  static void SetSink(Sink sink);
  static void Fire(const std::string& event, const std::string& name);
};

}  // namespace hom
