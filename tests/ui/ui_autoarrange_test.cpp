/*
 * Exercises the group registry behind UIAutoArrange and the container widget that keeps such a
 * group for its own children. The registry is one shared instance, so groups outlive a test unless
 * they are removed, and fixture, tests and containers all meet in it by group name. Most tests
 * follow one path: register a group, add widgets so that their designed positions are measured,
 * change visibility, call Arrange and compare positions. Measuring has to come before anything
 * moves, since it takes the current positions as the design. The container tests make no Arrange
 * call, because the container reacts to its children by itself.
 */
#include "ui/ui_autoarrange.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/widget_fixture.h"
#include "ui/widgets/ui_autoarrange_widget.h"
#include "ui/ui_widget.h"

namespace {

using ui::UIAutoArrange;
using ui::UIWidget;

// Float sums such as 0.1 + 0.1 + 0.1 need not equal the literal 0.3, so positions are compared
// within this margin, far below the smallest designed gap of 0.05.
constexpr float kTolerance = 1e-5f;

// A row of three children designed at x = 0.1 (0.1 wide), 0.25 (0.1 wide) and 0.45 (0.05
// wide), all at y = 0.3: the span is 0.1–0.5, the gaps 0.05 and 0.1.
class AutoArrangeTest : public WidgetTest {
 protected:
  AutoArrangeTest() {
    panel_ = std::make_unique<UIWidget>();
    panel_->Init("panel", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
    const float xs[] = {0.1f, 0.25f, 0.45f};
    const float widths[] = {0.1f, 0.1f, 0.05f};
    for (int i = 0; i < 3; ++i) members_.push_back(AddChild("m" + std::to_string(i), xs[i], widths[i]));
  }
  // This body runs before panel_ is destroyed, so the groups go while their widgets still exist. A
  // test usually registers only some of these names; removing the others has to be harmless. A
  // test that uses a new group name must add it here, or the group stays in the shared registry
  // for later tests.
  ~AutoArrangeTest() override {
    for (const char* group : {"row", "column", "odd"}) UIAutoArrange::Instance().RemoveGroup(group);
  }

  UIWidget* AddChild(const std::string& name, float x, float width) {
    auto child = std::make_unique<UIWidget>();
    child->Init(name, Vec2(x, 0.3f), Vec2(width, 0.05f));
    // The panel owns the child from here on, and the release below only gives up the second claim
    // to it. EXPECT is used because ASSERT returns without a value, which does not compile in a
    // function that returns a pointer.
    EXPECT_TRUE(panel_->AddChild(child.get()));
    return child.release();
  }

  // Can be called repeatedly with the same name: registering again empties the group, and the
  // widgets are then measured afresh from where they stand.
  void MakeRow(const std::string& name, int mode) {
    UIAutoArrange& groups = UIAutoArrange::Instance();
    groups.AddGroup(name, mode, UIAutoArrange::kHorizontal);
    // The widgets are handed over out of left-to-right order, so a test that finds them in order
    // shows that the group sorted them.
    groups.AddWidgets(name, {members_[2], members_[0], members_[1]}, true);
  }

  std::vector<float> VisibleXs() const {
    std::vector<float> xs;
    for (const UIWidget* member : members_) {
      if (member->IsVisible()) xs.push_back(member->GetPos().x);
    }
    return xs;
  }

  // Owns the widgets that members_ points to; those pointers dangle once the panel or the child is
  // destroyed.
  std::unique_ptr<UIWidget> panel_;
  std::vector<UIWidget*> members_;
};

void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected,
                const std::string& what) {
  // ASSERT leaves only this helper, not the calling test. It must precede the loop, which indexes
  // actual by the size of expected.
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], kTolerance) << what << " #" << i;
}

TEST_F(AutoArrangeTest, MeasuringSortsByHomeAndRecordsSpanAndGaps) {
  MakeRow("row", UIAutoArrange::kBegin);
  // Registered as "row" and looked up as "ROW": group names match regardless of case.
  const UIAutoArrange::ArrangeInfo* group = UIAutoArrange::Instance().FindGroup("ROW");
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->members.size(), 3u);
  EXPECT_NEAR(group->spanStart, 0.1f, kTolerance);
  EXPECT_NEAR(group->spanEnd, 0.5f, kTolerance);
  // The outer sides of the row count as gap 0. For the middle member, 0.25 − 0.2 = 0.05 lies
  // before it and 0.45 − 0.35 = 0.1 after it.
  const float before[] = {0.0f, 0.05f, 0.1f};
  const float after[] = {0.05f, 0.1f, 0.0f};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(group->members[i]->GetWidget(), members_[i]);
    EXPECT_NEAR(group->members[i]->gapBefore, before[i], kTolerance);
    EXPECT_NEAR(group->members[i]->gapAfter, after[i], kTolerance);
  }
}

TEST_F(AutoArrangeTest, HiddenMembersLeaveNoGapAndDesignedGapsStay) {
  struct Case {
    int mode;
    int hidden;
    std::vector<float> xs;  // the visible members, left to right
  };
  const Case cases[] = {
      // From the start: B and C keep their 0.1 gap.
      {UIAutoArrange::kBegin, 0, {0.1f, 0.3f}},
      // Centred: 0.4 − (0.2 + 0.05) = 0.15 left over, half before.
      {UIAutoArrange::kMiddle, 0, {0.175f, 0.375f}},
      // From the end: A and B keep their 0.05 gap.
      {UIAutoArrange::kEnd, 2, {0.25f, 0.4f}},
      // Spread: the first at the start, the last ending at the end.
      {UIAutoArrange::kExpand, 1, {0.1f, 0.45f}},
      // Nothing hidden: every mode gives the design back.
      {UIAutoArrange::kBegin, -1, {0.1f, 0.25f, 0.45f}},
      {UIAutoArrange::kMiddle, -1, {0.1f, 0.25f, 0.45f}},
      {UIAutoArrange::kEnd, -1, {0.1f, 0.25f, 0.45f}},
  };
  for (const Case& c : cases) {
    // Visibility is reset before MakeRow, and positions are restored at the end of each pass, so
    // every case measures the same full row.
    for (UIWidget* member : members_) member->SetVisible(true);
    MakeRow("row", c.mode);
    // A value of −1 hides nothing and must not be used as an index.
    if (c.hidden >= 0) members_[c.hidden]->SetVisible(false);
    UIAutoArrange::Instance().Arrange("row");
    const std::string what = std::string(UIAutoArrange::AlignName(c.mode)) + " hiding " + std::to_string(c.hidden);
    ExpectNear(VisibleXs(), c.xs, what);
    // A horizontal group may move its members along x only.
    for (const UIWidget* member : members_) EXPECT_NEAR(member->GetPos().y, 0.3f, kTolerance) << what;
    // Back to the design for the next case.
    for (const auto& member : UIAutoArrange::Instance().FindGroup("row")->members) member->RestorePosition();
  }
}

TEST_F(AutoArrangeTest, SingleVisibleMemberIsCentredInExpandAndMiddle) {
  for (int mode : {UIAutoArrange::kExpand, UIAutoArrange::kMiddle}) {
    MakeRow("row", mode);
    members_[0]->SetVisible(false);
    members_[2]->SetVisible(false);
    UIAutoArrange::Instance().Arrange("row");
    // (0.1 + 0.5 − 0.1) ÷ 2.
    EXPECT_NEAR(members_[1]->GetPos().x, 0.25f, kTolerance) << UIAutoArrange::AlignName(mode);
    // Puts the exact design value back, so that the second mode measures the same row as the
    // first.
    members_[1]->SetPos(Vec2(0.25f, 0.3f));
    for (UIWidget* member : members_) member->SetVisible(true);
  }
}

TEST_F(AutoArrangeTest, NamesAndUnknownNamesGiveExpandVertical) {
  for (int mode = 0; mode < 4; ++mode) {
    EXPECT_EQ(UIAutoArrange::ParseAlign(UIAutoArrange::AlignName(mode)), mode);
  }
  EXPECT_STREQ(UIAutoArrange::AlignName(4), "unknown");
  EXPECT_STREQ(UIAutoArrange::OrientationName(1), "horz");
  EXPECT_STREQ(UIAutoArrange::OrientationName(-1), "unknown");
  EXPECT_EQ(UIAutoArrange::ParseOrientation("horz"), UIAutoArrange::kHorizontal);

  // A column designed at y = 0.1 and 0.3 (0.05 high): unknown names spread it vertically.
  UIAutoArrange& groups = UIAutoArrange::Instance();
  // Both names are unknown, so the parsers fall back to expand and vertical.
  groups.AddGroup("column", UIAutoArrange::ParseAlign("sideways"), UIAutoArrange::ParseOrientation("diagonal"));
  members_[0]->SetPos(Vec2(0.1f, 0.1f));
  members_[1]->SetPos(Vec2(0.25f, 0.3f));
  members_[2]->SetPos(Vec2(0.45f, 0.2f));
  groups.AddWidgets("column", {members_[0], members_[1], members_[2]}, true);
  members_[2]->SetVisible(false);
  groups.Arrange("column");
  // With the middle widget hidden, expand keeps the first at 0.1 and lets the last end at 0.35, so
  // it starts at 0.3. Packing from the start would have put it at 0.1 + 0.05 + 0.05 = 0.2, which
  // tells the two modes apart.
  EXPECT_NEAR(members_[0]->GetPos().y, 0.1f, kTolerance);
  EXPECT_NEAR(members_[1]->GetPos().y, 0.3f, kTolerance);
  EXPECT_NEAR(members_[1]->GetPos().x, 0.25f, kTolerance);
}

TEST_F(AutoArrangeTest, MembershipIsUniqueAndRegisteringAgainDiscardsTheGroup) {
  UIAutoArrange& groups = UIAutoArrange::Instance();
  groups.AddGroup("row", UIAutoArrange::kBegin, UIAutoArrange::kHorizontal);
  groups.AddWidget("row", members_[0], false);
  // Adding the same widget twice keeps one entry; the null widget and the unregistered group name
  // below are ignored, and no group is created for that name.
  groups.AddWidget("row", members_[0], true);
  groups.AddWidget("row", nullptr, true);
  groups.AddWidget("nowhere", members_[1], true);
  EXPECT_EQ(groups.FindGroup("row")->members.size(), 1u);
  EXPECT_EQ(groups.FindGroup("nowhere"), nullptr);

  groups.AddGroup("row", UIAutoArrange::kEnd, UIAutoArrange::kVertical);
  EXPECT_TRUE(groups.FindGroup("row")->members.empty());
  EXPECT_EQ(groups.FindGroup("row")->alignMode, UIAutoArrange::kEnd);

  // Orientation 2 is neither horizontal nor vertical: the group is registered all the same, but
  // takes no members.
  groups.AddGroup("odd", UIAutoArrange::kBegin, 2);
  groups.AddWidget("odd", members_[0], true);
  EXPECT_TRUE(groups.FindGroup("odd")->members.empty());
}

TEST_F(AutoArrangeTest, DestroyedWidgetsAndTheirDescendantsLeaveTheGroup) {
  // A member inside a sub-panel goes with the sub-panel.
  auto sub = std::make_unique<UIWidget>();
  sub->Init("sub", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
  auto inner = std::make_unique<UIWidget>();
  inner->Init("inner", Vec2(0.7f, 0.3f), Vec2(0.1f, 0.05f));
  UIWidget* innerWidget = inner.get();
  ASSERT_TRUE(sub->AddChild(inner.release()));

  UIAutoArrange& groups = UIAutoArrange::Instance();
  groups.AddGroup("row", UIAutoArrange::kBegin, UIAutoArrange::kHorizontal);
  groups.AddWidgets("row", {members_[0], members_[1], innerWidget}, true);
  // Only the inner widget was registered, not the sub-panel, so its entry has to disappear when
  // its parent destroys it. Otherwise Arrange below would reach a dead widget.
  sub.reset();
  ASSERT_TRUE(panel_->RemoveChild(members_[1], true));
  const auto& remaining = groups.FindGroup("row")->members;
  ASSERT_EQ(remaining.size(), 1u);
  EXPECT_EQ(remaining[0]->GetWidget(), members_[0]);
  groups.Arrange("row");
  EXPECT_NEAR(members_[0]->GetPos().x, 0.1f, kTolerance);

  // Every pointer in members_ dangles after this. The fixture's destructor still works because it
  // removes groups by name.
  panel_.reset();
  EXPECT_TRUE(groups.FindGroup("row")->members.empty());
}

// --- The auto-arrange container ------------------------------------------------------------------

constexpr const char* kContainer = R"({
  Name = 'buttons', Pos = {0.0, 0.2}, Size = {1.0, 0.2}, AlignMethod = 'begin', AlignType = 'horz',
  Children = {
    { Name = 'a', Pos = {0.1, 0.0}, Size = {0.1, 0.05} },
    { Name = 'b', Pos = {0.25, 0.0}, Size = {0.1, 0.05} },
    { Name = 'c', Pos = {0.45, 0.0}, Size = {0.05, 0.05} },
  },
})";

TEST_F(AutoArrangeTest, ContainerKeepsItsDesignAndClosesGapsOfHiddenChildren) {
  ui::UIAutoarrangeWidget container;
  ASSERT_TRUE(LoadInto(container, kContainer));
  EXPECT_EQ(container.GetType(), UIWidget::kKindAutoArrange);
  EXPECT_EQ(container.GetAlignMode(), UIAutoArrange::kBegin);
  EXPECT_EQ(container.GetOrientation(), UIAutoArrange::kHorizontal);
  UIWidget* a = container.FindChild("a");
  UIWidget* b = container.FindChild("b");
  UIWidget* c = container.FindChild("c");
  // Loading arranges nothing away from the design (unequal gaps included).
  EXPECT_NEAR(b->GetPos().x, 0.25f, kTolerance);
  EXPECT_NEAR(c->GetPos().x, 0.45f, kTolerance);

  // Hiding a child is enough to close the gap: b moves to the start at 0.1, and c follows at 0.1 +
  // 0.1 + 0.1 = 0.3 with its designed gap kept.
  a->SetVisible(false);
  EXPECT_NEAR(b->GetPos().x, 0.1f, kTolerance);
  EXPECT_NEAR(c->GetPos().x, 0.3f, kTolerance);
  EXPECT_NEAR(c->GetAbsolutePos().y, 0.2f, kTolerance);
  EXPECT_TRUE(container.IsVisible());
}

TEST_F(AutoArrangeTest, ContainerHidesItselfWhenEveryChildIsHidden) {
  ui::UIAutoarrangeWidget container;
  ASSERT_TRUE(LoadInto(container, kContainer));
  for (const char* name : {"a", "b", "c"}) container.FindChild(name)->SetVisible(false);
  EXPECT_FALSE(container.IsVisible());
  // Showing one child must bring back a container that hid itself, so the change has to reach it
  // even while it is hidden. As the only visible child, c starts the row at 0.1.
  container.FindChild("c")->SetVisible(true);
  EXPECT_TRUE(container.IsVisible());
  EXPECT_NEAR(container.FindChild("c")->GetPos().x, 0.1f, kTolerance);
}

TEST_F(AutoArrangeTest, ContainerRebuildsOnChildChangesAndSavesItsMode) {
  ui::UIAutoarrangeWidget container;
  ASSERT_TRUE(LoadInto(container, kContainer));
  ASSERT_TRUE(container.RemoveChild(container.FindChild("a"), true));
  // The group is looked up again after each change instead of keeping a pointer, since a rebuild
  // may replace it.
  EXPECT_EQ(UIAutoArrange::Instance().FindGroup(container.GetGroupName())->members.size(), 2u);
  auto d = std::make_unique<UIWidget>();
  d->Init("d", Vec2(0.6f, 0.0f), Vec2(0.1f, 0.05f));
  ASSERT_TRUE(container.AddChild(d.release()));
  EXPECT_EQ(UIAutoArrange::Instance().FindGroup(container.GetGroupName())->members.size(), 3u);

  const std::string saved = SaveText(container);
  EXPECT_NE(saved.find("AlignMethod = \"begin\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("AlignType = \"horz\""), std::string::npos) << saved;
  const std::unique_ptr<UIWidget> built = Reload(saved);
  // The cast succeeds only if the saved text names the container's own type, not just a plain
  // widget.
  const auto* reloaded = dynamic_cast<ui::UIAutoarrangeWidget*>(built.get());
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(reloaded->GetAlignMode(), UIAutoArrange::kBegin);
  EXPECT_EQ(reloaded->GetOrientation(), UIAutoArrange::kHorizontal);
  // Both containers are alive here and share the registry. With equal names, registering the
  // second would discard the members of the first.
  EXPECT_NE(reloaded->GetGroupName(), container.GetGroupName());
}

TEST_F(AutoArrangeTest, DestroyedContainerTakesItsGroupAlong) {
  // Copied to the outer scope because the name is still needed after the container is gone.
  std::string name;
  {
    ui::UIAutoarrangeWidget container;
    ASSERT_TRUE(LoadInto(container, kContainer));
    name = container.GetGroupName();
    EXPECT_NE(UIAutoArrange::Instance().FindGroup(name), nullptr);
  }
  EXPECT_EQ(UIAutoArrange::Instance().FindGroup(name), nullptr);
}

}  // namespace
