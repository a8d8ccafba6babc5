#include "ui/ui_unlock_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/widget_fixture.h"
#include "ui/ui_widget.h"

namespace {

using ui::UIUnlockList;
using ui::UIWidget;

// Three buttons unlocked at levels 1, 2 and 3: the first greys (0.5), the second keeps its own
// colour (grey −1) and the third is deactivated and hidden while locked.
class UnlockListTest : public WidgetTest {
 protected:
  UnlockListTest() {
    UIUnlockList::Instance().Reset();
    for (int i = 0; i < 3; ++i) {
      auto widget = std::make_unique<UIWidget>();
      widget->Init("button" + std::to_string(i + 1), Vec2(0.0f, 0.0f), Vec2(0.1f, 0.1f));
      widgets_.push_back(std::move(widget));
    }
    widgets_[1]->SetColor(0xFF336699u);
    Add(0, 1, 0.5f, false, "Unlock(1)");
    Add(1, 2, -1.0f, false, "Unlock(2)");
    Add(2, 3, 0.5f, true, "Unlock(3)");
  }
  ~UnlockListTest() override { UIUnlockList::Instance().Reset(); }

  void Add(int index, int level, float grey, bool toggles, const std::string& text) {
    UIUnlockList::Entry entry;
    entry.widget = widgets_[index].get();
    entry.red = 1.0f;
    entry.green = 0.0f;
    entry.blue = 0.0f;
    entry.alpha = 1.0f;
    entry.userValue = 10 + index;
    entry.level = level;
    entry.grey = grey;
    entry.togglesActive = toggles;
    entry.togglesVisible = toggles;
    entry.text = text;
    UIUnlockList::Instance().Add(entry);
  }

  std::vector<std::unique_ptr<UIWidget>> widgets_;
};

TEST_F(UnlockListTest, UnlockingRunsEachWidgetsCallbacksOnce) {
  UIUnlockList& list = UIUnlockList::Instance();
  std::vector<int> seconds;
  std::vector<int> delegated;
  list.SetSecondCallback([](UIWidget*, int value, void* data) { static_cast<std::vector<int>*>(data)->push_back(value); },
                         &seconds);
  list.SetDelegate([&](UIWidget*, int value) { delegated.push_back(value); });

  list.Update(2, true);
  EXPECT_EQ(consoleLines_, (std::vector<std::string>{"Unlock(1)", "Unlock(2)"}));
  EXPECT_EQ(seconds, (std::vector<int>{10, 11}));
  EXPECT_EQ(delegated, (std::vector<int>{10, 11}));
  EXPECT_EQ(list.GetCurrentLevel(), 2);
  EXPECT_EQ(widgets_[0]->GetColor(), 0xFFFF0000u);
  EXPECT_EQ(widgets_[2]->GetColor(), 0xFF7F7F7Fu);
  EXPECT_FALSE(widgets_[2]->IsActive());
  EXPECT_FALSE(widgets_[2]->IsVisible());

  list.Update(2, true);
  EXPECT_EQ(consoleLines_.size(), 2u);
  EXPECT_EQ(seconds.size(), 2u);

  list.Update(3, true);
  EXPECT_EQ(consoleLines_.back(), "Unlock(3)");
  EXPECT_TRUE(widgets_[2]->IsActive());
  EXPECT_TRUE(widgets_[2]->IsVisible());
}

TEST_F(UnlockListTest, MinusOneUnlocksEverythingQuietlyAndKeepsTheLevel) {
  UIUnlockList& list = UIUnlockList::Instance();
  list.Update(1, false);
  EXPECT_FALSE(widgets_[2]->IsVisible());
  list.Update(2, false);
  list.Update(-1, false);
  EXPECT_TRUE(consoleLines_.empty());
  EXPECT_TRUE(widgets_[2]->IsVisible());
  EXPECT_EQ(widgets_[2]->GetColor(), 0xFFFF0000u);
  EXPECT_EQ(list.GetCurrentLevel(), 2);

  // Every widget has been seen unlocked: a later notifying update announces none of them.
  list.Update(3, true);
  EXPECT_TRUE(consoleLines_.empty());
  EXPECT_EQ(list.GetCurrentLevel(), 3);

  // From −1, −1 stays and announces nothing (−1 is not above −1).
  list.Reset();
  Add(0, 1, 0.5f, false, "Unlock(1)");
  list.Update(-1, true);
  EXPECT_EQ(list.GetCurrentLevel(), -1);
  EXPECT_TRUE(consoleLines_.empty());
}

TEST_F(UnlockListTest, ResetForgetsTheLastRunsLevelAndCallbacks) {
  UIUnlockList& list = UIUnlockList::Instance();
  int delegateCalls = 0;
  list.SetDelegate([&](UIWidget*, int) { ++delegateCalls; });
  list.Update(2, false);
  list.Reset();
  EXPECT_EQ(list.GetCurrentLevel(), -1);
  EXPECT_TRUE(list.GetEntries().empty());

  // The next run's widgets are announced through the default callback only.
  Add(0, 1, 0.5f, false, "Unlock(1)");
  list.Update(1, true);
  EXPECT_EQ(delegateCalls, 0);
  EXPECT_EQ(consoleLines_.size(), 1u);
}

TEST_F(UnlockListTest, NegativeGreyLeavesTheColourAlone) {
  UIUnlockList::Instance().Update(0, false);
  EXPECT_EQ(widgets_[0]->GetColor(), 0xFF7F7F7Fu);
  EXPECT_EQ(widgets_[1]->GetColor(), 0xFF336699u);
  UIUnlockList::Instance().Update(5, false);
  EXPECT_EQ(widgets_[1]->GetColor(), 0xFF336699u);
}

TEST_F(UnlockListTest, AnEmptyTextSkipsOnlyTheUnlockCallback) {
  UIUnlockList& list = UIUnlockList::Instance();
  list.Clear();
  Add(0, 1, -1.0f, false, "");
  std::vector<int> seconds;
  list.SetSecondCallback([](UIWidget*, int value, void* data) { static_cast<std::vector<int>*>(data)->push_back(value); },
                         &seconds);
  list.Update(1, true);
  EXPECT_TRUE(consoleLines_.empty());
  EXPECT_EQ(seconds, std::vector<int>{10});
}

TEST_F(UnlockListTest, DestroyedWidgetsLeaveTheListEvenFromACallback) {
  UIUnlockList& list = UIUnlockList::Instance();
  widgets_[2].reset();
  EXPECT_EQ(list.GetEntries().size(), 2u);

  // The first unlock destroys the second widget before its turn.
  static std::unique_ptr<UIWidget>* victim = nullptr;
  victim = &widgets_[1];
  std::vector<int> delegated;
  list.SetUnlockCallback([](UIWidget*, int, const std::string&, void*) { victim->reset(); }, nullptr);
  list.SetDelegate([&](UIWidget*, int value) { delegated.push_back(value); });
  list.Update(2, true);
  EXPECT_EQ(delegated, std::vector<int>{10});
  ASSERT_EQ(list.GetEntries().size(), 1u);
  EXPECT_EQ(list.GetEntries()[0].widget, widgets_[0].get());
}

}  // namespace
