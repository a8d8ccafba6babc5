/*
 * Shows goal groups in the journal: one group in detail (title, goal rows, image, completion
 * badge) and a history of groups to choose from. BindWidgets finds the widgets and hooks the
 * history callbacks; Show then picks a group from the goal manager, hands it to ShowGroup and
 * fills the history if the tab has one. History rows carry their group as an untyped pointer,
 * which the callbacks cast back and pass to ShowGroup again. Widgets that were not found are
 * skipped, so a panel may leave some out.
 */
#include "hom/journal/hom_journal_goal_ui.h"

#include <limits>
#include <vector>

#include "core/log.h"
#include "core/strman.h"
#include "hom/data/hint_data.h"
#include "hom/story/hom_goal_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace hom {
namespace {

constexpr const char* kBrokenInvariant = "--- PROGRAMMER ASSERT!!! ---";
// Compared with the state of goals and of groups alike.
constexpr int32_t kInProgress = 2;
constexpr int32_t kComplete = 3;
// A row index past every row: the row is appended whatever the list's sort settings.
constexpr int kAppendRow = std::numeric_limits<int>::max();
// The history icon's image states: normal, hovered, pressed.
constexpr int kIconStates[] = {ui::UIWidget::kImageOff, ui::UIWidget::kImageOver, ui::UIWidget::kImageClick};

std::wstring Localised(const std::string& key) { return lang::StrMan::Instance().GetShownText(key); }

// Null when the widget found is not a Widget, so one null check covers both a missing widget and a
// wrong type. The kind and the template argument have to name the same class.
template <typename Widget>
Widget* FindOfKind(ui::UIWidget& root, const std::string& name, int kind) {
  return dynamic_cast<Widget*>(root.FindWidgetOfKind(name, kind));
}

}  // namespace

// The callbacks set in BindWidgets hold this tab's address, so a list that outlives the tab would
// call into freed memory if they stayed.
HOMJournalGoalsTabUI::~HOMJournalGoalsTabUI() {
  if (ui::UIListWidget* list = historyList_) list->SetClickCallback(nullptr);
  if (ui::UIScrollList* list = historyScroll_) {
    for (int slot : {ui::UIScrollList::kCallbackFill, ui::UIScrollList::kCallbackSelect,
                     ui::UIScrollList::kCallbackDeselect}) {
      list->SetCallback(slot, nullptr, nullptr);
    }
  }
}

void HOMJournalGoalsTabUI::BindWidgets() {
  HOMJournalTabUI::BindWidgets();
  ui::UIWidget* root = GetRoot();
  if (!root) return;
  goalList_ = FindOfKind<ui::UIListWidget>(*root, GetGoalListName(), ui::UIWidget::kKindList);
  title_ = root->FindWidget(GetTitleName());
  image_ = root->FindWidget(GetImageName());
  badge_ = root->FindWidget(GetCompleteBadgeName());
  // The history is looked up twice under one name: the kind of widget the panel gives that name
  // decides which of the two pointers is set, and so how FillHistory fills it.
  historyList_ = FindOfKind<ui::UIListWidget>(*root, GetHistoryListName(), ui::UIWidget::kKindList);
  historyScroll_ = FindOfKind<ui::UIScrollList>(*root, GetHistoryListName(), ui::UIWidget::kKindScrollList);
  if (ui::UIListWidget* list = historyList_) {
    list->SetClickCallback([this](ui::UIListWidget::Cell* cell, bool selected, ui::UIListWidget*) {
      // The group is taken from the row's own cell, not from the clicked one, because
      // FillHistoryListWidget stores it in column 0 only; a click on the name in column 1 still
      // finds it.
      void* group = cell && cell->row ? cell->row->cell.data : nullptr;
      if (!group) {
        LOG_FATAL(kBrokenInvariant);
        return;
      }
      if (selected) ShowGroup(static_cast<GoalGroupInfo*>(group));
    });
  }
  if (ui::UIScrollList* list = historyScroll_) {
    list->SetCallback(ui::UIScrollList::kCallbackFill, &OnFillItem, this);
    list->SetCallback(ui::UIScrollList::kCallbackSelect, &OnSelectItem, this);
    list->SetCallback(ui::UIScrollList::kCallbackDeselect, &OnDeselectItem, this);
  }
}

// The tab pointer must be the one BindWidgets registered, of exactly this class: a cast from void*
// cannot adjust a pointer to another base.
HOMJournalGoalsTabUI* HOMJournalGoalsTabUI::CallbackTab(ui::UIWidget* item, void* data, void* tab) {
  if (!item || !data || !tab) {
    LOG_FATAL(kBrokenInvariant);
    return nullptr;
  }
  return static_cast<HOMJournalGoalsTabUI*>(tab);
}

void HOMJournalGoalsTabUI::OnFillItem(ui::UIScrollList* list, ui::UIWidget* item, void* data, void* tab) {
  if (HOMJournalGoalsTabUI* self = CallbackTab(item, data, tab)) {
    self->FillHistoryItem(list, item, static_cast<GoalGroupInfo*>(data));
  }
}

void HOMJournalGoalsTabUI::OnSelectItem(ui::UIScrollList* list, ui::UIWidget* item, void* data, void* tab) {
  if (HOMJournalGoalsTabUI* self = CallbackTab(item, data, tab)) {
    self->OnHistoryItemClicked(list, item, static_cast<GoalGroupInfo*>(data));
  }
}

void HOMJournalGoalsTabUI::OnDeselectItem(ui::UIScrollList* list, ui::UIWidget* item, void* data, void* tab) {
  if (HOMJournalGoalsTabUI* self = CallbackTab(item, data, tab)) {
    self->OnHistoryItemDeselected(list, item, static_cast<GoalGroupInfo*>(data));
  }
}

void HOMJournalGoalsTabUI::Show(const std::string& id, int page) {
  HOMJournalTabUI::Show(id, page);
  if (HOMGoalManager* goals = HOMGoalManager::Instance()) {
    // A copy: showing a group asks the manager, which may rebuild its lists.
    const std::vector<GoalGroupInfo*> inProgress = goals->GetGroupsInProgress();
    if (!inProgress.empty()) {
      // Searched from the back, so the last group still in progress wins: with states 2, 2, 3 the
      // second is shown. When the list has groups but none in that state, no group is shown here;
      // the started groups are asked for only when the list is empty.
      for (auto it = inProgress.rbegin(); it != inProgress.rend(); ++it) {
        if ((*it)->state == kInProgress) {
          ShowGroup(*it);
          break;
        }
      }
    } else {
      std::vector<GoalGroupInfo*> started;
      goals->CollectStartedGroups(started, false, GetHistorySize());
      if (!started.empty()) ShowGroup(started.back());
    }
  }
  if (ShowsHistory()) FillHistory();
}

void HOMJournalGoalsTabUI::ShowGroup(GoalGroupInfo* group) {
  if (!group) return;
  if (ui::UIWidget* title = title_) title->SetText(group->name);
  ui::UIListWidget* list = goalList_;
  if (list) list->ClearRows();
  for (size_t i = 0; i < group->goals.size(); ++i) {
    GoalInfo* goal = group->goals[i].get();
    const bool complete = goal->state == kComplete;
    // A completed group lists all its goals. In an unfinished group with goals in states 3, 2 and
    // 0 and both options off, only the second is listed; ListsCompletedGoals adds the first,
    // ListsAllGoals all three.
    const bool listed = ListsAllGoals() || goal->state == kInProgress || group->state == kComplete ||
                        (complete && ListsCompletedGoals());
    if (!listed) continue;
    if (list) {
      // A completed goal named "g1" reads its text from "g1_longdesc_complete" when the suffix is
      // on, otherwise from "g1_longdesc".
      std::string key = goal->name + "_longdesc";
      if (complete && SuffixesCompletedText()) key += "_complete";
      const int row = list->AddRowW(Localised(key), kAppendRow);
      list->SetCellData(row, 0, goal);
      if (ColoursGoalList()) list->SetCellColor(row, 0, ColourOf(complete));
    }
    ui::UIWidget* image = image_;
    // Only the group's first goal supplies the image, and only if it passed the listing test
    // above; otherwise the widget keeps the image it had.
    if (i == 0 && image && !goal->image.empty()) image->LoadStateImage(ui::UIWidget::kImageOff, goal->image);
  }
  if (ui::UIWidget* badge = badge_) {
    HOMGoalManager* goals = HOMGoalManager::Instance();
    // Completion comes from the manager here, not from the group's state; without a manager the
    // badge is hidden.
    badge->SetVisible(goals && goals->IsGroupComplete(group));
  }
}

void HOMJournalGoalsTabUI::FillHistory() {
  HOMGoalManager* goals = HOMGoalManager::Instance();
  if (!goals) return;
  if (ui::UIScrollList* list = historyScroll_) {
    FillHistoryScrollList(*list, *goals);
  } else if (ui::UIListWidget* table = historyList_) {
    FillHistoryListWidget(*table, *goals);
  }
}

void HOMJournalGoalsTabUI::FillHistoryScrollList(ui::UIScrollList& list, HOMGoalManager& goals) {
  list.ClearItems();
  std::vector<GoalGroupInfo*> groups;
  // Listing all goals also lifts the history's limits: neither the size nor the completed-only
  // option applies to this call.
  if (ListsAllGoals()) {
    goals.CollectAllGroups(groups);
  } else {
    goals.CollectStartedGroups(groups, HistoryCompletedOnly(), GetHistorySize());
  }
  // The most recent group first.
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) list.AddItem(*it);
  if (groups.empty()) return;
  list.Update(0.0f);
  list.ScrollToItem(0, true);
}

// Column 0 holds the icon and the group pointer, column 1 the name. Unlike the scroll list, rows
// keep the manager's order and unfinished groups are included whatever HistoryCompletedOnly says.
void HOMJournalGoalsTabUI::FillHistoryListWidget(ui::UIListWidget& list, HOMGoalManager& goals) {
  list.ClearRows();
  while (list.GetColumnCount() < 2) list.AddColumn(std::string());
  std::vector<GoalGroupInfo*> groups;
  goals.CollectStartedGroups(groups, false, GetHistorySize());
  for (GoalGroupInfo* group : groups) {
    const bool complete = goals.IsGroupComplete(group);
    const int row = list.AddRowFull(std::wstring(), complete ? GetCompleteIcon() : GetIncompleteIcon(), Vec2(),
                                    kAppendRow);
    list.SetCellText(row, 1, group->name);
    list.SetCellData(row, 0, group);
    if (ColoursHistory()) list.SetCellColor(row, 1, ColourOf(complete));
  }
  if (!groups.empty()) list.SetSelected(0, 0, true);
}

void HOMJournalGoalsTabUI::FillHistoryItem(ui::UIScrollList* /*list*/, ui::UIWidget* item, GoalGroupInfo* group) {
  if (!item) return;
  HOMGoalManager* goals = HOMGoalManager::Instance();
  const bool complete = goals && goals->IsGroupComplete(group);
  if (ui::UIWidget* icon = item->FindWidget(GetHistoryIconName())) {
    const std::string image = complete ? GetCompleteIcon() : GetIncompleteIcon();
    // The same image goes into all three states, so hovering or pressing does not change the icon.
    for (int state : kIconStates) icon->LoadStateImage(state, image);
  }
  if (ui::UIWidget* name = item->FindWidget(GetHistoryNameName())) {
    name->SetText(group ? group->name : std::string());
    if (ColoursHistory()) name->SetTextColorPacked(ColourOf(complete));
  }
  if (ui::UIWidget* cross = item->FindWidget(GetHistoryCrossName())) cross->SetVisible(complete);
}

void HOMJournalGoalsTabUI::OnHistoryItemClicked(ui::UIScrollList* /*list*/, ui::UIWidget* /*item*/,
                                                GoalGroupInfo* group) {
  ShowGroup(group);
}

}  // namespace hom
