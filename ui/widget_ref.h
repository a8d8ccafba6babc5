#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace ui {

class UIWidget;
class UITextBox;

namespace detail {

// What an object shares with the weak references to it: alive until the object starts dying;
// freed by whichever of them lets go of it last.
struct WeakLife {
  bool alive = true;
  // The references, plus one while the object still holds it.
  uint32_t holders = 1;
};

inline void Retain(WeakLife* life) { ++life->holders; }
inline void Release(WeakLife* life) {
  if (--life->holders == 0) delete life;
}

// The object's shared block, made on first use; null once the object has started dying, so that
// a dying object hands out no live reference.
WeakLife* LifeOf(UIWidget* widget);
WeakLife* LifeOf(UITextBox* text);

}  // namespace detail

// The part of an object that its weak references watch (a member of UIWidget and UITextBox). A
// copied object is another object: it starts with an anchor of its own.
class WeakAnchor {
 public:
  WeakAnchor() = default;
  WeakAnchor(const WeakAnchor&) {}
  WeakAnchor& operator=(const WeakAnchor&) { return *this; }
  ~WeakAnchor() { Sever(); }

  // The shared block (made now when there is none); null once severed.
  detail::WeakLife* Life();
  // From now on every reference reads null and no new one can be made. False when it had been
  // severed already.
  bool Sever();

 private:
  detail::WeakLife* life_ = nullptr;
  bool severed_ = false;
};

// A weak reference to a widget (or to a text element): it reads null once its target has
// died. For a widget that is from the moment the widget base's destructor of the widget or of
// any of its ancestors begins: before the widget-destroyed notifier fires and before any child
// is deleted. Every holder of a widget outside that widget's tree holds it so; nothing else
// forgets dead widgets. A later object at the same address is never mistaken for the dead one.
//
// Like a pointer it converts to T* (null when dead), compares with pointers and dereferences.
// Copies share one small block with the target, so copying, moving and reading cost a pointer
// or two and the death of a widget costs nothing per reference: it marks the block of each
// widget of its subtree once. A block is made the first time a reference to its object is.
//
// Main thread only, like the widgets themselves (the counts are not atomic).
template <typename T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(std::nullptr_t) {}  // NOLINT: reads like a pointer
  WeakRef(T* target) : life_(target ? detail::LifeOf(target) : nullptr) {  // NOLINT: as above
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
    T* target = target_;
    target_ = other.target_;
    other.target_ = target;
    detail::WeakLife* life = life_;
    life_ = other.life_;
    other.life_ = life;
  }

  T* target_ = nullptr;
  detail::WeakLife* life_ = nullptr;
};

using WidgetRef = WeakRef<UIWidget>;
using TextBoxRef = WeakRef<UITextBox>;

// Removes from a list (a vector or deque) the entries whose reference, as refOf gives it, reads
// null: the holders' lists drop their dead widgets so. Keeps the order of the others.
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

}  // namespace ui
