#pragma once

#include <string>
#include <vector>

#include "hom/popups/hom_overlay.h"
#include "hom/popups/hom_popup_manager.h"

// The overlays queued on the process's popup manager while the scope lives, in order; they stay
// the manager's.
class QueuedOverlays {
 public:
  QueuedOverlays() { hom::HOMPopupManager::Instance().OnQueued.SetListener(this, &Note, nullptr); }
  ~QueuedOverlays() { hom::HOMPopupManager::Instance().OnQueued.RemoveListener(this); }
  QueuedOverlays(const QueuedOverlays&) = delete;
  QueuedOverlays& operator=(const QueuedOverlays&) = delete;

  std::vector<hom::HOMOverlay*> overlays;

 private:
  static void Note(hom::HOMOverlay* overlay, void* listener, void* /*userData*/) {
    static_cast<QueuedOverlays*>(listener)->overlays.push_back(overlay);
  }
};
