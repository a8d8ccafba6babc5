/*
 * Plants the layouts named by the journal table as panels inside the journal panel and writes page
 * texts into their widgets. Build calls Plant for each name once; the record made there looks up
 * its slot widgets in its constructor, so Fill later works from stored weak references without
 * searching. The named set owns the records while the ordered list holds plain pointers to them,
 * so the two must be filled and cleared together.
 */
#include "hom/journal/hom_journal_layout.h"

#include <memory>
#include <utility>

#include "core/log.h"
#include "core/string_utils.h"
#include "hom/data/reading_data.h"
#include "hom/journal/hom_journal.h"
#include "ui/panel_planting.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"

namespace hom {

namespace {

// The slots' names in widget names, in the order of JournalSlot.
constexpr const char* kJournalLayoutSlotNames[JournalLayoutPanel::kSlotCount] = {"title", "body", "caption",
                                                                                   "image"};
// A page text's parts, one for each widget of a slot.
constexpr const char* kJournalLayoutSeparators = ",;|:";
// The journal panel's child that holds the layouts, when it has one.
constexpr const char* kJournalLayoutContainer = "layouts";

// A list takes every part as a row.
void FillJournalLayoutList(ui::UIListWidget& list, const std::vector<std::string>& parts) {
  // Without this, the previous page's rows would stay above the new ones.
  list.ClearRows();
  for (size_t row = 0; row < parts.size(); ++row) list.AddTextItem(parts[row], static_cast<int>(row));
}

}  // namespace

JournalLayoutPanel::JournalLayoutPanel(const std::string& name, ui::UIWidget* panel) : name_(name), panel_(panel) {
  if (!panel) return;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const std::string base = name + "_" + kJournalLayoutSlotNames[slot];
    std::vector<ui::WidgetRef>& widgets = widgets_[slot];
    // The search stops at the first missing number: with news_body1, news_body2 and news_body4 in
    // the panel, news_body4 is not bound.
    for (int number = 1;; ++number) {
      ui::UIWidget* widget = panel->FindWidgetF("%s%d", base.c_str(), number);
      if (!widget) break;
      widgets.emplace_back(widget);
    }
    if (widgets.empty()) {
      if (ui::UIWidget* single = panel->FindWidget(base)) widgets.emplace_back(single);
    }
  }
}

HOMJournalLayout& HOMJournalLayout::Instance() {
  static HOMJournalLayout layouts;
  return layouts;
}

void HOMJournalLayout::Build(ui::UIWidget* journalPanel) {
  if (built_ || !journalPanel) return;
  // Set before planting, so a layout that is skipped is not tried again until Clear. A null panel
  // returns earlier and leaves the build open.
  built_ = true;
  ui::UIWidget* container = journalPanel->FindChild(kJournalLayoutContainer);
  if (!container) container = journalPanel;
  for (const std::string& name : HOMJournal::GetTable().LayoutNames()) Plant(name, container);
}

bool HOMJournalLayout::Plant(const std::string& name, ui::UIWidget* container) {
  if (layouts_.HasEntry(name)) return false;
  const ui::PlantResult planted = ui::PlantPanel(name, *container);
  switch (planted.outcome) {
    case ui::PlantOutcome::kPlanted:
      break;
    case ui::PlantOutcome::kNotLoaded:
      return false;
    // The panel found or loaded may be the journal panel itself (a layout named after it, or a
    // file whose panel bears its name).
    case ui::PlantOutcome::kEnclosesContainer:
      LOG_BADDATA("Bad circular panel insertion is bad!!");
      return false;
    case ui::PlantOutcome::kRefused:
      LOG_BADDATA("Journal layout " << name << " is left out: the journal panel already holds a widget of its name");
      return false;
  }
  auto layout = std::make_unique<JournalLayoutPanel>(name, planted.panel);
  // The plain pointer is taken before the move below empties the unique_ptr.
  ordered_.push_back(layout.get());
  layouts_.Insert(name, std::move(layout));
  return true;
}

void HOMJournalLayout::ShowOnly(Layout* layout) {
  for (JournalLayoutPanel* planted : ordered_) {
    // A null layout equals no record, so every panel gets hidden.
    if (ui::UIWidget* panel = planted->GetPanel()) panel->SetVisible(planted == layout);
  }
}

void HOMJournalLayout::Fill(Layout* layout, JournalSlot slot, const std::string& text) {
  if (!layout) return;
  // The cast is unchecked: the layout has to be a record from this registry's Find.
  const std::vector<ui::WidgetRef>& widgets = static_cast<JournalLayoutPanel*>(layout)->GetWidgets(slot);
  if (widgets.empty()) return;
  const std::vector<std::string> parts = Tokenize(text, kJournalLayoutSeparators, false);
  for (size_t i = 0; i < widgets.size(); ++i) {
    ui::UIWidget* widget = widgets[i];
    if (!widget) continue;
    const std::string part = i < parts.size() ? parts[i] : std::string();
    if (slot == JournalSlot::kImage) {
      widget->LoadStateImage(ui::UIWidget::kImageOff, part);
      widget->RebindImages();
    } else if (auto* list = dynamic_cast<ui::UIListWidget*>(widget)) {
      // The list shows all parts, including those that widgets before it already took: as second
      // widget for "a;b" it gets the rows a and b, while the first widget shows a.
      FillJournalLayoutList(*list, parts);
      return;
    } else {
      widget->SetText(part);
    }
  }
}

void HOMJournalLayout::Clear() {
  // The pointers go first, since the next line deletes the records they point to.
  ordered_.clear();
  layouts_.Clear();
  built_ = false;
}

}  // namespace hom
