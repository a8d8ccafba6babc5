#pragma once

#include <vector>

#include "core/notify_event.h"

namespace hom {

class HOMAction;

// Every live scene action, in creation order: actions register in their constructor and
// unregister in their destructor. It carries the created and destroyed events (the action
// sequences listen to both) and the limit of live actions that stops data whose actions keep
// making actions. Events pass the action as sender and follow num::NotifyEvent rules: listeners
// added or removed during a notification take effect when it ends. Main thread only.
class HOMActionRegistry {
 public:
  using Event = num::NotifyEvent<HOMAction>;

  // Built on first use, destroyed at exit.
  static HOMActionRegistry& Instance();

  HOMActionRegistry() = default;
  HOMActionRegistry(const HOMActionRegistry&) = delete;
  HOMActionRegistry& operator=(const HOMActionRegistry&) = delete;

  // Appends the action, then fires OnCreated.
  void Add(HOMAction* action);
  // Removes the action's entry nearest the end, then fires OnDestroyed.
  void Remove(HOMAction* action);
  // True, with a bad-data line, when the live actions (the one starting included) have reached
  // the system options' GetMaxActions; a limit of 0 or less means none. The limit is read on the
  // first call made while system options exist, and kept.
  bool IsFull();

  const std::vector<HOMAction*>& GetActions() const { return actions_; }
  // Forgets the actions still listed and the limit read, for the next run; the listeners stay.
  // From the system options' shutdown.
  void Reset();

  Event OnCreated;
  Event OnDestroyed;

 private:
  // Not owned.
  std::vector<HOMAction*> actions_;
  int limit_ = 0;
  bool limitRead_ = false;
};

}  // namespace hom
