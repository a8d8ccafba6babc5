#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hom/minigame/hom_minigame_genui.h"
#include "ui/widget_ref.h"

namespace hom {

// The pair game's UI: no list, only the number of pairs found over the number of pairs, the
// pairs keyed by their item-list entries' "CustomData", and a leave button for full-screen games.
// The game layer's subclass names the widget that shows the count and gives it a kind.
//
// Ownership: the widgets are the panel's and held weakly. Main thread only.
class HOMHOPairUI : public HOMGenUI {
 public:
  struct Pair {
    std::string key;
    int32_t count = 0;
  };

  using HOMGenUI::HOMGenUI;

  bool LoadPanel() override;
  void Setup() override;
  void Release() override;
  void Update(float dt) override;
  bool HasFindList() const override { return true; }
  void SetEntries(std::vector<HOMMinigameListEntry>* entries, int count, bool scrollToTop) override;

  // The widget that shows the count; null for none.
  virtual ui::UIWidget* GetCounterWidget() = 0;
  virtual void ShowPairCount(int done, int total);
  virtual std::wstring FormatPairCount(int done, int total) const;

  // The leave button's click: the game asks to be left unless it is solved, ending or held by the
  // tutorial.
  void OnPairLeaveClicked();

  ui::UIWidget* GetLeaveButton() const { return leaveButton_.Get(); }
  ui::UIWidget* GetCounterText() const { return counterText_.Get(); }
  const std::vector<Pair>& GetPairs() const { return pairs_; }

 protected:
  // A variant whose leave button has another name puts it in place after LoadPanel.
  void SetLeaveButton(ui::UIWidget* leave) { leaveButton_ = leave; }

 private:
  ui::WidgetRef leaveButton_;
  ui::WidgetRef counterText_;
  std::vector<Pair> pairs_;
};

}  // namespace hom
