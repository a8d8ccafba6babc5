/*
 * Keeps widgets locked or unlocked according to a level. Update walks the entries, hands each
 * living one to Lock or Unlock and runs the callbacks of those that Unlock reports as due. During
 * the walk updating_ keeps Add, GetEntries and Clear from removing entries, so a callback may use
 * them; entries without a widget go after the walk.
 */
#include "ui/ui_unlock_list.h"

#include "ui/dev/console.h"
#include "ui/ui_widget.h"

namespace ui {

UIUnlockList& UIUnlockList::Instance() {
  static UIUnlockList list;
  return list;
}

UIUnlockList::UIUnlockList() = default;

void UIUnlockList::Add(const Entry& entry) {
  if (!entry.widget) return;
  if (!updating_) RemoveEntriesWithoutWidget();
  entries_.push_back(entry);
}

const std::vector<UIUnlockList::Entry>& UIUnlockList::GetEntries() {
  if (!updating_) RemoveEntriesWithoutWidget();
  return entries_;
}

void UIUnlockList::SetUnlockCallback(UnlockCallback callback, void* data) {
  unlockCallback_ = callback;
  unlockData_ = data;
}

void UIUnlockList::SetSecondCallback(SecondCallback callback, void* data) {
  secondCallback_ = callback;
  secondData_ = data;
}

void UIUnlockList::RunCommand(UIWidget*, int, const std::string& text, void*) {
  console::Console::Instance().Execute(text);
}

void UIUnlockList::Lock(Entry& entry) {
  if (entry.togglesActive) entry.widget->SetActive(false);
  if (entry.togglesVisible) entry.widget->SetVisible(false);
  if (entry.grey >= 0.0f) entry.widget->SetColorRGBA(entry.grey, entry.grey, entry.grey, entry.alpha);
  entry.notified = false;
}

bool UIUnlockList::Unlock(Entry& entry, int level, bool notify) {
  if (entry.togglesActive) entry.widget->SetActive(true);
  if (entry.togglesVisible) entry.widget->SetVisible(true);
  if (entry.grey >= 0.0f) entry.widget->SetColorRGBA(entry.red, entry.green, entry.blue, entry.alpha);
  // An unlock counts as notified even when notify is off, so a later Update with notify stays
  // silent until Lock clears the flag. With current level 3, an entry of level 5 is due at
  // Update(5, true); repeating the call does not make it due again.
  const bool due = notify && !entry.notified && level > currentLevel_;
  entry.notified = true;
  return due;
}

void UIUnlockList::RunCallbacks(size_t index) {
  // By index, rechecking the widget: a callback may add entries (moving the list) or destroy
  // the widget.
  const int userValue = entries_[index].userValue;
  // Copied because a callback that adds an entry can move the vector and invalidate a reference
  // into it.
  const std::string text = entries_[index].text;
  if (unlockCallback_ && !text.empty()) {
    unlockCallback_(entries_[index].widget, userValue, text, unlockData_);
  }
  if (secondCallback_ && entries_[index].widget) {
    secondCallback_(entries_[index].widget, userValue, secondData_);
  }
  if (delegate_ && entries_[index].widget) delegate_(entries_[index].widget, userValue);
}

void UIUnlockList::Update(int level, bool notify) {
  updating_ = true;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i].widget) continue;
    if (level != -1 && level < entries_[i].level) {
      Lock(entries_[i]);
    } else if (Unlock(entries_[i], level, notify)) {
      RunCallbacks(i);
    }
  }
  updating_ = false;
  RemoveEntriesWithoutWidget();
  // Set after the walk, so callbacks still see the previous level. With current level 7,
  // Update(-1, notify) unlocks everything and leaves 7 in place.
  if (level != -1 || currentLevel_ == -1) currentLevel_ = level;
}

void UIUnlockList::Clear() {
  for (Entry& entry : entries_) entry.widget.Reset();
  if (!updating_) entries_.clear();
}

void UIUnlockList::Reset() {
  Clear();
  currentLevel_ = -1;
  SetUnlockCallback(&RunCommand, nullptr);
  SetSecondCallback(nullptr, nullptr);
  delegate_ = {};
}

void UIUnlockList::RemoveEntriesWithoutWidget() {
  EraseDead(entries_, [](const Entry& entry) { return entry.widget.Get(); });
}

}  // namespace ui
