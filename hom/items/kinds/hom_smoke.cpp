/*
 * Runs the smoke items: reads named smoke states from a Lua file, shows one of them through a
 * generator and cross-fades to another on request. HOMSmoke owns a HOMSmokeController, which owns
 * the states and up to two generators, the current one and the next. SetImage loads the file while
 * there is no controller and afterwards only names the state to go to. Each frame the item passes
 * on its position and steps the controller, which promotes the next generator once the current one
 * has no puffs left. Generators refer to the controller's states, so the states must outlive them.
 */
#include "hom/items/kinds/hom_smoke.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/bounded_number.h"
#include "core/log.h"
#include "core/numbered_range.h"
#include "core/random.h"
#include "hom/data/item_data.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_light_loading.h"
#include "script/bounded_read.h"
#include "script/scripthelper.h"
#include "script/state_cache.h"

namespace hom {
namespace {

// Pre-runs simulate whole tenths of a second.
constexpr float kSmokeStepsPerSecond = 10.0f;
// A faded-out generator's spawn interval: it spawns no more.
constexpr float kSmokeNoSpawn = 999999.0f;
const Vec4 kSmokeTransparentBlack(0.0f, 0.0f, 0.0f, 0.0f);

// Each field's own value goes in as the fallback, so the defaults live in the struct alone.
HOMSmokeState ReadSmokeState(const script::LuaObject& table, const std::string& file) {
  HOMSmokeState state;
  // Read first, because the context given for SetC below contains the name.
  state.Name = script::GetString(table, "Name", state.Name);
  state.TextureSet = script::GetString(table, "TextureSet", state.TextureSet);
  // The texture set's pictures are a numbered series; 0 and below leave the state invalid.
  state.SetC = script::GetBoundedInt(table, "SetC", state.SetC, 0, static_cast<int>(num::kMaxNumberedCount),
                                     {file, "state " + state.Name});
  state.RebirthC = script::GetInt(table, "RebirthC", state.RebirthC);
  state.XFadeBirthC = script::GetInt(table, "XFadeBirthC", state.XFadeBirthC);
  state.GenTime = script::GetFloat(table, "GenTime", state.GenTime);
  state.FadeMin = script::GetFloat(table, "FadeMin", state.FadeMin);
  state.FadeMax = script::GetFloat(table, "FadeMax", state.FadeMax);
  state.RotSpeed = script::GetFloat(table, "RotSpeed", state.RotSpeed);
  state.Color = script::GetVec4(table, "Color", state.Color);
  state.MinSpeed = script::GetVec2(table, "MinSpeed", state.MinSpeed);
  state.MaxSpeed = script::GetVec2(table, "MaxSpeed", state.MaxSpeed);
  state.IsRotating = script::GetBool(table, "IsRotating", state.IsRotating);
  state.SpawnRotated = script::GetBool(table, "SpawnRotated", state.SpawnRotated);
  state.RandomBirthPos = script::GetBool(table, "RandomBirthPos", state.RandomBirthPos);
  return state;
}

// The valid states of the array, in order; an invalid one is logged and dropped, a second state
// of a name already taken is dropped.
void ReadSmokeStates(const script::LuaObject& states, const std::string& file, num::NamedSet<HOMSmokeState>& into) {
  const int count = states.GetCount();
  // Lua arrays count from 1, so the last index is count itself.
  for (int index = 1; index <= count; ++index) {
    const script::LuaObject entry = states.RawGetAt(index);
    if (!entry.IsTable()) continue;
    auto state = std::make_unique<HOMSmokeState>(ReadSmokeState(entry, file));
    if (!state->IsValid()) {
      LOG_BADDATA("State info " << state->Name << " contains invalid data!!!");
      continue;
    }
    // Copied, since the state itself is given away in the same call: a reference to its Name would
    // dangle if the set destroyed the state as a duplicate.
    const std::string name = state->Name;
    into.Insert(name, std::move(state));
  }
}

}  // namespace

// ---- HOMSmokeState ----

bool HOMSmokeState::IsValid() const {
  // FadeOut draws its fade time from this range, so the lower bound above 0 gives the fade a
  // length. A NaN in either bound fails the comparisons and makes the state invalid too.
  return !Name.empty() && !TextureSet.empty() && SetC > 0 && FadeMin > 0.0f && FadeMin <= FadeMax;
}

// ---- HOMSmokeGenerator ----

HOMSmokeGenerator::HOMSmokeGenerator(const HOMSmokeState& state)
    : state_(state), fadeColour_(state.Color), minDrift_(state.MinSpeed), maxDrift_(state.MaxSpeed) {
  // The colour and the drift range were copied above because FadeOut overwrites them; the state is
  // only referred to and stays as it is.
  Setup(state.GenTime, state.RebirthC, state.TextureSet, state.SetC);
  SetRandomSpread(state.RandomBirthPos);
}

void HOMSmokeGenerator::Update(float dt) {
  // A negative time left means that no fade is running.
  if (fadeTimer_.remaining >= 0.0f) {
    fadeTimer_.Update(dt);
    // Tested again because the step may have ended the fade; the puffs then keep the last colour
    // they were given.
    if (fadeTimer_.remaining >= 0.0f) {
      // The clamp keeps the mix from overshooting. At progress 0.25, fading from alpha 1 toward
      // transparent black, alpha is 1 + (0 - 1) * 0.25 = 0.75.
      const float progress = std::clamp(fadeTimer_.GetProgress(), 0.001f, 1.0f);
      const Vec4 colour = state_.Color + (fadeColour_ - state_.Color) * progress;
      for (const auto& puff : Puffs()) puff->SetColour(colour);
    }
  }
  vfx::SmokeGenerator::Update(dt);
}

void HOMSmokeGenerator::FadeOut(const HOMSmokeState* next) {
  const float fade = Random::Instance().RangeFloat(state_.FadeMin, state_.FadeMax);
  fadeTimer_.duration = fade;
  fadeTimer_.remaining = fade;
  fadingOut_ = true;
  // Both values are needed: remaining puts off the spawn already due, duration puts off the ones
  // after it.
  GetSpawnTimer().duration = kSmokeNoSpawn;
  GetSpawnTimer().remaining = kSmokeNoSpawn;
  SetImagesPerPuff(state_.XFadeBirthC);
  if (next) {
    fadeColour_ = next->Color;
    minDrift_ = next->MinSpeed;
    maxDrift_ = next->MaxSpeed;
  } else {
    fadeColour_ = kSmokeTransparentBlack;
  }
  // An XFadeBirthC of 3 leaves each living puff 2 more images; 0 or a negative value leaves none.
  const int imagesLeft = std::max(state_.XFadeBirthC - 1, 0);
  for (const auto& puff : Puffs()) {
    puff->SetImagesLeft(imagesLeft);
    // Each puff draws its own drift from the next state's range, so they do not move as one block.
    // Without a next state they keep the drift they have.
    if (next) puff->SetDrift(Random::Instance().RangeVec2(minDrift_, maxDrift_));
  }
}

// A puff made during a fade-out starts in the target colour, and a fade still running gives it the
// common mix at its next step.
std::unique_ptr<vfx::Smoke> HOMSmokeGenerator::CreateSmoke() {
  auto puff = std::make_unique<vfx::Smoke>();
  puff->SetCycleTimes(state_.FadeMin, state_.FadeMax);
  puff->SetSpinFlags(state_.IsRotating, state_.SpawnRotated);
  puff->SetExactPosition(true);
  if (state_.IsRotating) puff->SetSpin(state_.RotSpeed);
  // The drift range is the state's own until a fade-out takes the next state's.
  puff->SetColour(fadingOut_ ? fadeColour_ : state_.Color);
  puff->SetDrift(Random::Instance().RangeVec2(minDrift_, maxDrift_));
  return puff;
}

// ---- HOMSmokeController ----

HOMSmokeController::HOMSmokeController() = default;

HOMSmokeController::~HOMSmokeController() = default;

void HOMSmokeController::Load(const std::string& file) {
  script::StateCache& cache = script::StateCache::Instance();
  script::LuaState* lua = cache.GetState(file);
  // The controller then has no states and no generator, and the item shows nothing.
  if (!lua) {
    LOG_BADDATA("Smoke file " << file << " does not exist!");
    return;
  }
  {
    // The Lua objects live in this inner block so that they are gone before the Lua state is
    // released below.
    const script::LuaObject smoke = script::GetGlobal(lua, "Smoke");
    const script::LuaObject states = smoke.IsTable() ? script::GetField(smoke, "States") : script::LuaObject();
    if (smoke.IsTable()) {
      defaultState_ = script::GetString(smoke, "DefaultState", "");
      // Pre-run in tenths of a second before the first frame, and a puff a step at most.
      startTime_ = script::GetBoundedFloat(smoke, "StartTime", 0.0f, 0.0f, num::kMaxWarmUpSeconds, {file, "Smoke"});
      if (defaultState_.empty()) LOG_BADDATA("Smoke file " << file << " does not contain any default state!!!");
    }
    if (states.IsTable()) {
      ReadSmokeStates(states, file, states_);
      if (states_.IsEmpty()) {
        LOG_BADDATA("Smoke file " << file << " does not have any states!!!");
      } else if (!defaultState_.empty() && !states_.HasEntry(defaultState_)) {
        LOG_BADDATA("Smoke file " << file << " default state not found among states!!!");
      }
    } else {
      // Also a file without its "Smoke" table, which would otherwise leave the item empty unsaid.
      LOG_BADDATA("Smoke file " << file << " does not contain any valid states!!!");
    }
  }
  cache.Release(lua);
  // Comes last because it looks the name up in the states just read. A default that is not among
  // them creates no generator.
  if (!defaultState_.empty()) SetState(defaultState_);
}

// The setters reach only generators that exist already, so a new one takes the stored position and
// spread here.
std::unique_ptr<HOMSmokeGenerator> HOMSmokeController::MakeGenerator(const HOMSmokeState& state) const {
  auto generator = std::make_unique<HOMSmokeGenerator>(state);
  generator->SetPosition(position_);
  generator->SetSpread(spread_);
  return generator;
}

void HOMSmokeController::SetState(const std::string& name) {
  // While a cross-fade runs the name is only noted, and a later request overwrites it: asking for
  // "mist" and then "steam" during a fade leads to "steam", and "mist" never shows.
  if (next_) {
    pendingState_ = name;
    pending_ = true;
    return;
  }
  const HOMSmokeState* state = states_.Find(name);
  if (!state) {
    // The fading generator stays the current one even when its puffs are gone, which is how
    // IsSmokeGone notices. A valid state requested later cross-fades from it and takes over in the
    // next update.
    if (current_) current_->FadeOut(nullptr);
    return;
  }
  std::unique_ptr<HOMSmokeGenerator> generator = MakeGenerator(*state);
  if (!current_) {
    current_ = std::move(generator);
    return;
  }
  // The new state's first puff comes with the next update, not an interval later.
  generator->GetSpawnTimer().remaining = 0.0f;
  current_->FadeOut(state);
  next_ = std::move(generator);
}

void HOMSmokeController::PreRun(float seconds) {
  if (seconds <= 0.0f) return;
  // The truncation drops the part step: 1.25 seconds give 12 steps, so 1.2 seconds are simulated.
  const int steps = static_cast<int>(seconds * kSmokeStepsPerSecond);
  for (int step = 0; step < steps; ++step) Update(kPreRunStep);
}

void HOMSmokeController::Update(float dt) {
  if (current_) current_->Update(dt);
  if (next_) next_->Update(dt);
  if (!current_ || !next_ || current_->HasPuffs()) return;
  // The move leaves next_ null. SetState below depends on that: with next_ still set it would note
  // the request again instead of starting it.
  current_ = std::move(next_);
  if (!pending_) return;
  pending_ = false;
  SetState(pendingState_);
}

void HOMSmokeController::SetPosition(const Vec2& position) {
  position_ = position;
  if (current_) current_->SetPosition(position);
  if (next_) next_->SetPosition(position);
}

void HOMSmokeController::SetSpread(const Vec2& spread) {
  spread_ = spread;
  if (current_) current_->SetSpread(spread);
  if (next_) next_->SetSpread(spread);
}

// ---- HOMSmoke ----

HOMSmoke::HOMSmoke(HOMRoom* room) : HOMItem(room) {}

HOMSmoke::~HOMSmoke() = default;

void HOMSmoke::Init(const std::string& name, const std::string& image, int x, int y, int width, int height, int layer,
                    const std::string& params) {
  HOMItem::Init(name, image, x, y, width, height, layer, params);
  if (info_) {
    clickThrough_ = info_->Properties.GetBool("ClickThru", false);
    persistent_ = info_->Properties.GetBool("Persistent", false);
  }
  // The record's flags are read by now, but no controller is made, so the other methods must cope
  // with a null one.
  if (LightLoading::IsOn()) return;
  SetImage(!params.empty() ? params : !image.empty() ? image : name);
}

void HOMSmoke::SetImage(const std::string& name) {
  HOMItem::SetImage(name);
  if (!controller_) {
    controller_ = std::make_unique<HOMSmokeController>();
    controller_->Load("effects/" + name + ".lua");
    // Load may already have made the generator of the default state. It needs its place and size
    // before the pre-run, or the simulated puffs would start elsewhere.
    controller_->SetPosition(GetPosition(Placement::kAbsolute));
    controller_->SetSpread(GetSize());
    controller_->PreRun(controller_->GetStartTime());
  } else {
    controller_->SetState(name);
    // Smoke that died out hid the item; a new state brings it back.
    if (!IsVisibleFlagSet() && !name.empty()) SetVisible(true);
  }
  preRunPending_ = true;
  // Holds back the hiding in Update until smoke has been there. An item whose file gave no
  // generator keeps waiting and so keeps its visibility.
  waitingForSmoke_ = true;
}

// A generator that is not fading out never counts as gone, even before its first puff. A false
// result also guarantees a controller and a current generator, which Draw relies on.
bool HOMSmoke::IsSmokeGone() const {
  const HOMSmokeGenerator* current = controller_ ? controller_->GetCurrent() : nullptr;
  return !current || current->IsSpent();
}

// Needs info_ and controller_, both checked by Update before the call.
void HOMSmoke::PreTick() {
  const float preTick = info_->Properties.GetFloat("PreTick", -1.0f);
  if (preTick <= 0.0f) return;
  const float seconds = num::ClampFloat(preTick, 0.0f, num::kMaxWarmUpSeconds, 0.0f,
                                        {tables::kItems.file, "item " + GetName()}, "PreTick");
  const float step = HOMSmokeController::kPreRunStep;
  controller_->Update(step);
  // One step has run already, and the loop rounds the time up: 0.25 seconds make three steps in
  // all, and 0.01 still makes one. PreRun rounds down instead.
  for (float ran = 0.0f; ran + step < seconds; ran += step) controller_->Update(step);
}

void HOMSmoke::Update(float dt) {
  HOMItem::Update(dt);
  // Without a smoke file (light loading, or after Reset) there is no smoke to die out, and the
  // item keeps its visibility.
  if (!controller_) return;
  controller_->SetPosition(GetPosition(Placement::kAbsolute));
  if (HOMSmokeGenerator* current = controller_->GetCurrent()) {
    // Set before the test below, which reads it back from the generator.
    current->SetActive(IsActive());
    if (preRunPending_ && info_ && current->IsActive() && IsVisible()) {
      // Cleared before the work, so the pre-tick runs once for each new image.
      preRunPending_ = false;
      PreTick();
    }
  }
  controller_->Update(dt);
  if (!IsSmokeGone()) {
    waitingForSmoke_ = false;
    return;
  }
  if (waitingForSmoke_ || !IsVisible()) return;
  const HOMSmokeGenerator* current = controller_->GetCurrent();
  // Being persistent protects only an active item; an inactive one is hidden like the others once
  // its smoke is gone.
  if (persistent_ && current && current->IsActive()) return;
  SetVisible(false);
}

void HOMSmoke::Draw(const Vec2& /*position*/, const Vec2& offset, float zoom) {
  if (IsSmokeGone() || !IsVisible()) return;
  HOMSmokeGenerator* current = controller_->GetCurrent();
  current->SetAlpha(GetAlpha());
  current->Render(offset, zoom);
  // Drawn second, so the new smoke lies over the old one during a cross-fade.
  if (HOMSmokeGenerator* next = controller_->GetNext()) next->Render(offset, zoom);
}

bool HOMSmoke::HitTest(const Vec2& point) {
  if (clickThrough_ || IsSmokeGone()) return false;
  return HOMItem::HitTest(point);
}

// The record's flags are cleared too, and of the methods here only Init reads them again: SetImage
// alone brings back the smoke, not the flags.
void HOMSmoke::Reset() {
  controller_.reset();
  preRunPending_ = false;
  waitingForSmoke_ = false;
  clickThrough_ = false;
  persistent_ = false;
}

void RegisterSmokeItemKind(HOMItemFactory& factory) {
  factory.Register(HOMSmoke::kKind, [](HOMRoom* room) { return std::make_unique<HOMSmoke>(room); });
}

}  // namespace hom
