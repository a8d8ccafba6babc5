#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hom/itemanims/hom_minigame_itemanim.h"

namespace hom {

class HOMMinigameItemAnimFactory;

// Several item animations acting as one ("combo[fly_top+picswap]"): the parameter text names
// the children, each an item-animation text of its own, separated by "+". Requests that answer
// a bool go to the children from the last to the first until one takes the change over, so a
// later child has the first say; the children own nothing of each other. Main thread only.
class HOMMinigameComboAnim : public HOMMinigameItemAnim {
 public:
  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  ~HOMMinigameComboAnim() override;

  // Builds one child per part of the parameter text through the factory, with this combo's
  // mini-game; parts that name no kind are skipped. The children are numbered from 0.
  void Setup() override;
  void Clear() override;
  bool IsBusy() override;
  // Asked of the children from the first to the last.
  bool IsItemBusy(HOMItem* item, int mode) override;
  void FinishAll() override;
  // Children that have finished afterwards are cleared, deleted and the rest renumbered.
  void Update(float dt) override;
  void Render(const Vec2& origin, float scale) override;
  void RenderOver(const Vec2& origin, float scale) override;
  void RenderDebug(const Vec2& origin, float scale) override;
  bool ShowItem(HOMItem* item, int value, int extra) override;
  bool HideItem(HOMItem* item, int value, int extra) override;
  bool ShowItemAt(HOMItem* item, const Vec2* position) override;
  bool HideItemAt(HOMItem* item, const Vec2* position) override;
  bool MoveItem(HOMItem* item, Vec2 target, HOMItem* other, HOMLayoutWaypoint* waypoint) override;
  bool NotifyItem(HOMItem* item, int value) override;
  bool OnItemWrong(HOMItem* item, int value) override;
  bool SwapItems(HOMItem* item1, HOMItem* item2, int a, int b, const HOMLayoutWaypoint* waypoint1,
                 const HOMLayoutWaypoint* waypoint2, const Vec2& offset1, const Vec2& offset2, int c,
                 int d) override;
  bool MoveItemPair(HOMItem* item1, HOMItem* item2, int a, int b, const Vec2& target1, const Vec2& target2, int c,
                    int d) override;
  bool SetItemImage(HOMItem* item, const std::string& image, int a, int b) override;
  bool SetItemImageEx(HOMItem* item, const std::string& image, bool switchOff, int a, int b) override;
  bool RotateItem(HOMItem* item, float fromAngle, float toAngle, const Vec2& pivot, bool flag, int value) override;
  bool LinkItems(HOMItem* item1, HOMItem* item2) override;
  bool UnlinkItems(HOMItem* item1, HOMItem* item2) override;
  bool PairCommand(const std::string& command, const std::string& name1, const std::string& name2, bool flag1,
                   bool flag2, int a, int b) override;
  bool ItemCommand(const std::string& command, const std::string& name, bool flag, int value) override;
  bool ExtendedRequest(HOMItem* item1, HOMItem* item2, int a, int b, int c, int d, int e) override;
  bool Command(const std::string& command, int value, void* data) override;
  void CancelItem(HOMItem* item, bool flag) override;
  void ReleaseItem(HOMItem* item, bool flag) override;
  bool WantsItemList() override;
  // Offered to the children from the last to the first, each that wants it taking its items,
  // until nothing is left.
  void SetItemList(std::vector<HOMItem*>& items) override;
  // True only when every child may lose its items.
  bool CanCancelItems() override;
  // Passed to every child, first to last; the combo's own options stay as they were.
  void SetMatchEffects(uint8_t on) override;
  void SetAnimateMoves(uint8_t on) override;
  void SetGameFlag(uint8_t on) override;
  // The event of the first child that has it, asked of that child a second time.
  num::NotifyEvent<HOMItem>* GetItemEvent(int kind) override;

  const std::vector<std::unique_ptr<HOMMinigameItemAnim>>& GetChildren() const { return children_; }

  static HOMMinigameItemAnim* Make(HOMMinigameBase* minigame);

 private:
  template <class Request>
  bool AskLastToFirst(Request request);
  template <class Call>
  void CallLastToFirst(Call call);
  void Renumber();

  std::vector<std::unique_ptr<HOMMinigameItemAnim>> children_;
};

// Registers "combo".
void RegisterComboItemAnim(HOMMinigameItemAnimFactory& factory);

}  // namespace hom
