#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/named_tset.h"

namespace num {

// The untyped part of NotifyEvent and NotifyEventEx. Listeners are keyed by their address (the
// full 64-bit value) and called in ascending key order. Changes requested while a notification
// runs wait until it ends: additions first, in request order, then removals.
class NotifyEventBase {
 public:
  using RawCallback = void (*)();
  struct Record {
    RawCallback callback;
    RawCallback callbackEx;
    void* listener;
    void* userData;
  };

  virtual ~NotifyEventBase() = default;

  void RemoveListener(const void* listener);
  // Every listener goes, those added during a running notification included, once it ends.
  void RemoveAllListeners();
  bool HasListener(const void* listener) const { return listeners_.Contains(KeyOf(listener)); }
  size_t ListenerCount() const { return listeners_.Count(); }
  bool IsDispatching() const { return dispatchDepth_ > 0; }

  static int64_t KeyOf(const void* listener) {
    return static_cast<int64_t>(reinterpret_cast<intptr_t>(listener));
  }

 protected:
  enum class Slot { kCallback, kCallbackEx };
  using Invoker = void (*)(const Record& record, void* sender, void* info);

  // Stores the callback in the listener's record (made when missing) and replaces its user data.
  void SetSlot(void* listener, RawCallback callback, void* userData, Slot slot);
  void Dispatch(void* sender, void* info, Invoker invoker);

 private:
  struct PendingAdd {
    void* listener;
    RawCallback callback;
    void* userData;
    Slot slot;
  };
  void ApplyPending();

  NamedTSet<Record> listeners_;
  std::vector<PendingAdd> pendingAdds_;
  std::vector<int64_t> pendingRemoves_;
  // A depth rather than a flag: a callback that fires the same event again walks the unchanged
  // listener set, and the pending changes wait for the outermost notification to end.
  int dispatchDepth_ = 0;
};

// An event fired by a T; callbacks receive (sender, listener, user data).
template <typename T>
class NotifyEvent : public NotifyEventBase {
 public:
  using Callback = void (*)(T* sender, void* listener, void* userData);

  // A null callback removes the listener.
  void SetListener(void* listener, Callback callback, void* userData) {
    if (!callback) {
      RemoveListener(listener);
      return;
    }
    SetSlot(listener, reinterpret_cast<RawCallback>(callback), userData, Slot::kCallback);
  }
  void Notify(T* sender) { Dispatch(const_cast<void*>(static_cast<const void*>(sender)), nullptr, &Invoke); }

 private:
  static void Invoke(const Record& record, void* sender, void*) {
    if (!record.callback) return;
    reinterpret_cast<Callback>(record.callback)(static_cast<T*>(sender), record.listener,
                                                record.userData);
  }
};

// The same event with an information record: a listener's callbackEx receives (sender, info,
// listener, user data) and takes precedence over its plain callback.
template <typename T, typename Info>
class NotifyEventEx : public NotifyEventBase {
 public:
  using Callback = void (*)(T* sender, void* listener, void* userData);
  using CallbackEx = void (*)(T* sender, Info* info, void* listener, void* userData);

  // Unlike NotifyEvent, a null callback is stored like any other.
  void SetListener(void* listener, Callback callback, void* userData) {
    SetSlot(listener, reinterpret_cast<RawCallback>(callback), userData, Slot::kCallback);
  }
  void SetListenerEx(void* listener, CallbackEx callbackEx, void* userData) {
    SetSlot(listener, reinterpret_cast<RawCallback>(callbackEx), userData, Slot::kCallbackEx);
  }
  void Notify(T* sender, Info* info) {
    Dispatch(const_cast<void*>(static_cast<const void*>(sender)),
             const_cast<void*>(static_cast<const void*>(info)), &Invoke);
  }

 private:
  static void Invoke(const Record& record, void* sender, void* info) {
    if (record.callbackEx) {
      reinterpret_cast<CallbackEx>(record.callbackEx)(static_cast<T*>(sender),
                                                      static_cast<Info*>(info), record.listener,
                                                      record.userData);
    } else if (record.callback) {
      reinterpret_cast<Callback>(record.callback)(static_cast<T*>(sender), record.listener,
                                                  record.userData);
    }
  }
};

}  // namespace num
