/*
 * Runs a room's ambient creatures: Load turns the record's texts into forces and spawners, and
 * Update sums the forces, lets the spawners ask for creatures, then moves the creatures and drops
 * those that are done. The simulation owns the creatures, while the item layers keep plain
 * pointers to the ones they draw. The registry likewise holds plain pointers to the simulations,
 * which enter it in their constructor and leave it in their destructor. Items reach the tables,
 * new simulations and creature movements through it.
 */
#include "minigames/ambient/hom_environment.h"

#include <algorithm>
#include <utility>

#include "core/log.h"
#include "core/random.h"
#include "core/string_utils.h"
#include "minigames/ambient/hom_environment_data.h"

namespace hom {

namespace {

// The screen's middle line, which a creature never on screen must not cross.
constexpr float kEnvironmentMiddleLine = 0.5f;

bool CrossedEnvironmentMiddle(float from, float now) {
  return (from < kEnvironmentMiddleLine && now > kEnvironmentMiddleLine) ||
         (from > kEnvironmentMiddleLine && now < kEnvironmentMiddleLine);
}

}  // namespace

// ---- the simulation ----

HOMEnvironment::HOMEnvironment(HOMItemEnvironment& owner) : HOMEnvironmentSimulation(owner) {
  HOMEnvironmentRegistry::Instance().Add(*this);
}

HOMEnvironment::~HOMEnvironment() {
  HOMEnvironmentRegistry::Instance().Remove(*this);
  // Before the forces and spawners: the creatures leave their layers' lists as they go.
  critters_.clear();
}

void HOMEnvironment::Load(const EnvironmentInfo& record) {
  // Kept by address, not copied: the record must outlive the simulation, and the registry's Find
  // recognises the simulation by this same address.
  info_ = &record;
  const HOMEnvironmentFactory& factory = HOMEnvironmentFactory::Instance();
  for (const std::string& entry : record.Forces) {
    const auto [kind, params] = SplitBrackets(entry, '[', ']');
    std::unique_ptr<HOMEnvironmentForce> force = factory.CreateForce(kind, *this);
    if (!force) {
      LOG_BADDATA("Unrecognized environment force type '" << kind << "' !!");
      continue;
    }
    force->Read(params);
    forces_.push_back(std::move(force));
  }
  for (const std::string& entry : record.Spawners) {
    const auto [kind, inner] = SplitBrackets(entry, '[', ']');
    if (inner.empty()) {
      LOG_BADDATA("No valid critter defined for environment spawner '" << entry << "' !!");
      continue;
    }
    // Only the first colon splits: "name:a:b" gives the critter "name" and the parameters "a:b".
    // Without a colon, substr takes the whole text as the name and the parameters stay empty.
    const size_t colon = inner.find(':');
    const std::string critterName = inner.substr(0, colon);
    const std::string params = colon == std::string::npos ? std::string() : inner.substr(colon + 1);
    std::unique_ptr<HOMEnvironmentSpawner> spawner = factory.CreateSpawner(kind, *this, critterName);
    if (!spawner) {
      LOG_BADDATA("Unrecognized environment spawner type '" << kind << "' !!");
      continue;
    }
    spawner->Read(params);
    spawners_.push_back(std::move(spawner));
  }
}

// Holds the further layers only; the owner is reached through GetOwner and is not in this list.
void HOMEnvironment::AddItem(HOMItemEnvironment& item) { items_.push_back(&item); }

void HOMEnvironment::RemoveItem(HOMItemEnvironment& item) {
  items_.erase(std::remove(items_.begin(), items_.end(), &item), items_.end());
}

void HOMEnvironment::RemoveCritters(HOMItemEnvironment& item) {
  // Taken first: each creature leaves the item's list as it is deleted.
  const std::vector<HOMEnvironmentCritter*> drawn = item.GetCritters();
  for (const HOMEnvironmentCritter* critter : drawn) {
    const auto found = std::find_if(critters_.begin(), critters_.end(),
                                    [critter](const CritterEntry& entry) { return entry.critter.get() == critter; });
    if (found != critters_.end()) critters_.erase(found);
  }
}

// The forces, spawners and record stay; just the layers and creatures go.
void HOMEnvironment::Shutdown() {
  items_.clear();
  critters_.clear();
}

void HOMEnvironment::Update(float dt) {
  // Built once per update, so every creature in it is stepped with the same total.
  HOMEnvironmentForceSum sum;
  for (const std::unique_ptr<HOMEnvironmentForce>& force : forces_) {
    force->Update(dt);
    Vec2 vector;
    const EnvironmentForceKind kind = force->GetForce(&vector);
    sum.Add(vector, kind);
  }
  // Walking backwards lets a finished spawner be erased without shifting those still to be
  // visited.
  for (size_t i = spawners_.size(); i-- > 0;) {
    HOMEnvironmentSpawner& spawner = *spawners_[i];
    spawner.Update(dt);
    while (spawner.TakeSpawn()) Spawn(spawner, PickItem(spawner.GetCritterName()));
    // Tested after the waiting spawns are taken, so that a spawner's last creatures are still made
    // before it goes.
    if (spawner.IsFinished()) spawners_.erase(spawners_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Comes after the spawners, so a creature born in this update is also stepped in it.
  if (critters_.empty()) return;
  const Vec2 force = sum.Total();
  // Before Load there is no record, and creatures added by then move with gravity 1 and no
  // friction.
  const float gravity = info_ ? info_->Gravity : 1.0f;
  const float friction = info_ ? info_->Friction : 0.0f;
  for (size_t i = critters_.size(); i-- > 0;) {
    CritterEntry& entry = critters_[i];
    HOMEnvironmentCritter& critter = *entry.critter;
    critter.UpdateVisual(dt);
    // A creature can arrive here dead, for example when its picture did not load; it is not
    // stepped and is removed below.
    if (!critter.IsDead()) {
      critter.Step(dt, force, gravity, friction);
      entry.inside = critter.IsNearScreen();
    }
    // Death is tested again because Step may have caused it. At a dt of 0 HasLeftArea is not even
    // called, so its note that a creature has been on screen waits for a later update.
    if (critter.IsDead() || (dt > 0.0f && HasLeftArea(entry))) RemoveEntry(i);
  }
}

void HOMEnvironment::RemoveEntry(size_t index) {
  // Must come before the erase, which deletes the creature. RemoveCritters and Shutdown delete
  // creatures without this call.
  critters_[index].critter->Remove();
  critters_.erase(critters_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool HOMEnvironment::HasLeftArea(CritterEntry& entry) {
  // A creature born on screen starts with this set, so it goes the first time it is off screen.
  if (entry.everInside) return !entry.inside;
  if (entry.inside) {
    entry.everInside = true;
    return false;
  }
  // Catches creatures that miss the screen altogether: one born at x -0.2 that drifts past above
  // the screen is dropped once x exceeds 0.5. Either axis is enough.
  const Vec2& from = entry.spawnPosition;
  const Vec2& now = entry.critter->GetPosition();
  return CrossedEnvironmentMiddle(from.x, now.x) || CrossedEnvironmentMiddle(from.y, now.y);
}

HOMItemEnvironment* HOMEnvironment::PickItem(const std::string& critterName) const {
  if (!critterName.empty()) {
    std::vector<HOMItemEnvironment*> candidates;
    // The owner is asked separately because the item list does not contain it.
    if (GetOwner()->Accepts(critterName)) candidates.push_back(GetOwner());
    for (HOMItemEnvironment* item : items_) {
      if (item->Accepts(critterName)) candidates.push_back(item);
    }
    if (!candidates.empty()) return candidates[static_cast<size_t>(CRand()) % candidates.size()];
  }
  // A creature no layer lists goes to any of them.
  const size_t pick = static_cast<size_t>(CRand()) % (items_.size() + 1);
  return pick < items_.size() ? items_[pick] : GetOwner();
}

void HOMEnvironment::Spawn(const HOMEnvironmentSpawner& spawner, HOMItemEnvironment* item) {
  const std::string& name = spawner.GetCritterName();
  const EnvironmentCritterInfo* record = HOMEnvironmentRegistry::Instance().FindCritter(name);
  if (!record) {
    LOG_WARNING("Unrecognized environment critter data '" << name << "' !!");
    return;
  }
  // The spawner chooses the position from the record, which is why the record is looked up first;
  // SpawnAt takes the position from its caller instead.
  SpawnCritter(record, spawner.GetSpawnPosition(record), item);
}

bool HOMEnvironment::SpawnAt(const HOMEnvironmentSpawner& spawner, const Vec2& position) {
  HOMItemEnvironment* item = PickItem(spawner.GetCritterName());
  if (!item) return false;
  const std::string& name = spawner.GetCritterName();
  const EnvironmentCritterInfo* record = HOMEnvironmentRegistry::Instance().FindCritter(name);
  if (!record) {
    LOG_WARNING("Unrecognized environment critter data '" << name << "' !!");
    return false;
  }
  return SpawnCritter(record, position, item) != nullptr;
}

HOMEnvironmentCritter* HOMEnvironment::SpawnCritter(const EnvironmentCritterInfo* record, const Vec2& position,
                                                    HOMItemEnvironment* item) {
  if (!record || !item) return nullptr;
  std::unique_ptr<HOMEnvironmentCritter> critter =
      HOMEnvironmentCritterFactory::Instance().Create(record->Type, *this, record);
  if (!critter) {
    LOG_WARNING("Unrecognized environment critter type '" << record->Type << "' !!");
    return nullptr;
  }
  // Setup must precede the screen test below, as it sets the position and loads the picture that
  // gives the radius.
  critter->Setup(record, position);
  item->AddCritter(*critter);
  const bool inside = critter->IsNearScreen();
  // Taken before the move, which leaves the unique pointer empty.
  HOMEnvironmentCritter* made = critter.get();
  critters_.push_back(CritterEntry{std::move(critter), position, inside, inside});
  // Not null means made, not alive: a creature whose pictures failed is returned already dead.
  return made;
}

bool HOMEnvironment::FindNeighbours(const Vec2& point, float range, std::vector<HOMEnvironmentCritter*>* neighbours,
                                    const HOMEnvironmentCritter* critter) const {
  bool found = false;
  for (const CritterEntry& entry : critters_) {
    HOMEnvironmentCritter& q = *entry.critter;
    // The distance first: it rules out most critters, and costs less than the meeting rule.
    const float reach = range + q.GetRadius();
    const Vec2 d = q.GetPosition() - point;
    // Squares are compared to spare a root. With range 0.1 and radius 0.05 the reach is 0.15, so a
    // distance of 0.12 meets (0.0144 against 0.0225); just touching does not.
    if (reach * reach <= d.x * d.x + d.y * d.y) continue;
    if (&q == critter || !q.CanCollideWith(critter)) continue;
    found = true;
    if (!neighbours) return true;
    neighbours->push_back(&q);
  }
  return found;
}

// ---- the registry ----

HOMEnvironmentRegistry& HOMEnvironmentRegistry::Instance() {
  // Created at the first call, so simulations can enter it whenever they are constructed.
  static HOMEnvironmentRegistry registry;
  return registry;
}

const EnvironmentLayerInfo* HOMEnvironmentRegistry::FindLayer(const std::string& name) {
  return EnvironmentLayerData::Instance().Find(name);
}

const EnvironmentInfo* HOMEnvironmentRegistry::FindEnvironment(const std::string& name) {
  return EnvironmentData::Instance().Find(name);
}

const EnvironmentCritterInfo* HOMEnvironmentRegistry::FindCritter(const std::string& name) const {
  return name.empty() ? nullptr : EnvironmentCritterData::Instance().Find(name);
}

HOMEnvironmentSimulation* HOMEnvironmentRegistry::Find(const HOMRoom* room, const EnvironmentInfo& record) {
  if (!room) return nullptr;
  for (HOMEnvironment* environment : live_) {
    const HOMItemEnvironment* owner = environment->GetOwner();
    // A simulation is listed from construction but found only once Load has stored its record. The
    // room is its owner's, and an equal copy of the record does not match.
    if (owner && owner->GetRoom() == room && environment->GetInfo() == &record) return environment;
  }
  return nullptr;
}

std::unique_ptr<HOMEnvironmentSimulation> HOMEnvironmentRegistry::Make(HOMItemEnvironment& owner) {
  return std::make_unique<HOMEnvironment>(owner);
}

std::unique_ptr<HOMEnvironmentMovement> HOMEnvironmentRegistry::CreateMovement(const std::string& keyword,
                                                                               HOMEnvironmentCritter& critter) {
  return HOMEnvironmentFactory::Instance().CreateMovement(keyword, critter);
}

std::unique_ptr<HOMEnvironmentMovement> HOMEnvironmentRegistry::CreateBehavior(const std::string& keyword,
                                                                               HOMEnvironmentCritter& critter) {
  return HOMEnvironmentFactory::Instance().CreateBehavior(keyword, critter);
}

void HOMEnvironmentRegistry::Remove(HOMEnvironment& environment) {
  // Removing a simulation that Reset has already forgotten changes nothing, so destructors may run
  // after a reset.
  live_.erase(std::remove(live_.begin(), live_.end(), &environment), live_.end());
}

}  // namespace hom
