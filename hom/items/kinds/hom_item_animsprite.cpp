/*
 * Keeps a group of small moving pictures on a room's layout. An item reads its settings from a Lua
 * table, loads the layout the settings name and puts objects on randomly chosen waypoints; the
 * objects then alternate between resting and travelling. The base object runs that cycle with its
 * bobbing, trail and turning, an optional behaviour may take over single steps, and the sprite and
 * biped objects supply size, hit box and drawing. Objects refer back to their item for settings,
 * targets and water, so they must not outlive it.
 */
#include "hom/items/kinds/hom_item_animsprite.h"

#include <algorithm>
#include <cmath>

#include "core/disk_path.h"
#include "core/geometry.h"
#include "core/random.h"
#include "core/string_utils.h"
#include "graphics/dd_man.h"
#include "graphics/screen.h"
#include "hom/effects/hom_water_fx.h"
#include "hom/items/hom_item_factory.h"
#include "hom/minigame/hom_layout.h"
#include "hom/rooms/hom_room.h"
#include "script/scripthelper.h"
#include "script/state_cache.h"
#include "ui/input/mouse_manager.h"

namespace hom {
namespace {

// The bob phase is kept in degrees and converted only for the sine: 90 becomes 1.5705.
constexpr float kAnimSpriteDegreesToRadians = 0.01745f;
// Measured to each side of the position, so the debug box is one and a half times the object's
// size.
constexpr float kAnimSpriteDebugReach = 0.75f;
constexpr float kAnimSpriteTargetBoxPixels = 2.0f;
constexpr uint32_t kAnimSpriteDebugLineColour = 0xFFFFFFFFu;

// The screen's size in pixels: speeds and amplitudes of the data file are screen pixels.
Vec2 AnimSpriteScreenPixels() {
  // Travel and Bob divide by this size, so before a screen exists the room's reference size stands
  // in and keeps the divisor from being zero.
  if (g_screen.width == 0 || g_screen.height == 0) {
    return Vec2(static_cast<float>(HOMRoom::kReferenceWidth), static_cast<float>(HOMRoom::kReferenceHeight));
  }
  return Vec2(static_cast<float>(g_screen.width), static_cast<float>(g_screen.height));
}

// The slash separates too, so an entry cannot carry a folder: "a/b" names two pictures.
std::vector<std::string> SplitAnimSpriteImages(const std::string& text) { return Tokenize(text, ",;/|", true); }

// Starts from a fresh settings object and passes each field's own default as the fallback, so a
// key the table lacks does not keep a value from a table read earlier.
HOMAnimSpriteSettings ReadAnimSpriteSettings(const luaplus::LuaObject& table) {
  HOMAnimSpriteSettings s;
  s.Layout = script::GetString(table, "Layout", s.Layout);
  s.IdlePostcat = script::GetString(table, "IdlePostcat", s.IdlePostcat);
  s.MovePostcat = script::GetString(table, "MovePostcat", s.MovePostcat);
  s.Type = script::GetString(table, "Type", s.Type);
  s.Behaviour = script::GetString(table, "Behaviour", s.Behaviour);
  s.MoveSpeed = script::GetFloat(table, "MoveSpeed", s.MoveSpeed);
  s.BobSpeed = script::GetFloat(table, "BobSpeed", s.BobSpeed);
  s.BobAmplitude = script::GetFloat(table, "BobAmplitude", s.BobAmplitude);
  s.RotateSpeed = script::GetFloat(table, "RotateSpeed", s.RotateSpeed);
  s.IdleTime = script::GetFloat(table, "IdleTime", s.IdleTime);
  s.TrailTime = script::GetFloat(table, "TrailTime", s.TrailTime);
  s.TrailDuration = script::GetFloat(table, "TrailDuration", s.TrailDuration);
  s.TrailTransparency = script::GetFloat(table, "TrailTransparency", s.TrailTransparency);
  s.TrailCount = script::GetInt(table, "TrailCount", s.TrailCount);
  s.ObjectCount = script::GetInt(table, "ObjectCount", s.ObjectCount);
  s.IsAdditive = script::GetBool(table, "IsAdditive", s.IsAdditive);
  s.ReverseFlip = script::GetBool(table, "ReverseFlip", s.ReverseFlip);
  s.ClickThru = script::GetBool(table, "ClickThru", s.ClickThru);
  s.CanRotate = script::GetBool(table, "CanRotate", s.CanRotate);
  s.AvoidVolumes = script::GetBool(table, "AvoidVolumes", s.AvoidVolumes);
  s.DisturbWater = script::GetBool(table, "DisturbWater", s.DisturbWater);
  s.Images = SplitAnimSpriteImages(script::GetString(table, "Image", ""));
  return s;
}

}  // namespace

// "Biped" and "BIPED" match as well; with any other text, also an empty one, MakeObject makes
// sprite objects.
bool HOMAnimSpriteSettings::IsBiped() const { return ToLower(Type) == "biped"; }

// ---- the item ----

HOMItemAnimSprite::BehaviorFactoryType& HOMItemAnimSprite::BehaviorFactory() {
  // Built on the first call, so a behaviour can be registered during static initialisation
  // whatever the order of the source files.
  static BehaviorFactoryType factory;
  return factory;
}

HOMItemAnimSprite::HOMItemAnimSprite(HOMRoom* room) : HOMItem(room) {}

HOMItemAnimSprite::~HOMItemAnimSprite() { ClearObjects(); }

void HOMItemAnimSprite::Init(const std::string& name, const std::string& image, int x, int y, int width, int height,
                             int layer, const std::string& params) {
  HOMItem::Init(name, image, x, y, width, height, layer, params);
  // A preview load ends after the base Init, without the image step.
  if (!IsPreviewLoad()) SetImageFromInit(name, image, params);
}

// The name selects the settings script as well as the item's image. The old objects go first
// because they read the item's settings as they run; if the script cannot be read, the item is
// left with no objects while settings_ keeps its former values.
void HOMItemAnimSprite::SetImage(const std::string& name) {
  HOMItem::SetImage(name);
  ClearObjects();
  if (ReadSettings(name)) MakeObjects();
}

bool HOMItemAnimSprite::ReadSettings(const std::string& name) {
  // The name serves twice: "crab" reads anim/crab.lua and expects a global table called crab in
  // it.
  const std::string path = "anim/" + name + ".lua";
  // The name comes from room data: it may not lead out of the game's folder.
  if (name.empty() || !IsSafeRelativePath(path)) return false;
  script::StateCache& cache = script::StateCache::Instance();
  script::LuaState* lua = cache.GetState(path);
  if (!lua) return false;
  bool read = false;
  {
    // The inner braces end the table handle's life before its Lua state is released below.
    const luaplus::LuaObject table = script::GetGlobal(lua, name.c_str());
    if (table.IsTable()) {
      settings_ = ReadAnimSpriteSettings(table);
      read = true;
    }
  }
  // Also reached when the global is not a table, so each state obtained above is released once.
  cache.Release(lua);
  return read;
}

void HOMItemAnimSprite::MakeObjects() {
  // Without a layout there are no waypoints to stand on, so no object is made.
  if (settings_.Layout.empty()) return;
  auto layout = std::make_unique<HOMLayout>(room_, OwnsRoom::kNo);
  layout->Load("layouts/" + settings_.Layout + ".lua");
  layout_ = std::move(layout);
  // A copy of the pointers only: erasing from it marks a waypoint as taken, while the layout keeps
  // the waypoint. With an ObjectCount of 5 and 3 waypoints the loop ends at 3 objects.
  std::vector<HOMLayoutWaypoint*> free = layout_->GetWaypoints();
  // Each object takes a waypoint of its own, so no two start on one.
  while (static_cast<int>(objects_.size()) < settings_.ObjectCount && !free.empty()) {
    const size_t index = static_cast<size_t>(CRand()) % free.size();
    std::unique_ptr<HOMAnimSpriteObject> object = MakeObject();
    // Placing comes before storing and also sets the object's size, which PickTarget needs later.
    object->Place(free[index]->GetPos());
    objects_.push_back(std::move(object));
    free.erase(free.begin() + static_cast<std::ptrdiff_t>(index));
  }
}

std::unique_ptr<HOMAnimSpriteObject> HOMItemAnimSprite::MakeObject() {
  if (settings_.IsBiped()) return std::make_unique<HOMAnimSpriteBipedObject>(*this);
  return std::make_unique<HOMAnimSpriteSpriteObject>(*this);
}

// Objects go before the layout, since their behaviours are handed a pointer to it when they pick
// targets.
void HOMItemAnimSprite::ClearObjects() {
  objects_.clear();
  layout_.reset();
}

// Destroys the previous layout. Objects hold their target as a plain point, not as a waypoint, so
// one already under way carries on to it.
void HOMItemAnimSprite::SetLayout(std::unique_ptr<HOMLayout> layout) { layout_ = std::move(layout); }

void HOMItemAnimSprite::Update(float dt) {
  HOMItem::Update(dt);
  for (const std::unique_ptr<HOMAnimSpriteObject>& object : objects_) object->Update(dt);
}

// The item's own position is unused: each object carries its position in the room.
void HOMItemAnimSprite::Draw(const Vec2& /*position*/, const Vec2& offset, float zoom) {
  for (const std::unique_ptr<HOMAnimSpriteObject>& object : objects_) object->Render(offset, zoom);
}

bool HOMItemAnimSprite::HitTest(const Vec2& point) {
  // An inactive item can still be hit while IsHitInactiveItems says so; a click-through or
  // invisible one cannot.
  if (settings_.ClickThru || (!IsActive() && !IsHitInactiveItems()) || !IsVisible()) return false;
  // The objects lie in the room, where they are drawn; the point comes in screen units.
  Vec2 roomPoint = point;
  if (room_) ToRoomPoint(point, &roomPoint);
  return std::any_of(objects_.begin(), objects_.end(),
                     [&roomPoint](const std::unique_ptr<HOMAnimSpriteObject>& object) {
                       return object->HitTest(roomPoint);
                     });
}

void HOMItemAnimSprite::RenderDebugInfo(const Vec2& offset, float zoom, DebugDetail detail) {
  HOMItem::RenderDebugInfo(offset, zoom, detail);
  for (const std::unique_ptr<HOMAnimSpriteObject>& object : objects_) object->RenderDebug(offset, zoom);
}

// Needs a layout, which PickTarget has checked by then. Only whether the segment meets a volume
// counts; the meeting point is dropped.
bool HOMItemAnimSprite::CrossesVolume(const Vec2& from, const Vec2& to) const {
  Vec2 meeting;
  return std::any_of(layout_->GetVolumes().begin(), layout_->GetVolumes().end(),
                     [&](const std::unique_ptr<HOMLayoutVolume>& volume) {
                       return math::SegmentRectPoint(volume->min, volume->max, from, to, meeting);
                     });
}

// Picks at random among the waypoints that are far enough away and, with AvoidVolumes, not behind
// a volume. Without a layout or a candidate it returns the object's own position, which leaves
// Travel no distance to cover.
Vec2 HOMItemAnimSprite::PickTarget(const HOMAnimSpriteObject& object) const {
  if (!layout_) return object.position;
  const Vec2& size = object.size;
  // Squared, to compare with the squared distance below. For a size of 0.1 by 0.2 the limit is
  // 0.01: a waypoint 0.08 away (0.0064) is passed over, one 0.15 away (0.0225) is kept. This rules
  // out the waypoint the object stands on.
  const float nearest = std::min(size.x * size.x, size.y * size.y);
  const Vec2 start = object.position + size * 0.5f;
  std::vector<Vec2> candidates;
  for (const HOMLayoutWaypoint* waypoint : layout_->GetWaypoints()) {
    const Vec2 placed = waypoint->GetAlignedPos(size);
    const Vec2 away = placed - object.position;
    if (Vec2::Dot(away, away) <= nearest) continue;
    if (settings_.AvoidVolumes && CrossesVolume(start, waypoint->GetPos())) continue;
    candidates.push_back(placed);
  }
  if (candidates.empty()) return object.position;
  return candidates[static_cast<size_t>(CRand()) % candidates.size()];
}

void HOMItemAnimSprite::DisturbWater(const Vec2& point, Motion motion) {
  if (!room_) return;
  // The cast gives null both when the room has no such effect and when the effect found is of
  // another type; either way nothing is disturbed.
  auto* effect = dynamic_cast<HOMWaterFX*>(room_->FindEffect(HOMWaterFX::kKeyword));
  HOMWaterObject* water = effect ? effect->GetWater() : nullptr;
  if (water) water->Disturb(motion == Motion::kDeparting, point, CheckItems::kNo);
}

void RegisterAnimSpriteItemKind(HOMItemFactory& factory) {
  factory.Register(HOMItemAnimSprite::kKind, [](HOMRoom* room) { return std::make_unique<HOMItemAnimSprite>(room); });
}

// ---- the objects ----

HOMAnimSpriteObject::HOMAnimSpriteObject(HOMItemAnimSprite& owner) : owner_(owner) {
  // No picture is loaded here: ApplyPostcat belongs to the derived classes, which a base
  // constructor cannot reach, so Place does it.
  const HOMAnimSpriteSettings& settings = owner.GetSettings();
  heading.Init(180.0f, 0.0f);
  // Zero or a negative speed leaves what Init set.
  if (settings.RotateSpeed > 0.0f) heading.speed = settings.RotateSpeed;
  if (settings.IdleTime > 0.0f) StartRest();
  if (!settings.Behaviour.empty()) {
    // May leave behavior_ null, so each use below tests it first.
    behavior_.reset(HOMItemAnimSprite::BehaviorFactory().Create(settings.Behaviour, this));
  }
}

HOMAnimSpriteObject::~HOMAnimSpriteObject() = default;

void HOMAnimSpriteObject::PickImage() {
  const std::vector<std::string>& images = GetSettings().Images;
  // With no pictures listed image_ stays as it was, and the modulo never sees a zero size.
  if (!images.empty()) image_ = images[static_cast<size_t>(CRand()) % images.size()];
}

std::string HOMAnimSpriteObject::PostcatImage(Motion motion) const {
  const HOMAnimSpriteSettings& settings = GetSettings();
  return image_ + (motion == Motion::kDeparting ? settings.IdlePostcat : settings.MovePostcat);
}

void HOMAnimSpriteObject::StartRest() {
  const float idle = GetSettings().IdleTime;
  // Spreads the rests so that objects do not all leave together: an IdleTime of 5 gives 0.5 to 5.
  rest = Random::Instance().RangeFloat(0.1f * idle, idle);
}

void HOMAnimSpriteObject::RestartTrailTimer() { trailTimer_ = math::Counter(GetSettings().TrailTime); }

bool HOMAnimSpriteObject::IsDrawnMirrored() const {
  const HOMAnimSpriteSettings& settings = GetSettings();
  // A rotating object shows its direction by its angle and is never mirrored. Otherwise the two
  // flags cancel out: with ReverseFlip set, an object heading left is drawn unmirrored.
  return !settings.CanRotate && settings.ReverseFlip != mirrored_;
}

void HOMAnimSpriteObject::Update(float dt) {
  bool moving = false;
  // When the behaviour moves the object itself, moving stays false and no trail copies are left
  // that frame.
  if (!behavior_ || !behavior_->OnMove(*this, dt)) Travel(dt, &moving);
  if (GetSettings().CanRotate) heading.Update(dt);
  Bob(dt);
  AgeTrail(dt);
  if (moving) LeaveTrail(dt);
  // Runs after Travel, so a rest begun on arrival already loses this frame's dt.
  UpdateRest(dt);
}

// Sets moving only when a partial step was taken, not on arrival or when already on the target.
// Distances are squared on both sides of the comparison, which spares a root.
void HOMAnimSpriteObject::Travel(float dt, bool* moving) {
  const Vec2 delta = target - position;
  const float distance = Vec2::Dot(delta, delta);
  if (distance <= 0.0f) return;
  Vec2 step = delta;
  step.Normalize();
  // Turns pixels into screen units: a MoveSpeed of 100 over 0.02 seconds on a screen 1000 pixels
  // wide gives a step of 0.002.
  step *= dt * GetSettings().MoveSpeed / AnimSpriteScreenPixels().x;
  // A target within one step is reached exactly; stepping onto it would leave the object on its
  // target with no rest to end, for good.
  if (distance <= Vec2::Dot(step, step)) {
    position = target;
    StartRest();
    if (GetSettings().DisturbWater) DisturbWater(position, Motion::kArriving);
    ApplyPostcat(Motion::kArriving);
    return;
  }
  position += step;
  *moving = true;
}

void HOMAnimSpriteObject::Bob(float dt) {
  const HOMAnimSpriteSettings& settings = GetSettings();
  if (settings.BobSpeed <= 0.0f) return;
  // Wrapping keeps the phase small, so adding dt stays precise: 350 plus 20 becomes 10.
  bobPhase_ = std::fmod(bobPhase_ + dt * settings.BobSpeed, 360.0f);
  // Kept apart from position and added only in Render, so bobbing affects neither travel nor hit
  // tests.
  bobOffset_ = std::sin(bobPhase_ * kAnimSpriteDegreesToRadians) * settings.BobAmplitude / AnimSpriteScreenPixels().y;
}

void HOMAnimSpriteObject::AgeTrail(float dt) {
  for (auto copy = trail_.rbegin(); copy != trail_.rend();) {
    copy->life.Update(dt);
    if (copy->life.remaining < 0.0f) {
      // The base of the next reverse iterator is the element copy refers to. Erasing returns the
      // position after it, and reversing that yields the element before the erased one, so none is
      // skipped.
      copy = std::make_reverse_iterator(trail_.erase(std::next(copy).base()));
    } else {
      ++copy;
    }
  }
}

void HOMAnimSpriteObject::LeaveTrail(float dt) {
  const HOMAnimSpriteSettings& settings = GetSettings();
  if (settings.TrailTime <= 0.0f || settings.TrailDuration <= 0.0f) return;
  // Leaves before the timer runs, so a full trail also pauses the timer until a copy expires.
  if (static_cast<int>(trail_.size()) >= settings.TrailCount) return;
  trailTimer_.Update(dt);
  if (trailTimer_.remaining >= 0.0f) return;
  // Frame and mirroring are stored with the copy, so it keeps its look when the object turns or
  // its animation goes on.
  trail_.push_back({position, math::Counter(settings.TrailDuration), GetFrame(), mirrored_});
  trailTimer_.remaining = trailTimer_.duration;
}

void HOMAnimSpriteObject::UpdateRest(float dt) {
  // A behaviour that returns true takes over the whole rest, including the departure below.
  if (behavior_ && behavior_->OnRest(dt, rest)) return;
  if (rest <= 0.0f) return;
  rest -= dt;
  // Departure happens on the step that takes rest below zero: 0.010 less 0.016 gives -0.006. The
  // test above then keeps it from repeating until StartRest sets a new rest.
  if (rest >= 0.0f) return;
  // The behaviour chooses first; if it declines, the owner's choice overwrites target.
  if (!behavior_ || !behavior_->PickTarget(*this, owner_.GetLayout(), target)) target = owner_.PickTarget(*this);
  mirrored_ = target.x < position.x;
  const HOMAnimSpriteSettings& settings = GetSettings();
  // Sets only the goal; heading.Update in later frames does the turning.
  if (settings.CanRotate) heading.target = math::DirectionAngle(position, target);
  if (settings.DisturbWater) DisturbWater(position, Motion::kDeparting);
  ApplyPostcat(Motion::kDeparting);
}

void HOMAnimSpriteObject::DisturbWater(const Vec2& point, Motion motion) { owner_.DisturbWater(point, motion); }

void HOMAnimSpriteObject::Render(const Vec2& offset, float scale) {
  const HOMAnimSpriteSettings& settings = GetSettings();
  if (!trail_.empty()) {
    // Trail copies are drawn with the object's own picture by switching its frame, so the current
    // frame is saved here and put back after the loop.
    const float kept = GetFrame();
    for (const Trail& copy : trail_) {
      SetFrame(copy.frame);
      const float progress = copy.life.GetProgress();
      const float alpha = (1.0f - progress) * settings.TrailTransparency;
      // With a TrailTransparency of 0.5, a copy halfway through its life has alpha 0.25, 63 as a
      // byte. The mask wraps rather than clamps, so TrailTransparency has to stay within 0 and 1.
      const auto alphaByte = static_cast<uint32_t>(static_cast<int>(alpha * 255.0f)) & 0xFFu;
      // Trail copies are additive whatever IsAdditive says; that setting reaches only the object
      // itself.
      Draw((copy.position - offset) * scale, scale,
           {copy.mirrored != settings.ReverseFlip, true, alphaByte << 24 | 0x00FFFFFFu});
    }
    SetFrame(kept);
  }
  // Drawn last, so the object lies over its trail.
  Draw((position + Vec2(0.0f, bobOffset_) - offset) * scale, scale,
       {IsDrawnMirrored(), settings.IsAdditive, 0xFFFFFFFFu});
}

void HOMAnimSpriteObject::RenderDebug(const Vec2& offset, float scale) {
  const input::PointerState* pointer = input::MouseManager::Instance().GetPointer(0);
  const Vec2 mouse = pointer ? pointer->position : Vec2();
  const Vec2 reach = size * kAnimSpriteDebugReach;
  const Vec2 low = (position - reach - offset) * scale;
  const Vec2 high = (position + reach - offset) * scale;
  // Boxes and target line appear only for an object under the mouse; the behaviour's own debug
  // drawing below does not depend on it.
  if (mouse.x >= low.x && mouse.x <= high.x && mouse.y >= low.y && mouse.y <= high.y) {
    dd::DDMan& shapes = dd::DDMan::Instance();
    const uint32_t colour = MakeColorARGB(1.0f, 0.0f, 0.3f, 1.0f);
    shapes.AddBox2D(low, high, colour, false);
    const Vec2 aim = (target - offset) * scale;
    const Vec2 corner = ::ScreenPixels(kAnimSpriteTargetBoxPixels, kAnimSpriteTargetBoxPixels);
    shapes.AddBox2D(aim - corner, aim + corner, colour, false);
    shapes.AddLine2D((position - offset) * scale, aim, kAnimSpriteDebugLineColour, false);
  }
  if (behavior_) behavior_->RenderDebug();
}

// ---- sprite objects ----

void HOMAnimSpriteSpriteObject::Place(const Vec2& point) {
  if (!GetSettings().Images.empty()) {
    PickImage();
    ApplyPostcat(Motion::kArriving);
  }
  // Angle and goal get the same value, so the object does not start by turning.
  if (GetSettings().CanRotate) heading.angle = heading.target = Random::Instance().RangeFloat(0.0f, 360.0f);
  // With target on position Travel does nothing until a rest ends and a new target is picked.
  position = target = point;
  // Must follow the loading above, as the size comes from the loaded picture.
  sprite_.GetNativeSize(&size, 1.0f);
  RestartTrailTimer();
}

void HOMAnimSpriteSpriteObject::Update(float dt) {
  // Advanced before the base update, so a picture loaded there on arrival or departure does not
  // lose this frame's dt.
  sprite_.UpdateFrame(dt);
  HOMAnimSpriteObject::Update(dt);
}

bool HOMAnimSpriteSpriteObject::HitTest(const Vec2& point) const {
  // The position is the centre of the box; heading and bobbing are left out.
  const Vec2 low = position - size * 0.5f;
  const Vec2 high = position + size * 0.5f;
  return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y;
}

void HOMAnimSpriteSpriteObject::SetFrame(float frame) {
  sprite_.SetAnimationTime(frame);
  sprite_.UpdateFrame(0.0f);
}

void HOMAnimSpriteSpriteObject::ApplyPostcat(Motion motion) {
  // Without a picture the postcat alone would be taken for a file name.
  if (GetImage().empty()) return;
  sprite_.Load(PostcatImage(motion), Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
}

void HOMAnimSpriteSpriteObject::Draw(const Vec2& at, float scale, const Look& look) {
  const Vec2 drawn = size * scale;
  sprite_.SetSize(drawn);
  sprite_.SetRotation(heading.angle);
  sprite_.SetColour(look.colour);
  sprite_.SetAdditive(look.additive);
  // Mirroring swaps the horizontal texture coordinates.
  Vec2 uv1 = sprite_.GetUV1();
  Vec2 uv2 = sprite_.GetUV2();
  // Sorting first makes the result independent of what the previous draw left: 0.2 and 0.6 become
  // 0.6 and 0.2 when mirrored, and the next plain draw restores them.
  const float left = std::min(uv1.x, uv2.x);
  const float right = std::max(uv1.x, uv2.x);
  uv1.x = look.mirrored ? right : left;
  uv2.x = look.mirrored ? left : right;
  sprite_.SetUV(uv1, uv2);
  // A rotated sprite is placed by its centre, an unrotated one by its corner, hence the half size
  // taken off below.
  if (sprite_.IsRotated()) {
    sprite_.SetPosition(at);
    sprite_.RenderRotated();
  } else {
    sprite_.SetPosition(at - drawn * 0.5f);
    sprite_.Render();
  }
}

// ---- biped objects ----

void HOMAnimSpriteBipedObject::Place(const Vec2& point) {
  if (!GetSettings().Images.empty()) {
    PickImage();
    ApplyPostcat(Motion::kArriving);
  }
  position = target = point;
  Vec2 low, high;
  // The bounds depend on the animation, so it has to be set before this.
  biped_.GetAnimationBounds(&low, &high);
  size = high - low;
  RestartTrailTimer();
  // Replaces the rest the constructor may have drawn.
  StartRest();
}

void HOMAnimSpriteBipedObject::Update(float dt) {
  biped_.Update(dt);
  HOMAnimSpriteObject::Update(dt);
}

bool HOMAnimSpriteBipedObject::HitTest(const Vec2& point) const {
  // A biped stands on its position, the middle of the box's lower edge. At (0.5, 0.8) with a size
  // of 0.1 by 0.3 the box runs from (0.45, 0.5) to (0.55, 0.8).
  const Vec2 low = position - Vec2(size.x * 0.5f, size.y);
  const Vec2 high = low + size;
  return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y;
}

void HOMAnimSpriteBipedObject::ApplyPostcat(Motion motion) {
  biped_.SetAnimation(PostcatImage(motion), firstUse_);
  // The sprites are loaded once, after the first animation is set; later calls only switch the
  // animation.
  if (!firstUse_) return;
  biped_.LoadSprites();
  firstUse_ = false;
}

void HOMAnimSpriteBipedObject::Draw(const Vec2& at, float scale, const Look& look) {
  biped_.scale = scale;
  biped_.additive = look.additive;
  biped_.colour = look.colour;
  biped_.origin = at;
  biped_.SetFlipped(look.mirrored);
  // The origin set above already includes offset and zoom, so no further offset is passed.
  biped_.Render(Vec2(0.0f, 0.0f));
}

}  // namespace hom
