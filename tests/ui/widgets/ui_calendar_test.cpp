/*
 * Exercises the calendar widget by loading it from a table, rendering it and comparing the
 * recorded boxes, hook calls, log lines and saved text with values worked out by hand. Time comes
 * from g_now, which the fixture resets and feeds to the widget through FixedNow, so a test moves
 * the clock by writing g_now. Tests that count boxes clear graphics_ just before Render, so that
 * earlier draws do not count.
 */
#include "ui/widgets/ui_calendar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/strman.h"
#include "tests/support/log_capture.h"
#include "tests/support/quad_bounds.h"
#include "tests/support/scoped_env.h"
#include "tests/support/widget_fixture.h"

namespace {

using ui::UICalendar;
using ui::UIWidget;

// 2024-02-04 23:30 UTC, a Sunday, is 01:30 on Monday 5 February two hours east.
constexpr int64_t kNow = 1707089400;
constexpr int64_t kDay = 86400;
// Days since 1970-01-01 (a Thursday, so day d is a Monday when d mod 7 is 4): Monday 5 February
// 2024, and the Monday three weeks before, 15 January.
constexpr int32_t kMonday5February = 19758;
constexpr int32_t kMonday15January = 19737;

int64_t g_now = kNow;
int64_t FixedNow() { return g_now; }

// At (0.1, 0.2), 0.7 × 0.48 of the 1000 × 500 screen: columns 0.1 wide (100 pixels) and rows
// 0.48 ÷ 4.8 = 0.1 high (50 pixels); day cells are drawn 0.05 (25 pixels) above their row.
constexpr const char* kCalendar =
    "{ Name = 'days', Pos = { 0.1, 0.2 }, Size = { 0.7, 0.48 }, MouseOff = 'ui/frame.png',"
    "  WeekDayCellImage = 'ui/weekday.png', EvenMonthCellImage = 'ui/even.png',"
    "  OddMonthCellImage = 'ui/odd.png', CurDayHightlightImage = 'ui/today.png' }";

class CalendarTest : public WidgetTest {
 protected:
  // The time source is static and g_now is a global, so both outlive a test: the constructor
  // resets them before a calendar exists, and the destructor takes FixedNow out again. Only Monday
  // gets a string entry, which lets the label test tell a key from its translated text.
  CalendarTest() {
    g_now = kNow;
    UICalendar::SetTimeSource(&FixedNow);
    for (const char* image : {"ui/frame.png", "ui/weekday.png", "ui/even.png", "ui/odd.png", "ui/today.png"}) {
      graphics_.AddImage(image, 64, 64);
    }
    lang::StrMan::Instance().Insert("WEEKDAY_MONDAY",
                                    std::make_unique<lang::StrEntry>(lang::StrEntry{L"Mo", "WEEKDAY_MONDAY"}));
  }
  ~CalendarTest() override { UICalendar::SetTimeSource(nullptr); }

  // The draws of one texture, each as its pixel box (the half-pixel shift undone).
  std::vector<QuadBox> BoxesOf(const std::string& texture) const {
    // Boxes keep the order of drawing, which the tests rely on when they take front() as the
    // earliest day or column and back() as the last.
    std::vector<QuadBox> boxes;
    for (const RecordingGraphics::Draw& draw : graphics_.Draws()) {
      if (draw.texture != texture) continue;
      const QuadBox box = QuadBoundsOf(draw.vertices, 0, false);
      boxes.push_back({box.left + 0.5f, box.top + 0.5f, box.right + 0.5f, box.bottom + 0.5f});
    }
    return boxes;
  }

  // POSIX zone strings count westward, so "EET-2" means two hours east of UTC. Without it kNow
  // would fall on Sunday 4 February, and the week rows and the highlight would differ.
  ScopedTimeZone zone_{"EET-2"};
};

TEST_F(CalendarTest, ShowsTheThreeWeeksBeforeTheLocalWeekMondayFirst) {
  UICalendar calendar;
  ASSERT_TRUE(LoadInto(calendar, kCalendar));
  EXPECT_EQ(calendar.GetType(), UIWidget::kKindCalendar);
  EXPECT_EQ(UICalendar::Today(), kMonday5February);
  EXPECT_EQ(calendar.GetFirstDay(), kMonday15January);
  EXPECT_EQ(calendar.GetWeeksCount(), 4);

  std::vector<int32_t> days;
  std::vector<Vec2> cells;
  calendar.SetCellHook([&](Vec2 position, Vec2 size, int32_t day) {
    days.push_back(day);
    cells.push_back(position);
    EXPECT_NEAR(size.x, 0.1f, 1e-5f);
    EXPECT_NEAR(size.y, 0.1f, 1e-5f);
  });
  ASSERT_TRUE(calendar.Render(false));
  // Stops the test here on a wrong count, because front() and back() below need a filled vector.
  // Four week rows of 7 days give 28.
  ASSERT_EQ(days.size(), 28u);
  for (size_t i = 0; i < days.size(); ++i) EXPECT_EQ(days[i], kMonday15January + static_cast<int32_t>(i));
  // Monday 15 January in the first column of the first week row, lifted by 0.05; Sunday
  // 11 February in the last column of the fourth.
  EXPECT_NEAR(cells.front().x, 0.1f, 1e-5f);
  // The header takes the row at 0.2, so the first week row starts at 0.3 and its cells at 0.3 −
  // 0.05 = 0.25; the fourth starts at 0.6, which gives 0.55.
  EXPECT_NEAR(cells.front().y, 0.25f, 1e-5f);
  EXPECT_NEAR(cells.back().x, 0.7f, 1e-5f);
  EXPECT_NEAR(cells.back().y, 0.55f, 1e-5f);
}

// 2³¹ − 1 week rows once grew past 7 GB and 300,000 took half a minute to draw.
TEST_F(CalendarTest, MoreWeekRowsThanAMonthNeedsAreRefused) {
  struct Case {
    int weeks;
    int kept;
  };
  // 6 is the highest count kept. A larger one is not cut to 6 but replaced by 4, the count a
  // calendar has when its table names none.
  for (const Case& c : {Case{6, 6}, Case{1, 1}, Case{7, 4}, Case{300000, 4}, Case{2147483647, 4}}) {
    LogCapture log;
    UICalendar calendar;
    // Position 1 is just behind the opening brace, so the key becomes the first of the table.
    const std::string table = std::string(kCalendar).insert(1, " WeeksCount = " + std::to_string(c.weeks) + ",");
    ASSERT_TRUE(LoadInto(calendar, table)) << c.weeks;
    EXPECT_EQ(calendar.GetWeeksCount(), c.kept) << c.weeks;
    EXPECT_EQ(log.Count(MSG_BADDATA, "Calendar days: \"WeeksCount\" " + std::to_string(c.weeks) + " is above 6"),
              c.weeks == c.kept ? 0 : 1);
    int cells = 0;
    calendar.SetCellHook([&](Vec2, Vec2, int32_t) { ++cells; });
    ASSERT_TRUE(calendar.Render(false));
    // The hook runs for day cells and not for the header, so 6 weeks give 42 calls. Counting them
    // shows that drawing obeys the kept number as well as the getter.
    EXPECT_EQ(cells, 7 * c.kept) << c.weeks;
  }
}

TEST_F(CalendarTest, JanuaryCellsUseTheEvenImageFebruaryTheOddOneAndTodayIsHighlighted) {
  UICalendar calendar;
  ASSERT_TRUE(LoadInto(calendar, kCalendar));
  graphics_.Clear();
  ASSERT_TRUE(calendar.Render(false));
  // 15–31 January, then 1–11 February.
  const std::vector<QuadBox> even = BoxesOf("ui/even.png");
  const std::vector<QuadBox> odd = BoxesOf("ui/odd.png");
  ASSERT_EQ(even.size(), 17u);
  ASSERT_EQ(odd.size(), 11u);
  ExpectQuadBox(even.front(), 100.0f, 125.0f, 200.0f, 175.0f, 0.01f);
  // 1 February is 17 days after 15 January, and 17 = 2 × 7 + 3: third week row, fourth column.
  // That gives x = 100 + 3 × 100 = 400 and y = 100 + 3 × 50 − 25 = 225.
  ExpectQuadBox(odd.front(), 400.0f, 225.0f, 500.0f, 275.0f, 0.01f);  // Thursday 1 February

  // Today, Monday 5 February: the first column of the fourth week row.
  const std::vector<QuadBox> today = BoxesOf("ui/today.png");
  ASSERT_EQ(today.size(), 1u);
  ExpectQuadBox(today.front(), 100.0f, 275.0f, 200.0f, 325.0f, 0.01f);

  // The header row is not lifted.
  const std::vector<QuadBox> header = BoxesOf("ui/weekday.png");
  ASSERT_EQ(header.size(), 7u);
  ExpectQuadBox(header.front(), 100.0f, 100.0f, 200.0f, 150.0f, 0.01f);
  ExpectQuadBox(header.back(), 700.0f, 100.0f, 800.0f, 150.0f, 0.01f);
}

TEST_F(CalendarTest, TheFirstDayStaysWhileTheHighlightFollowsTheClock) {
  UICalendar calendar;
  ASSERT_TRUE(LoadInto(calendar, kCalendar));
  // Local time is now Monday 12 February, one day past the last cell, so there is no cell to
  // highlight. The first day was settled before this change and Render must not move it.
  g_now = kNow + 7 * kDay;
  graphics_.Clear();
  ASSERT_TRUE(calendar.Render(false));
  EXPECT_EQ(calendar.GetFirstDay(), kMonday15January);
  EXPECT_TRUE(BoxesOf("ui/today.png").empty());

  g_now = kNow - 2 * kDay;  // Saturday 3 February
  graphics_.Clear();
  ASSERT_TRUE(calendar.Render(false));
  const std::vector<QuadBox> today = BoxesOf("ui/today.png");
  ASSERT_EQ(today.size(), 1u);
  // 3 February is 19 days after the first cell, and 19 = 2 × 7 + 5: third week row, sixth column,
  // hence x = 600 and y = 225.
  ExpectQuadBox(today.front(), 600.0f, 225.0f, 700.0f, 275.0f, 0.01f);
}

TEST_F(CalendarTest, WeekdayLabelsAreLocalisedKeysMondayFirst) {
  UICalendar calendar;
  // Nothing has been loaded into this calendar: the labels exist from construction on.
  EXPECT_EQ(calendar.GetWeekdayText(0).GetSourceText(), L"WEEKDAY_MONDAY");
  EXPECT_EQ(calendar.GetWeekdayText(0).GetText(), L"Mo");
  const wchar_t* const keys[] = {L"WEEKDAY_TUESDAY", L"WEEKDAY_WEDNESDAY", L"WEEKDAY_THURSDAY",
                                 L"WEEKDAY_FRIDAY", L"WEEKDAY_SATURDAY", L"WEEKDAY_SUNDAY"};
  for (int column = 1; column < 7; ++column) {
    EXPECT_EQ(calendar.GetWeekdayText(column).GetSourceText(), keys[column - 1]);
    EXPECT_EQ(calendar.GetWeekdayText(column).GetHJust(), ui::UITextBox::kJustCentre);
  }
}

TEST_F(CalendarTest, SavingKeepsTheNormalImageAndTheCellImages) {
  UICalendar calendar;
  ASSERT_TRUE(LoadInto(calendar, kCalendar));
  const std::string saved = SaveText(calendar);
  // The searches expect npos, meaning the text is absent: the normal image must not be saved as
  // empty, and a week count the table never gave must not appear.
  EXPECT_EQ(saved.find("MouseOff = \"\""), std::string::npos) << saved;
  EXPECT_EQ(saved.find("WeeksCount"), std::string::npos);

  const std::unique_ptr<UIWidget> reloaded = Reload(saved);
  // Reload hands back a plain UIWidget, so the cast proves that the saved text is enough to
  // recreate a calendar.
  ASSERT_NE(dynamic_cast<UICalendar*>(reloaded.get()), nullptr);
  EXPECT_EQ(UIWidget::GetImageName(reloaded->GetImage(UIWidget::kImageOff)), "ui/frame.png");
  graphics_.Clear();
  ASSERT_TRUE(reloaded->Render(false));
  EXPECT_EQ(BoxesOf("ui/frame.png").size(), 1u);
  EXPECT_EQ(BoxesOf("ui/even.png").size(), 17u);
  EXPECT_EQ(BoxesOf("ui/odd.png").size(), 11u);
  EXPECT_EQ(BoxesOf("ui/today.png").size(), 1u);
  EXPECT_EQ(BoxesOf("ui/weekday.png").size(), 7u);

  // A calendar without cell images saves empty names and draws no cells.
  UICalendar bare;
  ASSERT_TRUE(LoadInto(bare, "{ Name = 'bare', Size = { 0.7, 0.48 } }"));
  EXPECT_NE(SaveText(bare).find("OddMonthCellImage = \"\""), std::string::npos);
  graphics_.Clear();
  ASSERT_TRUE(bare.Render(false));
  EXPECT_TRUE(BoxesOf("ui/even.png").empty());
}

}  // namespace
