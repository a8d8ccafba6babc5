#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/weak_ref.h"
#include "hom/popups/hom_overlay.h"

namespace hom {

class HOMRoom;

// The overlay (type kOverlayVideo) that plays a video over a room, opened by the
// START_VIDEO_OVERLAY action. The overlay kind fills the maker at start-up; the system options'
// shutdown empties it. Main thread only.
class HOMOverlayVideo : public HOMOverlay {
 public:
  static constexpr const char* kName = "video";

  using Maker = std::function<std::unique_ptr<HOMOverlayVideo>()>;
  // Told once the video has played to its end.
  using FinishedCallback = std::function<void(HOMOverlayVideo& video)>;

  // An empty maker empties the slot.
  static void SetMaker(Maker maker);
  // A new video overlay; null while no maker is in place.
  static std::unique_ptr<HOMOverlayVideo> Create();

  HOMOverlayVideo() : HOMOverlay(kName, nullptr) { SetType(kOverlayVideo); }
  ~HOMOverlayVideo() override { anchor_.Sever(); }

  // Loads the video of that name played by the kind's player; false when it cannot.
  virtual bool Load(const std::string& name, const std::string& kind) = 0;
  // The room it plays over (not owned); may be null.
  virtual void SetRoom(HOMRoom* room) = 0;
  void SetFinishedCallback(FinishedCallback callback) { finished_ = std::move(callback); }

  num::WeakLife* Life() { return anchor_.Life(); }

 protected:
  // The kind calls it when its video has ended.
  void NotifyFinished() {
    if (finished_) finished_(*this);
  }

 private:
  FinishedCallback finished_;
  num::WeakAnchor anchor_;
};

// Holders of a video overlay they do not own (a mini-game's hint video, which the popup manager
// owns once queued) read null once it is deleted.
inline num::WeakLife* LifeOf(HOMOverlayVideo* video) { return video->Life(); }

}  // namespace hom
