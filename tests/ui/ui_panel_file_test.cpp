// Panel files and the widget factory: LoadPanel's cases and messages, the remembered failures,
// panels by name, the kinds by name, the tips panel and platform variants.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/log.h"
#include "tests/support/fake_ui_host.h"
#include "tests/support/log_capture.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_manager.h"
#include "ui/ui_version_replacer.h"
#include "ui/ui_widget.h"

namespace {

using ui::UIManager;
using ui::UIWidget;

// Lists direct children in order and does not descend, so grandchildren need a call of their own.
std::vector<std::string> ChildNames(const UIWidget& widget) {
  std::vector<std::string> names;
  for (const UIWidget* child : widget) names.push_back(child->GetName());
  return names;
}

// A kind class standing in for one not built yet: it only carries its kind id.
template <int KindId>
class StandInKind : public UIWidget {
 public:
  // The kind is a template argument, so each id gives a distinct class that MakeWidget can build
  // from a parent alone. GetType() then tells which creator ran.
  explicit StandInKind(UIWidget* parent) : UIWidget(parent) { SetKind(KindId); }
};

class PanelFileTest : public WidgetTest {
 protected:
  // The manager is a singleton that keeps its loaded panels and failed names between calls. A test
  // that wants the same panel read afresh calls Reset() in between.
  UIManager& manager_ = UIManager::Instance();
};

// --- LoadPanel cases ---------------------------------------------------------------------------

struct LoadCase {
  const char* what;
  const char* file;
  const char* contents;  // null: no file
  // True expects a panel that the manager then owns up to in HasPanel; false expects null.
  bool loads;
  int level;
  // Has to appear together with the level above and the "ui_manager" source, on failure and
  // success alike.
  const char* message;
};

TEST_F(PanelFileTest, LoadPanelAnswersAndLogsEachCase) {
  const LoadCase cases[] = {
      {"empty name", "", nullptr, false, MSG_ERROR, "Unable to load empty UI file!"},
      {"missing file", "ui/missing.ui", nullptr, false, MSG_ERROR, "Unable to load UI panel ui/missing.ui!"},
      {"broken Lua", "ui/broken.ui", "Panel = { Name = 'broken', ", false, MSG_ERROR,
       "Unable to load UI panel ui/broken.ui!"},
      {"failing script", "ui/failing.ui", "error('no panel today')", false, MSG_ERROR,
       "Unable to load UI panel ui/failing.ui!"},
      {"no Panel", "ui/nopanel.ui", "Other = { Name = 'x' }", false, MSG_ERROR,
       "Unable to load UI panel ui/nopanel.ui!"},
      {"Panel not a table", "ui/number.ui", "Panel = 5", false, MSG_ERROR, "Unable to load UI panel ui/number.ui!"},
      {"a panel", "ui/main.ui", "Panel = { Name = 'main', Size = { 0.5, 0.5 } }", true, MSG_LOAD,
       "UI panel main loaded from file ui/main.ui"},
  };
  // The cases use different file names because a failed name is remembered and would spoil a later
  // case. The log capture is made anew on each pass, so a message from an earlier case cannot
  // satisfy the check.
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.contents) dir_.Write(c.file, c.contents);
    LogCapture log;
    UIWidget* panel = manager_.LoadPanel(c.file);
    EXPECT_EQ(c.loads, panel != nullptr);
    EXPECT_TRUE(log.HasMessage(c.level, "ui_manager", c.message));
    // A failed file is remembered; the empty name is not a file.
    EXPECT_EQ(!c.loads && *c.file != '\0', manager_.GetInvalidPanels().HasEntry(c.file));
    if (c.loads) {
      EXPECT_TRUE(manager_.HasPanel(panel));
      EXPECT_EQ(c.file, panel->GetSourceFile());
    }
  }
}

TEST_F(PanelFileTest, AFailedFileIsNotTriedOrLoggedAgain) {
  dir_.Write("ui/late.ui", "Panel = ");
  EXPECT_EQ(nullptr, manager_.LoadPanel("ui/late.ui"));
  // Mended on disk: the name stays failed for the rest of the run.
  dir_.Write("ui/late.ui", "Panel = { Name = 'late' }");
  // Capturing starts after the first failure, so an empty log means that the repeated calls stayed
  // silent.
  LogCapture log;
  // The different case checks that failed names are matched without regard to case.
  EXPECT_EQ(nullptr, manager_.LoadPanel("UI/Late.ui"));
  EXPECT_EQ(nullptr, manager_.LoadPanel("ui/late.ui"));
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(nullptr, manager_.FindPanel("late"));
}

TEST_F(PanelFileTest, APanelNameLoadsOnce) {
  dir_.Write("ui/first.ui", "Panel = { Name = 'Shared', Children = { { Name = 'from_first' } } }");
  dir_.Write("ui/second.ui", "Panel = { Name = 'SHARED', Children = { { Name = 'from_second' } } }");
  LogCapture log;
  UIWidget* first = manager_.LoadPanel("ui/first.ui");
  ASSERT_NE(nullptr, first);
  // The file changed in between: the panel loaded first is the answer.
  dir_.Write("ui/first.ui", "Panel = { Name = 'Shared', Children = { { Name = 'changed' } } }");
  // The loaded panel is returned even though its file now describes another child, so callers keep
  // valid contents and pointers from the first load.
  EXPECT_EQ(first, manager_.LoadPanel("ui/first.ui"));
  // A different file whose panel Name differs just in case also yields the first panel; its child
  // from_second never appears, and the success message is logged once.
  EXPECT_EQ(first, manager_.LoadPanel("ui/second.ui"));
  EXPECT_EQ(1u, manager_.GetPanels().size());
  EXPECT_EQ(std::vector<std::string>{"from_first"}, ChildNames(*first));
  EXPECT_EQ(1, log.Count("loaded from file"));
}

TEST_F(PanelFileTest, EveryLoadCallsThePanelLoadCallbackFirst) {
  int calls = 0;
  // The lambda captures nothing so that it can be a plain function pointer; the counter travels
  // through the void pointer instead.
  manager_.SetPanelLoadCallback([](void* count) { ++*static_cast<int*>(count); }, &calls);
  dir_.Write("ui/one.ui", "Panel = { Name = 'one' }");
  // The count of four includes the calls that produce no panel: an empty name, a missing file, the
  // same file once it is remembered as failed, and then one that loads.
  manager_.LoadPanel("");
  manager_.LoadPanel("ui/absent.ui");
  manager_.LoadPanel("ui/absent.ui");
  manager_.LoadPanel("ui/one.ui");
  EXPECT_EQ(4, calls);
}

TEST_F(PanelFileTest, NestedChildrenLoadInOrderAndABrokenChildIsSkipped) {
  dir_.Write("ui/nested.ui",
             "Panel = { Name = 'nested', Next = 'b', Children = {\n"
             "  { Name = 'a', Children = { { Name = 'a1' }, { Name = 'a2', Children = { { Name = 'a2x' } } } } },\n"
             "  5,\n"
             "  { Name = 'b', Type = 'Widget' },\n"
             "} }");
  LogCapture log;
  UIWidget* panel = manager_.LoadPanel("ui/nested.ui");
  ASSERT_NE(nullptr, panel);
  // The bare 5 in the list is not a table, so it is dropped with a warning while b, which comes
  // after it, still loads.
  EXPECT_EQ((std::vector<std::string>{"a", "b"}), ChildNames(*panel));
  EXPECT_EQ((std::vector<std::string>{"a1", "a2"}), ChildNames(*panel->FindWidget("a")));
  // FindWidget looks through all descendants: a2x sits three levels below the panel, under a and
  // then a2.
  ASSERT_NE(nullptr, panel->FindWidget("a2x"));
  EXPECT_EQ(panel->FindWidget("a2"), panel->FindWidget("a2x")->GetParent());
  EXPECT_TRUE(log.HasMessage(MSG_WARNING, "ui_widget", "Unable to create child!"));
  // PostLoad ran over the finished panel: "b" knows who names it as next.
  EXPECT_EQ("nested", panel->FindWidget("b")->GetPrevious());
}

// --- The widget factory ------------------------------------------------------------------------

TEST_F(PanelFileTest, KindNamesIgnoreCaseAndUnknownKindsArePlainWidgets) {
  ScopedWidgetKinds kinds;
  ASSERT_TRUE(kinds.Register(UIWidget::kKindScrollList, &UIManager::MakeWidget<StandInKind<UIWidget::kKindScrollList>>));
  UIWidget parent;
  for (const char* type : {"ScrollList", "SCROLLLIST", "scrolllist"}) {
    std::unique_ptr<UIWidget> widget = manager_.CreateWidget(&parent, type);
    EXPECT_EQ(UIWidget::kKindScrollList, widget->GetType()) << type;
    EXPECT_EQ(&parent, widget->GetParent());
    // CreateWidget picks the class and sets the parent, but reads no description, so the name is
    // still empty.
    EXPECT_EQ("", widget->GetName());
  }
  // An unknown or empty type does not give null: the caller receives a plain widget, so a misspelt
  // type in a panel file loads without its special behaviour.
  for (const char* type : {"Widget", "partsys", "flash", "nosuchkind", ""}) {
    EXPECT_EQ(UIWidget::kKindWidget, manager_.CreateWidget(nullptr, type)->GetType()) << type;
  }
  // "flash" and "partsys" have names but never a class.
  EXPECT_FALSE(kinds.Register(UIWidget::kKindPartSys, &UIManager::MakeWidget<StandInKind<UIWidget::kKindPartSys>>));
  EXPECT_FALSE(kinds.Register(UIWidget::kKindFlash, &UIManager::MakeWidget<StandInKind<UIWidget::kKindFlash>>));
  EXPECT_EQ(UIWidget::kKindWidget, manager_.CreateWidget(nullptr, "partsys")->GetType());

  // The same lookup reached from a description: Type selects the class, and leaving it out gives a
  // plain widget.
  std::unique_ptr<UIWidget> loaded = Build("{ Name = 'list', Type = 'ScrollList', Size = { 0.2, 0.2 } }");
  EXPECT_EQ(UIWidget::kKindScrollList, loaded->GetType());
  EXPECT_EQ(UIWidget::kKindWidget, Build("{ Name = 'plain' }")->GetType());
}

// The kinds of the panel files with their ids.
struct KindName {
  const char* type;
  int kind;
};
// The ids are spelled out as numbers instead of UIWidget constants, so renumbering a constant by
// accident shows up here. Ids 7 and 10 have no row, and the names flash and partsys are checked
// separately.
constexpr KindName kKinds[] = {
    {"widget", 0},      {"slider", 2},       {"verslider", 3},   {"progress", 1},   {"dropdown", 4},
    {"checkbox", 6},    {"part2d", 11},      {"banner", 12},     {"multiline", 5},  {"graph", 14},
    {"polyline", 15},   {"movie", 9},        {"calendar", 13},   {"flexeffect", 16}, {"list", 17},
    {"scrolllist", 21}, {"touchscroll", 22}, {"coverflow", 24},  {"biped", 18},     {"drag", 19},
    {"roller", 20},     {"video", 8},        {"dial", 23},       {"autoarrange", 25}, {"stream", 26},
};

// The fold over the comma operator makes one Register call per id, in order. The results are
// ignored because some ids in the range, those of partsys and flash, are refused.
template <int... Kinds>
void RegisterStandIns(ScopedWidgetKinds& kinds, std::integer_sequence<int, Kinds...>) {
  (kinds.Register(Kinds, &UIManager::MakeWidget<StandInKind<Kinds>>), ...);
}

TEST_F(PanelFileTest, EveryKindNameReachesTheCreatorOfItsKind) {
  // What is registered now builds its own kind; the rest are plain widgets until registered.
  for (const KindName& entry : kKinds) {
    // The widget is a temporary that dies at the end of the statement, so the kind is copied out
    // for the comparison.
    const int built = manager_.CreateWidget(nullptr, entry.type)->GetType();
    // A null creator means that the kind is not registered, in which case a plain widget is
    // expected. This lets the check hold whichever kinds are registered at this point.
    EXPECT_EQ(manager_.GetWidgetCreator(entry.kind) ? entry.kind : UIWidget::kKindWidget, built) << entry.type;
  }
  EXPECT_NE(nullptr, manager_.GetWidgetCreator(UIWidget::kKindWidget));

  // With a creator for every kind, each name of the table builds the kind of its id.
  ScopedWidgetKinds kinds;
  // The sequence runs from 0 up to but not including its length, so the + 1 is what brings in
  // kKindStream itself.
  RegisterStandIns(kinds, std::make_integer_sequence<int, UIWidget::kKindStream + 1>());
  for (const KindName& entry : kKinds) {
    EXPECT_EQ(entry.kind, manager_.CreateWidget(nullptr, entry.type)->GetType()) << entry.type;
  }
  // Still plain after the full registration, as these two kinds do not accept a creator.
  EXPECT_EQ(UIWidget::kKindWidget, manager_.CreateWidget(nullptr, "flash")->GetType());
  EXPECT_EQ(UIWidget::kKindWidget, manager_.CreateWidget(nullptr, "partsys")->GetType());
}

TEST_F(PanelFileTest, CreateWidgetFromTableNeedsATable) {
  // A default-constructed LuaObject holds no table. This gives null, unlike an unknown type, which
  // gives a plain widget.
  EXPECT_EQ(nullptr, manager_.CreateWidgetFromTable(luaplus::LuaObject(), nullptr));
}

// --- Tips panel and variants -------------------------------------------------------------------

TEST_F(PanelFileTest, TheTipsPanelAnswersNoneAndHidesItsTips) {
  dir_.Write("ui/tips.ui",
             "Panel = { Name = '_TipsPanel', Children = { { Name = 'tip_a' }, { Name = 'tip_b', Visible = 1 } } }");
  LogCapture log;
  // Null is also the answer for a tips panel that loaded well, so it cannot be read as a failure
  // here. The panel is kept apart from the ordinary ones and has to be fetched with
  // GetTipsPanel().
  EXPECT_EQ(nullptr, manager_.LoadPanel("ui/tips.ui"));
  UIWidget* tips = manager_.GetTipsPanel();
  ASSERT_NE(nullptr, tips);
  EXPECT_TRUE(manager_.GetPanels().empty());
  EXPECT_EQ("ui/tips.ui", tips->GetSourceFile());
  EXPECT_EQ(2u, tips->Count());
  // Hiding overrides the description: tip_b asks for Visible = 1 and is hidden all the same.
  for (const UIWidget* tip : *tips) EXPECT_FALSE(tip->IsVisible()) << tip->GetName();
  EXPECT_TRUE(log.HasMessage(MSG_LOAD, "ui_manager", "TIPS panel loaded from file ui/tips.ui"));

  // Another tips file replaces it.
  dir_.Write("ui/tips2.ui", "Panel = { Name = '_tipspanel', Children = { { Name = 'tip_c' } } }");
  EXPECT_EQ(nullptr, manager_.LoadPanel("ui/tips2.ui"));
  ASSERT_NE(nullptr, manager_.GetTipsPanel());
  // The panel is fetched again rather than through tips, which was taken before the replacement.
  // The lower-case _tipspanel shows that the special name ignores case.
  EXPECT_EQ(std::vector<std::string>{"tip_c"}, ChildNames(*manager_.GetTipsPanel()));
}

TEST_F(PanelFileTest, APlatformVariantIsUsedWhenASuffixIsAdded) {
  dir_.Write("ui/menu.ui", "Panel = { Name = 'menu', Children = { { Name = 'plain_btn' } } }");
  dir_.Write("ui/menu_tablet.ui", "Panel = { Name = 'menu_for_tablets', Children = { { Name = 'big_btn' } } }");
  dir_.Write("ui/other.ui", "Panel = { Name = 'other' }");
  EXPECT_EQ("menu", manager_.LoadPanel("ui/menu.ui")->GetName());
  // Without the reset, the menu panel already loaded would be returned and the variant never
  // looked for.
  manager_.Reset();

  // The file sought is the name plus an underscore and the suffix, before the extension. No phone
  // file exists, so the search goes on to ui/menu_tablet.ui.
  manager_.AddPlatformSuffix("phone");
  manager_.AddPlatformSuffix("tablet");
  LogCapture log;
  UIWidget* menu = manager_.LoadPanel("ui/menu.ui");
  ASSERT_NE(nullptr, menu);
  // The variant's own Name, menu_for_tablets, does not count: the panel stays known as menu, so
  // code that looks it up by name works on any platform.
  EXPECT_EQ("menu", menu->GetName());
  EXPECT_EQ(std::vector<std::string>{"big_btn"}, ChildNames(*menu));
  // The source file is the variant that was read, while the load message keeps the name that was
  // asked for.
  EXPECT_EQ("ui/menu_tablet.ui", menu->GetSourceFile());
  EXPECT_TRUE(log.HasMessage(MSG_COMMENT, "ui_manager", "Loaded OS or platform-specific panel for ui/menu.ui"));
  EXPECT_TRUE(log.HasMessage(MSG_LOAD, "ui_manager", "UI panel menu loaded from file ui/menu.ui"));
  EXPECT_EQ(menu, manager_.LoadPanel("ui/menu.ui"));
  // Without a variant file the panel's own file loads.
  UIWidget* other = manager_.LoadPanel("ui/other.ui");
  ASSERT_NE(nullptr, other);
  EXPECT_EQ("ui/other.ui", other->GetSourceFile());
}

// --- Set-up of a loaded panel ------------------------------------------------------------------

TEST_F(PanelFileTest, ANewPanelIsAlignedToTheViewport) {
  FakeUIHost host;
  host.viewMin = Vec2(0.1f, 0.2f);
  host.viewMax = Vec2(0.9f, 0.8f);
  int aligned = 0;
  // The address of the counter serves both as the key for removing the listener and as the data it
  // is given.
  manager_.GetAlignedNotifier().SetListener(
      &aligned, [](UIManager*, void* count, void*) { ++*static_cast<int*>(count); }, nullptr);
  dir_.Write("ui/snapped.ui",
             "Panel = { Name = 'snapped', Size = { 0.2, 0.1 }, SnapToHorz = 'right', SnapToVert = 'bottom' }");
  UIWidget* panel = manager_.LoadPanel("ui/snapped.ui");
  // Removed before the assertion, which would leave the test early and keep a listener pointing at
  // a dead local.
  manager_.GetAlignedNotifier().RemoveListener(&aligned);
  ASSERT_NE(nullptr, panel);
  // Snapping puts the far edges on the viewport's: x is 0.9 - 0.2 = 0.7 and y is 0.8 - 0.1 = 0.7.
  // The full screen would have given 0.8 and 0.9.
  EXPECT_NEAR(0.7f, panel->GetAbsolutePos().x, 1e-5f);
  EXPECT_NEAR(0.7f, panel->GetAbsolutePos().y, 1e-5f);
  EXPECT_EQ(1, aligned);
}

TEST_F(PanelFileTest, TheVersionReplacerRunsOnLoadedPanelsWhenTheApplicationUsesIt) {
  dir_.Write("infos/ui_version.lua",
             "UIVersion = { { Version = 'ce', UIPanel = 'shop', Widget = 'bonus', IsVisible = false } }");
  // The data is read from the file on Reload(), so the file has to be written first.
  GameVersionData::Instance().Reload();
  UIVersionReplacer::Instance().AddTag("ce", true);
  dir_.Write("ui/shop.ui", "Panel = { Name = 'shop', Children = { { Name = 'bonus' } } }");
  dir_.Write("ui/shop2.ui", "Panel = { Name = 'shop2', Children = { { Name = 'bonus' } } }");

  FakeUIHost host;
  host.versionReplacer = false;
  // The entry and its tag are already in place here, so the host's switch alone keeps bonus
  // visible.
  EXPECT_TRUE(manager_.LoadPanel("ui/shop.ui")->FindWidget("bonus")->IsVisible());
  // The replacer acts while a panel loads, so the shop panel has to be dropped and loaded again to
  // see the new setting.
  manager_.Reset();
  host.versionReplacer = true;
  EXPECT_FALSE(manager_.LoadPanel("ui/shop.ui")->FindWidget("bonus")->IsVisible());
  // Only panels with entries change.
  EXPECT_TRUE(manager_.LoadPanel("ui/shop2.ui")->FindWidget("bonus")->IsVisible());

  // The version data is a singleton that outlives the test; reloading an empty list keeps this
  // entry from hiding widgets in later tests.
  dir_.Write("infos/ui_version.lua", "UIVersion = {}");
  GameVersionData::Instance().Reload();
}

}  // namespace
