// The mini-game UI base: its neutral answers, its rectangle and the extra panels it drives and
// hands back.
#include "hom/minigame/hom_minigame_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widget_ref.h"

namespace {

// A widget counting its updates and draws.
class CountingPanel : public ui::UIWidget {
 public:
  explicit CountingPanel(const std::string& name) : UIWidget(nullptr, name) {}
  bool Update(float dt) override {
    ++updates;
    return UIWidget::Update(dt);
  }
  bool Render(bool force) override {
    ++draws;
    return UIWidget::Render(force);
  }
  int updates = 0;
  int draws = 0;
};

// The base with its two abstract steps filled in.
class BareUI : public hom::HOMMinigameUIBase {
 public:
  // Both base constructor arguments are null, so whatever these tests call on the base has to work
  // without them.
  BareUI() : HOMMinigameUIBase(nullptr, nullptr) {}
  bool LoadPanel() override { return true; }
  void Setup() override {}
};

TEST(HOMMinigameUIBaseTest, AnswersNeutrallyOverTheWholeScreen) {
  BareUI ui;
  // The corners start at -1 so that the zeros expected below prove GetRect wrote them.
  Vec2 min(-1.0f, -1.0f);
  Vec2 max(-1.0f, -1.0f);
  ui.GetRect(&min, &max);
  EXPECT_EQ(min.x, 0.0f);
  EXPECT_EQ(min.y, 0.0f);
  EXPECT_EQ(max.x, 1.0f);
  EXPECT_EQ(max.y, 1.0f);
  EXPECT_FALSE(ui.HasFindList());
  EXPECT_TRUE(ui.IsEntryListed("anything"));
  EXPECT_TRUE(ui.UsesEntryColours());
  Vec2 position;
  EXPECT_FALSE(ui.GetEntryPosition("cup", &position));
  EXPECT_FALSE(ui.IsBusy());
  ui.SetRect(Vec2(0.2f, 0.1f), Vec2(0.8f, 0.9f));
  ui.GetRect(&min, &max);
  EXPECT_EQ(min.x, 0.2f);
  EXPECT_EQ(max.y, 0.9f);
}

TEST(HOMMinigameUIBaseTest, ExtraPanelsAreDrivenUntilReleasedHiddenAndInactive) {
  ui::UIManager& manager = ui::UIManager::Instance();
  BareUI ui;
  auto panel = std::make_unique<CountingPanel>("minigame_extra");
  // The raw pointer is taken before the move, because the local unique_ptr is empty afterwards and
  // the counters are still needed.
  CountingPanel* extra = panel.get();
  ui.AddExtraWidget(std::move(panel));
  // A null panel is ignored instead of stored, so the count stays at 1 and Update and Render have
  // no null entry to meet.
  ui.AddExtraWidget(nullptr);
  EXPECT_EQ(ui.GetExtraWidgetCount(), 1u);
  ui.Update(0.1f);
  ui.Render();
  EXPECT_EQ(extra->updates, 1);
  EXPECT_EQ(extra->draws, 1);
  // Release hands the panel to the UI manager instead of deleting it, so extra stays valid and its
  // state can still be read.
  ui.Release();
  EXPECT_EQ(ui.GetExtraWidgetCount(), 0u);
  ASSERT_TRUE(manager.HasPanel(extra));
  EXPECT_FALSE(extra->IsVisible());
  EXPECT_FALSE(extra->IsActive());
  ui.Update(0.1f);
  EXPECT_EQ(extra->updates, 1);
  // The manager is shared by the whole process, so the panel would outlive this test unless
  // deleted here; extra dangles from this line on.
  manager.RemovePanel(extra, ui::PanelRemoval::kDelete);
}

}  // namespace
