// Weak widget references, and every holder of widgets in the UI library driven after its widget
// (or the widget's parent) died: nothing may read freed memory and the holder forgets the widget.
#include "ui/widget_ref.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "tests/support/fake_scroll_bar.h"
#include "tests/support/widget_fixture.h"
#include "tests/support/widget_holder_table.h"
#include "ui/input/mouse_manager.h"
#include "ui/text/ui_localization.h"
#include "ui/text/ui_text_box.h"
#include "ui/ui_autoarrange.h"
#include "ui/ui_autoresize.h"
#include "ui/ui_layouts.h"
#include "ui/ui_manager.h"
#include "ui/ui_sliding_panel.h"
#include "ui/ui_unlock_list.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_code_panel.h"
#include "ui/widgets/ui_drag_widget.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace {

using ui::UIManager;
using ui::UIWidget;
using ui::WidgetRef;

// The widget is made with a bare new and handed to parent through AddChild, so the returned
// pointer is borrowed: it dangles once parent or any ancestor is destroyed. The check is an EXPECT
// because gtest's ASSERT macros need a function returning void, and this one returns the widget.
UIWidget* AddWidget(UIWidget* parent, const std::string& name, Vec2 position, Vec2 size) {
  auto* widget = new UIWidget(parent, name);
  widget->Init(name, position, size);
  EXPECT_TRUE(parent->AddChild(widget)) << name;
  return widget;
}

// --- The reference itself ----------------------------------------------------------------------

class WidgetRefTest : public WidgetTest {};

// Builds root with two branches, kills one and compares: leaf goes because its parent branch goes,
// while other, a sibling of branch, has to stay readable.
TEST_F(WidgetRefTest, ReadsNullOnceTheWidgetOrAnAncestorDiesAndCopiesShareThat) {
  auto root = std::make_unique<UIWidget>(nullptr, "root");
  UIWidget* branch = AddWidget(root.get(), "branch", Vec2(), Vec2(0.5f, 0.5f));
  UIWidget* leaf = AddWidget(branch, "leaf", Vec2(), Vec2(0.1f, 0.1f));
  UIWidget* other = AddWidget(root.get(), "other", Vec2(), Vec2(0.1f, 0.1f));

  WidgetRef toLeaf = leaf;
  WidgetRef copy = toLeaf;
  WidgetRef moved = WidgetRef(branch);
  WidgetRef toOther = other;
  // The text element is part of leaf, so this reference has to expire together with toLeaf
  // although it is of another type.
  ui::TextBoxRef leafText = &leaf->GetTextBox();
  EXPECT_EQ(toLeaf.Get(), leaf);
  EXPECT_EQ(copy, leaf);
  EXPECT_EQ(moved->GetName(), "branch");

  // Passing true destroys branch and, with it, leaf. From here on both plain pointers dangle, so
  // the checks below ask the references and use neither pointer again.
  ASSERT_TRUE(root->RemoveChild(branch, true));
  EXPECT_EQ(toLeaf.Get(), nullptr);
  EXPECT_EQ(copy.Get(), nullptr);
  EXPECT_EQ(moved.Get(), nullptr);
  EXPECT_EQ(leafText.Get(), nullptr);
  EXPECT_TRUE(toLeaf.IsExpired());
  // other is still alive, so comparing with its plain pointer remains valid here.
  EXPECT_EQ(toOther.Get(), other);

  // A reference reset or never set is empty, not expired.
  toOther.Reset();
  EXPECT_FALSE(toOther.IsExpired());
  EXPECT_FALSE(WidgetRef().IsExpired());
}

// The children are still in place while the widget-destroyed notifier fires: references to them
// already read null then, and a reference made to the dying widget is born dead.
TEST_F(WidgetRefTest, ADyingTreeReadsNullBeforeItsNotifierFires) {
  auto root = std::make_unique<UIWidget>(nullptr, "root");
  UIWidget* child = AddWidget(root.get(), "child", Vec2(), Vec2(0.1f, 0.1f));
  // The listener is a lambda without captures, so what it sees travels through this record.
  // Collecting into vectors also lets the final comparison check how many times the notifier
  // fired.
  struct Seen {
    WidgetRef child;
    std::vector<bool> childAlive;
    std::vector<bool> refToDyingAlive;
  } seen{child, {}, {}};
  num::NotifyEvent<UIWidget>* destroyed = UIManager::Instance().GetWidgetNotifier(UIManager::kWidgetDestroyedNotifier);
  destroyed->SetListener(
      &seen,
      [](UIWidget* dying, void* listener, void*) {
        auto* record = static_cast<Seen*>(listener);
        record->childAlive.push_back(record->child.Get() != nullptr);
        // Makes a fresh reference inside the callback, while the destructor of dying is under way.
        // This differs from record->child, which was made when its target was healthy.
        record->refToDyingAlive.push_back(WidgetRef(dying).Get() != nullptr);
      },
      nullptr);
  // Destroys two widgets, root and child, so the listener runs twice and each vector ends up with
  // two entries.
  root.reset();
  // The listener is registered under the address of a local, so it must be taken off the shared UI
  // manager before seen goes out of scope.
  destroyed->RemoveListener(&seen);
  // Two entries prove that both deaths were announced. An empty vector, from a notifier that did
  // not fire, would fail the comparison too.
  EXPECT_EQ(seen.childAlive, (std::vector<bool>{false, false}));
  EXPECT_EQ(seen.refToDyingAlive, (std::vector<bool>{false, false}));
}

// Under the sanitizers freed blocks are not handed out again soon; a widget built in the same
// storage shows what a plain pointer would have mistaken for the dead one.
TEST_F(WidgetRefTest, ALaterWidgetAtTheSameAddressIsNotTheDeadOne) {
  // Raw storage aligned for a widget, so placement new can build two widgets one after the other
  // at exactly the same address. The array runs no destructor of its own, so each widget has to be
  // destroyed by hand.
  alignas(UIWidget) unsigned char storage[sizeof(UIWidget)];
  auto* first = new (storage) UIWidget(nullptr, "first");
  WidgetRef toFirst = first;
  UIManager& manager = UIManager::Instance();
  // Puts the same address into one of the manager's own lists, so the test covers a holder as well
  // as a plain reference.
  manager.AddPressed(0, first);
  // Ends the first widget's life but keeps its storage, which the next placement new reuses.
  first->~UIWidget();

  auto* second = new (storage) UIWidget(nullptr, "second");
  EXPECT_EQ(toFirst.Get(), nullptr);
  EXPECT_NE(toFirst, second);
  // second has the address that was added as pressed for first. A list comparing bare addresses
  // would answer true here.
  EXPECT_FALSE(manager.IsPressed(0, second));
  WidgetRef toSecond = second;
  EXPECT_EQ(toSecond.Get(), second);
  second->~UIWidget();
  EXPECT_EQ(toSecond.Get(), nullptr);
  // The UI manager is a singleton, so what was pressed under index 0 is cleared rather than left
  // for the next test.
  manager.ClearPressed(0);
}

TEST_F(WidgetRefTest, EraseDeadKeepsTheLivingInOrder) {
  auto root = std::make_unique<UIWidget>(nullptr, "root");
  UIWidget* a = AddWidget(root.get(), "a", Vec2(), Vec2(0.1f, 0.1f));
  UIWidget* b = AddWidget(root.get(), "b", Vec2(), Vec2(0.1f, 0.1f));
  UIWidget* c = AddWidget(root.get(), "c", Vec2(), Vec2(0.1f, 0.1f));
  // Holds the doomed widget twice and one empty reference between the living ones. After b dies,
  // the five entries must shrink to two, a and c: duplicates of a dead widget go together, and an
  // empty reference is dropped like an expired one.
  std::vector<WidgetRef> refs{a, b, nullptr, c, b};
  ASSERT_TRUE(root->RemoveChild(b, true));
  // Called before EraseDead, so it has to skip the dead and empty entries by itself.
  EXPECT_EQ(ui::LiveTargets(refs), (std::vector<UIWidget*>{a, c}));
  ui::EraseDead(refs);
  ASSERT_EQ(refs.size(), 2u);
  EXPECT_EQ(refs[0], a);
  EXPECT_EQ(refs[1], c);
}

// A text element that is not part of a widget (a scene text) leaves the UI manager's lists when
// it dies; the refreshes that follow read only living texts.
TEST_F(WidgetRefTest, ARegisteredSceneTextThatDiesIsForgotten) {
  UIManager& manager = UIManager::Instance();
  auto text = std::make_unique<ui::UITextBox>();
  ui::UITextBox kept;
  text->SetText(L"scene");
  manager.RegisterText(text.get());
  manager.RegisterText(&kept);
  manager.SetFocusedText(text.get());
  // The text dies while it is both registered and focused, without an UnregisterText call, so its
  // destruction alone has to clear both places.
  text.reset();
  manager.RefreshTexts();
  manager.ApplyFonts();
  EXPECT_EQ(manager.GetRegisteredTexts(), std::vector<ui::UITextBox*>{&kept});
  EXPECT_EQ(manager.GetFocusedText(), nullptr);
  // kept is a local registered with a singleton, so it is taken off the list before it leaves
  // scope.
  manager.UnregisterText(&kept);
}

// --- Every holder --------------------------------------------------------------------------------

class HolderTest;

// One kind of holder: hold gives it a new widget under parent (or under a panel made below
// parent) and answers that widget; drive updates, draws, clicks and refreshes it; remembers
// answers whether it still hands out the dead widget (whose address it is given).
struct Holder {
  const char* id;  // the test's name
  const char* name;
  // The three steps are plain function pointers, so the table's lambdas capture nothing. Whatever
  // one step must leave for the next goes into the HolderTest fields or a singleton.
  UIWidget* (*hold)(HolderTest& test, UIWidget* parent);
  // Runs after the death, so it must not use the held widget, nor the fixture's parent, which may
  // have died too.
  void (*drive)(HolderTest& test);
  // Asked twice: before the death it must answer true, afterwards false. The second time dead
  // points at a destroyed widget, so it may be compared but not dereferenced.
  bool (*remembers)(HolderTest& test, const UIWidget* dead);
};

// A panel "root" in the UI manager (the whole screen) with a widget "parent" in which the held
// widgets are made; the holders that are widgets themselves lie in root, beside parent.
class HolderTest : public WidgetTest, public ::testing::WithParamInterface<std::tuple<Holder, WidgetDeath>> {
 public:
  // For the holders' table.
  using WidgetTest::dir_;
  using WidgetTest::LoadInto;
  using WidgetTest::MovePointer;
  using WidgetTest::PointerAt;

  // Uses manager, which its member initialiser has already bound before this body runs. root and
  // parent are borrowed pointers, and the fixture deletes neither.
  HolderTest() {
    root = manager.CreatePanel("root");
    root->Init("root", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
    parent = AddWidget(root, "parent", Vec2(0.1f, 0.1f), Vec2(0.6f, 0.6f));
  }
  // Undoes what a case may have left in shared state: the mouse button, a running drag and the
  // arrange group. It runs for each case, so these calls also happen where no drag was started and
  // no group was added.
  ~HolderTest() override {
    input::MouseManager::Instance().ButtonUp(0, 0);
    ui::UIDragWidget::CancelDrag();
    ui::UIAutoArrange::Instance().RemoveGroup("group");
    codePanel.reset();
    layouts.reset();
  }

  // Builds a widget from a Lua-like table and hands it to root. The unique_ptr keeps ownership
  // until AddChild has run, and release then leaves the widget to root. If the table yields
  // another type, the test records a failure and the result is null.
  template <typename Kind>
  Kind* BuildInRoot(const std::string& table) {
    std::unique_ptr<UIWidget> built = Build(table, root);
    auto* kind = dynamic_cast<Kind*>(built.get());
    EXPECT_NE(kind, nullptr) << table;
    EXPECT_TRUE(root->AddChild(built.get()));
    built.release();
    return kind;
  }

  // Performs a whole click at one point. The pointer is moved first and the manager told of the
  // move, so the press and release arrive with the pointer already over the target.
  void PressAndRelease(Vec2 point) {
    MovePointer(point);
    manager.OnMove(point, point);
    manager.OnButtonDown(input::ButtonState(), PointerAt(point));
    manager.OnButtonUp(input::ButtonState(), PointerAt(point));
  }

  UIManager& manager = UIManager::Instance();
  UIWidget* root;
  // Borrowed. In cases that make the held widget directly in it, a parent's death destroys this
  // widget and leaves the pointer dangling.
  UIWidget* parent;
  // Held by the UI manager: the held widget's text element, compared by address only.
  const void* heldText = nullptr;
  ui::UIScrollList* scrollList = nullptr;
  ui::UIListWidget* list = nullptr;
  std::unique_ptr<ui::UICodePanel> codePanel;
  std::unique_ptr<ui::UILayouts> layouts;
  std::unique_ptr<ui::UIStdSlidingPanel> slider;
  ui::UIDragWidget* spareHandle = nullptr;
  // Supplies thirty distinct addresses to use as scroll list items. The code here does not read
  // the values.
  int items[30] = {};
};

const Vec2 kHeldPos(0.2f, 0.2f);
const Vec2 kHeldSize(0.1f, 0.1f);
// parent lies at 0.1 and the held widget at 0.2 inside it, so the widget covers 0.3 to 0.4 on both
// axes, and 0.35 is its middle.
const Vec2 kInsideHeld(0.35f, 0.35f);

// Each row is one holder, with hold, drive and remembers in that order. Holders that are widgets
// are put in root rather than in parent, so they outlive both kinds of death and can still be
// driven.
const Holder kHolders[] = {
    {"UIManagerReferences", "the UI manager's references",
     [](HolderTest& t, UIWidget* parent) {
       UIWidget* held = AddWidget(parent, "held", kHeldPos, kHeldSize);
       held->SetEditable(true);
       t.manager.SetTextFocus(held);
       t.manager.SetFocusedWidget(held);
       t.manager.SetPopOutWidget(held, nullptr);
       t.manager.SetDraggedWidget(held);
       t.manager.SetCapture(held);
       // Two different indices are used, and remembers asks about both, so clearing just one of
       // them is not enough.
       t.manager.AddPressed(0, held);
       t.manager.AddPressed(4, held);
       t.manager.RegisterText(&held->GetTextBox());
       // Taken while the widget is alive, since its text element can't be asked for after the
       // death.
       t.heldText = &held->GetTextBox();
       return held;
     },
     [](HolderTest& t) {
       t.manager.Update(0.016f);
       t.manager.Render();
       // Clicks where the held widget used to be, so hit testing runs over the spot it left.
       t.PressAndRelease(kInsideHeld);
       t.manager.OnDrop(kInsideHeld, HolderTest::PointerAt(kInsideHeld));
       t.manager.OnChar('a');
       t.manager.RefreshTexts();
       t.manager.ApplyFonts();
       t.manager.ReleaseCapture(nullptr);
     },
     [](HolderTest& t, const UIWidget* dead) {
       // The answer is true as soon as one place still matches, so after the death every place
       // listed below must be clear. The texts are compared by address and not read.
       const std::vector<ui::UITextBox*> texts = t.manager.GetRegisteredTexts();
       return t.manager.GetCurrentWidget() == dead || t.manager.GetFocusedWidget() == dead ||
              t.manager.GetPopOutWidget() == dead || t.manager.GetDraggedWidget() == dead ||
              t.manager.GetCapture() == dead || t.manager.IsPressed(0, dead) || t.manager.IsPressed(4, dead) ||
              t.manager.GetFocusedText() == t.heldText ||
              std::find(texts.begin(), texts.end(), t.heldText) != texts.end();
     }},
    {"LocalisationTable", "the localisation table",
     [](HolderTest&, UIWidget* parent) {
       UIWidget* held = AddWidget(parent, "held", kHeldPos, kHeldSize);
       ui::UILocalization::Instance().Add("held");
       ui::UILocalization::Instance().Register("held", held, "SmallFont", 0.5f);
       return held;
     },
     [](HolderTest&) {
       ui::UILocalization& table = ui::UILocalization::Instance();
       // Find's result is dereferenced unchecked, here and in remembers: the table's entry has to
       // outlive its widget, and just the link to the widget is dropped.
       table.Apply(*table.Find("held"), "English");
     },
     [](HolderTest&, const UIWidget* dead) { return ui::UILocalization::Instance().Find("held")->widget == dead; }},
    {"ScrollListControls", "a scroll list's controls",
     [](HolderTest& t, UIWidget* parent) {
       UIWidget* held = AddWidget(parent, "held", kHeldPos, kHeldSize);
       // VertNextBtn names the widget made just above, which lies under parent and not in the
       // list. The list therefore holds a control that can die while the list itself lives on.
       t.scrollList = t.BuildInRoot<ui::UIScrollList>(
           "{ Name = 'list', Type = 'scrolllist', Pos = { 0.7, 0.1 }, Size = { 0.2, 0.3 }, CanScrollVert = true, "
           "SmoothScroll = false, VertNextBtn = 'held', Sample = 'sample', "
           "Children = { { Name = 'sample', Size = { 0.1, 0.1 } } } }");
       for (int& item : t.items) t.scrollList->AddItem(&item);
       t.scrollList->Update(0.0f);
       // Confirms that the list found its control by name. Without that, the case would not
       // exercise a dead control.
       EXPECT_EQ(t.scrollList->GetControl(ui::UIScrollList::kControlVertNext), held);
       return held;
     },
     [](HolderTest& t) {
       t.scrollList->ScrollNextRow();
       t.scrollList->Update(0.016f);
       t.scrollList->Render(false);
       // The list covers 0.7 to 0.9 across and 0.1 to 0.4 down, so the click lands on the list
       // itself and not on the lost button.
       t.PressAndRelease(Vec2(0.75f, 0.15f));
       t.manager.RefreshTexts();
     },
     [](HolderTest& t, const UIWidget* dead) {
       return t.scrollList->GetControl(ui::UIScrollList::kControlVertNext) == dead;
     }},
    {"ListWidgetScrollBar", "a list widget's scroll bar",
     [](HolderTest& t, UIWidget* parent) {
       auto* bar = new FakeScrollBar(parent, "held", UIWidget::kKindVerSlider);
       EXPECT_TRUE(parent->AddChild(bar));
       t.list = t.BuildInRoot<ui::UIListWidget>(
           "{ Name = 'list', Type = 'list', Pos = { 0.7, 0.5 }, Size = { 0.2, 0.3 }, AutoRowHeight = false, "
           "RowHeight = 0.05, RowSpacing = 0.01, VertScrollBar = 'held' }");
       // Ten rows of 0.05 with nine gaps of 0.01 need 0.59, more than the list's height of 0.3, so
       // there is something to scroll.
       for (int row = 0; row < 10; ++row) t.list->AddTextItem(std::to_string(row), 1000);
       t.list->Update(0.0f);
       EXPECT_EQ(t.list->GetVertScrollBar(), bar);
       // The cast sets the lambda's return type. Returning bar as it is would deduce
       // FakeScrollBar*, and the lambda would no longer convert to the table's function pointer
       // type.
       return static_cast<UIWidget*>(bar);
     },
     [](HolderTest& t) {
       t.list->ScrollRows(2, true);
       t.list->Update(0.016f);
       t.list->Render(false);
       t.PressAndRelease(Vec2(0.75f, 0.55f));
     },
     [](HolderTest& t, const UIWidget* dead) { return t.list->GetVertScrollBar() == dead; }},
    {"CodePanelPanel", "a code panel's panel",
     [](HolderTest& t, UIWidget* parent) {
       t.codePanel = std::make_unique<ui::UICodePanel>();
       t.codePanel->SetRemovesPanel(true);
       UIWidget* panel = t.codePanel->CreatePanel("held", kHeldPos, parent);
       // These succeed while the panel lives, so the null that drive expects from a later AddLabel
       // is down to the panel's death.
       EXPECT_NE(t.codePanel->AddLabel("label", "text", Vec2(0.0f, 0.0f), Vec2(-1.0f, -1.0f)), nullptr);
       EXPECT_NE(t.codePanel->AddCheckBox("box", Vec2(0.0f, 0.1f), [](int, UIWidget*) {}), nullptr);
       return panel;
     },
     [](HolderTest& t) {
       // With its panel gone, the code panel must refuse a new element by returning null.
       EXPECT_EQ(t.codePanel->AddLabel("late", "text", Vec2(0.0f, 0.2f), Vec2(-1.0f, -1.0f)), nullptr);
       t.codePanel->FitPanel(true);
       t.manager.Render();
     },
     [](HolderTest& t, const UIWidget* dead) { return t.codePanel->GetPanel() == dead; }},
    {"CodePanelElements", "a code panel's elements",
     [](HolderTest& t, UIWidget* parent) {
       t.codePanel = std::make_unique<ui::UICodePanel>();
       t.codePanel->SetRemovesPanel(true);
       t.codePanel->CreatePanel("panel", kHeldPos, parent);
       t.codePanel->AddLabel("label", "text", Vec2(0.0f, 0.0f), Vec2(-1.0f, -1.0f));
       // Here the held widget is an element inside the panel. When it dies alone, the code panel
       // keeps a living panel, which FitPanel in drive then has to measure without it.
       return t.codePanel->AddCheckBox("held", Vec2(0.0f, 0.1f), [](int, UIWidget*) {});
     },
     [](HolderTest& t) {
       t.codePanel->FitPanel(false);
       t.manager.Update(0.016f);
     },
     [](HolderTest& t, const UIWidget* dead) {
       // The panel may have died as well, so GetPanel is checked before searching in it.
       return t.codePanel->GetPanel() && t.codePanel->GetPanel()->FindWidget("held") == dead;
     }},
    {"LayoutsFoundWidgets", "layouts' found widgets",
     [](HolderTest& t, UIWidget*) {
       // The layout file must be written before LoadLayout asks for it by name.
       t.dir_.Write("ui/lay.ui", "Panel = { Name = 'lay', Size = { 0.5, 0.5 }, Children = { { Name = 'held' } } }");
       t.layouts = std::make_unique<ui::UILayouts>(t.root, "parent", false);
       EXPECT_TRUE(t.layouts->LoadLayout("lay"));
       t.layouts->SelectLayout("lay", true);
       return t.layouts->FindWidget("held");
     },
     [](HolderTest& t) {
       t.layouts->SelectLayout("lay", true);
       // The layout was selected again just before, so a false result also shows that selecting
       // does not bring the dead widget back.
       EXPECT_FALSE(t.layouts->SetText("held", "text"));
       EXPECT_FALSE(t.layouts->SetImage("held", "ui/none.png"));
       t.manager.Render();
     },
     [](HolderTest& t, const UIWidget* dead) { return t.layouts->FindWidget("held") == dead; }},
    {"AutoArrangeGroups", "auto-arrange groups",
     [](HolderTest&, UIWidget* parent) {
       UIWidget* held = AddWidget(parent, "held", kHeldPos, kHeldSize);
       // A second member survives when held dies alone, so Arrange still has work to do. When
       // parent dies, both members go and the group is left empty.
       UIWidget* other = AddWidget(parent, "other", Vec2(0.4f, 0.2f), kHeldSize);
       ui::UIAutoArrange& groups = ui::UIAutoArrange::Instance();
       groups.AddGroup("group", ui::UIAutoArrange::kExpand, ui::UIAutoArrange::kHorizontal);
       groups.AddWidgets("group", {held, other}, true);
       return held;
     },
     [](HolderTest&) {
       ui::UIAutoArrange& groups = ui::UIAutoArrange::Instance();
       groups.Measure("group");
       groups.Arrange("group");
     },
     [](HolderTest&, const UIWidget* dead) {
       // The group itself must still be found after its members died. A member without a widget
       // counts as remembered, so dead members have to leave the list and not merely be set to
       // null.
       for (const auto& member : ui::UIAutoArrange::Instance().FindGroup("group")->members) {
         if (!member->GetWidget() || member->GetWidget() == dead) return true;
       }
       return false;
     }},
    {"AutoResizeEntries", "auto-resize entries",
     [](HolderTest&, UIWidget* parent) {
       UIWidget* held = AddWidget(parent, "held", kHeldPos, kHeldSize);
       UIWidget* text = AddWidget(parent, "text", kHeldPos, kHeldSize);
       ui::UIAutoResize& resize = ui::UIAutoResize::Instance();
       EXPECT_TRUE(resize.AddPanel(parent, ui::UIAutoResize::kDown));
       resize.SetBase(parent, held, text);
       return held;
     },
     [](HolderTest& t) {
       // The panel is looked up by name because the parent pointer may dangle. If parent died, the
       // lookup gives null and there is nothing to resize.
       if (UIWidget* panel = t.root->FindWidget("parent")) ui::UIAutoResize::Instance().SetText(panel, "a longer text");
     },
     [](HolderTest&, const UIWidget* dead) {
       // No entry at all is a good answer, as is an entry that remains but no longer points at the
       // dead widget.
       const ui::UIAutoResize::UIResizeInfo* entry = ui::UIAutoResize::Instance().Find("parent");
       return entry && (entry->base == dead || entry->panel == dead);
     }},
    {"UnlockList", "the unlock list",
     [](HolderTest&, UIWidget* parent) {
       UIWidget* held = AddWidget(parent, "held", kHeldPos, kHeldSize);
       ui::UIUnlockList::Entry entry;
       entry.widget = held;
       entry.level = 2;
       entry.grey = 0.5f;
       entry.togglesVisible = true;
       entry.text = "Unlocked()";
       ui::UIUnlockList::Instance().Add(entry);
       // Level 1 is below the entry's level of 2, so the entry is first handled on the locked side
       // while its widget is alive.
       ui::UIUnlockList::Instance().Update(1, true);
       return held;
     },
     [](HolderTest&) {
       ui::UIUnlockList& list = ui::UIUnlockList::Instance();
       // Goes from 1 to 3 and back to 1, crossing the entry's level of 2 in both directions with
       // the widget gone.
       list.Update(3, true);
       list.Update(1, true);
     },
     [](HolderTest&, const UIWidget* dead) {
       for (const ui::UIUnlockList::Entry& entry : ui::UIUnlockList::Instance().GetEntries()) {
         if (entry.widget == dead) return true;
       }
       return false;
     }},
    {"DragHandle", "a drag handle's drag",
     [](HolderTest& t, UIWidget* parent) {
       UIWidget* window = AddWidget(parent, "held", kHeldPos, Vec2(0.3f, 0.3f));
       auto* handle = new ui::UIDragWidget(window);
       EXPECT_TRUE(t.LoadInto(*handle, "{ Name = 'handle', Pos = { 0, 0 }, Size = { 0.3, 0.05 } }"));
       EXPECT_TRUE(window->AddChild(handle));
       // This second handle lies in root and survives both kinds of death. The drag is shared by
       // all handles through static calls, so updating this one runs the drag code after the
       // dragged window and its own handle are gone.
       t.spareHandle = new ui::UIDragWidget(t.root);
       EXPECT_TRUE(t.LoadInto(*t.spareHandle, "{ Name = 'spare', Pos = { 0.8, 0.8 }, Size = { 0.1, 0.05 } }"));
       EXPECT_TRUE(t.root->AddChild(t.spareHandle));
       handle->Update(0.0f);
       // The handle is 0.3 by 0.05, so an offset of 0.1 and 0.01 from its corner falls inside it.
       const Vec2 grip = handle->GetAbsolutePos() + Vec2(0.1f, 0.01f);
       HolderTest::MovePointer(grip);
       handle->OnButtonDown(grip, 0);
       // Keeps the button down in the mouse manager too, so the drag is not over when drive runs.
       // The fixture's destructor releases it.
       input::MouseManager::Instance().ButtonDown(0, 0);
       // The drag reports the window and not the handle, which is why the window is the held
       // widget.
       EXPECT_EQ(ui::UIDragWidget::GetDraggedWidget(), window);
       return window;
     },
     [](HolderTest& t) {
       HolderTest::MovePointer(Vec2(0.5f, 0.5f));
       t.spareHandle->Update(0.016f);
       t.manager.Update(0.016f);
       t.manager.Render();
     },
     [](HolderTest&, const UIWidget* dead) { return ui::UIDragWidget::GetDraggedWidget() == dead; }},
    {"SlidingPanel", "a sliding panel's widget",
     [](HolderTest& t, UIWidget* parent) {
       UIWidget* held = AddWidget(parent, "held", kHeldPos, kHeldSize);
       t.slider = std::make_unique<ui::UIStdSlidingPanel>();
       EXPECT_TRUE(t.slider->Attach(held, ui::UIStdSlidingPanel::kLeft, 0.0f, 0.5f));
       t.slider->Open();
       t.slider->Update(0.1f);  // half-way out
       return held;
     },
     [](HolderTest& t) {
       // The death came in the middle of a slide, so this step continues a movement whose widget
       // is gone. The calls after it start new movements in both directions.
       t.slider->Update(0.1f);
       t.slider->Close();
       t.slider->Update(1.0f);
       t.slider->Open();
       t.slider->SetOpen(true);
     },
     [](HolderTest& t, const UIWidget* dead) { return t.slider->GetWidget() == dead; }},
};

// Runs one row of the table against one kind of death: hold, check that it holds, kill, drive,
// check that it forgot.
TEST_P(HolderTest, ForgetsADeadWidgetAndDrivesSafely) {
  const Holder& holder = std::get<0>(GetParam());
  const WidgetDeath death = std::get<1>(GetParam());
  SCOPED_TRACE(std::string(holder.name) + DescribeDeath(death));
  UIWidget* held = holder.hold(*this, parent);
  ASSERT_NE(held, nullptr);
  ASSERT_NE(held->GetParent(), nullptr);
  // Without this, a row whose hold step failed to register the widget would pass the final check
  // for nothing.
  ASSERT_TRUE(holder.remembers(*this, held)) << "the holder must hold the widget before it dies";

  const UIWidget* dead = held;
  // An ASSERT, so drive does not run, and nothing is concluded, unless the widget was really
  // killed.
  ASSERT_TRUE(KillHeldWidget(ui::UIManager::Instance(), held, death));
  holder.drive(*this);
  // Asked after drive, so a holder may drop the widget at its death or at the next use, but must
  // not pick it up again while being driven.
  EXPECT_FALSE(holder.remembers(*this, dead));
}

// Combines the twelve rows with the two deaths, which gives 24 tests. A new holder needs just a
// new row in kHolders.
INSTANTIATE_TEST_SUITE_P(EveryHolder, HolderTest,
                         ::testing::Combine(::testing::ValuesIn(kHolders),
                                            ::testing::Values(WidgetDeath::kWidget, WidgetDeath::kParent)),
                         HolderCaseName<Holder>);

}  // namespace
