#pragma once

#include <memory>
#include <string>

#include "hom/minigame/hom_minigame_holder.h"
#include "hom/popups/hom_overlay.h"

namespace hom {

class HOMRoom;

// The overlay a mini-game runs in (type kOverlayMinigame): it owns the mini-game's holder, which
// opens the mini-game by name. It starts and closes the holder with the overlay animations the
// holder or the record name, ticks it once started and until it is closing, draws it, and asks the
// manager to close it when the holder wants to. Once started it bears the name of its
// mini-game's record, so that scripts find it by that name. The holder's input comes with its
// click routing. Main thread only.
class HOMOverlayMinigame : public HOMOverlay {
 public:
  // With the holder the system options make for the room (none without system options); the
  // holder opens completed records only when allowed.
  enum class CompletedGames { kRefused, kAllowed };
  explicit HOMOverlayMinigame(HOMRoom* room, CompletedGames completed = CompletedGames::kRefused);
  explicit HOMOverlayMinigame(std::unique_ptr<HOMMinigameHolder> holder);

  HOMMinigameHolder* GetHolder() const { return holder_.get(); }
  // The holder opens the mini-game of that name; false when it could not, or without a holder.
  // With openEditor the game opens its editor when it starts.
  bool OpenMinigame(const std::string& name, bool openEditor = false);

  // The animation is the one given, else the holder's override, else the record's "StartAnim";
  // the effect the one given, else the record's "ShadowFX".
  bool Start(const std::string& openAnimation, const std::string& effect) override;
  // The animation is the one given, else the holder's override, else the record's "CloseAnim".
  void Close(const std::string& closeAnimation) override;
  // The base's animation and effect step; only the mini-game's room idles while the overlay
  // animates, before it started and from its close request on; otherwise the holder ticks, and
  // its close request becomes the overlay's.
  void Update(float dt) override;
  // While an overlay animation runs and is not taking its picture, the animation draws instead.
  // Otherwise the holder draws the game with its room, unless the game plays in the own room and
  // leaves part of the screen to it; colour only while an animation captures it.
  void Render(const Vec2& origin, float scale) override;
  void RenderUI(const Vec2& origin, float scale) override;
  void RenderDebug(const Vec2& origin, float scale) override;
  // Whether the game is a close-up scene; false without a game.
  bool IsCloseUp() const;
  // Whether the game's play area is the whole screen.
  bool IsFullScreen() const override;
  // Not while another room is open over a mini-game room of its own and there is no own room.
  bool CanDelete() const override;
  // Once the game is leaving (it asked to exit, or it stopped), the overlays behind it run: a
  // follow-up mini-game queued by NextGame waits until then.
  bool RunsBehind() const override;
  // Once the game is leaving (it asked to exit, or it stopped).
  bool IsContentFinished() const override;
  // Also while the game asks to exit, so that it gets there even behind a pausing overlay.
  bool KeepsRunning() const override;
  // The mini-game room's items changed this frame.
  bool IsContentChanged() const override;
  // The mini-game room's current frame panel.
  ui::UIWidget* GetFramePanel() const override;
  void DebugPrint() const override;

  // ---- input: the holder's; everything is taken while it has a holder ----
  bool OnKeyDown(int key) override;
  // A primary press reaches the holder's OnMouseDown and its click with the press phase.
  bool OnMouseDown(const Vec2& position, PointerButton button) override;
  // A secondary-button release is the holder's OnRightClick.
  bool OnClick(const Vec2& position, PointerButton button) override;
  bool OnClickIndexed(int pointer, const Vec2& position, PointerButton button) override;
  bool OnMouseMove(const Vec2& position) override;
  // The holder's hint at the mouse: 1 given, 2 not now (its answers).
  int RequestHint(int kind) override;
  bool ShowHint(int kind) override;

 private:
  HOMMinigameBase* Game() const { return holder_ ? holder_->GetMinigame() : nullptr; }

  std::unique_ptr<HOMMinigameHolder> holder_;
};

}  // namespace hom
