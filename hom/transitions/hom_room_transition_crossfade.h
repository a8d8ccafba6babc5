#pragma once

#include <memory>
#include <string>

#include "hom/transitions/hom_room_transition.h"

namespace ui {
class UISprite;
}

namespace hom {

// "crossfade": a short outgoing half (0.1 s and the 0.1 s hold) over the old room, then the old
// scene's picture fades out over the new room, frozen, for 3 s, whatever the record's
// "Duration"; an optional picture ("IntermediateSprite") shows most at the middle of the fade.
class HOMGameTransitionCrossfade : public HOMRoomTransition {
 public:
  static constexpr float kOutgoingSeconds = 0.1f;
  static constexpr float kFadeSeconds = 3.0f;

  HOMGameTransitionCrossfade(const TransitionInfo& record, const std::string& roomName, HOMGameState* state);
  ~HOMGameTransitionCrossfade() override;

  void Render() override;
  bool AllowsStateUpdate() const override { return false; }
  void OnFromCompleted() override;

  ImageCache* GetOldScene() const { return oldScene_.Get(); }
  ui::UISprite* GetSprite() const { return sprite_.get(); }

 private:
  // The picture over the fade; none when the record names none or it does not load.
  void LoadSprite();

  TransitionSnapshot oldScene_;
  std::unique_ptr<ui::UISprite> sprite_;
  bool ready_ = false;
};

}  // namespace hom
