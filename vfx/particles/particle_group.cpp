/*
 * Runs one emitter group from file table to drawn quads. Read or CopyTo fills the settings, forces
 * and colour keys, bakes the colour table and builds the pool; without a pool and an image, Emit,
 * Update and Render return false. Births go through SpawnParticle, which takes a dead slot and
 * raises liveCount_; Update moves the live slots, frees the finished ones and passes each death to
 * the die behaviour and the trigger group. liveCount_ has to match the alive flags, since the
 * full-pool test and the early returns rest on it.
 */
#include "vfx/particles/particle_group.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/log.h"
#include "core/random.h"
#include "core/string_utils.h"
#include "graphics/dd_man.h"
#include "graphics/graphics.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "ui/sprite_set.h"
#include "vfx/particles/particle_die.h"
#include "vfx/particles/particle_force.h"
#include "vfx/particles/particle_system.h"

namespace part2d {
namespace {

constexpr uint32_t kUntintedColour = 0xFFFFFFFFu;
constexpr uint32_t kBirthBoxColour = 0xFFFF0000u;
// A batch is drawn once another quad could overflow the scratch vertices.
constexpr int kFlushAt = kScratchVertexCount - 6;
// The texture inset of a plain image, keeping its edge texels out of the quad.
const Vec2 kUV1(0.01f, 0.01f);
const Vec2 kUV2(0.99f, 0.99f);
// Where a birth with (almost) no velocity heads.
const Vec2 kRestDirection(1.0f, 1.3333334f);
const Vec2 kStillDirection(1.0f, 1.0f);
constexpr float kRestSpeed = 0.001f;
// "MaxC" of a group file that does not give it.
constexpr int kFileCapacity = 100;

Vec4 Modulate(const Vec4& a, const Vec4& b) {
  return Vec4(a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w);
}

uint32_t Pack(const Vec4& c) { return MakeColorARGB(c.x, c.y, c.z, c.w); }

Vec2 Normalized(Vec2 v) {
  v.Normalize();
  return v;
}

}  // namespace

Part2DGroup::Part2DGroup(Part2DSystem* system)
    : system_(system),
      name_("GROUP_" + std::to_string((system != nullptr ? system->GetGroupCount() : 0) + 1)) {
  std::fill(std::begin(colourTable_), std::end(colourTable_), kUntintedColour);
}

// Defaulted here rather than in the header, where P2DForce and PartDie are only declared: deleting
// them through unique_ptr needs their full types.
Part2DGroup::~Part2DGroup() = default;

// --- Files -----------------------------------------------------------------------------------

void Part2DGroup::Read(const luaplus::LuaObject& table) {
  // A value that is not a table leaves capacity_ as it was, 0 in a new group, so such a group ends
  // up without a pool and stays idle.
  if (table.IsTable()) {
    capacity_ = script::GetInt(table, "MaxC", kFileCapacity);
    // Tested here although SetCapacity also caps: the cap would turn 70000 into 65536 particles,
    // while a refused value falls back to 100.
    if (capacity_ > kMaxCapacity) {
      LOG_BADDATA("Particle system " << (system_ != nullptr ? system_->GetName() : std::string())
                                     << ": \"MaxC\" " << capacity_ << " is above "
                                     << kMaxCapacity << "; " << kFileCapacity << " taken");
      capacity_ = kFileCapacity;
    }
    ReadSettings(table);
    SetImage(script::GetString(table, "Image", ""));
    const script::LuaObject forces = script::GetField(table, "Forces");
    if (forces.IsTable()) {
      for (int i = 1, n = forces.GetCount(); i <= n; ++i) ReadForce(forces.RawGetAt(i));
    }
    const script::LuaObject colours = script::GetField(table, "Color");
    if (colours.IsTable()) {
      for (int i = 1, n = colours.GetCount(); i <= n; ++i) {
        colours_.push_back(script::ToVec4(colours.RawGetAt(i), Vec4(1.0f, 1.0f, 1.0f, 1.0f)));
      }
    }
    die_ = ReadPartDie(script::GetField(table, "PartDie"), system_);
  }
  RebuildColourTable();
  SetCapacity(capacity_);
}

// These file defaults are separate from the member defaults of Part2DGroupSettings and differ in
// places: a missing LockRect reads as false, while a newly constructed group has it true.
void Part2DGroup::ReadSettings(const luaplus::LuaObject& table) {
  Part2DGroupSettings& s = settings_;
  s.additive = script::GetBool(table, "Additive", false);
  s.lockRect = script::GetBool(table, "LockRect", false);
  s.lockSize = script::GetBool(table, "LockSize", false);
  s.renderDebug = script::GetBool(table, "RenderDebug", false);
  s.fuzzyBirth = script::GetVec2(table, "FuzzyBirth", Vec2());
  s.sizeFromMin = script::GetVec2(table, "SizeFromMin", Vec2());
  s.sizeFromMax = script::GetVec2(table, "SizeFromMax", Vec2());
  s.sizeToMin = script::GetVec2(table, "SizeToMin", Vec2(0.1f, 0.01f));
  s.sizeToMax = script::GetVec2(table, "SizeToMax", Vec2(0.1f, 0.01f));
  s.lifespan = script::GetVec2(table, "Lifespan", Vec2(0.4f, 1.0f));
  s.minSpeed = script::GetVec2(table, "MinSpeed", Vec2());
  s.maxSpeed = script::GetVec2(table, "MaxSpeed", Vec2(0.1f, 0.01f));
  s.offset = script::GetVec2(table, "Offset", Vec2());
  s.minSpeedMag = script::GetFloat(table, "MinSpeedMag", -1.0f);
  s.stretchSpeed = script::GetFloat(table, "StretchSpeed", 0.0f);
  s.genRate = script::GetFloat(table, "GenRate", 1.0f / 60.0f);
  s.isSecondary = script::GetBool(table, "IsSecondary", false);
  s.triggerIndex = script::GetInt(table, "TriggerIndex", -1);
}

void Part2DGroup::Write(WriteLua& writer) const {
  const Part2DGroupSettings& s = settings_;
  writer.BeginTable("");
  writer.WriteString("Image", image_);
  writer.WriteInt("MaxC", capacity_);
  writer.WriteInt("Additive", s.additive ? 1 : 0);
  writer.WriteInt("LockRect", s.lockRect ? 1 : 0);
  writer.WriteInt("LockSize", s.lockSize ? 1 : 0);
  writer.WriteVec2("FuzzyBirth", s.fuzzyBirth);
  writer.WriteVec2("SizeFromMin", s.sizeFromMin);
  writer.WriteVec2("SizeFromMax", s.sizeFromMax);
  writer.WriteVec2("SizeToMin", s.sizeToMin);
  writer.WriteVec2("SizeToMax", s.sizeToMax);
  writer.WriteVec2("Lifespan", s.lifespan);
  writer.WriteVec2("MinSpeed", s.minSpeed);
  writer.WriteVec2("MaxSpeed", s.maxSpeed);
  writer.WriteVec2("Offset", s.offset);
  writer.WriteFloat("StretchSpeed", s.stretchSpeed);
  writer.WriteFloat("MinSpeedMag", s.minSpeedMag);
  writer.WriteFloat("GenRate", s.genRate);
  writer.WriteInt("IsSecondary", s.isSecondary ? 1 : 0);
  writer.WriteInt("TriggerIndex", s.triggerIndex);
  if (!colours_.empty()) {
    writer.BeginTable("Color");
    for (const Vec4& c : colours_) {
      writer.PrintLine("{ %s, %s, %s, %s }, ", WriteLua::FormatNumber(c.x).c_str(),
                       WriteLua::FormatNumber(c.y).c_str(), WriteLua::FormatNumber(c.z).c_str(),
                       WriteLua::FormatNumber(c.w).c_str());
    }
    writer.EndTable(true);
  }
  if (die_) {
    writer.BeginTable("PartDie");
    writer.WriteString("Type", die_->GetTypeName());
    writer.WriteInt("Group", die_->GetGroup());
    writer.WriteFloat("Probability", static_cast<float>(die_->GetPercent()) * 0.01f);
    writer.EndTable(true);
  }
  if (!forces_.empty()) {
    writer.BeginTable("Forces");
    for (const auto& force : forces_) force->Write(writer);
    writer.EndTable(true);
  }
  writer.EndTable(true);
}

P2DForce* Part2DGroup::ReadForce(const luaplus::LuaObject& table) {
  if (!table.IsTable()) return nullptr;
  P2DForce* force = AddForce(script::GetString(table, "Type", "Linear"));
  if (force != nullptr) force->Read(table);
  return force;
}

P2DForce* Part2DGroup::AddForce(const std::string& name) {
  std::unique_ptr<P2DForce> force = CreateForce(name);
  if (!force) return nullptr;
  // The list owns the force through a pointer, so the returned address stays valid when the vector
  // grows, until RemoveForce or the end of the group.
  forces_.push_back(std::move(force));
  return forces_.back().get();
}

void Part2DGroup::RemoveForce(const P2DForce* force) {
  const auto found = std::find_if(forces_.begin(), forces_.end(),
                                  [force](const auto& entry) { return entry.get() == force; });
  if (found != forces_.end()) forces_.erase(found);
}

void Part2DGroup::CopyTo(Part2DGroup& other) const {
  const bool debug = other.settings_.renderDebug;
  other.settings_ = settings_;
  other.settings_.renderDebug = debug;
  other.SetImage(image_);
  // Keys and forces are appended, not replaced, so the copy matches the source only if the target
  // starts without any, as the new groups in Part2DSystem::Clone do.
  other.colours_.insert(other.colours_.end(), colours_.begin(), colours_.end());
  other.die_ = ClonePartDie(die_.get(), other.system_);
  other.RebuildColourTable();
  other.SetCapacity(capacity_);
  for (const auto& force : forces_) other.forces_.push_back(force->Clone());
}

// --- Particles -------------------------------------------------------------------------------

void Part2DGroup::SetCapacity(int n) {
  // A value of 0 or less is kept as given; FindFreeSlot then returns null at once because a
  // liveCount_ of 0 is not below it. Pointers to particles of the old pool become invalid here.
  capacity_ = std::min(n, kMaxCapacity);
  pool_.clear();
  if (capacity_ > 0) pool_.resize(static_cast<size_t>(capacity_));
  liveCount_ = 0;
  freeHint_ = 0;
}

void Part2DGroup::Reset() {
  for (Part2DParticle& p : pool_) p.alive = false;
  liveCount_ = 0;
  freeHint_ = 0;
}

Part2DParticle* Part2DGroup::FindFreeSlot() {
  if (liveCount_ >= capacity_) return nullptr;
  const int size = static_cast<int>(pool_.size());
  // Starts at the last slot found and wraps: with 100 slots and a hint of 98 it tries 98, 99, 0, 1
  // and so on. Slots freed behind the hint are reached only after the wrap.
  for (int step = 0; step < size; ++step) {
    const int slot = (freeHint_ + step) % size;
    if (!pool_[static_cast<size_t>(slot)].alive) {
      freeHint_ = slot;
      return &pool_[static_cast<size_t>(slot)];
    }
  }
  return nullptr;
}

Part2DParticle* Part2DGroup::SpawnParticle(Vec2 position) {
  Part2DParticle* p = FindFreeSlot();
  if (p == nullptr) return nullptr;
  const Part2DGroupSettings& s = settings_;
  Random& random = Random::Instance();
  p->position = position + s.offset + random.RangeVec2(-s.fuzzyBirth, s.fuzzyBirth);
  p->startSize = random.RangeVec2(s.sizeFromMin, s.sizeFromMax);
  // Holds the change over the life rather than the end size, so startSize must be set first: going
  // from 0.02 to 0.1 stores 0.08, and at progress 0.5 Render uses 0.06.
  p->sizeChange =
      s.lockSize ? Vec2() : random.RangeVec2(s.sizeToMin, s.sizeToMax) - p->startSize;
  p->alive = true;
  p->dying = false;
  p->animationTime = 0.0f;
  const float life = random.RangeFloat(s.lifespan.x, s.lifespan.y);
  p->life.duration = life;
  p->life.remaining = life;
  SetVelocity(p, RandomSpeed());
  // Applied after the random draws: the width replaces the height in both the start size and the
  // change, so the particle stays square through its life.
  if (s.lockRect) {
    p->startSize.y = p->startSize.x;
    p->sizeChange.y = p->sizeChange.x;
  }
  // Counted before the callback runs, so a callback that spawns again or reads the live count
  // finds this particle included.
  ++liveCount_;
  if (spawnCallback_ != nullptr) spawnCallback_(p, spawnUserData_);
  return p;
}

Part2DParticle* Part2DGroup::SpawnParticleWithVelocity(Vec2 position, Vec2 velocity) {
  Part2DParticle* p = SpawnParticle(position);
  if (p == nullptr) return nullptr;
  p->speed = velocity.Length();
  p->direction = Normalized(p->speed > 0.0f ? velocity : kStillDirection);
  return p;
}

Vec2 Part2DGroup::RandomSpeed() const {
  return Random::Instance().RangeVec2(settings_.minSpeed, settings_.maxSpeed);
}

void Part2DGroup::SetVelocity(Part2DParticle* particle, Vec2 velocity) const {
  const float length = velocity.Length();
  particle->speed = length;
  // Only the speed is raised; the heading below still depends on the original length. With
  // MinSpeedMag 0.5, (0, 0.2) heads along y at 0.5, and (0, 0) heads along (0.6, 0.8) at 0.5.
  if (settings_.minSpeedMag > 0.0f && length <= settings_.minSpeedMag) {
    particle->speed = settings_.minSpeedMag;
  }
  particle->direction = Normalized(length <= kRestSpeed ? kRestDirection : velocity);
}

bool Part2DGroup::Emit(float dt, Vec2 corner, Vec2 size, bool catchUp) {
  // Returns before the time is added, so an idle group does not store up births for the moment its
  // image or pool arrives.
  if (!HasImage() || !HasPool() || settings_.genRate <= 0.0f) return false;
  emissionTime_ += dt;
  bool due = false;
  // Births past the free slots would land in a full pool: a tiny rate would otherwise run this
  // loop millions of times a frame.
  int room = std::max(capacity_ - liveCount_, 1);
  // With a rate of 0.1 and 0.35 on the clock, catch up makes three births and leaves about 0.05,
  // given enough free slots; without it one birth is made and about 0.25 stays for later calls.
  // The time is spent even when SpawnParticle finds no slot.
  while (emissionTime_ > settings_.genRate) {
    const float before = emissionTime_;
    emissionTime_ -= settings_.genRate;
    // A rate too small to lower the time would never end the loop: the time left is dropped.
    if (emissionTime_ == before) emissionTime_ = 0.0f;
    SpawnParticle(Random::Instance().RangeVec2(corner, corner + size));
    due = true;
    if (!catchUp) break;
    if (--room == 0) {
      emissionTime_ = std::fmod(emissionTime_, settings_.genRate);
      break;
    }
  }
  return due;
}

bool Part2DGroup::Update(float dt) {
  if (liveCount_ == 0 || !HasImage() || !HasPool()) return false;
  const Vec2 origin = system_ != nullptr ? system_->GetPosition() : Vec2();
  // The forces get the raw array with capacity_ as its length, dead slots included, so capacity_
  // must equal the pool size. They run before the motion, so a change they make to speed or
  // direction counts in this step.
  for (const auto& force : forces_) force->Apply(origin, pool_.data(), capacity_, dt);
  const ui::SpriteInstance* animation = sprite_.GetInstance();
  for (Part2DParticle& p : pool_) {
    if (!p.alive) continue;
    p.life.Update(dt);
    if (p.life.IsDone()) p.dying = true;
    p.position += p.direction * (p.speed * dt);
    if (animation != nullptr) {
      int runs = 0;
      animation->Advance(&runs, &p.animationTime, dt, true);
    }
    if (p.dying) {
      // The slot is freed and the count lowered before OnDeath, so a birth made there finds room
      // even if the pool was full. A birth placed in a later slot of this pool is still stepped in
      // this pass.
      p.alive = false;
      --liveCount_;
      // A copy: the die behaviour may refill this very slot.
      OnDeath(Part2DParticle(p));
    }
  }
  return true;
}

void Part2DGroup::OnDeath(const Part2DParticle& dead) {
  if (die_) die_->OnParticleDeath(dead);
  Part2DGroup* target = system_ != nullptr ? system_->GetGroup(settings_.triggerIndex) : nullptr;
  if (target != nullptr && target != this) {
    // The direction is passed as the velocity, so the new particle takes the heading but not the
    // speed: a direction of length 1 gives speed 1.
    target->SpawnParticleWithVelocity(dead.position, dead.direction);
  }
}

bool Part2DGroup::Render(Vec2 origin, float scale) {
  Graphics* graphics = Graphics::Instance();
  if (graphics == nullptr || liveCount_ == 0 || !HasImage() || !HasPool()) return false;
  if (settings_.renderDebug) RenderDebug(origin, scale);
  if (settings_.additive) graphics->SetAdditive(true);
  ScreenVertex* vertices = GetScratchVertices();
  const ui::SpriteInstance* animation = sprite_.GetInstance();
  int count = 0;
  for (const Part2DParticle& p : pool_) {
    if (!p.alive) continue;
    const float t = p.GetProgress();
    const Vec2 size = (p.startSize + p.sizeChange * t) * scale;
    const Vec2 centre = (p.position - origin) * scale;
    // The stretch lengthens the quad by the particle's speed, unscaled by the drawing.
    const Vec2 half = (p.direction * size.y + p.direction * (settings_.stretchSpeed * p.speed)) *
                      0.5f;
    // Progress 0.5 picks entry 128; progress 1 gives 256, one past the end, and is clamped to 255.
    const int entry = std::clamp(math::TruncateToInt(t * 256.0f), 0, kColourTableSize - 1);
    const uint32_t colour = colourTable_[entry];
    Vec2 uv1 = kUV1;
    Vec2 uv2 = kUV2;
    if (animation != nullptr) animation->GetFrameUVAtTime(p.animationTime, &uv1, &uv2);
    // Height runs along the motion and width across it. At scale 1, height 0.1 with StretchSpeed
    // 0.5 and speed 0.4 makes a quad 0.1 + 0.2 = 0.3 long, reaching 0.15 to each side of the
    // centre.
    count += MakeLineQuadEx(centre - half, centre + half, size.x * 0.5f, colour, colour, uv1, uv2,
                            vertices + count);
    if (count >= kFlushAt) {
      Flush(count);
      count = 0;
    }
  }
  if (count > 0) Flush(count);
  // Turned off only after the last Flush, since the final batch still needs this group's blending.
  if (settings_.additive) graphics->SetAdditive(false);
  return true;
}

void Part2DGroup::Flush(int count) const {
  sprite_.BindTexture();
  Graphics::Instance()->DrawVertices(GetScratchVertices(), count, kPrimitiveTriangles);
}

bool Part2DGroup::RenderDebug(Vec2 origin, float scale) const {
  if (system_ == nullptr || liveCount_ == 0) return false;
  const Vec2 birth = system_->GetPosition() + settings_.offset - origin;
  for (const auto& force : forces_) force->RenderDebug(birth * scale);
  dd::DDMan::Instance().AddBox2D((birth - settings_.fuzzyBirth) * scale,
                                 (birth + settings_.fuzzyBirth) * scale, kBirthBoxColour, false);
  return true;
}

// --- Look ------------------------------------------------------------------------------------

void Part2DGroup::RebuildColourTable() {
  const Vec4 tint = system_ != nullptr ? system_->GetColor() : Vec4(1.0f, 1.0f, 1.0f, 1.0f);
  if (colours_.empty()) {
    std::fill(std::begin(colourTable_), std::end(colourTable_), Pack(tint));
    return;
  }
  const int keys = static_cast<int>(colours_.size());
  // Whole-number division: three keys get 85 entries each, 0 to 254, and entry 255 is filled with
  // the last key below. More than 256 keys give a step of 0, so the loop is skipped and the last
  // key fills the table.
  const int step = kColourTableSize / keys;
  for (int i = 0; i < keys && step > 0; ++i) {
    const Vec4 from = Modulate(colours_[static_cast<size_t>(i)], tint);
    const Vec4 to =
        i + 1 < keys ? Modulate(colours_[static_cast<size_t>(i + 1)], tint) : from;
    for (int j = 0; j < step; ++j) {
      // Stops short of 1, since the next stretch begins with exactly that key. The last key has no
      // successor and blends with itself, so its stretch is flat.
      const float blend = static_cast<float>(j) / static_cast<float>(step);
      colourTable_[i * step + j] = Pack(from + (to - from) * blend);
    }
  }
  const uint32_t last = Pack(Modulate(colours_.back(), tint));
  std::fill(std::begin(colourTable_) + keys * step, std::end(colourTable_), last);
}

void Part2DGroup::SetSizeRanges(Vec2 fromMin, Vec2 fromMax, Vec2 toMin, Vec2 toMax) {
  settings_.sizeFromMin = fromMin;
  settings_.sizeFromMax = fromMax;
  settings_.sizeToMin = toMin;
  settings_.sizeToMax = toMax;
}

void Part2DGroup::SetSpeedRanges(Vec2 minSpeed, Vec2 maxSpeed, float minSpeedMag) {
  settings_.minSpeed = minSpeed;
  settings_.maxSpeed = maxSpeed;
  settings_.minSpeedMag = minSpeedMag;
}

void Part2DGroup::SetImage(const std::string& name) {
  // Because of this return, Read without an Image and CopyTo from a group without one leave the
  // target's current image in place.
  if (name.empty()) return;
  image_ = name;
  sprite_.Load(name, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
}

bool Part2DGroup::HasImage() const {
  return sprite_.GetImage() != nullptr || sprite_.GetInstance() != nullptr;
}

}  // namespace part2d
