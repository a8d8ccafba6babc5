#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/vec.h"
#include "hom/minigame/hom_minigame_queued_step.h"
#include "hom/scene_refs.h"

namespace hom {

struct ItemListEntry;

class HOMItem;
class HOMMinigameBase;

// How an item is handed to a mini-game's click operations. Handles are short-lived values: the
// caller builds one, passes it by reference and lets it go.
class HOMMinigameItem {
 public:
  HOMMinigameItem() = default;
  virtual ~HOMMinigameItem() = default;
};

// The handle of a scene item (not owned).
class HOMGameItem : public HOMMinigameItem {
 public:
  explicit HOMGameItem(HOMItem* sceneItem) : item(sceneItem) {}
  int32_t value = 0;
  HOMItem* item = nullptr;
};

// The scene item of a handle: the item of a scene-item handle, else none.
HOMItem* SceneItemOf(const HOMMinigameItem& handle);

// Clicks a list of items through the mini-game one after another (hints and automatic solutions):
// one click per interval, or with immediate set as many as are taken in one update. A refused
// click (3) is tried again after every interval; an item not taken (0 or less) is tried at most
// four times, then dropped. Nothing counts down while input lock 6 is held. The items are not
// owned (held weakly: a dead item is dropped).
class HOMMinigameAutoClickStep : public HOMMinigameQueuedStep {
 public:
  static constexpr float kDefaultInterval = 0.25f;
  static constexpr int kRetryLimit = 3;
  static constexpr int kRefused = 3;

  HOMMinigameAutoClickStep(HOMMinigameBase* minigame, const std::vector<HOMItem*>& items, float interval,
                           bool immediate);

  void Start() override { started_ = true; }
  void End() override {}
  bool Update(float dt) override;
  // Busy, so that the player's input waits, except while its own click is handled.
  bool IsBusy() const override { return !clicking_; }
  bool IsDone() const { return done_; }
  size_t GetRemainingCount() const { return items_.size(); }

 private:
  // Clicks the first item; false when the update is to end.
  bool ClickFirst();
  void FinishFirst();

  HOMMinigameBase* minigame_;
  std::vector<ItemRef> items_;
  math::Counter counter_{kDefaultInterval};
  int retries_ = 0;
  bool clicking_ = false;
  bool immediate_ = false;
  bool started_ = false;
  bool done_ = false;
};

// One glide of a scene item from start to target.
struct HOMItemMove {
  ItemRef item;
  Vec2 start;
  Vec2 target;
  math::Counter counter;
};

// Glides scene items to their targets, each over the squared distance in seconds (at most 3 s);
// nothing moves before Start. Busy throughout; an item is busy while its move has time left.
class HOMMinigameItemMoveStep : public HOMMinigameQueuedStep {
 public:
  static constexpr float kLongestMove = 3.0f;

  HOMMinigameItemMoveStep(HOMMinigameBase* minigame, std::vector<HOMItemMove> moves);

  void Start() override { started_ = true; }
  void End() override {}
  bool Update(float dt) override;
  bool IsBusy() const override { return true; }
  bool UsesItem(const HOMItem* item) const override;
  const std::vector<HOMItemMove>& GetMoves() const { return moves_; }

 private:
  HOMMinigameBase* minigame_;
  std::vector<HOMItemMove> moves_;
  bool started_ = false;
  bool done_ = false;
};

// interval above 0 replaces the default quarter second; the caller queues the step with the
// mini-game's QueueItemAnim.
std::unique_ptr<HOMMinigameAutoClickStep> CreateAutoClickStep(HOMMinigameBase* minigame,
                                                             const std::vector<HOMItem*>& items, float interval,
                                                             bool immediate);
// Takes the moves over, each timed by its distance.
std::unique_ptr<HOMMinigameItemMoveStep> CreateItemMoveStep(HOMMinigameBase* minigame, std::vector<HOMItemMove> moves);

// Which entries VisitItemListNames admits and how it reads them.
enum ItemListNameFlags : int {
  kListGroups = 0x1,
  kListExternal = 0x2,
  kListExpandGroups = 0x8,
  kListThisRound = 0x10,
  kListAnyGroup = 0x20,
};

// Calls visit with each item name the admitted entries stand for: a group's visible items in room
// order (GroupC of them at random when above 0) with kListExpandGroups, an entry's variations
// ("coin_001" ...) when VariationC is above 1, else the entry's Item.
using ItemListNameVisitor = std::function<void(const std::string& name, const ItemListEntry& entry)>;
void VisitItemListNames(const HOMMinigameBase& minigame, const std::vector<ItemListEntry>& entries,
                        const ItemListNameVisitor& visit, int flags);

}  // namespace hom
