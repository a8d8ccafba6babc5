#pragma once

#include <memory>
#include <string>

#include "core/math_counter.h"
#include "core/meta_factory.h"
#include "core/notify_event.h"
#include "core/vec.h"

// One running tutorial step, the factory that makes steps by their record's "Type", and the
// tutorial's four notifications. Main thread only; notifications call their listeners at once.
namespace tutorial {

class Tutorial;
struct TutorialInfo;

// The four notifications of the tutorial, each with the tutorial and a record.
enum class TutorialNotice {
  // A tutorial starts, with its first step's record, before that step's event is made.
  kStarted = 0,
  // A tutorial stopped; no record.
  kStopped = 1,
  // A step's event started (again, on a repeat).
  kEventStarted = 2,
  // A step's event fired.
  kEventTriggered = 3,
};

class TutorialNotifiers {
 public:
  using Event = num::NotifyEventEx<Tutorial, const TutorialInfo>;
  static constexpr int kCount = 4;

  // Built on first use.
  static TutorialNotifiers& Instance();
  // Forgets the process's notifiers with their listeners; the next Instance builds fresh ones.
  static void ResetInstance();

  Event& Get(TutorialNotice notice) { return events_[static_cast<int>(notice)]; }
  void Notify(TutorialNotice notice, Tutorial* tutorial, const TutorialInfo* info) { Get(notice).Notify(tutorial, info); }

 private:
  Event events_[kCount];
};

// A step of the tutorial: made for the step's record, it waits until its start conditions hold
// (tested every frame or at the record's poll interval), then fires (Trigger): the step's action
// runs and the kind shows what it shows. It is done at once, when the player closes what it
// showed, or when its end conditions hold. The kind "wait" is this class as it stands.
//
// Life: new -> started (Start) -> triggered (Trigger) -> done; a repeat goes back to started.
// The tutorial and the record outlive the event.
class TutorialEvent {
 public:
  TutorialEvent(Tutorial* tutorial, const TutorialInfo* info);
  virtual ~TutorialEvent() = default;
  TutorialEvent(const TutorialEvent&) = delete;
  TutorialEvent& operator=(const TutorialEvent&) = delete;

  // True without start conditions; else every one must pass (unknown ones pass), tested in
  // record order up to the first that fails.
  virtual bool CheckConditions();
  // False without end conditions; else every one must pass (unknown ones fail).
  virtual bool CheckEndConditions();
  // True keeps the event from starting and from updating.
  virtual bool IsHeld() const { return false; }
  // Fires once the start conditions hold (at the poll interval), repeats at the repeat interval,
  // and ends a fired event once its end conditions hold.
  virtual void Update(float dt);
  // Marks the event started and not fired, and sends the event-started notification.
  virtual void Start();
  // Called when the step is left before its event is done.
  virtual void End() {}
  // Marks the event fired, runs the step's action (when its type and data are both given) and
  // sends the event-triggered notification.
  virtual void Trigger();
  virtual void Render(const Vec2& origin, float scale);
  virtual void RenderOver(const Vec2& origin, float scale);
  // Queues the event's state as debug text lines from (0.1, 0.6), one every 0.05 down.
  virtual void RenderDebug(const Vec2& origin, float scale);
  // The message kinds' text: shown by TriggerWithMessage, and whether it is open.
  virtual void ShowMessage(const std::string& text);
  virtual bool IsMessageOpen() const { return false; }

  Tutorial* GetTutorial() const { return tutorial_; }
  const TutorialInfo* GetInfo() const { return info_; }
  bool IsStarted() const { return started_; }
  bool IsTriggered() const { return triggered_; }
  bool IsDone() const { return done_; }

 protected:
  // The message kinds' Update: the base Update, then done once the message, seen open, closed.
  void UpdateWithMessage(float dt);
  // The message kinds' Trigger: the base Trigger, then the record's message shown.
  void TriggerWithMessage();
  void SetDone() { done_ = true; }
  void SetTriggered() { triggered_ = true; }

 private:
  // Every condition passes the registry's test, with the fallback for unknown types.
  bool AllPass(bool ends, bool fallback);
  // The repeat interval ran out: the "Repeat" step becomes pending, or the event starts again.
  // True when the event is done.
  bool Repeat(float dt);

  Tutorial* tutorial_;
  const TutorialInfo* info_;
  math::Counter pollTimer_;
  math::Counter repeatTimer_;
  bool done_ = false;
  bool started_ = false;
  bool triggered_ = false;
  bool messageShown_ = false;
  bool messageSeenOpen_ = false;
};

// The event kinds by the record's "Type" (case ignored): "default", "prompt", "starter" and
// "wait", and whatever the framework adds at start-up.
class TutorialEventFactory : public num::MetaFactory2<TutorialEvent, Tutorial*, const TutorialInfo*> {
 public:
  // On first use (and first use after ResetInstance) the tutorial's own kinds are registered
  // (RegisterDefaultEvents), which also loads the tutorial data.
  static TutorialEventFactory& Instance();
  // Forgets every kind, what a run added included; the next Instance registers the tutorial's
  // own again. Loads nothing.
  static void ResetInstance();
  // A new event of the record's "Type", or null for an unknown type.
  std::unique_ptr<TutorialEvent> CreateEvent(Tutorial* tutorial, const TutorialInfo* info) const;

 private:
  static TutorialEventFactory& Storage();

  bool defaultsRegistered_ = false;
};

// Registers "default", "prompt", "starter" and "wait", in this order, then loads the tutorial
// data (TutorialData::Instance).
void RegisterDefaultEvents(TutorialEventFactory& factory);

}  // namespace tutorial
