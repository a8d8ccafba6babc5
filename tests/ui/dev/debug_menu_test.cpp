#include "ui/dev/debug_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/dd_man.h"
#include "tests/support/recording_font.h"
#include "tests/support/recording_graphics.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/mouse_manager.h"
#include "ui/run_state.h"

namespace {

using dd::DebugMenu;

constexpr int kReturn = 0x0D;
constexpr int kMenuKeyUp = 0x26;
constexpr int kMenuKeyDown = 0x28;
// On 1000 × 500 with "smallfont" 30 pixels high: lines are 0.06 apart, 30 pixels are 0.03 of
// the width, and the menu starts at 0.05 of the screen from the left and the top.
constexpr float kLine = 0.06f;
constexpr float kUnit = 0.03f;
constexpr float kStart = 0.05f;

struct Print {
  std::string text;
  float x;
  float y;
};

// What actions saw: their two arguments, in order.
std::vector<std::pair<uintptr_t, uintptr_t>> g_actions;
void Record(uintptr_t a, uintptr_t b) { g_actions.emplace_back(a, b); }

std::string ShowValue(const DebugMenu::Item& item, uintptr_t userData) {
  return item.label + "=" + std::to_string(userData);
}

class DebugMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_actions.clear();
    ui::ResetUIState();
    FontManager::Instance().Insert("SmallFont", std::make_unique<RecordingFont>("SmallFont", 30));
  }
  void TearDown() override {
    ui::ResetUIState();
    DebugMenu::SetViewportSource(nullptr);
  }

  // Draws the menu and takes what it queued.
  std::vector<Print> Frame() {
    FontManager& fonts = FontManager::Instance();
    menu_.Render();
    std::vector<Print> prints;
    for (const FontManager::PrintEntry& entry : fonts.GetPrints()) {
      prints.push_back({entry.text, entry.position.x, entry.position.y});
    }
    fonts.RenderPrints();
    return prints;
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const Print& print : Frame()) texts.push_back(print.text);
    return texts;
  }
  void Press(int code) {
    input::KeyState key;
    key.code = code;
    menu_.OnKeyDown(key);
  }
  // A click as the mouse manager delivers it.
  void Click(float x, float y) {
    input::MouseManager& mouse = input::MouseManager::Instance();
    mouse.MouseMove(0, Vec2(x, y));
    mouse.ButtonDown(0, 1);
    mouse.ButtonUp(0, 1);
  }
  void Add(const std::string& label, const std::string& category, int order, bool closes = false,
           uintptr_t argument = 0) {
    menu_.AddItem(label, category, order, closes, &Record, argument, argument * 10, nullptr, 0);
  }

  RecordingGraphics graphics_{1000, 500};
  DebugMenu menu_;
};

TEST_F(DebugMenuTest, AFreshMenuHoldsExitUnderSystemAndReturnClosesIt) {
  ASSERT_EQ(menu_.GetItems().size(), 1u);
  EXPECT_EQ(menu_.GetItems()[0]->label, "Exit");
  EXPECT_EQ(menu_.GetItems()[0]->category, "System");
  EXPECT_FALSE(menu_.IsOpen());
  EXPECT_FALSE(menu_.input::KeyboardListener::IsEnabled());
  EXPECT_FALSE(menu_.input::MouseListener::IsEnabled());
  EXPECT_TRUE(Frame().empty());  // closed

  menu_.Open();
  EXPECT_EQ(menu_.GetSelected(), 0);
  EXPECT_TRUE(menu_.input::KeyboardListener::IsEnabled());
  const std::vector<Print> prints = Frame();
  ASSERT_EQ(prints.size(), 2u);
  EXPECT_EQ(prints[0].text, "System");
  EXPECT_FLOAT_EQ(prints[0].x, kStart);
  EXPECT_FLOAT_EQ(prints[0].y, kStart);
  EXPECT_EQ(prints[1].text, "(Exit)");
  EXPECT_FLOAT_EQ(prints[1].x, kStart + kUnit);
  EXPECT_FLOAT_EQ(prints[1].y, kStart + kLine);
  // The selected row is outlined in half-transparent green.
  const std::vector<dd::Box2D>& boxes = dd::DDMan::Instance().GetBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].colour, 0x8000FF00u);
  EXPECT_FALSE(boxes[0].filled);
  EXPECT_FLOAT_EQ(boxes[0].a.x, kStart);
  EXPECT_FLOAT_EQ(boxes[0].a.y, kStart + kLine);
  EXPECT_FLOAT_EQ(boxes[0].b.x, kStart + 0.5f);
  EXPECT_FLOAT_EQ(boxes[0].b.y, kStart + 2 * kLine);

  Press(kReturn);
  EXPECT_FALSE(menu_.IsOpen());
  EXPECT_FALSE(menu_.input::KeyboardListener::IsEnabled());
  EXPECT_FALSE(menu_.input::MouseListener::IsEnabled());
}

// The process's menu left open by a run is closed by the run reset, its entries kept.
TEST_F(DebugMenuTest, TheRunResetClosesTheProcesssMenu) {
  DebugMenu& menu = DebugMenu::Instance();
  menu.Open();
  ASSERT_TRUE(menu.IsOpen());
  ui::ResetUIState();
  EXPECT_FALSE(menu.IsOpen());
  EXPECT_FALSE(menu.input::KeyboardListener::IsEnabled());
  EXPECT_FALSE(menu.input::MouseListener::IsEnabled());
  EXPECT_FALSE(menu.GetItems().empty());
}

TEST_F(DebugMenuTest, CategoriesSortByteWiseAndOnlyTheSelectedGroupOpens) {
  Add("Skip", "Goals", 5);
  Add("Win", "Goals", 1);
  Add("Show", "System", 3);
  Add("Lower", "goals", 0);  // case counts: after "System"
  menu_.Open();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Goals", "(Win)", "Skip", "System", "goals"}));
  Press(kMenuKeyDown);
  Press(kMenuKeyDown);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Goals", "System", "(Show)", "Exit", "goals"}));
}

TEST_F(DebugMenuTest, AValueIsShownTwelveUnitsIn) {
  menu_.AddItem("Timer", "System", 1, false, nullptr, 0, 0, &ShowValue, 7);
  menu_.Open();
  const std::vector<Print> prints = Frame();
  ASSERT_EQ(prints.size(), 4u);
  EXPECT_EQ(prints[1].text, "(Timer) :");
  EXPECT_FLOAT_EQ(prints[1].x, kStart + kUnit);
  EXPECT_EQ(prints[2].text, "Timer=7");
  EXPECT_FLOAT_EQ(prints[2].x, kStart + 12 * kUnit);
  EXPECT_FLOAT_EQ(prints[2].y, prints[1].y);
  EXPECT_EQ(prints[3].text, "Exit");
}

TEST_F(DebugMenuTest, UpAndDownWrapRound) {
  Add("A", "Goals", 1);
  Add("B", "Goals", 2);
  menu_.Open();
  Press(kMenuKeyUp);
  EXPECT_EQ(menu_.GetSelected(), 2);
  Press(kMenuKeyDown);
  EXPECT_EQ(menu_.GetSelected(), 0);
  Press(kMenuKeyDown);
  EXPECT_EQ(menu_.GetSelected(), 1);
  Press(0x41);  // other keys do nothing
  EXPECT_EQ(menu_.GetSelected(), 1);
}

TEST_F(DebugMenuTest, ClicksOnATitleSelectAndOnARowActivate) {
  Add("Win", "Goals", 1, false, 4);
  Add("Show", "System", 3, false, 5);
  menu_.Open();
  Frame();  // Goals open: its title, Win, then the System title at the fourth line
  Click(0.1f, kStart + 2 * kLine + 0.01f);
  EXPECT_EQ(menu_.GetSelected(), 1);
  EXPECT_TRUE(g_actions.empty());
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Goals", "System", "(Show)", "Exit"}));
  // The rows now: Show on the third line, Exit on the fourth.
  Click(kStart + 0.5f, 0.2f);  // edges count
  EXPECT_EQ(menu_.GetSelected(), 1);
  ASSERT_EQ(g_actions.size(), 1u);
  EXPECT_EQ(g_actions[0], (std::pair<uintptr_t, uintptr_t>{5, 50}));
  Click(0.9f, 0.9f);  // nothing there
  EXPECT_EQ(g_actions.size(), 1u);
  Click(0.1f, kStart + 3 * kLine + 0.01f);
  EXPECT_FALSE(menu_.IsOpen());             // Exit
  Click(0.1f, kStart + 2 * kLine + 0.01f);  // closed: the mouse no longer reaches it
  EXPECT_EQ(g_actions.size(), 1u);
}

TEST_F(DebugMenuTest, TheOpenMenuCoversWhatItDrewAndNothingElse) {
  Add("Win", "Goals", 1);
  EXPECT_FALSE(menu_.Covers(Vec2(0.1f, kStart + 0.01f)));  // never drawn
  menu_.Open();
  Frame();
  EXPECT_TRUE(menu_.Covers(Vec2(0.1f, kStart + 0.01f)));            // the Goals title
  EXPECT_TRUE(menu_.Covers(Vec2(0.1f, kStart + kLine + 0.01f)));    // its row
  EXPECT_FALSE(menu_.Covers(Vec2(0.9f, 0.9f)));                     // beside the menu
  EXPECT_FALSE(menu_.Covers(Vec2(0.1f, kStart + 3 * kLine + 0.01f)));  // below its last title
  menu_.Close();
  EXPECT_FALSE(menu_.Covers(Vec2(0.1f, kStart + 0.01f)));
}

TEST_F(DebugMenuTest, RemovalsNeverTakeTheBuiltInEntry) {
  Add("Show", "System", 3);
  Add("Skip", "Goals", 1);
  Add("Skip", "Goals B", 2);
  Add("Skip", "Goals", 3, false, 9);  // the same entry again: updated
  EXPECT_EQ(menu_.GetItems().size(), 4u);
  menu_.RemoveCategory("SYSTEM");
  ASSERT_EQ(menu_.GetItems().size(), 3u);
  EXPECT_EQ(menu_.GetItems()[0]->label, "Exit");
  menu_.RemoveItem("exit", "");
  menu_.RemoveItem("skip", "goals b");
  ASSERT_EQ(menu_.GetItems().size(), 2u);
  EXPECT_EQ(menu_.GetItems()[1]->category, "Goals");
  EXPECT_EQ(menu_.GetItems()[1]->order, 3);
  EXPECT_EQ(menu_.GetItems()[1]->argument1, 9u);
  menu_.RemoveItem("Nothing", "");
  menu_.RemoveItem("SKIP", "");
  EXPECT_EQ(menu_.GetItems().size(), 1u);
}

TEST_F(DebugMenuTest, EntriesAddedOrRemovedWhileOpenKeepTheSelectedEntrySelected) {
  Add("B", "Goals", 2);
  Add("C", "Goals", 3);
  menu_.Open();
  Press(kMenuKeyDown);
  EXPECT_EQ(menu_.GetSelected(), 1);  // C
  Add("A", "Goals", 1);               // sorts before C
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Goals", "A", "B", "(C)", "System"}));
  EXPECT_EQ(menu_.GetSelected(), 2);
  menu_.RemoveItem("A", "");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Goals", "B", "(C)", "System"}));
  menu_.RemoveItem("C", "");  // the selected entry itself: back to the first
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Goals", "(B)", "System"}));
  EXPECT_EQ(menu_.GetSelected(), 0);
}

TEST_F(DebugMenuTest, ReturnRunsTheActionAndClosesOnlyWhenAsked) {
  Add("Keep", "Goals", 1, false, 1);
  Add("Leave", "Goals", 2, true, 2);
  menu_.Open();
  Press(kReturn);
  EXPECT_TRUE(menu_.IsOpen());
  Press(kMenuKeyDown);
  Press(kReturn);
  EXPECT_FALSE(menu_.IsOpen());
  EXPECT_EQ(g_actions, (std::vector<std::pair<uintptr_t, uintptr_t>>{{1, 10}, {2, 20}}));
}

TEST_F(DebugMenuTest, ReturnAfterARemovalRunsTheSameEntryOrNothing) {
  Add("A", "Goals", 1);
  Add("B", "Goals", 2, false, 2);
  menu_.Open();
  Press(kMenuKeyDown);  // B
  menu_.RemoveItem("A", "");
  Press(kReturn);  // B moved up and is still the one selected
  EXPECT_EQ(g_actions, (std::vector<std::pair<uintptr_t, uintptr_t>>{{2, 20}}));
  menu_.RemoveItem("B", "");
  Press(kReturn);  // the selected entry went: nothing runs until the next draw selects again
  EXPECT_TRUE(menu_.IsOpen());
  EXPECT_EQ(g_actions.size(), 1u);
}

TEST_F(DebugMenuTest, RowsRunIntoASecondColumnAndTheViewportFramesTheMenu) {
  for (int i = 0; i < 14; ++i) Add("Row" + std::to_string(i), "System", i);
  DebugMenu::SetViewportSource([](float* left, float* top, float* right, float* bottom) {
    *left = 0.1f;
    *top = 0.0f;
    *right = 0.9f;
    *bottom = 1.0f;
    return true;
  });
  menu_.Open();
  const std::vector<Print> prints = Frame();
  ASSERT_EQ(prints.size(), 16u);
  const float left = 0.1f + 0.8f * 0.05f;
  EXPECT_FLOAT_EQ(prints[0].x, left);
  // Fourteen rows fill the column below the title; the fifteenth starts the next one half the
  // menu's width to the right, at the top.
  EXPECT_NEAR(prints[14].y, kStart + 14 * kLine, 1e-5f);
  EXPECT_FLOAT_EQ(prints[14].x, left + kUnit);
  EXPECT_EQ(prints[15].text, "Exit");
  EXPECT_FLOAT_EQ(prints[15].x, left + 0.4f + kUnit);
  EXPECT_FLOAT_EQ(prints[15].y, kStart);
}

TEST_F(DebugMenuTest, WithoutItsFontTheMenuDrawsNothingButTakesInput) {
  FontManager::Instance().Shutdown();
  Add("A", "Goals", 1);
  menu_.Open();
  EXPECT_TRUE(Frame().empty());
  Press(kMenuKeyDown);
  EXPECT_EQ(menu_.GetSelected(), 1);
  Press(kReturn);
  EXPECT_FALSE(menu_.IsOpen());
}

}  // namespace
