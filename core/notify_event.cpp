#include "core/notify_event.h"

namespace num {

void NotifyEventBase::RemoveListener(const void* listener) {
  if (IsDispatching()) {
    pendingRemoves_.push_back(KeyOf(listener));
    return;
  }
  listeners_.Remove(KeyOf(listener), true);
}

void NotifyEventBase::RemoveAllListeners() {
  if (IsDispatching()) {
    for (const auto& entry : listeners_) pendingRemoves_.push_back(entry.first);
    for (const PendingAdd& pending : pendingAdds_) pendingRemoves_.push_back(KeyOf(pending.listener));
    return;
  }
  listeners_.Clear();
}

void NotifyEventBase::SetSlot(void* listener, RawCallback callback, void* userData, Slot slot) {
  if (IsDispatching()) {
    pendingAdds_.push_back({listener, callback, userData, slot});
    return;
  }
  const int64_t key = KeyOf(listener);
  Record* record = listeners_.Find(key);
  if (!record) {
    record = new Record{nullptr, nullptr, listener, nullptr};
    listeners_.Insert(key, record);
  }
  (slot == Slot::kCallback ? record->callback : record->callbackEx) = callback;
  record->userData = userData;
}

void NotifyEventBase::Dispatch(void* sender, void* info, Invoker invoker) {
  ++dispatchDepth_;
  for (auto [key, record] : listeners_) invoker(*record, sender, info);
  if (--dispatchDepth_ == 0) ApplyPending();
}

void NotifyEventBase::ApplyPending() {
  std::vector<PendingAdd> adds;
  adds.swap(pendingAdds_);
  std::vector<int64_t> removes;
  removes.swap(pendingRemoves_);
  // A pending entry without a callback (a null plain callback on the extended event) has
  // nothing to apply.
  for (const PendingAdd& add : adds) {
    if (add.callback) SetSlot(add.listener, add.callback, add.userData, add.slot);
  }
  for (int64_t key : removes) listeners_.Remove(key, true);
}

}  // namespace num
