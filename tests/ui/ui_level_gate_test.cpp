#include "ui/ui_level_gate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/widget_fixture.h"
#include "ui/ui_widget.h"

namespace {

using ui::UILevelGate;
using ui::UIUnlockList;
using ui::UIWidget;
using ui::UnlockNotice;

using Names = std::vector<std::string>;

// Widgets gated at the levels 1, 2 and 3 through a gate over a list of the test's own: the first
// greys, the second is deactivated, the third hidden while locked. The list's second callback
// records the widgets it hears of.
class LevelGateTest : public WidgetTest {
 protected:
  LevelGateTest() {
    list_ = &UIUnlockList::Instance();
    list_->Reset();
    list_->SetSecondCallback(&Heard, &heard_);
    for (int level = 0; level < 3; ++level) {
      widgets_.push_back(std::make_unique<UIWidget>());
      widgets_.back()->Init("w" + std::to_string(level + 1), Vec2(0.0f, 0.0f), Vec2(0.1f, 0.1f));
      UIUnlockList::Entry entry;
      entry.widget = widgets_.back().get();
      entry.level = level + 1;
      entry.grey = level == 0 ? 0.5f : -1.0f;
      entry.togglesActive = level == 1;
      entry.togglesVisible = level == 2;
      gate_.Register(entry);
    }
  }
  ~LevelGateTest() override { list_->Reset(); }

  static void Heard(UIWidget* widget, int, void* data) { static_cast<Names*>(data)->push_back(widget->GetName()); }

  // "grey", "inactive", "hidden" for each widget that shows its lock, else "open".
  Names States() const {
    return {widgets_[0]->GetColor() == kWhite ? "open" : "grey",
            widgets_[1]->IsActive() ? "open" : "inactive", widgets_[2]->IsVisible() ? "open" : "hidden"};
  }

  static constexpr uint32_t kWhite = 0xFFFFFFFFu;

  UIUnlockList* list_;
  UILevelGate gate_{UIUnlockList::Instance()};
  std::vector<std::unique_ptr<UIWidget>> widgets_;
  Names heard_;
};

TEST_F(LevelGateTest, ALevelUnlocksItsWidgetsAndThoseBelowAndTellsOfThemOnlyWhenRising) {
  gate_.SetLevel(0, UnlockNotice::kSilent);
  EXPECT_EQ(States(), (Names{"grey", "inactive", "hidden"}));
  EXPECT_EQ(gate_.GetLevel(), 0);

  gate_.SetLevel(2, UnlockNotice::kNotify);
  EXPECT_EQ(States(), (Names{"open", "open", "hidden"}));
  EXPECT_EQ(heard_, (Names{"w1", "w2"}));
  EXPECT_EQ(gate_.GetLevel(), 2);

  gate_.SetLevel(1, UnlockNotice::kNotify);
  EXPECT_EQ(States(), (Names{"open", "inactive", "hidden"}));
  gate_.SetLevel(3, UnlockNotice::kSilent);
  EXPECT_EQ(States(), (Names{"open", "open", "open"}));
  EXPECT_EQ(heard_, (Names{"w1", "w2"}));
}

TEST_F(LevelGateTest, MinusOneUnlocksEverythingButKeepsTheCurrentLevel) {
  gate_.SetLevel(2, UnlockNotice::kSilent);
  gate_.SetLevel(-1, UnlockNotice::kNotify);
  EXPECT_EQ(States(), (Names{"open", "open", "open"}));
  EXPECT_EQ(gate_.GetLevel(), 2);
  EXPECT_TRUE(heard_.empty());
  // The process's gate fronts the same list.
  EXPECT_EQ(UILevelGate::Instance().GetLevel(), 2);
}

}  // namespace
