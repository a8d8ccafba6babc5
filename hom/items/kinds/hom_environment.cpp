#include "hom/items/kinds/hom_environment.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/hash_name.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "hom/items/hom_item_factory.h"

namespace hom {
namespace {

constexpr const char* kEnvironmentItemKind = "environment";
constexpr float kCritterTurnSpeed = 180.0f;
// Friction is given per frame of a 60 Hz clock.
constexpr float kCritterFrictionFrameRate = 60.0f;

using CritterMovementMaker = std::unique_ptr<HOMEnvironmentMovement> (HOMEnvironmentEngine::*)(const std::string&,
                                                                                      HOMEnvironmentCritter&);

// A movement or behaviour of the creature from its "keyword[params]" text, set up with the
// params; null without an engine or for a keyword the engine does not know.
std::unique_ptr<HOMEnvironmentMovement> MakeCritterMovement(CritterMovementMaker make, const std::string& text,
                                                            HOMEnvironmentCritter& critter) {
  HOMEnvironmentEngine* engine = HOMEnvironmentEngine::Installed();
  if (!engine) return nullptr;
  const auto [keyword, params] = SplitBrackets(text, '[', ']');
  std::unique_ptr<HOMEnvironmentMovement> movement = (engine->*make)(keyword, critter);
  if (movement) movement->Setup(params);
  return movement;
}

float CritterMass(const EnvironmentCritterInfo* data) { return data && data->Mass > 0.0f ? data->Mass : 1.0f; }
float CritterSpeed(const EnvironmentCritterInfo* data) { return data ? data->Speed : 1.0f; }

}  // namespace

// ---- the force sum ----

void HOMEnvironmentForceSum::Add(const Vec2& vector, EnvironmentForceKind kind) {
  switch (kind) {
    case EnvironmentForceKind::kAdditive:
      additive_ += vector;
      break;
    case EnvironmentForceKind::kAbsolute:
      if (!absoluteSet_) absolute_ += vector;
      break;
    case EnvironmentForceKind::kSetAbsolute:
      absolute_ = absoluteSet_ ? absolute_ + vector : vector;
      absoluteSet_ = true;
      break;
    default:
      return;
  }
  empty_ = false;
}

// ---- the creature ----

HOMEnvironmentCritter::HOMEnvironmentCritter(HOMEnvironmentSimulation& simulation, const EnvironmentCritterInfo* data)
    : simulation_(simulation), data_(data) {
  heading_.Init(kCritterTurnSpeed, 0.0f);
}

// The simulation deletes creatures of every layer (all of them when its owner goes); the layer
// that draws one must not keep it.
HOMEnvironmentCritter::~HOMEnvironmentCritter() { HOMEnvironmentCritter::Remove(); }

void HOMEnvironmentCritter::SetItem(HOMItemEnvironment* item) { item_ = item; }

void HOMEnvironmentCritter::Setup(const EnvironmentCritterInfo* data, const Vec2& position) {
  position_ = position;
  forces_.Clear();
  data_ = data;
  firstStep_ = true;
  // A creature set up again starts over with the data's movement and behaviours.
  movement_.reset();
  behaviors_.clear();
  if (!data) return;
  if (!data->Movement.empty()) {
    movement_ = MakeCritterMovement(&HOMEnvironmentEngine::CreateMovement, data->Movement, *this);
  }
  for (const std::string& text : data->Behaviors) {
    std::unique_ptr<HOMEnvironmentMovement> behavior =
        MakeCritterMovement(&HOMEnvironmentEngine::CreateBehavior, text, *this);
    if (behavior) behaviors_.push_back(std::move(behavior));
  }
  heading_.speed = data->RotateSpeed;
}

void HOMEnvironmentCritter::Remove() {
  if (HOMItemEnvironment* item = item_) item->RemoveCritter(*this);
}

HOMEnvironmentCritter::StepRules HOMEnvironmentCritter::ComputeRules(float dt, HOMEnvironmentForceSum& forces) {
  StepRules rules;
  rules.snaps = firstStep_;
  if (movement_) {
    Vec2 force;
    const EnvironmentForceKind kind = movement_->ComputeForce(dt, &force, &rules.angle);
    forces.Add(force, kind);
    rules.ignoresEnvironment = movement_->IgnoresEnvironmentForce();
    rules.ignoresGravity = movement_->IgnoresGravity();
    rules.ignoresFriction = movement_->IgnoresFriction();
    rules.facesForce = movement_->FacesForce();
    rules.snaps = rules.snaps || movement_->SnapsRotation();
  }
  for (const std::unique_ptr<HOMEnvironmentMovement>& behavior : behaviors_) {
    Vec2 force;
    const EnvironmentForceKind kind = behavior->ComputeForce(dt, &force, &rules.angle);
    forces.Add(force, kind);
    rules.ignoresEnvironment = rules.ignoresEnvironment || behavior->IgnoresEnvironmentForce();
    rules.ignoresGravity = rules.ignoresGravity || behavior->IgnoresGravity();
    rules.ignoresFriction = rules.ignoresFriction || behavior->IgnoresFriction();
    rules.facesForce = rules.facesForce && behavior->FacesForce();
  }
  return rules;
}

void HOMEnvironmentCritter::Step(float dt, const Vec2& environmentForce, float gravity, float friction) {
  const float mass = CritterMass(data_);
  const float speed = CritterSpeed(data_);
  // What was added since the last step is this step's; the next one gathers afresh.
  HOMEnvironmentForceSum forces = std::exchange(forces_, HOMEnvironmentForceSum());
  const StepRules rules = ComputeRules(dt, forces);
  const Vec2 force = forces.Total();

  // A heavier creature is pushed less by the wind and pulled harder by gravity.
  if (!rules.ignoresEnvironment && environmentForce != Vec2()) {
    velocity_ += environmentForce * (std::sqrt(1.0f / mass) * dt);
  }
  if (!rules.ignoresGravity) velocity_ += Vec2(0.0f, gravity) * (dt * mass);
  velocity_ += force * dt;
  ApplySpeedLimit();
  position_ += velocity_ * (dt * speed);
  if (!rules.ignoresFriction && friction > 0.0f && velocity_ != Vec2()) {
    const float f = std::clamp(dt * friction * kCritterFrictionFrameRate, 0.0f, 1.0f);
    velocity_ -= velocity_ * f;
  }
  Turn(dt, rules, force);
  firstStep_ = false;
}

// "MaxSpeed" limits the speed the creature moves at, its velocity times "Speed".
void HOMEnvironmentCritter::ApplySpeedLimit() {
  if (!data_ || data_->MaxSpeed <= 0.0f) return;
  Vec2 moving = velocity_ * data_->Speed;
  if (moving.Length() <= data_->MaxSpeed) return;
  moving.Normalize();
  velocity_ = moving * (data_->MaxSpeed / data_->Speed);
}

void HOMEnvironmentCritter::Turn(float dt, const StepRules& rules, const Vec2& force) {
  // The turn the movement gave, or the one toward the force, relative to the current heading.
  float turn = rules.angle;
  bool found = true;
  if (rules.facesForce) {
    if (force != Vec2()) {
      Vec2 direction = force;
      direction.Normalize();
      turn = math::VectorAngle(direction) - heading_.angle;
    } else {
      found = false;
    }
  }
  float target = turn + heading_.angle;
  math::WrapAngle(target);
  // A snap lands on the heading the turn leads to: taking the turn itself as the heading would
  // flip a snapping creature between its direction and the difference every other frame.
  if (firstStep_ || (rules.snaps && found)) {
    heading_.angle = heading_.target = target;
  } else if (found) {
    heading_.target = target;
  }
  heading_.Update(dt);
}

bool HOMEnvironmentCritter::IsNearScreen() const { return IsNearScreenWithin(radius_); }

bool HOMEnvironmentCritter::IsNearScreenWithin(float radius) const {
  const float margin = 2.0f * radius;
  const auto near = [margin](float v) { return v >= -margin && v <= 1.0f + margin; };
  return near(position_.x) && near(position_.y);
}

// Creatures of one record, or of one group, meet when "CollideSelf" says so; creatures of
// different records meet when both say "CollideOther", unless they share a group.
bool HOMEnvironmentCritter::CanCollideWith(const HOMEnvironmentCritter* other) const {
  if (!other) return data_ && data_->CollideOther;
  if (other == this || !data_ || !other->data_) return false;
  const EnvironmentCritterInfo& mine = *data_;
  const EnvironmentCritterInfo& theirs = *other->data_;
  if (mine.CollideSelf && (data_ == other->data_ || (mine.GroupID >= 0 && mine.GroupID == theirs.GroupID))) {
    return true;
  }
  if (mine.CollideOther && theirs.CollideOther && data_ != other->data_) {
    return mine.GroupID < 0 || theirs.GroupID < 0 || mine.GroupID != theirs.GroupID;
  }
  return false;
}

// ---- the creature factory ----

HOMEnvironmentCritterFactory& HOMEnvironmentCritterFactory::Instance() {
  static HOMEnvironmentCritterFactory factory;
  return factory;
}

void HOMEnvironmentCritterFactory::Register(const std::string& kind, Creator creator) {
  if (kind.empty() || !creator || creators_.HasEntry(kind)) return;
  creators_.Insert(kind, std::make_unique<Creator>(std::move(creator)));
}

std::unique_ptr<HOMEnvironmentCritter> HOMEnvironmentCritterFactory::Create(const std::string& kind,
                                                                            HOMEnvironmentSimulation& simulation,
                                                                            const EnvironmentCritterInfo* data) const {
  const Creator* creator = kind.empty() ? nullptr : creators_.Find(kind);
  if (!creator) creator = creators_.Find(kDefaultKind);
  return creator ? (*creator)(simulation, data) : nullptr;
}

// ---- the item ----

HOMItemEnvironment::~HOMItemEnvironment() { Detach(); }

void HOMItemEnvironment::Init(const std::string& name, const std::string& image, int x, int y, int width,
                              int height, int layer, const std::string& params) {
  HOMItem::Init(name, image, x, y, width, height, layer, params);
  SetEnvironment(!params.empty() ? params : !image.empty() ? image : name);
}

void HOMItemEnvironment::SetEnvironment(const std::string& key) {
  // Taking part twice would leave the first simulation holding this item.
  Detach();
  accepted_.clear();
  HOMEnvironmentEngine* engine = HOMEnvironmentEngine::Installed();
  if (!engine) return;
  const EnvironmentLayerInfo* layer = engine->FindLayer(key);
  const std::string environmentName = layer ? layer->Environment : key;
  const EnvironmentInfo* record = engine->FindEnvironment(environmentName);
  if (!record) {
    LOG_BADDATA("Environment item " << GetName() << ": no environment named '" << environmentName << "'");
    return;
  }
  if (HOMEnvironmentSimulation* running = engine->Find(room_, *record)) {
    running->AddItem(*this);
    simulation_ = running;
  } else {
    ownedSimulation_ = engine->Make(*this);
    if (ownedSimulation_) ownedSimulation_->Load(*record);
    simulation_ = ownedSimulation_.get();
  }
  if (!layer) return;
  for (const std::string& critter : Tokenize(layer->Critters, ",;|", true)) {
    accepted_.push_back(HashName(critter, true));
  }
}

void HOMItemEnvironment::Detach() {
  if (HOMEnvironmentSimulation* simulation = simulation_) {
    simulation->RemoveCritters(*this);
    simulation->RemoveItem(*this);
  }
  critters_.clear();
  simulation_.Reset();
  if (ownedSimulation_) {
    ownedSimulation_->Shutdown();
    ownedSimulation_.reset();
  }
}

void HOMItemEnvironment::Update(float dt) {
  HOMItem::Update(dt);
  if (IsRemoved()) {
    Detach();
  } else if (ownedSimulation_) {
    ownedSimulation_->Update(dt);
  }
}

// The colour's own alpha counts; the item's alpha does not.
void HOMItemEnvironment::Draw(const Vec2& /*position*/, const Vec2& offset, float zoom) {
  const Vec4& c = GetColor();
  const uint32_t argb = MakeColorARGB(c.x, c.y, c.z, c.w);
  for (HOMEnvironmentCritter* critter : critters_) {
    critter->SetColor(argb);
    critter->Render(offset, zoom);
  }
}

void HOMItemEnvironment::AddCritter(HOMEnvironmentCritter& critter) {
  critters_.push_back(&critter);
  critter.SetItem(this);
}

void HOMItemEnvironment::RemoveCritter(HOMEnvironmentCritter& critter) {
  const auto found = std::find(critters_.begin(), critters_.end(), &critter);
  if (found != critters_.end()) critters_.erase(found);
  if (critter.GetItem() == this) critter.SetItem(nullptr);
}

bool HOMItemEnvironment::Accepts(const std::string& critterName) const {
  if (critterName.empty()) return true;
  return std::find(accepted_.begin(), accepted_.end(), HashName(critterName, true)) != accepted_.end();
}

void RegisterEnvironmentItemKind(HOMItemFactory& factory) {
  factory.Register(kEnvironmentItemKind, [](HOMRoom* room) { return std::make_unique<HOMItemEnvironment>(room); });
}

}  // namespace hom
