/*
 * Connects the story tab's panel to the current journal, which is looked up afresh on each call
 * and may be null. BindWidgets finds the arrows and the page number, and the arrows' callbacks
 * lead to NextPage and PreviousPage. After a showing or a turn, RefreshPageControls brings these
 * widgets in line with the journal's position.
 */
#include "hom/journal/hom_journal_story_tab_ui.h"

#include "core/string_utils.h"
#include "hom/journal/hom_journal.h"
#include "hom/journal/hom_journal_widget_events.h"
#include "ui/ui_widget.h"

namespace hom {

// The release callbacks capture this tab, so a click after its deletion would reach freed memory
// if they stayed registered.
HOMJournalStoryTabUI::~HOMJournalStoryTabUI() {
  // The arrows outlive the tab in the journal panel.
  ForgetWidgetRelease(nextButton_);
  ForgetWidgetRelease(previousButton_);
}

void HOMJournalStoryTabUI::Show(const std::string& id, int page) {
  // The base class gets an empty id and -1; the real request goes to the journal below.
  HOMJournalTabUI::Show(std::string(), -1);
  if (HOMJournal* journal = HOMJournal::GetCurrent()) {
    journal->Display(id, page);
    RefreshPageControls();
  }
}

void HOMJournalStoryTabUI::Hide() {
  HOMJournalTabUI::Hide();
  HOMJournal* journal = HOMJournal::GetCurrent();
  if (journal && GetRoot()) journal->OnHidden();
}

void HOMJournalStoryTabUI::Update(float dt) {
  if (HOMJournal* journal = HOMJournal::GetCurrent()) journal->UpdateEntry(dt);
}

void HOMJournalStoryTabUI::Render(const Vec2& origin, float scale) {
  if (HOMJournal* journal = HOMJournal::GetCurrent()) journal->RenderEntry(origin, scale);
}

void HOMJournalStoryTabUI::RenderOver(const Vec2& origin, float scale) {
  if (HOMJournal* journal = HOMJournal::GetCurrent()) journal->RenderEntryOver(origin, scale);
}

void HOMJournalStoryTabUI::BindWidgets() {
  HOMJournalTabUI::BindWidgets();
  ui::UIWidget* root = GetRoot();
  if (!root) return;
  nextButton_ = root->FindWidget(GetNextButtonName());
  previousButton_ = root->FindWidget(GetPreviousButtonName());
  pageNumber_ = root->FindWidget(GetPageNumberName());
  // The call is virtual, so a derived tab's own page turn runs from the same arrow.
  OnWidgetRelease(nextButton_, [this] { NextPage(); });
  OnWidgetRelease(previousButton_, [this] { PreviousPage(); });
}

void HOMJournalStoryTabUI::NextPage() {
  HOMJournal* journal = HOMJournal::GetCurrent();
  if (!journal) return;
  journal->NextPage();
  RefreshPageControls();
}

void HOMJournalStoryTabUI::PreviousPage() {
  HOMJournal* journal = HOMJournal::GetCurrent();
  if (!journal) return;
  journal->PreviousPage();
  RefreshPageControls();
}

void HOMJournalStoryTabUI::RefreshPageControls() {
  HOMJournal* journal = HOMJournal::GetCurrent();
  if (!journal) return;
  if (ui::UIWidget* number = pageNumber_) {
    int page = 0;
    journal->GetPageNumbers(&page, nullptr);
    number->SetText(IntToString(page));
  }
  // Runs after the journal has moved, so an arrow goes inactive as soon as its direction is used
  // up.
  SetControlActive(nextButton_, journal->CanGoForward());
  SetControlActive(previousButton_, journal->CanGoBack());
}

// A panel may lack either arrow; null is skipped.
void HOMJournalStoryTabUI::SetControlActive(ui::UIWidget* widget, bool active) {
  if (widget) widget->SetActive(active);
}

}  // namespace hom
