#pragma once

#include <deque>
#include <string>

#include "core/vec.h"
#include "hom/scene_refs.h"
#include "ui/widget_ref.h"

namespace hom {

class HOMItemTransition;
class HOMRoom;
struct ItemInfo;

// Shows the player an item just given to them (its picture, its description and a line of text)
// in the popup "ui/gain_item.ui", and sends the item flying into the inventory when the reward is
// shown; OK ("PromptOK") moves on to the next reward or closes the popup. Rewards that come while
// one is shown wait in a queue and are shown in the same open popup one after another. Without the
// popup the rewards are still delivered, unseen.
//
// One process-wide popup, built on first use; the system options' shutdown resets it. The
// popup's widgets are held weakly. Main thread only.
class HOMRewardPopup {
 public:
  static constexpr const char* kPopupFile = "ui/gain_item.ui";
  static constexpr const char* kDefaultFlight = "go_inv";

  // A reward waiting for its turn; the room is not owned.
  struct PendingReward {
    std::string itemName;
    std::string text;
    int count = 0;
    RoomRef room;
  };

  static HOMRewardPopup& Instance();
  // Deletes the process's popup and its queue (the system options' shutdown).
  static void ResetInstance();

  // Binds the popup's widgets.
  HOMRewardPopup();
  ~HOMRewardPopup();
  HOMRewardPopup(const HOMRewardPopup&) = delete;
  HOMRewardPopup& operator=(const HOMRewardPopup&) = delete;

  // Shows the reward at once when nothing is shown, queued or still on screen, answering Show's
  // answer; otherwise queues it, sets the flight out value (when given) to null and answers true.
  bool AddReward(const std::string& itemName, const std::string& text, int count, HOMRoom* room,
                 HOMItemTransition** flight);
  // Leaving the game state: the queued rewards go straight into the inventory, and a shown
  // reward's flight ends at once before the popup closes.
  void CloseAll();
  // The OK button: a running flight flies on over the popups; the next queued reward whose room
  // is still loaded and whose item is known is shown, else the popup closes.
  void OnOk();

  bool IsShowing() const { return showing_; }
  size_t QueuedCount() const { return queue_.size(); }
  HOMItemTransition* GetTransition() const { return transition_; }

 private:
  // Whether the popup is opened by Show or already open.
  enum class PopupOpen { kOpen, kAlreadyOpen };

  // Starts the reward's flight (or delivers it at once), fills the widgets and opens the popup;
  // false, logged, for an unknown item, and false without a room.
  bool Show(const std::string& itemName, const std::string& text, int count, HOMRoom* room,
            HOMItemTransition** flight, PopupOpen open);
  void StartFlight(int count);
  void FillWidgets(const std::string& text);
  void Close();

  RoomRef room_;
  const ItemInfo* item_ = nullptr;
  // Owned by the transition manager; checked with Contains before use.
  HOMItemTransition* transition_ = nullptr;
  bool showing_ = false;
  ui::WidgetRef root_;
  ui::WidgetRef textWidget_;
  ui::WidgetRef titleWidget_;
  ui::WidgetRef iconWidget_;
  ui::WidgetRef okWidget_;
  Vec2 iconPosition_;
  std::string defaultText_;
  std::deque<PendingReward> queue_;
};

}  // namespace hom
