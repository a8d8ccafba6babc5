#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "ui/ui_sprite.h"
#include "vfx/particles/particle.h"

class WriteLua;
namespace luaplus {
class LuaObject;
}

namespace part2d {

class P2DForce;
class PartDie;
class Part2DSystem;

// The values a group's file keys set besides "MaxC", "Image", "Color", "PartDie" and "Forces".
// The defaults are those of a group made by its constructor; a file's missing keys take the
// file defaults instead (Part2DGroup::Read).
struct Part2DGroupSettings {
  bool additive = false;
  bool lockRect = true;      // square particles: the height follows the width
  bool lockSize = false;     // particles keep their start size
  bool renderDebug = false;  // not written to files
  bool isSecondary = false;  // takes no part in rate emission and bursts
  Vec2 fuzzyBirth;           // half extent of the random birth box
  Vec2 sizeFromMin;
  Vec2 sizeFromMax;
  Vec2 sizeToMin{0.1f, 0.01f};
  Vec2 sizeToMax{0.1f, 0.01f};
  Vec2 lifespan{0.4f, 1.0f};  // shortest and longest life, seconds
  Vec2 minSpeed;
  Vec2 maxSpeed;
  Vec2 offset;  // of the birth point from the spawn position
  float minSpeedMag = -1.0f;  // least speed of a birth, used when above 0
  float stretchSpeed = 0.0f;  // quad length added per unit of speed
  float genRate = 1.0f / 60.0f;  // seconds between rate-driven births; 0 or less: off
  int triggerIndex = -1;      // group receiving a particle at each death; negative: none
};

// One emitter group of a particle system: a fixed pool of particles sharing one image (a texture
// or an animated sprite-set sprite), birth ranges, a colour ramp baked into 256 colours, a list
// of forces and an optional die behaviour. Births and deaths only flip flags in the pool. The
// owning system (not owned, may be null) gives the forces their origin and the ramp its tint.
// Main thread only.
class Part2DGroup {
 public:
  using SpawnCallback = Part2DSpawnCallback;
  static constexpr int kColourTableSize = 256;
  // The most particles a group holds: more than a frame could draw (65,536 quads are twenty
  // batches of scratch vertices), and a bound on what a damaged "MaxC" may allocate.
  static constexpr int kMaxCapacity = 65536;

  explicit Part2DGroup(Part2DSystem* system);
  ~Part2DGroup();
  Part2DGroup(const Part2DGroup&) = delete;
  Part2DGroup& operator=(const Part2DGroup&) = delete;

  // --- Files ---------------------------------------------------------------------------------

  // Reads a ".p2d" group table (keys missing or mistyped take the file defaults, forces and
  // colour keys are appended, the die behaviour replaced), then, whatever the value was,
  // rebakes the ramp and makes a pool of "MaxC" dead particles. A "MaxC" above kMaxCapacity is
  // refused with a BADDATA line and the file default taken.
  void Read(const luaplus::LuaObject& table);
  // The group's unnamed nested table; "RenderDebug" is not written.
  void Write(WriteLua& writer) const;
  // A force from a force table ("Type" defaults to "Linear"), appended; null when the value is
  // not a table or the kind unknown.
  P2DForce* ReadForce(const luaplus::LuaObject& table);
  // A force of the kind named (without case) with its made values, appended; null when unknown.
  P2DForce* AddForce(const std::string& name);
  // Deletes the first list entry that is the force; nothing when absent.
  void RemoveForce(const P2DForce* force);
  // Copies everything but "RenderDebug", the spawn callback, the name, the particles and the
  // emission time onto a group (of another system): the die behaviour is bound to that group's
  // system, its ramp baked with that system's tint and its pool made empty.
  void CopyTo(Part2DGroup& other) const;

  // --- Particles -----------------------------------------------------------------------------

  // "MaxC" = n, at most kMaxCapacity; a new pool of that many dead particles (none for n ≤ 0).
  void SetCapacity(int n);
  // Every particle dead; the emission time is kept.
  void Reset();
  // The first dead slot from the hint to the end, else from the start; it becomes the hint.
  // Null when the pool is full.
  Part2DParticle* FindFreeSlot();
  // A birth at the position (plus "Offset" and the fuzzy box) with random size, life and
  // velocity; then the spawn callback. Null when the pool is full.
  Part2DParticle* SpawnParticle(Vec2 position);
  // SpawnParticle, then the given velocity, without the least speed; a velocity of length 0
  // heads to (1, 1) normalised.
  Part2DParticle* SpawnParticleWithVelocity(Vec2 position, Vec2 velocity);
  // Each component uniform between "MinSpeed" and "MaxSpeed".
  Vec2 RandomSpeed() const;
  // Direction and speed from v, the speed raised to "MinSpeedMag" when that is above 0; a
  // velocity of length 0.001 or less heads to (1, 1.3333334) normalised.
  void SetVelocity(Part2DParticle* particle, Vec2 velocity) const;
  // Rate emission: while the emission time (plus dt) is above "GenRate", a birth at a random
  // point of the rectangle; only one per call without catch up. Catch up stops once the births
  // have filled the free slots, and the whole periods left are dropped, so a tiny rate costs no
  // more than a full pool. True when a birth fell due, also into a full pool. False without
  // image, pool or a positive "GenRate".
  bool Emit(float dt, Vec2 corner, Vec2 size, bool catchUp);
  // Forces, then life, motion and animation of every live particle; deaths tell the die
  // behaviour and feed the trigger group. False when nothing was done (no live particle,
  // image or pool).
  bool Update(float dt);
  // Draws each live particle at (position − origin) × scale as one quad along its motion, in
  // batches of the scratch vertices. False when nothing was drawn.
  bool Render(Vec2 origin, float scale);
  // Queues the forces' debug shapes and the birth box; false without system or live particles.
  bool RenderDebug(Vec2 origin, float scale) const;

  // --- Look ----------------------------------------------------------------------------------

  // Bakes the colour keys times the system's tint into the 256-entry table: n keys share the
  // table in stretches of 256 / n, each blending to the next key; the rest holds the last key.
  void RebuildColourTable();
  // An empty name changes nothing; otherwise the sprite loads it.
  void SetImage(const std::string& name);
  const std::string& GetImageName() const { return image_; }
  bool HasImage() const;
  const ui::UISprite& GetSprite() const { return sprite_; }
  // Appends a ramp key (red, green, blue, alpha in 0–1); RebuildColourTable bakes it.
  void AddColour(const Vec4& colour) { colours_.push_back(colour); }
  // The particle editor's colour ramp replaces keys and empties the ramp; RebuildColourTable
  // bakes the change. An index outside the ramp changes nothing.
  void SetColour(int index, const Vec4& colour) {
    if (index >= 0 && index < GetColourCount()) colours_[static_cast<size_t>(index)] = colour;
  }
  void ClearColours() { colours_.clear(); }
  int GetColourCount() const { return static_cast<int>(colours_.size()); }
  const std::vector<Vec4>& GetColours() const { return colours_; }
  // An entry of the baked table, 0 to 255.
  uint32_t GetTableColour(int index) const { return colourTable_[index]; }

  // The particle editor's size and speed brushes write these four and these three ranges alone.
  void SetSizeRanges(Vec2 fromMin, Vec2 fromMax, Vec2 toMin, Vec2 toMax);
  void SetSpeedRanges(Vec2 minSpeed, Vec2 maxSpeed, float minSpeedMag);

  // --- State ---------------------------------------------------------------------------------

  Part2DGroupSettings& Settings() { return settings_; }
  const Part2DGroupSettings& Settings() const { return settings_; }
  Part2DSystem* GetSystem() const { return system_; }
  const std::string& GetName() const { return name_; }
  int GetCapacity() const { return capacity_; }
  int GetLiveCount() const { return liveCount_; }
  // A slot of the pool, 0 to capacity − 1.
  Part2DParticle& GetParticle(int index) { return pool_[static_cast<size_t>(index)]; }
  float GetEmissionTime() const { return emissionTime_; }
  void SetEmissionTime(float seconds) { emissionTime_ = seconds; }
  int GetForceCount() const { return static_cast<int>(forces_.size()); }
  P2DForce* GetForce(int index) const { return forces_[static_cast<size_t>(index)].get(); }
  const PartDie* GetPartDie() const { return die_.get(); }
  void SetSpawnCallback(SpawnCallback callback, void* userData) {
    spawnCallback_ = callback;
    spawnUserData_ = userData;
  }

 private:
  bool HasPool() const { return !pool_.empty(); }
  // The file keys of the settings, each with its file default.
  void ReadSettings(const luaplus::LuaObject& table);
  // Tells the die behaviour and the trigger group of a death.
  void OnDeath(const Part2DParticle& dead);
  // Draws count scratch vertices with the group's texture.
  void Flush(int count) const;

  SpawnCallback spawnCallback_ = nullptr;
  void* spawnUserData_ = nullptr;
  Part2DSystem* system_;
  std::vector<Part2DParticle> pool_;
  int capacity_ = 0;
  int liveCount_ = 0;
  int freeHint_ = 0;
  Part2DGroupSettings settings_;
  std::vector<std::unique_ptr<P2DForce>> forces_;
  std::string image_;
  ui::UISprite sprite_;
  uint32_t colourTable_[kColourTableSize];
  std::vector<Vec4> colours_;
  float emissionTime_ = 0.0f;
  std::unique_ptr<PartDie> die_;
  std::string name_;
};

}  // namespace part2d
