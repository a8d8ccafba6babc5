#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace num {

// What an object shares with the weak references to it: alive until the object starts dying;
// freed by whichever of them lets go of it last.
struct WeakLife {
  bool alive = true;
  // The references, plus one while the object still holds it.
  uint32_t holders = 1;
};

namespace detail {

inline void Retain(WeakLife* life) { ++life->holders; }
inline void Release(WeakLife* life) {
  if (--life->holders == 0) delete life;
}

}  // namespace detail

// The part of an object that its weak references watch (a member of the object). A copied
// object is another object: it starts with an anchor of its own. The owner severs it at the
// start of its destructor, so that its references read null before anything of it is torn down.
class WeakAnchor {
 public:
  WeakAnchor() = default;
  WeakAnchor(const WeakAnchor&) {}
  WeakAnchor& operator=(const WeakAnchor&) { return *this; }
  ~WeakAnchor() { Sever(); }

  // The shared block (made now when there is none); null once severed.
  WeakLife* Life();
  // From now on every reference reads null and no new one can be made. False when it had been
  // severed already.
  bool Sever();

 private:
  WeakLife* life_ = nullptr;
  bool severed_ = false;
};

// A weak reference to an object that carries a WeakAnchor: it reads null once its target has
// started dying, and a later object at the same address is never mistaken for the dead one.
// The target's kind says how to reach its anchor through a function `WeakLife* LifeOf(T*)`
// declared in the kind's own namespace (found by argument-dependent lookup), which answers the
// anchor's Life().
//
// Like a pointer it converts to T* (null when dead), compares with pointers and dereferences.
// Copies share one small block with the target, so copying, moving and reading cost a pointer
// or two and the death of a target costs nothing per reference. A block is made the first time
// a reference to its object is.
//
// Main thread only (the counts are not atomic).
template <typename T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(std::nullptr_t) {}  // NOLINT: reads like a pointer
  WeakRef(T* target) : life_(target ? LifeOf(target) : nullptr) {  // NOLINT: as above
    if (!life_) return;
    target_ = target;
    detail::Retain(life_);
  }
  WeakRef(const WeakRef& other) : target_(other.target_), life_(other.life_) {
    if (life_) detail::Retain(life_);
  }
  WeakRef(WeakRef&& other) noexcept : target_(other.target_), life_(other.life_) {
    other.target_ = nullptr;
    other.life_ = nullptr;
  }
  WeakRef& operator=(WeakRef other) noexcept {
    Swap(other);
    return *this;
  }
  ~WeakRef() {
    if (life_) detail::Release(life_);
  }

  // The target while it lives, else null.
  T* Get() const { return life_ && life_->alive ? target_ : nullptr; }
  operator T*() const { return Get(); }  // NOLINT: reads like a pointer
  T* operator->() const { return Get(); }
  // It pointed at a target that has died since (a reference set to null is not expired).
  bool IsExpired() const { return life_ && !life_->alive; }
  void Reset() { *this = WeakRef(); }

 private:
  void Swap(WeakRef& other) noexcept {
    std::swap(target_, other.target_);
    std::swap(life_, other.life_);
  }

  T* target_ = nullptr;
  WeakLife* life_ = nullptr;
};

// Removes from a list (a vector or deque) the entries whose reference, as refOf gives it, reads
// null: the holders' lists drop their dead targets so. Keeps the order of the others.
template <typename List, typename RefOf>
void EraseDead(List& list, RefOf refOf) {
  size_t kept = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (!refOf(list[i])) continue;
    if (kept != i) list[kept] = std::move(list[i]);
    ++kept;
  }
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
}

// The same for a list of references.
template <typename List>
void EraseDead(List& list) {
  EraseDead(list, [](const auto& ref) { return ref.Get(); });
}

// The targets that live, in the list's order.
template <typename T>
std::vector<T*> LiveTargets(const std::vector<WeakRef<T>>& refs) {
  std::vector<T*> live;
  live.reserve(refs.size());
  for (T* target : refs) {
    if (target) live.push_back(target);
  }
  return live;
}

}  // namespace num
