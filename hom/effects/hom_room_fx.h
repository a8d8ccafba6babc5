#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/named_set.h"
#include "core/vec.h"

namespace hom {

class HOMRoom;

// A scene-wide layer a room runs over its items: water, blur, lighting, snow and the like. The
// room that started it owns it, updates it from the last started to the first, draws it and
// deletes it once finished. Main thread only.
class HOMRoomFX {
 public:
  explicit HOMRoomFX(HOMRoom* room) : room_(room) {}
  virtual ~HOMRoomFX() = default;
  HOMRoomFX(const HOMRoomFX&) = delete;
  HOMRoomFX& operator=(const HOMRoomFX&) = delete;

  // Sets the effect up from its parameters; an effect that finishes here could not start.
  virtual void OnStart() = 0;
  // The room is about to delete the finished effect.
  virtual void OnRemove() {}
  // Ends the effect; kinds that fade out begin their fade instead.
  virtual void Stop() { finished_ = true; }
  virtual void Update(float seconds) = 0;
  virtual void Render(const Vec2& origin, float scale) = 0;
  // False hides, and freezes, the effects started before this one.
  virtual bool IsTransparent() const { return true; }
  // False: the effect draws the room itself, so the room leaves its items out this frame.
  virtual bool LetsRoomDrawItems() const { return true; }
  // True: the room holds back its queued item work this frame.
  virtual bool HoldsRoomWork() const { return false; }
  // The object behind the effect; the room finds and stops effects by it. Null for none.
  virtual const void* GetEffectObject() const { return nullptr; }

  HOMRoom* GetRoom() const { return room_; }
  const std::string& GetName() const { return name_; }
  const std::string& GetParams() const { return params_; }
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsFinished() const { return finished_; }
  void SetFinished() { finished_ = true; }

 private:
  friend class HOMRoomFXFactory;

  // The room that owns the effect.
  HOMRoom* room_;
  std::string name_;
  std::string params_;
  bool enabled_ = true;
  bool finished_ = false;
};

// Makes room effects from a request "keyword[params]", the keyword compared without case. It
// starts with the framework's kinds (RegisterRoomEffectKinds); a game may add its own kinds or
// replace one, and Reset forgets them, leaving the framework's kinds. Main thread only.
class HOMRoomFXFactory {
 public:
  using Creator = std::function<std::unique_ptr<HOMRoomFX>(HOMRoom* room)>;
  enum class Present { kKeep, kReplace };

  // Built on first use, destroyed at exit.
  static HOMRoomFXFactory& Instance();

  // With the framework's kinds.
  HOMRoomFXFactory();
  HOMRoomFXFactory(const HOMRoomFXFactory&) = delete;
  HOMRoomFXFactory& operator=(const HOMRoomFXFactory&) = delete;

  // Nothing for an empty keyword or creator, or for a present keyword with kKeep.
  void Register(const std::string& keyword, Creator creator, Present present);
  // An unstarted effect named by the keyword, holding the text between "[" and "]" as its
  // parameters; null for an empty request or an unknown keyword.
  std::unique_ptr<HOMRoomFX> Create(const std::string& request, HOMRoom* room) const;
  void Reset();

 private:
  num::NamedSet<Creator> creators_;
};

}  // namespace hom
