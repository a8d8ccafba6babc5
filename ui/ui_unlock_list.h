#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/widget_ref.h"

namespace ui {

class UIWidget;

// The process-wide list of widgets unlocked from a level on (the tutorial fills it and updates
// it with its level): below its level a widget is greyed, deactivated or hidden as its entry
// says; from its level on it is restored, and the first time it unlocks its callbacks run (by
// default its text runs as a console command). A destroyed widget leaves the list. Main thread
// only.
class UIUnlockList {
 public:
  struct Entry {
    WidgetRef widget;
    // The colour of the unlocked widget.
    float red = 1.0f;
    float green = 1.0f;
    float blue = 1.0f;
    float alpha = 1.0f;
    int userValue = 0;
    // The first level at which the widget is unlocked.
    int level = 0;
    // 0 or more: a locked widget is coloured (grey, grey, grey, alpha) and an unlocked one
    // (red, green, blue, alpha); negative: the colour is left alone.
    float grey = -1.0f;
    bool togglesActive = false;
    bool togglesVisible = false;
    // Handed to the unlock callback.
    std::string text;
    bool notified = false;
  };

  using UnlockCallback = void (*)(UIWidget* widget, int userValue, const std::string& text,
                                  void* data);
  using SecondCallback = void (*)(UIWidget* widget, int userValue, void* data);
  using Delegate = std::function<void(UIWidget* widget, int userValue)>;

  static UIUnlockList& Instance();
  UIUnlockList(const UIUnlockList&) = delete;
  UIUnlockList& operator=(const UIUnlockList&) = delete;

  // Appends an entry (ignored without a widget).
  void Add(const Entry& entry);
  void Clear();
  // Back to the list of a new run: no entries, level −1, the default callbacks, no delegate.
  void Reset();
  // The entries whose widget lives (the others are dropped first).
  const std::vector<Entry>& GetEntries();

  // Locks the entries above the level and unlocks the others (−1 unlocks everything). With
  // notify, an entry unlocked for the first time at a level above the current one runs the
  // unlock callback (when its text is not empty), the second callback and the delegate. The
  // level becomes the current one, except that −1 does not replace a current level other than
  // −1.
  void Update(int level, bool notify);
  int GetCurrentLevel() const { return currentLevel_; }
  void SetCurrentLevel(int level) { currentLevel_ = level; }

  // Null callbacks and an empty delegate run nothing.
  void SetUnlockCallback(UnlockCallback callback, void* data);
  void SetSecondCallback(SecondCallback callback, void* data);
  void SetDelegate(Delegate delegate) { delegate_ = std::move(delegate); }

  // The default unlock callback: runs the text as a console command.
  static void RunCommand(UIWidget* widget, int userValue, const std::string& text, void* data);

 private:
  UIUnlockList();
  void Lock(Entry& entry);
  // Restores the entry; whether its callbacks are due.
  bool Unlock(Entry& entry, int level, bool notify);
  void RunCallbacks(size_t index);
  void RemoveEntriesWithoutWidget();

  std::vector<Entry> entries_;
  int currentLevel_ = -1;
  UnlockCallback unlockCallback_ = &RunCommand;
  void* unlockData_ = nullptr;
  SecondCallback secondCallback_ = nullptr;
  void* secondData_ = nullptr;
  Delegate delegate_;
  // Set while Update walks the list: entries whose widget is destroyed or cleared meanwhile (by
  // a callback) lose their widget and are removed after the walk, so indexes stay valid.
  bool updating_ = false;
};

}  // namespace ui
