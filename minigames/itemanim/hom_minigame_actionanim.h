#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hom/data/hom_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/scene_refs.h"

namespace hom {

class HOMMinigameItemAnimFactory;

// The piece events an action animation answers, in the order of their keys.
enum class MinigameActionEvent {
  kStart,
  kEnd,
  kReveal,
  kRemove,
  kMoveTo,
  kCorrect,
  kWrong,
  kSwap,
  kChangeImage,
  kToggleImage,
  kRotate,
  kConnect,
  kDisconnect,
  kReset,
};
constexpr size_t kMinigameActionEventCount = 14;

// One group of "infos/minigame_actionanim.lua", normally named like its mini-game: a default
// entry and entries by piece name.
struct MinigameActionAnimInfo {
  struct ActionEntry {
    // The piece's name; empty for the group's default.
    std::string Item;
    // A logic expression that must hold for any action to run; empty always holds.
    std::string Condition;
    // One action string per event, keyed "OnStart" … "OnReset".
    std::array<std::string, kMinigameActionEventCount> actions;
    // The piece is busy while its actions run.
    bool BlockItem = false;
    // The mini-game is busy while the actions run.
    bool BlockGame = false;
    // The event is taken over: the mini-game does not carry it out itself.
    bool BlockAnim = false;
    // An event of two pieces resolving to this entry runs it once.
    bool RunOnce = false;

    const std::string& ActionFor(MinigameActionEvent event) const { return actions[static_cast<size_t>(event)]; }
  };

  std::string Name;
  std::optional<ActionEntry> defaultEntry;
  // The first entry of a piece name stays.
  std::vector<ActionEntry> entries;

  // The entry of the piece name (letter case ignored), else the default; null for neither. An
  // empty name stands for no piece.
  const ActionEntry* EntryFor(const std::string& itemName) const;
};

// The table "MinigameActionAnim" of "infos/minigame_actionanim.lua", groups by Name.
class MinigameActionAnimData : public HOMDataTable<MinigameActionAnimData, MinigameActionAnimInfo> {
 public:
  static constexpr DataTableSource kSource{"infos/minigame_actionanim.lua", "MinigameActionAnim"};

  MinigameActionAnimData() : HOMDataTable(kSource) {}
  void ParseEntry(const script::LuaObject& entry) override;
};

// "actionanim": for each piece event the group's entry of the piece (else its default) runs an
// action string on the piece (in the room without one), under its condition; the entry may hold
// the piece or the whole mini-game busy while the piece's actions run, and may take the event
// over. The parameter text names the group; without it, the group named like the mini-game's
// record; without a group the animation finishes. Main thread only.
class HOMMinigameActionAnim : public HOMMinigameItemAnim {
 public:
  // A piece held busy by an entry.
  struct BlockEntry {
    ItemRef item;
    const MinigameActionAnimInfo::ActionEntry* entry = nullptr;
  };

  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  ~HOMMinigameActionAnim() override;

  void Setup() override;
  void Clear() override;
  // While a block of an entry with "BlockGame" lasts.
  bool IsBusy() override { return gameBlocks_ > 0; }
  // The "BlockItem" of the piece's first block.
  bool IsItemBusy(HOMItem* item, int mode) override;
  // Drops the blocks whose pieces have no actions queued any more.
  void Update(float dt) override;
  bool ShowItem(HOMItem* item, int value, int extra) override;
  bool HideItem(HOMItem* item, int value, int extra) override;
  bool ShowItemAt(HOMItem* item, const Vec2* position) override;
  bool HideItemAt(HOMItem* item, const Vec2* position) override;
  bool MoveItem(HOMItem* item, Vec2 target, HOMItem* other, HOMLayoutWaypoint* waypoint) override;
  bool NotifyItem(HOMItem* item, int value) override;
  bool OnItemWrong(HOMItem* item, int value) override;
  bool SwapItems(HOMItem* item1, HOMItem* item2, int a, int b, const HOMLayoutWaypoint* waypoint1,
                 const HOMLayoutWaypoint* waypoint2, const Vec2& offset1, const Vec2& offset2, int c, int d) override;
  bool MoveItemPair(HOMItem* item1, HOMItem* item2, int a, int b, const Vec2& target1, const Vec2& target2, int c,
                    int d) override;
  bool SetItemImage(HOMItem* item, const std::string& image, int a, int b) override;
  bool SetItemImageEx(HOMItem* item, const std::string& image, bool switchOff, int a, int b) override;
  bool RotateItem(HOMItem* item, float fromAngle, float toAngle, const Vec2& pivot, bool flag, int value) override;
  bool LinkItems(HOMItem* item1, HOMItem* item2) override;
  bool UnlinkItems(HOMItem* item1, HOMItem* item2) override;
  void ReleaseItem(HOMItem* item, bool flag) override;
  // Drops every block of the piece.
  void CancelItem(HOMItem* item, bool flag) override;

  // Runs the action on the piece (in the room without one) when the entry's condition holds,
  // blocking as the entry says; false without a room or when the condition fails.
  bool RunEvent(const MinigameActionAnimInfo::ActionEntry& entry, HOMItem* item, const std::string& action);

  const MinigameActionAnimInfo* GetInfo() const { return info_; }
  const std::vector<BlockEntry>& GetBlocks() const { return blocks_; }
  int32_t GetGameBlocks() const { return gameBlocks_; }

  static HOMMinigameItemAnim* Make(HOMMinigameBase* minigame);

 private:
  const MinigameActionAnimInfo::ActionEntry* EntryOf(const HOMItem* item) const;
  // The event of one piece; true when it ran and its entry takes the event over.
  bool RunPieceEvent(HOMItem* item, MinigameActionEvent event);
  // The event of two pieces; an entry with "RunOnce" that both resolve to runs once.
  bool RunPairEvent(HOMItem* first, HOMItem* second, MinigameActionEvent event);
  void DropBlock(std::vector<BlockEntry>::iterator it);

  const MinigameActionAnimInfo* info_ = nullptr;
  std::vector<BlockEntry> blocks_;
  int32_t gameBlocks_ = 0;
};

// Registers "actionanim".
void RegisterActionItemAnim(HOMMinigameItemAnimFactory& factory);

}  // namespace hom
