#pragma once

#include <vector>

// The object that starts the tutorial steps with trigger data by itself. Main thread only.
namespace tutorial {

class Tutorial;
class TutorialData;
struct TutorialInfo;

// Keeps the steps with trigger data that are still pending, in file order, tests them every
// frame and fires the first whose trigger holds. The tests and the firing are the owner's
// (the framework's trigger derives from it). A pending step started some other way (through
// another step's "Next") leaves the list with a warning. The list is filled once, by
// CollectPending, and only shrinks.
//
// It listens to the tutorial's event-started notification from construction to destruction
// (keyed by its address), so it may be called while a tutorial is inside its own Start.
class TutorialTrigger {
 public:
  // Over the process's tutorial data.
  TutorialTrigger();
  // Over the data given, which outlives the trigger.
  explicit TutorialTrigger(const TutorialData& data);
  virtual ~TutorialTrigger();
  TutorialTrigger(const TutorialTrigger&) = delete;
  TutorialTrigger& operator=(const TutorialTrigger&) = delete;

  // The owner's set-up after construction (the framework's collects the pending steps here).
  virtual void Init() {}
  // Fires the first pending step whose trigger holds, while pending; true when one was fired
  // (it then leaves the list).
  virtual bool Update();
  virtual bool IsPending() const { return !IsComplete(); }
  // Queues "TUTORIAL TRIGGER is active with" at (0.1, 0.6) and the number of pending steps below.
  virtual void RenderDebug() const;
  // The trigger has no more work.
  virtual bool IsComplete() const = 0;
  // The step's trigger holds now.
  virtual bool CanTrigger(const TutorialInfo* info) = 0;
  // Starts the step; true when it did.
  virtual bool Fire(const TutorialInfo* info) = 0;
  // The step was fired before (as the owner recorded): it is not pending.
  virtual bool WasTriggered(const TutorialInfo* info) const = 0;
  // A step started: unless it is the one being fired, it leaves the list (with a warning) when
  // it was pending.
  virtual void OnEventStarted(const TutorialInfo* info);

  // Appends every step of the data, in file order, that has trigger data and was not fired.
  void CollectPending();
  void ClearPending() { pending_.clear(); }
  const std::vector<const TutorialInfo*>& GetPending() const { return pending_; }
  // The step being fired right now; null otherwise.
  const TutorialInfo* GetFiring() const { return firing_; }

 private:
  static void OnEventStartedNotice(Tutorial* tutorial, const TutorialInfo* info, void* listener, void* userData);
  // Takes the first occurrence of the step out of the list; false when it was not there.
  bool RemovePending(const TutorialInfo* info);

  const TutorialData& data_;
  std::vector<const TutorialInfo*> pending_;
  const TutorialInfo* firing_ = nullptr;
};

}  // namespace tutorial
