/*
 * Tests a switcher that loads several layout panels into one target widget and shows one of them
 * at a time. LoadLayout turns a name into a panel file and hangs the result under the target,
 * SelectLayout makes one layout current and hides the others, and the lookups and setters then
 * work on the current layout. Lookup results are remembered, both found and missing, so the tests
 * also destroy widgets, layouts and the root to see that no stale pointer is handed out. The
 * switcher does not own the widget tree and may outlive it.
 */
#include "ui/ui_layouts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/widget_fixture.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using ui::UILayouts;
using ui::UIWidget;

// A root panel "menu" with an "area" child, and two layout files for the area.
class UILayoutsTest : public WidgetTest {
 protected:
  UILayoutsTest() {
    graphics_.AddImage("ui/star.png", 32, 32);
    root_ = Build(
        "{ Name = 'menu', Size = { 1, 1 }, Children = {"
        "  { Name = 'area', Pos = { 0.1, 0.1 }, Size = { 0.5, 0.5 } } } }");
    // Both files have a child "play", so a lookup of that name shows which layout is searched. The
    // title names carry their layout's name in front, for the lookup with prefixes.
    dir_.Write("ui/wide.ui",
               "Panel = { Name = 'wide', Size = { 0.5, 0.5 }, Children = {"
               "  { Name = 'wide_title', Text = 'Wide' }, { Name = 'play' } } }");
    dir_.Write("ui/narrow.ui",
               "Panel = { Name = 'narrow', Size = { 0.3, 0.5 }, Children = {"
               "  { Name = 'narrow_title', Text = 'Narrow' }, { Name = 'play' } } }");
  }

  // Walks the tree on every call instead of keeping pointers, so it can be used after layouts were
  // removed, but only while root_ is alive.
  UIWidget* Layout(const char* name) const { return root_->FindWidget("area")->FindChild(name); }

  static void CountLoad(void* count) { ++*static_cast<int*>(count); }

  std::unique_ptr<UIWidget> root_;
};

TEST_F(UILayoutsTest, LayoutsLoadOnceIntoTheTargetAndOnlyTheFirstIsShown) {
  ui::UIManager& manager = ui::UIManager::Instance();
  int panelLoads = 0;
  manager.SetPanelLoadCallback(&CountLoad, &panelLoads);
  UILayouts layouts(root_.get(), "area", false);
  EXPECT_EQ(layouts.GetTarget(), root_->FindWidget("area"));
  EXPECT_TRUE(layouts.LoadLayout("wide"));
  EXPECT_TRUE(layouts.LoadLayout("wide"));
  EXPECT_TRUE(layouts.LoadLayout("narrow"));
  EXPECT_FALSE(layouts.LoadLayout("missing"));
  // The second "wide" is not loaded again.
  EXPECT_EQ(panelLoads, 3);
  EXPECT_TRUE(manager.GetInvalidPanels().HasEntry("ui/missing.ui"));
  EXPECT_EQ(layouts.GetLayoutCount(), 2u);
  // Out of the panel list, into the target.
  EXPECT_TRUE(manager.GetPanels().empty());
  ASSERT_NE(Layout("wide"), nullptr);
  ASSERT_NE(Layout("narrow"), nullptr);
  EXPECT_TRUE(Layout("wide")->IsVisible());
  EXPECT_FALSE(Layout("narrow")->IsVisible());
  // The first layout is visible but not yet current. Lookups search the current layout, so "play"
  // is not found until SelectLayout has been called.
  EXPECT_EQ(layouts.GetCurrent(), nullptr);
  EXPECT_EQ(layouts.FindWidget("play"), nullptr);

  // An unknown target name falls back on the root.
  UILayouts onRoot(root_.get(), "nowhere", false);
  EXPECT_EQ(onRoot.GetTarget(), root_.get());
}

TEST_F(UILayoutsTest, SelectingTheCurrentLayoutDoesNothingUnlessForced) {
  UILayouts layouts(root_.get(), "area", false);
  ASSERT_TRUE(layouts.LoadLayout("wide"));
  ASSERT_TRUE(layouts.LoadLayout("narrow"));
  // Names are matched without regard to case.
  layouts.SelectLayout("NARROW", false);
  EXPECT_FALSE(Layout("wide")->IsVisible());
  EXPECT_TRUE(Layout("narrow")->IsVisible());
  EXPECT_EQ(layouts.FindWidget("play"), Layout("narrow")->FindChild("play"));

  // Shown by hand as a probe: a selection that really runs hides "wide" again, one that is skipped
  // leaves it visible.
  Layout("wide")->SetVisible(true);
  layouts.SelectLayout("narrow", false);
  EXPECT_TRUE(Layout("wide")->IsVisible());
  // Forcing does not help a name that was never loaded; the current layout stays as it is.
  layouts.SelectLayout("unknown", true);
  EXPECT_TRUE(Layout("wide")->IsVisible());
  layouts.SelectLayout("narrow", true);
  EXPECT_FALSE(Layout("wide")->IsVisible());
}

TEST_F(UILayoutsTest, FoundAndMissingNamesAreRemembered) {
  UILayouts layouts(root_.get(), "area", true);
  ASSERT_TRUE(layouts.LoadLayout("wide"));
  layouts.SelectLayout("wide", false);
  // With the constructor's last argument true, "title" in the layout "wide" finds the widget
  // "wide_title".
  UIWidget* title = layouts.FindWidget("title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetName(), "wide_title");
  EXPECT_TRUE(layouts.SetText("title", "Hello"));
  EXPECT_EQ(title->GetText(), "Hello");
  EXPECT_TRUE(layouts.SetImage("title", "ui/star.png"));
  EXPECT_EQ(UIWidget::GetImageName(title->GetImage(UIWidget::kImageOff)), "ui/star.png");

  // Cached: found under the name asked for, even after a rename.
  title->Rename("renamed");
  EXPECT_EQ(layouts.FindWidget("title"), title);

  // Missing once, missing for good.
  EXPECT_EQ(layouts.FindWidget("extra"), nullptr);
  auto extra = std::make_unique<UIWidget>();
  extra->Init("wide_extra", Vec2(0.0f, 0.0f), Vec2(0.1f, 0.1f));
  ASSERT_TRUE(Layout("wide")->AddChild(extra.release()));
  EXPECT_EQ(layouts.FindWidget("extra"), nullptr);
  // The setters use the same remembered lookup, so they fail although "wide_extra" exists by now.
  EXPECT_FALSE(layouts.SetText("extra", "x"));
  EXPECT_FALSE(layouts.SetImage("extra", "ui/star.png"));
}

TEST_F(UILayoutsTest, DestroyedWidgetsAreForgotten) {
  UILayouts layouts(root_.get(), "area", false);
  ASSERT_TRUE(layouts.LoadLayout("wide"));
  layouts.SelectLayout("wide", false);
  UIWidget* play = layouts.FindWidget("play");
  ASSERT_NE(play, nullptr);
  ASSERT_TRUE(Layout("wide")->RemoveChild(play, true));
  // The remembered pointer must go with the widget, or this lookup would return freed memory.
  EXPECT_EQ(layouts.FindWidget("play"), nullptr);

  ASSERT_TRUE(layouts.LoadLayout("narrow"));
  // Deleting the current layout clears the current one and lowers the count from two to one.
  ASSERT_TRUE(root_->FindWidget("area")->RemoveChild(Layout("wide"), true));
  EXPECT_EQ(layouts.GetCurrent(), nullptr);
  EXPECT_EQ(layouts.GetLayoutCount(), 1u);

  // Takes the area and the remaining "narrow" with it while the switcher lives on; the calls below
  // must cope with having no target.
  root_.reset();
  EXPECT_EQ(layouts.GetTarget(), nullptr);
  EXPECT_EQ(layouts.GetLayoutCount(), 0u);
  EXPECT_FALSE(layouts.LoadLayout("wide"));
  layouts.SelectLayout("narrow", true);
  EXPECT_EQ(layouts.FindWidget("play"), nullptr);
}

}  // namespace
