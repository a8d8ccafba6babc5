/*
 * Glides a room's view between two centres and zooms, and builds such moves by kind name. Start
 * records both ends and the callback and refills the timer; Update then feeds the timer's progress
 * to Step until time runs out and Finish takes over. Both ends are kept as centres while the room
 * wants a top-left corner, so every placement is converted with the zoom of that moment.
 */
#include "hom/states/hom_map_camera_move.h"

#include <utility>

#include "hom/rooms/hom_room.h"
#include "hom/states/hom_game_state.h"

namespace hom {

namespace {

const Vec2 kHalfScreen(0.5f, 0.5f);

// The zoom is later used as a divisor, so zero and negative values must not get through; they
// become 1, not kMinZoom.
float ValidZoom(float zoom) { return zoom < HOMMapCameraMove::kMinZoom ? 1.0f : zoom; }

// The top-left corner of a view of that zoom centred on the point.
Vec2 ViewPositionFor(const Vec2& centre, float zoom) { return centre - kHalfScreen * (1.0f / zoom); }

}  // namespace

HOMRoom* HOMMapCameraMove::GetRoom() const { return owner_ ? owner_->GetRoom() : nullptr; }

void HOMMapCameraMove::Start(const Vec2& targetCentre, float endZoom, EndCallback callback, const void* userData,
                             std::optional<Vec2> startCentre, std::optional<float> startZoom) {
  HOMRoom* room = GetRoom();
  if (!room) return;
  startZoom_ = ValidZoom(startZoom ? *startZoom : room->GetZoom());
  endZoom_ = ValidZoom(endZoom);
  // The inverse of ViewPositionFor, so startZoom_ has to be set first. A view at (0.2, 0.1) with
  // zoom 2 is 0.5 wide, which puts its centre at (0.45, 0.35).
  startCentre_ = startCentre ? *startCentre : room->GetPosition() + kHalfScreen * (1.0f / startZoom_);
  targetCentre_ = targetCentre;
  callback_ = callback;
  userData_ = userData;
  // Starting again during a move restarts the clock; the earlier callback has been overwritten by
  // now and will not run.
  timer_.remaining = timer_.duration;
  Begin(*room);
}

void HOMMapCameraMove::Update(float dt) {
  HOMRoom* room = GetRoom();
  if (!room || !IsRunning()) return;
  timer_.Update(dt);
  if (timer_.remaining > 0.0f) {
    Step(*room, dt, timer_.GetProgress());
    return;
  }
  // Stopped before the callback, which may start the next move.
  timer_.remaining = -1.0f;
  Finish(*room);
  if (callback_) callback_(owner_, userData_);
}

void HOMMapLinearCameraMove::Begin(HOMRoom& room) {
  room.SetPosition(ViewPositionFor(GetStartCentre(), GetStartZoom()));
  room.SetZoom(GetStartZoom());
}

void HOMMapLinearCameraMove::Step(HOMRoom& room, float /*dt*/, float t) {
  const float zoom = GetStartZoom() + (GetEndZoom() - GetStartZoom()) * t;
  // The centre is interpolated rather than the corner, because the corner also depends on 1 /
  // zoom. From zoom 1 to 3, t = 0.5 gives zoom 2 and a corner 0.25 before the centre.
  const Vec2 centre = GetStartCentre() + (GetTargetCentre() - GetStartCentre()) * t;
  room.SetPosition(ViewPositionFor(centre, zoom));
  room.SetZoom(zoom);
}

void HOMMapLinearCameraMove::Finish(HOMRoom& room) {
  room.SetZoom(GetEndZoom());
  room.SetPosition(ViewPositionFor(GetTargetCentre(), GetEndZoom()));
}

// ---- factory ----

HOMMapCameraMoveFactory& HOMMapCameraMoveFactory::Instance() {
  static HOMMapCameraMoveFactory factory;
  return factory;
}

HOMMapCameraMoveFactory::HOMMapCameraMoveFactory() { RegisterBuiltInKinds(); }

void HOMMapCameraMoveFactory::RegisterBuiltInKinds() {
  const Creator linear = [](HOMGameState* owner) { return std::make_unique<HOMMapLinearCameraMove>(owner); };
  Register(kDefaultKind, linear, Replace::kNo);
  Register("zoom", linear, Replace::kNo);
}

void HOMMapCameraMoveFactory::Register(const std::string& name, Creator creator, Replace replace) {
  if (name.empty()) return;
  if (Entry* old = creators_.Find(name)) {
    if (replace == Replace::kYes) old->create = std::move(creator);
    return;
  }
  creators_.Insert(name, std::make_unique<Entry>(Entry{std::move(creator)}));
}

std::unique_ptr<HOMMapCameraMove> HOMMapCameraMoveFactory::Create(const std::string& kind,
                                                                   HOMGameState* owner) const {
  const Entry* entry = creators_.Find(kind);
  // An entry with an empty creator gives null like an unknown kind, so CreateOrDefault goes on to
  // the default kind.
  return entry && entry->create ? entry->create(owner) : nullptr;
}

std::unique_ptr<HOMMapCameraMove> HOMMapCameraMoveFactory::CreateOrDefault(const std::string& kind,
                                                                            HOMGameState* owner) const {
  std::unique_ptr<HOMMapCameraMove> move = Create(kind, owner);
  return move ? std::move(move) : Create(kDefaultKind, owner);
}

void HOMMapCameraMoveFactory::Reset() {
  // Clearing comes first because the built-in kinds are registered with kNo, which would leave a
  // replaced "default" in place.
  creators_.Clear();
  RegisterBuiltInKinds();
}

}  // namespace hom
