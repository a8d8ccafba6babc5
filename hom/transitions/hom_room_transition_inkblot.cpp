/*
 * Uncovers the new room through growing blots laid over a picture of the old scene.
 * OnFromCompleted runs on the incoming half while the old room is still current: it makes the
 * splash, takes the picture and adds a shape for each zone. From then on Update advances the
 * splash and the emitters that follow its shapes, and Render goes through the splash, whose
 * DrawBackground supplies the picture and DrawForeground the room. The outgoing half has no splash
 * and ends at its first update.
 */
#include "hom/transitions/hom_room_transition_inkblot.h"

#include <algorithm>
#include <utility>

#include "core/object_edge.h"
#include "core/random.h"
#include "graphics/screen.h"
#include "hom/effects/hom_room_effects.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"
#include "hom/states/hom_game_state.h"
#include "ui/ui_sprite.h"
#include "vfx/particles/particle_cache.h"
#include "vfx/particles/particle_system.h"

namespace hom {

namespace {

constexpr uint32_t kInkblotTransparentBlack = 0x00000000u;
// The zones lie in the central part of the screen.
constexpr float kZoneLow = 0.2f;
constexpr float kZoneHigh = 0.8f;
// The outline's edge for particles: radial points, 2 pixels apart, no offset, midpoints.
constexpr float kEdgeSpacing = 2.0f;
constexpr float kEdgeOffset = 0.0f;

// A scene item as an edge shape: its hit test, its position in the room and its size.
class ItemEdgeShape : public math::ObjectEdgeBase {
 public:
  explicit ItemEdgeShape(HOMItem& item) : item_(item) {}
  bool Contains(const Vec2& point) const override { return item_.HitTest(point); }
  Vec2 GetPos() const override { return item_.GetPosition(Placement::kAbsolute); }
  Vec2 GetSize() const override { return item_.GetSize(); }

 private:
  HOMItem& item_;
};

}  // namespace

// ---- HOMItemObjectEdge ----

void HOMItemObjectEdge::BuildFromItem(HOMItem& item, float a, float b, bool c, int32_t kind) {
  // The adapter is a temporary holding a reference to the item, so it must not be kept beyond this
  // call.
  Build(ItemEdgeShape(item), a, b, c, kind);
}

void HOMItemObjectEdge::EmitAlong(part2d::Part2DSystem& system, float dt, const Vec2& origin, const Vec2& scale) const {
  if (GetPoints().empty()) return;
  // A full system may keep answering that births fall due: it never gets more offers in one
  // frame than it can hold particles.
  const int offers = std::max(1, system.GetParticleLimit(part2d::Part2DSystem::Limit::kLargest));
  // Even a limit of 0 leaves one offer, so the frame's time still reaches the system.
  float step = dt;
  for (int i = 0; i < offers; ++i) {
    const Vec2 point = origin + RandomPoint() * scale;
    if (!system.Emit(step, point, Vec2(0.0f, 0.0f), false)) return;
    // Passing dt again would count the frame several times: four offers in a 0.016 s frame would
    // add up to 0.064 s.
    step = 0.0f;
  }
}

// ---- HOMRoomTransitionSplash ----

HOMRoomTransitionSplash::HOMRoomTransitionSplash(HOMRoomTransitionInkblot& owner, int width, int height)
    : VFXSplash(width, height), owner_(owner) {}

HOMRoomTransitionSplash::~HOMRoomTransitionSplash() {
  // The systems came from this cache in AddParticleEffect and go back to it; the edges are simply
  // destroyed with their emitters.
  for (Emitter& emitter : emitters_) part2d::Part2DCache::Instance().Release(std::move(emitter.system));
}

void HOMRoomTransitionSplash::TakePicture() {
  picture_.TakeScene(owner_.GetState(), kInkblotTransparentBlack, "hom::HOMRoomTransitionSplash::Setup", __LINE__);
}

bool HOMRoomTransitionSplash::IsReady() const { return picture_.Get() && GetTarget(); }

void HOMRoomTransitionSplash::DrawBackground() {
  // A deriving kind may set any alpha, and only 0 to 1 fits the top byte: 0.5 gives 127, while 1.5
  // would give 382, whose upper bits the shift drops, leaving 126.
  const float alpha = std::clamp(owner_.GetSnapshotAlpha(), 0.0f, 1.0f);
  picture_.Draw(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), static_cast<uint32_t>(alpha * 255.0f) << 24 | 0x00FFFFFFu);
  owner_.AfterSnapshotDrawn();
}

void HOMRoomTransitionSplash::DrawForeground() {
  // The room is looked up at each draw, so the shapes show whichever room the state holds then,
  // the new one once the switch is done.
  HOMRoom* room = owner_.GetState() ? owner_.GetState()->GetRoom() : nullptr;
  if (room) DrawRoomScene(*room, Vec2(0.0f, 0.0f), 1.0f);
  owner_.AfterRoomDrawn();
}

void HOMRoomTransitionSplash::Render(const Vec2& origin, float scale) {
  VFXSplash::Render(origin, scale);
  if (!IsReady()) return;
  for (Emitter& emitter : emitters_) emitter.system->Render(origin, scale);
}

void HOMRoomTransitionSplash::Update(float dt) {
  // The splash goes first, so the emitters read the positions and scales it leaves for this frame.
  // Each then emits before its system is updated, which puts new particles into the same step.
  VFXSplash::Update(dt);
  for (Emitter& emitter : emitters_) {
    const vfx::VFXSplashPrimitive& primitive = *emitter.primitive;
    const float grown = primitive.GetScale();
    emitter.edge->EmitAlong(*emitter.system, dt, primitive.GetPosition() - emitter.offset, Vec2(grown, grown));
    emitter.system->Update(dt);
  }
}

void HOMRoomTransitionSplash::AddParticleEffect(vfx::VFXSplashPrimitive* primitive, const std::string& effect,
                                                const std::string& outline) {
  // The emitter keeps this bare pointer and Update reads it each frame, so the shape must live as
  // long as the emitter.
  if (!primitive) return;
  // The outline image is needed only while the edge is built; the emitter keeps the edge and half
  // the image's size, not the sprite.
  ui::UISprite sprite;
  if (!sprite.Load(outline, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false)) return;
  auto edge = std::make_unique<HOMItemObjectEdge>();
  edge->BuildFromSprite(sprite, kEdgeSpacing, kEdgeOffset, true, math::ObjectEdge::RADIAL);
  std::unique_ptr<part2d::Part2DSystem> system = part2d::Part2DCache::Instance().Acquire("effects/" + effect + ".p2d", 0);
  if (!system) return;
  emitters_.push_back(Emitter{std::move(edge), std::move(system), primitive, sprite.GetSize() * 0.5f});
}

// ---- HOMRoomTransitionInkblot ----

HOMRoomTransitionInkblot::HOMRoomTransitionInkblot(const TransitionInfo& record, const std::string& roomName,
                                                   HOMGameState* state)
    : HOMRoomTransition(record, roomName, state) {}

HOMRoomTransitionInkblot::~HOMRoomTransitionInkblot() = default;

void HOMRoomTransitionInkblot::Update(float dt) {
  GameTransition::Update(dt);
  if (IsFinished()) return;
  if (!IsSecondHalf()) {
    EndNow();
    return;
  }
  if (splash_) splash_->Update(dt);
}

void HOMRoomTransitionInkblot::Render() {
  if (splash_) splash_->Render(Vec2(0.0f, 0.0f), 1.0f);
}

void HOMRoomTransitionInkblot::OnFromCompleted() {
  // The splash must exist before the zones, which are added to it; without one SetupZones does
  // nothing.
  CreateSplash();
  SetupZones();
  PlayRecordSound();
  HOMRoomTransition::OnFromCompleted();
}

void HOMRoomTransitionInkblot::CreateSplash() {
  splash_ = std::make_unique<HOMRoomTransitionSplash>(*this, static_cast<int>(g_screen.width),
                                                      static_cast<int>(g_screen.height));
  // Taken now because the state still holds the old room; after the switch the picture would show
  // the new one.
  splash_->TakePicture();
}

void HOMRoomTransitionInkblot::SetupZones() {
  if (!splash_) return;
  for (int zone = 0; zone < GetZoneCount(); ++zone) {
    vfx::VFXSplashPrimitive* primitive = splash_->AddPrimitive(GetZoneKind(zone));
    // A zone without a shape is passed over and the remaining ones are still set up.
    if (!primitive) continue;
    const Vec2 scale = GetZoneScale();
    // The two numbers are a range, not axes: (0.8, 1.2) gives each shape a single final scale
    // between 0.8 and 1.2.
    const Vec2 growth = GetZoneGrowth();
    primitive->Load(GetZoneParams(zone));
    // The zone scale stretches the picture; the growth is the scale the shape reaches.
    if (auto* sprite = dynamic_cast<vfx::VFXSplashSprite*>(primitive)) sprite->SetStretch(scale);
    primitive->SetPosition(GetZonePosition(zone));
    // The blots grow over the first phase.
    primitive->Setup(0.0f, Random::Instance().RangeFloat(growth.x, growth.y), motion_.duration);
  }
}

Vec2 HOMRoomTransitionInkblot::GetZonePosition(int /*zone*/) {
  Random& random = Random::Instance();
  // Drawn in its own statement because C++ leaves the order of call arguments open, and x and y
  // could otherwise swap their random numbers.
  const float x = random.RangeFloat(kZoneLow, kZoneHigh);
  return Vec2(x, random.RangeFloat(kZoneLow, kZoneHigh));
}

}  // namespace hom
