/*
 * Simulates an image as a grid of point masses joined by springs and draws it as a deforming mesh,
 * or as a ribbon when the grid has a single column or row. LoadFromFile reads a script table, has
 * Create build points and springs, then adds pins and forces and runs the body ahead. Each step
 * lets forces and springs change the velocities before Integrate moves the points and measures the
 * bounds. Springs and grid hold raw pointers into the point list, so that list must not grow or
 * move once built. Drawing and hit testing share one mapping from point to screen.
 */
#include "vfx/effects/sfx_softbody.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "core/geometry.h"
#include "core/log.h"
#include "core/random.h"
#include "graphics/dd_man.h"
#include "graphics/graphics.h"
#include "graphics/screen.h"
#include "graphics/vertex.h"
#include "script/bounded_read.h"
#include "script/scripthelper.h"
#include "script/state_cache.h"
#include "script/state_data_abstract.h"
#include "vfx/effects/sfx_softbody_cache.h"
#include "vfx/effects/sfx_softbody_force.h"

namespace vfx {

namespace {

constexpr float kSoftbodyDegreesToRadians = 0.0174532925f;
constexpr float kShortestSpring = 0.0001f;
constexpr float kTensionOnSquared = 1e-7f;
constexpr float kStartTimeOnSquared = 1e-7f;
constexpr float kSlackTensionFactor = 0.33f;
constexpr float kTautTensionFactor = 3.0f;
constexpr float kRelaxedRamp = 0.01f;
constexpr float kRampGrowth = 1.001f;
constexpr float kBoundsStart = 9999.9f;
constexpr float kLeastTilt = 0.005f;
// Placed bodies hang from a point half their width in and 0.7 of their height down.
constexpr float kPlacedAnchorX = 0.5f;
constexpr float kPlacedAnchorY = 0.7f;
constexpr float kDebugCrossPixels = 5.0f;
constexpr uint32_t kDebugPointColour = 0xFFFF0000u;
constexpr uint32_t kDebugSpringColour = 0xFF00FF00u;
constexpr uint32_t kDebugBoundsColour = 0x800000FFu;
// Every point's pair of ribbon vertices must fit the renderer's scratch vertices.
constexpr int kMostSoftbodyPoints = kScratchVertexCount / 2;

struct SoftbodyClampName {
  const char* name;
  uint32_t bits;
};
constexpr SoftbodyClampName kSoftbodyClampNames[] = {
    {"flag_left", 5}, {"flag_right", 10}, {"flag_top", 3}, {"left", 21},
    {"right", 42},    {"top", 67},        {"banner", 15},
};

// The name is compared without regard to case. An unknown name gives 0, with which SetClamping
// pins nothing.
uint32_t SoftbodyClampBits(const std::string& name) {
  for (const SoftbodyClampName& entry : kSoftbodyClampNames) {
    if (strcasecmp(name.c_str(), entry.name) == 0) return entry.bits;
  }
  return 0;
}

// Paper resists folding through its bend springs and cloth does without them. Any other type, the
// loader's default "rigid" included, gets every kind.
uint32_t SoftbodySpringKinds(const std::string& type) {
  if (strcasecmp(type.c_str(), "paper") == 0) return SFXSoftbody::kStructural | SFXSoftbody::kShear | SFXSoftbody::kBend;
  if (strcasecmp(type.c_str(), "cloth") == 0) return SFXSoftbody::kStructural | SFXSoftbody::kShear;
  return SFXSoftbody::kAllSprings;
}

float Distance(const Vec2& a, const Vec2& b) {
  const Vec2 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y);
}

float SquaredLength(const Vec2& v) { return v.x * v.x + v.y * v.y; }

Vec2 Scaled(const Vec2& a, const Vec2& b) { return Vec2(a.x * b.x, a.y * b.y); }

void Widen(Vec2* min, Vec2* max, const Vec2& p) {
  min->x = std::min(min->x, p.x);
  min->y = std::min(min->y, p.y);
  max->x = std::max(max->x, p.x);
  max->y = std::max(max->y, p.y);
}

// The force of a force table, read; null for a type no force has.
std::unique_ptr<SFXSoftbodyForce> ReadSoftbodyForce(SFXSoftbody* body, const script::LuaObject& table) {
  // A table without a Type is looked up as "invalid".
  std::unique_ptr<SFXSoftbodyForce> force = SFXSoftbodyForce::Create(body, script::GetString(table, "Type", "invalid"));
  if (force) force->Read(table);
  return force;
}

// The forces of the tables of an array, in order; other values are skipped.
std::vector<std::unique_ptr<SFXSoftbodyForce>> ReadSoftbodyForces(SFXSoftbody* body, const script::LuaObject& list) {
  std::vector<std::unique_ptr<SFXSoftbodyForce>> forces;
  script::ForEachTableAt(list, [&](int, const script::LuaObject& table) {
    if (auto force = ReadSoftbodyForce(body, table)) forces.push_back(std::move(force));
  });
  return forces;
}

}  // namespace

SFXSoftbody::SFXSoftbody(SoftbodyFrame frame) : frame_(frame) {}

SFXSoftbody::~SFXSoftbody() { Clear(); }

// Points, grid and springs go together because the last two point into the first. The clamping
// bits stay, and SetTilt relies on that to pin the rebuilt mesh as before. A remaining time of -1
// marks the click as over.
void SFXSoftbody::Clear() {
  points_.clear();
  grid_.clear();
  springs_.clear();
  forces_.clear();
  clickForces_.clear();
  clickCounter_.remaining = -1.0f;
  ramp_ = 1.0f;
  built_ = false;
}

// ---- building ----

Vec2 SFXSoftbody::GetLayoutPosition(int column, int row) const {
  const float w = nativeSize_.x;
  const float h = nativeSize_.y;
  const float c = static_cast<float>(column);
  const float r = static_cast<float>(row);
  // A placed body is divided by the number of columns, not by the gaps between them: 0.4 wide with
  // 5 columns, it runs from -0.2 to 0.12 in steps of 0.08. A local body of that size runs from 0
  // to 0.4 in steps of 0.1. The tilt below applies to local bodies only.
  if (!IsLocal()) {
    return Vec2(-kPlacedAnchorX * w + c * w / static_cast<float>(columns_),
                -kPlacedAnchorY * h + r * h / static_cast<float>(rows_));
  }
  // A single column or row sits at 0, which also avoids dividing by zero gaps.
  Vec2 p(columns_ > 1 ? c * w / static_cast<float>(columns_ - 1) : 0.0f,
         rows_ > 1 ? r * h / static_cast<float>(rows_ - 1) : 0.0f);
  if (std::fabs(tilt_) <= kLeastTilt) return p;
  const Vec2 centre(w * 0.5f, h * 0.5f);
  const float dx = p.x - centre.x;
  const float dy = p.y - centre.y;
  const float s = tiltSine_;
  const float k = tiltCosine_;
  // The stored sine belongs to the angle without its sign, so the sign picks the formula here. As
  // y grows downward, a positive tilt turns the body clockwise on the screen.
  Vec2 turned = tilt_ > 0.0f ? Vec2(dx * k - dy * s, dy * k + dx * s) : Vec2(dx * k + dy * s, dy * k - dx * s);
  // The turn is made in pixels' proportions.
  turned.x *= g_screen.heightOverWidth;
  return turned + centre;
}

// Clear runs before any check, so a failed call leaves an empty, unbuilt body without forces,
// whatever it held before. A caller that wants to keep its forces must move them out first, as
// SetTilt does.
bool SFXSoftbody::Create(const std::string& imageName, int columns, int rows, uint32_t springKinds, float mass,
                         float springStrength) {
  Clear();
  imageName_ = imageName;
  // In 64 bits: 65,536 x 65,536 would wrap an int past the bound.
  if (columns <= 0 || rows <= 0 || static_cast<int64_t>(columns) * rows > kMostSoftbodyPoints) {
    LOG_BADDATA("Soft body grid " << columns << " x " << rows << " of " << imageName << " is out of range");
    return false;
  }
  if (!sprite_.Load(imageName, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false)) return false;
  // Size and grid counts must be set before the loops below: GetLayoutPosition divides the size by
  // the counts, and GetPoint checks its arguments against them.
  sprite_.GetNativeSize(&nativeSize_, 1.0f);
  columns_ = columns;
  rows_ = rows;
  mass_ = mass;
  springKinds_ = springKinds;
  springStrength_ = springStrength;
  boundsMin_ = boundsMax_ = Vec2();

  const size_t count = static_cast<size_t>(columns) * static_cast<size_t>(rows);
  // Reserving the full count keeps push_back from moving the points, since grid_ and later the
  // springs store their addresses.
  points_.reserve(count);
  grid_.assign(count, nullptr);
  // The points are listed column by column while grid_ is indexed row by row, so column 2, row 1
  // of a 4 x 3 grid is points_[7] but grid_[6]. The first point is the top-left corner and the
  // last the bottom-right, as GetFirstPoint and GetSpan expect.
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < rows; ++r) {
      POINT point;
      const Vec2 layout = GetLayoutPosition(c, r);
      point.position = IsLocal() ? layout : position_ + layout;
      point.startPosition = point.referencePosition = point.position;
      point.column = c;
      point.row = r;
      point.mass = mass;
      points_.push_back(point);
      grid_[static_cast<size_t>(c + r * columns)] = &points_.back();
    }
  }
  // Springs wait until all points exist: a shear spring reaches into the next column, which would
  // still be missing while the current one is filled.
  for (POINT& point : points_) {
    AddNeighbourSprings(point);
    Widen(&boundsMin_, &boundsMax_, point.position);
  }
  if (springKinds & kCornerBraces) AddCornerBraces();
  built_ = true;
  return true;
}

// The rest length is the distance at the moment of the call, so a freshly built mesh is at rest
// and moves only through gravity or forces.
void SFXSoftbody::AddSpring(POINT* first, POINT* second, float strength) {
  SPRING spring;
  spring.first = first;
  spring.second = second;
  spring.initialLength = spring.restLength = Distance(first->position, second->position);
  spring.strength = strength;
  springs_.push_back(spring);
}

// A point joins only neighbours on one side of it, so each pair gets one spring, and GetPoint's
// null drops those beyond the border. A 3 x 3 grid gets 12 structural, 8 shear and 7 bend springs;
// the bend springs cover one diagonal direction only.
void SFXSoftbody::AddNeighbourSprings(POINT& point) {
  const int c = point.column;
  const int r = point.row;
  auto join = [&](int column, int row, float strength) {
    if (POINT* neighbour = GetPoint(column, row)) AddSpring(neighbour, &point, strength);
  };
  if (springKinds_ & kStructural) {
    join(c - 1, r, springStrength_);
    join(c, r - 1, springStrength_);
  }
  if (springKinds_ & kShear) {
    join(c - 1, r - 1, springStrength_);
    join(c + 1, r - 1, springStrength_);
  }
  if (springKinds_ & kBend) {
    join(c - 2, r, 2.0f * springStrength_);
    join(c, r - 2, 2.0f * springStrength_);
    join(c - 2, r - 2, 2.0f * springStrength_);
  }
}

// Ties all four corners to one another, with the top edge and one diagonal three times as strong
// as the rest. In a grid of one column or row some corners coincide and the spring joins a point
// to itself; its length of zero makes ApplySprings and Relax pass over it.
void SFXSoftbody::AddCornerBraces() {
  POINT* topLeft = GetPoint(0, 0);
  POINT* bottomLeft = GetPoint(0, rows_ - 1);
  POINT* topRight = GetPoint(columns_ - 1, 0);
  POINT* bottomRight = GetPoint(columns_ - 1, rows_ - 1);
  AddSpring(topLeft, bottomLeft, 2.0f * springStrength_);
  AddSpring(topLeft, bottomRight, 2.0f * springStrength_);
  AddSpring(bottomLeft, bottomRight, 2.0f * springStrength_);
  AddSpring(topRight, bottomRight, 2.0f * springStrength_);
  AddSpring(topLeft, topRight, 6.0f * springStrength_);
  AddSpring(bottomLeft, topRight, 6.0f * springStrength_);
}

// Replaces the whole set of pins rather than adding to it. New points need kForce when the bits
// are unchanged, as after a rebuild, because kIfChanged would return without pinning them. Before
// the mesh is built the call does nothing, not even store the bits.
void SFXSoftbody::SetClamping(uint32_t bits, ClampUpdate update) {
  if (!built_ || (update == ClampUpdate::kIfChanged && bits == clamping_)) return;
  clamping_ = bits;
  for (POINT& point : points_) point.pinned = false;
  auto pin = [this](int column, int row) {
    if (POINT* point = GetPoint(column, row)) point->pinned = true;
  };
  const int lastColumn = columns_ - 1;
  const int lastRow = rows_ - 1;
  if (bits & kPinTopLeft) pin(0, 0);
  if (bits & kPinTopRight) pin(lastColumn, 0);
  if (bits & kPinBottomLeft) pin(0, lastRow);
  if (bits & kPinBottomRight) pin(lastColumn, lastRow);
  // The edge loops leave out both ends, so an edge bit does not pin the corners; those need their
  // own bits.
  for (int r = 1; r < lastRow; ++r) {
    if (bits & kPinLeftEdge) pin(0, r);
    if (bits & kPinRightEdge) pin(lastColumn, r);
  }
  for (int c = 1; c < lastColumn; ++c) {
    if (bits & kPinTopEdge) pin(c, 0);
    if (bits & kPinBottomEdge) pin(c, lastRow);
  }
}

// With kKeep only the angle is stored, for a mesh built afterwards, as in LoadFromFile. Otherwise
// the mesh is rebuilt at the new angle and its motion starts over.
void SFXSoftbody::SetTilt(float degrees, TiltRebuild rebuild) {
  tilt_ = degrees;
  const float radians = std::fabs(degrees) * kSoftbodyDegreesToRadians;
  tiltSine_ = std::sin(radians);
  tiltCosine_ = std::cos(radians);
  if (rebuild == TiltRebuild::kKeep) return;
  // The forces belong to the description, not to the mesh: they outlive the rebuild.
  std::vector<std::unique_ptr<SFXSoftbodyForce>> forces = std::move(forces_);
  std::vector<std::unique_ptr<SFXSoftbodyForce>> clickForces = std::move(clickForces_);
  // Create begins with Clear, which would destroy forces still held by the body; they are put back
  // before PreSimulate so that the run ahead feels them.
  Create(imageName_, columns_, rows_, springKinds_, mass_, springStrength_);
  forces_ = std::move(forces);
  clickForces_ = std::move(clickForces);
  for (auto& force : forces_) force->Reset();
  for (auto& force : clickForces_) force->Reset();
  SetClamping(clamping_, ClampUpdate::kForce);
  PreSimulate();
}

// Runs the body ahead by a random time between the two parts of the start time, so that copies of
// one body need not move in step. A range of about zero skips the run and draws no random number.
void SFXSoftbody::PreSimulate() {
  if (SquaredLength(startTime_) <= kStartTimeOnSquared) return;
  const float seconds = Random::Instance().RangeFloat(startTime_.x, startTime_.y);
  if (seconds > 0.0f) Update(seconds);
}

// Takes ownership. A null, such as ReadSoftbodyForce gives for an unknown type, is dropped here,
// so the loops over the forces need no check.
void SFXSoftbody::AddForce(std::unique_ptr<SFXSoftbodyForce> force) {
  if (force) forces_.push_back(std::move(force));
}

void SFXSoftbody::AddClickForce(std::unique_ptr<SFXSoftbodyForce> force) {
  if (force) clickForces_.push_back(std::move(force));
}

// ---- the description file ----

bool SFXSoftbody::LoadFromFile(const std::string& file, SoftbodyCacheUse cacheUse) {
  script::StateCache& scripts = script::StateCache::Instance();
  script::LuaState* state = scripts.GetState(file);
  // From here on every way out must release the state.
  if (!state) return false;
  const script::LuaObject table = script::GetGlobal(state, "Softbody");
  if (!table.IsTable()) {
    scripts.Release(state);
    return false;
  }
  const std::string image = script::GetString(table, "Image", "");
  const std::string type = script::GetString(table, "Type", "rigid");
  const num::DataPlace place{file, "Softbody"};
  // A side beyond the scratch arrays is refused here; Create refuses a product beyond them.
  int columns = 0;
  int rows = 0;
  if (!script::GetIntInRange(table, "Width", 0, 0, kMostSoftbodyPoints, place, &columns) ||
      !script::GetIntInRange(table, "Height", 0, 0, kMostSoftbodyPoints, place, &rows)) {
    scripts.Release(state);
    return false;
  }
  const float mass = script::GetFloat(table, "Mass", 1.0f);
  const float strength = script::GetFloat(table, "SpringStrength", 3.0f);
  const float friction = script::GetFloat(table, "Friction", 0.2f);
  // The negated comparisons also refuse a NaN, which a plain test for <= 0 would let through.
  if (image.empty() || type.empty() || columns <= 0 || rows <= 0 || !(mass > 0.0f) || !(strength > 0.0f) ||
      !(friction > 0.0f)) {
    scripts.Release(state);
    return false;
  }
  const Vec2 tension = script::GetVec2(table, "SpringTension", Vec2());
  // The lower limit above 0 matters because ApplySprings divides by both parts. Slack may only
  // begin below the laid-out length and tautness at or above it: (0, 3) becomes (0.0001, 2).
  springTension_ = Vec2(std::clamp(tension.x, 0.0001f, 1.0f), std::clamp(tension.y, 1.0f, 2.0f));
  friction_ = friction;
  gravity_ = script::GetFloat(table, "Gravity", 1.0f);
  hasFloor_ = script::GetBool(table, "HasFloor", false);
  noOverlap_ = !script::GetBool(table, "CanOverlap", true);
  // The tilt comes before Create, which lays the points out by it.
  SetTilt(script::GetFloat(table, "Tilt", 0.0f), TiltRebuild::kKeep);

  // A picture that does not load leaves nothing to show: the load has failed.
  if (!Create(image, columns, rows, SoftbodySpringKinds(type), mass, strength)) {
    scripts.Release(state);
    return false;
  }
  const std::string clamping = script::GetString(table, "Clamping", "");
  if (!clamping.empty()) SetClamping(SoftbodyClampBits(clamping), ClampUpdate::kForce);

  const script::LuaObject forces = script::GetField(table, "Forces");
  // A Forces array takes precedence; a single Force table is read only when there is none.
  if (forces.IsTable()) {
    for (auto& force : ReadSoftbodyForces(this, forces)) AddForce(std::move(force));
  } else if (const script::LuaObject single = script::GetField(table, "Force"); single.IsTable()) {
    AddForce(ReadSoftbodyForce(this, single));
  }
  for (auto& force : ReadSoftbodyForces(this, script::GetField(table, "ClickForces"))) AddClickForce(std::move(force));
  // The pre-run simulates the start time in fixed steps before the first frame.
  const Vec2 startTime = script::GetVec2(table, "StartTime", Vec2());
  startTime_ = num::ClampPair(startTime, 0.0f, num::kMaxWarmUpSeconds, Vec2(), place, "StartTime");

  // A successful Apply from the cache replaces the run ahead. Both come last since they need the
  // finished mesh, its pins and its forces.
  const bool cached = cacheUse == SoftbodyCacheUse::kApply && SFXSoftbodyCache::Instance().Apply(*this, file);
  if (!cached) PreSimulate();
  scripts.Release(state);
  return true;
}

// ---- simulation ----

void SFXSoftbody::Update(float dt) {
  if (!built_) return;
  // Time is saved up and spent in equal steps: a frame of 2.5 steps runs two and leaves half a
  // step for the next. The inStep_ flag sends the nested call straight to Step instead of saving
  // its time again.
  if (fixedStep_ && !inStep_) {
    accumulator_ += dt;
    while (accumulator_ >= kFixedStep) {
      accumulator_ -= kFixedStep;
      inStep_ = true;
      Update(kFixedStep);
      inStep_ = false;
    }
    return;
  }
  Step(dt);
}

void SFXSoftbody::Step(float dt) {
  // Read once at the start, so the click forces still act in the step in which their time runs out
  // and are reset right after.
  const bool clicked = !clickCounter_.IsDone();
  if (forcesEnabled_) {
    for (auto& force : forces_) {
      force->Update(dt);
      force->ApplyToSprings(dt, springs_);
    }
    if (clicked) {
      for (auto& force : clickForces_) {
        force->Update(dt);
        force->ApplyToSprings(dt, springs_);
      }
    }
  }
  ApplySprings();
  if (forcesEnabled_) {
    for (auto& force : forces_) force->ApplyToPoints(dt, points_);
    if (clicked) {
      // The click time runs only while forces are enabled; disabling them pauses a click rather
      // than ending it.
      clickCounter_.Update(dt);
      const bool ranOut = clickCounter_.IsDone();
      for (auto& force : clickForces_) {
        force->ApplyToPoints(dt, points_);
        if (ranOut) force->Reset();
      }
    }
  }
  Integrate(dt);
  // After Relax the ramp climbs from 0.01 by a tenth of a percent per step and needs about 4,600
  // steps to reach full strength. It scales spring pull and gravity alike.
  if (ramp_ < 1.0f) ramp_ = std::min(ramp_ * kRampGrowth, 1.0f);
}

// Only velocities change here, so the order of the springs has no effect beyond rounding. The pull
// is a change of velocity per step and is not multiplied by dt, so another step length gives
// another stiffness.
void SFXSoftbody::ApplySprings() {
  const bool tensionOn = SquaredLength(springTension_) > kTensionOnSquared;
  for (SPRING& spring : springs_) {
    POINT& first = *spring.first;
    POINT& second = *spring.second;
    const Vec2 d = first.position - second.position;
    const float length = std::sqrt(SquaredLength(d));
    // Too short a spring has no usable direction and would divide by nearly zero.
    if (length < kShortestSpring) continue;
    const Vec2 n = d * (1.0f / length);
    // Each end takes half the pull: length 0.12, rest length 0.10 and strength 3 give 0.03. Since
    // d runs from second to first, a stretched spring draws the ends together and a compressed
    // one, with negative f, pushes them apart.
    float f = (length - spring.restLength) * spring.strength * 0.5f;
    if (tensionOn && !(first.pinned && second.pinned)) {
      const float layoutLength = Distance(GetLayoutPosition(first.column, first.row),
                                          GetLayoutPosition(second.column, second.row));
      if (layoutLength > 0.0f) {
        // The ratio compares with the laid-out length, while f above came from the rest length.
        // With limits (0.8, 1.2), a ratio of 0.4 leaves 0.165 of f and a ratio of 1.5 makes it
        // 3.75 times as large.
        const float q = length / layoutLength;
        if (q < springTension_.x) f = f / springTension_.x * q * kSlackTensionFactor;
        if (q > springTension_.y) f = f / springTension_.y * q * kTautTensionFactor;
      }
    }
    const Vec2 pull = n * (f * ramp_);
    if (!first.pinned) first.velocity -= pull * (1.0f / first.mass);
    if (!second.pinned) second.velocity += pull * (1.0f / second.mass);
  }
}

void SFXSoftbody::Integrate(float dt) {
  if (!points_.empty()) {
    // The bounds start inside out, so the first point replaces both corners.
    boundsMin_ = Vec2(kBoundsStart, kBoundsStart);
    boundsMax_ = Vec2(-kBoundsStart, -kBoundsStart);
  }
  // The floor lies at the laid-out height of the bottom-left point.
  const float floor = (IsLocal() ? 0.0f : position_.y) + GetLayoutPosition(0, rows_ - 1).y;
  // A larger friction_ means less damping: with dt 0.02, a value of 0.2 keeps about 0.90 of the
  // velocity and 0.4 about 0.95.
  float damping = std::exp(-dt / friction_);
  // A zero dt over a zero friction_ gives NaN, which would spread to every point; it stops the
  // points instead.
  damping = std::isnan(damping) ? 0.0f : std::clamp(damping, 0.0f, 1.0f);
  for (POINT& point : points_) {
    if (!point.pinned) {
      // Gravity enters the velocity before the move, so the position already uses the new
      // velocity. As y grows downward, the floor is an upper limit on y.
      point.velocity.y += dt * ramp_ * gravity_;
      point.position += point.velocity * dt;
      if (hasFloor_) point.position.y = std::min(point.position.y, floor);
      point.velocity = point.velocity * damping;
      if (noOverlap_) ClampToNeighbours(point);
    }
    Widen(&boundsMin_, &boundsMax_, point.position);
  }
}

// Keeps a point at least two pixel widths from its neighbours in the grid. Integrate goes column
// by column from the top, so the points above and to the left have already moved in this step,
// while those below and to the right have not. When both sides conflict, the later test wins:
// below over above, right over left.
void SFXSoftbody::ClampToNeighbours(POINT& point) const {
  const float gap = 2.0f * g_screen.inverseWidth;
  const int c = point.column;
  const int r = point.row;
  if (const POINT* above = GetPoint(c, r - 1)) point.position.y = std::max(point.position.y, above->position.y + gap);
  if (const POINT* below = GetPoint(c, r + 1)) point.position.y = std::min(point.position.y, below->position.y - gap);
  if (const POINT* left = GetPoint(c - 1, r)) point.position.x = std::max(point.position.x, left->position.x + gap);
  if (const POINT* right = GetPoint(c + 1, r)) point.position.x = std::min(point.position.x, right->position.x - gap);
}

// Brings the body to rest near its hanging shape by placing points at their springs' rest lengths,
// working outward from the pins. It leaves the bounds alone; they follow at the next step.
void SFXSoftbody::Relax() {
  ramp_ = kRelaxedRamp;
  for (POINT& point : points_) point.velocity = Vec2();
  for (auto& force : forces_) force->Reset();
  for (auto& force : clickForces_) force->Reset();

  std::vector<const POINT*> placed;
  auto isPlaced = [&placed](const POINT* point) {
    return std::find(placed.begin(), placed.end(), point) != placed.end();
  };
  for (SPRING& spring : springs_) {
    // Only springs with exactly one pinned end start the placing. A free point tied to several
    // pins ends where the last of those springs puts it.
    if (spring.first->pinned == spring.second->pinned) continue;
    POINT* fixed = spring.first->pinned ? spring.first : spring.second;
    POINT* free = spring.first->pinned ? spring.second : spring.first;
    const Vec2 d = free->position - fixed->position;
    const float length = std::sqrt(SquaredLength(d));
    if (length > 0.0f) free->position = fixed->position + d * (spring.restLength / length);
    placed.push_back(free);
  }
  // Without a pin there is nothing to start from, and the points stay where they are.
  if (placed.empty()) return;
  bool settled = true;
  bool placedAny = true;
  // Another pass runs only if the last one placed a point and also met a spring with nothing left
  // to place. Each point is placed at most once here, so the loop ends.
  while (settled && placedAny) {
    settled = false;
    placedAny = false;
    for (SPRING& spring : springs_) {
      POINT* first = spring.first;
      POINT* second = spring.second;
      if (first->pinned && second->pinned) continue;
      const Vec2 d = second->position - first->position;
      const float length = std::sqrt(SquaredLength(d));
      if (length <= 0.0f) continue;
      const Vec2 n = d * (1.0f / length);
      if (!first->pinned && !isPlaced(first)) {
        first->position = second->position - n * spring.restLength;
        placed.push_back(first);
        placedAny = true;
      } else if (!second->pinned && !isPlaced(second)) {
        second->position = first->position + n * spring.restLength;
        placed.push_back(second);
        placedAny = true;
      } else {
        settled = true;
      }
    }
  }
}

// Poking again during a click restarts its full time. Without click forces the counter stays
// untouched.
void SFXSoftbody::Poke() {
  if (!clickForces_.empty()) clickCounter_.remaining = clickCounter_.duration;
}

// ---- queries ----

SFXSoftbody::POINT* SFXSoftbody::GetPoint(int column, int row) const {
  // Null beyond the border lets callers ask for neighbours without checking first. The test for an
  // empty grid is needed because Clear keeps the old column and row counts.
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_ || grid_.empty()) return nullptr;
  return grid_[static_cast<size_t>(column + row * columns_)];
}

// This is the corner of the undeformed body; motion, tilt and scale do not enter into it.
Vec2 SFXSoftbody::GetTopLeft() const {
  if (IsLocal()) return position_;
  return position_ + Vec2(-kPlacedAnchorX * nativeSize_.x, -kPlacedAnchorY * nativeSize_.y);
}

Vec2 SFXSoftbody::GetFirstPoint() const {
  if (points_.empty()) return Vec2();
  return Scaled(points_.front().position * scale_, scaleVector_);
}

Vec2 SFXSoftbody::GetSpan() const {
  if (points_.empty()) return Vec2();
  return points_.back().position - points_.front().position;
}

// The same mapping as PixelTransform, short of origin, view scale and pixels, so that hits and
// debug lines match the drawn mesh.
Vec2 SFXSoftbody::ToPlaced(const Vec2& point) const { return Scaled(point * scale_, scaleVector_) + position_; }

void SFXSoftbody::GetBounds(Vec2* min, Vec2* max) const {
  *min = ToPlaced(boundsMin_);
  *max = ToPlaced(boundsMax_);
}

bool SFXSoftbody::HitTest(const Vec2& point) const {
  // A ribbon has no cells, so it is never hit.
  if (!built_ || columns_ < 2 || rows_ < 2) return false;
  Vec2 min, max;
  GetBounds(&min, &max);
  if (point.x < min.x || point.y < min.y || point.x > max.x || point.y > max.y) return false;
  // Cell by cell, as the mesh is drawn: a body that bends (a rope sagging between its ends, a
  // flag billowing) leaves the quadrilateral of its corners.
  for (int c = 0; c + 1 < columns_; ++c) {
    for (int r = 0; r + 1 < rows_; ++r) {
      const Vec2 cell[] = {
          ToPlaced(GetPoint(c, r)->position),
          ToPlaced(GetPoint(c + 1, r)->position),
          ToPlaced(GetPoint(c + 1, r + 1)->position),
          ToPlaced(GetPoint(c, r + 1)->position),
      };
      if (math::PointInPolygon(point, cell, 4)) return true;
    }
  }
  return false;
}

void SFXSoftbody::ReleaseTexture() { sprite_.UnloadTexture(); }

// ---- drawing ----

void SFXSoftbody::PixelTransform(const Vec2& origin, float scale, Vec2* pixelScale, Vec2* offset) const {
  const float width = static_cast<float>(g_screen.width);
  const float height = static_cast<float>(g_screen.height);
  *pixelScale = Vec2(scale * scale_ * scaleVector_.x * width, scale * height * scaleVector_.y * scale_);
  const Vec2 moved = (position_ - origin) * scale;
  *offset = Vec2(moved.x * width + static_cast<float>(g_screen.drawOffsetX),
                 moved.y * height + static_cast<float>(g_screen.drawOffsetY));
}

void SFXSoftbody::Render(const Vec2& origin, float scale) {
  if (!built_ || !Graphics::Instance()) return;
  // A single column or row has to go to the ribbon, since RenderMesh divides by the counts less
  // one.
  if (columns_ == 1 || rows_ == 1) {
    RenderRibbon(origin, scale);
  } else {
    RenderMesh(origin, scale);
  }
}

void SFXSoftbody::RenderMesh(const Vec2& origin, float scale) {
  Vec2 pixelScale, offset;
  PixelTransform(origin, scale, &pixelScale, &offset);
  Vec2 uv1 = sprite_.GetUV1();
  Vec2 uv2 = sprite_.GetUV2();
  if (flipped_) std::swap(uv1.x, uv2.x);
  ScreenVertex* vertices = GetScratchVertices();
  int count = 0;
  // Vertices go in row by row, so a point's index is row times columns plus column, as the
  // triangles below assume.
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < columns_; ++c) {
      const POINT* point = GetPoint(c, r);
      ScreenVertex& vertex = vertices[count++];
      vertex.x = pixelScale.x * point->position.x + offset.x;
      vertex.y = pixelScale.y * point->position.y + offset.y;
      vertex.z = 0.0f;
      vertex.rhw = 1.0f;
      vertex.colour = colour_;
      vertex.u = uv1.x + static_cast<float>(c) / static_cast<float>(columns_ - 1) * (uv2.x - uv1.x);
      vertex.v = uv1.y + static_cast<float>(r) / static_cast<float>(rows_ - 1) * (uv2.y - uv1.y);
    }
  }
  uint16_t* indices = GetScratchIndices();
  int indexCount = 0;
  auto triangle = [&](int a, int b, int c) {
    // When overlap is forbidden, ClampToNeighbours keeps the points in order and the test is
    // skipped.
    if (!noOverlap_) {
      const ScreenVertex& A = vertices[a];
      const ScreenVertex& B = vertices[b];
      const ScreenVertex& C = vertices[c];
      // A cell folded over by the physics is turned back to face the viewer.
      if ((B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x) < 0.0f) std::swap(b, c);
    }
    indices[indexCount++] = static_cast<uint16_t>(a);
    indices[indexCount++] = static_cast<uint16_t>(b);
    indices[indexCount++] = static_cast<uint16_t>(c);
  };
  const int C = columns_;
  // The bottom row of cells goes first, so where the body folds over itself the upper rows are
  // drawn on top.
  for (int r = rows_ - 2; r >= 0; --r) {
    for (int c = 0; c + 1 < columns_; ++c) {
      // The two triangles share the diagonal from top left to bottom right: with 3 columns the
      // first cell gives 0, 4, 3 and 0, 1, 4.
      triangle(r * C + c, (r + 1) * C + c + 1, (r + 1) * C + c);
      triangle(r * C + c, r * C + c + 1, (r + 1) * C + c + 1);
    }
  }
  DrawScratch(count, indexCount);
}

void SFXSoftbody::RenderRibbon(const Vec2& origin, float scale) {
  Vec2 pixelScale, offset;
  PixelTransform(origin, scale, &pixelScale, &offset);
  const bool vertical = columns_ == 1;
  const int n = vertical ? rows_ : columns_;
  // The thickness comes from the image size across the ribbon. The stretch by scaleVector_ is
  // applied to the points alone, so it bends the line without thickening it.
  const float halfWidth = 0.5f * (vertical ? nativeSize_.x : nativeSize_.y);
  Vec2 uv1 = sprite_.GetUV1();
  Vec2 uv2 = sprite_.GetUV2();
  if (flipped_) std::swap(uv1.x, uv2.x);
  auto along = [&](int i) { return vertical ? GetPoint(0, i) : GetPoint(i, 0); };
  ScreenVertex* vertices = GetScratchVertices();
  for (int i = 0; i < n; ++i) {
    const Vec2 p = Scaled(along(i)->position, scaleVector_);
    // The last point takes its direction towards the first.
    const Vec2 q = Scaled(along((i + 1) % n)->position, scaleVector_);
    const Vec2 d = q - p;
    const float length = std::sqrt(SquaredLength(d));
    // Two points in the same place give no direction; the zero normal lets the pair of vertices
    // fall together instead of dividing by zero.
    const Vec2 normal = length > 0.0f ? Vec2(-d.y / length, d.x / length) : Vec2();
    const float t = static_cast<float>(i) / static_cast<float>(n);
    const Vec2 sides[] = {p + normal * halfWidth, p - normal * halfWidth};
    for (int side = 0; side < 2; ++side) {
      ScreenVertex& vertex = vertices[2 * i + side];
      vertex.x = scale * scale_ * static_cast<float>(g_screen.width) * sides[side].x + offset.x;
      vertex.y = scale * scale_ * static_cast<float>(g_screen.height) * sides[side].y + offset.y;
      vertex.z = 0.0f;
      vertex.rhw = 1.0f;
      vertex.colour = colour_;
      if (vertical) {
        vertex.u = side == 0 ? uv1.x : uv2.x;
        vertex.v = uv1.y + t * (uv2.y - uv1.y);
      } else {
        vertex.u = uv1.x + t * (uv2.x - uv1.x);
        vertex.v = side == 0 ? uv1.y : uv2.y;
      }
    }
  }
  uint16_t* indices = GetScratchIndices();
  int indexCount = 0;
  for (int i = 0; i + 1 < n; ++i) {
    // Each stretch between two points is two triangles over their vertex pairs: the first is 0, 1,
    // 3 and 0, 3, 2.
    for (int index : {2 * i, 2 * i + 1, 2 * i + 3, 2 * i, 2 * i + 3, 2 * i + 2}) {
      indices[indexCount++] = static_cast<uint16_t>(index);
    }
  }
  DrawScratch(2 * n, indexCount);
}

void SFXSoftbody::DrawScratch(int vertexCount, int indexCount) {
  Graphics* graphics = Graphics::Instance();
  // Additive blending is undone after the draw so that it does not carry over to whatever is drawn
  // next.
  if (additive_) graphics->SetAdditive(true);
  sprite_.BindTexture();
  graphics->DrawIndexedVertices(GetScratchVertices(), vertexCount, GetScratchIndices(), indexCount,
                                kPrimitiveTriangles);
  if (additive_) graphics->ResetBlend();
}

void SFXSoftbody::RenderDebug(const Vec2& origin, float scale) {
  if (!built_) return;
  dd::DDMan& debug = dd::DDMan::Instance();
  auto drawn = [&](const Vec2& p) { return (ToPlaced(p) - origin) * scale; };
  // Dividing by the screen size turns the pixel length into normalised units, so the stroke keeps
  // its pixel length at any resolution.
  const Vec2 reach(kDebugCrossPixels * scale_ * g_screen.inverseWidth, kDebugCrossPixels * scale_ * g_screen.inverseHeight);
  for (const POINT& point : points_) {
    const Vec2 at = drawn(point.position);
    debug.AddLine2D(at - reach, at + reach, kDebugPointColour, false);
  }
  for (const SPRING& spring : springs_) {
    debug.AddLine2D(drawn(spring.first->position), drawn(spring.second->position), kDebugSpringColour, false);
  }
  debug.AddBox2D(drawn(boundsMin_), drawn(boundsMax_), kDebugBoundsColour, false);
}

}  // namespace vfx
