/*
 * Strikes lightning at random intervals and lights a flash item in step with it. The controller
 * reads its settings from a Lua file, then each Update either keeps the flash lit while bolts show
 * or counts down to the next strike. The strike callback darkens the flash, and the following
 * Update lights it again if bolts are showing. The item wraps one controller, replaces it with
 * each new image and passes time to it unless paused.
 */
#include "hom/items/kinds/hom_item_lightning.h"

#include "audio/audio_manager.h"
#include "core/random.h"
#include "hom/items/hom_item_factory.h"
#include "hom/rooms/hom_room.h"
#include "script/scripthelper.h"
#include "script/state_cache.h"

namespace hom {
namespace {

// The shortest pause between bursts, and the least a longer bound lies above it.
constexpr float kLightningMinPause = 0.01f;

}  // namespace

// ---- HOMLightningController ----

HOMLightningController::HOMLightningController(HOMRoom* room) : room_(room) {}

HOMLightningController::~HOMLightningController() = default;

void HOMLightningController::Load(const std::string& file) {
  script::StateCache& cache = script::StateCache::Instance();
  script::LuaState* lua = cache.GetState(file);
  if (!lua) return;
  {
    // The inner block ends the table object's life before the Lua state is released below.
    const luaplus::LuaObject table = script::GetGlobal(lua, "Lightning");
    if (table.IsTable()) ReadTable(table);
  }
  // The bounds are corrected before the first pause is drawn from them. This also runs when the
  // table is missing, but then lightning_ stays null and Update never strikes.
  CorrectBounds();
  NewPause();
  strikesLeft_ = 0;
  cache.Release(lua);
}

void HOMLightningController::ReadTable(const luaplus::LuaObject& table) {
  // Most keys below fall back to the new lightning's own values, so a file needs to name only what
  // it changes.
  lightning_ = std::make_unique<vfx::Lightning>(0);
  vfx::Lightning& bolt = *lightning_;
  bolt.sprite.Load(script::GetString(table, "Image", ""), Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  minInterval_ = script::GetFloat(table, "MinInterval", 1.0f);
  maxInterval_ = script::GetFloat(table, "MaxInterval", 10.0f);
  minStrikes_ = script::GetInt(table, "MinTrigger", 1);
  maxStrikes_ = script::GetInt(table, "MaxTrigger", 1);
  bolt.mainAmplitude = script::GetFloat(table, "Jitter", bolt.mainAmplitude);
  bolt.amplitudeDecay = script::GetFloat(table, "JitterReduction", bolt.amplitudeDecay);
  bolt.recursions = script::GetInt(table, "Recursions", bolt.recursions);
  bolt.branchChance = script::GetInt(table, "BranchProb", bolt.branchChance);
  bolt.branchSpread = script::GetFloat(table, "BranchDeviation", bolt.branchSpread);
  bolt.branchIntensity = script::GetFloat(table, "BranchAlpha", bolt.branchIntensity);
  bolt.branchLength = script::GetFloat(table, "BranchLength", bolt.branchLength);
  bolt.strikeTime = script::GetFloat(table, "Duration", bolt.strikeTime);
  bolt.strikes = script::GetInt(table, "RepeatC", bolt.strikes);
  bolt.width = script::GetFloat(table, "RayWidth", bolt.width);
  bolt.colour = script::GetVec4(table, "Color", bolt.colour);
  flashName_ = script::GetString(table, "FlashLayer", "");
  triggerActions_ = script::GetString(table, "TriggerEvent", "");
  triggerSound_ = script::GetString(table, "TriggerSound", "");
  // Only the name is kept here. Update looks the item up later, as the room may not hold it yet
  // while this file loads.
  flashLookupPending_ = !flashName_.empty();
  const luaplus::LuaObject bolts = script::GetField(table, "Bolts");
  if (!bolts.IsTable()) return;
  const int count = bolts.GetCount();
  // Lua arrays count from 1. Entries that are not tables are skipped, and a missing end point
  // becomes a default Vec2.
  for (int index = 1; index <= count; ++index) {
    const luaplus::LuaObject entry = bolts.RawGetAt(index);
    if (!entry.IsTable()) continue;
    bolts_.push_back({script::GetVec2(entry, "From", Vec2()), script::GetVec2(entry, "To", Vec2())});
  }
}

void HOMLightningController::CorrectBounds() {
  if (minInterval_ < kLightningMinPause) minInterval_ = kLightningMinPause;
  // A minimum of 5 with a maximum of 3 gives a range of 5 to 5.01; equal bounds are left as they
  // are.
  if (maxInterval_ < minInterval_) maxInterval_ = minInterval_ + kLightningMinPause;
  if (minStrikes_ < 1) minStrikes_ = 1;
  if (maxStrikes_ < minStrikes_) maxStrikes_ = minStrikes_;
}

void HOMLightningController::NewPause() {
  const float pause = Random::Instance().RangeFloat(minInterval_, maxInterval_);
  interval_.duration = pause;
  interval_.remaining = pause;
}

void HOMLightningController::FindFlash() {
  // Cleared before the search, so the room is searched once only, even when the item is not found.
  flashLookupPending_ = false;
  HOMItem* flash = room_ ? room_->FindItem(flashName_, NeighbourSearch::kThisRoom) : nullptr;
  if (!flash) return;
  // Flashing is no change of the scene: the item state store neither records nor forgets it.
  flash->SetSavesState(false);
  flash->SetRestoresState(true);
  flash->SetActive(false);
  flash->SetVisible(true);
  flash_ = flash;
  // Dark until a bolt shows: a file without bolts would otherwise leave it lit for good.
  HideFlash();
}

void HOMLightningController::ShowFlash() {
  if (HOMItem* flash = flash_.Get()) {
    flash->SetHidden(false);
    flash->UpdateVisibility(false);
  }
}

void HOMLightningController::HideFlash() {
  if (HOMItem* flash = flash_.Get()) {
    flash->SetHidden(true);
    flash->UpdateVisibility(false);
  }
}

void HOMLightningController::Update(float dt) {
  if (flashLookupPending_ && dt > 0.0f) FindFlash();
  if (!lightning_) return;
  // Bolts on screen hold everything else back: neither the pause nor the burst goes on until the
  // last bolt has gone.
  if (!lightning_->GetBolts().empty()) {
    ShowFlash();
  } else if (!bolts_.empty()) {
    HideFlash();
    if (strikesLeft_ < 1) {
      interval_.Update(dt);
    } else {
      // Inside a burst there is no pause. The negative rest makes the counter done at once, so the
      // next strike comes as soon as the screen is clear of bolts.
      interval_.remaining = -1.0f;
    }
    if (interval_.IsDone()) StrikeNow();
  }
  lightning_->Update(dt);
}

void HOMLightningController::StrikeNow() {
  // Update calls this only when bolts_ has entries; an empty list would make the remainder divide
  // by zero.
  const BOLT_INFO& bolt = bolts_[static_cast<size_t>(CRand()) % bolts_.size()];
  // The controller owns the lightning, so the pointer handed to the callback lasts as long as the
  // lightning that uses it.
  lightning_->Strike(bolt.from, bolt.to, &HOMLightningController::OnStrike, this);
  if (room_ && !triggerActions_.empty()) room_->RunActions(triggerActions_, nullptr, ActionTiming::kNow, "");
  if (!triggerSound_.empty()) audio::AudioManager::Instance().PlaySound(triggerSound_, false);
  if (strikesLeft_ < 1) {
    // The strike just made counts as the first of the burst. If 3 is drawn, strikesLeft_ becomes
    // 2, the next two strikes bring it to 1 and 0, and the last one draws a new pause.
    strikesLeft_ = maxStrikes_ < 2 ? 0 : Random::Instance().RangeInt(minStrikes_, maxStrikes_) - 1;
  } else {
    --strikesLeft_;
  }
  if (strikesLeft_ < 1) NewPause();
}

void HOMLightningController::OnStrike(const Vec2& /*from*/, const Vec2& /*to*/, int /*strikesDone*/, void* self) {
  static_cast<HOMLightningController*>(self)->HideFlash();
}

void HOMLightningController::Render(const Vec2& origin, float scale) {
  if (lightning_) lightning_->Render(origin, scale);
}

// ---- HOMItemLightning ----

HOMItemLightning::HOMItemLightning(HOMRoom* room) : HOMItem(room) {}

HOMItemLightning::~HOMItemLightning() = default;

void HOMItemLightning::Init(const std::string& name, const std::string& image, int x, int y, int width, int height,
                            int layer, const std::string& params) {
  HOMItem::Init(name, image, x, y, width, height, layer, params);
  if (!IsPreviewLoad()) SetImageFromInit(name, image, params);
  wasVisible_ = IsVisible();
}

void HOMItemLightning::SetImage(const std::string& name) {
  // The old flash is darkened before it is forgotten, because HideFlash does nothing once the
  // reference is reset. The new controller looks up its own flash.
  if (controller_) {
    controller_->HideFlash();
    controller_->ForgetFlash();
  }
  controller_ = std::make_unique<HOMLightningController>(GetRoom());
  controller_->Load("effects/" + name + ".lua");
}

void HOMItemLightning::Update(float dt) {
  HOMItem::Update(dt);
  if (!controller_) return;
  const bool visible = IsVisible();
  // Returning here keeps the controller from lighting the flash again in the same update that
  // darkened it.
  if (wasVisible_ && !visible) {
    controller_->HideFlash();
    wasVisible_ = false;
    return;
  }
  wasVisible_ = visible;
  if (!IsPaused()) controller_->Update(dt);
}

void HOMItemLightning::Draw(const Vec2& position, const Vec2& offset, float zoom) {
  // Bolts are room points, so the item's displacement goes into the origin. An item at x 100 drawn
  // at 110 gives an origin 10 lower, which moves the bolts 10 to the right.
  if (controller_) controller_->Render(offset + GetPosition(Placement::kAbsolute) - position, zoom);
}

void RegisterLightningItemKind(HOMItemFactory& factory) {
  factory.Register(HOMItemLightning::kKind, [](HOMRoom* room) { return std::make_unique<HOMItemLightning>(room); });
}

}  // namespace hom
