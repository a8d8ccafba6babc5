#pragma once

#include <cstdint>
#include <string>

#include "hom/journal/hom_journal_ui.h"
#include "ui/widget_ref.h"

class HOMGoalManager;

namespace ui {
class UIListWidget;
class UIScrollList;
}  // namespace ui

namespace hom {

struct GoalGroupInfo;

// The journal screen's goals tab: one group of goals in detail (its name, the picture of its
// first goal, its goals as localised long descriptions, a badge when the group is complete) and
// a history of the most recently started groups, each with a complete or incomplete icon, from
// which the player picks the group to show. The history is a scroll list when the panel has
// one under that name (newest first), else a list widget (oldest first). Every showing rebuilds
// both from the goal manager; a widget the panel lacks is left alone. Nearly every name, colour
// and rule is a virtual answer a game changes. Main thread only.
class HOMJournalGoalsTabUI : public HOMJournalTabUI {
 public:
  using HOMJournalTabUI::HOMJournalTabUI;
  // Unhooks the lists, which outlive the tab in the journal panel.
  ~HOMJournalGoalsTabUI() override;

  // The base show, then the most recent group in progress (else the most recent started one)
  // and the history.
  void Show(const std::string& id, int page) override;
  // The base binding, then this tab's widgets and the history's callbacks.
  void BindWidgets() override;
  std::string GetPanelName() const override { return "goals"; }
  std::string GetTabName() const override { return "show_goals"; }
  std::string GetButtonName() const override { return "close_btn2"; }
  std::string GetPageName() const override { return "goals_bg"; }

  // Fills the title, goal list, image and badge from the group; nothing for no group.
  virtual void ShowGroup(GoalGroupInfo* group);
  virtual void FillHistory();
  virtual bool ShowsHistory() const { return true; }
  virtual bool ListsCompletedGoals() const { return true; }
  // Packed alpha, red, green, blue.
  virtual uint32_t GetCompletedColour() const { return 0xFFFFFFFFu; }
  virtual uint32_t GetIncompleteColour() const { return 0xFFFFFFFFu; }
  virtual bool ColoursGoalList() const { return true; }
  virtual bool ColoursHistory() const { return false; }
  // A complete goal's text key ends in "_complete".
  virtual bool SuffixesCompletedText() const { return false; }
  virtual std::string GetGoalListName() const { return "goal_list"; }
  virtual std::string GetHistoryListName() const { return "goal_history_list"; }
  virtual std::string GetTitleName() const { return "goal_title"; }
  virtual std::string GetImageName() const { return "goal_image"; }
  virtual std::string GetCompleteIcon() const { return "btn_goal_complete"; }
  virtual std::string GetIncompleteIcon() const { return "btn_goal_incomplete"; }
  virtual std::string GetCompleteBadgeName() const { return "goal_complete"; }
  virtual std::string GetHistoryIconName() const { return "goal_icon"; }
  virtual std::string GetHistoryNameName() const { return "goal_name"; }
  virtual std::string GetHistoryCrossName() const { return "goal_history_xout"; }
  virtual int GetHistorySize() const { return 5; }
  virtual bool HistoryCompletedOnly() const { return false; }
  // Every goal of a group is listed, and the scroll list's history holds every enabled group.
  virtual bool ListsAllGoals() const { return false; }
  // One cell of the history scroll list shows the group: icon, name and cross.
  virtual void FillHistoryItem(ui::UIScrollList* list, ui::UIWidget* item, GoalGroupInfo* group);
  // A history item was picked: its group is shown.
  virtual void OnHistoryItemClicked(ui::UIScrollList* list, ui::UIWidget* item, GoalGroupInfo* group);
  // A history item was deselected; nothing here.
  virtual void OnHistoryItemDeselected(ui::UIScrollList* /*list*/, ui::UIWidget* /*item*/, GoalGroupInfo* /*group*/) {}

  ui::UIWidget* GetTitle() const { return title_; }
  ui::UIWidget* GetImage() const { return image_; }
  ui::UIWidget* GetCompleteBadge() const { return badge_; }
  ui::UIListWidget* GetGoalList() const { return goalList_; }
  ui::UIListWidget* GetHistoryList() const { return historyList_; }
  ui::UIScrollList* GetHistoryScrollList() const { return historyScroll_; }

 private:
  static void OnFillItem(ui::UIScrollList* list, ui::UIWidget* item, void* data, void* tab);
  static void OnSelectItem(ui::UIScrollList* list, ui::UIWidget* item, void* data, void* tab);
  static void OnDeselectItem(ui::UIScrollList* list, ui::UIWidget* item, void* data, void* tab);
  // The tab, when the callback got its item and its group; otherwise a programmer assert.
  static HOMJournalGoalsTabUI* CallbackTab(ui::UIWidget* item, void* data, void* tab);
  void FillHistoryScrollList(ui::UIScrollList& list, HOMGoalManager& goals);
  void FillHistoryListWidget(ui::UIListWidget& list, HOMGoalManager& goals);
  uint32_t ColourOf(bool complete) const { return complete ? GetCompletedColour() : GetIncompleteColour(); }

  ui::WidgetRef title_;
  ui::WidgetRef image_;
  ui::WidgetRef badge_;
  ui::WeakRef<ui::UIListWidget> goalList_;
  ui::WeakRef<ui::UIListWidget> historyList_;
  ui::WeakRef<ui::UIScrollList> historyScroll_;
};

}  // namespace hom
