/*
 * Checks widgets as a whole: loading them from Lua tables, saving, the child list, copying,
 * drawing, fitting text, counting images and the life cycle. Most tests build a tree from a table,
 * act on it and read the result from the widget, from the draws recorded by the fake graphics or
 * from the console lines. Saving is checked by loading the output again. The name counters, the
 * drag reference, the localisation table and the notifiers are shared between widgets, so some
 * results depend on the order of calls within a test.
 */
#include "ui/ui_widget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "graphics/screen.h"
#include "script/scripthelper.h"
#include "tests/support/graphics_fakes.h"
#include "tests/support/log_capture.h"
#include "tests/support/quad_bounds.h"
#include "tests/support/widget_fixture.h"
#include "tests/support/widget_tables.h"
#include "ui/text/ui_localization.h"
#include "ui/ui_manager.h"
#include "ui/ui_skin.h"

namespace {

using ui::UIWidget;

// 1000 × 500 screen: an image of w × h pixels is w/1000 × h/500 of the screen.
class UIWidgetTest : public WidgetTest {
 protected:
  UIWidgetTest() {
    // An image must be known to the fake graphics with its pixel size, because a widget without a
    // size of its own takes it from there. The "button" image gives 100/1000 by 50/500, that is
    // 0.1 by 0.1.
    graphics_.AddImage("ui/panel.png", 200, 100);
    graphics_.AddImage("ui/button.png", 100, 50);
    graphics_.AddImage("ui/over.png", 100, 50);
    graphics_.AddImage("ui/click.png", 100, 50);
    graphics_.AddImage("ui/disabled.png", 100, 50);
  }
};

// Walks the direct children in list order, which is also the order of drawing, so comparing the
// result checks both the names and the order.
std::vector<std::string> WidgetChildNames(const UIWidget& widget) {
  std::vector<std::string> names;
  for (const UIWidget* child : widget) names.push_back(child->GetName());
  return names;
}

// Positions are sums of floats such as 0.1 + 0.2, so an exact comparison would fail on rounding.
void ExpectVec(Vec2 actual, float x, float y) {
  EXPECT_NEAR(actual.x, x, 1e-5f);
  EXPECT_NEAR(actual.y, y, 1e-5f);
}

// --- Panel keys ----------------------------------------------------------------------------------

TEST_F(UIWidgetTest, ActiveVisibleAndCanDragAreReadAsIntegers) {
  struct Case {
    const char* keys;
    bool active;
    bool visible;
    bool draggable;
  };
  // The boolean false does not switch Active or Visible off, whereas a number does unless it is 1:
  // both 0 and 2 give off. CanDrag is looser, and 5 turns it on just as 1 does.
  const Case cases[] = {
      {"", true, true, false},
      {"Active = false", true, true, false},
      {"Active = true", true, true, false},
      {"Active = 0", false, true, false},
      {"Active = 2", false, true, false},
      {"Active = 1", true, true, false},
      {"Visible = false", true, true, false},
      {"Visible = 0", true, false, false},
      {"Visible = 2", true, false, false},
      {"CanDrag = true", true, true, false},
      {"CanDrag = 1", true, true, true},
      {"CanDrag = 5", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // The keys follow a comma after Name, and an empty case leaves a trailing comma that Lua
    // accepts.
    std::unique_ptr<UIWidget> widget = Build(std::string("{ Name = 'w', ") + c.keys + " }");
    EXPECT_EQ(widget->IsActive(), c.active);
    EXPECT_EQ(widget->IsVisible(), c.visible);
    EXPECT_EQ(widget->IsDraggable(), c.draggable);
  }
}

TEST_F(UIWidgetTest, KeysReachTheirFieldsAndMissingOrIllTypedKeysKeepTheirDefaults) {
  // The two ill-typed pairs end differently. Pos keeps its good x of 1 and gets 0 for the y that
  // is no number, while UV2, with one number instead of two, stays at its default of 1, 1
  // altogether.
  std::unique_ptr<UIWidget> plain = Build("{ Name = 'plain', Pos = { 1, 'x' }, UV2 = { 0.5 } }");
  ExpectVec(plain->GetAbsolutePos(), 1.0f, 0.0f);
  ExpectVec(plain->GetUV2(), 1.0f, 1.0f);
  EXPECT_EQ(plain->GetColor(), 0xFFFFFFFFu);
  EXPECT_TRUE(plain->GetPlaySounds());
  EXPECT_EQ(plain->GetFontName(), "SmallFont");
  EXPECT_EQ(plain->GetTextBox().GetMargins(), Vec2(0.005f, 0.005f));
  EXPECT_EQ(plain->GetType(), UIWidget::kKindWidget);

  std::unique_ptr<UIWidget> full = Build(
      "{ Name = 'full', Pos = { 0.1, 0.2 }, Size = { 0.3, 0.4 }, UV1 = { 0.25, 0 }, UV2 = { 0.75, 1 },"
      "  PlaySoundEvent = false, ClickSound = 'click', OverSound = 'over', Cursor = 'hand',"
      "  Next = 'other', BlockAll = 1, Color = { 1, 0, 0, 0.5 }, Rotation = -90, Floating = true,"
      "  Tiled = true, Tip = 'tip_name', FitText = false, Text = 'hello', Font = 'Big',"
      "  lmb_click = 'Clicked()', unknown = 'Done()', MouseOver = 'ui/over.png' }");
  ExpectVec(full->GetAbsolutePos(), 0.1f, 0.2f);
  ExpectVec(full->GetSize(), 0.3f, 0.4f);
  ExpectVec(full->GetUV1(), 0.25f, 0.0f);
  EXPECT_FALSE(full->GetPlaySounds());
  EXPECT_EQ(full->GetClickSound(), "click");
  EXPECT_EQ(full->GetOverSound(), "over");
  EXPECT_EQ(full->GetCursor(), "hand");
  EXPECT_EQ(full->GetNext(), "other");
  EXPECT_TRUE(full->GetBlockAll());
  // The table lists red, green, blue and alpha; the packed value puts alpha first. Half of 255 is
  // 127.5 and is cut to 127, or 7F.
  EXPECT_EQ(full->GetColor(), 0x7FFF0000u);
  // -90 is stored as -90 + 360 = 270.
  EXPECT_FLOAT_EQ(full->GetRotation(), 270.0f);
  EXPECT_TRUE(full->IsFloating());
  EXPECT_TRUE(full->IsTiled());
  EXPECT_EQ(full->GetTip(), "tip_name");
  EXPECT_EQ(full->GetSourceText(), "hello");
  EXPECT_EQ(full->GetFontName(), "Big");
  EXPECT_EQ(full->GetHandler(UIWidget::kEventLmbClick), "Clicked()");
  // One key names the handler of every "unknown" event.
  for (int event : {16, 17, 19, 32}) EXPECT_EQ(full->GetHandler(event), "Done()") << event;
  EXPECT_EQ(UIWidget::GetImageName(full->GetImage(UIWidget::kImageOver)), "ui/over.png");
  // The image takes the widget's UV corners.
  EXPECT_EQ(full->GetImage(UIWidget::kImageOver).GetUV1(), Vec2(0.25f, 0.0f));
}

TEST_F(UIWidgetTest, UnnamedWidgetsAreNumberedFromOneAcrossPanels) {
  std::unique_ptr<UIWidget> first = Build("{ Children = { {}, { Name = 'named' }, {} } }");
  std::unique_ptr<UIWidget> second = Build("{}");
  // A parent takes its number before its children, and a named widget uses none up. Expecting 1
  // here relies on the count starting afresh with the test.
  EXPECT_EQ(first->GetName(), "Noname_widget1");
  EXPECT_EQ(WidgetChildNames(*first), (std::vector<std::string>{"Noname_widget2", "named", "Noname_widget3"}));
  EXPECT_EQ(second->GetName(), "Noname_widget4");
}

TEST_F(UIWidgetTest, AZeroSizeTakesTheNormalImagesNativeSizeOrAThirdOfTheScreen) {
  // The temporary widget lives until the end of the statement, so its size can be read in place.
  ExpectVec(Build("{ Name = 'a', MouseOff = 'ui/button.png' }")->GetSize(), 0.1f, 0.1f);
  ExpectVec(Build("{ Name = 'b', Size = { 0, 0 } }")->GetSize(), 0.3f, 0.3f);
  // Only the normal image counts.
  ExpectVec(Build("{ Name = 'c', MouseOver = 'ui/panel.png' }")->GetSize(), 0.3f, 0.3f);
  // A size counts as absent only when both parts are zero. Here the width is given, so the height
  // stays 0 and the image is not asked.
  ExpectVec(Build("{ Name = 'd', Size = { 0.5, 0 }, MouseOff = 'ui/button.png' }")->GetSize(), 0.5f, 0.0f);
}

TEST_F(UIWidgetTest, ANegativeSizeFlipsTheWidgetAndSavesBackAsLoaded) {
  std::unique_ptr<UIWidget> parent = Build(
      "{ Name = 'p', Pos = { 0.1, 0.1 }, Size = { 0.8, 0.8 }, Children = {"
      "  { Name = 'h', Pos = { 0.5, 0.5 }, Size = { -0.2, 0.1 } },"
      "  { Name = 'v', Pos = { 0.5, 0.5 }, Size = { 0.2, -0.1 } } } }");
  UIWidget* h = parent->FindChild("h");
  UIWidget* v = parent->FindChild("v");
  EXPECT_TRUE(h->IsFlippedH());
  EXPECT_FALSE(h->IsFlippedV());
  // The given position is the right edge: 0.5 less the width of 0.2 gives a left edge of 0.3. The
  // size is kept positive, and the flag remembers the flip.
  ExpectVec(h->GetPos(), 0.3f, 0.5f);
  ExpectVec(h->GetSize(), 0.2f, 0.1f);
  ExpectVec(h->GetLoadedPos(false, false), 0.3f, 0.5f);
  // With the first argument true the parent's position is added: 0.3 + 0.1 and 0.5 + 0.1.
  ExpectVec(h->GetLoadedPos(true, false), 0.4f, 0.6f);
  EXPECT_TRUE(v->IsFlippedV());
  // The same on the other axis: 0.5 less the height of 0.1.
  ExpectVec(v->GetPos(), 0.5f, 0.4f);

  const std::string saved = SaveText(*parent);
  // Saving undoes the change and writes the position and the negative size as they were given.
  // Writing the inner values instead would lose the flip on the next load. The expected text
  // includes the line break and the indentation, so a change of layout fails here too.
  EXPECT_NE(saved.find("Pos = { 0.500000, 0.500000 },\n         Size = { -0.200000, 0.100000 }"), std::string::npos)
      << saved;
  EXPECT_NE(saved.find("Pos = { 0.500000, 0.500000 },\n         Size = { 0.200000, -0.100000 }"), std::string::npos);
  std::unique_ptr<UIWidget> reloaded = Reload(saved);
  EXPECT_TRUE(reloaded->FindChild("h")->IsFlippedH());
  ExpectVec(reloaded->FindChild("h")->GetPos(), 0.3f, 0.5f);
}

TEST_F(UIWidgetTest, SnapNamesIgnoreCaseAndAlignPlacesTheWidgetAndItsChildren) {
  struct Case {
    const char* horizontal;
    const char* vertical;
    int h;
    int v;
    float x;
    float y;
  };
  // A 0.2 × 0.1 widget at (0.05, 0.05) aligned in the whole screen.
  const Case cases[] = {
      {"left", "top", 1, 1, 0.0f, 0.0f},        {"CENTER", "Center", 2, 2, 0.4f, 0.45f},
      {"Right", "BOTTOM", 3, 3, 0.8f, 0.9f},    {"middle", "left", 0, 0, 0.05f, 0.05f},
      {"none", "bottom", 0, 3, 0.05f, 0.9f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.horizontal) + " " + c.vertical);
    std::unique_ptr<UIWidget> widget =
        Build(std::string("{ Name = 'w', Pos = { 0.05, 0.05 }, Size = { 0.2, 0.1 }, SnapToHorz = '") +
              c.horizontal + "', SnapToVert = '" + c.vertical + "' }");
    EXPECT_EQ(widget->GetSnapH(), c.h);
    EXPECT_EQ(widget->GetSnapV(), c.v);
    widget->Align(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
    ExpectVec(widget->GetAbsolutePos(), c.x, c.y);
  }

  // Children align inside the overlap of the area with their parent.
  std::unique_ptr<UIWidget> parent = Build(
      "{ Name = 'p', Pos = { 0.5, 0.5 }, Size = { 0.4, 0.4 }, Children = {"
      "  { Name = 'c', Size = { 0.1, 0.1 }, SnapToHorz = 'right', SnapToVert = 'top' } } }");
  // The area ends at 0.8 and the parent runs from 0.5 to 0.9, so the child is aligned between 0.5
  // and 0.8. Its right edge at 0.8 puts it at 0.7. The parent has no snapping and does not move.
  parent->Align(Vec2(0.0f, 0.0f), Vec2(0.8f, 0.8f));
  ExpectVec(parent->GetAbsolutePos(), 0.5f, 0.5f);
  ExpectVec(parent->FindChild("c")->GetAbsolutePos(), 0.7f, 0.5f);
}

// --- Saving ----------------------------------------------------------------------------------------

TEST_F(UIWidgetTest, SaveWritesTheKeysInOrderAndTheOutputLoadsBackTheSameWidget) {
  // The widget below names this skin element, so it is put into the set before the widget is
  // built.
  ui::UISkinData::GetSet().Insert("frame", std::make_unique<ui::UISkinData>());
  std::unique_ptr<UIWidget> widget = Build(
      "{ Name = 'all', Font = 'Big', FontScale = 0.5, Text = 'say \"hi\" C:\\\\dir', Underline = 1,"
      "  BlockAll = 1, SkinElement = 'frame', UseMask = 1, BorderSize = { 0.01, 0.02 },"
      "  Pos = { 0.1, 0.2 }, Size = { 0.3, 0.4 }, UV1 = { 0, 0.5 }, UV2 = { 1, 0.75 },"
      "  Color = { 1, 0.5, 0.25, 0.5 }, Additive = 1, Rotation = 45, Next = 'n', HJust = 'left',"
      "  VJust = 'bottom', MaxInput = 12, CanEditMultiline = 1, CanDrag = 1, Active = 0,"
      "  Visible = 0, Floating = 1, IsPassword = 1, Tiled = 1, PlaySoundEvent = 0,"
      "  DisableOverSound = 1, DisableClickSound = 1, ClickSound = 'c', OverSound = 'o',"
      "  Cursor = 'hand', TextColor = { 0.5, 0.5, 0.5, 1 }, FitText = 1, Localize = 0,"
      "  MouseOff = 'ui/button.png', MouseOver = 'ui/over.png', MouseClick = 'ui/click.png',"
      "  DisabledImg = 'ui/disabled.png', FontAnimOff = 'drop', FontAnimOver = 'bounce[2]',"
      "  FontAnimClick = 'scale', SnapToHorz = 'center', SnapToVert = 'bottom', Tip = 'tip',"
      "  on_load = 'Loaded(\"a\\\\b\")', lmb_release = 'Go()',"
      "  Children = { { Name = 'first' }, { Name = 'second', Children = { { Name = 'inner' } } } } }");
  const std::string saved = SaveText(*widget);
  // "CanEdit" is in the list although the table sets just CanEditMultiline: a widget for several
  // lines is also editable. "Type" is added by the saver. The order is that of the saver and not
  // that of the table above.
  const std::vector<std::string> expected = {
      "Name", "Font", "FontScale", "Text", "Underline", "BlockAll", "SkinElement", "UseMask",
      "BorderSize", "Pos", "Size", "UV1", "UV2", "Color", "Additive", "Rotation", "Next", "HJust",
      "VJust", "MaxInput", "CanEdit", "CanEditMultiline", "CanDrag", "Active", "Visible",
      "Floating", "IsPassword", "Tiled", "PlaySoundEvent", "DisableOverSound",
      "DisableClickSound", "ClickSound", "OverSound", "Cursor", "TextColor", "FitText",
      "Localize", "Type", "MouseOff", "MouseOver", "MouseClick", "DisabledImg", "FontAnimOff",
      "FontAnimOver", "FontAnimClick", "SnapToHorz", "SnapToVert", "Tip", "on_load",
      "lmb_release", "Children"};
  EXPECT_EQ(SavedTopLevelKeys(saved), expected) << saved;
  // The blank after the opening brace and after the equals sign belongs to the format and is
  // compared as well.
  EXPECT_NE(saved.find("      -- Child entry = \n      { \n         Name = \"first\","), std::string::npos)
      << saved;

  std::unique_ptr<UIWidget> reloaded = Reload(saved);
  // Quotes and backslashes have to be escaped on saving and come back as single characters, both
  // in the text here and in the handler on the next line.
  EXPECT_EQ(reloaded->GetSourceText(), "say \"hi\" C:\\dir");
  EXPECT_EQ(reloaded->GetHandler(UIWidget::kEventOnLoad), "Loaded(\"a\\b\")");
  EXPECT_EQ(reloaded->GetColor(), widget->GetColor());
  EXPECT_EQ(reloaded->GetTextBox().GetColour(), widget->GetTextBox().GetColour());
  EXPECT_EQ(WidgetChildNames(*reloaded), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(WidgetChildNames(*reloaded->FindChild("second")), std::vector<std::string>{"inner"});
  // A second save must give the same text byte for byte, so nothing is lost or drifts when a panel
  // is loaded and saved again and again.
  EXPECT_EQ(SaveText(*reloaded), saved);
}

TEST_F(UIWidgetTest, SaveLeavesOutDefaultsAndWritesTheKindName) {
  std::unique_ptr<UIWidget> widget = Build("{ Name = 'bare', Size = { 0.1, 0.1 } }");
  // These keys are written even for a nearly empty widget. Keys such as Active, Visible or Tip are
  // left out while they hold their defaults.
  const std::vector<std::string> expected = {
      "Name", "Font", "FontScale", "Text", "Underline", "BlockAll", "BorderSize", "Pos", "Size",
      "UV1", "UV2", "Color", "Additive", "Rotation", "HJust", "VJust", "TextColor", "Type"};
  const std::string saved = SaveText(*widget);
  EXPECT_EQ(SavedTopLevelKeys(saved), expected) << saved;
  EXPECT_NE(saved.find("Type = \"widget\""), std::string::npos);
  EXPECT_STREQ(UIWidget::GetKindName(21), "scrolllist");
  // A number without a kind name of its own is answered with "widget" and not with a null pointer.
  EXPECT_STREQ(UIWidget::GetKindName(27), "widget");
  EXPECT_STREQ(UIWidget::GetEventName(14), "lmb_release");
  // These events share the name "unknown", and -1 gets the same answer, so the name cannot be
  // turned back into one event.
  for (int event : {16, 17, 19, 32, -1}) EXPECT_STREQ(UIWidget::GetEventName(event), "unknown");
}

// --- Tree --------------------------------------------------------------------------------------------

TEST_F(UIWidgetTest, AddChildAtPlacesByNameAndRefusesDuplicateAndUnnamedChildren) {
  UIWidget parent(nullptr, "parent");
  for (const char* name : {"a", "b"}) ASSERT_TRUE(parent.AddChild(new UIWidget(nullptr, name)));
  // The flag asks for the front of the list; otherwise the name tells which child to go before.
  // From a, b the list becomes a, c, b, then d, a, c, b, and "e" goes to the end because no child
  // is called "absent".
  ASSERT_TRUE(parent.AddChildAt(new UIWidget(nullptr, "c"), false, "B"));
  ASSERT_TRUE(parent.AddChildAt(new UIWidget(nullptr, "d"), true, ""));
  ASSERT_TRUE(parent.AddChildAt(new UIWidget(nullptr, "e"), false, "absent"));
  EXPECT_EQ(WidgetChildNames(parent), (std::vector<std::string>{"d", "a", "c", "b", "e"}));
  EXPECT_EQ(parent.FindChild("c")->GetParent(), &parent);

  // On the stack on purpose: a refused child still belongs to the caller, so the parent must
  // neither keep it nor delete it.
  UIWidget duplicate(nullptr, "A");
  EXPECT_FALSE(parent.AddChild(&duplicate));
  EXPECT_EQ(duplicate.GetParent(), nullptr);
  EXPECT_EQ(parent.FindChild("a")->GetName(), "a");
  UIWidget unnamed;
  EXPECT_FALSE(parent.AddChild(&unnamed));
  EXPECT_FALSE(parent.AddChild(nullptr));
  EXPECT_EQ(parent.Count(), 5u);

  UIWidget* a = parent.FindChild("a");
  // With false the child is unlinked but lives on, and it even keeps its parent pointer. That
  // pointer does not mean it is still listed, so the second removal fails.
  EXPECT_TRUE(parent.RemoveChild(a, false));
  EXPECT_EQ(a->GetParent(), &parent);
  EXPECT_FALSE(parent.RemoveChild(a, true));
  // After an unlinking without deletion the caller has to free the widget.
  delete a;
  // With true the parent deletes the child, and the caller must not.
  EXPECT_TRUE(parent.RemoveChild(parent.FindChild("d"), true));
  EXPECT_EQ(WidgetChildNames(parent), (std::vector<std::string>{"c", "b", "e"}));
}

TEST_F(UIWidgetTest, TheLoaderDropsAChildWhoseNameASiblingHasAndOneThatIsNotATable) {
  // The warnings are given while the panel is being built, so the capture has to start first.
  LogCapture log;
  std::unique_ptr<UIWidget> panel = Build(
      "{ Name = 'p', Children = { { Name = 'x', Text = 'first' }, { Name = 'X', Text = 'second' },"
      "  5, { Name = 'y' } } }");
  // A bad entry costs only itself: "y" stands after both of them and is still loaded.
  EXPECT_EQ(WidgetChildNames(*panel), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(panel->FindChild("X")->GetSourceText(), "first");
  EXPECT_EQ(log.Count(MSG_WARNING, "Unable to add child X to p"), 1);
  EXPECT_EQ(log.Count(MSG_WARNING, "Unable to create child!"), 1);
}

TEST_F(UIWidgetTest, RenameMovesAListedWidgetToTheEndUnlessASiblingHasTheName) {
  std::unique_ptr<UIWidget> panel = Build("{ Name = 'p', Children = { { Name = 'a' }, { Name = 'b' } } }");
  UIWidget* a = panel->FindChild("a");
  EXPECT_TRUE(a->Rename("z"));
  // The renamed widget leaves its place and joins again at the end. Since later children are drawn
  // on top and get presses first, a rename can change both.
  EXPECT_EQ(WidgetChildNames(*panel), (std::vector<std::string>{"b", "z"}));
  // The comparison ignores case, so "B" clashes with "b". A refusal leaves the old name and the
  // list as they were.
  EXPECT_FALSE(a->Rename("B"));
  EXPECT_EQ(a->GetName(), "z");
  EXPECT_EQ(panel->FindChild("b")->GetName(), "b");
}

TEST_F(UIWidgetTest, FindWidgetSearchesDepthFirstIgnoringCase) {
  std::unique_ptr<UIWidget> panel = Build(
      "{ Name = 'root', Children = {"
      "  { Name = 'left', Children = { { Name = 'deep', Children = { { Name = 'Target', Text = 'deep' } } } } },"
      "  { Name = 'target', Text = 'shallow' } } }");
  for (const char* name : {"target", "TARGET", "tArGeT"}) {
    // The branch under "left" is searched to its bottom before the next sibling, so the deeper
    // "Target" wins over the "target" that is nearer to the root.
    UIWidget* found = panel->FindWidget(name);
    ASSERT_NE(found, nullptr) << name;
    EXPECT_EQ(found->GetSourceText(), "deep");
  }
  // The search begins with the widget it is called on.
  EXPECT_EQ(panel->FindWidget("ROOT"), panel.get());
  EXPECT_EQ(panel->FindWidgetF("%s", "Deep"), panel->FindChild("left")->FindChild("deep"));
  EXPECT_EQ(panel->FindWidget("missing"), nullptr);
  // A widget with that name exists but is not a slider, and a null pointer is safer than a wrong
  // cast.
  EXPECT_EQ(panel->FindSlider("target"), nullptr);
  EXPECT_EQ(panel->FindChild("left")->FindChild("deep")->GetRoot(), panel.get());
}

TEST_F(UIWidgetTest, RotationIsKeptInAFullTurn) {
  UIWidget widget(nullptr, "w");
  // Whole turns are taken off or added: 725 - 2 × 360 = 5 and -30 + 360 = 330. 360 itself becomes
  // 0, so the upper end is not part of the range.
  const std::pair<float, float> cases[] = {{-30.0f, 330.0f}, {725.0f, 5.0f}, {360.0f, 0.0f}, {90.0f, 90.0f}};
  for (const auto& [given, stored] : cases) {
    widget.SetRotation(given);
    EXPECT_FLOAT_EQ(widget.GetRotation(), stored) << given;
    // The text box keeps its own copy of the angle, which has to follow.
    EXPECT_FLOAT_EQ(widget.GetTextBox().GetRotation(), stored);
  }
}

TEST_F(UIWidgetTest, SetPosMovesTheTextAndEveryChildButFloatingOnes) {
  std::unique_ptr<UIWidget> panel = Build(
      "{ Name = 'p', Pos = { 0.1, 0.1 }, Size = { 0.5, 0.5 }, Children = {"
      "  { Name = 'child', Pos = { 0.1, 0.1 }, Size = { 0.1, 0.1 },"
      "    Children = { { Name = 'grandchild', Pos = { 0.05, 0 }, Size = { 0.01, 0.01 } } } },"
      "  { Name = 'floating', Pos = { 0.2, 0.2 }, Size = { 0.1, 0.1 }, Floating = 1 } } }");
  // The panel moves by 0.2 on both axes. The child goes from 0.2 to 0.4 and the grandchild's x
  // from 0.25 to 0.45, while the floating widget stays at 0.3, the sum of 0.1 and 0.2 from
  // loading.
  panel->SetPos(Vec2(0.3f, 0.3f));
  ExpectVec(panel->GetTextBox().GetBoxPosition(), 0.3f, 0.3f);
  ExpectVec(panel->FindWidget("child")->GetAbsolutePos(), 0.4f, 0.4f);
  ExpectVec(panel->FindWidget("grandchild")->GetAbsolutePos(), 0.45f, 0.4f);
  ExpectVec(panel->FindWidget("floating")->GetAbsolutePos(), 0.3f, 0.3f);
  ExpectVec(panel->FindWidget("child")->GetTextBox().GetBoxPosition(), 0.4f, 0.4f);
}

TEST_F(UIWidgetTest, MovingUnderTheStillPointerChangesTheMouseStateAndFiresItsEvents) {
  std::unique_ptr<UIWidget> widget = Build(
      "{ Name = 'w', Size = { 0.1, 0.1 }, mouse_over = 'Over()', mouse_off = 'Off()' }");
  // The pointer rests at 0.55, 0.55 and the widget still covers 0 to 0.1, so nothing is hovered
  // yet.
  MovePointer(Vec2(0.55f, 0.55f));
  // The widget now covers 0.5 to 0.6 and comes to lie under the pointer. No mouse move is sent;
  // the change of position itself has to check for it.
  widget->SetPos(Vec2(0.5f, 0.5f));
  EXPECT_EQ(widget->GetMouseState(), UIWidget::kMouseOver);
  widget->SetPos(Vec2(0.0f, 0.0f));
  EXPECT_EQ(widget->GetMouseState(), UIWidget::kMouseOff);
  EXPECT_EQ(consoleLines_, (std::vector<std::string>{"Over()", "Off()"}));
}

// --- Copies ------------------------------------------------------------------------------------------

TEST_F(UIWidgetTest, ClonesAreNumberedFromZeroAndCopyExactlyTheSharedFields) {
  std::unique_ptr<UIWidget> panel = Build(
      "{ Name = 'p', Pos = { 0.1, 0.1 }, Children = { { Name = 'source', Pos = { 0.1, 0.2 }, Size = { -0.2, 0.1 },"
      "  UV1 = { 0, 0.5 }, Rotation = 10, Color = { 1, 0, 0, 1 }, Tip = 'tip', CanDrag = 1, BlockAll = 1,"
      "  Next = 'n', Text = 'words', Visible = 0, Floating = 1, ClickSound = 'c', Cursor = 'hand',"
      "  FitText = 1, Tiled = 1, SnapToHorz = 'left', MouseOff = 'ui/button.png', Additive = 1,"
      "  FontAnimOver = 'bounce', lmb_click = 'Click()' } } }");
  UIWidget* source = panel->FindChild("source");
  int calls = 0;
  source->SetEventCallback(UIWidget::kEventLmbRelease, [&](int, UIWidget* from) {
    // The callback is copied with the clone and must be handed the clone, not the widget it was
    // first set on.
    EXPECT_NE(from, source);
    ++calls;
  });

  std::unique_ptr<UIWidget> clone = source->Clone();
  EXPECT_EQ(clone->GetName(), "Clone_0");
  // This clone is destroyed at the end of the statement, but its number stays used up.
  EXPECT_EQ(source->Clone()->GetName(), "Clone_1");
  // The clone points to the source's parent without being in that parent's list, so a search from
  // the panel does not find it and the caller owns it.
  EXPECT_EQ(clone->GetParent(), panel.get());
  EXPECT_EQ(panel->FindChild("Clone_0"), nullptr);
  // Copied.
  EXPECT_EQ(clone->GetAbsolutePos(), source->GetAbsolutePos());
  EXPECT_EQ(clone->GetSize(), source->GetSize());
  EXPECT_EQ(clone->GetUV1(), source->GetUV1());
  EXPECT_FLOAT_EQ(clone->GetRotation(), 10.0f);
  EXPECT_EQ(clone->GetColor(), 0xFFFF0000u);
  EXPECT_EQ(clone->GetTip(), "tip");
  EXPECT_TRUE(clone->IsDraggable());
  EXPECT_TRUE(clone->GetBlockAll());
  EXPECT_EQ(clone->GetNext(), "n");
  EXPECT_EQ(clone->GetSourceText(), "words");
  // The text box holds a pointer to its widget. A plain copy would leave it pointing at the
  // source.
  EXPECT_EQ(clone->GetTextBox().GetOwner(), clone.get());
  EXPECT_EQ(clone->GetTextAnimation(UIWidget::kMouseOver), "bounce");
  EXPECT_EQ(clone->GetHandler(UIWidget::kEventLmbClick), "Click()");
  const ui::UISprite& image = clone->GetImage(UIWidget::kImageOff);
  EXPECT_EQ(UIWidget::GetImageName(image), "ui/button.png");
  EXPECT_TRUE(image.IsAdditive());
  EXPECT_EQ(image.GetUV1(), Vec2(0.0f, 0.5f));
  // The clone has an image object of its own, so changing one widget's picture leaves the other's
  // alone.
  EXPECT_NE(&image, &source->GetImage(UIWidget::kImageOff));
  // Fires on the clone alone; the source was never fired, so the one call counted is the copy's.
  EXPECT_TRUE(clone->FireEvent(UIWidget::kEventLmbRelease));
  EXPECT_EQ(calls, 1);
  // Not copied.
  EXPECT_TRUE(clone->IsVisible());
  EXPECT_FALSE(clone->IsFloating());
  EXPECT_EQ(clone->GetClickSound(), "");
  EXPECT_EQ(clone->GetCursor(), "");
  EXPECT_FALSE(clone->GetFitText());
  EXPECT_FALSE(clone->IsTiled());
  // The size was copied as a positive value, so the clone covers the same area but is not
  // mirrored.
  EXPECT_FALSE(clone->IsFlippedH());
  EXPECT_EQ(clone->GetSnapH(), UIWidget::kSnapNone);
  // The position from loading is not taken over, even though the current position is.
  ExpectVec(clone->GetLoadedPos(false, false), 0.0f, 0.0f);
}

TEST_F(UIWidgetTest, CloneTreeCopiesEveryChildUnderItsOwnName) {
  std::unique_ptr<UIWidget> panel = Build(
      "{ Name = 'p', Children = { { Name = 'a', Children = { { Name = 'b', Text = 'deep' } } },"
      "  { Name = 'c' } } }");
  std::unique_ptr<UIWidget> copy = panel->CloneTree();
  // The root alone gets a clone name. The children keep theirs, which is possible because they
  // live under a different parent.
  EXPECT_EQ(copy->GetName(), "Clone_0");
  EXPECT_EQ(WidgetChildNames(*copy), (std::vector<std::string>{"a", "c"}));
  UIWidget* b = copy->FindWidget("b");
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b, panel->FindWidget("b"));
  EXPECT_EQ(b->GetSourceText(), "deep");
  // The copied child must lead up to the copy, not to the panel it came from.
  EXPECT_EQ(b->GetRoot(), copy.get());
  // The source tree is untouched.
  EXPECT_EQ(WidgetChildNames(*panel), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(WidgetChildNames(*panel->FindChild("a")), std::vector<std::string>{"b"});
}

// --- Drawing -----------------------------------------------------------------------------------------

TEST_F(UIWidgetTest, AWidgetDrawsItsImageThenItsTextThenItsChildren) {
  AddTestFont();
  std::unique_ptr<UIWidget> panel = Build(
      "{ Name = 'p', Size = { 0.5, 0.5 }, MouseOff = 'ui/panel.png', Font = 'Test', Text = 'ab',"
      "  Children = { { Name = 'c', Size = { 0.1, 0.1 }, MouseOff = 'ui/button.png' },"
      "               { Name = 'hidden', Visible = 0, MouseOff = 'ui/over.png' } } }");
  // Throws away draws recorded while the panel was built, so that the list below is this Render
  // alone.
  graphics_.Clear();
  ui::UIManager::Instance().ResetDrawnCounts();
  EXPECT_TRUE(panel->Render(false));
  EXPECT_EQ(DrawnTextures(), (std::vector<std::string>{"ui/panel.png", "fonts/test.png", "ui/button.png"}));
  // The panel and "c"; the hidden child is not counted.
  EXPECT_EQ(ui::UIManager::Instance().GetDrawnWidgetCount(), 2);

  // Hidden and dragged widgets draw only when forced.
  panel->SetVisible(false);
  graphics_.Clear();
  EXPECT_FALSE(panel->Render(false));
  EXPECT_TRUE(graphics_.Draws().empty());
  panel->SetVisible(true);
  // A dragged widget is skipped in the normal pass and waits for a forced draw.
  ui::UIManager::Instance().SetDraggedWidget(panel.get());
  EXPECT_FALSE(panel->Render(false));
  EXPECT_TRUE(panel->Render(true));
  // The panel's image, its text, "c" and the hidden child make four. The refused Render before it
  // added none.
  EXPECT_EQ(DrawnTextures().size(), 4u);  // the forced draw reaches the hidden child too
}

TEST_F(UIWidgetTest, TheImageFollowsTheMouseStateAndAnInactiveWidgetShowsItsDisabledImage) {
  std::unique_ptr<UIWidget> full = Build(
      "{ Name = 'full', MouseOff = 'ui/button.png', MouseOver = 'ui/over.png',"
      "  MouseClick = 'ui/click.png', DisabledImg = 'ui/disabled.png' }");
  std::unique_ptr<UIWidget> bare = Build("{ Name = 'bare', MouseOff = 'ui/button.png' }");
  // Draws the widget once and gives the texture of its first draw, or an empty string if nothing
  // was drawn.
  const auto drawn = [this](UIWidget& widget) {
    graphics_.Clear();
    widget.Render(false);
    return graphics_.Draws().empty() ? std::string() : graphics_.Draws()[0].texture;
  };
  EXPECT_EQ(drawn(*full), "ui/button.png");
  full->SetMouseState(UIWidget::kMouseOver);
  EXPECT_EQ(drawn(*full), "ui/over.png");
  full->SetMouseState(UIWidget::kMousePressed);
  EXPECT_EQ(drawn(*full), "ui/click.png");
  full->SetActive(false);
  EXPECT_EQ(drawn(*full), "ui/disabled.png");
  bare->SetMouseState(UIWidget::kMouseOver);
  // There is no over image, so the normal one stands in. The same happens below for the disabled
  // image.
  EXPECT_EQ(drawn(*bare), "ui/button.png");
  bare->SetActive(false);
  // Switching a widget off also ends its hover, or it would wake up later still looking hovered.
  EXPECT_EQ(bare->GetMouseState(), UIWidget::kMouseOff);
  EXPECT_EQ(drawn(*bare), "ui/button.png");
  full->SetActive(true);
  // The forced flag beats the mouse state: the state is set to off on the next line and the over
  // image is drawn all the same.
  full->SetForcedOver(true);
  full->SetMouseState(UIWidget::kMouseOff);
  EXPECT_EQ(drawn(*full), "ui/over.png");
}

TEST_F(UIWidgetTest, ATiledWidgetRepeatsItsImageAtItsNativeSizeAndAFlippedOneSwapsItsUVs) {
  std::unique_ptr<UIWidget> tiled = Build(
      "{ Name = 't', Pos = { 0.1, 0.1 }, Size = { 0.25, 0.1 }, Tiled = 1, MouseOff = 'ui/button.png' }");
  graphics_.Clear();
  tiled->Render(false);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  const std::vector<ScreenVertex>& vertices = graphics_.Draws()[0].vertices;
  // The widget is 250 pixels wide, which takes tiles of 100, 100 and 50, with six vertices for
  // each.
  ASSERT_EQ(vertices.size(), 18u);  // three tiles of 100 × 50 pixels, the last one cut to 50
  ExpectQuadBox(QuadBoundsOf(vertices, 0, false), 100, 50, 200, 100, 1.0f);
  // The third tile starts at vertex 12. Its left edge is 100 + 2 × 100 = 300, and it ends with the
  // widget at 350.
  ExpectQuadBox(QuadBoundsOf(vertices, 12, false), 300, 50, 350, 100, 1.0f);

  std::unique_ptr<UIWidget> flipped = Build(
      "{ Name = 'f', Pos = { 0.5, 0 }, Size = { -0.1, 0.1 }, MouseOff = 'ui/button.png' }");
  graphics_.Clear();
  flipped->Render(false);
  // Drawn twice on purpose: if the swap changed the stored corners, the second draw would swap
  // them back.
  flipped->Render(false);
  for (const RecordingGraphics::Draw& draw : graphics_.Draws()) {
    // The left edge shows the right of the texture.
    const ScreenVertex* left = &draw.vertices[0];
    // Looks for the leftmost vertex instead of relying on the order of the vertices in the quad.
    for (const ScreenVertex& vertex : draw.vertices) {
      if (vertex.x < left->x) left = &vertex;
    }
    EXPECT_GT(left->u, 0.5f);
  }
}

TEST_F(UIWidgetTest, ACachedWidgetDrawsIntoAPooledTargetOfPowerOfTwoSizeAndShowsItsCacheRectangle) {
  std::vector<std::string> calls;
  RecordingImageCache cache(&calls);
  // The next powers of two above 200 and 50 are 256 and 64.
  cache.Create(256, 64, 32);
  auto pool = std::make_unique<FakeImageCachePool>(&calls);
  // The graphics object takes over the pool two lines below, so the test keeps a plain pointer to
  // read what the widget asked for.
  FakeImageCachePool* fakePool = pool.get();
  fakePool->lent = &cache;
  graphics_.SetImageCachePool(std::move(pool));

  // 200 × 50 pixels.
  std::unique_ptr<UIWidget> widget = Build(
      "{ Name = 'w', Pos = { 0.3, 0.4 }, Size = { 0.2, 0.1 }, MouseOff = 'ui/button.png' }");
  widget->SetCacheMode(true);
  // Parts outside the widget are cut off. The rectangle asked for runs from 0.5, -1 to 2, 1, and
  // what remains is the right half, 0.5 to 1 across and the full height.
  widget->SetCacheRect(Vec2(0.5f, -1.0f), Vec2(2.0f, 1.0f));
  graphics_.Clear();
  // The picture is made in Update and not in Render, so a frame has to update before it draws.
  widget->Update(0.01f);
  // Compares just the beginning of the request, so whatever follows the function name is left
  // open.
  EXPECT_EQ(fakePool->lastAcquire.rfind("256x64x32 ui_widget ui::UIWidget::RenderToCache ", 0), 0u)
      << fakePool->lastAcquire;
  EXPECT_EQ(calls, (std::vector<std::string>{"Acquire", "begin", "clear 00FFFFFF", "end"}));
  // Drawn at the cache's origin, then put back.
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  ExpectQuadBox(QuadBoundsOf(graphics_.Draws()[0].vertices, 0, false), 0, 0, 200, 50, 1.0f);
  // The widget is moved to the origin for the time of the drawing. If it were not put back, it
  // would also be shown and hit in the wrong place.
  ExpectVec(widget->GetAbsolutePos(), 0.3f, 0.4f);
  EXPECT_FALSE(g_screen.renderingToCache);

  // Drawing shows the right half of the cached picture over the right half of the widget.
  calls.clear();
  graphics_.Clear();
  // Rendering now binds the target as a texture and draws one quad; the widget's own image is not
  // drawn again.
  EXPECT_TRUE(widget->Render(false));
  EXPECT_EQ(calls, std::vector<std::string>{"bind 0"});
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  const std::vector<ScreenVertex>& quad = graphics_.Draws()[0].vertices;
  // The widget covers 300 to 500 pixels across, and its right half begins at 400.
  ExpectQuadBox(QuadBoundsOf(quad, 0, false), 400, 200, 500, 250, 1.0f);
  // The texture corners are measured against the target and not the widget: 100 to 200 of 256
  // pixels across and 0 to 50 of 64 down.
  ExpectQuadBox(QuadBoundsOf(quad, 0, true), 100.0f / 256, 0, 200.0f / 256, 50.0f / 64, 1e-4f);
  EXPECT_TRUE(widget->HitTest(Vec2(0.45f, 0.45f)));
  // A point in the left half is inside the widget but outside the rectangle that is shown, so it
  // does not count as a hit.
  EXPECT_FALSE(widget->HitTest(Vec2(0.35f, 0.45f)));

  // An empty cache rectangle draws nothing; leaving cache mode gives the target back.
  widget->SetCacheRect(Vec2(0.5f, 0.5f), Vec2(0.5f, 1.0f));
  EXPECT_FALSE(widget->IsCacheRectNonEmpty());
  EXPECT_FALSE(widget->Render(false));
  // Switching the mode off does not return the target by itself; the next Update does, so a widget
  // that is never updated again would keep it.
  widget->SetCacheMode(false);
  calls.clear();
  widget->Update(0.01f);
  EXPECT_EQ(calls, std::vector<std::string>{"Release"});
  EXPECT_EQ(widget->GetRenderCache(), nullptr);
  // The pool points to the cache and the call list, which are locals of this test, so it must be
  // gone before they are.
  graphics_.SetImageCachePool(nullptr);
}

TEST_F(UIWidgetTest, ATextOnlyCachedWidgetTakesTheImageOfItsNearestAncestorWithOne) {
  AddTestFont();
  std::vector<std::string> calls;
  RecordingImageCache cache(&calls);
  auto pool = std::make_unique<FakeImageCachePool>(&calls);
  pool->lent = &cache;
  graphics_.SetImageCachePool(std::move(pool));
  std::unique_ptr<UIWidget> panel = Build(
      "{ Name = 'p', Pos = { 0.1, 0.1 }, Size = { 0.4, 0.4 }, MouseOff = 'ui/panel.png', Children = {"
      "  { Name = 'box', Pos = { 0, 0 }, Size = { 0.4, 0.4 }, Children = {"
      "    { Name = 'label', Pos = { 0.1, 0.1 }, Size = { 0.2, 0.1 }, Font = 'Test', Text = 'ab' } } } } }");
  // Its own 0.1 and the panel's 0.1 put the label at 0.2, 0.2, and its size is 200 by 50 pixels.
  UIWidget* label = panel->FindWidget("label");
  label->SetCacheMode(true);
  label->SetCacheRect(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
  graphics_.Clear();
  // Called directly, since this test is about what goes into the target and not when.
  label->RenderToCache();
  // "box" has no image and is passed over, so the search goes on to the panel. The picture comes
  // first because the text has to lie on top of it.
  EXPECT_EQ(DrawnTextures(), (std::vector<std::string>{"ui/panel.png", "fonts/test.png"}));
  // The panel's image is placed so that the part under the label lands at the cache's origin,
  // and cut to the label's rectangle there.
  ExpectQuadBox(QuadBoundsOf(graphics_.Draws()[0].vertices, 0, false), 0, 0, 200, 50, 1.0f);
  graphics_.SetImageCachePool(nullptr);
}

// --- Text fitting ------------------------------------------------------------------------------------

// The test font's glyphs: "ab" is 24 pixels wide, a space 8, a line 46 pixels high; a glyph
// wider than its box cannot be laid out at all.
TEST_F(UIWidgetTest, FitTextScaleShrinksTheTextIntoTheWidgetWithinItsLimits) {
  AddTestFont();
  std::unique_ptr<UIWidget> widget = Build(
      "{ Name = 'w', Size = { 0.1, 0.1 }, Font = 'Test', BorderSize = { 0, 0 }, Text = 'ab ab ab ab ab' }");
  const float unscaledHeight = widget->GetTextBox().GetTextSize().y;
  // Makes sure there is something to shrink. Five words and four spaces need 5 × 24 + 4 × 8 = 152
  // pixels, more than the 100 available, so the text breaks into lines and gets higher than the
  // widget.
  ASSERT_GT(unscaledHeight, 0.1f);
  const float scale = widget->FitTextScale(0.0f);
  EXPECT_GT(scale, 0.01f);
  EXPECT_LT(scale, 1.0f);
  // The scale is not merely returned, it is also set on the widget.
  EXPECT_FLOAT_EQ(widget->GetFontScale(), scale);
  EXPECT_LT(widget->GetTextBox().GetTextSize().y, unscaledHeight);
  // The argument is the smallest scale allowed. At 0.9 the text still overflows, and the limit
  // wins over the fit.
  EXPECT_FLOAT_EQ(widget->FitTextScale(0.9f), 0.9f);
  // The upper bound of 1 is stronger than the caller's limit.
  EXPECT_FLOAT_EQ(widget->FitTextScale(2.0f), 1.0f);

  widget->SetSize(Vec2(0.0001f, 0.0001f));
  // In a widget of almost no size no scale fits. The search ends at 0.01 and never reaches zero.
  EXPECT_FLOAT_EQ(widget->FitTextScale(0.0f), 0.01f);
  widget->SetSize(Vec2(0.9f, 0.5f));
  widget->SetText("ab");
  // The text would have room to grow, but fitting only shrinks.
  EXPECT_FLOAT_EQ(widget->FitTextScale(0.0f), 1.0f);
  widget->SetText("");
  // An empty text has nothing to measure and must not lead to a scale of zero.
  EXPECT_FLOAT_EQ(widget->FitTextScale(0.0f), 1.0f);
}

TEST_F(UIWidgetTest, WithFitTextSettingATextNeverShrinksItBelowAQuarter) {
  AddTestFont();
  std::unique_ptr<UIWidget> widget = Build(
      "{ Name = 'w', Size = { 0.05, 0.05 }, Font = 'Test', FitText = 1, Text = 'ab ab ab ab ab ab' }");
  // The widget is 50 by 25 pixels and the text has six words, so the fit made while loading runs
  // into its lower limit.
  EXPECT_FLOAT_EQ(widget->GetFontScale(), 0.25f);
  // The quarter is SetText's floor: unasked, the text would shrink further.
  EXPECT_LT(widget->FitTextScale(0.0f), 0.25f);
  widget->SetSize(Vec2(0.2f, 0.2f));
  // SetText fits afresh. The shorter text in the larger widget gets a larger scale again, so an
  // earlier shrink does not stick.
  widget->SetText("ab ab");
  EXPECT_GT(widget->GetFontScale(), 0.25f);
  EXPECT_LE(widget->GetFontScale(), 1.0f);
}

TEST_F(UIWidgetTest, FitTextSizesOneDimensionToTheTextAndItsMargins) {
  AddTestFont();
  std::unique_ptr<UIWidget> widget =
      Build("{ Name = 'w', Size = { 0.9, 0.9 }, Font = 'Test', BorderSize = { 0.01, 0.02 }, Text = 'ab' }");
  widget->FitText(true);
  EXPECT_NEAR(widget->GetSize().x, 0.9f, 1e-6f);
  // With true the width is kept and the height follows the text. The margin of 0.02 counts twice,
  // at the top and at the bottom, which makes 0.04.
  EXPECT_NEAR(widget->GetSize().y, widget->GetTextBox().GetTextSize().y + 0.04f, 1e-5f);
  widget->FitText(false);
  // With false the width is fitted instead, again with the margin on both sides: 2 × 0.01. For the
  // 24 pixels of "ab" that is about 0.044.
  EXPECT_NEAR(widget->GetSize().x, widget->GetTextBox().GetTextSize().x + 0.02f, 1e-5f);
  EXPECT_LT(widget->GetSize().x, 0.1f);
}

// --- Assets ------------------------------------------------------------------------------------------

TEST_F(UIWidgetTest, CollectAssetsCountsUsesByVisibleAndByHiddenWidgets) {
  graphics_.AddImage("ui/a.png", 8, 8);
  graphics_.AddImage("ui/b.png", 8, 8);
  graphics_.AddImage("ui/c.png", 8, 8);
  std::unique_ptr<UIWidget> panel = Build(
      "{ Name = 'p', MouseOff = 'ui/a.png', Children = {"
      "  { Name = 'shown', MouseOff = 'ui/a.png', MouseOver = 'ui/b.png' },"
      "  { Name = 'hidden', Visible = 0, MouseOff = 'ui/a.png', MouseClick = 'ui/c.png', Children = {"
      "    { Name = 'inside', MouseOff = 'ui/c.png' } } } } }");
  UIWidget::AssetCatalog catalogue;
  // The second argument says whether the tree already lies under something hidden. It is passed on
  // from parent to child.
  panel->CollectAssets(catalogue, false);
  ASSERT_EQ(catalogue.Count(), 3u);
  // The panel and "shown" use this image openly, and "hidden" uses it once more out of sight.
  EXPECT_EQ(catalogue.Find("ui/a.png")->visible, 2);
  EXPECT_EQ(catalogue.Find("ui/a.png")->hidden, 1);
  // Paths are looked up without regard to case.
  EXPECT_EQ(catalogue.Find("UI/B.PNG")->visible, 1);
  EXPECT_EQ(catalogue.Find("ui/b.png")->hidden, 0);
  EXPECT_EQ(catalogue.Find("ui/c.png")->visible, 0);
  // "inside" is visible by its own flag but lies under a hidden parent, so its use counts as
  // hidden along with the parent's.
  EXPECT_EQ(catalogue.Find("ui/c.png")->hidden, 2);

  UIWidget::AssetCatalog asHidden;
  panel->CollectAssets(asHidden, true);
  // The same three uses as before, now all on the hidden side because the caller declared the
  // whole tree hidden.
  EXPECT_EQ(asHidden.Find("ui/a.png")->hidden, 3);
  EXPECT_EQ(asHidden.Find("ui/a.png")->visible, 0);
}

// --- Life cycle --------------------------------------------------------------------------------------

TEST_F(UIWidgetTest, PostLoadLinksTheNextWidgetBackAndRegistersWithTheLocalisationTable) {
  // The entry has to exist before PostLoad, which looks for the widget's name in the table and
  // fills the entry in.
  ui::UILocalization::Instance().Add("first");
  std::unique_ptr<UIWidget> panel = Build(
      "{ Name = 'p', Children = { { Name = 'first', Next = 'second', Font = 'Big', FontScale = 0.5 },"
      "  { Name = 'second' } } }");
  panel->PostLoad();
  // "second" names nobody itself; the back link comes from the Next of "first".
  EXPECT_EQ(panel->FindChild("second")->GetPrevious(), "first");
  const ui::UILocSet* set = ui::UILocalization::Instance().Find("FIRST");
  EXPECT_EQ(set->widget, panel->FindChild("first"));
  // The font and scale of the design are stored in the table beside the widget.
  EXPECT_EQ(set->designFont, "Big");
  EXPECT_FLOAT_EQ(set->designScale, 0.5f);
  panel.reset();
  // The entry outlives the panel, so a dying widget has to clear its pointer there or the table
  // would lead to freed memory.
  EXPECT_EQ(set->widget, nullptr);
}

TEST_F(UIWidgetTest, DestructionIsAnnouncedAndTheDraggedReferenceDropped) {
  struct Listener {
    std::vector<std::string> destroyed;
    static void OnDestroyed(UIWidget* widget, void* listener, void*) {
      // The name is read while the widget is being destroyed, so the announcement has to come
      // while it still has one.
      static_cast<Listener*>(listener)->destroyed.push_back(widget->GetName());
    }
  } listener;
  ui::UIManager& manager = ui::UIManager::Instance();
  manager.GetWidgetNotifier(ui::UIManager::kWidgetDestroyedNotifier)->SetListener(&listener, &Listener::OnDestroyed, nullptr);
  std::unique_ptr<UIWidget> panel = Build("{ Name = 'p', Children = { { Name = 'c' } } }");
  // A child and not the panel is dragged, which shows that the reference is also dropped for a
  // widget deleted through its parent.
  manager.SetDraggedWidget(panel->FindChild("c"));
  panel.reset();
  // The listener is a local object, so it has to leave the shared notifier. That may happen only
  // after the panel is gone, or the announcements would be missed.
  manager.GetWidgetNotifier(ui::UIManager::kWidgetDestroyedNotifier)->RemoveListener(&listener);
  // The panel is announced before its child.
  EXPECT_EQ(listener.destroyed, (std::vector<std::string>{"p", "c"}));
  EXPECT_EQ(manager.GetDraggedWidget(), nullptr);
}

TEST_F(UIWidgetTest, AnEventRunsItsCallbackOrElseItsHandlerTextThroughTheConsole) {
  std::unique_ptr<UIWidget> widget =
      Build("{ Name = 'w', on_load = 'Loaded()', lmb_click = 'Click()', lmb_release = 'Release()' }");
  // The on_load text runs while the widget is being built, before the test has called anything on
  // it.
  EXPECT_EQ(consoleLines_, std::vector<std::string>{"Loaded()"});
  std::vector<std::string> seen;
  widget->SetEventCallback(UIWidget::kEventLmbRelease, [&](int event, UIWidget* from) {
    seen.push_back(std::to_string(event) + " " + from->GetName());
  });
  // The callback takes the place of the handler text, so "Release()" never reaches the console.
  EXPECT_TRUE(widget->FireEvent(UIWidget::kEventLmbRelease));
  EXPECT_TRUE(widget->FireEvent(UIWidget::kEventLmbClick));
  // Neither a callback nor a text is set for this event, so it is not handled.
  EXPECT_FALSE(widget->FireEvent(UIWidget::kEventRmbClick));
  // One past the last event: the number must be refused before it is used as an index.
  EXPECT_FALSE(widget->FireEvent(UIWidget::kEventCount));
  EXPECT_EQ(seen, std::vector<std::string>{"14 w"});
  EXPECT_EQ(consoleLines_, (std::vector<std::string>{"Loaded()", "Click()"}));
}

TEST_F(UIWidgetTest, ACallbackMayRebindItsOwnEvent) {
  UIWidget widget(nullptr, "w");
  int calls = 0;
  widget.SetEventCallback(14, [&](int, UIWidget* self) {
    ++calls;
    // This removes the function while it is still running. FireEvent has to keep it alive until it
    // returns, or the captured variables would vanish under it.
    self->SetEventCallback(14, nullptr);
  });
  EXPECT_TRUE(widget.FireEvent(14));
  // The removal is effective at once: the second event finds nothing to run, and the count stays
  // at one.
  EXPECT_FALSE(widget.FireEvent(14));
  EXPECT_EQ(calls, 1);
}

}  // namespace
