#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "ui/ui_widget.h"

namespace ui {

// Shows one image of a list of entries and rolls to another entry like a reel: the current
// image slides out vertically while the next slides in, one entry per step, in the direction
// "Dir" (+1 forward to the next entry, −1 backward, 0 the shorter way), wrapping at both ends.
// A step lasts "Duration" seconds divided by the entries still to go, so longer rolls run
// faster. Game code picks the entry with SetIndex. Kind "roller". Main thread only.
class UIRollerWidget : public UIWidget {
 public:
  explicit UIRollerWidget(UIWidget* parent = nullptr, const std::string& name = "");
  ~UIRollerWidget() override;

  bool Load(const luaplus::LuaObject& table) override;
  // "Current", "Dir", "Duration" and the table "Entries" (not the base's "Tip").
  bool SaveExtra(WriteLua& writer) const override;
  // Rolls on, then the base update.
  bool Update(float dt) override;
  // The entry (or the two entries of a running step) over the widget's rectangle; no state
  // image, no text, no children.
  bool Render(bool force) override;
  std::unique_ptr<UIWidget> Clone() const override;

  // Nothing without entries; the index is clamped to the entries. Immediate: shows it at once
  // and stops any roll. Otherwise rolls to it (a running roll takes the new target).
  void SetIndex(int index, bool immediate);
  // −1 without entries.
  int GetIndex() const { return current_; }
  // −1 while not rolling.
  int GetTarget() const { return target_; }
  bool IsRolling() const { return current_ >= 0 && target_ >= 0; }
  int GetEntryCount() const { return static_cast<int>(entries_.size()); }
  // Appends an image file as the last entry (UV 0–1).
  void AddEntry(const std::string& file);

 private:
  struct Entry;

  // Sets the rolling direction unless a roll runs.
  void StartRoll();
  // The entries from current to target in the rolling direction (the shorter way when none).
  int StepsTo(int target, int current) const;
  int Forward(int from, int to) const;
  int Wrap(int index) const;
  // Draws an entry over the widget's rectangle moved down by offset, clipped to the rectangle.
  void DrawEntry(int index, float offset, bool clipped);

  std::vector<std::unique_ptr<Entry>> entries_;
  int current_ = -1;
  int target_ = -1;
  int direction_ = 1;
  // −1, 0 (not rolling) or +1.
  int rolling_ = 0;
  math::Counter step_{1.0f, -1.0f};
};

}  // namespace ui
