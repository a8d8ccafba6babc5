#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "ui/ui_level_gate.h"

// The tutorial runner: one chain of steps of the tutorial data. Main thread only.
namespace tutorial {

class TutorialEvent;
class TutorialData;
struct TutorialInfo;

// Runs one chain: makes the current step's event through the event factory, updates it every
// frame and, once it is done, moves to the step its record names as "Next" (or to a pending name
// set meanwhile, by a repeat). While a step runs it answers the game's questions from the step's
// record and, when the data has interface levels, sets the level gate. The framework derives its
// own tutorial from it.
//
// Life: made idle by its owner; Start runs it; Stop ends the chain (also when a step names no
// next step, an unknown one or an unknown kind); SetStopped freezes it (the current event stays,
// no further step starts). The owner deletes it, which deletes the current event.
//
// Events are not deleted inside the call that drops them but at the start of the next Update
// (or with the tutorial): a step's action, or a box answered while the step fires, may stop the
// tutorial while the event's own code is still running.
class Tutorial {
 public:
  // Runs the steps of the process's tutorial data.
  Tutorial();
  // Runs the steps of the data given, which outlives the tutorial.
  explicit Tutorial(const TutorialData& data);
  virtual ~Tutorial();
  Tutorial(const Tutorial&) = delete;
  Tutorial& operator=(const Tutorial&) = delete;

  // Drops the current event without ending it.
  virtual void ClearEvent();
  // Starts the chain at the named step (the file's first step for an empty name). An unknown
  // name leaves the tutorial idle without a notification, with a BADDATA line naming it; an
  // unknown kind stops it.
  virtual void Start(const std::string& name);
  // Moves to the pending step: nothing while stopped; Abort when abort is requested; Stop
  // without a pending step or when it has no record or kind.
  virtual void GoToNext();
  // Unlocks the whole interface (with levels), ends and drops the event, forgets the pending
  // step, sets stopped and sends the tutorial-stopped notification.
  virtual void Stop();
  // Starts an event that has not started, updates it and moves on once it is done. Nothing
  // without an event or while disabled.
  virtual void Update(float dt);
  // With levels: the running step's level (0 or more) is set with notification.
  virtual void ApplyUILevel();
  // The player answered yes to a starter step.
  virtual void OnAccepted() {}
  virtual void SetStopped() { stopped_ = true; }
  virtual void Abort() { Stop(); }
  virtual void Render(const Vec2& origin, float scale);
  virtual void RenderOver(const Vec2& origin, float scale);
  virtual void RenderDebug(const Vec2& origin, float scale);
  // The running step's switches; false while disabled or without a step.
  virtual bool IsGamePaused() const;
  virtual bool IsGameDisabled() const;
  virtual bool IsUIDisabled() const;
  virtual bool IsNavigationBlocked() const;
  // Hooks: an event was started; the current event reported done.
  virtual void OnEventStarted(TutorialEvent* event) { (void)event; }
  virtual void OnEventDone(TutorialEvent* event) { (void)event; }

  // Whether the item may react to the player: always while disabled; else not when the running
  // step's white list rejects it or its black list names it.
  bool IsItemAllowed(const std::string& item) const;

  TutorialEvent* GetEvent() const { return event_.get(); }
  const TutorialData& GetData() const { return data_; }
  const std::string& GetPendingName() const { return pendingName_; }
  // The step to go to next, in place of the record's "Next".
  void SetPendingName(const std::string& name) { pendingName_ = name; }
  // While disabled the tutorial does not update, blocks nothing and allows every item.
  bool IsDisabled() const { return disabled_; }
  void SetDisabled(bool disabled) { disabled_ = disabled; }
  bool IsStopped() const { return stopped_; }
  // While set, GoToNext aborts instead of moving on.
  bool IsAbortRequested() const { return abortRequested_; }
  void SetAbortRequested(bool requested) { abortRequested_ = requested; }

 protected:
  // Starts the current event unless it is held, applies its level and calls OnEventStarted.
  void StartEvent();

 private:
  // The running step's record, or null without an event.
  const TutorialInfo* RunningInfo() const;
  // The running step's switch; false while disabled or without a step.
  bool StepSwitch(bool TutorialInfo::*flag) const;
  // Moves the current event out of the way; it is deleted at the next Update.
  void RetireEvent();
  void SetLevel(int level, ui::UnlockNotice notice) const;

  const TutorialData& data_;
  std::unique_ptr<TutorialEvent> event_;
  std::vector<std::unique_ptr<TutorialEvent>> retired_;
  std::string pendingName_;
  bool disabled_ = false;
  bool stopped_ = false;
  bool abortRequested_ = false;
};

}  // namespace tutorial
