/*
 * Plants layout panels under a host widget, ties each panel's field widgets to the manager, and
 * fills them from entry text or body pieces. SetHost comes first: AddLayout plants into the host,
 * RegisterLayout stores the panel's bindings under a key that starts with the host's name, and
 * SelectLayout and FindLayout search by that same key. SetFieldText and SetFieldItems then pick a
 * filler by the kind stored in the binding. Clicks travel the other way, from the widget callbacks
 * through the pointer stored with a row or item to the link event.
 */
#include "aids/guide/guide_layout.h"

#include <memory>
#include <utility>

#include "aids/guide/guide_data.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "ui/input/mouse_manager.h"
#include "ui/panel_planting.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace guide {

namespace {

// The body field's kind follows two settings the game fixes: a list, not a scroll list.
constexpr bool kBodyAsScrollList = false;
// Read only when kBodyAsScrollList is false. With false and true, as here, the "body" field
// becomes kList; with both false it would be kText.
constexpr bool kBodyAsList = true;
// The host's child that takes the layouts, when it has one.
constexpr const char* kLayoutContainer = "layouts";
// Between the parts of an image field's text, and between a list's rows.
constexpr const char* kImageSeparators = ",";
// A body text "a:b|c" is cut at the colon and at the bar, so commas, colons and bars in a text
// body end a row and are not shown.
constexpr const char* kRowSeparators = ",:|";

// The static holds a pointer, not the manager itself, so that DestroyInstance can delete the
// manager and a later Instance can build a new one.
std::unique_ptr<GuideLayoutManager>& RunManager() {
  static std::unique_ptr<GuideLayoutManager> manager;
  return manager;
}

// The widgets carry their items untyped; the manager reads them back as const.
void* AsWidgetData(const GuideBodyItem& item) { return const_cast<GuideBodyItem*>(&item); }

// Only logs. The caller decides what happens next: the text fillers fall back to SetText, the item
// fillers leave the widget as it is.
void ExpectedList(const ui::UIWidget& widget) {
  LOG_WARNING("Warning!! Expected widget " << widget.GetName() << " to be a list, but it is not!!");
}

void ExpectedScrollList(const ui::UIWidget& widget) {
  LOG_WARNING("Warning!! Expected widget " << widget.GetName() << " to be a scroll list, but it is not!!");
}

}  // namespace

// After DestroyInstance the next call builds a manager without host, layouts or link listeners. A
// reference kept from before that is dangling, so callers fetch it anew.
GuideLayoutManager& GuideLayoutManager::Instance() {
  std::unique_ptr<GuideLayoutManager>& manager = RunManager();
  if (!manager) manager = std::make_unique<GuideLayoutManager>();
  return *manager;
}

void GuideLayoutManager::DestroyInstance() { RunManager().reset(); }

// The order of these calls is the order of orderedFields_, in which RegisterLayout looks for the
// widgets. Layouts take the fields known when they are registered, so a field added later is bound
// only in layouts registered after it.
GuideLayoutManager::GuideLayoutManager() {
  AddField("title", GuideLayoutField::kText, false);
  AddField("image", GuideLayoutField::kImage, false);
  AddField("caption", GuideLayoutField::kText, false);
  AddField("body", kBodyAsScrollList ? GuideLayoutField::kScrollList
                   : kBodyAsList     ? GuideLayoutField::kList
                                     : GuideLayoutField::kText,
           false);
}

GuideLayoutManager::~GuideLayoutManager() {
  // The planted panels live on in the host's tree: none may call back into a deleted manager.
  for (const auto& [hash, layout] : layouts_) {
    for (const auto& [fieldHash, binding] : layout->bindings) {
      if (ui::UIWidget* widget = binding->widget) UnbindCallbacks(*widget);
    }
  }
}

// Replacing edits the existing field in place, which keeps the pointer in orderedFields_ valid.
// Layouts already registered keep their old kind, since each binding took its own copy.
void GuideLayoutManager::AddField(const std::string& name, GuideLayoutField::Kind kind, bool replace) {
  if (name.empty()) return;
  if (GuideLayoutField* known = fields_.Find(name)) {
    if (replace) known->kind = kind;
    return;
  }
  auto field = std::make_unique<GuideLayoutField>();
  field->name = name;
  field->kind = kind;
  // The raw pointer must be taken before the move below empties the unique_ptr. The field itself
  // does not move in memory, so the pointer holds as long as fields_ owns it.
  orderedFields_.push_back(field.get());
  fields_.Insert(name, std::move(field));
}

void GuideLayoutManager::AddLayouts(const std::vector<std::string>& names) {
  for (const std::string& name : names) AddLayout(name);
}

// A layout is registered only after its panel was planted; each early return leaves layouts_
// unchanged, so SelectLayout does not find that name.
void GuideLayoutManager::AddLayout(const std::string& name) {
  ui::UIWidget* host = host_;
  if (!host) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return;
  }
  // The search covers widgets of any sort in the host, not just layouts, so adding the same name
  // twice plants one panel.
  if (host->FindWidget(name)) {
    LOG_COMMENT("Not adding layout " << name << ", already exists in panel " << host->GetName() << " !!");
    return;
  }
  ui::UIWidget* parent = host->FindChild(kLayoutContainer);
  const ui::PlantResult planted = ui::PlantPanel(name, parent ? *parent : *host);
  // A panel that encloses the host (the host itself, or the page panel around it) would make the
  // tree a loop.
  if (planted.outcome == ui::PlantOutcome::kEnclosesContainer) {
    LOG_BADDATA("Bad circular panel insertion is bad!!");
    return;
  }
  // The remaining outcomes end here without a log line from this method.
  if (planted.outcome != ui::PlantOutcome::kPlanted) return;
  // The layout's file places it within the page's layout area, as a child's position is read:
  // loaded on its own it lay at that position on the screen.
  planted.panel->SetPos(planted.panel->GetAbsolutePos());
  RegisterLayout(name, planted.panel);
}

// A field whose widget is missing is logged and skipped, but the layout is still registered with
// the fields it has. Filling the skipped field later does nothing, because FindBinding returns
// null for it.
void GuideLayoutManager::RegisterLayout(const std::string& name, ui::UIWidget* panel) {
  if (!panel) return;
  auto layout = std::make_unique<GuideLayout>();
  layout->name = name;
  layout->host = host_;
  layout->panel = panel;
  for (const GuideLayoutField* field : orderedFields_) {
    // For layout "intro" and field "title" the panel must hold a widget named "intro_title".
    const std::string widgetName = name + "_" + field->name;
    ui::UIWidget* widget = panel->FindWidget(widgetName);
    if (!widget) {
      LOG_ERROR("Error!! Layout UI " << name << " does not contain widget " << widgetName << " !!");
      continue;
    }
    auto binding = std::make_unique<GuideFieldBinding>();
    binding->widget = widget;
    // A copy, so a later AddField with replace does not change how this layout is filled.
    binding->kind = field->kind;
    BindCallbacks(*widget);
    layout->bindings.Insert(field->name, std::move(binding));
  }
  // On host "guide_page" the layout "intro" is stored as "guide_pageintro". FindLayout rebuilds
  // the key from the current host, so renaming the host would hide its layouts from the search.
  layouts_.Insert(HostName() + name, std::move(layout));
}

// Goes by the widget's real type, not by the field's kind: a list widget behind a text field gets
// the callback too, and text and image widgets get none. The callbacks hold this manager's
// address, which is why the destructor has to take them off again.
void GuideLayoutManager::BindCallbacks(ui::UIWidget& widget) {
  if (dynamic_cast<ui::UIListWidget*>(&widget)) {
    widget.SetEventCallback(ui::UIWidget::kEventLmbRelease,
                            [this](int event, ui::UIWidget* list) { OnListEvent(event, list); });
  } else if (auto* scroll = dynamic_cast<ui::UIScrollList*>(&widget)) {
    scroll->SetCallback(ui::UIScrollList::kCallbackFill, &OnScrollItemFill, this);
    scroll->SetCallback(ui::UIScrollList::kCallbackSelect, &OnScrollItemClicked, this);
  }
}

// Mirrors BindCallbacks branch by branch. A callback added there needs its removal here, or it
// would outlive the manager.
void GuideLayoutManager::UnbindCallbacks(ui::UIWidget& widget) {
  if (dynamic_cast<ui::UIListWidget*>(&widget)) {
    widget.SetEventCallback(ui::UIWidget::kEventLmbRelease, {});
  } else if (auto* scroll = dynamic_cast<ui::UIScrollList*>(&widget)) {
    scroll->SetCallback(ui::UIScrollList::kCallbackFill, nullptr, nullptr);
    scroll->SetCallback(ui::UIScrollList::kCallbackSelect, nullptr, nullptr);
  }
}

std::string GuideLayoutManager::HostName() const {
  const ui::UIWidget* host = host_;
  return host ? host->GetName() : std::string();
}

// Without a host the key would shrink to the bare name, so the host is tested first and the answer
// is null.
GuideLayout* GuideLayoutManager::FindLayout(const std::string& name) const {
  return host_ ? layouts_.Find(HostName() + name) : nullptr;
}

// The lookup comes before any panel is touched, so an unknown name leaves the shown layout on
// screen. For "" selected stays null, no layout equals it, and the loop hides them all.
GuideLayout* GuideLayoutManager::SelectLayout(const std::string& name) {
  ui::UIWidget* host = host_;
  if (!host) return nullptr;
  GuideLayout* selected = nullptr;
  if (!name.empty()) {
    selected = FindLayout(name);
    if (!selected) return nullptr;
  }
  for (const auto& [hash, layout] : layouts_) {
    ui::UIWidget* panel = layout->panel;
    // Layouts of another host are passed over. With A shown and B selected, A gets false and B
    // gets true in the same pass.
    if (panel && layout->host == host) panel->SetVisible(layout == selected);
  }
  return selected;
}

GuideFieldBinding* GuideLayoutManager::FindBinding(GuideLayout* layout, const std::string& field) const {
  return layout ? layout->bindings.Find(field) : nullptr;
}

void GuideLayoutManager::SetFieldText(GuideLayout* layout, const std::string& field, const std::string& text) {
  GuideFieldBinding* binding = FindBinding(layout, field);
  if (!binding) return;
  ui::UIWidget* widget = binding->widget;
  // Handled before the null test because FillScrollListFromText takes a pointer and logs a missing
  // widget itself. For the other kinds a widget that is gone is passed over silently.
  if (binding->kind == GuideLayoutField::kScrollList) {
    FillScrollListFromText(widget, text);
    return;
  }
  if (!widget) return;
  switch (binding->kind) {
    case GuideLayoutField::kText:
      widget->SetText(text);
      break;
    case GuideLayoutField::kImage:
      SetImageField(*widget, text);
      break;
    case GuideLayoutField::kList:
      FillListFromText(*widget, text);
      break;
    // Not reached, as this kind returned above; it is listed so that the switch names every kind.
    case GuideLayoutField::kScrollList:
      break;
  }
}

// Only the two list kinds can take pieces. A text or image field is logged and keeps its content.
void GuideLayoutManager::SetFieldItems(GuideLayout* layout, const std::string& field,
                                       const std::vector<GuideBodyItem>& items) {
  GuideFieldBinding* binding = FindBinding(layout, field);
  if (!binding) return;
  ui::UIWidget* widget = binding->widget;
  if (!widget) return;
  if (binding->kind == GuideLayoutField::kScrollList) {
    FillScrollListFromItems(*widget, items);
  } else if (binding->kind == GuideLayoutField::kList) {
    FillListFromItems(*widget, items);
  } else {
    LOG_ERROR("Cannot apply body text data to widget " << field << ", must be a UIListWidget or UIScrollList!!");
  }
}

// The text "a,b" sets state 2 to an empty string, state 1 to "b" and state 0 to "a". All three
// states are written each time, so no image of the previous entry stays behind; parts after the
// third are ignored.
void GuideLayoutManager::SetImageField(ui::UIWidget& widget, const std::string& text) {
  const std::vector<std::string> parts = Tokenize(text, kImageSeparators, true);
  // The pressed image first, the normal one last, as the states read them.
  for (int state = 2; state >= 0; --state) {
    const size_t part = static_cast<size_t>(state);
    widget.SetStateImageForState(state, part < parts.size() ? parts[part] : std::string());
  }
}

// A widget that is not a list still shows the whole text uncut. Rows made here get no cell data,
// unlike linked rows from FillListFromItems, so they offer nothing to follow.
void GuideLayoutManager::FillListFromText(ui::UIWidget& widget, const std::string& text) {
  auto* list = dynamic_cast<ui::UIListWidget*>(&widget);
  if (!list) {
    ExpectedList(widget);
    widget.SetText(text);
    return;
  }
  list->ClearRows();
  int row = 0;
  for (const std::string& part : Tokenize(text, kRowSeparators, true)) list->AddTextItem(part, row++);
}

void GuideLayoutManager::FillScrollListFromText(ui::UIWidget* widget, const std::string& text) {
  if (!widget) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return;
  }
  auto* scroll = dynamic_cast<ui::UIScrollList*>(widget);
  if (!scroll) {
    ExpectedScrollList(*widget);
    widget->SetText(text);
    return;
  }
  scroll->ClearItems();
  for (const std::string& part : Tokenize(text, kRowSeparators, true)) {
    // The parsed piece exists only here, so the scroll list is given ownership.
    // FillScrollListFromItems instead lends pointers to pieces that belong to the caller.
    scroll->AddOwnedItem(std::make_unique<GuideBodyItem>(GuideEntryData::ParsePiece(part)));
  }
}

void GuideLayoutManager::FillScrollListFromItems(ui::UIWidget& widget, const std::vector<GuideBodyItem>& items) {
  auto* scroll = dynamic_cast<ui::UIScrollList*>(&widget);
  if (!scroll) {
    ExpectedScrollList(widget);
    return;
  }
  scroll->ClearItems();
  // Each pointer leads into the caller's vector. Growing or reassigning that vector while the list
  // shows it would leave the items dangling.
  for (const GuideBodyItem& item : items) scroll->AddItem(AsWidgetData(item));
}

void GuideLayoutManager::FillListFromItems(ui::UIWidget& widget, const std::vector<GuideBodyItem>& items) {
  auto* list = dynamic_cast<ui::UIListWidget*>(&widget);
  if (!list) {
    ExpectedList(widget);
    return;
  }
  list->ClearRows();
  int next = 0;
  for (const GuideBodyItem& item : items) {
    // The returned row, not the counter, is used for the cell data; a negative one means there is
    // no row to attach to.
    const int row = list->AddTextItem(item.text, next++);
    // Plain pieces get no data, and OnListEvent relies on that: a cell with data is a linked one.
    if (row >= 0 && item.HasLink()) list->SetCellData(row, 0, AsWidgetData(item));
  }
}

// The event names only the widget, so the cell is found from the cursor's position at the time of
// the call. A release beside the rows, or on a row without data, fires nothing.
void GuideLayoutManager::OnListEvent(int event, ui::UIWidget* widget) {
  auto* list = dynamic_cast<ui::UIListWidget*>(widget);
  if (event != ui::UIWidget::kEventLmbRelease || !list) return;
  ui::UIListWidget::Cell* cell = list->HitCell(input::MouseManager::Instance().GetCursorPos(0), false);
  if (cell && cell->data) linkEvent_.Notify(static_cast<const GuideBodyItem*>(cell->data));
}

// Static because the scroll list takes a plain function and a user pointer. The text is set before
// FitText so that the fit goes by the new text.
void GuideLayoutManager::OnScrollItemFill(ui::UIScrollList*, ui::UIWidget* itemWidget, void* item, void* userData) {
  if (!itemWidget || !item || !userData) return;
  itemWidget->SetText(static_cast<const GuideBodyItem*>(item)->text);
  itemWidget->FitText(true);
}

// Every scroll list item carries its piece, linked or not, so the link has to be tested here and
// not just the pointer.
void GuideLayoutManager::OnScrollItemClicked(ui::UIScrollList*, ui::UIWidget*, void* item, void* userData) {
  if (!item || !userData) return;
  const auto* piece = static_cast<const GuideBodyItem*>(item);
  if (piece->HasLink()) static_cast<GuideLayoutManager*>(userData)->linkEvent_.Notify(piece);
}

}  // namespace guide
