#pragma once

#include <memory>
#include <string>

#include "hom/popups/hom_popup_container.h"
#include "ui/widget_ref.h"

namespace hom {

class StorySummaryData;
struct StorySummaryInfo;

// What a skipped story told, shown afterwards in the popup "ui/story_summary.ui": the summary's
// title ("title"), picture ("image") and paragraphs ("text": one row each in a list widget, else
// the first paragraph alone), closed with "close_btn". The summaries are the records of
// "infos/story_summary.lua"; the story manager opens the popup with the record of the story that
// was skipped, and the popup opens only when it has one to show.
//
// One popup per process, registered with the popup container by the story manager the first time
// a summary is wanted, and deleted by the system options' shutdown before the container is
// emptied. Its widgets are held weakly. Main thread only.
class HOMStorySummaryPopup : public HOMUIPopup {
 public:
  static constexpr const char* kName = "story_summary";

  // The process's popup, made on first use.
  static HOMStorySummaryPopup& Instance();
  static void ResetInstance();

  // Over the process's summary table, fetched when first needed.
  HOMStorySummaryPopup() = default;
  // Over that table, which must outlive the popup.
  explicit HOMStorySummaryPopup(const StorySummaryData& table) : table_(&table) {}

  std::string GetName() const override { return kName; }
  void BindWidgets(ui::UIWidget* panel) override;
  // Opens when Show finds a summary: the argument is the record, else the text names one.
  bool CanOpen(const std::string& text, void* argument) override;

  // Fills the widgets with the record, else with the table's summary of that name; false,
  // logged, when there is none.
  bool Show(const std::string& name, const StorySummaryInfo* record);
  const StorySummaryInfo* GetRecord() const { return record_; }

 private:
  void ShowTexts(const StorySummaryInfo& record);

  const StorySummaryData* table_ = nullptr;
  const StorySummaryInfo* record_ = nullptr;
  ui::WidgetRef title_;
  ui::WidgetRef image_;
  ui::WidgetRef text_;
};

}  // namespace hom
