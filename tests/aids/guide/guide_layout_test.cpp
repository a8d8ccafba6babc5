// The guide's layouts: planting them in the content page, binding their field widgets, showing
// one at a time, filling the fields, and the link event of a clicked body row.
#include "aids/guide/guide_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aids/guide/guide_data.h"
#include "aids/run_state.h"
#include "core/log.h"
#include "tests/support/log_capture.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace {

using guide::GuideBodyItem;
using guide::GuideLayout;
using guide::GuideLayoutField;
using guide::GuideLayoutManager;

// Small panel files are written as Lua text, a GuideLayoutManager plants them in a host page, and
// the tests look at the resulting widgets. A field's widget is found as layout name, underscore,
// field name, such as two_pictures_title, so the children must be named that way. The host is set
// first, then layouts are added, and only then can they be selected or filled through the
// GuideLayout that FindLayout returns. A release over a linked body row goes from the list to the
// manager's link event, whose listener collects the item in links_.
std::string Child(const std::string& name, const std::string& type = "Widget", const std::string& extra = "") {
  return "{ Name = '" + name + "', Type = '" + type + "', Pos = { 0, 0 }, Size = { 0.5, 0.5 }" + extra + " },";
}

// The children are pasted in unchanged. Child ends its text with a comma, so several results can
// simply be added together.
std::string Panel(const std::string& name, const std::string& children) {
  return "Panel = { Name = '" + name + "', Size = { 1, 1 }, Children = { " + children + " } }";
}

// Rows 0.05 high and 0.01 apart under a header row, so that row r lies around y = 0.085 + 0.06 r.
constexpr const char* kBodyRows =
    ", ColumnHeaders = true, AutoRowHeight = false, RowHeight = 0.05, RowSpacing = 0.01";
// The header takes 0.05 and the gap 0.01, so row 0 starts at 0.06 and its middle is at 0.085. Each
// further row is 0.05 + 0.01 lower, which puts row 1 at 0.145. The point is relative to the list's
// corner.
Vec2 RowPoint(int row) { return Vec2(0.1f, 0.085f + 0.06f * static_cast<float>(row)); }
// Half of the header's 0.05, well above row 0.
const Vec2 kHeaderPoint(0.1f, 0.025f);

// A content page "guide_page" with a "layouts" child, and two layouts: "two_pictures" with all four
// fields and "text_only" without its caption.
class GuideLayoutTest : public WidgetTest {
 protected:
  // The layout files are only written here; each test has them loaded by adding the layout. The
  // host panel is loaded at once, because the manager needs it before any layout can be added.
  GuideLayoutTest() {
    dir_.Write("ui/guide_page.ui", Panel("guide_page", Child("layouts")));
    dir_.Write("ui/two_pictures.ui",
               Panel("two_pictures", Child("two_pictures_title") + Child("two_pictures_image") +
                                         Child("two_pictures_caption") +
                                         Child("two_pictures_body", "list", kBodyRows)));
    dir_.Write("ui/text_only.ui", Panel("text_only", Child("text_only_title") + Child("text_only_image") +
                                                         Child("text_only_body", "list", kBodyRows)));
    host_ = ui::UIManager::Instance().LoadPanel("ui/guide_page.ui");
    manager_.SetHost(host_);
    manager_.GetLinkEvent().SetListener(this, &GuideLayoutTest::OnLink, this);
  }
  // Clears the shared manager one test uses; manager_ is a member and goes after this body.
  ~GuideLayoutTest() override { aids::ResetAidsState(); }

  // Stores the item's address instead of a copy, so a test can check that the event passed the
  // very item it supplied. The last argument is the fixture given to SetListener.
  static void OnLink(const GuideBodyItem* item, void*, void* self) {
    static_cast<GuideLayoutTest*>(self)->links_.push_back(item);
  }

  // Gives null for a null layout or a field that wasn't bound, so a test can pass on a failed
  // lookup without checking first.
  ui::UIWidget* Field(GuideLayout* layout, const std::string& field) {
    guide::GuideFieldBinding* binding = layout ? layout->bindings.Find(field) : nullptr;
    return binding ? static_cast<ui::UIWidget*>(binding->widget) : nullptr;
  }
  // Null also when the bound widget isn't a list.
  ui::UIListWidget* Body(GuideLayout* layout) { return dynamic_cast<ui::UIListWidget*>(Field(layout, "body")); }
  // Reads the first column until GetCell answers null, which marks the end of the rows.
  static std::vector<std::wstring> Rows(ui::UIListWidget& list) {
    std::vector<std::wstring> rows;
    for (int row = 0; list.GetCell(row, 0); ++row) rows.push_back(list.GetCell(row, 0)->text);
    return rows;
  }
  // The event carries no position: the row is worked out from where the pointer is, so the pointer
  // has to move first. The event is fired at the list directly, even for a point outside it.
  void ReleaseAt(ui::UIListWidget& list, Vec2 point) {
    MovePointer(point);
    list.FireEvent(ui::UIWidget::kEventLmbRelease);
  }

  ui::UIWidget* host_ = nullptr;
  GuideLayoutManager manager_;
  // Borrowed addresses, good only while the test's items or the list's own pieces live.
  std::vector<const GuideBodyItem*> links_;
};

// The panels end up under the "layouts" child and not directly under the host, and stay hidden
// until one is selected. 'absent' has no panel file and so gets no layout.
TEST_F(GuideLayoutTest, LayoutsArePlantedHiddenInTheHostsContainerWithTheirFieldsBound) {
  LogCapture log;
  manager_.AddLayouts({"two_pictures", "text_only", "absent"});
  ui::UIWidget* container = host_->FindChild("layouts");
  ASSERT_NE(container, nullptr);
  GuideLayout* pictures = manager_.FindLayout("two_pictures");
  GuideLayout* text = manager_.FindLayout("text_only");
  ASSERT_NE(pictures, nullptr);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(manager_.FindLayout("absent"), nullptr);
  ui::UIWidget* panel = pictures->panel;
  EXPECT_EQ(panel->GetParent(), container);
  EXPECT_FALSE(panel->IsVisible());
  EXPECT_EQ(ui::UIManager::Instance().FindPanel("two_pictures"), nullptr);  // out of the top-level panels
  EXPECT_EQ(pictures->bindings.Count(), 4u);
  EXPECT_EQ(pictures->bindings.Find("body")->kind, GuideLayoutField::kList);
  EXPECT_EQ(pictures->bindings.Find("image")->kind, GuideLayoutField::kImage);

  // The caption is missing from one layout: logged, the other fields bound, filling it does nothing.
  EXPECT_TRUE(log.HasMessage(MSG_ERROR, "guide_layout",
                             "Error!! Layout UI text_only does not contain widget text_only_caption !!"));
  EXPECT_EQ(text->bindings.Count(), 3u);
  // Filling the unbound caption must pass quietly, and the title filled right after it shows that
  // the layout still works.
  manager_.SetFieldText(text, "caption", "nowhere");
  manager_.SetFieldText(text, "title", "Shown");
  EXPECT_EQ(Field(text, "title")->GetText(), "Shown");
}

// A layout's positions are the page's: planted in a layout area away from the screen's corner,
// its fields lie inside that area, and a click on a linked row there reaches the row.
TEST_F(GuideLayoutTest, APlantedLayoutLiesWithinTheLayoutAreaOfThePage) {
  // Positions add up without being scaled by the parent's size: the page at 0.1, 0.1 plus the area
  // at 0.1, 0.2 gives 0.2, 0.3. Scaling by the page's 0.8 would give 0.18 for x.
  dir_.Write("ui/framed_page.ui", "Panel = { Name = 'framed_page', Pos = { 0.1, 0.1 }, Size = { 0.8, 0.8 }, Children = { "
                                  "{ Name = 'layouts', Pos = { 0.1, 0.2 }, Size = { 0.5, 0.5 } } } }");
  dir_.Write("ui/inset.ui", "Panel = { Name = 'inset', Pos = { 0, 0 }, Size = { 0.5, 0.5 }, Children = { "
                            "{ Name = 'inset_body', Type = 'list', Pos = { 0.05, 0.1 }, Size = { 0.3, 0.3 }" +
                                std::string(kBodyRows) + " } } }");
  ui::UIWidget* page = ui::UIManager::Instance().LoadPanel("ui/framed_page.ui");
  ASSERT_NE(page, nullptr);
  // Takes the place of the host set in the constructor, so the layout is planted in this page.
  manager_.SetHost(page);
  manager_.AddLayout("inset");
  GuideLayout* layout = manager_.FindLayout("inset");
  ASSERT_NE(layout, nullptr);
  const Vec2 area = page->FindChild("layouts")->GetAbsolutePos();
  EXPECT_FLOAT_EQ(area.x, 0.2f);
  EXPECT_FLOAT_EQ(area.y, 0.3f);
  EXPECT_FLOAT_EQ(layout->panel->GetAbsolutePos().x, area.x);
  EXPECT_FLOAT_EQ(layout->panel->GetAbsolutePos().y, area.y);
  ui::UIListWidget& body = *Body(layout);
  // The area's 0.2, 0.3 plus the body's own 0.05, 0.1.
  EXPECT_FLOAT_EQ(body.GetAbsolutePos().x, 0.25f);
  EXPECT_FLOAT_EQ(body.GetAbsolutePos().y, 0.4f);

  // The linked row keeps a pointer into this vector, so it must outlive the release below and not
  // be resized.
  const std::vector<GuideBodyItem> items = guide::GuideEntryData::ParseBody("plain, caves[page:caves_2]");
  manager_.SetFieldItems(layout, "body", items);
  // Gives 0.4, 0.545: inside the list, which spans 0.25 to 0.55 across, and in the middle of row
  // 1, 0.145 below the list's top at 0.4.
  ReleaseAt(body, Vec2(0.3f, 0.4f) + RowPoint(1));
  ASSERT_EQ(links_.size(), 1u);
  EXPECT_EQ(links_[0], &items[1]);
}

// The first add comes before the capture, so only the refused ones are recorded.
TEST_F(GuideLayoutTest, AHostHoldingAWidgetOfTheLayoutsNameGetsNoSecondCopy) {
  manager_.AddLayout("two_pictures");
  LogCapture log;
  manager_.AddLayout("two_pictures");
  // "layouts" is the container's own name, not a planted layout: any widget of that name in the
  // host blocks the add.
  manager_.AddLayout("layouts");
  EXPECT_TRUE(log.HasMessage(MSG_COMMENT, "guide_layout",
                             "Not adding layout two_pictures, already exists in panel guide_page !!"));
  EXPECT_TRUE(log.HasMessage(MSG_COMMENT, "guide_layout",
                             "Not adding layout layouts, already exists in panel guide_page !!"));
  int copies = 0;
  // The comparison adds 1 for each child with the name.
  for (ui::UIWidget* child : *host_->FindChild("layouts")) copies += child->GetName() == "two_pictures";
  EXPECT_EQ(copies, 1);
}

// Planting guide_page inside its own "layouts" child would make the panel its own descendant. The
// manager refuses, and the panel stays at the top level.
TEST_F(GuideLayoutTest, ThePanelThatEnclosesTheHostIsNotPlantedInIt) {
  // The content page's own top-level panel stands around the host it would be planted in.
  ui::UIWidget* inner = host_->FindChild("layouts");
  manager_.SetHost(inner);
  LogCapture log;
  manager_.AddLayout("guide_page");
  EXPECT_TRUE(log.HasMessage(MSG_BADDATA, "guide_layout", "Bad circular panel insertion is bad!!"));
  EXPECT_EQ(ui::UIManager::Instance().FindPanel("guide_page"), host_);
  EXPECT_EQ(manager_.FindLayout("guide_page"), nullptr);
}

// The assert is only a log message, so AddLayout returns and the test goes on. It gives up before
// loading the panel file.
TEST_F(GuideLayoutTest, WithoutAHostNothingIsPlantedOrSelected) {
  GuideLayoutManager lone;
  LogCapture log;
  lone.AddLayout("two_pictures");
  EXPECT_TRUE(log.HasMessage(MSG_FATAL, "guide_layout", "--- PROGRAMMER ASSERT!!! ---"));
  EXPECT_EQ(lone.SelectLayout("two_pictures"), nullptr);
  EXPECT_EQ(ui::UIManager::Instance().FindPanel("two_pictures"), nullptr);  // not even loaded
}

TEST_F(GuideLayoutTest, OneLayoutOfTheHostShowsAtATime) {
  manager_.AddLayouts({"two_pictures", "text_only"});
  ui::UIWidget* pictures = manager_.FindLayout("two_pictures")->panel;
  ui::UIWidget* text = manager_.FindLayout("text_only")->panel;
  // Names are matched without regard to case, and the layout returned is the one FindLayout gives.
  EXPECT_EQ(manager_.SelectLayout("TWO_PICTURES"), manager_.FindLayout("two_pictures"));
  EXPECT_TRUE(pictures->IsVisible());
  EXPECT_FALSE(text->IsVisible());
  // An unknown name changes nothing.
  EXPECT_EQ(manager_.SelectLayout("nothing"), nullptr);
  EXPECT_TRUE(pictures->IsVisible());
  // Selecting a layout also hides the one shown before, so the caller needn't do it.
  EXPECT_EQ(manager_.SelectLayout("text_only"), manager_.FindLayout("text_only"));
  EXPECT_FALSE(pictures->IsVisible());
  EXPECT_TRUE(text->IsVisible());
  // "" hides them all.
  EXPECT_EQ(manager_.SelectLayout(""), nullptr);
  EXPECT_FALSE(pictures->IsVisible());
  EXPECT_FALSE(text->IsVisible());
}

TEST_F(GuideLayoutTest, AnImageFieldTakesUpToThreeStateImages) {
  graphics_.AddImage("a.png", 4, 4);
  graphics_.AddImage("b.png", 4, 4);
  manager_.AddLayout("two_pictures");
  GuideLayout* layout = manager_.FindLayout("two_pictures");
  ui::UIWidget* image = Field(layout, "image");
  // Reads the widget anew on each call, so it serves both before and after the field is cleared.
  const auto names = [image] {
    std::vector<std::string> states;
    for (int state = 0; state < 3; ++state) states.push_back(ui::UIWidget::GetImageName(image->GetImage(state)));
    return states;
  };
  // The names are split at the comma and trimmed, then go to states 0 and 1; state 2 is left
  // empty.
  manager_.SetFieldText(layout, "image", "a.png , b.png");
  EXPECT_EQ(names(), (std::vector<std::string>{"a.png", "b.png", ""}));
  // An empty text clears all three states, so no picture of an earlier entry stays behind.
  manager_.SetFieldText(layout, "image", "");
  EXPECT_EQ(names(), (std::vector<std::string>{"", "", ""}));
}

// Plain text is also cut at ':', unlike in ParseBody, so "a,b:c|d" makes four rows. These rows
// carry no item, hence no link event.
TEST_F(GuideLayoutTest, AListBodyFromTextTakesAPartPerRowAndRaisesNoLinks) {
  manager_.AddLayout("two_pictures");
  GuideLayout* layout = manager_.FindLayout("two_pictures");
  manager_.SetFieldText(layout, "body", "a,b:c|d");
  EXPECT_EQ(Rows(*Body(layout)), (std::vector<std::wstring>{L"a", L"b", L"c", L"d"}));
  ReleaseAt(*Body(layout), RowPoint(0));
  EXPECT_TRUE(links_.empty());
}

// Only the linked row holds a pointer to its item; the others hold null, and that is how a release
// tells them apart.
TEST_F(GuideLayoutTest, AReleaseOverALinkedBodyRowFiresTheLinkEventOnce) {
  manager_.AddLayout("two_pictures");
  GuideLayout* layout = manager_.FindLayout("two_pictures");
  const std::vector<GuideBodyItem> items = guide::GuideEntryData::ParseBody("plain, caves[page:caves_2], last");
  manager_.SetFieldItems(layout, "body", items);
  ui::UIListWidget& body = *Body(layout);
  EXPECT_EQ(Rows(body), (std::vector<std::wstring>{L"plain", L"caves", L"last"}));
  EXPECT_EQ(body.GetCellData(0, 0), nullptr);
  EXPECT_EQ(body.GetCellData(2, 0), nullptr);

  ReleaseAt(body, RowPoint(0));         // an unlinked row
  ReleaseAt(body, kHeaderPoint);        // the header
  // Row 2 ends at 0.23, but the list is 0.5 high, so this point is still inside the list with no
  // row under it.
  ReleaseAt(body, Vec2(0.1f, 0.45f));  // below the rows
  ReleaseAt(body, Vec2(0.9f, 0.9f));   // outside the list
  EXPECT_TRUE(links_.empty());
  ReleaseAt(body, RowPoint(1));
  ASSERT_EQ(links_.size(), 1u);
  EXPECT_EQ(links_[0], &items[1]);
}

// The two widgets are swapped on purpose: the body is a plain widget where a list is expected, and
// the title is a list where plain text is expected.
TEST_F(GuideLayoutTest, FieldsOfTheWrongKindTakeThePlainTextWithAWarning) {
  dir_.Write("ui/flat.ui", Panel("flat", Child("flat_body") + Child("flat_title", "list", kBodyRows)));
  manager_.AddLayout("flat");
  GuideLayout* layout = manager_.FindLayout("flat");
  LogCapture log;
  // The text goes in whole, as "a,b", since there are no rows to cut it into.
  manager_.SetFieldText(layout, "body", "a,b");
  EXPECT_TRUE(log.HasMessage(MSG_WARNING, "guide_layout", "Warning!! Expected widget flat_body to be a list, but it is not!!"));
  EXPECT_EQ(Field(layout, "body")->GetText(), "a,b");

  // The field's declared kind decides here, not the widget: the title is refused although its
  // widget really is a list.
  manager_.SetFieldItems(layout, "title", guide::GuideEntryData::ParseBody("x"));
  EXPECT_TRUE(log.HasMessage(MSG_ERROR, "guide_layout",
                             "Cannot apply body text data to widget title, must be a UIListWidget or UIScrollList!!"));
  manager_.SetFieldItems(layout, "body", guide::GuideEntryData::ParseBody("x"));
  // One warning from SetFieldText and one from SetFieldItems.
  EXPECT_EQ(log.Count("Expected widget flat_body to be a list"), 2);

  // Unknown fields and null layouts are ignored.
  manager_.SetFieldText(nullptr, "body", "x");
  manager_.SetFieldText(layout, "nothing", "x");
}

// A scroll list given text needs items to point at, so pieces are made and kept for it; items
// passed in by the caller are only pointed at.
TEST_F(GuideLayoutTest, AScrollListBodyOwnsThePiecesOfATextAndFitsEachFilledItem) {
  // Declares the existing body field again as a scroll list. This comes before AddLayout, because
  // a binding gets its kind when the layout is added.
  manager_.AddField("body", GuideLayoutField::kScrollList, true);
  dir_.Write("ui/scrolled.ui", Panel("scrolled", Child("scrolled_body", "scrolllist") + Child("scrolled_title")));
  manager_.AddLayout("scrolled");
  GuideLayout* layout = manager_.FindLayout("scrolled");
  auto* list = dynamic_cast<ui::UIScrollList*>(Field(layout, "body"));
  ASSERT_NE(list, nullptr);
  // The text is cut at ':' too, so only a link without a target survives it.
  manager_.SetFieldText(layout, "body", "one[page]|two");
  ASSERT_EQ(list->GetItemCount(), 2);
  auto* first = static_cast<const GuideBodyItem*>(list->GetItemData(0));
  EXPECT_EQ(first->text, "one");
  EXPECT_EQ(first->linkKind, "page");

  // Fill and select callbacks as the list calls them.
  std::unique_ptr<ui::UIWidget> cell = Build("{ Name = 'cell', Size = { 0.5, 0.1 } }");
  // The callbacks are called directly, so the test depends on neither drawing nor pointer
  // position.
  GuideLayoutManager::OnScrollItemFill(list, cell.get(), list->GetItemData(1), &manager_);
  EXPECT_EQ(cell->GetText(), "two");
  // "two" has no link, so a click on it raises nothing; "one" has a kind and does.
  GuideLayoutManager::OnScrollItemClicked(list, cell.get(), list->GetItemData(1), &manager_);
  EXPECT_TRUE(links_.empty());
  GuideLayoutManager::OnScrollItemClicked(list, cell.get(), list->GetItemData(0), &manager_);
  ASSERT_EQ(links_.size(), 1u);
  EXPECT_EQ(links_[0], first);

  // Body items are shown without being owned.
  const std::vector<GuideBodyItem> items = guide::GuideEntryData::ParseBody("a, b, c");
  // These three replace the two owned pieces. From here the test no longer reads first or links_,
  // which point at the old ones.
  manager_.SetFieldItems(layout, "body", items);
  ASSERT_EQ(list->GetItemCount(), 3);
  EXPECT_EQ(list->GetItemData(2), &items[2]);
}

// The body list belongs to the host's panel and survives the reset, while the manager doesn't. Its
// callback must therefore be taken off, or the next release would call into a manager that is
// gone.
TEST_F(GuideLayoutTest, ALayoutsWidgetsOutliveTheRunsManagerWithoutCallingBack) {
  // This is the run's shared manager, apart from the fixture's manager_, though both use the same
  // host.
  GuideLayoutManager& run = GuideLayoutManager::Instance();
  run.SetHost(host_);
  run.AddLayout("text_only");
  ui::UIListWidget* body = Body(run.FindLayout("text_only"));
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->HasEventCallback(ui::UIWidget::kEventLmbRelease));
  aids::ResetAidsState();
  EXPECT_FALSE(body->HasEventCallback(ui::UIWidget::kEventLmbRelease));
  // With the callback gone this release must pass without any effect.
  ReleaseAt(*body, RowPoint(0));
  // A new run's manager starts with the four fields and no layouts.
  EXPECT_EQ(GuideLayoutManager::Instance().GetFields().size(), 4u);
  EXPECT_EQ(GuideLayoutManager::Instance().FindLayout("text_only"), nullptr);
}

}  // namespace
