#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/meta_factory.h"
#include "core/vec.h"
#include "cutscene/particles/cutscene_timeline.h"
#include "vfx/cyclic_fx.h"

class WriteLua;

namespace luaplus {
class LuaObject;
}

namespace cutscene {

class ParticleCutscene;
class ParticleGroup;

// The shape at which a particle group gives birth: it places each newborn particle around the
// group's position, draws itself for debugging and answers the editor's hit tests. Main thread
// only.
class ParticleSource {
 public:
  explicit ParticleSource(ParticleGroup& group) : group_(group) {}
  virtual ~ParticleSource() = default;
  ParticleSource(const ParticleSource&) = delete;
  ParticleSource& operator=(const ParticleSource&) = delete;

  // Sets the particle's position relative to the effect position; centre is the group's Pos and
  // size its Size.
  virtual void Emit(vfx::CyclicParticle& particle, const Vec2& centre, const Vec2& size) = 0;
  virtual void RenderDebug(const Vec2& origin, float scale, const Vec2& size) = 0;
  // The nested table "Source" holding the kind name as "Type".
  virtual bool Write(WriteLua& writer);
  // The "Source" table; a source keeps nothing beyond its kind.
  virtual bool Read(const luaplus::LuaObject& /*table*/) { return true; }
  virtual bool HitTest(const Vec2& point) const = 0;

  // The name it was created under, as written (the factory ignores case when matching).
  const std::string& GetKindName() const { return kindName_; }
  void SetKindName(const std::string& name) { kindName_ = name; }

 protected:
  ParticleGroup& group_;

 private:
  std::string kindName_;
};

// An ellipse of the group's Size radii, the x radius in screen heights so that equal radii make
// a circle on screen. "sphere" fills it (the radius uniform, so births gather toward the centre),
// "unit_sphere" uses its rim, "burst_sphere" fills it and turns the launch velocity outward.
class SphereSource : public ParticleSource {
 public:
  enum class Fill { kArea, kRim };
  enum class Launch { kAsGiven, kOutward };

  SphereSource(ParticleGroup& group, Fill fill, Launch launch) : ParticleSource(group), fill_(fill), launch_(launch) {}

  void Emit(vfx::CyclicParticle& particle, const Vec2& centre, const Vec2& size) override;
  void RenderDebug(const Vec2& origin, float scale, const Vec2& size) override;
  // Nearer the group's world position than the length of its Size.
  bool HitTest(const Vec2& point) const override;

 private:
  Fill fill_;
  Launch launch_;
};

// Makes sources by kind name ("sphere", "unit_sphere", "burst_sphere"; case ignored). Built on
// first use, destroyed at exit; its registrations never change during a run.
class ParticleSourceFactory : public num::MetaFactory1<ParticleSource, ParticleGroup*> {
 public:
  static ParticleSourceFactory& Instance();

  // The source of that kind for the group, keeping kind as its name; null, with an ERROR line,
  // for an unknown kind.
  std::unique_ptr<ParticleSource> Create(const std::string& kind, ParticleGroup& group) const;
  // Appends the kind names in registration order, for the editor's chooser.
  void ListKinds(std::vector<std::string>& kinds) const;

 private:
  ParticleSourceFactory();

  std::vector<std::string> order_;
};

// One emitter of a particle cutscene: a cyclic particle effect whose position, source size,
// lifespans, particle size, direction, spread, launch force, gravity, texture and life colours
// follow keyframed tracks at 30 frames per second. The entry owns its groups; the particle
// cutscene editor edits them in place. Main thread only.
class ParticleGroup : public vfx::CyclicFX {
 public:
  // Whether the debug drawing includes the source's shape.
  enum class SourceShape { kHidden, kShown };

  static constexpr float kFrameTime = 0.033333335f;
  static constexpr int kDefaultPoolSize = 100;
  static constexpr int kPathFrames = 100;

  // An empty pool, a "sphere" source and the twelve tracks without keys.
  explicit ParticleGroup(ParticleCutscene& owner);
  ~ParticleGroup() override;

  // Emission, motion, growth and ageing of the live particles; nothing without a pool.
  void Update(float dt) override;
  // Pos becomes the world position less the owner's anchor.
  void SetPosition(Vec2 worldPosition) override;
  // The source's shape (when shown), the emission fan and, when "Pos" and "Size" are vector
  // tracks, the path ribbon over the first 100 frames.
  virtual void RenderDebug(const Vec2& origin, float scale, SourceShape sourceShape);
  // One unnamed group table of "Particles"; empty "Pos", "Size" and "Texture" tracks first get
  // a frame-0 key of the current value, so that a reload restores them.
  virtual bool Write(WriteLua& writer);
  // A group table; anything but a table gives the defaults. Always true.
  virtual bool Read(const luaplus::LuaObject& table);

  // Jumps to the frame, dropping the time gathered toward the next one.
  void SetFrame(int frame);
  // Gathers time into 1/30 s frames and applies the frame reached when it changed.
  void AdvanceTime(float dt);
  // The keyed properties at the frame; the sprite reloads only on a "Texture" key at it.
  void ApplyFrame(int frame);
  // The life colours from the "ColorStart", "ColorMid" and "ColorEnd" keys at the frame (white
  // where a track has none).
  void RebuildColors(int frame);

  Vec2 WorldPosition() const;
  // Whether the source is hit; a group without a source never is.
  bool HitTest(const Vec2& point) const;

  // Editing operations.
  void SetTexture(const std::string& texture);
  // Replaces the source by one of that kind (none when the kind is unknown).
  void SetSource(const std::string& kind);
  // A new pool of n dead particles (none below 1).
  void SetPoolSize(int n);
  // Lifespan = the range in order; the pool holds rate × the longer life particles.
  void SetLifespanRange(float rate, Vec2 range);
  void SetUniformSize(bool on) { uniformSize = on; }
  void SetSquareSize(bool on) { squareSize = on; }

  ParticleSource* GetSource() const { return source_.get(); }
  TimelineSet& GetTracks() { return tracks_; }
  int GetFrame() const { return frame_; }

  std::string name;
  std::string textureName;
  // Relative to the entry's anchor, in screen fractions.
  Vec2 pos{0.0f, 0.0f};
  bool uniformSize = false;
  bool squareSize = false;
  bool rotating = true;
  // Degrees, 0 up the screen.
  float direction = 0.0f;
  float dirRandom = 20.0f;
  // Mean launch speed, screen fractions per second.
  float initialForce = 0.2f;
  // Degrees per second; not kept in the file.
  Vec2 rotationSpeedRange{0.0f, 100.0f};
  Vec2 lifespan{0.5f, 1.0f};
  // Radii of the source shape.
  Vec2 size{0.2f, 0.2f};
  // Size factor at birth (x) and at death (y).
  Vec2 partSize{1.0f, 1.0f};
  // Screen fractions per second squared; replaces the effect's vertical gravity.
  Vec2 gravity{0.0f, 0.0f};

 private:
  // The tracks' names hashed once.
  struct TrackHashes {
    uint32_t pos, texture, size, lifespan, colorStart, colorMid, colorEnd, partSize, gravity, direction, initialForce,
        dirRandom;
  };

  static void SpawnParticle(vfx::CyclicParticle* particle, vfx::CyclicFX* effect, void* userData);
  void Spawn(vfx::CyclicParticle& particle);
  void AddTracks();
  // A fresh pool of n dead particles, even when n is the current size.
  void ReplacePool(int n);
  // A frame-0 key on each empty track that the file needs to restore the current state.
  void KeyUnkeyedState();
  // The path ribbon, when "Pos" and "Size" are vector tracks.
  void RenderPath(const Vec2& origin, float scale);

  ParticleCutscene& owner_;
  std::unique_ptr<ParticleSource> source_;
  TimelineSet tracks_;
  TrackHashes hashes_{};
  float frameAccumulator_ = 0.0f;
  int32_t frame_ = 0;
};

}  // namespace cutscene
