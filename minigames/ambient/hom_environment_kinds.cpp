/*
 * Turns the kind names and parameter texts of the environment tables into working objects and runs
 * their timing and force rules. The factory makes an object by name without parameters; Read or
 * Setup then parses its text, keeps most numbers within the bounds below and makes any first
 * draws, so it has to come before the first frame step. From then on forces and critter rules
 * answer with a vector and the way it is to be applied, while spawners count up births for the
 * environment to take. Random draws share one generator, so an added draw shifts the results of
 * those after it.
 */
#include "minigames/ambient/hom_environment_kinds.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/bounded_number.h"
#include "core/random.h"
#include "ui/input/mouse_manager.h"
#include "minigames/ambient/hom_environment.h"
#include "minigames/ambient/hom_environment_data.h"

namespace hom {

namespace {

// A randomgen whose rest is shorter than this starts its next burst at once.
constexpr float kEnvironmentShortestRest = 0.00001f;

// The most creatures one seed or burst brings: an honest screen holds a few dozen, and each one
// costs an item and its drawing.
constexpr float kMaxEnvironmentSpawnCount = 1000.0f;
// The longest gust, rest or interval, in seconds.
constexpr float kMaxEnvironmentSeconds = 3600.0f;
// Seed points in screen fractions: well past the screen on every side.
constexpr float kMaxEnvironmentSpan = 100.0f;
// Forces and strengths in screens a second squared, spins in degrees a second.
constexpr float kMaxEnvironmentForce = 10000.0f;
// A thousand full turns a second (360000 / 360).
constexpr float kMaxEnvironmentSpin = 360000.0f;

// A pair read from the parameters, both numbers within [low, high] (one BADDATA line otherwise).
Vec2 ReadEnvironmentPair(const num::ParamSet& params, const char* name, const Vec2& fallback, float low, float high,
                         const num::DataPlace& place) {
  // The fallback serves twice: it stands in for an absent key, and the clamp receives it for a
  // number it does not accept.
  return num::ClampPair(params.GetVec2(name, fallback), low, high, fallback, place, name);
}

// The same, its two numbers in ascending order.
Vec2 ReadEnvironmentRange(const num::ParamSet& params, const char* name, const Vec2& fallback, float low, float high,
                          const num::DataPlace& place) {
  const Vec2 range = ReadEnvironmentPair(params, name, fallback, low, high, place);
  // The draws below take a low and a high bound, so a pair typed as (2, 1) is turned into (1, 2)
  // here and not at each draw.
  return Vec2(std::min(range.x, range.y), std::max(range.x, range.y));
}

// Where a critter's movement or behaviour logs a number of its parameters.
num::DataPlace CritterPlace(const HOMEnvironmentCritter& critter, const char* kind) {
  // A critter may have no record; the log place then carries only the kind, after an empty name.
  const EnvironmentCritterInfo* record = critter.GetData();
  return num::DataPlace{EnvironmentCritterData::kSource.file, (record ? record->Name : std::string()) + " " + kind};
}

// A force pair of the parameters, each part within the force bound.
Vec2 ReadEnvironmentForce(const num::ParamSet& params, const Vec2& fallback, const num::DataPlace& place) {
  return ReadEnvironmentPair(params, "force", fallback, -kMaxEnvironmentForce, kMaxEnvironmentForce, place);
}

// A time in seconds of the parameters, within an hour.
float ReadEnvironmentSeconds(const num::ParamSet& params, const char* name, float fallback,
                             const num::DataPlace& place) {
  return num::ClampFloat(params.GetFloat(name, fallback), 0.0f, kMaxEnvironmentSeconds, fallback, place, name);
}

// Where an environment's forces and spawners log a number of theirs.
num::DataPlace EnvironmentPlace(const HOMEnvironment& environment, const std::string& part) {
  const EnvironmentInfo* record = environment.GetInfo();
  return num::DataPlace{EnvironmentData::kSource.file, (record ? record->Name : std::string()) + " " + part};
}

// Expects the low bound first, which ReadEnvironmentRange sees to for the ranges passed here.
float DrawInEnvironmentRange(const Vec2& range) { return Random::Instance().RangeFloat(range.x, range.y); }

// Starts the counter over with its full duration. Time by which the last frame overshot the end is
// dropped, not carried over, so periods come out slightly longer at low frame rates.
void RestartEnvironmentCounter(math::Counter& counter) { counter.remaining = counter.duration; }

// The leading number of the text, when it has one.
bool ParseEnvironmentNumber(const std::string& text, float* value) {
  // strtof skips leading blanks and stops at the first character that does not fit, so "12 a"
  // gives 12. On failure the caller's value stays as it was.
  const char* begin = text.c_str();
  char* end = nullptr;
  const float parsed = std::strtof(begin, &end);
  // An unmoved end pointer means no digits were found. The finite test turns down "inf", "nan" and
  // numbers too large for a float, which strtof would otherwise hand on as values.
  if (end == begin || !std::isfinite(parsed)) return false;
  *value = parsed;
  return true;
}

// Gives each movement class a plain function of one common signature that returns the base
// pointer, so that the factory can keep them all in one set of makers.
template <typename Kind>
std::unique_ptr<HOMEnvironmentMovement> MakeCritterRule(HOMEnvironmentCritter& critter) {
  return std::make_unique<Kind>(critter);
}

// The same for behaviours, with the mode as a second argument; the factory binds it, so one class
// can serve two names.
template <typename Kind>
std::unique_ptr<HOMEnvironmentMovement> MakeCritterBehavior(HOMEnvironmentCritter& critter,
                                                            HOMEnvironmentBehavior::Mode mode) {
  return std::make_unique<Kind>(critter, mode);
}

}  // namespace

// ---- forces ----

void HOMEnvironmentForce::Read(const std::string& params) {
  params_.Parse(params, true);
  ReadParams();
}

void HOMEnvironmentWind::ReadParams() {
  force_ = ReadEnvironmentForce(params_, Vec2(1.0f, 0.0f), EnvironmentPlace(environment_, "wind"));
}

// The caller gets the same vector each frame; dt plays no part in it.
EnvironmentForceKind HOMEnvironmentWind::GetForce(Vec2* force) {
  *force = force_;
  return EnvironmentForceKind::kAbsolute;
}

// The base reads "force" first, which is why a bad force of this kind is logged under "wind" and
// only its two ranges under "wind_random".
void HOMEnvironmentRandomWind::ReadParams() {
  HOMEnvironmentWind::ReadParams();
  const num::DataPlace place = EnvironmentPlace(environment_, "wind_random");
  activeRange_ = ReadEnvironmentRange(params_, "active", Vec2(1.0f, 2.0f), 0.0f, kMaxEnvironmentSeconds, place);
  passiveRange_ = ReadEnvironmentRange(params_, "passive", Vec2(1.0f, 2.0f), 0.0f, kMaxEnvironmentSeconds, place);
  // Has to follow both reads, since it draws the phase lengths from the ranges just stored.
  Reset(true);
}

// A cycle is one gust followed by one rest, and both lengths are drawn together, so the rest is
// already known while the wind still blows.
void HOMEnvironmentRandomWind::Reset(bool randomStart) {
  active_ = math::Counter(DrawInEnvironmentRange(activeRange_));
  passive_ = math::Counter(DrawInEnvironmentRange(passiveRange_));
  if (!randomStart) return;
  // Environments loaded together would otherwise gust in step.
  const float cycle = active_.duration + passive_.duration;
  // With a gust of 1.5 s and a rest of 1 s the cycle is 2.5 s. A draw of 2.0 lies in the rest and
  // leaves 0.5 s of it; a draw of 0.6 lies in the gust and leaves 0.9 s of that, with the whole
  // rest still to come.
  const float at = Random::Instance().RangeFloat(0.0f, cycle);
  if (at > active_.duration) {
    // Below zero marks the gust as over, so Update goes straight to the rest and IsBlowing is
    // false.
    active_.remaining = -1.0f;
    // What is left of the rest from that point of the cycle, so the first rest stays within its draw.
    passive_.remaining = cycle - at;
  } else {
    active_.remaining = active_.duration - at;
  }
}

// Only one phase advances per frame: the frame that ends the gust does not shorten the rest. When
// the rest ends, both lengths are drawn anew and the next gust starts from its beginning, without
// the random offset.
void HOMEnvironmentRandomWind::Update(float dt) {
  if (!active_.IsDone()) {
    active_.Update(dt);
    return;
  }
  passive_.Update(dt);
  if (passive_.IsDone()) Reset(false);
}

EnvironmentForceKind HOMEnvironmentRandomWind::GetForce(Vec2* force) {
  // During a rest the vector is zeroed as well as the kind, so the caller's variable holds no
  // earlier force.
  if (!IsBlowing()) {
    *force = Vec2();
    return EnvironmentForceKind::kNone;
  }
  return HOMEnvironmentWind::GetForce(force);
}

// ---- spawners ----

bool HOMEnvironmentSpawner::TakeSpawn() {
  // Hands out one birth per call, so a caller that wants all pending ones has to ask until it gets
  // false. A finished spawner gives none, even with births still counted.
  if (finished_ || pending_ <= 0) return false;
  --pending_;
  return true;
}

num::DataPlace HOMEnvironmentSpawner::GetPlace(const char* kind) const {
  // For a record named Pond, kind "seed" and critter Frog the place reads "Pond seed spawner of
  // Frog".
  return EnvironmentPlace(environment_, std::string(kind) + " spawner of " + critterName_);
}

Vec2 HOMEnvironmentSpawner::GetSpawnPosition(const EnvironmentCritterInfo* record) const {
  return CritterSpawnPosition(record);
}

// The text is a rate and the timer needs its inverse: "4" means 0.25 s between births per second,
// or 15 s per minute (60 / 4).
void HOMEnvironmentGenerator::Read(const std::string& params) {
  float count = 0.0f;
  const float unit = rate_ == Rate::kPerMinute ? 60.0f : 1.0f;
  // The test for more than 0 also keeps the division below from a zero or negative interval; such
  // a text falls back to one second, for the per-minute rate too.
  const bool valid = ParseEnvironmentNumber(params, &count) && count > 0.0f;
  timer_ = math::Counter(valid ? unit / count : 1.0f);
}

void HOMEnvironmentGenerator::Update(float dt) {
  timer_.Update(dt);
  // A rate above the frame rate is therefore held to one birth per frame.
  if (!timer_.IsDone()) return;
  // One a frame at most: a long frame does not flood the screen.
  RestartEnvironmentCounter(timer_);
  ++pending_;
}

void HOMEnvironmentSeed::Read(const std::string& params) {
  num::ParamSet parsed(params);
  const num::DataPlace place = GetPlace("seed");
  seed_ = ReadEnvironmentPair(parsed, "seed", Vec2(10.0f, 20.0f), 0.0f, kMaxEnvironmentSpawnCount, place);
  min_ = ReadEnvironmentPair(parsed, "min", Vec2(0.0f, 0.0f), -kMaxEnvironmentSpan, kMaxEnvironmentSpan, place);
  max_ = ReadEnvironmentPair(parsed, "max", Vec2(1.0f, 1.0f), -kMaxEnvironmentSpan, kMaxEnvironmentSpan, place);
}

// Does not go through the pending count: it calls the environment directly, because each creature
// needs its own random point instead of the edge or point of its record.
void HOMEnvironmentSeed::Update(float /*dt*/) {
  if (finished_) return;
  // Set before the loop, so the spawner counts as finished even when the loop ends early and the
  // seeding is never repeated.
  finished_ = true;
  // The cast cuts off the fraction: a draw of 12.7 brings 12 creatures, one of 0.8 brings none.
  const int count = static_cast<int>(Random::Instance().RangeFloat(seed_.x, seed_.y));
  for (int i = 0; i < count; ++i) {
    // The first refused spawn ends the seeding; the creatures left over are dropped, not tried
    // again later.
    if (!environment_.SpawnAt(*this, Random::Instance().RangeVec2(min_, max_))) return;
  }
}

void HOMEnvironmentRandomGenerator::Read(const std::string& params) {
  num::ParamSet parsed(params);
  const num::DataPlace place = GetPlace("randomgen");
  spawn_ = ReadEnvironmentRange(parsed, "spawn", Vec2(1.0f, 1.0f), 0.0f, kMaxEnvironmentSpawnCount, place);
  time_ = ReadEnvironmentRange(parsed, "time", Vec2(0.1f, 0.3f), 0.0f, kMaxEnvironmentSeconds, place);
  delay_ = ReadEnvironmentRange(parsed, "delay", Vec2(1.0f, 2.0f), 0.0f, kMaxEnvironmentSeconds, place);
  // Draws the first burst from the three ranges, so they have to be read before it.
  Reset();
}

// One interval is drawn for the whole burst, so its creatures come evenly spaced, while the next
// burst has another pace.
void HOMEnvironmentRandomGenerator::Reset() {
  interval_ = math::Counter(DrawInEnvironmentRange(time_));
  rest_ = math::Counter(DrawInEnvironmentRange(delay_));
  // The bounds lose their fractions before the draw, and a result of 0 is raised to 1, so a burst
  // has at least one creature.
  burst_ = std::max(1, static_cast<int>(Random::Instance().RangeInt(static_cast<int>(spawn_.x),
                                                                    static_cast<int>(spawn_.y))));
}

void HOMEnvironmentRandomGenerator::Update(float dt) {
  if (interval_.IsDone()) {
    rest_.Update(dt);
    if (rest_.IsDone()) Reset();
    return;
  }
  interval_.Update(dt);
  if (!interval_.IsDone()) return;
  ++pending_;
  --burst_;
  // Restarting the interval keeps the burst going; leaving it done is the only sign that the rest
  // has begun.
  if (burst_ >= 1) {
    RestartEnvironmentCounter(interval_);
  } else if (rest_.duration < kEnvironmentShortestRest) {
    // Without this a rest of zero length would still cost a frame before the next burst.
    Reset();
  }
}

// ---- movements ----

void HOMEnvironmentMovementKind::Setup(const std::string& params) {
  params_.Parse(params, true);
  ReadParams();
}

void HOMEnvironmentLinearMovement::ReadParams() {
  force_ = ReadEnvironmentForce(params_, Vec2(), CritterPlace(critter_, "linear"));
  noGravity_ = params_.GetBool("nogravity", false);
}

EnvironmentForceKind HOMEnvironmentLinearMovement::ComputeForce(float /*dt*/, Vec2* force, float* angle) {
  *force = force_;
  *angle = 0.0f;
  // The force is the same each frame, and the zero angle means no spin of its own.
  return EnvironmentForceKind::kAbsolute;
}

void HOMEnvironmentPropelMovement::ReadParams() {
  const num::DataPlace place = CritterPlace(critter_, "propel");
  force_ = ReadEnvironmentForce(params_, Vec2(0.0f, -1.0f), place);
  attack_ = math::Counter(ReadEnvironmentSeconds(params_, "attack", 1.0f, place));
  sustain_ = math::Counter(ReadEnvironmentSeconds(params_, "sustain", 1.0f, place));
  delay_ = math::Counter(ReadEnvironmentSeconds(params_, "delay", 1.0f, place));
}

// The phase is told only by which counters have run out: the attack is looked at first, then the
// sustain, then the delay. Each frame advances just one of them.
EnvironmentForceKind HOMEnvironmentPropelMovement::ComputeForce(float dt, Vec2* force, float* angle) {
  *angle = 0.0f;
  if (!attack_.IsDone()) {
    // Advanced before the progress is read, so the first frame already pushes a little. Halfway
    // through the attack a force of (0, -1) counts as (0, -0.5).
    attack_.Update(dt);
    *force = force_ * attack_.GetProgress();
    return EnvironmentForceKind::kAbsolute;
  }
  if (!sustain_.IsDone()) {
    sustain_.Update(dt);
    *force = force_;
    return EnvironmentForceKind::kAbsolute;
  }
  delay_.Update(dt);
  if (delay_.IsDone()) {
    // All three have to restart together. If the attack or the sustain stayed done, its phase
    // would be missing from the next stroke. This frame still counts as pause; the new stroke
    // begins with the next one.
    for (math::Counter* phase : {&attack_, &sustain_, &delay_}) RestartEnvironmentCounter(*phase);
  }
  *force = Vec2();
  return EnvironmentForceKind::kNone;
}

void HOMEnvironmentFreefallMovement::ReadParams() {
  const float speed = num::ClampFloat(params_.GetFloat("speed", 45.0f), -kMaxEnvironmentSpin, kMaxEnvironmentSpin,
                                     45.0f, CritterPlace(critter_, "freefall"), "speed");
  // "random" wins when both flags are given.
  const bool fixed = params_.GetBool("nonrandom", false) && !params_.GetBool("random", false);
  // Drawn here and not per frame, so a creature keeps its spin for as long as its parameters are
  // not read again.
  spin_ = fixed ? speed : Random::Instance().RangeFloat(-speed, speed);
}

EnvironmentForceKind HOMEnvironmentFreefallMovement::ComputeForce(float dt, Vec2* force, float* angle) {
  *force = Vec2();
  *angle = dt * spin_;
  return EnvironmentForceKind::kAdditive;
}

// ---- behaviours ----

void HOMEnvironmentBehavior::Setup(const std::string& params) {
  // An empty text keeps the strength of 1. A negative number reverses the direction of the mode,
  // and 0 cancels its effect.
  if (params.empty()) return;
  // The text's leading number; one that is no number at all is 0.
  const double typed = std::strtod(params.c_str(), nullptr);
  strength_ = num::ClampFloat(typed, -kMaxEnvironmentForce, kMaxEnvironmentForce, 0.0f, CritterPlace(critter_, "behaviour"),
                              "strength");
}

bool HOMEnvironmentBehavior::FindNeighbours() {
  // Cleared ahead of the early return, so a call without range leaves no critters of an earlier
  // frame in the list.
  neighbours_.clear();
  const float range = Range();
  if (range <= 0.0f) return false;
  // Only the environment knows the other critters; a critter of another simulation kind has none.
  auto* environment = dynamic_cast<HOMEnvironment*>(&critter_.GetSimulation());
  return environment && environment->FindNeighbours(critter_.GetPosition(), range, &neighbours_, &critter_);
}

// Adds up one contribution per neighbour. With a radius of 0.1 the range is 0.2; a neighbour at
// distance 0.1 and strength 1 then counts 0.5 in away mode (0.1 / 0.2) and 2 in toward mode (0.2 /
// 0.1).
EnvironmentForceKind HOMEnvironmentSteeringBehavior::ComputeForce(float /*dt*/, Vec2* force, float* /*angle*/) {
  *force = Vec2();
  if (!FindNeighbours()) return EnvironmentForceKind::kNone;
  const float range = Range();
  for (const HOMEnvironmentCritter* neighbour : neighbours_) {
    const Vec2 d = neighbour->GetPosition() - critter_.GetPosition();
    const float dist = d.Length();
    // A neighbour at the very same point gives no direction, and dividing by its distance would
    // spoil the whole sum.
    if (dist <= 0.0f) continue;
    const Vec2 direction = d * (1.0f / dist);
    if (mode_ == Mode::kAway) {
      *force -= direction * (dist / range * strength_);
    } else {
      *force += direction * (strength_ * range / dist);
    }
  }
  return EnvironmentForceKind::kSetAbsolute;
}

// The effect goes out through the neighbours' AddForce, while the critter's own result stays zero
// with kind kNone. The vector d points from the critter to the neighbour, so a positive factor
// drives the neighbour off and a negative one draws it in.
EnvironmentForceKind HOMEnvironmentImpulseBehavior::ComputeForce(float /*dt*/, Vec2* force, float* /*angle*/) {
  *force = Vec2();
  if (!FindNeighbours()) return EnvironmentForceKind::kNone;
  const float range = Range();
  for (HOMEnvironmentCritter* neighbour : neighbours_) {
    const Vec2 d = neighbour->GetPosition() - critter_.GetPosition();
    const float dist = d.Length();
    if (dist <= 0.0f) continue;
    const Vec2 direction = d * (1.0f / dist);
    if (mode_ == Mode::kAway) {
      neighbour->AddForce(direction * (dist / range * strength_), EnvironmentForceKind::kSetAbsolute);
    } else {
      neighbour->AddForce(direction * -(strength_ * range / dist), EnvironmentForceKind::kAdditive);
    }
  }
  return EnvironmentForceKind::kNone;
}

EnvironmentForceKind HOMEnvironmentMouseBehavior::ComputeForce(float /*dt*/, Vec2* force, float* /*angle*/) {
  *force = Vec2();
  const float range = Range();
  // Points from the pointer to the critter, the reverse of d in the neighbour behaviours, hence
  // the opposite signs below.
  const Vec2 m = critter_.GetPosition() - input::MouseManager::Instance().GetCursorPos(0);
  const float dist = m.Length();
  // A critter without radius has range 0 and leaves here, since no distance is below it; past this
  // line both divisors are above zero.
  if (dist <= 0.0f || dist >= range) return EnvironmentForceKind::kNone;
  const Vec2 away = m * (1.0f / dist);
  // Away grows as the pointer comes closer, toward fades: at half the range, strength 1 gives 2
  // and 0.5. At the edge of the range both come close to the plain strength.
  if (mode_ == Mode::kAway) {
    *force += away * (strength_ * range / dist);
  } else {
    *force -= away * (dist / range * strength_);
  }
  return EnvironmentForceKind::kSetAbsolute;
}

// ---- the factory ----

HOMEnvironmentFactory& HOMEnvironmentFactory::Instance() {
  // Built on the first call, which also fills the sets of makers.
  static HOMEnvironmentFactory factory;
  return factory;
}

// A kind can be used from the tables only under a name inserted here.
HOMEnvironmentFactory::HOMEnvironmentFactory() {
  using Mode = HOMEnvironmentBehavior::Mode;
  using Rate = HOMEnvironmentGenerator::Rate;
  forces_.Insert("wind", std::make_unique<ForceMaker>(
                             [](HOMEnvironment& env) { return std::make_unique<HOMEnvironmentWind>(env); }));
  forces_.Insert("wind_random", std::make_unique<ForceMaker>([](HOMEnvironment& env) {
                   return std::make_unique<HOMEnvironmentRandomWind>(env);
                 }));

  const auto generator = [](Rate rate) {
    // The rate is captured by value because the maker outlives this constructor.
    return std::make_unique<SpawnerMaker>([rate](HOMEnvironment& env, const std::string& name) {
      return std::make_unique<HOMEnvironmentGenerator>(env, name, rate);
    });
  };
  spawners_.Insert("default", generator(Rate::kPerSecond));
  spawners_.Insert("generator", generator(Rate::kPerSecond));
  spawners_.Insert("generator_slow", generator(Rate::kPerMinute));
  spawners_.Insert("seed", std::make_unique<SpawnerMaker>([](HOMEnvironment& env, const std::string& name) {
                     return std::make_unique<HOMEnvironmentSeed>(env, name);
                   }));
  spawners_.Insert("randomgen", std::make_unique<SpawnerMaker>([](HOMEnvironment& env, const std::string& name) {
                     return std::make_unique<HOMEnvironmentRandomGenerator>(env, name);
                   }));

  movements_.Insert("linear", std::make_unique<CritterRuleMaker>(MakeCritterRule<HOMEnvironmentLinearMovement>));
  movements_.Insert("propel", std::make_unique<CritterRuleMaker>(MakeCritterRule<HOMEnvironmentPropelMovement>));
  movements_.Insert("freefall",
                    std::make_unique<CritterRuleMaker>(MakeCritterRule<HOMEnvironmentFreefallMovement>));

  // Wraps a two-argument maker into the one-argument form of the set, with the mode stored inside
  // by value. That is how each behaviour class below serves a pair of opposite names.
  const auto behavior = [](auto make, Mode mode) {
    return std::make_unique<CritterRuleMaker>([make, mode](HOMEnvironmentCritter& critter) { return make(critter, mode); });
  };
  behaviors_.Insert("avoider", behavior(MakeCritterBehavior<HOMEnvironmentSteeringBehavior>, Mode::kAway));
  behaviors_.Insert("attractor", behavior(MakeCritterBehavior<HOMEnvironmentSteeringBehavior>, Mode::kToward));
  behaviors_.Insert("pusher", behavior(MakeCritterBehavior<HOMEnvironmentImpulseBehavior>, Mode::kAway));
  behaviors_.Insert("puller", behavior(MakeCritterBehavior<HOMEnvironmentImpulseBehavior>, Mode::kToward));
  behaviors_.Insert("avoid_mouse", behavior(MakeCritterBehavior<HOMEnvironmentMouseBehavior>, Mode::kAway));
  behaviors_.Insert("attract_mouse", behavior(MakeCritterBehavior<HOMEnvironmentMouseBehavior>, Mode::kToward));
}

// The parameter text is not passed in, so the caller still has to call Read on the result.
std::unique_ptr<HOMEnvironmentForce> HOMEnvironmentFactory::CreateForce(const std::string& kind,
                                                                        HOMEnvironment& environment) const {
  const ForceMaker* make = forces_.Find(kind);
  return make ? (*make)(environment) : nullptr;
}

std::unique_ptr<HOMEnvironmentSpawner> HOMEnvironmentFactory::CreateSpawner(const std::string& kind,
                                                                            HOMEnvironment& environment,
                                                                            const std::string& critterName) const {
  if (critterName.empty()) return nullptr;
  const SpawnerMaker* make = spawners_.Find(kind);
  // A misspelt kind thus becomes a generator per second, and its text is read as that rate.
  if (!make) make = spawners_.Find("default");
  return make ? (*make)(environment, critterName) : nullptr;
}

std::unique_ptr<HOMEnvironmentMovement> HOMEnvironmentFactory::CreateMovement(const std::string& kind,
                                                                              HOMEnvironmentCritter& critter) const {
  const CritterRuleMaker* make = movements_.Find(kind);
  return make ? (*make)(critter) : nullptr;
}

std::unique_ptr<HOMEnvironmentMovement> HOMEnvironmentFactory::CreateBehavior(const std::string& kind,
                                                                              HOMEnvironmentCritter& critter) const {
  const CritterRuleMaker* make = behaviors_.Find(kind);
  return make ? (*make)(critter) : nullptr;
}

}  // namespace hom
