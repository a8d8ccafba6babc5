#pragma once

#include <string>

#include "hom/journal/hom_journal_ui.h"
#include "ui/widget_ref.h"

namespace hom {

// The journal screen's story tab: shows the current journal's pages one at a time, with arrows
// that leaf forwards and backwards (active only where there is a page to go to) and the page
// number over the whole book. Pages change at once; hiding the tab sets every new page read.
// Missing arrows or page number are left alone. Main thread only.
class HOMJournalStoryTabUI : public HOMJournalTabUI {
 public:
  using HOMJournalTabUI::HOMJournalTabUI;
  ~HOMJournalStoryTabUI() override;

  // The base show, then the journal displays the entry's page and the controls follow.
  void Show(const std::string& id, int page) override;
  // The base hide, then the journal is told (its new pages become read).
  void Hide() override;
  void Update(float dt) override;
  void Render(const Vec2& origin, float scale) override;
  void RenderOver(const Vec2& origin, float scale) override;
  // The base binding, then the arrows (their left button release turns the page) and the page
  // number.
  void BindWidgets() override;
  std::string GetPanelName() const override { return "story"; }
  std::string GetTabName() const override { return "show_journal"; }
  std::string GetButtonName() const override { return "close_btn"; }
  std::string GetPageName() const override { return "flip_bg"; }

  // One page forward (back) over the journal, then the controls follow; nothing without a
  // current journal.
  virtual void NextPage();
  virtual void PreviousPage();
  // The page number shows the current page counted over the whole book; the arrows are active
  // exactly where the journal can go.
  virtual void RefreshPageControls();
  // Sets the widget's Active flag; nothing for no widget.
  virtual void SetControlActive(ui::UIWidget* widget, bool active);
  virtual std::string GetNextButtonName() const { return "right_arrow"; }
  virtual std::string GetPreviousButtonName() const { return "left_arrow"; }
  virtual std::string GetPageNumberName() const { return "page_number"; }

  ui::UIWidget* GetNextButton() const { return nextButton_; }
  ui::UIWidget* GetPreviousButton() const { return previousButton_; }
  ui::UIWidget* GetPageNumber() const { return pageNumber_; }

 private:
  ui::WidgetRef nextButton_;
  ui::WidgetRef previousButton_;
  ui::WidgetRef pageNumber_;
};

}  // namespace hom
