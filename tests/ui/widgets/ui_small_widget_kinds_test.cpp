// The drag, multi-line, calendar, auto-arrange and flex-effect kinds through the widget factory
// and a panel file.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/widget_fixture.h"
#include "ui/ui_autoarrange.h"
#include "ui/widgets/ui_autoarrange_widget.h"
#include "ui/widgets/ui_calendar.h"
#include "ui/widgets/ui_drag_widget.h"
#include "ui/widgets/ui_flex_effect.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_multiline.h"

namespace {

using ui::UIManager;
using ui::UIWidget;

constexpr float kTolerance = 1e-5f;

// A dynamic_cast of null gives null, so a widget that was not found counts as the wrong kind
// instead of crashing the check. Each instantiation has the plain function type that
// KindCase::isKind stores.
template <typename Kind>
bool IsKind(const UIWidget* widget) {
  return dynamic_cast<const Kind*>(widget) != nullptr;
}

// Pairs a type name with two independent answers about the widget built from it: the number
// GetType() reports and the C++ class behind the pointer. A factory entry could get one right and
// the other wrong.
struct KindCase {
  const char* type;
  int kind;
  bool (*isKind)(const UIWidget*);
};

// The spellings mix upper and lower case, and the panel text further down writes 'multiline' and
// 'autoarrange' for the same kinds, so the name lookup has to ignore case.
const KindCase kKinds[] = {
    {"drag", UIWidget::kKindDrag, &IsKind<ui::UIDragWidget>},
    {"MultiLine", UIWidget::kKindMultiLine, &IsKind<ui::UIMultiLine>},
    {"calendar", UIWidget::kKindCalendar, &IsKind<ui::UICalendar>},
    {"AutoArrange", UIWidget::kKindAutoArrange, &IsKind<ui::UIAutoarrangeWidget>},
    {"flexeffect", UIWidget::kKindFlexEffect, &IsKind<ui::UIFlexEffect>},
};

using SmallWidgetKindsTest = WidgetTest;

TEST_F(SmallWidgetKindsTest, TheFactoryBuildsEachKindByName) {
  UIWidget parent;
  for (const KindCase& c : kKinds) {
    // The returned pointer owns the widget although its parent is set, so each widget is destroyed
    // before the next one is built, and the last before the parent.
    const std::unique_ptr<UIWidget> widget = UIManager::Instance().CreateWidget(&parent, c.type);
    ASSERT_NE(widget, nullptr) << c.type;
    EXPECT_TRUE(c.isKind(widget.get())) << c.type;
    EXPECT_EQ(widget->GetType(), c.kind) << c.type;
    EXPECT_EQ(widget->GetParent(), &parent) << c.type;
  }
}

TEST_F(SmallWidgetKindsTest, SavingKeepsTheTipAndTheKind) {
  for (const KindCase& c : kKinds) {
    const std::unique_ptr<UIWidget> widget =
        Build(std::string("{ Type = '") + c.type + "', Name = 'w', Tip = 'tip_hint' }");
    ASSERT_NE(widget, nullptr) << c.type;
    // Only text passes from the first widget to the second, so the tip can come back only if
    // saving wrote it.
    const std::unique_ptr<UIWidget> reloaded = Reload(SaveText(*widget));
    ASSERT_NE(reloaded, nullptr) << c.type;
    EXPECT_TRUE(c.isKind(reloaded.get())) << c.type;
    EXPECT_EQ(reloaded->GetTip(), "tip_hint") << c.type;
  }
}

constexpr const char* kJournalPanel = R"(Panel = {
  Name = 'journal', Size = { 1, 1 },
  Children = {
    { Type = 'drag', Name = 'handle', Size = { 1, 0.05 }, StartDragScript = 'OpenJournal()' },
    { Type = 'autoarrange', Name = 'tabs', Pos = { 0, 0.1 }, Size = { 1, 0.1 },
      AlignMethod = 'begin', AlignType = 'horz',
      Children = {
        { Name = 'first', Pos = { 0.1, 0 }, Size = { 0.1, 0.1 } },
        { Name = 'second', Pos = { 0.3, 0 }, Size = { 0.1, 0.1 } },
      } },
    { Type = 'multiline', Name = 'notes', Pos = { 0, 0.3 }, Size = { 0.5, 0.2 }, Text = 'Dear diary' },
    { Type = 'calendar', Name = 'days', Pos = { 0.5, 0.3 }, Size = { 0.4, 0.4 }, WeeksCount = 5 },
    { Type = 'flexeffect', Name = 'sparkle' },
  },
})";

TEST_F(SmallWidgetKindsTest, APanelFileLoadsTheKindsWithTheirKeys) {
  dir_.Write("ui/journal.ui", kJournalPanel);
  UIWidget* panel = UIManager::Instance().LoadPanel("ui/journal.ui");
  ASSERT_NE(panel, nullptr);

  auto* handle = dynamic_cast<ui::UIDragWidget*>(panel->FindWidget("handle"));
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(handle->GetStartDragScript(), "OpenJournal()");
  // A start script alone does not make the handle draggable.
  EXPECT_FALSE(handle->IsDraggable());

  auto* tabs = dynamic_cast<ui::UIAutoarrangeWidget*>(panel->FindWidget("tabs"));
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->GetAlignMode(), ui::UIAutoArrange::kBegin);
  EXPECT_EQ(tabs->GetOrientation(), ui::UIAutoArrange::kHorizontal);
  // Hiding a child must rearrange the row at once, with no Update between. Aligned to the
  // beginning, 'second' moves from 0.3 into the place 'first' held at 0.1.
  panel->FindWidget("first")->SetVisible(false);
  EXPECT_NEAR(panel->FindWidget("second")->GetPos().x, 0.1f, kTolerance);

  auto* notes = dynamic_cast<ui::UIMultiLine*>(panel->FindWidget("notes"));
  ASSERT_NE(notes, nullptr);
  // The panel holds narrow text; the widget hands it back as a wide string.
  EXPECT_EQ(notes->GetSourceTextW(), L"Dear diary");

  auto* days = dynamic_cast<ui::UICalendar*>(panel->FindWidget("days"));
  ASSERT_NE(days, nullptr);
  EXPECT_EQ(days->GetWeeksCount(), 5);

  // No null check is needed first, since IsKind is false for a missing widget.
  EXPECT_TRUE(IsKind<ui::UIFlexEffect>(panel->FindWidget("sparkle")));
}

}  // namespace
