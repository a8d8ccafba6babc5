/*
 * Fills scroll lists with one item per record of a picture table and carries the chosen record
 * from a thumbnail screen to its viewer. BindList comes first: it keeps the list, installs the
 * static callbacks with the screen as their user data and adds the records through the virtual
 * AddRecords. A chosen record then travels as the popup argument through OpenViewer into the
 * viewer's CanOpen, which scrolls to it. That works because a list and its viewer are filled from
 * the same table. The wallpaper viewer also hands the picture in view to the window handler.
 */
#include "aids/bonus/hom_ce_pictures.h"

#include "aids/bonus/bonus_data.h"
#include "aids/bonus/bonus_state.h"
#include "app/shell/game_app.h"
#include "app/shell/window_handler.h"
#include "core/vec.h"
#include "hom/hom_sys_opt.h"
#include "hom/popups/hom_popup_manager.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace hom {

namespace {

constexpr const char* kPictureListName = "scroll_list";
constexpr const char* kSetWallpaperButton = "wallpaper_confirm";
constexpr const wchar_t* kWallpaperSetText = L"txt_wallpaper_confirmed";
constexpr const wchar_t* kWallpaperFailedText = L"txt_wallpaper_failed";
constexpr const wchar_t* kWallpaperOkText = L"OK_TXT";
constexpr int kPictureNormal = 0;
constexpr int kPictureOver = 1;
constexpr int kPicturePressed = 2;

// Decides which cell state gets the highlighted picture. Without an options object the answer is
// false, which selects the mouse-over variants.
bool UsesPressImages() {
  HOMSysOpt* options = HOMSysOpt::Instance();
  return options && options->UsesPressImages();
}

// Items go in by ascending table index, so list index i and table index i mean the same record.
// OnSetWallpaper depends on this when it looks up a visible list index in the table.
template <typename Table>
void AppendAll(ui::UIScrollList& list, const Table& table) {
  for (size_t i = 0; i < table.Count(); ++i) list.AddItem(table.GetItem(static_cast<int>(i)));
}

}  // namespace

// --- The shared list -------------------------------------------------------------------------

ui::UIScrollList* HOMCEPictureScreen::GetList() const { return static_cast<ui::UIScrollList*>(list_.Get()); }

// A null panel, or one without the list, leaves list_ empty; GetList then gives null and the
// scroll helpers do nothing.
void HOMCEPictureScreen::BindList(ui::UIWidget* panel, ItemCallback fill, ItemCallback choose) {
  auto* list = panel ? static_cast<ui::UIScrollList*>(panel->FindScrollList(kPictureListName)) : nullptr;
  list_ = list;
  if (!list) return;
  // The callback is in place before the first item is added, so no item can come up for filling
  // without it.
  list->SetCallback(ui::UIScrollList::kCallbackFill, fill, this);
  if (choose) list->SetCallback(ui::UIScrollList::kCallbackSelect, choose, this);
  AddRecords(*list);
}

// The record passes through untyped and unchanged, and CanOpen of the viewer receives it as its
// argument.
void HOMCEPictureScreen::OpenViewer(const char* viewer, void* record) {
  HOMPopupContainer::Instance().OpenPopup(viewer, std::string(), record);
}

void HOMCEPictureScreen::ScrollToFirst() {
  if (ui::UIScrollList* list = GetList()) list->ScrollToItem(0, true);
}

// The item is looked up by its record pointer and not by index, so the pointer has to come from
// the table that filled this list.
void HOMCEPictureScreen::ScrollToRecord(const void* record) {
  if (ui::UIScrollList* list = GetList()) list->ScrollToData(record, true);
}

// --- Wallpapers ------------------------------------------------------------------------------

void HOMCEWallpaperUI::BindWidgets(ui::UIWidget* panel) {
  BindList(panel, &HOMCEWallpaperUI::FillItem, &HOMCEWallpaperUI::OnChosen);
  GetBonusSections().wallpapers = true;
}

// Each opening starts again at the first item, wherever the list was left before.
bool HOMCEWallpaperUI::CanOpen(const std::string& /*text*/, void* /*argument*/) {
  ScrollToFirst();
  return true;
}

// One index selects both the icon shown and the image set as wallpaper, so the two match. Without
// an application or window handler it is 0, the same as for a desktop that is not wide.
int HOMCEWallpaperUI::GetAspectIndex() const {
  const WindowHandler* window = GameApp::Current ? GameApp::Current->GetWindowHandler() : nullptr;
  return window && window->IsDesktopWide() ? 1 : 0;
}

void HOMCEWallpaperUI::AddRecords(ui::UIScrollList& list) { AppendAll(list, WallpaperData::Instance()); }

// The screen comes in as user data because the icon depends on its aspect index. All three states
// get the same icon, so hovering or pressing does not change the cell.
void HOMCEWallpaperUI::FillItem(ui::UIScrollList* /*list*/, ui::UIWidget* cell, void* data, void* userData) {
  const auto* record = static_cast<const WallpaperInfo*>(data);
  const auto* self = static_cast<const HOMCEWallpaperUI*>(userData);
  if (!cell || !record || !self) return;
  const std::string& icon = record->GetIcon(self->GetAspectIndex());
  for (int state : {kPictureNormal, kPictureOver, kPicturePressed}) cell->SetStateImageForState(state, icon);
}

void HOMCEWallpaperUI::OnChosen(ui::UIScrollList* /*list*/, ui::UIWidget* /*cell*/, void* data, void* /*userData*/) {
  OpenViewer(HOMCEWallpaperPopupUI::kName, data);
}

void HOMCEWallpaperPopupUI::BindWidgets(ui::UIWidget* panel) {
  // The base binding also installs OnChosen for selections, which is why it is taken off again
  // below; left in place, a choice in the viewer would request the viewer once more.
  HOMCEWallpaperUI::BindWidgets(panel);
  if (ui::UIWidget* button = panel ? panel->FindWidget(kSetWallpaperButton) : nullptr) {
    button->SetEventCallback(ui::UIWidget::kEventLmbRelease, [this](int, ui::UIWidget*) { OnSetWallpaper(); });
  }
  // Choosing in the viewer only scrolls.
  if (ui::UIScrollList* list = GetList()) {
    list->Update(0.0f);
    list->SetCallback(ui::UIScrollList::kCallbackSelect, nullptr, nullptr);
  }
}

bool HOMCEWallpaperPopupUI::CanOpen(const std::string& /*text*/, void* argument) {
  ScrollToRecord(argument);
  return true;
}

// The list is asked for with no record, and its CanOpen scrolls to the first wallpaper, not to the
// one just viewed.
void HOMCEWallpaperPopupUI::OnClosing() {
  HOMCEWallpaperUI::OnClosing();
  HOMPopupContainer::Instance().OpenPopup(HOMCEWallpaperUI::kName, std::string(), nullptr);
}

// Takes the first visible index: with 3 and 4 in view, record 3 is used. Nothing happens, and no
// prompt appears, when there is no list, visible item, record or window handler.
void HOMCEWallpaperPopupUI::OnSetWallpaper() {
  ui::UIScrollList* list = GetList();
  if (!list) return;
  const std::vector<int> shown = list->GetVisibleIndices(false);
  if (shown.empty()) return;
  const WallpaperInfo* record = WallpaperData::Instance().GetItem(shown.front());
  if (!record) return;
  WindowHandler* window = GameApp::Current ? GameApp::Current->GetWindowHandler() : nullptr;
  if (!window) return;
  // The window handler logs why a wallpaper could not be set; the player is told that it was not.
  const bool set = window->SetWallpaper(record->GetImage(GetAspectIndex()), nullptr);
  // The wallpaper has been set or refused by now; a missing manager only drops the message.
  if (HOMPopupManager* manager = GetManager()) {
    manager->ShowPrompt(std::wstring(), set ? kWallpaperSetText : kWallpaperFailedText, kWallpaperOkText, nullptr,
                        gameflow::PopupTiming::kAnimated, gameflow::PopupLayer::kNormal);
  }
}

// --- Concept art -----------------------------------------------------------------------------

void HOMCEConceptArtUI::BindWidgets(ui::UIWidget* panel) {
  BindList(panel, &HOMCEConceptArtUI::FillItem, &HOMCEConceptArtUI::OnChosen);
  GetBonusSections().conceptArt = true;
}

bool HOMCEConceptArtUI::CanOpen(const std::string& /*text*/, void* /*argument*/) {
  ScrollToFirst();
  return true;
}

void HOMCEConceptArtUI::AddRecords(ui::UIScrollList& list) { AppendAll(list, ConceptArtData::Instance()); }

// With press images on, the normal and mouse-over states both show IconOff, so hovering changes
// nothing; otherwise mouse-over shows IconOn.
void HOMCEConceptArtUI::FillItem(ui::UIScrollList* /*list*/, ui::UIWidget* cell, void* data, void* /*userData*/) {
  const auto* record = static_cast<const ConceptArtInfo*>(data);
  if (!cell || !record) return;
  cell->SetStateImageForState(kPictureNormal, record->IconOff);
  cell->SetStateImageForState(kPictureOver, UsesPressImages() ? record->IconOff : record->IconOn);
}

void HOMCEConceptArtUI::OnChosen(ui::UIScrollList* /*list*/, ui::UIWidget* /*cell*/, void* data, void* /*userData*/) {
  OpenViewer(HOMCEConceptArtPopupUI::kName, data);
}

void HOMCEConceptArtPopupUI::BindWidgets(ui::UIWidget* panel) {
  // No choice callback is given, so selecting a large picture opens nothing.
  BindList(panel, &HOMCEConceptArtPopupUI::FillItem, nullptr);
  if (ui::UIScrollList* list = GetList()) list->Update(0.0f);
  if (ui::UIWidget* around = panel ? panel->FindWidget(kOutsideArea) : nullptr) {
    around->SetEventCallback(ui::UIWidget::kEventLmbRelease, [this](int, ui::UIWidget*) { OnClickAround(); });
  }
}

// The left and top edges count as inside, the right and bottom ones as outside. For a panel at x
// 100 with width 200, a pointer at 100 or 299 is inside and one at 300 closes the viewer.
void HOMCEConceptArtPopupUI::OnClickAround() {
  const ui::UIWidget* panel = GetPanel();
  if (!panel) return;
  const Vec2 pointer = input::MouseManager::Instance().GetCursorPos(0);
  const Vec2 from = panel->GetAbsolutePos(), to = from + panel->GetSize();
  const bool inside = pointer.x >= from.x && pointer.y >= from.y && pointer.x < to.x && pointer.y < to.y;
  if (!inside) Close();
}

bool HOMCEConceptArtPopupUI::CanOpen(const std::string& /*text*/, void* argument) {
  ScrollToRecord(argument);
  return true;
}

void HOMCEConceptArtPopupUI::AddRecords(ui::UIScrollList& list) { AppendAll(list, ConceptArtData::Instance()); }

// ImageOn goes to either the pressed or the mouse-over state; the other one is not set here.
void HOMCEConceptArtPopupUI::FillItem(ui::UIScrollList* /*list*/, ui::UIWidget* cell, void* data, void* /*userData*/) {
  const auto* record = static_cast<const ConceptArtInfo*>(data);
  if (!cell || !record) return;
  cell->SetStateImageForState(kPictureNormal, record->ImageOff);
  cell->SetStateImageForState(UsesPressImages() ? kPicturePressed : kPictureOver, record->ImageOn);
}

}  // namespace hom
