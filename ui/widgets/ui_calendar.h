#pragma once

#include <cstdint>
#include <functional>

#include "core/vec.h"
#include "ui/ui_sprite.h"
#include "ui/text/ui_text_box.h"
#include "ui/ui_widget.h"

namespace ui {

// A month-style grid of days (kind "calendar"): a header row of weekday names, Monday first,
// then WeeksCount rows of weeks, each day cell drawn with the image of an even or an odd month
// (January counts as month 0, even) and its day of the month, and today's cell highlighted.
// The first day shown is fixed when the calendar is built: the Monday three weeks before the
// current week, so that with four rows the last row is the current week. Days are local
// calendar days (TimeAndDate). Main thread only.
class UICalendar : public UIWidget {
 public:
  // Seconds since 1970-01-01 UTC.
  using TimeSource = int64_t (*)();
  // Called for every day cell after the cells are drawn: its (moved) position, its size and
  // its day number.
  using CellHook = std::function<void(Vec2 position, Vec2 size, int32_t day)>;

  static constexpr int kDefaultWeeks = 4;
  // Every day of a month fits in six week rows; more in a file are refused.
  static constexpr int kMaxWeeks = 6;
  static constexpr int kDaysPerWeek = 7;

  // Replaces the clock the calendars read today from; null gives back the system clock.
  static void SetTimeSource(TimeSource source);

  explicit UICalendar(UIWidget* parent = nullptr);

  // The widget base's keys, then "WeeksCount" (one above kMaxWeeks is refused with a BADDATA
  // line and the default kept) and the four cell images.
  bool Load(const luaplus::LuaObject& table) override;
  // The widget base's drawing, then the day cells, today's highlight, the cell hook, the day
  // numbers and the header row.
  bool Render(bool force) override;
  // The widget base's, then every weekday text resolves its font again.
  void ApplyFont() override;
  // The widget base's "Tip", then the four cell image names (the widget base's images are
  // written by the base).
  bool SaveExtra(WriteLua& writer) const override;

  int GetWeeksCount() const { return weeksCount_; }
  int32_t GetFirstDay() const { return firstDay_; }
  // Today by the calendar's clock.
  static int32_t Today();
  void SetCellHook(CellHook hook) { cellHook_ = std::move(hook); }
  const UITextBox& GetWeekdayText(int column) const { return weekdays_[column]; }

 private:
  Vec2 CellSize() const;
  // Column c, row r (row 0 the header), before day cells are moved up.
  Vec2 CellPosition(int column, int row) const;
  void DrawCell(UISprite& sprite, Vec2 position, Vec2 size) const;

  int weeksCount_ = kDefaultWeeks;
  int32_t firstDay_;
  UITextBox weekdays_[kDaysPerWeek];
  UISprite weekdayCell_;
  UISprite evenMonthCell_;
  UISprite oddMonthCell_;
  UISprite todayHighlight_;
  CellHook cellHook_;
};

}  // namespace ui
