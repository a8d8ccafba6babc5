#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/meta_factory.h"
#include "core/notify_event.h"
#include "core/vec.h"

namespace hom {

class HOMItem;
class HOMLayoutWaypoint;
class HOMMinigameBase;

// The one item animation a mini-game may own: it is offered every change the game makes to an
// item (show, hide, move, swap, re-image, rotate) and answers true when it takes the change over,
// false when the game must apply it itself. The base answers false to everything it does not
// implement, so a kind that ignores a request leaves the game working. The values a kind does
// not read (named a, b, c, d and extra) are passed through unchanged. Main thread only.
class HOMMinigameItemAnim {
 public:
  // The mini-game is not owned. The instant flag is copied from the system options.
  explicit HOMMinigameItemAnim(HOMMinigameBase* minigame);
  virtual ~HOMMinigameItemAnim();
  HOMMinigameItemAnim(const HOMMinigameItemAnim&) = delete;
  HOMMinigameItemAnim& operator=(const HOMMinigameItemAnim&) = delete;

  virtual void Setup() = 0;
  // Drops every running animation and restores what it changed.
  virtual void Clear() = 0;
  virtual bool IsBusy() = 0;
  // Whether the piece is being animated, as the asker's mode (0 to 3) counts it: kinds that tell
  // the modes apart say how.
  virtual bool IsItemBusy(HOMItem* /*item*/, int /*mode*/) { return false; }
  // Completes every running animation at once.
  virtual void FinishAll() {}
  virtual void Update(float /*dt*/) {}
  virtual void Render(const Vec2& /*origin*/, float /*scale*/) {}
  virtual void RenderOver(const Vec2& /*origin*/, float /*scale*/) {}
  virtual void RenderDebug(const Vec2& /*origin*/, float /*scale*/) {}
  virtual bool ShowItem(HOMItem* /*item*/, int /*value*/, int /*extra*/) { return false; }
  virtual bool HideItem(HOMItem* /*item*/, int /*value*/, int /*extra*/) { return false; }
  virtual bool ShowItemAt(HOMItem* /*item*/, const Vec2* /*position*/) { return false; }
  virtual bool HideItemAt(HOMItem* /*item*/, const Vec2* /*position*/) { return false; }
  virtual bool MoveItem(HOMItem* /*item*/, Vec2 /*target*/, HOMItem* /*other*/, HOMLayoutWaypoint* /*waypoint*/) {
    return false;
  }
  virtual bool NotifyItem(HOMItem* /*item*/, int /*value*/) { return false; }
  virtual bool OnItemWrong(HOMItem* /*item*/, int /*value*/) { return false; }
  // Moves both items onto their waypoints (each aligned for its item's size, plus its offset)
  // through MoveItemPair; false unless both items and both waypoints are given.
  virtual bool SwapItems(HOMItem* item1, HOMItem* item2, int a, int b, const HOMLayoutWaypoint* waypoint1,
                         const HOMLayoutWaypoint* waypoint2, const Vec2& offset1, const Vec2& offset2, int c, int d);
  // With the instant flag, places both items at their targets at once.
  virtual bool MoveItemPair(HOMItem* item1, HOMItem* item2, int a, int b, const Vec2& target1, const Vec2& target2,
                            int c, int d);
  // With the instant flag, gives the item the image at once.
  virtual bool SetItemImage(HOMItem* item, const std::string& image, int a, int b);
  virtual bool SetItemImageEx(HOMItem* item, const std::string& image, bool /*switchOff*/, int a, int b) {
    return SetItemImage(item, image, a, b);
  }
  // Turns the item from one angle to another (degrees) about the pivot.
  virtual bool RotateItem(HOMItem* /*item*/, float /*fromAngle*/, float /*toAngle*/, const Vec2& /*pivot*/,
                          bool /*flag*/, int /*value*/) {
    return false;
  }
  virtual bool LinkItems(HOMItem* /*item1*/, HOMItem* /*item2*/) { return false; }
  virtual bool UnlinkItems(HOMItem* /*item1*/, HOMItem* /*item2*/) { return false; }
  // A named command about two items, given by their names.
  virtual bool PairCommand(const std::string& /*command*/, const std::string& /*name1*/,
                           const std::string& /*name2*/, bool /*flag1*/, bool /*flag2*/, int /*a*/, int /*b*/) {
    return false;
  }
  // A named command about one item, given by its name.
  virtual bool ItemCommand(const std::string& /*command*/, const std::string& /*name*/, bool /*flag*/,
                           int /*value*/) {
    return false;
  }
  // A request with seven arguments that no kind answers.
  virtual bool ExtendedRequest(HOMItem* /*item1*/, HOMItem* /*item2*/, int /*a*/, int /*b*/, int /*c*/, int /*d*/,
                               int /*e*/) {
    return false;
  }
  virtual bool Command(const std::string& /*command*/, int /*value*/, void* /*data*/) { return false; }
  virtual void CancelItem(HOMItem* /*item*/, bool /*flag*/) {}
  virtual void ReleaseItem(HOMItem* /*item*/, bool /*flag*/) {}
  virtual bool WantsItemList() { return false; }
  // A kind takes the items it keeps out of the list, so that what is left can go elsewhere.
  virtual void SetItemList(std::vector<HOMItem*>& /*items*/) {}
  virtual bool CanCancelItems() { return true; }
  virtual void SetMatchEffects(uint8_t on) { matchEffects_ = on; }
  virtual void SetAnimateMoves(uint8_t on) { animateMoves_ = on; }
  virtual void SetGameFlag(uint8_t on) { gameFlag_ = on; }
  // The item events of a kind that has them (kind 0 or 1); null for none.
  virtual num::NotifyEvent<HOMItem>* GetItemEvent(int /*kind*/) { return nullptr; }

  HOMMinigameBase* GetMinigame() const { return minigame_; }
  const std::string& GetParameterText() const { return parameterText_; }
  void SetParameterText(const std::string& text) { parameterText_ = text; }
  // A kind sets it to have the mini-game delete the animation after the frame's update.
  bool IsFinished() const { return finished_ != 0; }
  uint8_t GetMatchEffects() const { return matchEffects_; }
  uint8_t GetAnimateMoves() const { return animateMoves_; }
  uint8_t GetGameFlag() const { return gameFlag_; }
  // The position among the children of a combo; -1 outside one.
  int32_t GetIndex() const { return index_; }
  void SetIndex(int32_t index) { index_ = index; }
  bool IsInstant() const { return instant_ != 0; }

 protected:
  void SetFinished() { finished_ = 1; }

 private:
  HOMMinigameBase* minigame_;
  std::string parameterText_;
  uint8_t finished_ = 0;
  uint8_t matchEffects_ = 0;
  uint8_t animateMoves_ = 0;
  uint8_t gameFlag_ = 1;
  int32_t index_ = -1;
  uint8_t instant_;
};

// The item-animation kinds by key, letter case ignored. Each kind registers its key as it is
// built in; the game layer and the puzzle families add theirs at start-up, and the run-reset path
// empties the factory. Main thread only.
class HOMMinigameItemAnimFactory {
 public:
  using Creator = HOMMinigameItemAnim* (*)(HOMMinigameBase* minigame);

  // Built on first use, destroyed at exit.
  static HOMMinigameItemAnimFactory& Instance();

  // The first creator of a key stays unless replace is set.
  void Register(Creator creator, const std::string& key, bool replace);
  // The animation a name ("key" or "key[parameter]") gives, its parameter text set; null for a
  // key not registered, without a word.
  std::unique_ptr<HOMMinigameItemAnim> Create(const std::string& name, HOMMinigameBase* minigame) const;
  // Splits a name at a "[" after its first character and its last "]" after that.
  static void SplitName(const std::string& name, std::string* key, std::string* parameter);
  // Forgets every kind.
  void Reset() { kinds_.Clear(); }

 private:
  num::MetaFactory1<HOMMinigameItemAnim, HOMMinigameBase*> kinds_;
};

// Whether AddListItemsToItemAnim shows or hides the items.
enum class ListItemsTo { kHide, kShow };
// The value handed with an item; without one, showing passes 0 and hiding 1.
using ItemAnimValue = int (*)(HOMItem* item, void* context);
// Whether an item takes part; without one, every item does.
using ItemAnimFilter = bool (*)(HOMItem* item, void* context);

// Hands every live, visible item of the list that the filter accepts to the animation: ShowItem
// (item, value, 0) or HideItem (item, value, 0).
void AddListItemsToItemAnim(const std::vector<HOMItem*>& items, HOMMinigameItemAnim* anim, ListItemsTo what,
                            ItemAnimValue value, void* valueContext, ItemAnimFilter filter, void* filterContext);

// Seconds an item animation takes to carry an item one normalised screen unit (0.7 units a second).
constexpr float kItemAnimSecondsPerUnit = 1.4285715f;

// Sets or clears the item's hidden flag and has its room refresh the item's visibility: the way
// the kinds keep the room from drawing an item they draw themselves.
void SetItemHiddenByAnim(HOMItem& item, bool hidden);

// White with the alpha (clamped to 0..1) as its byte, truncated: the colour of a fading copy.
uint32_t WhiteWithAlpha(float alpha);

}  // namespace hom
