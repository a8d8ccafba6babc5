#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "ui/ui_sprite.h"

namespace bones {
struct BipedAnimation;
struct BipedBone;
}  // namespace bones

class BipedInstance;
struct ScreenVertex;

// One part of a running biped: the sprite hung on one bone. Created and deleted by its instance.
struct BipedPart {
  // Loads the sprite from an image name with the whole texture, no mask, not additive.
  bool LoadSprite(const std::string& image);
  // Whether the sprite has something to draw: a texture or a sprite-set entry.
  bool HasPicture() const;

  uint32_t hash = 0;        // the bone name's HashName, ignoring case
  std::string name;         // the bone's name; bones of binary records have none
  std::string imageSuffix;  // replaces the instance's suffix when not empty
  ui::UISprite sprite;
  float sortLeft = 0.0f;
  float sortRight = 0.0f;
  bool additive = false;
  bool enabled = true;
  const bones::BipedBone* bone = nullptr;  // of the current animation, or none
  BipedInstance* child = nullptr;          // carried on this part; the owner's, not the part's
  Vec2 childOffset;                        // normalised screen units
};

// A running biped animation: one part per bone, a sprite on each, time advanced by Update and
// the parts drawn along their bones by Render in depth order, optionally mirrored. Owners set
// the public fields directly; the usual order is SetAnimation, LoadSprites, then Update and
// Render every frame. Main thread only.
class BipedInstance {
 public:
  using CycleCallback = void (*)(BipedInstance* instance, const bones::BipedAnimation* animation,
                                 void* userData);

  // The window's fit scale (1 unless the window had to shrink to fit the desktop), which
  // multiplies bone offsets. The application installs it; 1 until then.
  static void SetFitScale(float scale);
  // Process-wide: while on, Render also queues a red box at the origin and, for every drawn
  // part, a yellow line along its bone with the bone's angle. Off at start and after the run reset.
  static void SetDebugDraw(bool on);
  static bool IsDebugDraw();
  static float GetFitScale();

  BipedInstance();
  ~BipedInstance();
  BipedInstance(const BipedInstance&) = delete;
  BipedInstance& operator=(const BipedInstance&) = delete;

  // Plays the animation of the name's file title, from time 0. False, changing nothing, for the
  // current name (ignoring case) unless forced; false, leaving no animation, for an unknown one.
  bool SetAnimation(const std::string& name, bool force);
  // Loads every bound part's sprite from its bone's default image. True when at least 3 parts,
  // or all parts, got one; false, loading nothing, while the data checks run.
  bool LoadSprites();
  // No animation, no name, no parts.
  void Clear();
  // Advances time by dt seconds; false when the frame index went back (it wrapped round).
  bool Update(float dt);
  void Rewind();
  // Draws the parts at origin − offset.
  void Render(Vec2 offset);
  void SetFlipped(bool flipped);
  bool IsFlipped() const { return flipped_; }
  // Builds (on) or stops using (off) the parts' alpha masks for PickPart.
  void SetUseMasks(bool on, bool force);

  // Seconds; 1 without animation.
  float GetDuration() const;
  // 0 without animation.
  int GetFrameCount() const;
  int GetFrame() const { return frame_; }
  // In frames.
  float GetTime() const { return time_; }
  // The clock in seconds (frames ÷ framesPerSecond).
  float GetSeconds() const;
  // Moves the clock to that many seconds, the frame with it; nothing without an animation.
  void SetSeconds(float seconds);
  const bones::BipedAnimation* GetAnimation() const { return animation_; }
  const std::string& GetAnimationName() const { return animationName_; }

  // The animation's pixel bounds in normalised units; the outputs unchanged without animation.
  void GetAnimationBounds(Vec2* min, Vec2* max) const;
  // The area the sprites cover (biped space, relative to the origin); false, with the animation
  // bounds, when no part has a picture.
  bool GetBoundingBox(Vec2* min, Vec2* max) const;
  // The drawn area of the last Render while trackBounds is set.
  Vec2 GetBoundsMin() const { return boundsMin_; }
  Vec2 GetBoundsMax() const { return boundsMax_; }

  // The first part in draw order whose sprite lies under the point (by its mask while masks are
  // on), or null.
  BipedPart* PickPart(Vec2 point, float hitFactor);
  // The first part whose bone passes within reach of the point, or null.
  BipedPart* PickBone(Vec2 point) const;

  // The part operations take part names, hashed ignoring case.
  void SetPartImage(const std::string& partName, const std::string& image);
  void SetPartSuffix(const std::string& partName, const std::string& suffix);
  // 0, or −1 when no part has that name.
  int ReleasePartSprite(const std::string& partName);
  BipedPart* FindPart(uint32_t hash) const;
  void ReleaseSprites();
  // Every part's sprite takes its texture again, after the renderer lost it.
  void ReloadSprites();
  // Appends the image name of every part's sprite that has one.
  void CollectImageNames(std::vector<std::string>& names) const;
  // The parts in draw order (back-most first); slots may be empty until the next sort.
  const std::vector<std::unique_ptr<BipedPart>>& GetParts() const { return parts_; }

  bool trackBounds = false;
  Vec2 origin{0.5f, 0.9f};  // where the animation's (0, 0) is drawn
  std::string imageSuffix;
  bool invertChildFlip =
      false;         // children are mirrored when exactly one of this and flipped is set
  bool loop = true;  // off: every bone holds its last frame
  void* cycleUserData = nullptr;
  CycleCallback cycleCallback = nullptr;  // once per completed cycle, also with loop off
  float scale = 1.0f;
  float framesPerSecond = 30.0f;
  std::string imagePrefix;
  uint32_t colour = 0xFFFFFFFFu;
  bool additive = false;
  // Set by the host for a glow pass that still shows the model as it is.
  bool highlight = false;

 private:
  void BindParts();
  void SortParts();
  // The part's joint and bone direction in biped space, scaled and mirrored; false without bone.
  bool GetPartTransform(const BipedPart& part, Vec2* position, Vec2* direction) const;
  void RenderPart(BipedPart& part, Vec2 offset);
  // The part's sprite along its bone from the joint, in normalised screen units.
  void DrawSprite(BipedPart& part, Vec2 joint, Vec2 direction);
  // The debug switch's bone line and angle of a part whose joint lies at joint on screen.
  void RenderPartDebug(const bones::BipedBone& bone, Vec2 joint, Vec2 direction) const;
  void WidenBounds(const ScreenVertex* vertices, int count);
  // The mask test of PickPart, in the sprite's own frame; position and direction in screen units.
  bool HitsSprite(BipedPart& part, Vec2 point, Vec2 position, Vec2 direction, Vec2 size,
                  float hitFactor) const;
  std::string ImageName(const BipedPart& part, const std::string& image) const;

  std::vector<std::unique_ptr<BipedPart>> parts_;
  Vec2 boundsMin_;
  Vec2 boundsMax_;
  const bones::BipedAnimation* animation_ = nullptr;
  int frame_ = 0;
  float time_ = 0.0f;  // in frames; grows without bound
  std::string animationName_;
  bool flipped_ = false;
  bool needsSort_ = true;
  bool useMasks_ = false;
};
