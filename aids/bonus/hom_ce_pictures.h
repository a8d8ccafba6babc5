#pragma once

#include <string>

#include "hom/popups/hom_popup_container.h"
#include "ui/widget_ref.h"

namespace ui {
class UIScrollList;
}

namespace hom {

// The bonus menu's picture screens: a list of thumbnails of its table (in the panel's scroll list
// "scroll_list", records in file order) from which choosing one opens its viewer at that
// picture, and the viewer, which scrolls through the large versions. The wallpaper screens show
// the 4x3 or the 16x9 pictures by the shape of the desktop, and the wallpaper viewer makes the
// picture shown the desktop wallpaper. Each marks its bonus-menu section available once bound,
// with or without a list. Closed by "exit_btn". Main thread only.
class HOMCEPictureScreen : public HOMUIPopup {
 public:
  // The scroll list's callbacks: the list, the item's cell, the item's record and the screen.
  using ItemCallback = void (*)(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* userData);

  std::string GetCloseButtonName() const override { return "exit_btn"; }
  ui::UIScrollList* GetList() const;

 protected:
  // Keeps the panel's list and, when there is one, sets its fill callback, its choice callback
  // when given, and appends every record of the table.
  void BindList(ui::UIWidget* panel, ItemCallback fill, ItemCallback choose);
  // Opens the viewer of that name at the record chosen in the list.
  static void OpenViewer(const char* viewer, void* record);
  // The list at its first item, or at the record's item; nothing without a list.
  void ScrollToFirst();
  void ScrollToRecord(const void* record);
  // The table's records in file order.
  virtual void AddRecords(ui::UIScrollList& list) = 0;

 private:
  ui::WidgetRef list_;
};

// "wallpaper_ce": the wallpapers' icons; choosing one opens "wallpaper_popup".
class HOMCEWallpaperUI : public HOMCEPictureScreen {
 public:
  static constexpr const char* kName = "wallpaper_ce";

  std::string GetName() const override { return kName; }
  void BindWidgets(ui::UIWidget* panel) override;
  // At the first wallpaper, at once.
  bool CanOpen(const std::string& text, void* argument) override;
  // 1 when the application's window handler found a wide desktop, else 0.
  virtual int GetAspectIndex() const;

  static void FillItem(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* userData);
  static void OnChosen(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* userData);

 protected:
  void AddRecords(ui::UIScrollList& list) override;
};

// "wallpaper_popup": one wallpaper at a time; "wallpaper_confirm" sets the one shown as the
// desktop wallpaper. Closing it asks for the wallpaper list again.
class HOMCEWallpaperPopupUI : public HOMCEWallpaperUI {
 public:
  static constexpr const char* kName = "wallpaper_popup";

  std::string GetName() const override { return kName; }
  void BindWidgets(ui::UIWidget* panel) override;
  // At the record handed over, at once; stays where it was without one.
  bool CanOpen(const std::string& text, void* argument) override;
  void OnClosing() override;
  // The first visible wallpaper's image for this desktop becomes the desktop wallpaper; the
  // player is told when it worked.
  void OnSetWallpaper();
};

// "concept_art_ce": the concept art's icons; choosing one opens "concept_art_popup_ce".
class HOMCEConceptArtUI : public HOMCEPictureScreen {
 public:
  static constexpr const char* kName = "concept_art_ce";

  std::string GetName() const override { return kName; }
  void BindWidgets(ui::UIWidget* panel) override;
  // At the first picture, at once.
  bool CanOpen(const std::string& text, void* argument) override;

  static void FillItem(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* userData);
  static void OnChosen(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* userData);

 protected:
  void AddRecords(ui::UIScrollList& list) override;
};

// "concept_art_popup_ce": the concept art's large pictures. The panel's "outside_area", when it
// has one, lies behind its controls and takes the clicks they leave: a release outside the panel
// closes the viewer, one inside it does nothing.
class HOMCEConceptArtPopupUI : public HOMCEPictureScreen {
 public:
  static constexpr const char* kName = "concept_art_popup_ce";
  static constexpr const char* kOutsideArea = "outside_area";

  std::string GetName() const override { return kName; }
  void BindWidgets(ui::UIWidget* panel) override;
  // At the record handed over, at once; stays where it was without one.
  bool CanOpen(const std::string& text, void* argument) override;
  // A click left by the panel's controls: closes the viewer when the pointer is outside the panel.
  virtual void OnClickAround();

  static void FillItem(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* userData);

 protected:
  void AddRecords(ui::UIScrollList& list) override;
};

}  // namespace hom
