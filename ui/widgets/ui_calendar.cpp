/*
 * Draws a fixed run of days as a grid under a row of weekday names. The constructor fixes the
 * first day from the shared clock, Load sets the number of rows and the cell images, and Render
 * turns an index from 0 to 7 × weeks − 1 into both a day (firstDay_ plus index) and a cell. Render
 * asks for today again on each call, so the highlight can move while the grid stays.
 */
#include "ui/widgets/ui_calendar.h"

#include <ctime>
#include <string>
#include <utility>

#include "core/log.h"
#include "graphics/timeanddate.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "ui/fonts/font_manager.h"

namespace ui {

namespace {

// Text keys in column order. The order must match firstDay_, which is a Monday, or the names would
// stand over the wrong days.
const wchar_t* const kWeekdayKeys[UICalendar::kDaysPerWeek] = {
    L"WEEKDAY_MONDAY", L"WEEKDAY_TUESDAY",  L"WEEKDAY_WEDNESDAY", L"WEEKDAY_THURSDAY",
    L"WEEKDAY_FRIDAY", L"WEEKDAY_SATURDAY", L"WEEKDAY_SUNDAY"};

// One column of the seven.
constexpr float kColumnShare = 0.14285715f;
// The header row counts as 0.8 of a week row.
constexpr float kHeaderRows = 0.8f;
// Day cells are drawn this far above their grid place (screen units); header cells are not.
constexpr float kDayCellLift = 0.05f;
// Moves only the weekday text down; the header cell's image keeps its place.
constexpr float kWeekdayTextDrop = 0.01f;
// Where the day of the month stands in its cell, in cell sizes.
const Vec2 kDayNumberOffset(0.225f, 0.15f);

int64_t SystemTime() { return static_cast<int64_t>(std::time(nullptr)); }

// Shared by all calendars and never null, since SetTimeSource puts SystemTime in place of a null
// source. Today can therefore call it without a check.
UICalendar::TimeSource g_timeSource = &SystemTime;


}  // namespace

void UICalendar::SetTimeSource(TimeSource source) { g_timeSource = source ? source : &SystemTime; }

int32_t UICalendar::Today() { return TimeAndDate::LocalDayFromTimeStamp(g_timeSource()); }

// Going back 21 days from this week's Monday puts the current week at indices 21 to 27, the fourth
// row of days.
UICalendar::UICalendar(UIWidget* parent)
    : UIWidget(parent), firstDay_(TimeAndDate::WeekStart(Today(), false) - 21) {
  SetKind(kKindCalendar);
  for (int column = 0; column < kDaysPerWeek; ++column) {
    UITextBox& label = weekdays_[column];
    label.SetText(kWeekdayKeys[column]);
    label.SetFont(text_.GetFontName());
    label.SetColour(text_.GetColour());
    label.SetHJust("center");
    label.SetVJust("center");
    label.SetOwner(this);
  }
}

bool UICalendar::Load(const luaplus::LuaObject& table) {
  if (!UIWidget::Load(table)) return false;
  weeksCount_ = script::GetInt(table, "WeeksCount", kDefaultWeeks);
  // A count that is too high is not lowered to the maximum: 7 gives the default 4, not 6.
  if (weeksCount_ > kMaxWeeks) {
    LOG_BADDATA("Calendar " << GetName() << ": \"WeeksCount\" " << weeksCount_ << " is above "
                            << kMaxWeeks << "; " << kDefaultWeeks << " taken");
    weeksCount_ = kDefaultWeeks;
  }
  const std::pair<const char*, UISprite*> images[] = {
      {"WeekDayCellImage", &weekdayCell_},
      {"EvenMonthCellImage", &evenMonthCell_},
      {"OddMonthCellImage", &oddMonthCell_},
      {"CurDayHightlightImage", &todayHighlight_}};
  for (const auto& [key, sprite] : images) {
    const std::string name = script::GetString(table, key, "");
    // A missing or empty name leaves the sprite as it was.
    if (!name.empty()) sprite->Load(name, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  }
  return true;
}

bool UICalendar::SaveExtra(WriteLua& writer) const {
  // No "MouseOff" here: an empty one after the widget base's image keys would win on reload
  // and take the calendar's own normal-state image away.
  UIWidget::SaveExtra(writer);
  // These keys must stay the same as those in Load, including the spelling of the last one, or the
  // images would not be read back.
  writer.WriteString("WeekDayCellImage", GetImageName(weekdayCell_));
  writer.WriteString("EvenMonthCellImage", GetImageName(evenMonthCell_));
  writer.WriteString("OddMonthCellImage", GetImageName(oddMonthCell_));
  writer.WriteString("CurDayHightlightImage", GetImageName(todayHighlight_));
  return true;
}

Vec2 UICalendar::CellSize() const {
  const Vec2 size = GetSize();
  // Four weeks divide the height by 4.8, so a widget 0.48 high has cells 0.1 high. Five full rows
  // then take 0.5, and the lift of 0.05 brings the last row's bottom edge to 0.45, inside the
  // widget.
  return Vec2(size.x * kColumnShare, size.y / (static_cast<float>(weeksCount_) + kHeaderRows));
}

Vec2 UICalendar::CellPosition(int column, int row) const {
  const Vec2 cell = CellSize();
  return GetAbsolutePos() + Vec2(static_cast<float>(column) * cell.x, static_cast<float>(row) * cell.y);
}

void UICalendar::DrawCell(UISprite& sprite, Vec2 position, Vec2 size) const {
  sprite.SetTransform(position, size, 0.0f, GetColor());
  sprite.Render();
}

bool UICalendar::Render(bool force) {
  if (!UIWidget::Render(force)) return false;
  FontManager& fonts = FontManager::Instance();
  const Vec2 cell = CellSize();
  const Vec2 lift(0.0f, kDayCellLift);
  const int dayCount = kDaysPerWeek * weeksCount_;
  // Row 0 is the header, hence the + 1: index 9 is column 2, row 2.
  const auto dayCell = [&](int index) {
    return CellPosition(index % kDaysPerWeek, index / kDaysPerWeek + 1) - lift;
  };
  for (int i = 0; i < dayCount; ++i) {
    const int32_t day = firstDay_ + i;
    const Vec2 position = dayCell(i);
    DrawCell(TimeAndDate::MonthOfDay(day) % 2 != 0 ? oddMonthCell_ : evenMonthCell_, position, cell);
    fonts.SetPrintColour(FontManager::kOpaqueWhite);
    fonts.PrintWithFont(text_.GetFont(), position + cell * kDayNumberOffset, "%d",
                        TimeAndDate::DayOfMonth(day));
  }
  // The offset is negative or past the last cell when today is not on the grid, and then nothing
  // is highlighted.
  const int32_t today = Today() - firstDay_;
  if (today >= 0 && today < dayCount) DrawCell(todayHighlight_, dayCell(today), cell);
  if (cellHook_) {
    for (int i = 0; i < dayCount; ++i) cellHook_(dayCell(i), cell, firstDay_ + i);
  }
  // The day numbers printed above come out here, over the day cells, the highlight and whatever
  // the hook drew, but before the header cells. The call after the header loop does the same for
  // the weekday texts.
  fonts.RenderPrints();
  for (int column = 0; column < kDaysPerWeek; ++column) {
    const Vec2 position = CellPosition(column, 0);
    DrawCell(weekdayCell_, position, cell);
    weekdays_[column].SetRect(position + Vec2(0.0f, kWeekdayTextDrop), cell);
    weekdays_[column].Render(Vec2(0.0f, 0.0f), 1.0f);
  }
  fonts.RenderPrints();
  return true;
}

void UICalendar::ApplyFont() {
  UIWidget::ApplyFont();
  // Each label keeps its own font name; it does not take the name text_ has now.
  for (UITextBox& label : weekdays_) label.SetFont(label.GetFontName());
}

}  // namespace ui
