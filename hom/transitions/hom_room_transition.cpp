/*
 * Creates room transitions by name and gives them their shared tools: screen snapshots, partner
 * links and the record's sound. The factory looks up a creator by the record's transition name and
 * calls it twice, for the room being left and the room being entered. The two halves are then
 * linked, and deleting the first enables the second if its speed-up is positive. Halves capture a
 * room or the whole scene into a snapshot, and a capture that gets no image cache ends its
 * transition.
 */
#include "hom/transitions/hom_room_transition.h"

#include <algorithm>
#include <utility>

#include "app/flow/game_flow_manager.h"
#include "core/hash_name.h"
#include "graphics/graphics.h"
#include "graphics/image_cache.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/effects/hom_room_effects.h"
#include "hom/rooms/hom_room.h"
#include "hom/states/hom_game_state.h"
#include "hom/transitions/hom_room_transition_book.h"
#include "hom/transitions/hom_room_transition_crossfade.h"
#include "hom/transitions/hom_room_transition_grid.h"
#include "hom/transitions/hom_room_transition_pan.h"
#include "hom/transitions/hom_room_transition_sweep.h"

namespace hom {

namespace {

constexpr const char* kSnapshotSource = "hom_room_transition";

// The smallest power of two, at least 2, not below the pixel count.
int SnapshotSide(uint32_t pixels) { return NextPowerOfTwo(std::max<int32_t>(2, static_cast<int32_t>(pixels))); }

// The arguments are copied into the creator, which can therefore be called any number of times
// after this returns. Both halves of a "pan_left" are built with the same (-1, 0).
template <typename Kind, typename... Args>
HOMRoomTransitionFactory::Creator Maker(Args... args) {
  return [args...](const TransitionInfo& record, const std::string& room, HOMGameState* state) {
    return std::make_unique<Kind>(record, room, state, args...);
  };
}

}  // namespace

// ---- snapshot ----

bool TransitionSnapshot::Acquire(int depth, const char* function, int line) {
  // Gives back a cache already held, so acquiring twice does not leak the first.
  Release();
  // Each side is rounded up on its own: a 1920 by 1080 screen asks for 2048 by 2048, a 1024 by 768
  // one for 1024 by 1024.
  cache_ = AcquireImageCache(SnapshotSide(g_screen.width), SnapshotSide(g_screen.height), depth, kSnapshotSource,
                             function, line);
  return cache_ != nullptr;
}

void TransitionSnapshot::Release() {
  if (!cache_) return;
  ReleaseImageCache(cache_);
  cache_ = nullptr;
}

bool TransitionSnapshot::TakeScene(HOMGameState* state, uint32_t clearColour, const char* function, int line) {
  if (!Acquire(32, function, line)) return false;
  cache_->Clear(clearColour);
  // A cache that cannot be rendered to still counts as a snapshot, filled with the clear colour.
  // False means that no cache was acquired.
  if (!cache_->BeginRender()) return true;
  if (state) state->RenderContent(true, true);
  cache_->EndRender();
  return true;
}

Vec2 TransitionSnapshot::UsedPart() const {
  // The early return also keeps the divisions below from dividing by zero. For a 1920 by 1080
  // screen in a 2048 by 2048 cache the shares are 0.9375 and about 0.527, before the cache applies
  // its own scale.
  if (!cache_ || cache_->GetWidth() == 0 || cache_->GetHeight() == 0) return Vec2(1.0f, 1.0f);
  // A screen scaled down is captured scaled down, into that share of the screen's part.
  return cache_->GetUVScale(Vec2(static_cast<float>(g_screen.width) / static_cast<float>(cache_->GetWidth()),
                                 static_cast<float>(g_screen.height) / static_cast<float>(cache_->GetHeight())));
}

// Works from the screen size alone, so it needs no cache, but it does not reflect the size or
// scale of one actually held.
Vec2 TransitionSnapshot::UsedPartOfRequest() const {
  return Vec2(static_cast<float>(g_screen.width) / static_cast<float>(SnapshotSide(g_screen.width)),
              static_cast<float>(g_screen.height) / static_cast<float>(SnapshotSide(g_screen.height)));
}

void TransitionSnapshot::Draw(const Vec2& position, const Vec2& size, uint32_t colour) const {
  Graphics* graphics = Graphics::Instance();
  if (!cache_ || !graphics) return;
  cache_->Bind(0);
  // Texture coordinates stop at the used part, which keeps the padding beyond the screen's share
  // out of the quad.
  const int count = MakeQuad(position, size, Vec2(0.0f, 0.0f), UsedPart(), colour, GetScratchVertices());
  graphics->DrawVertices(GetScratchVertices(), count, kPrimitiveTriangles);
}

// ---- HOMRoomTransition ----

HOMRoomTransition::HOMRoomTransition(const TransitionInfo& record, const std::string& roomName, HOMGameState* state)
    : GameTransition(record.CustomTransitionName), state_(state), roomName_(roomName), record_(record) {
  // Both halves begin disabled. The factory enables the first and OnFromCompleted the second, each
  // on a positive speed-up.
  SetEnabled(false);
  // A zero or negative duration leaves motion_ at its default.
  if (record.Duration > 0.0f) motion_ = math::Counter(record.Duration);
}

HOMRoomTransition::~HOMRoomTransition() {
  // An incoming half deleted first must not be told later.
  if (fromPartner_) fromPartner_->toPartner_ = nullptr;
  // Deletion of the first half is what tells the second that its turn has come.
  if (toPartner_) toPartner_->OnFromCompleted();
}

void HOMRoomTransition::OnFromCompleted() {
  // The partner is being destroyed, so the pointer is dropped before this half's own destructor
  // could write through it.
  fromPartner_ = nullptr;
  if (GetSpeedUp() > 0.0f) SetEnabled(true);
}

void HOMRoomTransition::OnButtonUp(const input::ButtonState& /*button*/, const input::PointerState& /*pointer*/) {
  // A speed-up of 3 sets the speed to 3, while 0.5 leaves it unchanged; the half is disabled in
  // both cases.
  if (GetSpeedUp() > 1.0f) SetSpeed(GetSpeedUp());
  SetEnabled(false);
}

// Both directions are set together because each destructor clears or notifies the other side
// through them.
void HOMRoomTransition::LinkPartners(HOMRoomTransition* from, HOMRoomTransition* to) {
  from->toPartner_ = to;
  to->fromPartner_ = from;
}

void HOMRoomTransition::EndNow() {
  motion_.remaining = -1.0f;
  hold_.remaining = -1.0f;
}

bool HOMRoomTransition::CaptureRoom(TransitionSnapshot* snapshot, int depth, uint32_t clearColour,
                                    const char* function, int line) {
  HOMRoom* room = state_ ? state_->GetRoom() : nullptr;
  // Having no room leaves the counters alone, whereas failing to get a cache ends the transition.
  if (!room) return false;
  // A cache already held is drawn into again, so repeated captures do not acquire a new one;
  // CaptureScene acquires afresh each time.
  if (!snapshot->Get() && !snapshot->Acquire(depth, function, line)) {
    EndNow();
    return false;
  }
  ImageCache* cache = snapshot->Get();
  cache->Clear(clearColour);
  if (!cache->BeginRender()) return true;
  const math::Scrolling& scrolling = state_->GetScrolling();
  // Draws the state's current room at its current scroll and zoom; roomName_ plays no part, so the
  // moment of the call decides which room is captured.
  DrawRoomScene(*room, scrolling.GetPosition(), scrolling.GetZoom());
  cache->EndRender();
  return true;
}

bool HOMRoomTransition::CaptureScene(TransitionSnapshot* snapshot, uint32_t clearColour, const char* function,
                                     int line) {
  if (snapshot->TakeScene(state_, clearColour, function, line)) return true;
  EndNow();
  return false;
}

void HOMRoomTransition::PlayRecordSound() const {
  if (!record_.Sound.empty()) HOMAudioManager::Instance().PlaySound(record_.Sound, 1.0f);
}

// ---- factory ----

HOMRoomTransitionFactory& HOMRoomTransitionFactory::Instance() {
  static HOMRoomTransitionFactory factory;
  return factory;
}

HOMRoomTransitionFactory::HOMRoomTransitionFactory() { RegisterOwnKinds(); }

void HOMRoomTransitionFactory::RegisterOwnKinds() {
  Register("crossfade", Maker<HOMGameTransitionCrossfade>(), Replace::kNo);
  Register("pan_left", Maker<HOMGameTransitionPan>(Vec2(-1.0f, 0.0f)), Replace::kNo);
  Register("pan_right", Maker<HOMGameTransitionPan>(Vec2(1.0f, 0.0f)), Replace::kNo);
  Register("pan_up", Maker<HOMGameTransitionPan>(Vec2(0.0f, -1.0f)), Replace::kNo);
  Register("pan_down", Maker<HOMGameTransitionPan>(Vec2(0.0f, 1.0f)), Replace::kNo);
  Register("natural_panl", Maker<HOMGameTransitionNaturalPan>(Vec2(-1.0f, 0.0f)), Replace::kNo);
  Register("natural_panr", Maker<HOMGameTransitionNaturalPan>(Vec2(1.0f, 0.0f)), Replace::kNo);
  Register("natural_panu", Maker<HOMGameTransitionNaturalPan>(Vec2(0.0f, -1.0f)), Replace::kNo);
  Register("natural_pand", Maker<HOMGameTransitionNaturalPan>(Vec2(0.0f, 1.0f)), Replace::kNo);
  Register("sweep_left", Maker<HOMGameTransitionSweep>(HOMGameTransitionSweep::Side::kLeft), Replace::kNo);
  Register("sweep_right", Maker<HOMGameTransitionSweep>(HOMGameTransitionSweep::Side::kRight), Replace::kNo);
  Register("swirl", Maker<HOMGameTransitionSwirl>(), Replace::kNo);
  Register("vortex", Maker<HOMGameTransitionVortex>(), Replace::kNo);
  Register("book_forward", Maker<HOMGameTransitionBook>(HOMGameTransitionBook::Turn::kForward), Replace::kNo);
  Register("book_reverse", Maker<HOMGameTransitionBook>(HOMGameTransitionBook::Turn::kReverse), Replace::kNo);
}

void HOMRoomTransitionFactory::Clear() {
  // Drops kinds registered from outside as well as replaced creators, then restores the built-in
  // set.
  creators_.Clear();
  RegisterOwnKinds();
}

void HOMRoomTransitionFactory::Register(const std::string& key, Creator creator, Replace replace) {
  if (key.empty()) return;
  if (Entry* old = creators_.Find(key)) {
    // Without kYes an existing key keeps its creator and the new one is silently discarded.
    if (replace == Replace::kYes) old->create = std::move(creator);
    return;
  }
  creators_.Insert(key, std::make_unique<Entry>(Entry{std::move(creator)}));
}

bool HOMRoomTransitionFactory::Create(const TransitionInfo& record, const std::string& fromRoom,
                                      const std::string& toRoom, HOMGameState* state,
                                      std::unique_ptr<gameflow::GameTransition>* fromHalf,
                                      std::unique_ptr<gameflow::GameTransition>* toHalf) const {
  const Entry* entry = creators_.Find(record.CustomTransitionName);
  if (!entry || !entry->create) return false;
  std::unique_ptr<gameflow::GameTransition> from = entry->create(record, fromRoom, state);
  std::unique_ptr<gameflow::GameTransition> to = entry->create(record, toRoom, state);
  // Nothing has been linked or handed over yet, so on failure the caller's pointers stay as they
  // were and a half already made is simply destroyed.
  if (!from || !to) return false;
  auto* manager = dynamic_cast<gameflow::TransitionManager*>(gameflow::GameFlowManager::Instance().GetTransitions());
  for (gameflow::GameTransition* half : {from.get(), to.get()}) {
    half->SetManager(manager);
    half->SetColour(gameflow::TransitionColour{0, 0, 0});
  }
  from->SetSecondHalf(false);
  to->SetSecondHalf(true);
  // A registered creator may return another kind of GameTransition; such a pair is still handed
  // over, but neither enabled nor linked here.
  auto* roomFrom = dynamic_cast<HOMRoomTransition*>(from.get());
  auto* roomTo = dynamic_cast<HOMRoomTransition*>(to.get());
  if (roomFrom && roomTo) {
    if (roomFrom->GetSpeedUp() > 0.0f) roomFrom->SetEnabled(true);
    HOMRoomTransition::LinkPartners(roomFrom, roomTo);
  }
  *fromHalf = std::move(from);
  *toHalf = std::move(to);
  return true;
}

}  // namespace hom
