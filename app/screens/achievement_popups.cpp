/*
 * Fits the popup manager to the two view interfaces the achievements use. OpenNotice and OpenList
 * both go through Register, which adds the popup and sets its flags, and then wrap it in a
 * PopupView that turns view calls into widget lookups and manager calls. Each view refers to the
 * manager and popup without owning them.
 */
#include "app/screens/achievement_popups.h"

#include "app/screens/ui_popup.h"
#include "ui/ui_widget.h"

namespace {

using gameflow::BackKey;
using gameflow::PopupBlocking;
using gameflow::UIPopup;
using gameflow::UIPopupManager;

// Either popup over the manager: the notice uses the widget setters, the list its panel.
class PopupView : public AchievementNoticeView, public AchievementListView {
 public:
  PopupView(UIPopupManager& manager, UIPopup& popup) : manager_(manager), popup_(popup) {}

  // A show still pending counts as visible, so a caller that polls this does not raise the next
  // notice in between.
  bool IsPanelVisible() override { return popup_.IsVisible() || manager_.IsShowPending(popup_.GetName()); }
  void SetText(const std::string& widget, const std::string& text) override {
    // A widget missing from the popup is passed over silently, here and in SetImage.
    if (ui::UIWidget* found = popup_.FindWidget(widget)) found->SetText(text);
  }
  void SetImage(const std::string& widget, const std::string& file) override {
    if (ui::UIWidget* found = popup_.FindWidget(widget)) found->SetStateImageForState(0, file);
  }
  ui::UIWidget* GetPanel() override { return popup_.GetPanel(); }
  void Show() override {
    manager_.ShowPopup(popup_.GetName(), nullptr, gameflow::PopupTiming::kAnimated, gameflow::PopupLayer::kNormal);
  }

 private:
  UIPopupManager& manager_;
  UIPopup& popup_;
};

}  // namespace

AchievementPopups& AchievementPopups::Instance() {
  static AchievementPopups popups;
  return popups;
}

std::unique_ptr<AchievementNoticeView> AchievementPopups::OpenNotice() {
  UIPopup* popup = Register(kNoticeFile);
  if (!popup) return nullptr;
  return std::make_unique<PopupView>(Manager(), *popup);
}

std::unique_ptr<AchievementListView> AchievementPopups::OpenList() {
  UIPopup* popup = Register(kListFile);
  if (!popup) return nullptr;
  return std::make_unique<PopupView>(Manager(), *popup);
}

UIPopup* AchievementPopups::Register(const char* file) {
  UIPopup* popup = Manager().AddPopup(file, kCloseWidget);
  if (!popup || !popup->GetPanel()) return nullptr;
  popup->SetBlocking(PopupBlocking::kBlocking);
  popup->SetBackKey(BackKey::kCloses);
  return popup;
}

UIPopupManager& AchievementPopups::Manager() {
  // Looked up on the first call, not in the constructor, so building the host does not touch the
  // popup manager.
  if (!manager_) manager_ = &UIPopupManager::Instance();
  return *manager_;
}
