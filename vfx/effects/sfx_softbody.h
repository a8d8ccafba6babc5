#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"

namespace vfx {

class SFXSoftbodyForce;

// Where a soft body's points live: relative to its position and laid out from the top-left
// (items, background elements), or created at position + layout offset and laid out around an
// anchor below the top centre.
enum class SoftbodyFrame { kLocal, kPlaced };
// Whether a description's load may take the recorded state of the soft-body cache.
enum class SoftbodyCacheUse { kIgnore, kApply };
// Whether a new tilt rebuilds the mesh at once.
enum class TiltRebuild { kKeep, kRebuild };
// Whether SetClamping pins again when the bits are the ones in effect.
enum class ClampUpdate { kIfChanged, kForce };

// One picture turned into a mass-spring mesh of columns × rows points: flags, banners, curtains,
// paper notes, ropes. Some points are pinned, springs join the rest; the physics runs in fixed
// steps of 0.004 s and the picture is drawn as a textured triangle mesh over the points, or as a
// ribbon when the grid is one point wide. Permanent forces act all the time, click forces for a
// second after each Poke.
//
// Life cycle: made unbuilt → Create (directly or through LoadFromFile) → built; each frame Update
// then Render; Relax resets the motion; Clear (or destruction) frees points, springs and forces.
// An unbuilt body neither moves, draws nor is hit. Owners set the position, scale, scale vector,
// colour, blending and flip directly before drawing. Main thread only.
class SFXSoftbody {
 public:
  struct POINT {
    // Where the point was made; the second copy is what cached states are applied against.
    Vec2 startPosition;
    Vec2 referencePosition;
    Vec2 position;
    Vec2 velocity;
    int column = 0;
    int row = 0;
    float mass = 1.0f;
    bool pinned = false;
  };

  struct SPRING {
    POINT* first = nullptr;
    POINT* second = nullptr;
    float initialLength = 0.0f;
    float restLength = 0.0f;
    float strength = 0.0f;
  };

  // Spring kinds (bits).
  static constexpr uint32_t kStructural = 1;
  static constexpr uint32_t kShear = 2;
  static constexpr uint32_t kBend = 4;
  static constexpr uint32_t kCornerBraces = 8;
  static constexpr uint32_t kAllSprings = 15;
  // Clamping groups (bits): the four corners, then the edges without their corners.
  static constexpr uint32_t kPinTopLeft = 1;
  static constexpr uint32_t kPinTopRight = 2;
  static constexpr uint32_t kPinBottomLeft = 4;
  static constexpr uint32_t kPinBottomRight = 8;
  static constexpr uint32_t kPinLeftEdge = 16;
  static constexpr uint32_t kPinRightEdge = 32;
  static constexpr uint32_t kPinTopEdge = 64;
  static constexpr uint32_t kPinBottomEdge = 128;

  static constexpr float kFixedStep = 0.004f;
  static constexpr float kClickSeconds = 1.0f;

  explicit SFXSoftbody(SoftbodyFrame frame);
  virtual ~SFXSoftbody();
  SFXSoftbody(const SFXSoftbody&) = delete;
  SFXSoftbody& operator=(const SFXSoftbody&) = delete;

  // Deletes points, springs and the forces of both lists; the click counter idles, the ramp is 1
  // and the body unbuilt.
  void Clear();
  // Builds the mesh over the picture (see the source); false, leaving the body unbuilt, when the
  // picture has neither a texture nor a sprite-set entry.
  virtual bool Create(const std::string& imageName, int columns, int rows, uint32_t springKinds, float mass,
                      float springStrength);
  // Runs whole fixed steps of the time, keeping the remainder for the next frame.
  virtual void Update(float dt);
  // Stops every motion, resets the forces, lays the free points out at rest length from the
  // pinned ones and ramps the forces in again from 1 %.
  virtual void Relax();
  // A point p is drawn at (position + p × scale × scale vector − origin) × scale.
  virtual void Render(const Vec2& origin, float scale);
  // Points, springs and bounds through the debug-draw manager.
  virtual void RenderDebug(const Vec2& origin, float scale);
  // Starts the click forces for the click counter's second, when there are any.
  virtual void Poke();

  // Reads a ".sbd" description and builds the body; false when the file, its "Softbody" table or
  // one of its required values is missing (the body is then left as it was) or the picture does
  // not load (the body is then unbuilt).
  bool LoadFromFile(const std::string& file, SoftbodyCacheUse cacheUse);

  // Pins the groups of the bits (see the constants), unpinning the rest. Nothing while unbuilt.
  void SetClamping(uint32_t bits, ClampUpdate update);
  // Degrees; the rope turns its mesh towards its far end with it.
  void SetTilt(float degrees, TiltRebuild rebuild);
  // Where the point of that column and row lies at rest, before tilting (placed) or after
  // (local).
  Vec2 GetLayoutPosition(int column, int row) const;
  Vec2 GetTopLeft() const;
  // The first point, scaled as drawn, relative to the position; (0, 0) without points.
  Vec2 GetFirstPoint() const;
  // The last point less the first.
  Vec2 GetSpan() const;
  // The points' bounds as drawn, without origin or view scale.
  void GetBounds(Vec2* min, Vec2* max) const;
  // Inside one of the mesh's cells as they lie now; false for grids narrower than 2 × 2.
  bool HitTest(const Vec2& point) const;
  // Null outside the grid.
  POINT* GetPoint(int column, int row) const;
  // Unloads the picture's texture (a sprite-set picture's set texture unless the set keeps it);
  // it loads again when next drawn.
  void ReleaseTexture();

  // The body owns the force from now on.
  void AddForce(std::unique_ptr<SFXSoftbodyForce> force);
  void AddClickForce(std::unique_ptr<SFXSoftbodyForce> force);

  // ---- settings ----
  bool IsBuilt() const { return built_; }
  bool IsLocal() const { return frame_ == SoftbodyFrame::kLocal; }
  const std::string& GetImageName() const { return imageName_; }
  int GetColumns() const { return columns_; }
  int GetRows() const { return rows_; }
  uint32_t GetSpringKinds() const { return springKinds_; }
  uint32_t GetClamping() const { return clamping_; }
  float GetTilt() const { return tilt_; }
  const Vec2& GetNativeSize() const { return nativeSize_; }
  float GetMass() const { return mass_; }
  float GetSpringStrength() const { return springStrength_; }
  float GetGravity() const { return gravity_; }
  void SetGravity(float gravity) { gravity_ = gravity; }
  float GetFriction() const { return friction_; }
  void SetFriction(float seconds) { friction_ = seconds; }
  // Low and high stretch ratio; (0, 0) switches the tension rule off.
  const Vec2& GetSpringTension() const { return springTension_; }
  void SetSpringTension(const Vec2& tension) { springTension_ = tension; }
  const Vec2& GetStartTime() const { return startTime_; }
  void SetStartTime(const Vec2& range) { startTime_ = range; }
  bool HasFloor() const { return hasFloor_; }
  void SetHasFloor(bool on) { hasFloor_ = on; }
  // Keeps every point two pixels off its neighbours' far sides, and leaves the winding alone.
  bool IsNoOverlap() const { return noOverlap_; }
  void SetNoOverlap(bool on) { noOverlap_ = on; }
  bool AreForcesEnabled() const { return forcesEnabled_; }
  void SetForcesEnabled(bool on) { forcesEnabled_ = on; }
  bool IsFixedStep() const { return fixedStep_; }
  void SetFixedStep(bool on) { fixedStep_ = on; }

  const Vec2& GetPosition() const { return position_; }
  void SetPosition(const Vec2& position) { position_ = position; }
  float GetScale() const { return scale_; }
  void SetScale(float scale) { scale_ = scale; }
  const Vec2& GetScaleVector() const { return scaleVector_; }
  void SetScaleVector(const Vec2& scale) { scaleVector_ = scale; }
  uint32_t GetColour() const { return colour_; }
  void SetColour(uint32_t argb) { colour_ = argb; }
  bool IsAdditive() const { return additive_; }
  void SetAdditive(bool on) { additive_ = on; }
  bool IsFlipped() const { return flipped_; }
  void SetFlipped(bool on) { flipped_ = on; }

  // ---- state ----
  std::vector<POINT>& GetPoints() { return points_; }
  const std::vector<POINT>& GetPoints() const { return points_; }
  const std::vector<SPRING>& GetSprings() const { return springs_; }
  const std::vector<std::unique_ptr<SFXSoftbodyForce>>& GetForces() const { return forces_; }
  const std::vector<std::unique_ptr<SFXSoftbodyForce>>& GetClickForces() const { return clickForces_; }
  const math::Counter& GetClickCounter() const { return clickCounter_; }
  // The factor on spring forces, gravity and wind that a relax lowers to 0.01.
  float GetRamp() const { return ramp_; }
  float GetAccumulator() const { return accumulator_; }
  const ui::UISprite& GetSprite() const { return sprite_; }

 private:
  // One physics step of dt seconds.
  void Step(float dt);
  void ApplySprings();
  void Integrate(float dt);
  void ClampToNeighbours(POINT& point) const;
  void AddSpring(POINT* first, POINT* second, float strength);
  void AddNeighbourSprings(POINT& point);
  void AddCornerBraces();
  // Runs a random time of the start-time range, when the range is not empty.
  void PreSimulate();
  // The pixel transform of the mesh and the ribbon: x, y scale and offset.
  void PixelTransform(const Vec2& origin, float scale, Vec2* pixelScale, Vec2* offset) const;
  void RenderMesh(const Vec2& origin, float scale);
  void RenderRibbon(const Vec2& origin, float scale);
  void DrawScratch(int vertexCount, int indexCount);
  // A drawn corner of the bounds and the hit test: scaled as drawn, plus the position.
  Vec2 ToPlaced(const Vec2& point) const;

  SoftbodyFrame frame_;
  float springStrength_ = 3.0f;
  float mass_ = 1.0f;
  float gravity_ = 1.0f;
  float friction_ = 0.2f;
  int columns_ = 1;
  int rows_ = 1;
  float tilt_ = 0.0f;
  float tiltSine_ = 0.0f;
  float tiltCosine_ = 0.0f;
  uint32_t springKinds_ = kAllSprings;
  uint32_t clamping_ = 0;
  ui::UISprite sprite_;
  std::string imageName_;
  Vec2 nativeSize_;
  float scale_ = 1.0f;
  Vec2 position_;
  Vec2 scaleVector_{1.0f, 1.0f};
  Vec2 boundsMin_;
  Vec2 boundsMax_;
  Vec2 springTension_;
  Vec2 startTime_;
  uint32_t colour_ = 0xFFFFFFFFu;
  bool additive_ = false;
  bool flipped_ = false;
  bool hasFloor_ = true;
  bool noOverlap_ = false;
  bool forcesEnabled_ = true;
  bool fixedStep_ = true;
  bool inStep_ = false;
  math::Counter clickCounter_{kClickSeconds, -1.0f};
  float ramp_ = 1.0f;
  float accumulator_ = 0.0f;
  bool built_ = false;
  // Column-major: every row of column 0, then column 1, …; never resized once built, so the
  // grid and the springs point into it.
  std::vector<POINT> points_;
  // columns × rows, index column + row × columns.
  std::vector<POINT*> grid_;
  std::vector<SPRING> springs_;
  std::vector<std::unique_ptr<SFXSoftbodyForce>> forces_;
  std::vector<std::unique_ptr<SFXSoftbodyForce>> clickForces_;
};

}  // namespace vfx
