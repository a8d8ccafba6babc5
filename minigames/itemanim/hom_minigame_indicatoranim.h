#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hom/data/hom_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/scene_refs.h"

namespace hom {

class HOMLayoutWaypoint;
class HOMMinigameItemAnimFactory;

// One group of "infos/indicator_anim.lua", named like the mini-game it serves: the group keys
// come from its first entry, every entry of the name adds an indicator.
struct IndicatorAnimInfo {
  // One indicator item and what lights it.
  struct IndicatorEntry {
    std::string Item;
    // Layout waypoint numbers.
    std::vector<int> waypoints;
    // The item names in the brackets of "ItemSet".
    std::vector<std::string> items;
  };

  std::string Name;
  // Seconds handed to the show and hide actions; 0 or less stands for 1.
  float ShowDuration = 1.0f;
  float HideDuration = 1.0f;
  // The mini-game is busy while any indicator item runs actions.
  bool BlockAll = false;
  // A piece is busy while an indicator listing it runs actions.
  bool BlockItems = false;
  // A waypoint is occupied by a piece covering its point rather than one standing on it.
  bool ProximityOnly = false;
  std::vector<IndicatorEntry> entries;
};

// The table "IndicatorAnim" of "infos/indicator_anim.lua", groups by Name.
class IndicatorAnimData : public HOMDataTable<IndicatorAnimData, IndicatorAnimInfo> {
 public:
  static constexpr DataTableSource kSource{"infos/indicator_anim.lua", "IndicatorAnim"};

  IndicatorAnimData() : HOMDataTable(kSource) {}
  void ParseEntry(const script::LuaObject& entry) override;
};

// "indicatoranim": lamps of the mini-game's room that light while one of their pieces is
// flagged by the game, or else while some piece of the game stands on one of their waypoints,
// through the lamps' own "show_item" and "hide_item" actions. It takes nothing over: every
// notification answers false after noting what changed. Main thread only.
class HOMMinigameIndicatorAnim : public HOMMinigameItemAnim {
 public:
  struct Indicator {
    ItemRef item;
    const IndicatorAnimInfo::IndicatorEntry* entry = nullptr;
    bool shown = false;
    // The layout owns them.
    std::vector<HOMLayoutWaypoint*> waypoints;
    std::vector<ItemRef> items;
  };

  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  ~HOMMinigameIndicatorAnim() override;

  // Finds the group named like the mini-game's record and builds its indicators; without one
  // the animation finishes.
  void Setup() override;
  void Clear() override { indicators_.clear(); }
  // With "BlockAll": while any indicator item has queued actions.
  bool IsBusy() override;
  // With "BlockAll" the answer of IsBusy; with "BlockItems" whether an indicator listing the
  // piece has queued actions.
  bool IsItemBusy(HOMItem* item, int mode) override;
  // Recomputes what shows after a change, then asks every idle indicator item to match it.
  void Update(float dt) override;
  // value set: the piece is flagged; clear: unflagged.
  bool ShowItem(HOMItem* item, int value, int extra) override;
  bool HideItem(HOMItem* item, int value, int extra) override;
  bool ShowItemAt(HOMItem* item, const Vec2* position) override;
  bool HideItemAt(HOMItem* item, const Vec2* position) override;
  bool MoveItem(HOMItem* item, Vec2 target, HOMItem* other, HOMLayoutWaypoint* waypoint) override;
  bool NotifyItem(HOMItem* item, int value) override;
  bool OnItemWrong(HOMItem* item, int value) override;
  // Each piece flagged as its value says.
  bool MoveItemPair(HOMItem* item1, HOMItem* item2, int a, int b, const Vec2& target1, const Vec2& target2, int c,
                    int d) override;
  // Unflags every piece; the list is not used.
  void SetItemList(std::vector<HOMItem*>& items) override;
  void ReleaseItem(HOMItem* item, bool flag) override;
  // Unflags the piece, drops its indicator and takes it out of the others.
  void CancelItem(HOMItem* item, bool flag) override;

  void BuildIndicators();
  // Which indicators show: flagged pieces first, else an occupied waypoint.
  void UpdateShown();
  // The indicators listing the piece.
  std::vector<Indicator*> FindIndicators(const HOMItem* item);

  const IndicatorAnimInfo* GetInfo() const { return info_; }
  const std::vector<Indicator>& GetIndicators() const { return indicators_; }
  bool IsFlagged(const HOMItem* item) const;

  static HOMMinigameItemAnim* Make(HOMMinigameBase* minigame);

 private:
  enum class Flag { kOff, kOn };
  void SetFlag(HOMItem* item, Flag flag);
  bool Occupies(HOMItem& piece, const HOMLayoutWaypoint& waypoint) const;
  void Present(Indicator& indicator);

  std::vector<Indicator> indicators_;
  std::vector<ItemRef> flagged_;
  const IndicatorAnimInfo* info_ = nullptr;
  bool dirty_ = false;
};

// Registers "indicatoranim".
void RegisterIndicatorItemAnim(HOMMinigameItemAnimFactory& factory);

}  // namespace hom
