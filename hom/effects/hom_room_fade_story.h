#pragma once

#include <string>

#include "hom/effects/hom_room_fx.h"

namespace hom {

class HOMOverlay;

// The room effect "fadestory[scene=...;action=...]": darkens the room to black over a second,
// opens the story of the scene (with the action for its end) as a modal overlay, and once that
// overlay closes lightens again three times as fast and ends. Opaque: the effects started
// before it stand still meanwhile.
class HOMRoomFadeStory : public HOMRoomFX {
 public:
  static constexpr float kFadeSpeed = 1.0f;
  static constexpr float kFadeOutFactor = 3.0f;

  explicit HOMRoomFadeStory(HOMRoom* room) : HOMRoomFX(room) {}
  // Stops listening to the popup manager.
  ~HOMRoomFadeStory() override;

  // Finished, with a WARNING line, without parameters or scene.
  void OnStart() override;
  void Update(float seconds) override;
  // A black quad over the screen with the darkness as its alpha.
  void Render(const Vec2& origin, float scale) override;
  bool IsTransparent() const override { return false; }
  bool LetsRoomDrawItems() const override;
  bool HoldsRoomWork() const override { return true; }

  float GetDarkness() const { return darkness_; }
  bool IsFadingIn() const { return fadingIn_; }
  // The story overlay opened and not yet closed (compared only: the popup manager owns it).
  const HOMOverlay* GetStory() const { return story_; }
  const std::string& GetScene() const { return scene_; }
  const std::string& GetAction() const { return action_; }

 private:
  static void OnStoryGone(HOMOverlay* overlay, void* listener, void* userData);
  void OpenStory();
  void StopListening();

  std::string scene_;
  std::string action_;
  const HOMOverlay* story_ = nullptr;
  float darkness_ = 0.0f;
  bool fadingIn_ = true;
  bool listening_ = false;
};

}  // namespace hom
