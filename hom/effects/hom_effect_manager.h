#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"

namespace hom {

// How an effect item's effect is stopped: faded out, or ended at once.
enum class EffectStop { kFade, kNow };

class HOMEffect;
class EffectData;
class HOMItem;
struct EffectInfo;

// Owns the running room effects, kept sorted by layer (lowest first). Effects on a negative
// layer are drawn by RenderOverlay, over everything including popups; the others by RenderRoom,
// with the room. Finished effects are stopped and deleted by Update. Main thread only.
class HOMEffectManager {
 public:
  // Built on first use, destroyed at exit.
  static HOMEffectManager& Instance();

  HOMEffectManager();
  ~HOMEffectManager();
  HOMEffectManager(const HOMEffectManager&) = delete;
  HOMEffectManager& operator=(const HOMEffectManager&) = delete;

  // A new effect of the record's "Type", started on the layer and kept here; null for a null
  // record or a kind the factory lacks. An empty params takes the record's "DefaultParams".
  HOMEffect* CreateEffect(const EffectInfo* record, Vec2 position, Vec2 size, const std::string& params,
                          int layer, HOMItem* ownerItem);
  // The same with a record that the effect adopts; the record is deleted when no effect is made.
  HOMEffect* CreateEffect(std::unique_ptr<EffectInfo> record, Vec2 position, Vec2 size,
                          const std::string& params, int layer, HOMItem* ownerItem);
  // A new effect that is neither started nor kept: the caller starts, updates, draws and deletes it.
  std::unique_ptr<HOMEffect> CreateUnstartedEffect(const EffectInfo* record, Vec2 position, Vec2 size,
                                                   const std::string& params, HOMItem* ownerItem) const;
  // "name[params]" looked up in the effect table, then CreateEffect; null when the name is absent.
  HOMEffect* CreateEffectByName(const std::string& nameWithParams, Vec2 position, Vec2 size, int layer,
                                HOMItem* ownerItem);
  std::unique_ptr<HOMEffect> CreateUnstartedEffectByName(const std::string& nameWithParams, Vec2 position,
                                                         Vec2 size, HOMItem* ownerItem) const;

  // Stops and deletes the effect; nothing for one not kept here.
  void RemoveEffect(HOMEffect* effect);
  // Hands the effect to the caller without stopping it; null for one not kept here.
  std::unique_ptr<HOMEffect> TakeEffect(HOMEffect* effect);
  // Stops and deletes every effect of the item.
  void RemoveEffectsOf(const HOMItem* ownerItem);
  bool HasEffect(const HOMEffect* effect) const;
  bool HasEffectOf(const HOMItem* ownerItem) const;
  size_t GetEffectCount() const { return effects_.size(); }

  // Effects on a negative layer run on deltaTime, the others on roomDeltaTime when that is 0 or
  // more. Finished effects are stopped and deleted.
  void Update(float deltaTime, float roomDeltaTime);
  void RenderOverlay(Vec2 origin, float scale);
  void RenderRoom(Vec2 origin, float scale);
  // Deletes every effect at once, without stopping them (no sounds).
  void Clear();
  // For an item of the "effect" kind holding an effect: kills it now, or lets an unfinished one
  // fade; the item then stops following. The item keeps the effect until it has finished and
  // so removes itself from its room. Nothing for other items.
  static void StopItemEffect(HOMItem* effectItem, EffectStop stop);

  // The record of that name in the table names are looked up in; null when it has none.
  const EffectInfo* FindRecord(const std::string& name) const;
  // The table names are looked up in: the given one (borrowed; tests), or with null the
  // process's effect table.
  void UseEffectTable(const EffectData* table) { table_ = table; }
  // Clear, and back to the process's effect table.
  void Reset();

  // The name before the first "[" and the params up to the last "]"; a text beginning with "[" or
  // without a closing "]" is all name.
  static void SplitNameAndParams(const std::string& text, std::string* name, std::string* params);

 private:
  HOMEffect* Keep(std::unique_ptr<HOMEffect> effect, int layer);
  // Sorts by layer and finds the first effect on layer 0 or more.
  void Sort();
  size_t SplitIndex() const { return split_ < 0 ? effects_.size() : static_cast<size_t>(split_); }

  std::vector<std::unique_ptr<HOMEffect>> effects_;
  int split_ = -1;
  const EffectData* table_ = nullptr;
};

}  // namespace hom
