// The layout editor over a layout of five waypoints, two links, one path and two volumes: opening
// through the layout, its keys (brushes, grid, snapshot, renumbering, layer shifts, preview
// images), the hover highlight, the level list and the puzzle plug-in.
#include "editor/layout/hom_layout_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/log.h"
#include "core/spline2d.h"
#include "core/strman.h"
#include "editor/editor_dev_tools.h"
#include "editor/minigames/hom_puzzle_browser.h"
#include "editor/sub_editor_registry.h"
#include "graphics/screen.h"
#include "hom/data/room_data.h"
#include "hom/hom_dev_tools.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/kinds/hom_item_puzzle.h"
#include "minigames/puzzle/puzzle.h"
#include "tests/editor/layout/layout_editor_fixture.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/sprite_fixtures.h"
#include "ui/fonts/font_manager.h"
#include "ui/sprite_set.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_ver_slider.h"

namespace layout_editor_test {

using hom::HOMLayoutEditor;
using hom::HOMLayoutWaypointBrush;

// Drives an open editor with simulated pointer moves, clicks and key presses, then checks what
// they leave behind in the layout, the room, the UI manager, the drawn shapes and the printed
// texts. Much of that state sits in singletons that outlive a test, so tests drain or clear it
// before the step they measure, and the derived fixtures close the editor before they undo their
// own registrations. The hover text appears when a frame runs after the pointer moves, which
// MoveTo does and Point alone does not. kEmpty is a spot clear of every waypoint, link and volume,
// for placing new waypoints and for clicks that must hit nothing.
const Vec2 kEmpty(0.8f, 0.3f);

TEST_F(LayoutEditorTest, TheLayoutOpensTheEditorThroughTheDeveloperToolsWithTheUIOffUntilItCloses) {
  // The fixture's own editor goes first, because here the layout has to make one itself through
  // the installed developer tools.
  editor_.reset();
  hom::HOMDevTools::Install(std::make_unique<editor::EditorDevTools>());
  layout_.OpenEditor();
  hom::HOMDevEditor* host = layout_.GetEditor();
  ASSERT_NE(host, nullptr);
  EXPECT_FALSE(ui::UIManager::Instance().IsUIActive());
  EXPECT_FALSE(host->ShowsLinkArrows());
  // Sent to the host interface and not to a concrete editor: this test sees the layout's editor
  // only as the HOMDevEditor that GetEditor returns.
  host->OnKeyDown('D');
  EXPECT_TRUE(host->ShowsLinkArrows());
  // The host draws the layout, which has the editor drawn over it: its help text.
  TakePrints();
  host->Render();
  const std::vector<std::string> prints = TakePrints();
  // rfind with start position 0 can match only at the very beginning, so this looks for a print
  // that starts with the help heading, whatever follows it.
  EXPECT_NE(std::find_if(prints.begin(), prints.end(),
                         [](const std::string& text) { return text.rfind("Editor Help [H]: \n", 0) == 0; }),
            prints.end());
  layout_.CloseEditor();
  EXPECT_TRUE(ui::UIManager::Instance().IsUIActive());
  // The tools were installed globally, so they are taken out again before the next test runs.
  hom::HOMDevTools::Reset();

  EXPECT_EQ(HOMLayoutEditor::GetAutosaveName(), "layoutedit");
  EXPECT_EQ(editor::SubEditorRegistry::Count(), 1u);
  EXPECT_TRUE(editor::SubEditorRegistry::Has("puzzle"));
  // Built directly and never opened, which is enough for the help text, the file folder and the
  // sub-editor registration.
  HOMLayoutEditor second(&layout_);
  EXPECT_EQ(editor::SubEditorRegistry::Count(), 1u) << "a second editor registers the name once";
  const std::string& help = second.GetHelpText();
  EXPECT_EQ(std::count(help.begin(), help.end(), '\n'), 25);
  EXPECT_NE(help.find("\nCtrl+1       : Puzzle Editor \n"), std::string::npos);
  EXPECT_EQ(second.GetFileFolder(), "layouts");
  EXPECT_FLOAT_EQ(second.GetKeyRepeatInterval(), 0.1f);
}

TEST_F(LayoutEditorTest, DigitKeysMakeWaypointBrushesOfTheirTypeAndThePlacedWaypointShowsTypePlusOne) {
  // The type is the digit's distance from '1': key '1' gives type 0 and key '9' gives type 8. Each
  // press replaces the brush of the press before, so nine previews are made and none may stay
  // behind.
  for (int key = '1'; key <= '9'; ++key) {
    MoveTo(kEmpty);
    Key(key);
    auto* brush = Current<HOMLayoutWaypointBrush>();
    ASSERT_NE(brush, nullptr) << key;
    EXPECT_EQ(brush->GetType(), key - '1');
    EXPECT_EQ(brush->GetWaypoint()->type, key - '1');
  }
  DropBrush();
  EXPECT_EQ(WaypointCount(), 5u) << "each dropped brush takes its preview with it";

  Key('1');
  // The click turns the preview into a real waypoint and the brush stays in hand with a new
  // preview, so the brush must be dropped before counting: 5 from the file plus 1 placed makes 6.
  Release(kEmpty);
  DropBrush();
  ASSERT_EQ(WaypointCount(), 6u);
  TakePrints();
  // Cleared so that the single circle counted below comes from the one frame that MoveTo runs.
  dd::DDMan::Instance().Clear();
  MoveTo(kEmpty);
  // The placed waypoint has type 0 and prints as 1; -1 is the layer a new waypoint starts with.
  EXPECT_EQ(TakePrints(), std::vector<std::string>{"Type 1 Layer -1 Align middle"});
  ASSERT_EQ(dd::DDMan::Instance().GetCircles().size(), 1u);
  const dd::Circle2D& circle = dd::DDMan::Instance().GetCircles()[0];
  EXPECT_EQ(circle.colour, 0xFFFFFF80u);
  // The radius is a fraction of the screen width: 15 pixels of 1000 give 0.015.
  EXPECT_FLOAT_EQ(circle.radius, 15.0f / kScreenWidth);

  MoveTo(Waypoint(3)->pos);
  // Waypoint 3 has type 1, layer 4 and Alignment 1 in the layout file, hence "Type 2", "Layer 4"
  // and "bottomcenter".
  EXPECT_EQ(TakePrints(), std::vector<std::string>{"Type 2 Layer 4 Align bottomcenter"});
  MoveTo(Vec2(0.9f, 0.9f));
  EXPECT_TRUE(TakePrints().empty());
}

TEST_F(LayoutEditorTest, GTogglesCtrlGDoublesUpTo256AndShiftGHalvesDownTo4EachSwitchingTheGridOn) {
  EXPECT_EQ(editor_->GetGridSize(), 32);
  EXPECT_FALSE(editor_->IsGridOn());
  Key('G');
  EXPECT_TRUE(editor_->IsGridOn());
  Key('G');
  EXPECT_FALSE(editor_->IsGridOn());
  EXPECT_EQ(editor_->GetGridSize(), 32);
  // From the grid switched off each time: the size changes, and the grid comes on.
  for (int expected : {64, 128, 256, 256}) {
    // A plain G only switches the grid off and leaves the size alone, so the sequence of sizes is
    // not disturbed. The repeated 256, like the repeated 4 below, presses once more at the limit,
    // where the size stays but the grid still comes on.
    if (editor_->IsGridOn()) Key('G');
    Key('G', KMOD_LCTRL);
    EXPECT_EQ(editor_->GetGridSize(), expected);
    EXPECT_TRUE(editor_->IsGridOn());
  }
  for (int expected : {128, 64, 32, 16, 8, 4, 4}) {
    if (editor_->IsGridOn()) Key('G');
    Key('G', KMOD_LSHIFT);
    EXPECT_EQ(editor_->GetGridSize(), expected);
    EXPECT_TRUE(editor_->IsGridOn());
  }
  // A step is the pixel size divided by each screen dimension, so on 1000 by 500 a 4-pixel grid
  // steps 0.004 across and 0.008 down.
  EXPECT_FLOAT_EQ(editor_->GetGridStep().x, 4.0f / kScreenWidth);
  EXPECT_FLOAT_EQ(editor_->GetGridStep().y, 4.0f / kScreenHeight);
}

TEST_F(LayoutEditorTest, TheGridSnapsToTheNearestLineAndIsDrawnInScreenSpace) {
  UpdateScreenGlobals(1366, 768);
  // A separate editor made after the screen size changed; the fixture's editor is used again only
  // once the size is back.
  HOMLayoutEditor editor(&layout_);
  const Vec2 point(0.036f, 0.06f);
  EXPECT_EQ(editor.SnapToGrid(point), point) << "the grid is off";
  editor.HandleKey('G');
  const float stepX = 32.0f / 1366.0f;
  const float stepY = 32.0f / 768.0f;
  // 0.036 lies 1.54 steps across (rounded up), 0.06 lies 1.44 steps down (rounded down).
  EXPECT_NEAR(editor.SnapToGrid(point).x, 2.0f * stepX, 1e-6f);
  EXPECT_NEAR(editor.SnapToGrid(point).y, 1.0f * stepY, 1e-6f);
  // Negative coordinates go to the nearest line too: -0.03 is -1.28 steps and lands on -1, while
  // 0.02 is 0.48 steps down and lands on 0. Adding a half and truncating would wrongly give 0 for
  // the first.
  EXPECT_NEAR(editor.SnapToGrid(Vec2(-0.03f, 0.02f)).x, -stepX, 1e-6f);
  EXPECT_NEAR(editor.SnapToGrid(Vec2(-0.03f, 0.02f)).y, 0.0f, 1e-6f);

  // The line counts below depend on the fixture's screen size, so it has to be restored before the
  // drawing part.
  UpdateScreenGlobals(kScreenWidth, kScreenHeight);

  // On the fixture's 1000 × 500 screen, 32 pixels: 16 rows (0 to 0.96) and 32 columns (0 to
  // 0.992), whatever the origin and scale.
  dd::DDMan& dd = dd::DDMan::Instance();
  dd.Clear();
  editor_->RenderContent(Vec2(0.5f, 0.5f), 2.0f);
  EXPECT_TRUE(dd.GetLines().empty()) << "the grid is off";
  Key('G');
  editor_->RenderContent(Vec2(0.5f, 0.5f), 2.0f);
  // Rows come first, at indices 0 to 15, then columns at 16 to 47. The last row lies at 15 * 32 /
  // 500 = 0.96 and the last column at 31 * 32 / 1000 = 0.992; one more of either would fall
  // outside the screen.
  ASSERT_EQ(dd.GetLines().size(), 16u + 32u);
  EXPECT_EQ(dd.GetLines()[0].colour, 0x40FF0000u);
  EXPECT_FALSE(dd.GetLines()[0].arrow);
  EXPECT_EQ(dd.GetLines()[0].from, Vec2(0.0f, 0.0f));
  EXPECT_EQ(dd.GetLines()[0].to, Vec2(1.0f, 0.0f));
  EXPECT_NEAR(dd.GetLines()[15].from.y, 0.96f, 1e-5f);
  EXPECT_EQ(dd.GetLines()[16].to, Vec2(0.0f, 1.0f));
  EXPECT_NEAR(dd.GetLines()[47].from.x, 0.992f, 1e-5f);
  dd.Clear();
}

TEST_F(LayoutEditorTest, CtrlZPutsTheSnapshotPositionsBackSkippingDeletedWaypointsAndIRenumbers) {
  const Vec2 one = Waypoint(1)->pos;
  const Vec2 four = Waypoint(4)->pos;
  // Z without Ctrl takes the snapshot; Ctrl+Z further down restores it.
  Key('Z');
  ASSERT_EQ(editor_->GetSnapshot().size(), 5u);
  Waypoint(1)->pos = Vec2(0.9f, 0.9f);
  Waypoint(4)->pos = Vec2(0.4f, 0.4f);
  // Writing pos directly does not go through the editor, so the spline is rebuilt by hand. Its
  // first node now sits at (0.4, 0.4), and the later check proves that the restore moved it back.
  layout_.RebuildPathSplines(nullptr);
  Key('3');
  Release(kEmpty);
  DropBrush();
  // Read after the brush is dropped, since until then the last waypoint in the list is the brush's
  // preview.
  hom::HOMLayoutWaypoint* made = LastWaypoint();
  // Waypoint 2 is in the snapshot but no longer in the layout when Ctrl+Z runs, so the restore has
  // to pass over its entry.
  RightClick(Waypoint(2)->pos);
  EXPECT_EQ(Waypoint(2), nullptr);
  Key('Z', KMOD_LCTRL);
  EXPECT_EQ(Waypoint(1)->pos, one);
  EXPECT_EQ(Waypoint(4)->pos, four);
  EXPECT_EQ(made->pos, kEmpty) << "made after the snapshot";
  const math::SplineCache2D& spline = *layout_.GetPaths()[0]->spline;
  EXPECT_EQ(spline.GetNode(0)->position, four) << "the paths follow";

  // I: a snapshot first, then the UIDs 1..n in list order.
  const int snapshots = HOMLayoutEditor::GetAutosaveCount();
  Key('I', KMOD_LCTRL);
  EXPECT_EQ(HOMLayoutEditor::GetAutosaveCount(), snapshots + 1);
  std::vector<int> uids;
  for (const hom::HOMLayoutWaypoint* waypoint : layout_.GetWaypoints()) uids.push_back(waypoint->uid);
  // Five waypoints remain, the old 1, 3, 4 and 5 and the one just made; renumbering closes the gap
  // that the deleted 2 left.
  EXPECT_EQ(uids, (std::vector<int>{1, 2, 3, 4, 5}));
  Key('I');
  EXPECT_EQ(HOMLayoutEditor::GetAutosaveCount(), snapshots + 2) << "with or without Ctrl";

  // After a load the snapshot is gone.
  editor_->ClearSelection();
  EXPECT_TRUE(editor_->GetSnapshot().empty());
}

TEST_F(LayoutEditorTest, CommaAndPeriodShiftEveryLayerWithoutBrushAndOnlyTheBrushTypesWithOne) {
  // Comma raises a layer by one and period lowers it by one. Waypoint 4 has no Layer in the file
  // and loads with -1, so it now reads 0.
  Key(VK_OEM_COMMA);
  EXPECT_EQ(Waypoint(1)->layer, 3);
  EXPECT_EQ(Waypoint(2)->layer, 4);
  EXPECT_EQ(Waypoint(4)->layer, 0);
  Key('2');
  Key(VK_OEM_PERIOD);
  Key(VK_OEM_PERIOD);
  EXPECT_EQ(Waypoint(1)->layer, 3) << "type 0 is not the brush's";
  // Waypoint 2 went from 3 to 4 with the comma, then down twice to 2; waypoint 3 likewise went 4,
  // 5, 3. Both are of type 1, the type of the brush from key '2'.
  EXPECT_EQ(Waypoint(2)->layer, 2);
  EXPECT_EQ(Waypoint(3)->layer, 3);
  EXPECT_EQ(Waypoint(4)->layer, 0);
  // The preview was made after the comma, so it starts at -1 and only the two periods count.
  EXPECT_EQ(LastWaypoint()->layer, -3) << "the brush's preview is of its type";
  DropBrush();

  EXPECT_FALSE(editor_->HandleKey(VK_ESCAPE)) << "no level list shows";
  EXPECT_FALSE(editor_->HandleKey('Q'));
  Key('1');
  ASSERT_NE(editor_->GetBrush(), nullptr);
  // F10 drops the brush yet reports the key as not handled, so the return value alone does not
  // tell whether the editor acted.
  EXPECT_FALSE(editor_->HandleKey(VK_F10));
  EXPECT_EQ(editor_->GetBrush(), nullptr);
}

TEST_F(LayoutEditorTest, ClicksWithoutBrushEditTheWaypointOrTheLinkAndRightClicksDeleteThem) {
  // A click on an existing waypoint gives a brush that holds the waypoint itself and takes over
  // its type and layer. That differs from a digit key's brush, whose waypoint is a preview that
  // disappears with it.
  Release(Waypoint(2)->pos);
  auto* brush = Current<HOMLayoutWaypointBrush>();
  ASSERT_NE(brush, nullptr);
  EXPECT_TRUE(brush->IsEditing());
  EXPECT_EQ(brush->GetWaypoint(), Waypoint(2));
  EXPECT_EQ(brush->GetType(), 1);
  EXPECT_EQ(brush->GetLayer(), 3);
  DropBrush();
  EXPECT_NE(Waypoint(2), nullptr) << "a dropped editing brush keeps its waypoint";

  // Halfway between waypoint 1 at (0.1, 0.1) and waypoint 2 at (0.3, 0.1), so the click meets the
  // link and neither end.
  Release(Vec2(0.2f, 0.1f));
  EXPECT_NE(Current<hom::HOMLayoutLinkBrush>(), nullptr);
  DropBrush();
  Release(kEmpty);
  EXPECT_EQ(editor_->GetBrush(), nullptr);

  RightClick(Waypoint(2)->pos);
  EXPECT_EQ(Waypoint(2), nullptr);
  EXPECT_TRUE(layout_.GetLinks().empty()) << "both links ran to the deleted waypoint";
  EXPECT_FALSE(editor_->OnRightClick(kEmpty));

  // Without a layout nothing acts.
  auto bare = OpenEditor(nullptr);
  // The keys go straight to this editor because Key() always talks to editor_. The int{} wrappers
  // give the braced list one element type, which the loop needs to deduce it.
  for (int key : {int{'I'}, int{'P'}, int{VK_OEM_COMMA}, int{VK_OEM_PERIOD}, int{'4'}, int{'L'}, int{'S'}, int{'V'}}) bare->OnKeyDown(key);
  bare->OnMouseUp(kLeft, kEmpty);
  bare->OnMouseUp(kRight, kEmpty);
  bare->Update(0.02f);
  EXPECT_FALSE(bare->OnLeftClick(kEmpty));
  EXPECT_FALSE(bare->OnRightClick(kEmpty));
  // Four are left after the one deletion above, so nothing the bare editor received reached the
  // fixture's layout.
  EXPECT_EQ(WaypointCount(), 4u);
}

// ---- preview images --------------------------------------------------------------------------

class PreviewImageTest : public LayoutEditorTest {
 protected:
  PreviewImageTest() {
    // Preview images become sprite items, so the factory has to know that kind; FakeItem stands in
    // for the real class.
    hom::HOMItemFactory::Instance().Register(hom::HOMItemFactory::kSpriteKind,
                                             [](hom::HOMRoom* room) { return std::make_unique<FakeItem>(room); });
    // The titles of the chosen files are sprites of the sprite set.
    graphics_.AddImage("img/marker.png", 20, 20);
    graphics_.AddImage("img/flag.png", 30, 10);
    ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc("marker", "img/marker.png"));
    ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc("flag", "img/flag.png"));
  }
  ~PreviewImageTest() override {
    // The editor and the placed items go while the factory and the sprites are still registered.
    // The base destructor runs afterwards and finds both already emptied.
    editor_.reset();
    layout_.Clear();
    hom::HOMItemFactory::Instance().Reset();
    ui::SpriteSet::Instance().Reset();
  }
  // Names in placement order, not in waypoint order; the tests rely on that to see which items are
  // new.
  std::vector<std::string> ItemNames() const {
    std::vector<std::string> names;
    for (const auto& placement : layout_.GetPlacements()) names.push_back(placement.second.Get()->GetName());
    return names;
  }
};

TEST_F(PreviewImageTest, PFillsOnlyWaypointsWithoutAnItemAndCtrlPReplacesEveryItem) {
  // Files the dialog will return, in order; titles_ collects the title of each dialog shown.
  answers_ = {"img/marker.png"};
  Key('P');
  EXPECT_EQ(titles_, std::vector<std::string>{"Load image"});
  EXPECT_EQ(HOMLayoutEditor::GetPreviewImage(), "marker");
  EXPECT_EQ(ItemNames(), (std::vector<std::string>{"marker1", "marker2", "marker3", "marker4", "marker5"}));

  layout_.RemoveLayeredItem(Waypoint(2), hom::Removal::kDelete);
  Waypoint(3)->pos = Vec2(0.55f, 0.15f);
  Key('P');
  EXPECT_EQ(titles_.size(), 1u) << "a known picture is not asked again";
  // The refilled item gets the name marker2 again but goes to the end of the placements, which
  // shows that the other four were left as they were.
  EXPECT_EQ(ItemNames(), (std::vector<std::string>{"marker1", "marker3", "marker4", "marker5", "marker2"}));
  const hom::HOMItem* third = layout_.GetWaypointItem(Waypoint(3));
  // Position plus half the width is the item's horizontal centre. Only x is compared, as waypoint
  // 3 is aligned bottom-centre and its vertical offset differs from that of a centred one.
  EXPECT_NEAR(third->GetPosition(hom::Placement::kAbsolute).x + third->GetSize().x * 0.5f, 0.55f, 1e-5f)
      << "the items snap to their waypoints";

  // Unlike P, Ctrl+P asks for a picture even when one is known, and then replaces the items on all
  // five waypoints.
  answers_ = {"img/flag.png"};
  Key('P', KMOD_LCTRL);
  EXPECT_EQ(ItemNames(), (std::vector<std::string>{"flag1", "flag2", "flag3", "flag4", "flag5"}));

  // A cancelled dialog changes nothing but the snapping.
  Waypoint(1)->pos = Vec2(0.15f, 0.15f);
  Key('P', KMOD_LCTRL);
  EXPECT_EQ(HOMLayoutEditor::GetPreviewImage(), "flag");
  EXPECT_EQ(ItemNames().size(), 5u);
  const hom::HOMItem* first = layout_.GetWaypointItem(Waypoint(1));
  EXPECT_NEAR(first->GetPosition(hom::Placement::kAbsolute).x + first->GetSize().x * 0.5f, 0.15f, 1e-5f);
}

TEST_F(PreviewImageTest, APictureThatDoesNotLoadPlacesNoItemsAndKeepsThePathAsTheName) {
  // This path was never added to the fake graphics, so loading fails and there is no sprite title
  // to take as the name.
  answers_ = {"img/none.png"};
  Key('P');
  EXPECT_EQ(HOMLayoutEditor::GetPreviewImage(), "img/none.png");
  EXPECT_TRUE(layout_.GetPlacements().empty());
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "failed to load sprite img/none.png"));
}

// ---- level list ------------------------------------------------------------------------------

class LevelListTest : public LayoutEditorTest {
 protected:
  LevelListTest()
      : rooms_(WriteAndReadTable<hom::RoomData>(
            dir_, "{ { Name = 'study' }, { Name = 'hall' }, { Name = 'cellar' }, { Name = 'stairs' } }")) {
    // The room class gets only a raw pointer; the table stays owned by the fixture.
    hom::HOMRoom::UseRoomTable(rooms_.get());
  }
  ~LevelListTest() override {
    editor_.reset();
    // rooms_ is destroyed after this body has run, so the global pointer is cleared here or it
    // would dangle into the next test.
    hom::HOMRoom::UseRoomTable(nullptr);
    lang::StrMan::Instance().Clear();
  }
  std::set<std::string> Rows() const {
    std::set<std::string> names;
    ui::UIListWidget* list = editor_->GetLevelListWidget();
    for (int row = 0; row < list->GetRowCount(); ++row) {
      // The cell data points to the room's own name, which can differ from the text on show. A set
      // is returned because the order of the rows is not part of these checks.
      names.insert(*static_cast<const std::string*>(list->GetCellData(row, 0)));
    }
    return names;
  }
  void Filter(const std::string& text) {
    editor_->GetFilter()->SetText(text);
    // The event is fired by hand, standing in for the one that typing into the field would send.
    editor_->GetFilter()->FireEvent(ui::UIWidget::kEventTextEnter);
  }

  std::unique_ptr<hom::RoomData> rooms_;
};

TEST_F(LevelListTest, WithoutPanelFilesTheListIsBuiltInCodeAndTheFilterNarrowsIt) {
  // The fixture leaves the UI on; it is switched off here so that finding it on later can only be
  // the work of R.
  ui::UIManager::Instance().SetUIActive(false);
  Key('R');
  ui::UIWidget* panel = editor_->GetLevelList();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetName(), "levellist");
  EXPECT_TRUE(panel->IsVisible());
  EXPECT_TRUE(panel->GetBlockAll());
  EXPECT_EQ(panel->GetSize(), Vec2(1.0f, 1.0f));
  EXPECT_TRUE(ui::UIManager::Instance().IsUIActive());
  ui::UIWidget* filter = editor_->GetFilter();
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->GetName(), "filter");
  EXPECT_EQ(filter->GetPos(), Vec2(0.25f, 0.1f));
  EXPECT_EQ(filter->GetSize(), Vec2(0.5f, 0.024f));
  ui::UIListWidget* list = editor_->GetLevelListWidget();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetName(), "list");
  // The list starts right below the filter, 0.1 + 0.024 = 0.124, and is 0.5 - 0.024 = 0.476 high.
  // It therefore ends at 0.6, level with the slider, which begins at x = 0.75 where the filter
  // ends.
  EXPECT_NEAR(list->GetPos().y, 0.124f, 1e-6f);
  EXPECT_NEAR(list->GetSize().y, 0.476f, 1e-6f);
  auto* slider = dynamic_cast<ui::UIVerSlider*>(panel->FindVerSlider("vslider"));
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->GetPos(), Vec2(0.75f, 0.1f));
  EXPECT_EQ(slider->GetSize(), Vec2(0.05f, 0.5f));
  EXPECT_EQ(slider->GetKnobSize(), Vec2(0.01f, 0.01f));
  EXPECT_EQ(list->GetVertScrollBar(), slider);
  const std::vector<std::pair<ui::UIWidget*, int>> images = {
      {panel, 0}, {filter, 0}, {list, 0}, {slider, 0}, {slider, ui::UISliderBase::kImageKnob}};
  std::vector<std::string> names;
  for (const auto& [widget, slot] : images) names.push_back(ui::UIWidget::GetImageName(widget->GetImage(slot)));
  EXPECT_EQ(names, (std::vector<std::string>{"framework/blue.png", "framework/button_off.png", "framework/dark.png",
                                             "framework/alpha_mask.png", "framework/slider_button.png"}));

  EXPECT_EQ(Rows(), (std::set<std::string>{"study", "hall", "cellar", "stairs"}));
  Filter("st");
  EXPECT_EQ(Rows(), (std::set<std::string>{"study", "stairs"}));
  Filter("St");
  EXPECT_TRUE(Rows().empty()) << "the search heeds case";
  Filter("zz");
  EXPECT_TRUE(Rows().empty());

  // Esc hides the list and switches the UI off; the next Esc is not the editor's.
  EXPECT_TRUE(editor_->HandleKey(VK_ESCAPE));
  EXPECT_FALSE(panel->IsVisible());
  EXPECT_FALSE(ui::UIManager::Instance().IsUIActive());
  EXPECT_FALSE(editor_->HandleKey(VK_ESCAPE));

  // The panel stays loaded, hidden, for the next editor, which finds it again.
  Key('R');
  // Closing the editor hides the panel but does not destroy it; the UI manager keeps it, so the
  // raw pointer taken above can still be used and compared.
  editor_.reset();
  EXPECT_FALSE(panel->IsVisible());
  editor_ = OpenEditor(&layout_);
  Key('R');
  EXPECT_EQ(editor_->GetLevelList(), panel);
  // One panel after two editors: the second found the existing one and built no copy.
  EXPECT_EQ(ui::UIManager::Instance().GetPanels().size(), 1u);
}

TEST_F(LevelListTest, ChoosingARowLoadsTheRoomItNamesNotTheTranslationItShows) {
  // Only "study" gets a translation; the other rooms show their plain names, which is why "hall"
  // can be searched by its text below.
  lang::StrMan::Instance().Insert("study", std::make_unique<lang::StrEntry>(lang::StrEntry{L"Arbeitszimmer", "study"}));
  Key('R');
  ui::UIListWidget* list = editor_->GetLevelListWidget();
  const ui::UIListWidget::Cell* shown = nullptr;
  for (int row = 0; row < list->GetRowCount(); ++row) {
    if (list->GetCell(row, 0)->textBox.GetText() == L"Arbeitszimmer") shown = list->GetCell(row, 0);
  }
  ASSERT_NE(shown, nullptr);
  editor_->OnLevelChosen(shown);
  // The old room is unloaded before the new one loads, and the load uses the key "study", not the
  // displayed word.
  EXPECT_EQ(room_.journal, (std::vector<std::string>{"unload", "load study"}));
  EXPECT_FALSE(editor_->GetLevelList()->IsVisible());
  EXPECT_FALSE(ui::UIManager::Instance().IsUIActive());

  // A room that no longer loads leaves the room unloaded and the editor usable.
  room_.refusedName = "hall";
  // The list pointer from the first opening is used again, as choosing a level only hides the
  // panel.
  Key('R');
  for (int row = 0; row < list->GetRowCount(); ++row) {
    if (list->GetCell(row, 0)->textBox.GetText() == L"hall") editor_->OnLevelChosen(list->GetCell(row, 0));
  }
  EXPECT_EQ(room_.journal.back(), "load hall");
  Key('G');
  EXPECT_TRUE(editor_->IsGridOn());
}

TEST_F(LevelListTest, APanelFileIsUsedWithTheWidgetsItNames) {
  // Written before the first R, so the file is there when the editor looks for the panel; without
  // it the list would be built in code as in the test above.
  dir_.Write("ui/levellist.ui", R"(Panel = { Name = 'levellist', Pos = { 0.1, 0.1 }, Size = { 0.5, 0.5 },
  Children = { { Name = 'filter', Pos = { 0.0, 0.0 }, Size = { 0.3, 0.05 } },
               { Type = 'list', Name = 'list', Pos = { 0.0, 0.1 }, Size = { 0.3, 0.3 } } } })");
  Key('R');
  ui::UIWidget* panel = editor_->GetLevelList();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetSize(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(editor_->GetLevelListWidget()->GetSize(), Vec2(0.3f, 0.3f));
  EXPECT_EQ(panel->FindWidget("vslider"), nullptr) << "a panel's own list keeps its own slider";
  EXPECT_EQ(Rows().size(), 4u);
  // The hover highlight is not drawn through the list.
  DropBrush();
  // Empties the record so that any print found after the move belongs to the hover over waypoint
  // 2, which would print its type and layer if the list were not showing.
  TakePrints();
  MoveTo(Waypoint(2)->pos);
  EXPECT_TRUE(TakePrints().empty());
}

// ---- the puzzle plug-in ----------------------------------------------------------------------

class PuzzlePluginTest : public LayoutEditorTest {
 protected:
  PuzzlePluginTest() {
    // Puzzle items get their system from this global maker, so it is set before any item is made
    // and taken out in the destructor, after the editor and the layout have let go of theirs.
    hom::HOMItemPuzzle::SetSystemMaker(&PuzzleSystem::Make);
    dir_.Write("puzzle/new_puzzle.lua", "Objects = {}");
    dir_.Write("puzzle/bench.lua", "Objects = {}");
  }
  ~PuzzlePluginTest() override {
    editor_.reset();
    layout_.Clear();
    hom::HOMItemPuzzle::SetSystemMaker(nullptr);
  }
};

TEST_F(PuzzlePluginTest, CtrlOneMakesAScreenSizedPuzzleItemInARoomWithoutOneAndOpensTheBrowser) {
  // A room item that is not a puzzle; the editor must not settle for it and has to make its own.
  auto plain = std::make_unique<FakeItem>(&room_);
  plain->Init("vase", std::string(), 0, 0, 10, 10, 0, std::string());
  room_.AddItem(std::move(plain));
  Key('1', KMOD_LCTRL);
  auto* browser = dynamic_cast<hom::HOMPuzzleBrowser*>(editor_->GetChild());
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->GetItemName(), "__editor_puzzle_item");
  ASSERT_EQ(room_.GetItems().size(), 2u);
  // Takes whichever of the two items is not the vase, so the test does not depend on where the
  // room puts a new item.
  const hom::HOMItem* made = room_.GetItems()[0]->GetName() == "vase" ? room_.GetItems()[1] : room_.GetItems()[0];
  EXPECT_EQ(made->GetName(), "__editor_puzzle_item");
  EXPECT_EQ(made->GetTypeName(), "puzzle");
  EXPECT_EQ(made->GetLayer(), 0);
  EXPECT_EQ(browser->GetOwner(), editor_.get());
  // While the child is open, it has the keys.
  Key('G');
  EXPECT_FALSE(editor_->IsGridOn());
}

TEST_F(PuzzlePluginTest, TheRoomsFirstPuzzleItemIsBrowsedAndWithoutARoomNothingOpens) {
  auto item = std::make_unique<hom::HOMItemPuzzle>(&room_);
  item->Init("bench", std::string(), 0, 0, 100, 100, 5, std::string());
  room_.AddItem(std::move(item));
  Key('1', KMOD_LCTRL);
  auto* browser = dynamic_cast<hom::HOMPuzzleBrowser*>(editor_->GetChild());
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->GetItemName(), "bench");
  // Still one item: an existing puzzle is used as it is and no helper item is added.
  EXPECT_EQ(room_.GetItems().size(), 1u);

  hom::HOMLayout roomless(nullptr, hom::OwnsRoom::kNo);
  // Declared after the layout it edits, so it is destroyed first and never outlives it.
  auto bare = OpenEditor(&roomless);
  // Ctrl is set by hand because Key() would send the press to the fixture's editor; it is cleared
  // right after so that later keys do not see it held.
  SDL_SetModState(KMOD_LCTRL);
  bare->OnKeyDown('1');
  SDL_SetModState(KMOD_NONE);
  EXPECT_EQ(bare->GetChild(), nullptr);
  EXPECT_TRUE(log_.HasMessage(MSG_WARNING, "hom_layout_editor", "Can't start puzzle editor without valid room!!!"));
}

}  // namespace layout_editor_test
