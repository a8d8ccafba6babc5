#pragma once

#include <memory>
#include <string>

#include "app/shell/app_task.h"
#include "core/vec.h"

class HOMGameState;

namespace hom {

class HOMLayout;
class HOMMinigameHO;
class HOMRoomTestHook;

// An editor the developer opens over the game (the layout editor, the particle-grid editor): it
// runs each frame, takes the keys and the pointer while open and draws in place of the room.
// Points are normalised screen positions; button 0 is the left button.
class HOMDevEditor {
 public:
  virtual ~HOMDevEditor() = default;
  virtual void Update(float dt) = 0;
  virtual void OnKeyDown(int key) = 0;
  virtual void OnKeyHeld(int /*key*/) {}
  virtual void OnButtonDown(int /*button*/, const Vec2& /*point*/) {}
  // Every frame, for each button that is down (the press's frame too).
  virtual void OnButtonHeld(int /*button*/, const Vec2& /*point*/) {}
  virtual void OnButtonUp(int /*button*/, const Vec2& /*point*/) {}
  virtual void OnMove(const Vec2& /*from*/, const Vec2& /*to*/) {}
  virtual void OnWheel(int /*step*/) {}
  virtual void Render() {}
  // A layout editor's drawing over its layout's debug drawing, at the same origin and scale.
  virtual void RenderOverLayout(const Vec2& /*origin*/, float /*scale*/) {}
  // Whether a layout editor wants the links drawn with arrow heads.
  virtual bool ShowsLinkArrows() const { return false; }
  // An editor in the state's developer-editor place that has finished; the state deletes it after
  // the key that finished it.
  virtual bool IsClosed() const { return false; }
};

// The developer tools the game state opens without depending on them: the editor library
// installs its object at start-up. With none installed the editor keys and the data tests do
// nothing. The system options' shutdown resets both slots. Main thread only.
class HOMDevTools {
 public:
  virtual ~HOMDevTools() = default;

  // The installed tools, or null.
  static HOMDevTools* Instance();
  // Replaces the installed tools; null empties the slot.
  static void Install(std::unique_ptr<HOMDevTools> tools);
  // The room data test's hook, made through the system options on first use and kept; null
  // without options.
  static HOMRoomTestHook* GetRoomTestHook();
  // No tools and no room-test hook (a new run).
  static void Reset();

  // The layout editor, started on the layout; null when it cannot open.
  virtual std::unique_ptr<HOMDevEditor> OpenLayoutEditor(HOMLayout& layout) = 0;
  // The particle-grid editor on the state's effect grids; null when it cannot open.
  virtual std::unique_ptr<HOMDevEditor> OpenGridEditor(HOMGameState& state) = 0;
  // Loads every room and mini-game of the tables, the findings going to "test_room.log";
  // answers how many findings the report holds.
  virtual int RunRoomDataTest(HOMRoomTestHook& hook) = 0;
  // The checks of the game's assets and keywords; each answers how many errors it logged.
  virtual int RunAssetCheck() = 0;
  virtual int RunKeywordsCheck() = 0;
  // The room test, the asset check and the keyword check as the debug menu runs them, every
  // finding also written, as it is reported, one line each into the file at that path (made
  // anew): "data: " + the verifier's kind header + " " + the entry's text, "assets: " + room +
  // " :: " + message, "keywords: " + keyword + " :: " + message. Answers the number of lines
  // written; -1 when the tests could not run (the file cannot be written, no room-test hook).
  // Tools without the tests answer -1.
  virtual int RunDataTests(const std::string& /*findingsFile*/) { return -1; }
  // The cheat panel of a find-list game: opened on the game, asked to close, and the keys that
  // open and close it.
  virtual void BeginCheatHO(HOMMinigameHO& game) = 0;
  virtual void RequestCheatHOStop() = 0;
  virtual bool IsCheatHOStartKey(int key) = 0;
  virtual bool IsCheatHOStopKey(int key) = 0;
  // Whether the room of the named mini-game (a close-up's slave game) still holds an item the
  // game needs: the slave activators ask it before hinting the way into that close-up. Tools
  // without the room test answer no.
  virtual bool SlaveRoomHoldsNeededItem(const std::string& /*minigame*/, const HOMMinigameHO& /*game*/) {
    return false;
  }
  // The soak run of every room and mini-game, for the application to host; tools without it
  // make none.
  virtual std::unique_ptr<AppTask> CreateRunAllRoomsTest() { return nullptr; }
};

// Whether the run-all-rooms developer task may start: a current game state that supports it.
bool CanRunAllRooms();

}  // namespace hom
