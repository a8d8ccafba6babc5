/*
 * Presents rewards one at a time and gets each item to the inventory, by a flight when the room
 * starts one and directly otherwise. AddReward either calls Show or queues the reward. Show starts
 * the flight before it fills the widgets, because the icon's picture can come from the flight.
 * OnOk takes the next showable reward from the queue, while CloseAll empties the queue into the
 * inventory. The room, item and flight members describe the reward last passed to Show.
 */
#include "hom/popups/hom_reward_popup.h"

#include <memory>

#include "app/screens/ui_popup.h"
#include "core/log.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/item_data.h"
#include "hom/data/sound_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/transitions/hom_transition.h"
#include "hom/transitions/hom_transition_manager.h"
#include "ui/ui_widget.h"

namespace hom {
namespace {

std::unique_ptr<HOMRewardPopup>& InstanceSlot() {
  static std::unique_ptr<HOMRewardPopup> instance;
  return instance;
}

// Asks the inventory for the shown count.
constexpr int kInventoryCount = -1;

void Deliver(const std::string& itemName, int count, HOMRoom* room) {
  // The item is added before the room is told, so a room reacting to the arrival comes after the
  // inventory change. With a null room the item is still added.
  HOMInventory::Instance().Add(itemName, HOMInventory::Arrival::kArrived, count);
  if (room) room->OnInventoryItemArrived(itemName);
}

// A pointer that is not null is not enough: the room manager must also still have an entry for the
// room.
bool IsRoomLoaded(const HOMRoom* room) { return room && HOMRoomManager::Instance().FindEntry(room); }

}  // namespace

HOMRewardPopup& HOMRewardPopup::Instance() {
  std::unique_ptr<HOMRewardPopup>& slot = InstanceSlot();
  if (!slot) slot = std::make_unique<HOMRewardPopup>();
  return *slot;
}

void HOMRewardPopup::ResetInstance() { InstanceSlot().reset(); }

HOMRewardPopup::HOMRewardPopup() {
  gameflow::UIPopup* popup =
      HOMPopupManager::Instance().SetPopupHandlers(kPopupFile, nullptr, nullptr, nullptr, nullptr);
  ui::UIWidget* root = popup ? popup->GetPanel() : nullptr;
  // Without a panel the widget references stay empty. Later code tests them before use, so rewards
  // are still handled.
  if (!root) return;
  root_ = root;
  textWidget_ = root->FindWidget("Prompt2");
  titleWidget_ = root->FindWidget("PromptText");
  iconWidget_ = root->FindWidget("PromptIcon");
  okWidget_ = root->FindWidget("PromptOK");
  if (ui::UIWidget* icon = iconWidget_) iconPosition_ = icon->GetPos();
  // Kept because FillWidgets overwrites the widget's text, and a reward with an empty text gets
  // this one back.
  if (ui::UIWidget* text = textWidget_) defaultText_ = text->GetText();
  if (ui::UIWidget* ok = okWidget_) {
    ok->SetEventCallback(ui::UIWidget::kEventLmbRelease, [this](int, ui::UIWidget*) { OnOk(); });
  }
}

HOMRewardPopup::~HOMRewardPopup() {
  // The callback captured this, so it must not stay on the widget after the popup object is gone.
  if (ui::UIWidget* ok = okWidget_) ok->SetEventCallback(ui::UIWidget::kEventLmbRelease, nullptr);
}

bool HOMRewardPopup::AddReward(const std::string& itemName, const std::string& text, int count, HOMRoom* room,
                               HOMItemTransition** flight) {
  ui::UIWidget* root = root_;
  // Close clears showing_ as soon as it has asked for the animated close, so the root's visibility
  // is tested as well.
  if (queue_.empty() && !showing_ && (!root || !root->IsVisible())) {
    return Show(itemName, text, count, room, flight, PopupOpen::kOpen);
  }
  queue_.push_back(PendingReward{itemName, text, count, room});
  if (flight) *flight = nullptr;
  return true;
}

bool HOMRewardPopup::Show(const std::string& itemName, const std::string& text, int count, HOMRoom* room,
                          HOMItemTransition** flight, PopupOpen open) {
  if (!room) return false;
  room_ = room;
  item_ = HOMItem::GetItemTable().Find(itemName);
  if (!item_) {
    LOG_MSG(MSG_BADDATA, "RewardPopup could not find item " + itemName + " !!!");
    return false;
  }
  StartFlight(count);
  if (root_) FillWidgets(text);
  if (open == PopupOpen::kOpen) {
    HOMPopupManager::Instance().OpenPopup(kPopupFile, gameflow::PopupLayer::kNormal, gameflow::PopupTiming::kAnimated);
  }
  if (flight) *flight = transition_;
  showing_ = true;
  return true;
}

void HOMRewardPopup::StartFlight(int count) {
  const std::string flight = item_->FlyInFX.empty() ? kDefaultFlight : item_->FlyInFX;
  HOMAudioManager::Instance().PlayItemInfoSound(item_, kSoundOnInventory);
  transition_ = room_->StartItemInfoTransition(item_, flight, count);
  if (transition_) {
    // The item flies out of the popup's icon.
    ui::UIWidget* icon = iconWidget_;
    // Half the size added to the stored position gives the icon's middle: an icon at (0.4, 0.3)
    // sized (0.2, 0.2) starts the flight at (0.5, 0.4).
    transition_->SetStart(icon ? iconPosition_ + icon->GetSize() * 0.5f : Vec2(0.5f, 0.5f));
  } else if (count > 0) {
    // With no flight to carry the item, it is handed over here; a count of zero or less adds
    // nothing.
    Deliver(item_->Name, count, room_);
  }
}

void HOMRewardPopup::FillWidgets(const std::string& text) {
  if (ui::UIWidget* widget = textWidget_) widget->SetText(text.empty() ? defaultText_ : text);
  if (ui::UIWidget* widget = titleWidget_) widget->SetText(item_->Description.empty() ? item_->Name : item_->Description);
  ui::UIWidget* icon = iconWidget_;
  if (!icon) return;
  // The name carried by the flight comes first. Only when it is empty do the system options choose
  // an indexed or a large icon, and without options the image stays empty.
  const std::string carried = transition_ ? transition_->GetTargetName() : std::string();
  HOMSysOpt* options = HOMSysOpt::Instance();
  std::string image = carried;
  if (image.empty() && options) {
    image = item_->UseIndexedIcon ? options->GetIndexedIconName(item_->Name, kInventoryCount)
                                  : options->GetLargeIconName(item_->Name);
  }
  icon->SetStateImageForState(0, image);
}

void HOMRewardPopup::OnOk() {
  if (transition_ && HOMItemTransitionManager::Instance().Contains(transition_)) {
    if (ui::UIWidget* icon = iconWidget_) icon->SetStateImageForState(0, std::string());
    // The flight goes on over the open popups.
    transition_->SetKeepRunning(true);
  }
  while (!queue_.empty()) {
    // Copied because pop_front destroys the entry, and popped before Show so that a reward which
    // cannot be shown is passed over instead of being tried again.
    const PendingReward next = queue_.front();
    queue_.pop_front();
    if (IsRoomLoaded(next.room) &&
        Show(next.itemName, next.text, next.count, next.room, nullptr, PopupOpen::kAlreadyOpen)) {
      return;
    }
  }
  Close();
}

void HOMRewardPopup::CloseAll() {
  for (const PendingReward& reward : queue_) {
    // A room that is no longer loaded is replaced by null, so the inventory gets the item and no
    // call reaches that room.
    if (reward.count > 0) Deliver(reward.itemName, reward.count, IsRoomLoaded(reward.room) ? reward.room : nullptr);
  }
  queue_.clear();
  if (!showing_) return;
  if (transition_ && HOMItemTransitionManager::Instance().Contains(transition_)) transition_->Finish();
  transition_ = nullptr;
  Close();
}

void HOMRewardPopup::Close() {
  HOMPopupManager::Instance().ClosePopup(kPopupFile, gameflow::PopupTiming::kAnimated);
  showing_ = false;
}

}  // namespace hom
