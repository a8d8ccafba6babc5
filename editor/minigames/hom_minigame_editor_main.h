#pragma once

#include <memory>

#include "editor/editor_main.h"
#include "hom/minigame/hom_minigame_base.h"
#include "ui/input/keyboard_manager.h"
#include "ui/input/mouse_manager.h"

namespace hom {

// The base of the editors a mini-game opens over itself with the system options' mini-game
// editor key (F1): an editor whose edited object is the running game and which takes its keys
// and pointer through listeners of its own, enabled while it is open. The key that opened it is
// ignored until the next Update or a key release; the editor key closes it again (the closing
// flag, read by the game's tick, which then calls Close, deletes the editor and tells the game).
// The game outlives the editor. Main thread only.
class HOMMinigameEditorMain : public editor::EditorMain, public HOMMinigameEditor {
 public:
  explicit HOMMinigameEditorMain(HOMMinigameBase& game);
  ~HOMMinigameEditorMain() override;

  // Opens a made editor (its first snapshot, its listeners enabled) and hands it over as the
  // game's editor: what the editor library's makers return.
  static std::unique_ptr<HOMMinigameEditor> Opened(std::unique_ptr<HOMMinigameEditorMain> editor);

  // The editor's frame; the key that opened it counts no more.
  void Update(float dt) override;
  void Render(const Vec2& origin, float scale) override;
  // OnClose.
  void Close() override;

  void OnKeyDown(int key) override;
  void OnKeyRepeat(int key) override;
  void OnMouseMove(const Vec2& previous, const Vec2& position) override;
  void OnMouseDown(int button, const Vec2& position) override;
  void OnMouseClick(int button, const Vec2& position) override;
  void OnMouseUp(int button, const Vec2& position) override;
  void OnMouseWheel(int delta, const Vec2& position) override;
  // Opening: the listeners enabled and the opening key ignored.
  void ResetRepeatTimer() override;
  // The listeners disabled.
  void OnClose() override;

  bool IsClosing() const { return IsClosed(); }
  bool IsJustOpened() const { return justOpened_; }
  HOMMinigameBase& GetGame() const { return game_; }
  bool AreListenersEnabled() const { return keys_.IsEnabled() && mouse_.IsEnabled(); }

 private:
  class Keys : public input::KeyboardListener {
   public:
    explicit Keys(HOMMinigameEditorMain& editor) : editor_(editor) {}
    void OnKeyDown(const input::KeyState& key) override { editor_.OnKeyDown(key.code); }
    void OnKeyUp(const input::KeyState& key) override;
    void OnKeyHeld(const input::KeyState& key) override { editor_.OnKeyRepeat(key.code); }

   private:
    HOMMinigameEditorMain& editor_;
  };

  class Mouse : public input::MouseListener {
   public:
    explicit Mouse(HOMMinigameEditorMain& editor) : editor_(editor) {}
    void OnButtonDown(const input::ButtonState& button, const input::PointerState& pointer) override;
    void OnButtonUp(const input::ButtonState& button, const input::PointerState& pointer) override;
    void OnButtonHeld(const input::ButtonState& button, const input::PointerState& pointer) override;
    void OnWheel(int step, const input::PointerState& pointer) override;
    void OnMove(const Vec2& from, const Vec2& to) override { editor_.OnMouseMove(from, to); }

   private:
    HOMMinigameEditorMain& editor_;
  };

  void SetListenersEnabled(bool on);
  void OnKeyReleased();

  HOMMinigameBase& game_;
  Keys keys_;
  Mouse mouse_;
  bool justOpened_ = false;
};

}  // namespace hom
