/*
 * Fills a popup with the title, picture and paragraphs of one summary record. BindWidgets finds
 * the widgets, CanOpen forwards to Show, and Show picks the record and passes its paragraphs to
 * ShowTexts. Show's answer decides whether the popup may open, so a missing record keeps it shut.
 */
#include "hom/popups/hom_story_summary.h"

#include "core/log.h"
#include "hom/data/reading_data.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"

namespace hom {

namespace {

std::unique_ptr<HOMStorySummaryPopup>& ThePopup() {
  static std::unique_ptr<HOMStorySummaryPopup> popup;
  return popup;
}

}  // namespace

HOMStorySummaryPopup& HOMStorySummaryPopup::Instance() {
  std::unique_ptr<HOMStorySummaryPopup>& popup = ThePopup();
  if (!popup) popup = std::make_unique<HOMStorySummaryPopup>();
  return *popup;
}

void HOMStorySummaryPopup::ResetInstance() { ThePopup().reset(); }

void HOMStorySummaryPopup::BindWidgets(ui::UIWidget* panel) {
  title_ = panel->FindWidget("title");
  image_ = panel->FindWidget("image");
  text_ = panel->FindWidget("text");
}

bool HOMStorySummaryPopup::CanOpen(const std::string& text, void* argument) {
  // The cast is unchecked: a caller must pass a StorySummaryInfo or null.
  return Show(text, static_cast<const StorySummaryInfo*>(argument));
}

bool HOMStorySummaryPopup::Show(const std::string& name, const StorySummaryInfo* record) {
  if (!record) {
    // A table given to the constructor is kept; the shared one is fetched only when a lookup by
    // name needs it.
    if (!table_) table_ = &StorySummaryData::Instance();
    record = table_->Find(name);
  }
  if (!record) {
    LOG_ERROR("Could not open story summary '" << name << "', no data!!");
    return false;
  }
  // Only the pointer is kept, so the record must outlive its use through GetRecord. A failed Show
  // leaves the previous record in place.
  record_ = record;
  if (ui::UIWidget* title = title_) title->SetText(record->title);
  if (ui::UIWidget* image = image_) image->SetStateImageForState(0, record->image);
  if (text_) ShowTexts(*record);
  return true;
}

void HOMStorySummaryPopup::ShowTexts(const StorySummaryInfo& record) {
  if (record.texts.empty()) {
    LOG_BADDATA("Warning!! Story summary '" << record.name << "' does not contain any text!!");
  }
  ui::UIWidget* text = text_;
  if (auto* list = dynamic_cast<ui::UIListWidget*>(text)) {
    // Rows are appended, so those of the last summary must go first.
    list->ClearRows();
    for (const std::string& paragraph : record.texts) list->AddTextItem(paragraph, -1);
    return;
  }
  if (record.texts.size() >= 2) {
    LOG_WARNING("Warning!! Story summary's text widget is not a list!! Only displaying first text entry...");
  }
  text->SetText(record.texts.empty() ? std::string() : record.texts.front());
}

}  // namespace hom
