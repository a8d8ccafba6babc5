/*
 * Emits and moves the particles of one group, with its properties driven by keyframed tracks.
 * AdvanceTime or SetFrame picks a frame, and ApplyFrame copies the track values into the group's
 * fields. Update then runs the base effect, whose respawn callback leads to Spawn; that reads the
 * fields for speed, life and spin and lets the source place the newborn. A source is made by kind
 * name through a factory and may be null, so its users here check for it. Positions are kept
 * relative to the owner's anchor, and x distances are scaled by the screen's height over width.
 */
#include "cutscene/particles/particle_cutscene_group.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/bounded_number.h"
#include "core/frame_timer.h"
#include "core/log.h"
#include "core/math_angle.h"
#include "core/random.h"
#include "cutscene/particles/particle_cutscene.h"
#include "graphics/dd_man.h"
#include "graphics/screen.h"
#include "script/bounded_read.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"

namespace cutscene {
namespace {

constexpr uint32_t kGroupSourceColour = 0xFFFF0000u;
constexpr uint32_t kGroupFanOutline = 0xFFFF0000u;
constexpr uint32_t kGroupFanFill = 0x28FFFFFFu;
constexpr uint32_t kGroupPathCentreColour = 0xFF00FF00u;
constexpr uint32_t kGroupPathSideColour = 0xFF009B00u;
// Just under 2π, so that the birth angle never reaches a full turn.
constexpr float kSphereFullTurn = 6.28f;
const Vec4 kGroupOpaqueWhite(1.0f, 1.0f, 1.0f, 1.0f);

// These makers are plain functions because the factory registers function pointers. Each returns a
// raw new object, which Create takes over in a unique_ptr.
ParticleSource* MakeAreaSphere(ParticleGroup* group) {
  return new SphereSource(*group, SphereSource::Fill::kArea, SphereSource::Launch::kAsGiven);
}
ParticleSource* MakeRimSphere(ParticleGroup* group) {
  return new SphereSource(*group, SphereSource::Fill::kRim, SphereSource::Launch::kAsGiven);
}
ParticleSource* MakeBurstSphere(ParticleGroup* group) {
  return new SphereSource(*group, SphereSource::Fill::kArea, SphereSource::Launch::kOutward);
}

// A value read from a file stays finite, so no particle position or size becomes NaN.
float FiniteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }
// Components are replaced separately: (NaN, 2) with the fallback (0.5, 1) gives (0.5, 2).
Vec2 FiniteOr(const Vec2& value, const Vec2& fallback) {
  return Vec2(FiniteOr(value.x, fallback.x), FiniteOr(value.y, fallback.y));
}

// The centre and the two edges of the path ribbon at a frame, relative to the anchor.
struct GroupPathSample {
  Vec2 centre;
  Vec2 left;
  Vec2 right;
};

Vec2 EvaluateOrZero(Vec2Track& track, int frame) { return track.IsEmpty() ? Vec2() : track.Evaluate(frame); }

GroupPathSample SampleGroupPath(Vec2Track& posTrack, Vec2Track& sizeTrack, int frame) {
  const Vec2 p0 = EvaluateOrZero(posTrack, frame);
  const Vec2 p1 = EvaluateOrZero(posTrack, frame + 1);
  const Vec2 s = EvaluateOrZero(sizeTrack, frame);
  // The step to the next frame, turned by a quarter, points across the path. A step of (0.1, 0)
  // gives the normal (0, 1), so with size (0.2, 0.2) the edges lie 0.2 above and below the centre.
  Vec2 n(-(p1.y - p0.y), p1.x - p0.x);
  n.Normalize();
  const float a = g_screen.heightOverWidth;
  return {p0, Vec2(p0.x - a * n.x * s.x, p0.y - n.y * s.y), Vec2(p0.x + a * n.x * s.x, p0.y + n.y * s.y)};
}

Vec2Track* FindVec2Track(const TimelineSet& tracks, uint32_t hash) {
  PropertyTrack* track = tracks.FindTrack(hash);
  // The type is checked before the cast, since a track found by hash could hold another kind of
  // value.
  return track && track->GetType() == PropertyTrack::kVec2Type ? static_cast<Vec2Track*>(track) : nullptr;
}

}  // namespace

// --- Sources ---------------------------------------------------------------------------------

bool ParticleSource::Write(WriteLua& writer) {
  writer.BeginTable("Source");
  writer.WriteString("Type", kindName_);
  writer.EndTable(true);
  return true;
}

void SphereSource::Emit(vfx::CyclicParticle& particle, const Vec2& centre, const Vec2& size) {
  Random& random = Random::Instance();
  const float theta = random.RangeFloat(0.0f, kSphereFullTurn);
  const float c = std::cos(theta) * g_screen.heightOverWidth;
  const float s = std::sin(theta);
  const float r = fill_ == Fill::kRim ? 1.0f : random.RangeFloat(0.0f, 1.0f);
  particle.position = Vec2(centre.x + r * size.x * c, centre.y + r * size.y * s);
  if (launch_ == Launch::kOutward) {
    // Spawn must have set the velocity already: its component sizes are kept as the strength, and
    // the birth angle supplies the signs. With heightOverWidth 0.5625, an angle of 0 turns (-0.1,
    // 0.2) into (0.05625, 0).
    particle.velocity = Vec2(std::fabs(particle.velocity.x) * c, std::fabs(particle.velocity.y) * s);
  }
}

void SphereSource::RenderDebug(const Vec2& origin, float scale, const Vec2& size) {
  dd::DDMan::Instance().AddCircle2D((group_.WorldPosition() - origin) * scale, scale, kGroupSourceColour, false, size);
}

bool SphereSource::HitTest(const Vec2& point) const {
  // The test area is a circle, not the drawn ellipse: size (0.2, 0.2) reaches about 0.283 in all
  // directions. The comparison is strict, so a zero size is never hit.
  return (point - group_.WorldPosition()).Length() < group_.size.Length();
}

ParticleSourceFactory& ParticleSourceFactory::Instance() {
  static ParticleSourceFactory factory;
  return factory;
}

ParticleSourceFactory::ParticleSourceFactory() {
  Register(&MakeAreaSphere, "sphere");
  Register(&MakeRimSphere, "unit_sphere");
  Register(&MakeBurstSphere, "burst_sphere");
  // A new kind needs an entry here as well as a Register call, because ListKinds reads this list
  // alone.
  order_ = {"sphere", "unit_sphere", "burst_sphere"};
}

std::unique_ptr<ParticleSource> ParticleSourceFactory::Create(const std::string& kind, ParticleGroup& group) const {
  std::unique_ptr<ParticleSource> source(num::MetaFactory1<ParticleSource, ParticleGroup*>::Create(kind, &group));
  if (!source) {
    LOG_ERROR("unable to create particle cutscene object " << kind);
    return nullptr;
  }
  // The name must be stored here because Write saves it as the source's "Type", from which Read
  // makes the source again.
  source->SetKindName(kind);
  return source;
}

void ParticleSourceFactory::ListKinds(std::vector<std::string>& kinds) const {
  kinds.insert(kinds.end(), order_.begin(), order_.end());
}

// --- Group -----------------------------------------------------------------------------------

ParticleGroup::ParticleGroup(ParticleCutscene& owner)
    : vfx::CyclicFX(0), owner_(owner), source_(ParticleSourceFactory::Instance().Create("sphere", *this)) {
  // The callback keeps this address, so a group must stay where it was built; the entry holds each
  // one through a unique_ptr for that.
  SetRespawnCallback(&ParticleGroup::SpawnParticle, this);
  AddTracks();
}

ParticleGroup::~ParticleGroup() = default;

void ParticleGroup::AddTracks() {
  // Returns the hash by which the track is looked up later. The track class given here has to
  // match the getter that ApplyFrame uses for the same hash.
  auto add = [this](const char* trackName, std::unique_ptr<PropertyTrack> track, uint32_t colour) {
    tracks_.AddTrack(trackName, std::move(track), colour);
    return tracks_.HashOf(trackName);
  };
  hashes_.pos = add("Pos", std::make_unique<Vec2Track>(), 0xFFFFFF00u);
  hashes_.texture = add("Texture", std::make_unique<StringTrack>(), 0xFFFFFF00u);
  hashes_.size = add("Size", std::make_unique<Vec2Track>(), 0xFFFF0000u);
  hashes_.lifespan = add("Lifespan", std::make_unique<Vec2Track>(), 0xFFFF00FFu);
  hashes_.colorStart = add("ColorStart", std::make_unique<Vec4Track>(), 0xFFFFFFFFu);
  hashes_.colorMid = add("ColorMid", std::make_unique<Vec4Track>(), 0xFFFFFFFFu);
  hashes_.colorEnd = add("ColorEnd", std::make_unique<Vec4Track>(), 0xFFFFFFFFu);
  hashes_.partSize = add("PartSize", std::make_unique<Vec2Track>(), 0xFFFF00FFu);
  hashes_.gravity = add("Gravity", std::make_unique<Vec2Track>(), 0xFFFF64FFu);
  hashes_.direction = add("Direction", std::make_unique<FloatTrack>(), 0xFFFF00FFu);
  hashes_.initialForce = add("InitialForce", std::make_unique<FloatTrack>(), 0xFFFF8080u);
  hashes_.dirRandom = add("DirRandom", std::make_unique<FloatTrack>(), 0xFF80F4FFu);
}

void ParticleGroup::ReplacePool(int n) {
  // Emptied first so that an equal size still gets fresh dead particles.
  SetParticleCount(0);
  SetParticleCount(std::max(n, 0));
}

bool ParticleGroup::Read(const luaplus::LuaObject& table) {
  const bool isTable = table.IsTable();
  name = isTable ? script::GetString(table, "Name", "") : "";
  // A negative pool emits nothing; the pool is allocated whole, so it is held to the particle
  // file's own bound.
  const int maxC = isTable ? script::GetBoundedInt(table, "MaxC", kDefaultPoolSize, 0, num::kMaxParticles,
                                                   {owner_.GetName(), "particle group " + name})
                           : kDefaultPoolSize;
  const Vec2 defaultLifespan(0.5f, 1.0f);
  lifespan = isTable ? FiniteOr(script::GetVec2(table, "Lifespan", defaultLifespan), defaultLifespan) : defaultLifespan;
  ReplacePool(maxC);
  uniformSize = isTable && script::GetBool(table, "UniformSize", false);
  squareSize = isTable && script::GetBool(table, "SquareSize", false);
  SetAdditive(isTable && script::GetBool(table, "IsAdditive", false));
  rotating = !isTable || script::GetBool(table, "Rotating", true);
  if (isTable) {
    tracks_.Read(script::GetField(table, "Timeline"));
    const script::LuaObject sourceTable = script::GetField(table, "Source");
    // Without a "Source" table the sphere made by the constructor stays. An unknown type leaves
    // the group with no source, hence the check before reading on.
    if (sourceTable.IsTable()) {
      SetSource(script::GetString(sourceTable, "Type", ""));
      if (source_) source_->Read(sourceTable);
    }
  }
  tracks_.GetString(hashes_.texture, 0, textureName);
  tracks_.GetVec2(hashes_.size, 0, size);
  SetImage(textureName);
  return true;
}

// Position, size and texture have no field of their own in the group table, so the timeline is the
// one place that can carry them. Tracks that already have keys are left alone, and an empty
// texture name gets no key.
void ParticleGroup::KeyUnkeyedState() {
  if (PropertyTrack* track = tracks_.FindTrack(hashes_.pos); track && track->IsEmpty()) {
    tracks_.SetVec2Key(hashes_.pos, 0, pos);
  }
  if (PropertyTrack* track = tracks_.FindTrack(hashes_.size); track && track->IsEmpty()) {
    tracks_.SetVec2Key(hashes_.size, 0, size);
  }
  if (PropertyTrack* track = tracks_.FindTrack(hashes_.texture); track && track->IsEmpty() && !textureName.empty()) {
    tracks_.SetStringKey(hashes_.texture, 0, textureName);
  }
}

bool ParticleGroup::Write(WriteLua& writer) {
  writer.BeginTable("");
  writer.WriteString("Name", name);
  writer.WriteInt("MaxC", GetParticleCount());
  writer.WriteVec2("Lifespan", lifespan);
  writer.WriteInt("UniformSize", uniformSize ? 1 : 0);
  writer.WriteInt("SquareSize", squareSize ? 1 : 0);
  writer.WriteInt("IsAdditive", IsAdditive() ? 1 : 0);
  writer.WriteInt("Rotating", rotating ? 1 : 0);
  // Has to come before the timeline is written, or the added keys would miss the file.
  KeyUnkeyedState();
  writer.BeginTable("Timeline");
  tracks_.Write(writer);
  writer.EndTable(true);
  if (source_) source_->Write(writer);
  writer.EndTable(true);
  return true;
}

void ParticleGroup::SetFrame(int frame) {
  frameAccumulator_ = 0.0f;
  // Applied even when the frame is the current one, so that changed keys take effect.
  ApplyFrame(frame);
}

void ParticleGroup::AdvanceTime(float dt) {
  frameAccumulator_ += dt;
  const int32_t before = frame_;
  // Leftover time carries over to the next call. A dt of 0.08 passes two frames and keeps about
  // 0.0133; the properties are then applied once, for the last frame reached. The frame number is
  // not wrapped here.
  while (frameAccumulator_ > kFrameTime) {
    frameAccumulator_ -= kFrameTime;
    ++frame_;
  }
  if (frame_ != before) ApplyFrame(frame_);
  UpdateSpriteFrame(dt);
}

void ParticleGroup::ApplyFrame(int frame) {
  frame_ = frame;
  // The getters write straight into the fields, so a track without keys leaves the default or
  // edited value in place, while a keyed one overwrites an edit at the next applied frame.
  tracks_.GetVec2(hashes_.pos, frame, pos);
  tracks_.GetVec2(hashes_.size, frame, size);
  tracks_.GetVec2(hashes_.lifespan, frame, lifespan);
  tracks_.GetVec2(hashes_.partSize, frame, partSize);
  tracks_.GetFloat(hashes_.direction, frame, direction);
  tracks_.GetFloat(hashes_.initialForce, frame, initialForce);
  tracks_.GetFloat(hashes_.dirRandom, frame, dirRandom);
  tracks_.GetVec2(hashes_.gravity, frame, gravity);
  if (tracks_.GetString(hashes_.texture, frame, textureName)) SetImage(textureName);
  RebuildColors(frame);
}

void ParticleGroup::RebuildColors(int frame) {
  // Starting from white on each call keeps a track without keys from holding on to an earlier
  // colour.
  Vec4 start = kGroupOpaqueWhite;
  Vec4 mid = kGroupOpaqueWhite;
  Vec4 end = kGroupOpaqueWhite;
  tracks_.GetVec4(hashes_.colorStart, frame, start);
  tracks_.GetVec4(hashes_.colorMid, frame, mid);
  tracks_.GetVec4(hashes_.colorEnd, frame, end);
  SetColors(start, mid, end);
}

void ParticleGroup::Update(float dt) {
  const int count = GetParticleCount();
  if (count <= 0) return;
  // The base setter is named outright because this class's own SetPosition writes pos, and given
  // the anchor it would zero it. The group's offset enters at birth through Emit instead, so a
  // moving "Pos" track does not drag living particles along.
  vfx::CyclicFX::SetPosition(owner_.GetAnchor());
  Tick(dt);
  UpdateSpriteFrame(dt);
  int live = 0;
  for (int i = 0; i < count; ++i) {
    vfx::CyclicParticle& p = GetParticle(i);
    if (!p.IsAlive()) continue;
    p.lifeCounter.Update(dt);
    const float progress = p.lifeCounter.GetProgress();
    // Velocity changes first and the new value moves the particle: from rest, gravity 1 and dt 0.1
    // give velocity 0.1 and a step of 0.01.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    if (!uniformSize) {
      // Linear between the two sizes: partSize (1, 3) at progress 0.5 gives 2. The current
      // partSize is read, so particles already alive follow its track too. With uniformSize the
      // size from birth stays.
      const float factor = partSize.x + (partSize.y - partSize.x) * progress;
      p.sizeFactor = Vec2(factor, factor);
    }
    ++live;
  }
  SetLiveCount(live);
}

void ParticleGroup::SpawnParticle(vfx::CyclicParticle* particle, vfx::CyclicFX* /*effect*/, void* userData) {
  // userData is the group that the constructor registered.
  static_cast<ParticleGroup*>(userData)->Spawn(*particle);
}

void ParticleGroup::Spawn(vfx::CyclicParticle& particle) {
  if (!source_) return;
  Random& random = Random::Instance();
  // The birth time, kept for the editor's inspection of a particle.
  particle.callbackValue = FrameTimer::Instance().GetTotalTime();
  particle.sizeFactor = Vec2(partSize.x, partSize.x);
  const float angle = direction + random.RangeFloat(-dirRandom, dirRandom);
  // Speed varies by a fifth either way: a force of 0.2 launches at 0.16 to 0.24.
  const float speed = random.RangeFloat(0.8f * initialForce, 1.2f * initialForce);
  particle.velocity = math::AngleToVector(angle) * speed;
  const float life = random.RangeFloat(lifespan.x, lifespan.y);
  if (rotating) {
    particle.spin = random.RangeFloat(rotationSpeedRange.x, rotationSpeedRange.y);
  } else {
    particle.spin = 0.0f;
    // A pool slot is used again, so the angle left from an earlier life has to be cleared.
    particle.rotation = 0.0f;
  }
  particle.life = life;
  particle.lifeCounter = math::Counter(life, life);
  // Comes after the velocity is set, because an outward source reshapes it.
  source_->Emit(particle, pos, size);
  if (squareSize) particle.sizeFactor.x = particle.sizeFactor.y;
}

Vec2 ParticleGroup::WorldPosition() const { return pos + owner_.GetAnchor(); }

// The inverse of WorldPosition: with the anchor at (0.5, 0.5), world (0.6, 0.5) becomes pos (0.1,
// 0). No key is set, so a keyed "Pos" track replaces the value at the next applied frame.
void ParticleGroup::SetPosition(Vec2 worldPosition) { pos = worldPosition - owner_.GetAnchor(); }

bool ParticleGroup::HitTest(const Vec2& point) const { return source_ && source_->HitTest(point); }

void ParticleGroup::RenderDebug(const Vec2& origin, float scale, SourceShape sourceShape) {
  if (sourceShape == SourceShape::kShown && source_) source_->RenderDebug(origin, scale, size);
  // The fan spans the launch angles, and its radius is the distance covered in one second at the
  // mean speed, gravity aside.
  dd::DDMan::Instance().AddFan2D((WorldPosition() - origin) * scale, scale * initialForce, direction - dirRandom,
                                 direction + dirRandom, kGroupFanOutline, true, kGroupFanFill);
  RenderPath(origin, scale);
}

void ParticleGroup::RenderPath(const Vec2& origin, float scale) {
  Vec2Track* posTrack = FindVec2Track(tracks_, hashes_.pos);
  Vec2Track* sizeTrack = FindVec2Track(tracks_, hashes_.size);
  if (!posTrack || !sizeTrack) return;
  const Vec2 anchor = owner_.GetAnchor();
  auto place = [&](const Vec2& point) { return (anchor + point - origin) * scale; };
  dd::DDMan& debug = dd::DDMan::Instance();
  GroupPathSample previous = SampleGroupPath(*posTrack, *sizeTrack, 0);
  // Carrying the previous sample over means each frame is sampled once; 100 frames make 99
  // segments of three lines.
  for (int frame = 1; frame < kPathFrames; ++frame) {
    const GroupPathSample sample = SampleGroupPath(*posTrack, *sizeTrack, frame);
    debug.AddLine2D(place(previous.centre), place(sample.centre), kGroupPathCentreColour, false);
    debug.AddLine2D(place(previous.left), place(sample.left), kGroupPathSideColour, false);
    debug.AddLine2D(place(previous.right), place(sample.right), kGroupPathSideColour, false);
    previous = sample;
  }
}

void ParticleGroup::SetTexture(const std::string& texture) {
  textureName = texture;
  SetImage(textureName);
}

void ParticleGroup::SetSource(const std::string& kind) {
  // The old source is destroyed before kind is read, so a caller must not pass the reference that
  // its GetKindName returned.
  source_.reset();
  source_ = ParticleSourceFactory::Instance().Create(kind, *this);
}

void ParticleGroup::SetPoolSize(int n) { ReplacePool(n); }

void ParticleGroup::SetLifespanRange(float rate, Vec2 range) {
  lifespan = Vec2(std::min(range.x, range.y), std::max(range.x, range.y));
  SetCycle(lifespan.y);
  // Typed values size the pool, which is allocated whole: a non-finite product would be an
  // undefined conversion, so it makes an empty pool, and a large one is held to the file's bound.
  const double pool = static_cast<double>(rate) * static_cast<double>(lifespan.y);
  // Rate 50 with the range (2, 1) orders the lifespan to (1, 2) and makes 100 particles, enough to
  // keep the rate up if all live longest. The cast drops fractions, so a product of 0.3 gives an
  // empty pool.
  const bool usable = std::isfinite(pool) && pool > 0.0;
  ReplacePool(usable ? static_cast<int>(std::min(pool, static_cast<double>(num::kMaxParticles))) : 0);
}

}  // namespace cutscene
