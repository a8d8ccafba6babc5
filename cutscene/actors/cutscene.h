#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/meta_factory.h"
#include "core/named_set.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"

class FrameTimer;

namespace luaplus {
class LuaObject;
}

namespace cutscene {

class ActorCutscene;

// The base of everything that stands on a dialog or cutscene stage: characters, skeletal actors,
// decals and room items. The setters store their argument; the kinds keep size, current frame and
// frame count. An actor whose UpdatesItself is true stands for something updated and drawn by its
// owner elsewhere (a room item by its room). Main thread only.
class Actor {
 public:
  // The owner may be null (a dialog's actors have no cutscene).
  explicit Actor(ActorCutscene* owner);
  virtual ~Actor() = default;
  Actor(const Actor&) = delete;
  Actor& operator=(const Actor&) = delete;

  virtual void Update(float dt) = 0;
  // Draws at (position − origin) × scale.
  virtual void Render(const Vec2& origin, float scale) = 0;
  // Takes what the actor shows: a character's name, a biped animation, a picture, a room item.
  virtual void SetCharacter(const std::string& name) = 0;
  virtual bool HitTest(const Vec2& /*point*/) { return false; }
  virtual bool UpdatesItself() const { return false; }
  virtual void PlayAnimation(const std::string& name) = 0;
  virtual void SetScale(float scale) { scale_ = scale; }
  virtual void SetPos(const Vec2& position) { position_ = position; }
  virtual void SetFlipped(bool flipped) { flipped_ = flipped; }
  virtual void SetSpeed(float speed) { speed_ = speed; }
  virtual void SetAlpha(float alpha) { alpha_ = alpha; }
  virtual void SetSortKey(float key) { sortKey_ = key; }
  virtual void OnAnimationFinished() {}
  virtual void SetRepeat(bool repeat) { repeat_ = repeat; }
  // The base only repeats the animation for as long as the actor talks.
  virtual void SetTalking(bool talking) { SetRepeat(talking); }
  virtual bool CanTalk() { return false; }
  // Takes the textures again after the renderer or the room's resources let them go.
  virtual void ReloadSprites() {}

  // The sort key of the next actor starts again at 0; the run reset calls it.
  static void ResetCreationCount();

  ActorCutscene* GetOwner() const { return owner_; }
  int GetKind() const { return kind_; }
  const std::string& GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  const Vec2& GetPos() const { return position_; }
  const Vec2& GetSize() const { return size_; }
  float GetScale() const { return scale_; }
  float GetSpeed() const { return speed_; }
  // The drawing order: by default the number of actors constructed before this one.
  float GetSortKey() const { return sortKey_; }
  float GetAlpha() const { return alpha_; }
  bool IsFlipped() const { return flipped_; }
  int GetCurrentFrame() const { return currentFrame_; }
  int GetFrameCount() const { return frameCount_; }
  bool IsRepeating() const { return repeat_; }

 protected:
  void SetKind(int kind) { kind_ = kind; }
  void SetSize(const Vec2& size) { size_ = size; }
  void SetCurrentFrame(int frame) { currentFrame_ = frame; }
  void SetFrameCount(int count) { frameCount_ = count; }

 private:
  ActorCutscene* owner_;
  int kind_ = 4;
  std::string name_;
  Vec2 position_;
  Vec2 size_;
  float scale_ = 1.0f;
  float speed_ = 1.0f;
  float sortKey_;
  float alpha_ = 1.0f;
  bool flipped_ = false;
  int currentFrame_ = 0;
  int frameCount_ = 0;
  bool repeat_ = false;
};

// The actor kinds by name (case ignored), made for the cutscene that will own them: "character",
// "biped" and "decal" come with the factory, the framework registers "roomitem" at start-up. A
// second registration of a name keeps the first unless replacing is asked. Main thread only.
class ActorFactory : public num::MetaFactory1<Actor, ActorCutscene*> {
 public:
  static ActorFactory& Instance();

 private:
  ActorFactory();
};

// Actor kind 2: one picture or sprite-set sprite.
class DecalActor : public Actor {
 public:
  explicit DecalActor(ActorCutscene* owner);

  // Advances the sprite set by dt × speed; its end is the animation's end.
  void Update(float dt) override;
  // The picture at its native size × scale × the actor's scale; nothing without a picture.
  void Render(const Vec2& origin, float scale) override;
  void SetCharacter(const std::string& name) override { PlayAnimation(name); }
  // Loads the named picture over its whole texture.
  void PlayAnimation(const std::string& name) override;
  void ReloadSprites() override;

  const ui::UISprite& GetSprite() const { return sprite_; }

 private:
  ui::UISprite sprite_;
};

// A position of an actor frame: a waypoint index, or x and y in pixels of the current screen.
struct FramePosition {
  int waypoint = -1;
  int x = -1;
  int y = -1;

  // A number is a waypoint index, an array of exactly two numbers x and y; anything else is unset.
  static FramePosition Read(const luaplus::LuaObject& value);
  // x > 0, y > 0 or a waypoint index: (0, 0) counts as not given.
  bool IsSet() const { return x > 0 || y > 0 || waypoint >= 0; }
  bool IsWaypoint() const { return waypoint >= 0; }
  // The point in screen units; (0, 0) for a waypoint, none of which has a position.
  Vec2 Resolve() const;
};

// One step of a cutscene actor: wait (event, time, animation end), then move, animate, sound,
// and at its end trigger an event, a custom action or the actor's deletion.
struct ActorFrame {
  enum State { kWaiting = 0, kRunning = 1, kDone = 2, kEnded = 3 };

  // The frame table's keys, each with its default when absent.
  static std::unique_ptr<ActorFrame> Read(const luaplus::LuaObject& table);

  float delayTime = -1.0f;
  std::string delayEvent;
  bool delayAnimation = false;
  std::string setAnimation;
  std::string triggerEvent;
  std::string triggerAudio;
  std::string triggerVFX;
  std::string customAction;
  std::string customTarget;
  std::string roomAction;
  int setSort = 0;
  float moveSpeed = 1.0f;
  float duration = -1.0f;
  bool toDelete = false;
  bool flip = false;
  FramePosition to;
  FramePosition from;
  State state = kWaiting;
};

// One actor of an actor cutscene: its visual and the frames it runs.
struct CutsceneActor {
  CutsceneActor(ActorCutscene* owner, std::unique_ptr<Actor> actor);

  ActorCutscene* cutscene;
  std::string name;
  // Drawn only once its first frame started.
  bool started = false;
  // The visual's UpdatesItself: its owner elsewhere updates and draws what it stands for.
  bool updatesItself;
  // Set by a ToDelete frame: neither updated nor drawn any more.
  bool deleted = false;
  // Never null. A room item's visual is only a handle on the item, which its room owns: the
  // cutscene deletes the handle, never the item.
  std::unique_ptr<Actor> visual;
  std::vector<std::unique_ptr<ActorFrame>> frames;
  size_t frameIndex = 0;
  math::Counter moveTimer;
  Vec2 startPoint;
  Vec2 endPoint;
  Vec2 currentPoint;
  float delayElapsed = 0.0f;
};

// A small in-room cutscene: actors each run their list of frames. Read from a Lua file whose
// table "Cutscene" lists in "Actors" the global names of the actor tables ("Type", "FromData",
// "Frames"). The owner (the room item kind "cutscene") updates and draws it with the room and
// runs the custom actions its frames end with. Main thread only.
class ActorCutscene {
 public:
  using CustomActionCallback = void (*)(const std::string& action, const std::string& target,
                                        CutsceneActor* actor, void* userData);

  ActorCutscene();
  virtual ~ActorCutscene();
  ActorCutscene(const ActorCutscene&) = delete;
  ActorCutscene& operator=(const ActorCutscene&) = delete;

  // One frame per actor at most starts and ends per update; finished once no actor that is not
  // deleted has frames left.
  virtual void Update(float dt);
  // The actors by sort key, equal keys in their current order; only started, not deleted ones.
  virtual void Render(const Vec2& origin, float scale);
  // Drops what it had and reads the file (a path of the game folder). False, with an ERROR line,
  // when the file does not run or lacks its "Cutscene" or "Actors" table; an actor that cannot
  // be made is left out with a BADDATA line and the others play.
  virtual bool Load(const std::string& file);

  // The timer whose frame delta counts the frames' DelayTime; null (the start) takes the process's.
  static void UseFrameTimer(FrameTimer* timer);

  // Null stops the calls.
  void SetCustomActionCallback(CustomActionCallback callback, void* userData) {
    customAction_ = callback;
    customActionUserData_ = userData;
  }

  bool IsFinished() const { return finished_; }
  const std::string& GetFileName() const { return fileName_; }
  const std::string& GetMusic() const { return music_; }
  const std::string& GetWaypoints() const { return waypoints_; }
  const std::string& GetNextCutscene() const { return nextCutscene_; }
  // In drawing order once drawn, else in file order.
  const std::vector<std::unique_ptr<CutsceneActor>>& GetActors() const { return actors_; }
  // The first actor of that name (case ignored), or null.
  CutsceneActor* FindActor(const std::string& name) const;
  // The actor that first triggered the event, or null while nobody did.
  const CutsceneActor* GetEventTrigger(const std::string& event) const;

 protected:
  void LoadActor(const std::string& name, const luaplus::LuaObject& table);
  bool IsDelayOver(CutsceneActor& actor, ActorFrame& frame);
  void StartFrame(CutsceneActor& actor, ActorFrame& frame);
  void UpdateFrame(CutsceneActor& actor, ActorFrame& frame, float dt);
  void EndFrame(CutsceneActor& actor, ActorFrame& frame);

 private:
  struct TriggeredEvent {
    std::string name;
    CutsceneActor* actor;
  };

  // The waypoint table does not exist: an index would put the actor at the screen's corner.
  static bool RefuseWaypoint(const CutsceneActor& actor, const FramePosition& position);

  num::NamedSet<TriggeredEvent> triggeredEvents_;
  CustomActionCallback customAction_ = nullptr;
  void* customActionUserData_ = nullptr;
  std::string fileName_;
  std::string music_;
  std::string waypoints_;
  std::string nextCutscene_;
  std::vector<std::unique_ptr<CutsceneActor>> actors_;
  bool finished_ = false;
};

}  // namespace cutscene
