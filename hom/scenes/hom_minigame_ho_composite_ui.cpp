/*
 * Binds a second list and leave button of the game's panel and fills that list with one row per
 * entry. LoadPanel looks the widgets up by the names in the options; SetEntries then clears and
 * refills the list on each call, sizing its columns first. A row's cell data is the address of its
 * entry in the caller's vector, so that vector must not move or shrink while the rows are in use.
 */
#include "hom/scenes/hom_minigame_ho_composite_ui.h"

#include <algorithm>
#include <string>

#include "core/log.h"
#include "hom/hom_sys_opt.h"
#include "hom/minigame/hom_minigame_base.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"

namespace hom {

bool HOMHOCompositeUI::LoadPanel() {
  // Only the generic widgets: this UI has no scroll list and no text form.
  HOMGenUI::LoadPanel();
  ui::UIWidget* panel = GetPanel();
  HOMSysOpt* options = HOMSysOpt::Instance();
  // Without a panel or options the load still succeeds; the list and leave button then stay as the
  // base call left them.
  if (!panel || !options) return true;
  SetListWidget(panel->FindList(options->GetHOList2Name()));
  SetLeaveButton(panel->FindWidget(options->GetHOLeave2Name()));
  if (ui::UIWidget* leave = GetLeaveButton()) leave->SetVisible(false);
  return true;
}

void HOMHOCompositeUI::SetEntries(std::vector<HOMMinigameListEntry>* entries, int count, bool /*scrollToTop*/) {
  ui::UIListWidget* list = GetListWidget();
  if (!list) return;
  // The rows never outnumber the columns the list had when the fill began.
  const int startColumns = list->GetColumnCount();
  list->ClearRows();
  HOMSysOpt* options = HOMSysOpt::Instance();
  const HOMMinigameBase* game = GetMinigame();
  const int defaultColumns = options ? options->GetFindListDefault() : -1;
  // The float is cut to a whole number, and zero or less keeps the list's own columns. A list that
  // had 4 columns and gets "ColumnC" 6 ends with 6 columns but at most 4 rows.
  const int columns =
      game ? static_cast<int>(game->GetParamFloat("ColumnC", static_cast<float>(defaultColumns))) : defaultColumns;
  if (columns > 0 && columns != list->GetColumnCount()) SetColumnCount(*list, columns);
  if (list->GetColumnCount() < 1) LOG_ERROR("Error!! List widget for minigame UI does not have any valid columns!!");
  // Null entries give a count of 0, so the list stays empty after the clearing above.
  count = entries ? std::clamp(count, 0, static_cast<int>(entries->size())) : 0;
  int rows = 0;
  for (int i = 0; i < count && rows < startColumns; ++i) {
    HOMMinigameListEntry& entry = (*entries)[static_cast<size_t>(i)];
    // A skipped entry uses up no row, because rows grows only after a successful add.
    if (entry.found && !ShowsFound()) continue;
    const std::wstring text = L"x " + std::to_wstring(entry.remaining);
    const std::string icon = options ? options->GetSmallIconName(entry.name) : std::string();
    const int row = list->AddRowFull(text, icon, Vec2(), rows);
    if (row < 0) continue;
    list->SetCellData(row, 0, &entry);
    list->SetCellColor(row, 0, EntryColour(entry, entry.found));
    ++rows;
  }
}

}  // namespace hom
