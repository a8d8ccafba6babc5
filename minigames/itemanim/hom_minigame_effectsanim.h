#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hom/data/hom_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/scene_refs.h"

namespace hom {

class HOMEffect;
class HOMMinigameItemAnimFactory;
struct EffectInfo;

// The piece events an effects animation decorates, by index.
enum class ItemAnimEvent {
  kStart,
  kEnd,
  kReveal,
  kRemove,
  kMove,
  kCorrect,
  kWrong,
  kSwap,
  kChange,
  kToggle,
  kRotate,
};
inline constexpr int kItemAnimEventCount = 11;

// One record of "infos/itemanim_effects.lua": per event, the text of the decoration spawned for
// it ("effect name[params]"), empty for none.
struct ItemAnimEffectInfo {
  std::string Name;
  std::string Events[kItemAnimEventCount];
};

class ItemAnimEffectsData : public HOMDataTable<ItemAnimEffectsData, ItemAnimEffectInfo> {
 public:
  static constexpr DataTableSource kSource{"infos/itemanim_effects.lua", "ItemAnimEffects"};

  ItemAnimEffectsData() : HOMDataTable(kSource) {}
  void ParseEntry(const script::LuaObject& entry) override;
};

// Whether an effects animation names its default decorations after the piece or the game.
enum class EffectsNamedAfter { kGame, kPiece };
// Whether its decorations stand free on layer 1 or follow their piece one layer below it.
enum class EffectsPlacement { kOnPiece, kStatic };

// Decorates what happens to the pieces without moving them ("effects_item", "effects_game",
// "effects_game_static"): each piece event spawns an effect item at the piece, named and drawn by
// the text the record (named by the parameter text, else like the mini-game) gives the event, or
// without a record by "<piece or game name>_<event name>". A text whose effect name the effect
// table lacks spawns nothing. Before the game has started (the animate-moves option) only
// showing a piece spawns. Every request answers false, so the game always does the work itself.
// Main thread only.
class HOMMinigameEffectsAnim : public HOMMinigameItemAnim {
 public:
  HOMMinigameEffectsAnim(HOMMinigameBase* minigame, EffectsNamedAfter namedAfter, EffectsPlacement placement);
  ~HOMMinigameEffectsAnim() override;

  void Setup() override;
  void Clear() override {}
  bool IsBusy() override { return false; }
  bool ShowItem(HOMItem* item, int value, int extra) override;
  bool HideItem(HOMItem* item, int value, int extra) override;
  bool ShowItemAt(HOMItem* item, const Vec2* position) override;
  bool HideItemAt(HOMItem* item, const Vec2* position) override;
  bool MoveItem(HOMItem* item, Vec2 target, HOMItem* other, HOMLayoutWaypoint* waypoint) override;
  bool NotifyItem(HOMItem* item, int value) override;
  bool OnItemWrong(HOMItem* item, int value) override;
  bool MoveItemPair(HOMItem* item1, HOMItem* item2, int a, int b, const Vec2& target1, const Vec2& target2, int c,
                    int d) override;
  bool SetItemImage(HOMItem* item, const std::string& image, int a, int b) override;
  // "OnToggle", else (when that spawns nothing) "OnChange".
  bool SetItemImageEx(HOMItem* item, const std::string& image, bool switchOff, int a, int b) override;
  bool RotateItem(HOMItem* item, float fromAngle, float toAngle, const Vec2& pivot, bool flag, int value) override;

  // "OnStart" … "OnRotate"; "unknown" for any other index.
  static const char* EventName(int index);
  // Spawns the event's decoration at the piece; whether an item was made.
  bool FireEvent(HOMItem* piece, ItemAnimEvent event);

  const ItemAnimEffectInfo* GetInfo() const { return info_; }

  static HOMMinigameItemAnim* MakeItemNamed(HOMMinigameBase* minigame);
  static HOMMinigameItemAnim* MakeGameNamed(HOMMinigameBase* minigame);
  static HOMMinigameItemAnim* MakeGameStatic(HOMMinigameBase* minigame);

 private:
  // The event's text for the piece; empty for none.
  std::string EventText(const HOMItem& piece, ItemAnimEvent event) const;
  // An event other than showing waits for the game to start.
  bool FireOnceStarted(HOMItem* piece, ItemAnimEvent event);

  const ItemAnimEffectInfo* info_ = nullptr;
  EffectsNamedAfter namedAfter_;
  EffectsPlacement placement_;
};

// Draws a room effect of a line kind through the centres of the pieces the mini-game links
// ("effect_linesmove", "effect_lines": one line per link; "effect_pathmove": one path growing
// with each link), and removes it when unlinking leaves it fewer than two pieces. The effect
// record is named by the parameter text, else like the mini-game. Main thread only.
class HOMMinigameEffectLinesAnim : public HOMMinigameItemAnim {
 public:
  struct LINE_ENTRY {
    std::vector<ItemRef> pieces;
    // Kept by the effect manager; removed through it.
    HOMEffect* effect = nullptr;
  };
  // Whether links make separate lines or extend one path.
  enum class LineMode { kLines, kPath };

  HOMMinigameEffectLinesAnim(HOMMinigameBase* minigame, LineMode mode);
  ~HOMMinigameEffectLinesAnim() override;

  void Setup() override;
  // Removes every entry's effect from the effect manager and every entry.
  void Clear() override;
  bool IsBusy() override { return false; }
  bool LinkItems(HOMItem* item1, HOMItem* item2) override;
  bool UnlinkItems(HOMItem* item1, HOMItem* item2) override;

  // The effect through the entry's piece centres, made and started at once.
  void CreateLineEffect(LINE_ENTRY& entry);

  const EffectInfo* GetEffectInfo() const { return effect_; }
  const std::vector<std::unique_ptr<LINE_ENTRY>>& GetEntries() const { return entries_; }

  static HOMMinigameItemAnim* MakeLines(HOMMinigameBase* minigame);
  static HOMMinigameItemAnim* MakePath(HOMMinigameBase* minigame);

 private:
  const EffectInfo* effect_ = nullptr;
  std::vector<std::unique_ptr<LINE_ENTRY>> entries_;
  LineMode mode_;
};

// Registers the three effects keys and the three lines keys.
void RegisterEffectsItemAnims(HOMMinigameItemAnimFactory& factory);

}  // namespace hom
