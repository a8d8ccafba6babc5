#pragma once

#include <memory>
#include <string>

#include "hom/popups/hom_overlay.h"
#include "hom/popups/hom_overlay_effect.h"
#include "hom/scene_refs.h"

namespace hom {

class HOMRoom;

// The overlay a story is shown in (type kOverlayStory, name "story"). It holds the story's
// request, the end actions and two animation names; the story itself belongs to the story
// manager. It starts the story when it starts (or, with a background effect, once the effect has
// come in), feeds and draws it, passes keys and clicks on, asks to be closed when the story has
// finished, and runs the end actions on its room exactly once: at the story's end, at Close, once
// the effect has gone out after the close request, or at destruction, whichever comes first.
// While set up the room's audio is suspended; Close resumes it.
//
// When its room is released the overlay follows to the released room's parent (none: the end
// actions are dropped and the audio steps skipped). Main thread only.
class HOMStoryBoardElement : public HOMOverlay {
 public:
  static constexpr const char* kName = "story";

  explicit HOMStoryBoardElement(HOMRoom* room);
  ~HOMStoryBoardElement() override;

  // Stores the story and its end actions; an animation list "open,close" (or ";", "|") names the
  // opening and closing animations. Suspends the room's audio. Always true.
  virtual bool Setup(const std::string& request, const std::string& endActions,
                     const std::string& animations);
  // Runs the end actions on the room unless they have run; they are emptied first, so an action
  // that closes or deletes this overlay cannot run them twice.
  void RunEndActions();

  bool IsFullScreen() const override { return true; }
  // False behind an effect that hides the scene; otherwise true until the story has started.
  bool IsSeeThrough() const override;
  bool ReplacesSameType() const override { return true; }
  bool ShowsHUD() const override { return false; }
  bool AllowsRoomAudio() const override { return false; }
  bool HoldsTutorialTriggers() const override { return true; }
  // The story player's scene while the story runs.
  background::BGScene* GetScene() const override;

  // The manager's animation name is not used: the overlay opens with its own.
  bool Start(const std::string& openAnimation, const std::string& effect) override;
  // Stops the story and resumes the room's audio; with an effect, closed once it has gone out.
  void Close(const std::string& closeAnimation) override;
  void Update(float dt) override;
  // The story stands still for the frame.
  void UpdateIdle() override;
  void Render(const Vec2& origin, float scale) override;
  // Keys go to the story while it plays; the console and a focused text field keep theirs.
  bool OnKeyDown(int key) override;
  // A click on a page without a text frame turns the page.
  bool OnClick(const Vec2& position, PointerButton button) override;

  HOMRoom* GetRoom() const { return room_; }
  const std::string& GetStorySpec() const { return storyRequest_; }
  const std::string& GetEndActions() const { return endActions_; }
  const std::string& GetOpenAnim() const { return openAnim_; }
  const std::string& GetCloseAnim() const { return closeAnim_; }
  bool IsStoryStarted() const { return storyStarted_; }
  bool WaitsForEffect() const { return waitsForEffect_; }
  bool HaveEndActionsRun() const { return endActionsRun_; }

 private:
  // Its opening effect is ready (when it waits for one) and no room change is under way.
  bool MayStartStory() const;
  static void OnRoomReleased(HOMRoom* room, void* listener, void* userData);
  uint64_t ListenerId() const { return reinterpret_cast<uintptr_t>(this); }
  void StartStory();
  bool IsEffectDone() const { return !GetEffect() || GetEffect()->IsFinished(); }

  RoomRef room_;
  std::string storyRequest_;
  std::string endActions_;
  std::string openAnim_;
  std::string closeAnim_;
  bool storyStarted_ = false;
  bool waitsForEffect_ = false;
  bool endActionsRun_ = false;
  bool paused_ = false;
  // Close has run; with an effect the overlay is closed once the effect has gone out.
  bool closing_ = false;
};

}  // namespace hom
