// The credits screen: lines by kind and edition tag, styles, the slots spread along their path
// and recycled with the next line, and a reload on every entry.
#include "app/screens/credit_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log.h"
#include "tests/support/log_capture.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_manager.h"
#include "ui/ui_version_replacer.h"
#include "ui/ui_widget.h"

namespace {

// The numbering skips 4, so Credits5 stands behind a gap. Credits1 is the tallest of the first
// four, and its height of 0.08 is the one that decides where the scroll ends.
constexpr const char* kCreditsPanel =
    "Panel = { Name = 'credits', Size = { 1, 1 }, Children = {"
    "  { Name = 'Credits0', Pos = { 0.1, 0 }, Size = { 0.8, 0.05 } },"
    "  { Name = 'Credits1', Pos = { 0.1, 0 }, Size = { 0.8, 0.08 } },"
    "  { Name = 'Credits2', Pos = { 0.1, 0 }, Size = { 0.8, 0.05 } },"
    "  { Name = 'Credits3', Pos = { 0.1, 0 }, Size = { 0.8, 0.05 } },"
    "  { Name = 'Credits5', Size = { 0.8, 0.5 } },"
    "  { Name = 'ReturnWidget', Size = { 0.1, 0.1 } },"
    "  { Name = 'TimePlayed', Text = 'placeholder', Size = { 0.1, 0.1 } } } }";

class CreditStateTest : public WidgetTest {
 protected:
  // The edition tag belongs to a singleton shared by the whole process. It is set to ce here and
  // the destructor activates se, so that later tests do not go on with this fixture's choice.
  CreditStateTest() {
    dir_.Write("ui/credits.ui", kCreditsPanel);
    WriteCredits("'a', 'b', 'c', 'd', 'e'");
    UIVersionReplacer::Instance().AddTag("ce", true);
  }
  ~CreditStateTest() override { UIVersionReplacer::Instance().AddTag("se", true); }

  // The first argument goes inside the CREDITS table, while rest follows as further Lua at the top
  // level, such as FONTS or AUDIO. A call replaces the file, and a state sees the new text at its
  // next load.
  void WriteCredits(const std::string& lines, const std::string& rest = "") {
    dir_.Write("scripts/credits.lua", "CREDITS = { " + lines + " }\n" + rest);
  }
  static std::vector<std::string> SlotTexts(const CreditState& state) {
    std::vector<std::string> texts;
    for (const auto& slot : state.GetSlots()) texts.push_back(slot->widget->GetText());
    return texts;
  }

  LogCapture log_;
};

// A credits screen whose return button and time played are the test's.
class CountingCredits : public CreditState {
 public:
  CountingCredits() : CreditState(nullptr) {}
  void OnReturnClicked() override { ++returns; }
  std::string GetTimePlayedText() const override { return "1:02:03"; }
  void OnLastLineShown() override { ++lastLines; }
  void OnCreditsFinished() override { ++finished; }
  int returns = 0;
  int lastLines = 0;
  int finished = 0;
};

// Eight elements go in and seven lines come out. With ce active the [se] element is dropped, while
// [ce] and [!se] stay, so the indices after 'Plain' move down by one.
TEST_F(CreditStateTest, LinesTakeTheirKindAndInactiveEditionsAreDropped) {
  WriteCredits("'#Big', '*Small', 'Plain', 'Only in SE [se]', 'Only in CE [ce]', 'Not SE [!se]', 3, ''");
  CreditState state(nullptr);
  ASSERT_TRUE(state.LoadCredits());
  const std::vector<CreditState::Line>& lines = state.GetLines();
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0].text, "Big");
  EXPECT_EQ(lines[0].kind, CreditState::kLineBigHeader);
  EXPECT_EQ(lines[1].text, "Small");
  EXPECT_EQ(lines[1].kind, CreditState::kLineSmallHeader);
  EXPECT_EQ(lines[2].kind, CreditState::kLineDefault);
  // The tag itself is cut off but the space before it stays in the text.
  EXPECT_EQ(lines[3].text, "Only in CE ");
  EXPECT_EQ(lines[4].text, "Not SE ");
  EXPECT_EQ(lines[5].text, "") << "a non-string element is an empty line";
  EXPECT_EQ(lines[6].text, "");
}

TEST_F(CreditStateTest, StylesColourTheSlotsAndDefaultToWhiteAndPaleYellowHeaders) {
  WriteCredits("'#Big', 'Plain'", "FONTS = { Default = { Color = { 0, 0, 1, 1 } } }\nAUDIO = { Sting = 'sting', Music = 'theme' }");
  CountingCredits state;
  state.OnEnter();
  EXPECT_EQ(state.GetSting(), "sting");
  EXPECT_EQ(state.GetMusic(), "theme");
  const std::vector<std::string> texts = SlotTexts(state);
  ASSERT_EQ(texts[0], "Big");
  // A style without a font leaves the font and uses the default colours.
  EXPECT_EQ(state.GetSlots()[0]->widget->GetTextBox().GetColour(), 0xFFFFFF7Fu);
  // The Default style asks for blue, which would be 0xFF0000FF, but it names no font, so its
  // colour is not applied and the line stays white.
  EXPECT_EQ(state.GetSlots()[1]->widget->GetTextBox().GetColour(), 0xFFFFFFFFu);

  WriteCredits("'#Big', 'Plain'", "FONTS = { BigHeader = { Font = 'SmallFont', Color = { 1, 0, 0, 1 } } }");
  // The rewritten styles take effect through leaving and entering again, because OnEnter is what
  // reads the script.
  state.OnExit();
  state.OnEnter();
  // Colours are packed with alpha first, so { 1, 0, 0, 1 } becomes 0xFFFF0000.
  EXPECT_EQ(state.GetSlots()[0]->widget->GetTextBox().GetColour(), 0xFFFF0000u);
  EXPECT_EQ(state.GetSlots()[0]->widget->GetTextBox().GetFontName(), "SmallFont");
}

TEST_F(CreditStateTest, SlotsSpreadAlongThePathAndTakeTheNextLineWhenTheyRunOut) {
  CountingCredits state;
  state.OnEnter();
  ASSERT_EQ(state.GetSlots().size(), 4u) << "the numbers stop at the first gap";
  // The end is the tallest used slot's height above the top edge, so even Credits1 has left the
  // screen by then. If Credits5 counted, the value would be -0.5.
  EXPECT_FLOAT_EQ(state.GetScrollEnd(), -0.08f);
  EXPECT_EQ(SlotTexts(state), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(state.FindWidget("TimePlayed")->GetText(), "1:02:03");
  EXPECT_FALSE(state.GetSlots()[0]->widget->GetTextBox().GetPixelSnap());

  // Slot 0 starts at the end of its path and takes "e" on the first update; slot 1 runs out next
  // and takes "a" again.
  state.Update(0.01f);
  EXPECT_EQ(SlotTexts(state), (std::vector<std::string>{"e", "b", "c", "d"}));
  EXPECT_EQ(state.lastLines, 1);
  EXPECT_NEAR(state.GetSlots()[0]->widget->GetPos().y, 1.0f, 0.01f) << "back at the bottom";
  EXPECT_FLOAT_EQ(state.GetSlots()[0]->widget->GetPos().x, 0.1f);
  // With four slots spread over the path, a step of 7/4 brings the next slot to its end.
  state.Update(7.0f / 4.0f);
  EXPECT_EQ(SlotTexts(state), (std::vector<std::string>{"e", "a", "c", "d"}));
  EXPECT_EQ(state.finished, 0);
  // Slots 2 and 3 run out first, then slot 0 with "e", then slot 1 with "a". The count stays at 1
  // because finishing is tied to the slot holding the last line, not to any slot that runs out.
  for (int i = 0; i < 4; ++i) state.Update(7.0f / 4.0f);
  EXPECT_EQ(state.finished, 1) << "the slot with the last line ran out";

  state.FindWidget("ReturnWidget")->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_EQ(state.returns, 1);
}

TEST_F(CreditStateTest, EnteringAgainReloadsTheFileAndRestartsTheScroll) {
  CountingCredits state;
  state.OnEnter();
  // The scroll is moved first, so that a position or next line left over from the first visit
  // would show up in the texts below.
  state.Update(3.0f);
  state.OnExit();
  WriteCredits("'x', 'y'");
  state.OnEnter();
  // Two lines for four slots: the lines start over once they are used up.
  EXPECT_EQ(SlotTexts(state), (std::vector<std::string>{"x", "y", "x", "y"}));
  EXPECT_EQ(state.GetLines().size(), 2u);
}

TEST_F(CreditStateTest, ABrokenFileOrPanelIsReported) {
  dir_.Write("scripts/credits.lua", "CREDITS = {");
  CreditState state(nullptr);
  state.OnEnter();
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Unable to load Credits !"));
  EXPECT_EQ(state.GetSlots()[0]->widget->GetText(), "") << "no lines: the slots keep their panel texts";

  dir_.Write("ui/credits.ui", "Panel = {");
  // The panel loaded by the first state is dropped, so the second state has to read the broken
  // file.
  ui::UIManager::Instance().Reset();
  CreditState broken(nullptr);
  broken.OnEnter();
  EXPECT_TRUE(log_.Contains(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"));
  EXPECT_TRUE(broken.GetSlots().empty());
  // Without slots an update has nothing to move and must still return normally.
  broken.Update(1.0f);
}

}  // namespace
