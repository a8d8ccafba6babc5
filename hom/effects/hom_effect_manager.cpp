/*
 * Builds effects from records, runs them and draws them in two groups. The creation calls that
 * keep an effect go through CreateUnstartedEffect, which makes and configures it, and then Keep,
 * which starts and stores it. The sorted list and split_ belong together: code that adds or
 * removes entries must call Sort afterwards, or reset both as Clear does, because the two render
 * methods divide the list at that index. Pointers handed out are borrowed and last only until the
 * effect is removed, which Update does by itself once it has finished.
 */
#include "hom/effects/hom_effect_manager.h"

#include <algorithm>

#include "hom/data/room_presentation_data.h"
#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_factory.h"
#include "hom/items/hom_item_effect.h"

namespace hom {

namespace {

// Effect offsets are pixels of this screen, whatever the real screen size.
constexpr float kReferenceWidth = 800.0f;
constexpr float kReferenceHeight = 600.0f;

}  // namespace

HOMEffectManager& HOMEffectManager::Instance() {
  static HOMEffectManager manager;
  return manager;
}

HOMEffectManager::HOMEffectManager() = default;

HOMEffectManager::~HOMEffectManager() = default;

// Params, owner, rectangle and offset are all set before the effect is returned, because the Start
// methods of the effects read them.
std::unique_ptr<HOMEffect> HOMEffectManager::CreateUnstartedEffect(const EffectInfo* record, Vec2 position,
                                                                   Vec2 size, const std::string& params,
                                                                   HOMItem* ownerItem) const {
  if (!record) return nullptr;
  std::unique_ptr<HOMEffect> effect = HOMEffectFactory::Instance().Create(record->Type, record);
  if (!effect) return nullptr;
  effect->SetParams(params.empty() ? record->DefaultParams : params);
  effect->SetOwnerItem(ownerItem);
  effect->Place(position, size);
  // An offset of 40 by 30 pixels becomes 0.05 by 0.05, the screen fractions that positions use
  // too.
  effect->SetOffset(Vec2(record->OffsetX / kReferenceWidth, record->OffsetY / kReferenceHeight));
  return effect;
}

HOMEffect* HOMEffectManager::CreateEffect(const EffectInfo* record, Vec2 position, Vec2 size,
                                          const std::string& params, int layer, HOMItem* ownerItem) {
  return Keep(CreateUnstartedEffect(record, position, size, params, ownerItem), layer);
}

HOMEffect* HOMEffectManager::CreateEffect(std::unique_ptr<EffectInfo> record, Vec2 position, Vec2 size,
                                          const std::string& params, int layer, HOMItem* ownerItem) {
  std::unique_ptr<HOMEffect> effect = CreateUnstartedEffect(record.get(), position, size, params, ownerItem);
  // Moving the unique_ptr leaves the record at the same address, so the pointer the effect was
  // built with stays good. Without an effect the record dies with this call.
  if (effect) effect->AdoptRecord(std::move(record));
  return Keep(std::move(effect), layer);
}

// "a[b[c]d]" gives the name "a" and the params "b[c]d", since the first "[" pairs with the last
// "]". Text after that last "]" is dropped. "a[]" gives empty params, which later means the
// record's DefaultParams.
void HOMEffectManager::SplitNameAndParams(const std::string& text, std::string* name, std::string* params) {
  const size_t open = text.find('[');
  const size_t close = text.rfind(']');
  if (open == std::string::npos || open == 0 || close == std::string::npos || close < open) {
    *name = text;
    params->clear();
    return;
  }
  *name = text.substr(0, open);
  *params = text.substr(open + 1, close - open - 1);
}

std::unique_ptr<HOMEffect> HOMEffectManager::CreateUnstartedEffectByName(const std::string& nameWithParams,
                                                                         Vec2 position, Vec2 size,
                                                                         HOMItem* ownerItem) const {
  std::string name, params;
  SplitNameAndParams(nameWithParams, &name, &params);
  return CreateUnstartedEffect(FindRecord(name), position, size, params, ownerItem);
}

const EffectInfo* HOMEffectManager::FindRecord(const std::string& name) const {
  const EffectData& table = table_ ? *table_ : EffectData::Instance();
  return table.Find(name);
}

HOMEffect* HOMEffectManager::CreateEffectByName(const std::string& nameWithParams, Vec2 position, Vec2 size,
                                                int layer, HOMItem* ownerItem) {
  return Keep(CreateUnstartedEffectByName(nameWithParams, position, size, ownerItem), layer);
}

// The layer is set before Start, so Start can already see it. An effect that finishes inside Start
// is still stored and returned; the next Update stops and deletes it.
HOMEffect* HOMEffectManager::Keep(std::unique_ptr<HOMEffect> effect, int layer) {
  if (!effect) return nullptr;
  HOMEffect* kept = effect.get();
  kept->SetLayer(layer);
  kept->Start();
  effects_.push_back(std::move(effect));
  Sort();
  return kept;
}

void HOMEffectManager::Sort() {
  std::sort(effects_.begin(), effects_.end(),
            [](const auto& a, const auto& b) { return a->GetLayer() < b->GetLayer(); });
  const auto first = std::find_if(effects_.begin(), effects_.end(), [](const auto& e) { return e->GetLayer() >= 0; });
  // Layers -2, -1, 0, 3 give a split of 2. When no layer is 0 or more it is -1, which SplitIndex
  // reads as the list's size, so the overlay draws everything and the room nothing.
  split_ = first == effects_.end() ? -1 : static_cast<int>(first - effects_.begin());
}

std::unique_ptr<HOMEffect> HOMEffectManager::TakeEffect(HOMEffect* effect) {
  const auto found =
      std::find_if(effects_.begin(), effects_.end(), [effect](const auto& e) { return e.get() == effect; });
  if (!effect || found == effects_.end()) return nullptr;
  // Ownership leaves the list before the erase, which would otherwise delete the effect.
  std::unique_ptr<HOMEffect> taken = std::move(*found);
  effects_.erase(found);
  Sort();
  return taken;
}

void HOMEffectManager::RemoveEffect(HOMEffect* effect) {
  std::unique_ptr<HOMEffect> taken = TakeEffect(effect);
  if (taken) taken->Stop();
}

// Owners are compared by address, so null matches the effects that have no owner item.
void HOMEffectManager::RemoveEffectsOf(const HOMItem* ownerItem) {
  bool removed = false;
  for (size_t i = effects_.size(); i-- > 0;) {
    if (effects_[i]->GetOwnerItem() != ownerItem) continue;
    // The effect is taken out of the list before Stop runs, and deleted at the end of this pass.
    // Sorting waits until after the loop, as it would shuffle the indices still to be visited.
    std::unique_ptr<HOMEffect> effect = std::move(effects_[i]);
    effects_.erase(effects_.begin() + static_cast<std::ptrdiff_t>(i));
    effect->Stop();
    removed = true;
  }
  if (removed) Sort();
}

// Only addresses are compared; the effect passed in is not read.
bool HOMEffectManager::HasEffect(const HOMEffect* effect) const {
  return effect && std::any_of(effects_.begin(), effects_.end(), [effect](const auto& e) { return e.get() == effect; });
}

bool HOMEffectManager::HasEffectOf(const HOMItem* ownerItem) const {
  return std::any_of(effects_.begin(), effects_.end(),
                     [ownerItem](const auto& e) { return e->GetOwnerItem() == ownerItem; });
}

void HOMEffectManager::Update(float deltaTime, float roomDeltaTime) {
  if (effects_.empty()) return;
  bool removed = false;
  // Walked from the back so that removals leave the indices still to come untouched.
  for (size_t i = effects_.size(); i-- > 0;) {
    HOMEffect* effect = effects_[i].get();
    // A negative roomDeltaTime puts the room's effects on deltaTime as well, while 0 holds them at
    // a zero step as the overlay runs on.
    const bool room = effect->GetLayer() >= 0 && roomDeltaTime >= 0.0f;
    effect->Update(room ? roomDeltaTime : deltaTime);
    if (!effect->IsFinished()) continue;
    // Stop counts once, so an effect that stopped itself inside Update stays silent here.
    effect->Stop();
    effects_.erase(effects_.begin() + static_cast<std::ptrdiff_t>(i));
    removed = true;
  }
  if (removed) Sort();
}

void HOMEffectManager::RenderOverlay(Vec2 origin, float scale) {
  for (size_t i = 0; i < SplitIndex(); ++i) effects_[i]->Render(origin, scale);
}

void HOMEffectManager::RenderRoom(Vec2 origin, float scale) {
  for (size_t i = SplitIndex(); i < effects_.size(); ++i) effects_[i]->Render(origin, scale);
}

void HOMEffectManager::Clear() {
  effects_.clear();
  split_ = -1;
}

void HOMEffectManager::StopItemEffect(HOMItem* effectItem, EffectStop stop) {
  auto* item = dynamic_cast<HOMItemEffect*>(effectItem);
  HOMEffect* effect = item ? item->GetEffect() : nullptr;
  if (!effect) return;
  // An effect that has already finished is not expired again, but kNow kills it in either case.
  // Detach comes last in both, after the effect has been told to end.
  if (stop == EffectStop::kNow) {
    effect->Kill();
  } else if (!effect->IsFinished()) {
    effect->Expire();
  }
  item->Detach();
}

void HOMEffectManager::Reset() {
  Clear();
  table_ = nullptr;
}

}  // namespace hom
