#include "hom/actions/hom_action_trigger_events.h"

#include <utility>

namespace hom {
namespace {

HOMActionTriggerEvents::Sink& TheSink() {
  static HOMActionTriggerEvents::Sink sink;
  return sink;
}

}  // namespace

void HOMActionTriggerEvents::SetSink(Sink sink) { TheSink() = std::move(sink); }

void HOMActionTriggerEvents::Fire(const std::string& event, const std::string& name) {
  if (TheSink()) TheSink()(event, name);
}

}  // namespace hom
