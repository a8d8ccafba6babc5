/*
 * Plays small in-room cutscenes from Lua files. Load turns the script's tables into actors with
 * frame lists, Update takes each actor's current frame from waiting through running and done to
 * ended, and Render draws the started actors. Actors wait for one another only through the shared
 * set of triggered events, which EndFrame fills and IsDelayOver reads. The factory at the top
 * makes the visual behind each actor.
 */
#include "cutscene/actors/cutscene.h"

#include <algorithm>

#include "audio/bass_audio.h"
#include "core/frame_timer.h"
#include "core/hash_name.h"
#include "core/log.h"
#include "cutscene/actors/character.h"
#include "graphics/screen.h"
#include "script/scripthelper.h"

namespace cutscene {

namespace {

// Every actor ever constructed in this run counts: the default drawing order.
int g_constructedActorCount = 0;

// Shared by every cutscene and not owned: a timer set here must stay alive until another one or
// null replaces it.
FrameTimer* g_cutsceneFrameTimer = nullptr;

FrameTimer& CutsceneFrameTimer() { return g_cutsceneFrameTimer ? *g_cutsceneFrameTimer : FrameTimer::Instance(); }

}  // namespace

// ---- Actor ----

Actor::Actor(ActorCutscene* owner) : owner_(owner), sortKey_(static_cast<float>(g_constructedActorCount++)) {}

// Actors that already exist keep their keys, so new ones may tie with them.
void Actor::ResetCreationCount() { g_constructedActorCount = 0; }

// ---- ActorFactory ----

ActorFactory::ActorFactory() {
  Register(&Make<Character>, "character");
  Register(&Make<BipedActor>, "biped");
  Register(&Make<DecalActor>, "decal");
}

ActorFactory& ActorFactory::Instance() {
  // Built on the first call, so the three kinds above are registered before a caller can add its
  // own.
  static ActorFactory factory;
  return factory;
}

// ---- DecalActor ----

DecalActor::DecalActor(ActorCutscene* owner) : Actor(owner) { SetKind(2); }

void DecalActor::Update(float dt) {
  // False from the sprite is taken as the end of its playback. The frame index is copied
  // afterwards, so it is the one this step reached.
  if (!sprite_.UpdateFrame(dt * GetSpeed())) OnAnimationFinished();
  SetCurrentFrame(sprite_.GetFrameIndex());
}

void DecalActor::Render(const Vec2& origin, float scale) {
  if (!sprite_.HasImage()) return;
  Vec2 native;
  sprite_.GetNativeSize(&native, 1.0f);
  // The stored size is the unscaled one. The actor's own scale changes the drawn size but not the
  // place: with position 0.5, origin 0.1, scale 2 and actor scale 0.5, the picture stands at 0.8
  // and keeps its native size.
  SetSize(native);
  sprite_.SetPosition((GetPos() - origin) * scale);
  sprite_.SetSize(native * (scale * GetScale()));
  sprite_.Render();
}

void DecalActor::PlayAnimation(const std::string& name) { sprite_.Load(name, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false); }

void DecalActor::ReloadSprites() { sprite_.Reload(); }

// ---- FramePosition ----

FramePosition FramePosition::Read(const luaplus::LuaObject& value) {
  FramePosition position;
  if (value.IsNumber()) {
    // A negative number leaves the position unset, because -1 is also the default.
    position.waypoint = value.GetInteger();
  } else if (value.IsTable() && value.GetCount() == 2 && value.RawGetAt(1).IsNumber() && value.RawGetAt(2).IsNumber()) {
    position.x = value.RawGetAt(1).GetInteger();
    position.y = value.RawGetAt(2).GetInteger();
  }
  return position;
}

Vec2 FramePosition::Resolve() const {
  // One positive coordinate is enough: (100, 0) is a point, while (0, 0) and (-1, -1) give the
  // zero vector.
  if (waypoint >= 0 || (x <= 0 && y <= 0)) return Vec2(0.0f, 0.0f);
  return Vec2(static_cast<float>(x) * g_screen.inverseWidth, static_cast<float>(y) * g_screen.inverseHeight);
}

// ---- ActorFrame ----

std::unique_ptr<ActorFrame> ActorFrame::Read(const luaplus::LuaObject& table) {
  auto frame = std::make_unique<ActorFrame>();
  // Any value not above zero means no time delay; Duration below works the same way and then
  // leaves the length of the move to MoveSpeed.
  frame->delayTime = script::GetFloat(table, "DelayTime", -1.0f);
  frame->delayEvent = script::GetString(table, "DelayEvent", "");
  frame->delayAnimation = script::GetBool(table, "DelayAnimation", false);
  frame->setAnimation = script::GetString(table, "SetAnimation", "");
  frame->triggerEvent = script::GetString(table, "TriggerEvent", "");
  frame->triggerAudio = script::GetString(table, "TriggerAudio", "");
  frame->triggerVFX = script::GetString(table, "TriggerVFX", "");
  frame->customAction = script::GetString(table, "CustomAction", "");
  frame->customTarget = script::GetString(table, "CustomTarget", "");
  frame->roomAction = script::GetString(table, "RoomAction", "");
  frame->setSort = script::GetInt(table, "SetSort", 0);
  frame->moveSpeed = script::GetFloat(table, "MoveSpeed", 1.0f);
  frame->duration = script::GetFloat(table, "Duration", -1.0f);
  frame->toDelete = script::GetBool(table, "ToDelete", false);
  frame->flip = script::GetBool(table, "Flip", false);
  frame->to = FramePosition::Read(script::GetField(table, "To"));
  frame->from = FramePosition::Read(script::GetField(table, "From"));
  return frame;
}

// ---- CutsceneActor ----

CutsceneActor::CutsceneActor(ActorCutscene* owner, std::unique_ptr<Actor> actor)
    : cutscene(owner), updatesItself(actor->UpdatesItself()), visual(std::move(actor)) {}

// ---- ActorCutscene ----

ActorCutscene::ActorCutscene() = default;

void ActorCutscene::UseFrameTimer(FrameTimer* timer) { g_cutsceneFrameTimer = timer; }

ActorCutscene::~ActorCutscene() = default;

bool ActorCutscene::Load(const std::string& file) {
  // Both are emptied together because the event entries hold plain pointers to the actors.
  actors_.clear();
  triggeredEvents_.Clear();
  finished_ = false;
  fileName_ = file;
  script::LuaState* state = script::CreateState(false);
  if (!state || !script::DoFile(state, file)) {
    LOG_ERROR("Unable to load cutscene data " << file << "!");
    script::DestroyState(state);
    return false;
  }
  const script::LuaObject table = script::GetGlobal(state, "Cutscene");
  if (!table.IsTable()) {
    LOG_ERROR("Unable to parse cutscene data " << file << "!");
    script::DestroyState(state);
    return false;
  }
  music_ = script::GetString(table, "Music", "");
  waypoints_ = script::GetString(table, "Waypoints", "");
  nextCutscene_ = script::GetString(table, "NextCutscene", "");
  const script::LuaObject names = script::GetField(table, "Actors");
  if (!names.IsTable()) {
    LOG_ERROR("Unable to parse actor data " << file << "!");
    script::DestroyState(state);
    return false;
  }
  const int count = names.GetCount();
  // Lua arrays count from 1. Entries that are not strings, or that name no global table, are
  // skipped without a log line.
  for (int i = 1; i <= count; ++i) {
    const script::LuaObject name = names.RawGetAt(i);
    if (!name.IsString()) continue;
    const script::LuaObject actor = script::GetGlobal(state, name.GetString());
    if (actor.IsTable()) LoadActor(name.GetString(), actor);
  }
  script::DestroyState(state);
  return true;
}

// An empty "Frames" table is accepted: such an actor is updated but never starts, so it is never
// drawn.
void ActorCutscene::LoadActor(const std::string& name, const luaplus::LuaObject& table) {
  const script::LuaObject frames = script::GetField(table, "Frames");
  if (!frames.IsTable()) {
    LOG_BADDATA("Actor contains no frames! Unable to load " << name);
    return;
  }
  std::unique_ptr<Actor> visual(ActorFactory::Instance().Create(script::GetString(table, "Type", ""), this));
  if (!visual) {
    LOG_BADDATA("Invalid Type/FromData: Unable to load actor " << name);
    return;
  }
  // The kind decides what is made; FromData says what it shows (a character, a picture, an item).
  const std::string fromData = script::GetString(table, "FromData", "");
  if (!fromData.empty()) visual->SetCharacter(fromData);
  visual->SetName(name);
  auto actor = std::make_unique<CutsceneActor>(this, std::move(visual));
  actor->name = name;
  const int count = frames.GetCount();
  for (int i = 1; i <= count; ++i) {
    const script::LuaObject frame = frames.RawGetAt(i);
    if (frame.IsTable()) actor->frames.push_back(ActorFrame::Read(frame));
  }
  actors_.push_back(std::move(actor));
}

// Walks the list backwards, so an event triggered by a later actor can release an earlier one in
// the same update, while the other direction waits for the next. Visuals go on animating after
// their last frame has ended.
void ActorCutscene::Update(float dt) {
  bool running = false;
  for (auto it = actors_.rbegin(); it != actors_.rend(); ++it) {
    CutsceneActor& actor = **it;
    if (actor.deleted) continue;
    if (!actor.updatesItself) actor.visual->Update(dt);
    if (actor.frameIndex >= actor.frames.size()) continue;
    ActorFrame& frame = *actor.frames[actor.frameIndex];
    if (frame.state == ActorFrame::kWaiting && IsDelayOver(actor, frame)) StartFrame(actor, frame);
    UpdateFrame(actor, frame, dt);
    if (frame.state == ActorFrame::kDone) EndFrame(actor, frame);
    // Set even when the frame has just ended, so the end is noticed one update later: a lone actor
    // with three frames without delay or move uses three updates, and the fourth sets finished_.
    running = true;
  }
  if (!running) finished_ = true;
}

// The conditions are checked in order and must all hold; a frame without any starts on its first
// update.
bool ActorCutscene::IsDelayOver(CutsceneActor& actor, ActorFrame& frame) {
  if (!frame.delayEvent.empty() && !triggeredEvents_.HasEntry(frame.delayEvent)) return false;
  // Counted on the frame timer, and only once the event has come.
  if (frame.delayTime > 0.0f) {
    // Adds the frame timer's delta, not Update's dt. With a delay of 0.5 and deltas of 0.2 the sum
    // goes 0.2, 0.4, 0.6, and the third update passes.
    actor.delayElapsed += CutsceneFrameTimer().GetDeltaTime();
    if (actor.delayElapsed < frame.delayTime) return false;
  }
  // Needs the last frame exactly: with 5 frames the visual must be showing index 4 when this is
  // checked.
  if (frame.delayAnimation && actor.visual->GetCurrentFrame() != actor.visual->GetFrameCount() - 1) return false;
  return true;
}

bool ActorCutscene::RefuseWaypoint(const CutsceneActor& actor, const FramePosition& position) {
  if (!position.IsWaypoint()) return false;
  LOG_BADDATA("Actor " << actor.name << " names waypoint " << position.waypoint
                       << ", which has no position: the position is left out");
  return true;
}

void ActorCutscene::StartFrame(CutsceneActor& actor, ActorFrame& frame) {
  Actor& visual = *actor.visual;
  frame.state = ActorFrame::kRunning;
  actor.started = true;
  actor.delayElapsed = 0.0f;
  // Must come before the start point is read, so that the move begins at "From" when one is given,
  // else where the previous frame left the actor.
  if (frame.from.IsSet() && !RefuseWaypoint(actor, frame.from)) visual.SetPos(frame.from.Resolve());
  actor.startPoint = actor.currentPoint = visual.GetPos();
  if (frame.to.IsSet() && !RefuseWaypoint(actor, frame.to)) {
    actor.endPoint = frame.to.Resolve();
    // Duration wins over speed: a distance of 0.5 at speed 0.25 takes 2 seconds. One second
    // remains when neither is positive.
    float seconds = 1.0f;
    if (frame.duration > 0.0f) {
      seconds = frame.duration;
    } else if (frame.moveSpeed > 0.0f) {
      seconds = (actor.endPoint - actor.startPoint).Length() / frame.moveSpeed;
    }
    actor.moveTimer = math::Counter(seconds);
  } else {
    actor.endPoint = visual.GetPos();
    // A zero timer makes UpdateFrame finish the frame in this same update, so a frame without a
    // move still plays its animation and sound, then ends.
    actor.moveTimer = math::Counter(0.0f);
  }
  visual.SetFlipped(frame.flip);
  if (!frame.setAnimation.empty()) visual.PlayAnimation(frame.setAnimation);
  if (!frame.triggerAudio.empty()) audio::BassAudio::Instance().PlaySound(frame.triggerAudio, 1.0f);
}

void ActorCutscene::UpdateFrame(CutsceneActor& actor, ActorFrame& frame, float dt) {
  if (frame.state != ActorFrame::kRunning) return;
  if (actor.moveTimer.duration > 0.0f) {
    actor.moveTimer.Update(dt);
    if (actor.moveTimer.remaining >= 0.0f) {
      Actor& visual = *actor.visual;
      visual.SetFlipped(frame.flip);
      // Zero means that the frame leaves the sort key alone.
      if (frame.setSort != 0) visual.SetSortKey(static_cast<float>(frame.setSort));
      // Worked out from the fixed start point at each step, so rounding errors do not add up: from
      // 0.2 to 0.6 at progress 0.5 gives 0.4.
      actor.currentPoint = actor.startPoint + (actor.endPoint - actor.startPoint) * actor.moveTimer.GetProgress();
      visual.SetPos(actor.currentPoint);
      return;
    }
  }
  // The last position set stays: the move ends where its last step put it.
  frame.state = ActorFrame::kDone;
}

void ActorCutscene::EndFrame(CutsceneActor& actor, ActorFrame& frame) {
  if (frame.state == ActorFrame::kEnded) return;
  frame.state = ActorFrame::kEnded;
  // The first actor to trigger an event stays its trigger; later ones change nothing. The stored
  // pointer survives the sorting in Render, which moves the owning pointers and not the actors.
  if (!frame.triggerEvent.empty() && !triggeredEvents_.HasEntry(frame.triggerEvent)) {
    triggeredEvents_.Insert(frame.triggerEvent, std::make_unique<TriggeredEvent>(TriggeredEvent{frame.triggerEvent, &actor}));
  }
  if (customAction_ && !frame.customAction.empty()) {
    // Runs inside Update's walk over the actors, and the actor and frame are used again
    // afterwards, so the callback must not call Load on this cutscene.
    customAction_(frame.customAction, frame.customTarget, &actor, customActionUserData_);
  }
  // Only marks the actor. It stays in the list until the next Load, which keeps the walk in Update
  // and the event pointers valid.
  if (frame.toDelete) actor.deleted = true;
  ++actor.frameIndex;
}

void ActorCutscene::Render(const Vec2& origin, float scale) {
  // Reorders the list itself, so it also sets the order of the next Update and which of two actors
  // with the same name FindActor returns.
  std::stable_sort(actors_.begin(), actors_.end(),
                   [](const std::unique_ptr<CutsceneActor>& a, const std::unique_ptr<CutsceneActor>& b) {
                     return a->visual->GetSortKey() < b->visual->GetSortKey();
                   });
  for (const std::unique_ptr<CutsceneActor>& actor : actors_) {
    if (actor->started && !actor->deleted && !actor->updatesItself) actor->visual->Render(origin, scale);
  }
}

// Deleted actors are still in the list and are found too.
CutsceneActor* ActorCutscene::FindActor(const std::string& name) const {
  const uint32_t hash = HashName(name, true);
  for (const std::unique_ptr<CutsceneActor>& actor : actors_) {
    if (HashName(actor->name, true) == hash) return actor.get();
  }
  return nullptr;
}

// The pointer holds until the next Load or the cutscene's end, and may lead to an actor already
// marked deleted.
const CutsceneActor* ActorCutscene::GetEventTrigger(const std::string& event) const {
  const TriggeredEvent* triggered = triggeredEvents_.Find(event);
  return triggered ? triggered->actor : nullptr;
}

}  // namespace cutscene
