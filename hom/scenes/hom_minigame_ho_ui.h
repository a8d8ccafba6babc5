#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/minigame/hom_minigame_genui.h"
#include "ui/widget_ref.h"

namespace ui {
class UIListWidget;
class UIScrollList;
}  // namespace ui

namespace hom {

class HOMItemTransition;
class HOMMinigameUIFactory;

// The UI of the find-list games (kind "ui_ho"): the game's list of things to find shown in one
// of three forms chosen at Setup from the panel's widgets and the game's parameters — a list
// widget laid out in columns and rows, a scroll list with one item widget per entry, or one text
// widget holding every entry. Found entries stay listed while their item still flies to the list;
// the list is filled once more when every flight has ended. It answers where an entry is (the
// target of the found-item flight), scrolls the scroll list to found or hinted entries, and
// offers a leave button for full-screen games.
//
// Ownership: the entries stay the game's. Cells and scroll-list items point at them only until
// the next SetEntries or Release, which drop or replace every such pointer. The widgets belong to
// the panel and are held weakly. Main thread only.
class HOMHOUI : public HOMGenUI {
 public:
  // Listens to the item transitions' arrivals.
  HOMHOUI(HOMRoom* room, ui::UIWidget* panel);
  ~HOMHOUI() override;

  bool LoadPanel() override;
  void Setup() override;
  void Release() override;
  void Update(float dt) override;
  bool HasFindList() const override { return true; }
  void SetEntries(std::vector<HOMMinigameListEntry>* entries, int count, bool scrollToTop) override;
  bool IsEntryListed(const std::string& name) const override;
  bool GetEntryPosition(const std::string& name, Vec2* position) const override;
  void ShowEntry(const std::string& name) override;
  void OnItemFound(HOMItem* item, const std::string& group) override;

  // Whether the list is filled again once every item transition has ended.
  virtual bool UpdatesAfterTransitions() const { return false; }
  virtual bool AllowsReduceWidth() const { return false; }
  // The leave button's click: the following full-screen find-list game, or else this one unless
  // it is solved or ending, asks to be left.
  virtual void OnLeaveClicked();
  virtual float GetReselectDelay() const { return 2.0f; }
  // The game's InitUI, when the list follows the transitions.
  virtual void RefillList();
  // An entry answered false is never listed.
  virtual bool IsEntryShown(const HOMMinigameListEntry& /*entry*/) const { return true; }
  // Once the delay after a find has run out, scrolls the scroll list on to an unfound entry when
  // every visible one is found.
  virtual void UpdateReselect(float dt);
  // The scroll list's item-created callback: the item's text widget shows the entry.
  virtual void SetupEntryWidget(ui::UIWidget* itemWidget, const HOMMinigameListEntry* entry);
  virtual void FillListWidget(std::vector<HOMMinigameListEntry>* entries, int count, bool scrollToTop);
  virtual void FillScrollList(std::vector<HOMMinigameListEntry>* entries, int count, bool scrollToTop);
  virtual void FillText(std::vector<HOMMinigameListEntry>* entries, int count, bool scrollToTop);
  virtual bool AllowsTextList() const { return true; }
  // True takes the scroll list whatever "UseScrollList" says.
  virtual bool ForcesScrollList() const { return false; }

  // The form chosen at Setup (null when not in use).
  ui::UIListWidget* GetListWidget() const;
  ui::UIScrollList* GetScrollList() const;
  ui::UIWidget* GetTextWidget() const { return textWidget_.Get(); }
  ui::UIWidget* GetLeaveButton() const { return leaveButton_.Get(); }
  bool IsRefillPending() const { return refillPending_; }
  // Variants that fill their own widgets hold their fill until the flights end.
  void SetRefillPending(bool on) { refillPending_ = on; }
  bool ShowsFound() const { return showFound_; }
  int GetMaxListed() const { return maxListed_; }
  float GetReselectTimer() const { return reselectTimer_; }
  const std::wstring& GetSeparator() const { return separator_; }

 protected:
  // Whether the entry counts as found now: not while its item still flies to the list.
  bool CountsAsFound(const HOMMinigameListEntry& entry);
  // Whether a fill lists the entry (keepWhenFound counts where the form allows it).
  bool IsListedNow(const HOMMinigameListEntry& entry, bool keepsMarked);
  // The entry's packed colour, the found or normal one for an entry without its own.
  static uint32_t EntryColour(const HOMMinigameListEntry& entry, bool found);
  // Whether the entry's item was seen flying to the list since the last refill.
  bool WasSeenInFlight(const std::string& name) const;
  // Adds or removes trailing columns (the first always stays) until the list has that many.
  static void SetColumnCount(ui::UIListWidget& list, int columns);
  bool IsRebuildPending() const { return rebuildPending_; }
  void SetRebuildPending(bool on) { rebuildPending_ = on; }
  // Variants that show the list in other widgets of the panel.
  void SetListWidget(ui::UIWidget* list) { listWidget_ = list; }
  void SetScrollList(ui::UIWidget* scroll) { scrollList_ = scroll; }
  void SetLeaveButton(ui::UIWidget* leave) { leaveButton_ = leave; }
  void SetTextWidget(ui::UIWidget* text) { textWidget_ = text; }

 private:
  // Whether the scroll list's items still point into these entries.
  bool ScrollItemsPointInto(const std::vector<HOMMinigameListEntry>& entries, int count) const;
  // The game the leave button would close: the following full-screen find-list game, or else
  // this one while it is neither solved nor ending; null for none.
  HOMMinigameBase* LeaveTarget() const;
  void UpdateLeaveCursor();
  // Puts the scroll list's first item whose entry is unfound, from that index on in that
  // direction, into view; false when there is none.
  bool ScrollToUnfound(int from, int step);
  static void OnTransitionArrived(HOMItemTransition* transition, void* listener, void* userData);
  static void OnScrollItemCreated(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* userData);

  ui::WidgetRef listWidget_;
  ui::WidgetRef scrollList_;
  ui::WidgetRef textWidget_;
  ui::WidgetRef leaveButton_;
  std::string panelListFont_;
  std::string listFont_;
  bool rebuildPending_ = true;
  bool showFound_ = false;
  int32_t maxListed_ = 0;
  int32_t panelColumns_ = -1;
  bool refillPending_ = false;
  std::vector<std::string> namesInFlight_;
  float reselectTimer_ = 0.0f;
  std::wstring separator_;
  Vec2 panelTextSize_;
};

// Puts "ui_ho" into the factory (a kind already there stays) and installs the answer through
// which the found-item flights ask a running game's UI where an entry is.
void RegisterFindListUI(HOMMinigameUIFactory& factory);

}  // namespace hom
