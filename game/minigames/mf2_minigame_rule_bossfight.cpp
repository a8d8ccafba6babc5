/*
 * Runs boss fights: a rule that at timed intervals picks an item of its mini-game and spoils it.
 * The base rule's Tick keeps the time and drives three steps that the kinds fill in, CanAct,
 * PickTarget and Act. Records come from a Lua table loaded on first use; MF2BossRuleFor turns a
 * mini-game's record into rule text, and the rule finds the same record again through its
 * parameter text. Rules keep plain pointers into that table, so ResetBossfightData must not run
 * while a rule is still in use.
 */
#include "game/minigames/mf2_minigame_rule_bossfight.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "game/minigames/mf2_minigame_nodeinfect.h"
#include "game/minigames/mf2_minigame_triggerswap.h"
#include "hom/data/minigame_data.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/rooms/hom_room.h"
#include "script/bounded_read.h"
#include "script/scripthelper.h"

namespace {

// The mini-game state bits the rules pick by: in play, standing home, done with.
constexpr uint32_t kPieceBit = 1;
constexpr uint32_t kHomeBit = 2;
constexpr uint32_t kDoneBit = 4;
// CollectItems filters: visible, active, and every wanted bit.
constexpr int kVisibleActive = 3;
constexpr int kVisibleActiveAllBits = 7;
// A click answer of 3 is a refusal, as is anything below 1.
constexpr int kClickRefused = 3;
// The effect item lies one layer below the item it marks (the room subtracts this from the layer).
constexpr int kEffectLayerDrop = 1;
// A boss fight's longest time in seconds, far beyond an honest one.
constexpr float kMaxBossfightSeconds = 3600.0f;

std::unique_ptr<MF2BossfightData>& ProcessBossTable() {
  static std::unique_ptr<MF2BossfightData> table;
  return table;
}

std::string MinigameName(const hom::HOMMinigameBase* minigame) {
  const hom::MinigameInfo* info = minigame ? minigame->GetInfo() : nullptr;
  return info ? info->Name : std::string();
}

// Works for any rule class that takes the base rule's three constructor arguments; the boss kinds
// inherit that constructor, so a new kind needs no creator of its own.
template <typename Rule>
hom::HOMMinigameRuleFactory::Creator CreatorOf() {
  return [](const std::string& name, const std::string& parameters,
            hom::HOMMinigameBase* minigame) -> std::unique_ptr<hom::HOMMinigameRule> {
    return std::make_unique<Rule>(name, parameters, minigame);
  };
}

}  // namespace

// ---- MF2BossfightData ----

MF2BossfightData& MF2BossfightData::Instance() {
  std::unique_ptr<MF2BossfightData>& table = ProcessBossTable();
  if (!table) table = std::make_unique<MF2BossfightData>();
  return *table;
}

MF2BossfightData::MF2BossfightData() {
  LoadData();
  Close();
}

void MF2BossfightData::LoadData() { Load(kFile, kTable, true); }

void MF2BossfightData::ParseEntry(const script::LuaObject& entry) {
  auto record = std::make_unique<MF2BossfightInfo>();
  record->Name = script::GetString(entry, "Name", "");
  record->Type = script::GetString(entry, "Type", "");
  record->TriggerEffect = script::GetString(entry, "TriggerEffect", "");
  num::ParamSet params;
  params.Parse(script::GetString(entry, "Params", ""), true);
  record->Params = params;
  record->Duration = script::GetBoundedFloat(entry, "Duration", record->Duration, -kMaxBossfightSeconds,
                                             kMaxBossfightSeconds, num::DataPlace{kFile, record->Name});
  if (record->Name.empty() || record->Type.empty()) return;
  // Copied out first, because the same call that takes the name also takes over the record holding
  // it.
  const std::string name = record->Name;
  AddRecord(name, std::move(record));
}

void ResetBossfightData() { ProcessBossTable().reset(); }

// ---- MF2MinigameBossRule ----

MF2MinigameBossRule::MF2MinigameBossRule(std::string name, std::string parameters, hom::HOMMinigameBase* minigame)
    : HOMMinigameRule(std::move(name), std::move(parameters), minigame) {
  // Null when the table has no record of that name; nothing is reported here, OnStart logs it and
  // ends the rule.
  record_ = MF2BossfightData::Instance().Find(GetParameters());
}

MF2MinigameBossRule::~MF2MinigameBossRule() = default;

// Kinds that override this call it first and then test IsEnded, since after a missing record there
// is nothing for GetRecord to return.
void MF2MinigameBossRule::OnStart() {
  if (!record_) {
    LOG_BADDATA(GetName() << ": no boss fight " << GetParameters() << " for the minigame "
                          << MinigameName(GetMinigame()) << "!!");
    End();
    return;
  }
  // The timer starts full, so the first action comes one whole Duration after the start.
  timer_.duration = record_->Duration;
  timer_.remaining = record_->Duration;
}

// The timer also runs down while the rule cannot act, but it is not wound up again there, so a due
// action is held back rather than lost. With a Duration of 5 and a game blocked from second 4 to
// second 7, the boss acts at about 7 and next at about 12.
void MF2MinigameBossRule::Tick(float dt) {
  if (IsEnded() || !record_) return;
  if (!CanAct()) {
    if (!timer_.IsDone()) timer_.Update(dt);
    return;
  }
  timer_.Update(dt);
  if (!timer_.IsDone()) return;
  target_ = PickTarget();
  if (target_) {
    // While target_ is set, AllowsItem turns the target away; acting_ lifts that for the rule's
    // own click, which would otherwise be refused as well. Both must be cleared again before Tick
    // returns, or the rule would stay busy.
    acting_ = true;
    Act(target_);
    target_.Reset();
    acting_ = false;
  }
  // Wound up whether or not a target was found or Act succeeded, so a failed attempt waits a full
  // Duration before the next one. Time overrun in this tick is not carried over.
  timer_.remaining = timer_.duration;
}

bool MF2MinigameBossRule::AllowsItem(hom::HOMItem* item) { return !target_ || acting_ || item != target_.Get(); }

void MF2MinigameBossRule::PlayTriggerEffect(hom::HOMItem* item) {
  hom::HOMMinigameBase* game = GetMinigame();
  hom::HOMRoom* room = game ? game->GetRoom() : nullptr;
  if (!item || !room || !record_ || record_->TriggerEffect.empty()) return;
  room->CreateItemFromItem(record_->TriggerEffect, item, nullptr, kEffectLayerDrop);
}

// Ending the rule here makes later ticks return early, so callers need only stop their own set-up
// when this is false.
bool MF2MinigameBossRule::RequireGame(bool fits, const char* kind) {
  if (fits) return true;
  LOG_BADDATA(kind << ": " << MinigameName(GetMinigame()) << " is not a valid minigame type!!");
  End();
  return false;
}

// ---- MF2MinigameBossInvalidator ----

hom::HOMItem* MF2MinigameBossInvalidator::RandomItem(uint32_t wanted, int filter) const {
  hom::HOMMinigameBase* game = GetMinigame();
  if (!game) return nullptr;
  std::vector<hom::HOMItem*> items;
  // The last argument leaves out items that carry the done bit, so a finished piece is not picked.
  game->CollectItems(items, wanted, filter, kDoneBit);
  if (items.empty()) return nullptr;
  // The cast keeps the index from going negative. With 3 items and a random number of 7, the index
  // is 7 % 3 = 1, the second item.
  return items[static_cast<unsigned>(CRand()) % items.size()];
}

hom::HOMItem* MF2MinigameBossInvalidator::PickTarget() {
  return RandomItem(kPieceBit | kHomeBit, kVisibleActiveAllBits);
}

bool MF2MinigameBossInvalidator::Act(hom::HOMItem* item) {
  hom::HOMMinigameBase* game = GetMinigame();
  if (!game || !item) return false;
  // Goes through the game's own click handling, so the game's rules decide whether the item can be
  // spoiled. Answers 1, 2, 4 and above count as taken and bring the effect; 0, negative answers
  // and 3 do not.
  const int answer = game->OnItemClicked(item);
  if (answer < 1 || answer == kClickRefused) return false;
  PlayTriggerEffect(item);
  return true;
}

// ---- MF2MinigameBossInvalidatePair ----

bool MF2MinigameBossInvalidatePair::Act(hom::HOMItem* item) {
  hom::HOMMinigameBase* game = GetMinigame();
  if (!game || !item) return false;
  std::vector<hom::HOMItem*> items;
  game->CollectItems(items, kPieceBit, kVisibleActive, kDoneBit);
  // The target is usually in the list too; without this it could be drawn as its own partner and
  // clicked twice.
  items.erase(std::remove(items.begin(), items.end(), item), items.end());
  if (items.empty()) return false;
  // Drawn before the first click, because that click may change the state bits the list was
  // collected by.
  hom::HOMItem* second = items[static_cast<unsigned>(CRand()) % items.size()];
  // The class name in front matters: a plain Act would call this override again. A refused first
  // click leaves the partner untouched, but a refused second click does not undo the first,
  // although the result is then false.
  if (!MF2MinigameBossInvalidator::Act(item)) return false;
  return MF2MinigameBossInvalidator::Act(second);
}

// ---- MF2MinigameBossInfectBomb ----

MF2MinigameNodeInfect* MF2MinigameBossInfectBomb::Game() const {
  return dynamic_cast<MF2MinigameNodeInfect*>(GetMinigame());
}

void MF2MinigameBossInfectBomb::OnStart() {
  MF2MinigameBossRule::OnStart();
  // IsEnded is tested first, so a rule already ended for want of a record does not log a second
  // complaint, and GetRecord below is not null.
  if (IsEnded() || !RequireGame(Game() != nullptr, kKind)) return;
  value_ = GetRecord()->Params.GetInt("Value", -1);
  triggerCount_ = GetRecord()->Params.GetInt("TriggerC", -1);
}

// Besides the timer, enough moves can bring the bomb. With "TriggerC" 3, the third move sets the
// count back to 0 and marks the timer as run out; the base Tick then drops the bomb on a later
// tick, once no move is under way. While a bomb is already due the count is left alone and goes on
// counting towards the next one.
void MF2MinigameBossInfectBomb::Tick(float dt) {
  MF2MinigameBossRule::Tick(dt);
  MF2MinigameNodeInfect* game = Game();
  if (IsEnded() || !game || triggerCount_ <= 0 || GetTimer().IsDone()) return;
  if (game->GetInfectionCount() < triggerCount_) return;
  game->SetInfectionCount(0);
  // A negative remainder makes the timer count as done without touching its duration, so the usual
  // interval returns after the bomb.
  Timer().remaining = -1.0f;
}

bool MF2MinigameBossInfectBomb::CanAct() {
  MF2MinigameNodeInfect* game = Game();
  return game && !game->IsMoveUnderWay();
}

hom::HOMItem* MF2MinigameBossInfectBomb::PickTarget() {
  MF2MinigameNodeInfect* game = Game();
  return game ? game->PickRandomNode(value_) : nullptr;
}

// Recolours the node directly instead of clicking it, so the click answers of the invalidator play
// no part here.
bool MF2MinigameBossInfectBomb::Act(hom::HOMItem* item) {
  MF2MinigameNodeInfect* game = Game();
  if (!game || !game->RecolourNode(item, value_)) return false;
  PlayTriggerEffect(item);
  return true;
}

// ---- MF2MinigameBossTriggerSwap ----

MF2MinigameTriggerSwap* MF2MinigameBossTriggerSwap::Game() const {
  return dynamic_cast<MF2MinigameTriggerSwap*>(GetMinigame());
}

void MF2MinigameBossTriggerSwap::OnStart() {
  MF2MinigameBossRule::OnStart();
  if (!IsEnded()) RequireGame(Game() != nullptr, kKind);
}

hom::HOMItem* MF2MinigameBossTriggerSwap::PickTarget() { return RandomItem(kHomeBit, kVisibleActive); }

// The target is the piece to be moved, while the effect goes on the trigger that was fired, which
// may be another item. When no trigger could be fired, nothing is shown.
bool MF2MinigameBossTriggerSwap::Act(hom::HOMItem* item) {
  MF2MinigameTriggerSwap* game = Game();
  hom::HOMItem* fired = game ? game->FireRandomTriggerFor(item) : nullptr;
  if (!fired) return false;
  PlayTriggerEffect(fired);
  return true;
}

// ---- registration ----

void MF2RegisterBossRules(hom::HOMMinigameRuleFactory& factory) {
  using Present = hom::HOMMinigameRuleFactory::Present;
  factory.Register(MF2MinigameBossInvalidator::kKind, CreatorOf<MF2MinigameBossInvalidator>(), Present::kReplace);
  factory.Register(MF2MinigameBossInvalidatePair::kKind, CreatorOf<MF2MinigameBossInvalidatePair>(),
                   Present::kReplace);
  factory.Register(MF2MinigameBossInfectBomb::kKind, CreatorOf<MF2MinigameBossInfectBomb>(), Present::kReplace);
  factory.Register(MF2MinigameBossTriggerSwap::kKind, CreatorOf<MF2MinigameBossTriggerSwap>(), Present::kReplace);
}

std::string MF2BossRuleFor(const hom::HOMMinigameBase* minigame) {
  const std::string name = MinigameName(minigame);
  // A null mini-game or one without a record gives an empty name and stops here, before the boss
  // table is loaded for it.
  if (name.empty()) return std::string();
  const MF2BossfightInfo* record = MF2BossfightData::Instance().Find(name);
  // A record with Type "invalidator" and Name "garden" gives "invalidator[garden]".
  return record ? record->Type + "[" + name + "]" : std::string();
}
