#pragma once

namespace hom {

class HOMItem;

// The queue of scripted item triggers as item picking sees it: a queued click names the item
// that is to take the next pick. The item queue installs itself at start-up (not owned); the
// system options' shutdown takes it out. Without one no click is queued. Main thread only.
class HOMItemQueue {
 public:
  // Null takes the installed one out.
  static void Install(HOMItemQueue* queue);
  // Null while none is installed.
  static HOMItemQueue* Instance();

  HOMItemQueue() = default;
  virtual ~HOMItemQueue() = default;
  HOMItemQueue(const HOMItemQueue&) = delete;
  HOMItemQueue& operator=(const HOMItemQueue&) = delete;

  // The item of the queued click, handed out once; null when none is queued.
  virtual HOMItem* TakeCurrent() = 0;
};

}  // namespace hom
