/*
 * Runs an effect of drops that fall from one point towards another, speeding up as they go, then
 * splash where they land. Update spawns drops on a timer and hands each active one to Fall or,
 * once landed, to Splash, which frees its slot for a later drop. Render draws the particles and
 * gathers the drop and splash images into two shared queues, so that each image goes out in
 * batches. It also stores the scaled image sizes, which Fall and GetBounds use afterwards. A
 * background scene element wraps the effect and forwards updating, drawing, reading and writing to
 * it.
 */
#include "vfx/effects/vfx_drops.h"

#include <algorithm>
#include <cmath>

#include "core/random.h"
#include "graphics/dd_man.h"
#include "graphics/graphics.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "ui/sprite_set.h"
#include "vfx/particles/particle_group.h"
#include "vfx/particles/particle_system.h"
#include "vfx/vfx_drop.h"

namespace vfx {
namespace {

constexpr const char* kDropDefaultName = "VFXDrop";
// With neither end given, a drop falls one unit straight down along x = 0.5.
const Vec2 kDropDefaultFrom(0.5f, 0.0f);
const Vec2 kDropDefaultTo(0.5f, 1.0f);
// A path this short has no direction of its own: the drops fall straight down.
constexpr float kDropShortestPath = 0.0001f;
constexpr float kDropDebugRadiusPixels = 5.0f;
constexpr uint32_t kDropDebugPath = 0xC800FF00u;
constexpr uint32_t kDropDebugWiggle = 0x6400FF00u;
// Quads go into the renderer's scratch vertices; a batch is drawn before the next would not fit.
constexpr int kDropQuadVertices = 6;

// One image drawn at a place, at a time of its animation.
struct DropQuad {
  Vec2 topLeft;
  float frameTime;
};

// The drops' draw queues, shared by every drop effect and emptied by each draw.
std::vector<DropQuad>& DropImageQueue() {
  // Emptying a vector keeps its memory, so later frames seldom need to allocate. The queue must be
  // empty between draws, as its entries do not say which effect they belong to.
  static std::vector<DropQuad> queue;
  return queue;
}
std::vector<DropQuad>& SplashImageQueue() {
  static std::vector<DropQuad> queue;
  return queue;
}

// Returns null for an empty name as well as for a failed load, so callers need only test the
// pointer to know whether there are particles.
std::unique_ptr<part2d::Part2DSystem> LoadDropSystem(const std::string& file) {
  if (file.empty()) return nullptr;
  auto system = std::make_unique<part2d::Part2DSystem>();
  if (!system->Load(file)) return nullptr;
  return system;
}

// Draws the queue's entries with the image, which must be a sprite-set image, and empties it.
void DrawDropQueue(std::vector<DropQuad>& queue, const ui::UISprite& image, const Vec2& size) {
  const ui::SpriteInstance* set = image.GetInstance();
  Graphics* graphics = Graphics::Instance();
  // Even when nothing can be drawn the queue is emptied; entries left behind would be drawn by the
  // next effect with its own image.
  if (!set || !graphics || queue.empty()) {
    queue.clear();
    return;
  }
  if (image.IsAdditive()) graphics->SetAdditive(true);
  ScreenVertex* vertices = GetScratchVertices();
  int count = 0;
  for (const DropQuad& quad : queue) {
    // Flushes before the quad that would overflow. If the buffer held 100 vertices, 96 would be
    // drawn and the next quad would start again at 0.
    if (count + kDropQuadVertices > kScratchVertexCount) {
      graphics->SetTexture(0, set->GetImage());
      graphics->DrawVertices(vertices, count, kPrimitiveTriangles);
      count = 0;
    }
    Vec2 uv1;
    Vec2 uv2;
    // Frame rate times elapsed time, cut to a whole number, picks the frame: at 10 frames a second
    // a time of 0.25 gives frame 2.
    set->GetFrameUV(math::TruncateToInt(static_cast<float>(set->GetFrameRate()) * quad.frameTime), &uv1, &uv2);
    count += MakeQuad(quad.topLeft, size, uv1, uv2, image.GetColour(), vertices + count);
  }
  // Draws the last, usually partly filled batch, which the flush inside the loop never reaches.
  graphics->SetTexture(0, set->GetImage());
  graphics->DrawVertices(vertices, count, kPrimitiveTriangles);
  if (image.IsAdditive()) graphics->ResetBlend();
  queue.clear();
}

std::unique_ptr<background::BGElement> MakeDropElement(background::BGScene* scene) {
  return std::make_unique<background::BGDropFX>(scene);
}

}  // namespace

VFXDrops::VFXDrops() : SFXSet(0) {}

VFXDrops::~VFXDrops() = default;

void VFXDrops::SetVisuals(const std::string& dropImage, const std::string& splashImage,
                          const std::string& dropParticles, const std::string& splashParticles) {
  dropImageName_ = dropImage;
  splashImageName_ = splashImage;
  dropImage_.Load(dropImage, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  splashImage_.Load(splashImage, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  dropParticles_ = dropParticles;
  splashParticles_ = splashParticles;
  // Zeroed first so that the size of an earlier image cannot carry over.
  dropSize_ = Vec2();
  splashSize_ = Vec2();
  dropImage_.GetNativeSize(&dropSize_, 1.0f);
  splashImage_.GetNativeSize(&splashSize_, 1.0f);
  // Fall and GetBounds need a drawn size before the first Render has supplied one, so scale 1 is
  // assumed until then.
  dropDrawnSize_ = dropSize_;
  splashDrawnSize_ = splashSize_;
  trail_ = LoadDropSystem(dropParticles);
  splashPrototype_ = LoadDropSystem(splashParticles);
  spawnTimer_ = 0.0f;
  extraDelay_ = 0.0f;
}

// Takes the end before the start. An acceleration or frequency that is not positive leaves the
// current value in place.
void VFXDrops::SetPath(const Vec2& to, const Vec2& from, float acceleration, float frequency) {
  from_ = from;
  to_ = to;
  if (acceleration > 0.0f) acceleration_ = acceleration;
  if (frequency > 0.0f) frequency_ = frequency;
  const Vec2 path = to - from;
  const float length = path.Length();
  // Unit length keeps a drop's speed independent of the path's length: a path of (0.3, 0.4) is 0.5
  // long and gives (0.6, 0.8).
  direction_ = length > kDropShortestPath ? path * (1.0f / length) : Vec2(0.0f, 1.0f);
}

void VFXDrops::Read(const luaplus::LuaObject& table) {
  name_ = script::GetString(table, "VFXName", kDropDefaultName);
  SetVisuals(script::GetString(table, "DropSprite", ""), script::GetString(table, "SplashSprite", ""),
             script::GetString(table, "DropPart", ""), script::GetString(table, "SplashPart", ""));
  SetPath(script::GetVec2(table, "To", kDropDefaultTo), script::GetVec2(table, "From", kDropDefaultFrom),
          script::GetFloat(table, "Acceleration", 1.0f), script::GetFloat(table, "Frequency", 1.0f));
  randomDelay_ = script::GetFloat(table, "RandomDelay", 0.0f);
  wiggle_ = script::GetVec2(table, "WiggleZone", Vec2());
}

void VFXDrops::Write(WriteLua& writer) const {
  writer.WriteString("VFXName", name_);
  // Optional keys are written only when they are in use; Read puts its default in place of a
  // missing one.
  if (dropImage_.HasImage()) writer.WriteString("DropSprite", dropImageName_);
  if (splashImage_.HasImage()) writer.WriteString("SplashSprite", splashImageName_);
  if (!dropParticles_.empty()) writer.WriteString("DropPart", dropParticles_);
  if (!splashParticles_.empty()) writer.WriteString("SplashPart", splashParticles_);
  writer.WriteVec2("From", from_);
  writer.WriteVec2("To", to_);
  writer.WriteFloat("Acceleration", acceleration_);
  writer.WriteFloat("Frequency", frequency_);
  if (randomDelay_ > 0.0f) writer.WriteFloat("RandomDelay", randomDelay_);
  if (wiggle_.x > 0.0f || wiggle_.y > 0.0f) writer.WriteVec2("WiggleZone", wiggle_);
}

// Copies the settings, not the drops in flight. The images and particle systems are loaded again
// from their names, so each effect owns its own, and SetVisuals restarts the spawn timer.
void VFXDrops::CopyFrom(const VFXDrops& other) {
  name_ = other.name_;
  SetVisuals(other.dropImageName_, other.splashImageName_, other.dropParticles_, other.splashParticles_);
  SetPath(other.to_, other.from_, other.acceleration_, other.frequency_);
  wiggle_ = other.wiggle_;
  randomDelay_ = other.randomDelay_;
}

void VFXDrops::ClearDrops() {
  // The slots stay in the vector with their splash systems, ready for AllocDrop to hand out again.
  for (DROP& drop : drops_) drop.active = false;
  activeCount_ = 0;
}

void VFXDrops::GetBounds(Vec2* topLeft, Vec2* bottomRight) const {
  // Images are centred on their drop, so they reach half their size beyond the path. A path from
  // (0.5, 0) to (0.5, 1) with a wiggle of (0.1, 0) and images 0.04 square spans x 0.38 to 0.62 and
  // y -0.02 to 1.02.
  const Vec2 reach(std::max(dropDrawnSize_.x, splashDrawnSize_.x) * 0.5f,
                   std::max(dropDrawnSize_.y, splashDrawnSize_.y) * 0.5f);
  *topLeft = Vec2(std::min(from_.x, to_.x), std::min(from_.y, to_.y)) - wiggle_ - reach;
  *bottomRight = Vec2(std::max(from_.x, to_.x), std::max(from_.y, to_.y)) + wiggle_ + reach;
}

// Reuses a free slot when an active drop is wanted and one exists, which saves cloning the splash
// system; otherwise appends a slot. Returns an index because growing the vector can move the
// drops, so a reference taken before another call may dangle. activeCount_ must match the number
// of active slots, or free ones are missed.
int VFXDrops::AllocDrop(bool active) {
  if (active && activeCount_ < static_cast<int>(drops_.size())) {
    for (size_t i = 0; i < drops_.size(); ++i) {
      if (drops_[i].active) continue;
      drops_[i].active = true;
      ++activeCount_;
      return static_cast<int>(i);
    }
  }
  DROP drop;
  if (splashPrototype_) drop.splash = part2d::Part2DSystem::Clone(*splashPrototype_);
  drop.active = active;
  if (active) ++activeCount_;
  drops_.push_back(std::move(drop));
  return static_cast<int>(drops_.size()) - 1;
}

// Without a splash animation the splash phase still lasts 1, so a landed drop holds its slot at
// least that long.
float VFXDrops::SplashTime() const {
  const ui::SpriteInstance* set = splashImage_.GetInstance();
  return set ? set->GetDuration() : 1.0f;
}

void VFXDrops::Spawn() {
  bool spawned = false;
  Random& random = Random::Instance();
  // Despite its name, frequency_ is the time between drops. At 1 with no extra delay, a timer of
  // 2.5 spawns two drops and keeps 0.5 for later calls, so a long frame loses none.
  while (extraDelay_ + frequency_ < spawnTimer_) {
    DROP& drop = drops_[static_cast<size_t>(AllocDrop(true))];
    // One offset shifts both start and target, so every path stays parallel to the main one and
    // direction_ holds for all drops.
    const Vec2 offset(wiggle_.x > 0.0f ? random.RangeFloat(-wiggle_.x, wiggle_.x) : 0.0f,
                      wiggle_.y > 0.0f ? random.RangeFloat(-wiggle_.y, wiggle_.y) : 0.0f);
    drop.position = drop.start = from_ + offset;
    drop.target = to_ + offset;
    drop.direction = direction_;
    drop.speed = 0.0f;
    drop.acceleration = acceleration_;
    drop.frameTime = 0.0f;
    drop.frameRuns = 0;
    drop.splashTimer = math::Counter(SplashTime());
    drop.landed = false;
    spawnTimer_ -= frequency_;
    spawned = true;
  }
  // The extra delay is never taken off the timer, so it only makes a drop late against a steady
  // beat and does not add up over time.
  if (spawned) extraDelay_ = randomDelay_ > 0.0f ? random.RangeFloat(0.0f, randomDelay_) : 0.0f;
}

void VFXDrops::Fall(DROP& drop, float dt) {
  if (const ui::SpriteInstance* set = dropImage_.GetInstance()) {
    set->Advance(&drop.frameRuns, &drop.frameTime, dt, dropImage_.GetLoop());
  }
  // Emits over the image's rectangle, centred on where the drop was before this step.
  if (trail_) trail_->Emit(dt, drop.position - dropDrawnSize_ * 0.5f, dropDrawnSize_, true);
  const Vec2 before = drop.target - drop.position;
  // Speed is raised before the move, so a drop starting at rest moves in its first step:
  // acceleration 1 and dt 0.1 give speed 0.1 and a move of 0.01.
  drop.speed += dt * drop.acceleration;
  drop.position += drop.direction * (dt * drop.speed);
  const Vec2 after = drop.target - drop.position;
  // The drop lands once a step leaves it farther from the target than before. With 0.1 to go, a
  // step of 0.15 ends 0.05 away and still counts as falling; the next step lands it. Equal
  // distances must not land it, or a dt of 0 would.
  if (Vec2::Dot(before, before) >= Vec2::Dot(after, after)) return;
  // The step carried the drop past its target: it lands exactly there.
  drop.position = drop.target;
  drop.frameTime = 0.0f;
  drop.frameRuns = 0;
  drop.landed = true;
  if (!drop.splash) return;
  for (int g = 0; g < drop.splash->GetGroupCount(); ++g) {
    part2d::Part2DGroup* group = drop.splash->GetGroup(g);
    // Spawns as many particles as the group can hold, all at once, for a single burst at the
    // landing point.
    for (int i = 0; i < group->GetCapacity(); ++i) group->SpawnParticle(drop.position);
  }
}

void VFXDrops::Splash(DROP& drop, float dt) {
  if (!drop.splashTimer.IsDone()) {
    drop.splashTimer.Update(dt);
    const ui::SpriteInstance* set = splashImage_.GetInstance();
    // Checked again after the update: the step that ends the timer leaves the animation where it
    // was.
    if (!drop.splashTimer.IsDone() && set) set->Advance(&drop.frameRuns, &drop.frameTime, dt, splashImage_.GetLoop());
  }
  if (drop.splash) drop.splash->Update(dt);
  // The slot is held until both the timer and the particles have finished, whichever takes longer.
  if (!drop.splashTimer.IsDone() || (drop.splash && drop.splash->HasLiveParticles())) return;
  drop.active = false;
  if (drop.splash) drop.splash->Reset();
  --activeCount_;
}

void VFXDrops::Update(float dt) {
  spawnTimer_ += dt;
  // Spawn's loop ends only because each drop takes frequency_ off the timer; at zero it would
  // never stop.
  if (frequency_ > 0.0f) Spawn();
  for (DROP& drop : drops_) {
    if (!drop.active) continue;
    if (drop.landed) {
      Splash(drop, dt);
    } else {
      Fall(drop, dt);
    }
  }
  // The trail is one system shared by all drops, so it is updated once, after each falling drop
  // has emitted into it.
  if (trail_) trail_->Update(dt);
}

void VFXDrops::Render(const Vec2& origin, float scale) {
  dropDrawnSize_ = dropSize_ * scale;
  splashDrawnSize_ = splashSize_ * scale;
  if (trail_) trail_->Render(origin, scale);
  std::vector<DropQuad>& drops = DropImageQueue();
  std::vector<DropQuad>& splashes = SplashImageQueue();
  for (DROP& drop : drops_) {
    if (!drop.active) continue;
    if (!drop.landed) {
      if (dropImage_.HasImage()) drops.push_back({drop.position - origin - dropDrawnSize_ * 0.5f, drop.frameTime});
      continue;
    }
    if (drop.splash) drop.splash->Render(origin, scale);
    // Particles may outlive the timer, so the image stops while they play on.
    if (!drop.splashTimer.IsDone() && splashImage_.HasImage()) {
      splashes.push_back({drop.target - origin - splashDrawnSize_ * 0.5f, drop.frameTime});
    }
  }
  DrawDropQueue(drops, dropImage_, dropDrawnSize_);
  DrawDropQueue(splashes, splashImage_, splashDrawnSize_);
}

void VFXDrops::RenderDebug(const Vec2& origin) {
  dd::DDMan& debug = dd::DDMan::Instance();
  // Turns pixels into screen-width units: 5 pixels on a screen 1000 wide are 0.005.
  const float radius = kDropDebugRadiusPixels / static_cast<float>(g_screen.width);
  debug.AddCircle2D(from_ - origin, radius, kDropDebugPath, false, Vec2(1.0f, 1.0f));
  debug.AddLine2D(from_ - origin, to_ - origin, kDropDebugPath, false);
  if (wiggle_.x <= 0.0f && wiggle_.y <= 0.0f) return;
  debug.AddBox2D(from_ - wiggle_ - origin, from_ + wiggle_ - origin, kDropDebugWiggle, false);
  debug.AddBox2D(to_ - wiggle_ - origin, to_ + wiggle_ - origin, kDropDebugWiggle, false);
}

void InstallDropElement() { InstallDropElementCreator(&MakeDropElement); }

}  // namespace vfx

namespace background {

BGDropFX::BGDropFX(BGScene* scene) : BGElement(scene) { MakeCustom(vfx::kDropComponentName); }

BGDropFX::~BGDropFX() = default;

void BGDropFX::Render(Vec2 camera, float zoom) { drops_.Render(camera, zoom); }

void BGDropFX::RenderDebug(Vec2 camera, float zoom) {
  BGElement::RenderDebug(camera, zoom);
  drops_.RenderDebug(camera);
}

void BGDropFX::Update(float dt) { drops_.Update(dt); }

void BGDropFX::Read(const luaplus::LuaObject& table) {
  BGElement::Read(table);
  drops_.Read(table);
}

void BGDropFX::Write(WriteLua& writer) const {
  BGElement::Write(writer);
  drops_.Write(writer);
}

void BGDropFX::UpdateRadius() {
  Vec2 topLeft;
  Vec2 bottomRight;
  drops_.GetBounds(&topLeft, &bottomRight);
  // The element's place and size are derived from the drop path, overwriting what they held, and
  // are set before the base call so that it sees the new values.
  pos_ = topLeft;
  size_ = bottomRight - topLeft;
  BGElement::UpdateRadius();
}

void BGDropFX::CopyFrom(const BGElement& other) {
  BGElement::CopyFrom(other);
  // An element of another kind passes on only its base part; the drop settings here stay as they
  // are.
  if (const auto* drop = dynamic_cast<const BGDropFX*>(&other)) drops_.CopyFrom(drop->drops_);
}

}  // namespace background
