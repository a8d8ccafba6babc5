#pragma once

#include "core/vec.h"

namespace hom {

// The view of the current hidden-object game state: its zoom and its scroll offset, through
// which a screen point becomes a scene point. The game state installs itself while it is current
// (not owned) and uninstalls on exit; with none installed points stay as they are. Main thread
// only.
class HOMSceneView {
 public:
  HOMSceneView() = default;
  virtual ~HOMSceneView() = default;
  HOMSceneView(const HOMSceneView&) = delete;
  HOMSceneView& operator=(const HOMSceneView&) = delete;

  virtual float GetZoom() const = 0;
  virtual Vec2 GetScrollOffset() const = 0;

  // The installed view, or null.
  static HOMSceneView* Installed() { return installed_; }
  // Null uninstalls; the system options' shutdown does.
  static void Install(HOMSceneView* view) { installed_ = view; }
  // point / zoom + scroll offset; unchanged without a view or with a zoom not above 0.
  static Vec2 ToScene(const Vec2& point) {
    if (!installed_ || !(installed_->GetZoom() > 0.0f)) return point;
    return point / installed_->GetZoom() + installed_->GetScrollOffset();
  }

 private:
  inline static HOMSceneView* installed_ = nullptr;
};

}  // namespace hom
