#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/hashed_lists.h"
#include "core/hashed_name.h"
#include "core/named_set.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"

// Vertex animations: textured triangle meshes ("objects") whose vertices, texture coordinates,
// texture, visibility and depth key change frame by frame at a fixed frame time. They come from
// ".va1" Lua files (table "VA1Objects") in "vanim/" or from the binary pack "vanim/mega.pak".
// Everything here runs on the main thread (the loading state hands its bipeds unit, which loads
// the set, to the main thread).
namespace bones {

// One vertex of a frame: each value × 4096, truncated toward zero. x and y are normalised screen
// units, u and v texture coordinates within [-4, 4].
struct VAnimVertex {
  int16_t x = 0;
  int16_t y = 0;
  int16_t u = 0;
  int16_t v = 0;
};
static_assert(sizeof(VAnimVertex) == 8, "a pack stores a vertex as 8 bytes");

struct VAnimFrame {
  bool visible = true;
  // The image drawn on this frame; may be empty.
  std::string texture;
  // The object's depth key on this frame; lower keys are drawn first.
  int sort = 0;
  // vertexCount entries, or none in a hidden frame whose vertices were unknown.
  std::vector<VAnimVertex> vertices;
};

struct VAnimObject {
  // Indices, vertices and frames are all present and agree, so the object can be drawn.
  bool HasGeometry() const;

  num::HashedName name;
  num::HashedName type;
  num::HashedNameList properties;
  int vertexCount = 0;
  int indexCount = 0;
  // Three 0-based vertex numbers per triangle, each below vertexCount.
  std::vector<uint16_t> indices;
  std::vector<VAnimFrame> frames;
};

struct VAnimData {
  // The frame time of animations read from ".va1" files: 1/30 s.
  static constexpr float kLuaFrameTime = 0.033333335f;

  num::HashedName name;
  // The largest frame count of the objects; always above 0.
  int frameCount = 0;
  // Seconds per frame; always above 0.
  float frameTime = kLuaFrameTime;
  std::vector<VAnimObject> objects;
};

// The process-wide set of vertex animations by name (case ignored), built once during loading
// and destroyed at exit. Animations the set refuses (no frames, a frame rate of 0, a vertex index
// out of range) are never added, so everything in the set can be played.
class VAnimSet {
 public:
  static VAnimSet& Instance();

  VAnimSet(const VAnimSet&) = delete;
  VAnimSet& operator=(const VAnimSet&) = delete;

  // Fills the set from the pack of that relative name (the pack folder's copy before the game
  // folder's, vfx::FindDiskPack); without a usable pack, from every "vanim/*.va1" file, and then writes the pack into the pack
  // folder so that the next start finds it.
  void Load(const std::string& path);
  // Adds every animation of a pack file on disk. False, adding nothing, when the file cannot be
  // read, is not a version-2 pack or is damaged (a count that runs past the file's end).
  bool ImportPak(const std::string& path);
  // Writes every animation of the set into a pack file; false when it cannot be written.
  bool ExportPak(const std::string& path) const;
  // Adds the animation of one ".va1" file, named by its file title.
  void ReadVa1(const std::string& path);
  // False, deleting the animation, when the hash is already present.
  bool Add(uint32_t hash, std::unique_ptr<VAnimData> animation);

  const VAnimData* Find(const std::string& name) const { return animations_.Find(name); }
  size_t Count() const { return animations_.Count(); }
  // Deletes every animation; no instance may be playing one.
  void Clear() { animations_.Clear(); }

  // Each slot's entry is a VAnimData.
  using Iterator = num::NamedSet<VAnimData>::Iterator;
  Iterator begin() const { return animations_.begin(); }
  Iterator end() const { return animations_.end(); }

 private:
  VAnimSet() = default;

  num::NamedSet<VAnimData> animations_;
};

// One object of a playing animation: its sprite and the state of its last Render.
class VAnimObjectInstance {
 public:
  explicit VAnimObjectInstance(const VAnimObject* object) : object_(object) {}
  VAnimObjectInstance(const VAnimObjectInstance&) = delete;
  VAnimObjectInstance& operator=(const VAnimObjectInstance&) = delete;

  const VAnimObject* GetObject() const { return object_; }
  int GetSort() const { return sort_; }
  const ui::UISprite& GetSprite() const { return sprite_; }
  // The object's drawn extent in the last Render with bounds tracking; empty (min above max)
  // until then.
  Vec2 GetBoundsMin() const { return boundsMin_; }
  Vec2 GetBoundsMax() const { return boundsMax_; }

  // When not empty, replaces the frames' texture names.
  std::string textureOverride;
  bool visible = true;
  // ARGB of every drawn vertex.
  uint32_t colour = 0xFFFFFFFFu;

 private:
  friend class VAnimInstance;

  num::HashedName loadedTexture_;
  ui::UISprite sprite_;
  const VAnimObject* object_;
  int sort_ = 0;
  Vec2 boundsMin_{1000.0f, 1000.0f};
  Vec2 boundsMax_{-1000.0f, -1000.0f};
};

// A playing vertex animation: its clock, placement and the objects in draw order.
class VAnimInstance {
 public:
  VAnimInstance();
  ~VAnimInstance();
  VAnimInstance(const VAnimInstance&) = delete;
  VAnimInstance& operator=(const VAnimInstance&) = delete;

  // Starts the animation of that name (the file title, case ignored) from time 0; false, leaving
  // no animation, when the set has none of that name.
  bool SetAnimation(const std::string& name);
  // Advances the clock by dt × speed and sorts the objects by the current frame's keys. False
  // without an animation and when the clock ran past either end (wrapped once when looping,
  // else held at the end).
  bool Update(float dt);
  // Draws every visible object with geometry at (TransformPoint(p) − offset) × zoom.
  void Render(Vec2 offset, float zoom);
  // Queues the triangle edges of the current frame as yellow debug lines.
  void RenderDebug(Vec2 offset, float zoom) const;

  void SetRotation(float degrees);
  // Rotation (corrected for the screen's aspect), scale, the facing mirror, then the position.
  Vec2 TransformPoint(Vec2 point) const;
  // The first object in draw order whose last drawn extent holds the point, or null. Turns
  // bounds tracking on, so the next Render records extents.
  VAnimObjectInstance* PickObject(Vec2 point);
  // Loads each object's current image again (after the textures were lost).
  void ReloadSprites();
  // Every object's sprite gives its texture back; it loads again when next drawn.
  void ReleaseSprites();
  // Every object's vertex colour (ARGB).
  void SetColour(uint32_t colour);
  // Puts the clock at that many seconds: wrapped into the animation's length when looping, else
  // held within it. Without an animation the clock stays at 0.
  void SetTime(float seconds);

  const VAnimData* GetAnimation() const { return animation_; }
  const std::vector<std::unique_ptr<VAnimObjectInstance>>& GetObjects() const { return objects_; }
  float GetTime() const { return time_; }
  float GetDuration() const;
  Vec2 GetBoundsMin() const { return boundsMin_; }
  Vec2 GetBoundsMax() const { return boundsMax_; }

  // Normalised screen units.
  Vec2 position;
  Vec2 scale{1.0f, 1.0f};
  // The host's highlight flags: the first is set for a glow pass that still shows the model as
  // it is; the second only ever cleared by the hosts of this library.
  bool highlight = false;
  bool secondHighlight = false;
  float speed = 1.0f;
  bool additive = false;
  // While false every x offset is mirrored.
  bool facing = false;
  bool loop = true;
  bool interpolate = true;
  bool trackBounds = true;

 private:
  // Writes the object's vertices for frame c blended towards the next frame by f; false when
  // the object is not drawn.
  bool DrawObject(VAnimObjectInstance& instance, int c, float f, Vec2 offset, float zoom);
  // Loads the sprite when the texture changed, else advances its frame animation.
  void UpdateSprite(VAnimObjectInstance& instance, const std::string& texture);
  void UniteObjectBounds();

  const VAnimData* animation_ = nullptr;
  std::vector<std::unique_ptr<VAnimObjectInstance>> objects_;
  float time_ = 0.0f;
  float lastStep_ = 0.0f;
  Vec2 boundsMin_{0.0f, 0.0f};
  Vec2 boundsMax_{1.0f, 1.0f};
  float rotation_ = 0.0f;
  float cos_ = 1.0f;
  float sin_ = 0.0f;
};

}  // namespace bones
