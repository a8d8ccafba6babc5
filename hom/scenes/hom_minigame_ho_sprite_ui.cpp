/*
 * Shows a find-list as item icons, either in a single list row that is refilled on each call or in
 * a scroll list that is edited in place. Both forms store the address of the caller's
 * HOMMinigameListEntry as cell or item data, so the entry vector must stay where it is while the
 * widgets show it. The scroll list also uses that address to recognise entries it already shows.
 * The reverse variant gets the same pointers back in its click callbacks and passes the entry's
 * name to the game.
 */
#include "hom/scenes/hom_minigame_ho_sprite_ui.h"

#include <algorithm>

#include "core/log.h"
#include "core/meta_factory.h"
#include "graphics/graphics.h"
#include "hom/hom_sys_opt.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_ui_factory.h"
#include "hom/rooms/hom_room.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_sprite.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace hom {

namespace {

constexpr uint32_t kSpriteListLayoutFlags =
    ui::UIListWidget::kCanScrollVert | ui::UIListWidget::kCanSort | ui::UIListWidget::kFixedRowHeight;
// The icon box keeps a small margin inside the row.
constexpr float kSpriteIconFill = 0.99f;
constexpr uint32_t kSpriteIconHidden = 0;

std::string SpriteIconName(const HOMMinigameListEntry& entry) {
  HOMSysOpt* options = HOMSysOpt::Instance();
  return options ? options->GetSmallIconName(entry.name) : std::string();
}

// Screen height over width, so that a box of that width and height is square on screen.
float SpriteScreenRatio() {
  const Graphics* graphics = Graphics::Instance();
  if (!graphics || graphics->GetScreenWidth() <= 0 || graphics->GetScreenHeight() <= 0) {
    // Without graphics, or with a size that is not positive, the reference resolution stands in,
    // which also avoids dividing by zero.
    return static_cast<float>(HOMRoom::kReferenceHeight) / static_cast<float>(HOMRoom::kReferenceWidth);
  }
  // A 1920 by 1080 screen gives 0.5625, so a box 0.1 high becomes 0.05625 wide, which is 108
  // pixels each way.
  return static_cast<float>(graphics->GetScreenHeight()) / static_cast<float>(graphics->GetScreenWidth());
}

// Matches by address, so an equal entry at another place in memory counts as not shown and gives
// -1.
int SpriteItemIndex(const ui::UIScrollList& scroll, const HOMMinigameListEntry* entry) {
  for (int i = 0; i < scroll.GetItemCount(); ++i) {
    if (scroll.GetItemData(i) == entry) return i;
  }
  return -1;
}

}  // namespace

// ---- the sprite UI ----

bool HOMHOSpriteUI::LoadPanel() {
  HOMHOUI::LoadPanel();
  HOMSysOpt* options = HOMSysOpt::Instance();
  ui::UIWidget* panel = GetPanel();
  // A missing panel, options object or scroll list is no failure: the pointer is null and
  // FillScrollList then does nothing.
  SetScrollList(panel && options ? panel->FindScrollList(options->GetHOSpriteScrollListName()) : nullptr);
  return true;
}

void HOMHOSpriteUI::LockButtons(bool locked) {
  ui::UIScrollList* scroll = GetScrollList();
  ui::UIWidget* touch = scroll ? scroll->GetControl(ui::UIScrollList::kControlTouchScroll) : nullptr;
  if (touch) touch->SetActive(!locked);
}

uint32_t HOMHOSpriteUI::IconColour(const HOMMinigameListEntry& entry) {
  // The flight test comes before the entry's own colour, so an icon marked as found still stays
  // transparent when its item was seen in flight.
  if (!ShowsFound() && WasSeenInFlight(entry.name)) return kSpriteIconHidden;
  return EntryColour(entry, entry.found);
}

void HOMHOSpriteUI::SetupEntryWidget(ui::UIWidget* itemWidget, const HOMMinigameListEntry* entry) {
  HOMSysOpt* options = HOMSysOpt::Instance();
  if (!itemWidget || !entry || !options) return;
  ui::UIWidget* icon = itemWidget->FindWidget(options->GetHOSpriteSampleIconName());
  // A row template without the icon child is left untouched.
  if (!icon) return;
  icon->LoadStateImage(ui::UIWidget::kImageOff, SpriteIconName(*entry));
  icon->SetColor(IconColour(*entry));
}

void HOMHOSpriteUI::FillListWidget(std::vector<HOMMinigameListEntry>* entries, int count, bool /*scrollToTop*/) {
  ui::UIListWidget* list = GetListWidget();
  if (!list) return;
  const int columns = list->GetColumnCount();
  if (columns < 1) return;
  // The layout is set only when a rebuild is pending. The row takes the list's height less the
  // spacing, so a height of 0.2 with a spacing of 0.01 gives one row of 0.19.
  if (IsRebuildPending()) {
    list->SetFlags(kSpriteListLayoutFlags);
    list->SetRowHeight(list->GetSize().y - list->GetRowSpacing());
    SetRebuildPending(false);
  }
  list->ClearRows();
  if (list->AddRowW(std::wstring(), -1) < 0) return;
  // With the same 0.2 and 0.01 the box is 0.2 * 0.99 - 0.01 = 0.188 high, just under the row's
  // 0.19.
  const float maxHeight = list->GetSize().y * kSpriteIconFill - list->GetRowSpacing();
  const Vec2 box(maxHeight * SpriteScreenRatio(), maxHeight);
  // A null vector counts as empty, and a count beyond the vector's size is cut down to it.
  count = entries ? std::clamp(count, 0, static_cast<int>(entries->size())) : 0;
  int column = 0;
  // The column advances only for listed entries, so skipped ones leave no gap, and listed entries
  // beyond the last column are not shown.
  for (int i = 0; i < count && column < columns; ++i) {
    HOMMinigameListEntry& entry = (*entries)[static_cast<size_t>(i)];
    if (!IsListedNow(entry, false)) continue;
    const std::string icon = SpriteIconName(entry);
    list->SetCellImage(0, column, icon, box);
    list->SetCellData(0, column, &entry);
    const ui::UISprite* image = list->GetCellImage(0, column);
    if (!image || !image->HasImage()) {
      // The entry keeps its column even without an icon, so its cell data stays clickable.
      LOG_ERROR("Cannot find icon sprite for " + entry.name);
    } else if (image->GetSize().x < box.x && image->GetSize().y < box.y) {
      list->SetCellImage(0, column, icon, image->GetSize());
    }
    list->SetCellColor(0, column, IconColour(entry));
    ++column;
  }
}

// Keeps one invariant: the items before position are the listed entries handled so far, in order.
// With A, B, C, D shown and A, C, E now listed, A stays, B is removed to bring C to index 1, E is
// inserted at index 2, and the final loop drops D.
void HOMHOSpriteUI::FillScrollList(std::vector<HOMMinigameListEntry>* entries, int count, bool /*scrollToTop*/) {
  ui::UIScrollList* scroll = GetScrollList();
  if (!scroll) return;
  count = entries ? std::clamp(count, 0, static_cast<int>(entries->size())) : 0;
  int position = 0;
  for (int i = 0; i < count; ++i) {
    HOMMinigameListEntry& entry = (*entries)[static_cast<size_t>(i)];
    if (!IsListedNow(entry, true)) continue;
    const int shownAt = SpriteItemIndex(*scroll, &entry);
    // Items before position belong to earlier entries, so meeting this entry there means the
    // invariant is broken.
    if (shownAt >= 0 && shownAt < position) {
      LOG_FATAL("Something's wrong here...");
    } else if (shownAt < 0) {
      scroll->AddItem(&entry, position);
    } else {
      // The items in between show entries no longer listed.
      for (int gone = position; gone < shownAt; ++gone) scroll->RemoveItem(position);
    }
    ++position;
  }
  // Goes from the end so that a removal does not shift the indexes still to be visited.
  for (int last = scroll->GetItemCount() - 1; last >= position; --last) scroll->RemoveItem(last);
  // Kept items take the entries' current colours.
  for (int i = 0; i < scroll->GetItemCount(); ++i) scroll->RefreshItem(i);
  SetRebuildPending(false);
}

// ---- the reverse UI ----

void HOMHOReverseUI::Setup() {
  // The base Setup runs first, and the widgets are fetched after it to receive the callbacks.
  HOMHOSpriteUI::Setup();
  if (ui::UIListWidget* list = GetListWidget()) {
    list->SetClickCallback([this, list](ui::UIListWidget::Cell* cell, bool /*selected*/, ui::UIListWidget* from) {
      // Cells without data are ignored; filled ones carry the entry address stored by
      // FillListWidget.
      if (from == list && cell && cell->data) OnEntryClicked(static_cast<const HOMMinigameListEntry*>(cell->data));
    });
  }
  ui::UIScrollList* scroll = GetScrollList();
  if (!scroll) return;
  scroll->SetCallback(ui::UIScrollList::kCallbackSelect, &HOMHOReverseUI::OnScrollItemSelected, this);
  HOMSysOpt* options = HOMSysOpt::Instance();
  if (options && options->ForwardsListReleases()) {
    scroll->SetCallback(ui::UIScrollList::kCallbackDraggedOut, &HOMHOReverseUI::OnScrollItemReleased, this);
  }
}

void HOMHOReverseUI::Release() {
  // The callback captures this object and the list, so it is taken off before the base class
  // releases the panel.
  if (ui::UIListWidget* list = GetListWidget()) list->SetClickCallback(nullptr);
  HOMHOSpriteUI::Release();
}

void HOMHOReverseUI::OnEntryClicked(const HOMMinigameListEntry* entry) {
  HOMMinigameBase* game = GetMinigame();
  // The game is given the name, not the entry, so it does not depend on the UI's entry objects.
  if (entry && game) game->SelectEntryByName(entry->name);
}

void HOMHOReverseUI::OnScrollItemSelected(ui::UIScrollList* /*list*/, ui::UIWidget* /*cell*/, void* data,
                                          void* userData) {
  if (!userData) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return;
  }
  // userData is the object given to SetCallback in Setup, and data is the entry address
  // FillScrollList passed to AddItem.
  static_cast<HOMHOReverseUI*>(userData)->OnEntryClicked(static_cast<const HOMMinigameListEntry*>(data));
}

void HOMHOReverseUI::OnScrollItemReleased(ui::UIScrollList* /*list*/, ui::UIWidget* /*cell*/, void* /*data*/,
                                          void* userData) {
  auto* self = static_cast<HOMHOReverseUI*>(userData);
  HOMMinigameHolder* holder = self ? self->GetHolder() : nullptr;
  if (!holder) return;
  const input::PointerState* mouse = input::MouseManager::Instance().GetPointer(0);
  // While the first button is still down the drag goes on, so nothing is forwarded. Otherwise the
  // holder gets a release at the current mouse position, as if it had happened outside the list.
  if (mouse && mouse->buttons[0].down) return;
  holder->OnClick(ui::UIManager::Instance().GetMousePosition(), ClickPhase::kRelease);
}

void RegisterSpriteFindListUIs(HOMMinigameUIFactory& factory) {
  using SpriteUIMaker = num::MetaFactory2<HOMMinigameUIBase, HOMRoom*, ui::UIWidget*>;
  // The maker builds each UI from a room and a widget, so a class registered here must have a
  // constructor taking both.
  factory.Register("ui_hosprite", &SpriteUIMaker::Make<HOMHOSpriteUI>, false);
  factory.Register("ui_horeverse", &SpriteUIMaker::Make<HOMHOReverseUI>, false);
}

}  // namespace hom
